#pragma once

// Where the labels of a batch print go: the selected saved labels fill the slots of a sheet in
// list order, a new sheet starting whenever one is full. All values in twips from the
// top-left corner of the page.

#include "printing/saved_label_file.h"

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
    QPoint corner;

    bool operator==(const BatchPlace &) const = default;
};

// Every selected label's sheet, slot and corner, in list order.
std::vector<BatchPlace> planBatch(SavedLabelKind kind, int labelCount, qint64 offset);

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
