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
    // The offset box holds at most two characters; a stored value out of all reason is
    // still brought within the page.
    const qint64 clamped = std::clamp<qint64>(offset, -999, 999);
    return int(20 * (clamped - 8));
}

QPoint batchSlotCorner(SavedLabelKind kind, int slot, qint64 offset)
{
    const int column = slot % 2;
    const int row = slot / 2;
    const bool small = kind == SavedLabelKind::Small;
    const int left = small ? smallColumns[column] : largeColumns[column];
    const int rowTop = small ? smallRowTops[size_t(row) % smallRowTops.size()] : largeRowTops[size_t(row) % largeRowTops.size()];
    return QPoint(left, rowTop - batchShift(offset));
}

std::vector<BatchPlace> planBatch(SavedLabelKind kind, int labelCount, qint64 offset)
{
    std::vector<BatchPlace> places;
    const int per = batchSlotsPerSheet(kind);
    for (int i = 0; i < labelCount; ++i)
        places.push_back(BatchPlace {i, i / per, i % per, batchSlotCorner(kind, i % per, offset)});
    return places;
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
    return text.split(QStringLiteral("\r\n"));
}

} // namespace tw
