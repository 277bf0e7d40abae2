#pragma once

// Where the labels of a batch print go: the selected saved labels fill the slots of a sheet in
// list order, a new sheet starting whenever one is full. All values in twips from the
// top-left corner of the page.

#include "printing/saved_label_file.h"
#include "printing/sheet_stock.h"

#include <QList>
#include <QPoint>
#include <QRectF>

#include <vector>

namespace tw {

// The batch canvas is as wide as the print-options panel's page, so that a wide label in the
// right column is not cut off at the edge.
inline constexpr int batchCanvasWidth = 12168;
inline constexpr int batchCanvasHeight = 17280;

int batchSlotsPerSheet(SavedLabelKind kind); // 10 small, 6 large
int batchSheetCount(SavedLabelKind kind, int labelCount);

// 20 twips a step; 8 prints at the row top, a larger value higher up the page.
int batchShift(qint64 offset);

// The top-left corner of a slot's label box.
QPoint batchSlotCorner(SavedLabelKind kind, int slot, qint64 offset);

struct BatchPlace
{
    int label = 0; // position in the list of selected labels
    int sheet = 0;
    int slot = 0;
    // On the sheets of old the label's corner. On any other stock the sticker's corner, the
    // vertical offset and the correction applied; the label is centred in `sticker` from it.
    QPoint corner;
    QSize sticker; // empty on the sheets of old

    bool operator==(const BatchPlace &) const = default;
};

// Every selected label's sheet, slot and corner, in list order, on the sheet of old of the
// kind, from its first slot.
std::vector<BatchPlace> planBatch(SavedLabelKind kind, int labelCount, qint64 offset);

// The same on `stock`: the first sheet filled from `firstSlot`, the next ones from their first.
// `calibration` (twips right and down) is added to every corner.
std::vector<BatchPlace> planBatch(const SheetStock &stock, SavedLabelKind kind, int labelCount, qint64 offset,
                                  int firstSlot, QPoint calibration);

// The places of planBatch() one label at a time, so that a batch of any length holds none of
// them.
class BatchPlan
{
public:
    BatchPlan(const SheetStock &stock, SavedLabelKind kind, int labelCount, qint64 offset, int firstSlot,
              QPoint calibration);

    int size() const { return count_; }
    BatchPlace at(int label) const;

private:
    SavedLabelKind kind_;
    int count_ = 0;
    qint64 offset_ = 0;
    int perSheet_ = 0;
    int first_ = 0;
    QPoint calibration_;
    bool legacy_ = true;
    QList<QRect> stickers_;
};
int batchSlotsPerSheet(const SheetStock &stock, SavedLabelKind kind);
int batchSheetCount(const SheetStock &stock, SavedLabelKind kind, int labelCount, int firstSlot);

// Where a label of `size` (twips) stands in its place: at the corner on the sheets of old,
// centred in the sticker on any other stock.
QPoint batchLabelCorner(const BatchPlace &place, QSize labelTwips);

// A field's text box in a slot: 100 twips left of the field and 20 below it, 200 wider.
QRectF batchTextBox(const TextField &field, QPoint corner);
// The signature's box as the label has it, moved to the slot.
QRectF batchSignatureBox(const SignatureBox &signature, QPoint corner);
// The label box (picture, fill and line) in a slot.
QRectF batchLabelBox(const LabelDocument &label, QPoint corner);

// The lines a text item prints: a CR LF pair starts a new line, so a text ending in a line
// break prints an empty last line.
QStringList printedLines(const QString &text);

} // namespace tw
