/*
 * Chooses the sheet for a label from its height and turns a position number into a place on the
 * page, using fixed tables of row tops and column lefts in twips. Nothing here keeps state.
 */
#include "printing/sheet_geometry.h"

#include <array>

namespace tw {

namespace {

constexpr std::array<int, 5> smallRowTops{480, 3360, 6240, 9120, 12000};
// 4780 and then 4800 apart: the second row of the large stock is not where a regular pitch
// would put it.
constexpr std::array<int, 3> largeRowTops{480, 5260, 10060};
constexpr std::array<int, 2> columnLefts{1440, 7200};
constexpr std::array<int, 2> shiftedColumnLefts{1200, 6400};
constexpr std::array<int, 3> shiftedRowMoves{-120, 0, 120};

} // namespace

// Both limits belong to the lower kind: 50 is Small, 50.1 and 87 are Large, 87.1 is Full.
SheetKind sheetKindFor(double labelHeightMm)
{
    if (labelHeightMm <= 50)
        return SheetKind::Small;
    if (labelHeightMm <= 87)
        return SheetKind::Large;
    return SheetKind::Full;
}

int positionCount(SheetKind kind)
{
    switch (kind) {
    case SheetKind::Small:
        return 10;
    case SheetKind::Large:
        return 6;
    case SheetKind::Full:
        return 0;
    }
    return 0;
}

QString sheetRecommendation(SheetKind kind)
{
    switch (kind) {
    case SheetKind::Small:
        return QStringLiteral("Recommended: Avery 8253");
    case SheetKind::Large:
        return QStringLiteral("Recommended: Avery 8254");
    case SheetKind::Full:
        break;
    }
    return {};
}

QPoint labelCorner(SheetKind kind, int position, qint64 offset, bool shifted)
{
    if (kind == SheetKind::Full)
        position = 0;
    const int count = kind == SheetKind::Small ? 10 : 6;
    // A position outside the sheet falls back to the first one, which also keeps the table indexes
    // in range.
    if (position < 0 || position >= count)
        position = 0;
    const int column = position % 2;
    const int row = position / 2;
    const bool useShift = shifted && kind == SheetKind::Large;

    int top = kind == SheetKind::Small ? smallRowTops[row] : largeRowTops[row];
    if (useShift)
        top += shiftedRowMoves[row];
    const int left = useShift ? shiftedColumnLefts[column] : columnLefts[column];
    // Large, position 5, offset 10, shifted: column 1 and row 2 give left 6400 and top 10060 + 120
    // - 40 = 10140.
    return QPoint(left, top - verticalShift(offset));
}

} // namespace tw
