/*
 * Turns a label's position in a batch into its sheet, slot and corner. `BatchPlan` does the
 * arithmetic, and both forms of `planBatch` collect its places in list order. Legacy stock takes
 * its corners from the tables here, chosen by the label kind; other stock takes them from its own
 * stickers. The box functions then move a label's parts to the corner they are given.
 */
#include "printing/batch_geometry.h"

#include <algorithm>
#include <array>

namespace tw {

namespace {

constexpr std::array<int, 5> smallRowTops = {480, 3360, 6240, 9120, 12000};
constexpr std::array<int, 3> largeRowTops = {480, 5260, 10060};
constexpr std::array<int, 2> smallColumns = {1440, 7200};
// The batch's large columns stand further left than the print-options panel's.
constexpr std::array<int, 2> largeColumns = {800, 6500};

} // namespace

int batchSlotsPerSheet(SavedLabelKind kind)
{
    return kind == SavedLabelKind::Small ? 10 : 6;
}

int batchSheetCount(SavedLabelKind kind, int labelCount)
{
    const int per = batchSlotsPerSheet(kind);
    return labelCount <= 0 ? 0 : (labelCount + per - 1) / per;
}

int batchShift(qint64 offset)
{
    return verticalShift(offset);
}

QPoint batchSlotCorner(SavedLabelKind kind, int slot, qint64 offset)
{
    // Slots run left to right, then down: small slot 7 is column 1, row 3, so its corner is 7200,
    // 9120 before the shift.
    const int column = slot % 2;
    const int row = slot / 2;
    const bool small = kind == SavedLabelKind::Small;
    const int left = small ? smallColumns[column] : largeColumns[column];
    // The remainder keeps a row past the table's end inside it: small slot 10 lands on row 0
    // again.
    const int rowTop = small ? smallRowTops[size_t(row) % smallRowTops.size()] : largeRowTops[size_t(row) % largeRowTops.size()];
    return QPoint(left, rowTop - batchShift(offset));
}

std::vector<BatchPlace> planBatch(SavedLabelKind kind, int labelCount, qint64 offset)
{
    return planBatch(StockTable().legacyFor(kind == SavedLabelKind::Small ? SheetKind::Small : SheetKind::Large), kind,
                     labelCount, offset, 0, QPoint());
}

int batchSlotsPerSheet(const SheetStock &stock, SavedLabelKind kind)
{
    return stock.isLegacy() ? batchSlotsPerSheet(kind) : stock.count();
}

int batchSheetCount(const SheetStock &stock, SavedLabelKind kind, int labelCount, int firstSlot)
{
    const int per = batchSlotsPerSheet(stock, kind);
    if (labelCount <= 0 || per <= 0)
        return 0;
    // A first slot outside the sheet is pulled to the nearest end. With 24 slots, first slot 20
    // and 5 labels, (20 + 5 + 23) / 24 gives 2 sheets.
    const int first = std::clamp(firstSlot, 0, per - 1);
    return (first + labelCount + per - 1) / per;
}

std::vector<BatchPlace> planBatch(const SheetStock &stock, SavedLabelKind kind, int labelCount, qint64 offset,
                                  int firstSlot, QPoint calibration)
{
    const BatchPlan plan(stock, kind, labelCount, offset, firstSlot, calibration);
    std::vector<BatchPlace> places;
    places.reserve(size_t(plan.size()));
    for (int i = 0; i < plan.size(); ++i)
        places.push_back(plan.at(i));
    return places;
}

BatchPlan::BatchPlan(const SheetStock &stock, SavedLabelKind kind, int labelCount, qint64 offset, int firstSlot,
                     QPoint calibration)
    : kind_(kind), offset_(offset), perSheet_(batchSlotsPerSheet(stock, kind)), calibration_(calibration),
      legacy_(stock.isLegacy())
{
    // Leaves `count_` at 0, so the plan is empty and `at()`, which divides by `perSheet_`, must
    // not be called.
    if (perSheet_ <= 0 || labelCount <= 0)
        return;
    count_ = labelCount;
    first_ = std::clamp(firstSlot, 0, perSheet_ - 1);
    if (!legacy_)
        stickers_ = stock.stickers();
}

BatchPlace BatchPlan::at(int label) const
{
    // The caller keeps `label` from 0 to below `size()`. Skipped slots count as filled: with 24 a
    // sheet and first slot 20, label 5 is at 25, which is sheet 1, slot 1.
    const int at = first_ + label;
    BatchPlace place{label, at / perSheet_, at % perSheet_, {}, {}};
    if (legacy_) {
        place.corner = batchSlotCorner(kind_, place.slot, offset_);
    } else {
        const QRect &sticker = stickers_[place.slot];
        place.corner = QPoint(sticker.left(), sticker.top() - verticalShift(offset_));
        place.sticker = sticker.size();
    }
    place.corner += calibration_;
    return place;
}

QPoint batchLabelCorner(const BatchPlace &place, QSize labelTwips)
{
    // Legacy places leave `sticker` unset, which counts as empty. A label larger than its sticker
    // gets a negative half and sticks out evenly on both sides.
    if (place.sticker.isEmpty())
        return place.corner;
    // Half a twip either way is no matter: the corner stays on whole twips, as the items do.
    return place.corner + QPoint((place.sticker.width() - labelTwips.width()) / 2,
                                 (place.sticker.height() - labelTwips.height()) / 2);
}

QRectF batchTextBox(const TextField &field, QPoint corner)
{
    return QRectF(field.left + corner.x() - 100, field.top + corner.y() + 20, field.width + 200, field.height);
}

QRectF batchSignatureBox(const SignatureBox &signature, QPoint corner)
{
    return QRectF(signature.left + corner.x(), signature.top + corner.y(), signature.width, signature.height);
}

QRectF batchLabelBox(const LabelDocument &label, QPoint corner)
{
    return QRectF(corner.x(), corner.y(), label.pictureWidthTwips, label.pictureHeightTwips);
}

QStringList printedLines(const QString &text)
{
    // A lone LF does not split, and an empty text gives one empty line.
    return text.split(QStringLiteral("\r\n"));
}

} // namespace tw
