#pragma once

// Where labels go on a sheet of adhesive labels. A small label (at most 50 mm high) prints on
// a ten-position sheet, a large one (up to 87 mm) on a six-position sheet, anything higher on
// a full sheet or plain paper at the first position of the large sheet. Position p stands in
// column p mod 2 and row p div 2. All places are twips from the top-left corner of the page.

#include <QPoint>
#include <QString>

namespace tw {

enum class SheetKind { Small, Large, Full };

SheetKind sheetKindFor(double labelHeightMm);

// 10, 6 or 0 (a full-sheet label has no positions to choose from).
int positionCount(SheetKind kind);

// The label stock to buy for the sheet kind, as the print options show it; empty for a full
// sheet.
QString sheetRecommendation(SheetKind kind);

// The page canvas sizes of the three print jobs, in twips.
inline constexpr int pageWidthTwips = 12168;
inline constexpr int singlePageHeightTwips = 15768;
inline constexpr int stripPageHeightTwips = 2880;
inline constexpr int multiPageHeightTwips = 15696;

// The strip print lays the label this far from the left edge of its strip.
inline constexpr int stripLeftTwips = 4100;

// How far a vertical offset moves a label up the page: 20 twips a step, none at step 8. The
// offset box holds at most two characters; a stored value out of all reason (a damaged
// offset.amt) moves the label no further than a page's height (11 inches) rather than
// wrapping round to some other place.
inline constexpr int maxVerticalShift = 15840;
inline constexpr int verticalShift(qint64 offset)
{
    constexpr qint64 steps = maxVerticalShift / 20;
    const qint64 clamped = offset < 8 - steps ? 8 - steps : offset > 8 + steps ? 8 + steps : offset;
    return int(20 * (clamped - 8));
}

// Top-left corner of the label at `position`, the vertical shift applied. A full-sheet label
// uses position 0 of the large sheet. `shifted` asks for the shifted large positions (left
// columns 1200 and 6400, row 0 120 twips higher and row 2 120 twips lower), which only the
// multi-position print of large labels uses.
QPoint labelCorner(SheetKind kind, int position, qint64 offset, bool shifted = false);

} // namespace tw
