/*
 * Chooses between a single and a multiple print from the selected positions and composes the page
 * for each kind of job. Each compose function sets the page's layout and size first, because
 * placeLabelInSlot() reads the layout to decide on stretched textures and foldover strips, then
 * translates the user's choices into slot options and places the label.
 */
#include "printing/print_jobs.h"

#include <algorithm>

namespace tw {

PrintJobChoice choosePrintJob(SheetKind kind, const QList<int> &selectedPositions)
{
    if (kind == SheetKind::Full)
        return {PrintJobKind::Single, 0};
    QList<int> chosen;
    for (int p : selectedPositions) {
        // Positions off the sheet and repeats are dropped before counting, so 3, 3 and -1 make a
        // single print at 3, not a multiple one.
        if (p >= 0 && p < positionCount(kind) && !chosen.contains(p))
            chosen.append(p);
    }
    if (chosen.isEmpty())
        return {PrintJobKind::NoSelection, 0};
    // The position given with a multiple print is the lowest one chosen: 2 for a selection of 5
    // and 2.
    if (chosen.size() > 1)
        return {PrintJobKind::Multi, *std::min_element(chosen.begin(), chosen.end())};
    return {PrintJobKind::Single, chosen.front()};
}

PageCanvas composeSinglePosition(const LabelParts &label, SheetKind kind, int position, const PrintChoices &choices)
{
    PageCanvas page;
    page.layout = PageCanvas::Layout::SingleSlot;
    page.size = QSizeF(pageWidthTwips, singlePageHeightTwips);
    SlotOptions options;
    options.appendSpace = true;
    options.copyTexture = true;
    options.line = choices.line;
    options.foldover = choices.foldover;
    // The slot is 0 wherever the label lies on the sheet; the position only sets the corner.
    placeLabelInSlot(page, 0, labelCorner(kind, position, choices.offset), label, options);
    return page;
}

PageCanvas composeMultiPosition(const LabelParts &label, SheetKind kind, QList<int> positions, const PrintChoices &choices)
{
    PageCanvas page;
    page.layout = PageCanvas::Layout::MultiSlot;
    page.size = QSizeF(pageWidthTwips, multiPageHeightTwips);
    // Sorting must come first, as std::unique drops only neighbouring repeats: 4, 1, 4 becomes 1,
    // 4, and no label is laid twice in a slot.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    const bool large = kind != SheetKind::Small;
    SlotOptions options;
    options.appendSpace = !large;
    // Large labels carry their texture too, as the label on screen does, laid the same way
    // as on a sheet of small labels.
    options.copyTexture = true;
    options.line = choices.line;
    options.foldover = false;
    for (int p : positions) {
        if (p < 0 || p >= positionCount(kind))
            continue;
        placeLabelInSlot(page, p, labelCorner(kind, p, choices.offset, large && choices.shiftedLargeSheet), label, options);
    }
    return page;
}

PageCanvas composeStrip(const LabelParts &label, const PrintChoices &choices)
{
    PageCanvas page;
    page.layout = PageCanvas::Layout::SingleSlot;
    page.size = QSizeF(pageWidthTwips, stripPageHeightTwips);
    SlotOptions options;
    options.appendSpace = true;
    options.copyTexture = true;
    options.line = choices.line;
    options.foldover = choices.foldover;
    // With the corner 4100 twips from the left, the left foldover strip runs from 2990 to 4100 and
    // so fits on the page.
    placeLabelInSlot(page, 0, QPointF(stripLeftTwips, 0), label, options);
    return page;
}

} // namespace tw
