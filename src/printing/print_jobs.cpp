/*
 * Turns a choice of positions into a page holding the label. choosePrintJob reduces the selection
 * to a job kind and a position; the compose functions then set the page size, get each corner from
 * labelCornerOnStock and hand the label to placeLabelInSlot. The strip has a fixed corner and
 * skips that step. The overloads without a stock look up the legacy one for the kind and pass on
 * to the full versions, so the rules stand in one place.
 */
#include "printing/print_jobs.h"

#include <algorithm>

namespace tw {

QSize labelSizeOf(const LabelDocument &doc)
{
    return QSize(doc.pictureWidthTwips, doc.pictureHeightTwips);
}

namespace {

SheetStock legacyStock(SheetKind kind)
{
    return StockTable().legacyFor(kind);
}


// Any stock but those of old prints on its own paper from the paper's corner.
void setStockPaper(PageCanvas &page, const SheetStock &stock)
{
    // Replaces the default size the caller has set, so it must run after that assignment. Legacy
    // pages skip it and keep the fixed size.
    page.size = QSizeF(stock.paper.twips);
    page.paper.name = stock.paper.name;
    page.paper.twips = QSizeF(stock.paper.twips);
    page.paper.origin = PagePaper::Origin::PaperCorner;
}

} // namespace

PrintJobChoice choosePrintJob(const SheetStock &stock, SheetKind kind, const QList<int> &selectedPositions)
{
    const int offered = positionsOffered(stock, kind);
    // With no positions on offer there is nothing to choose, so the selection is not looked at.
    if (offered == 0)
        return {PrintJobKind::Single, 0};
    QList<int> chosen;
    // With 10 positions offered, {3, 3, 12} comes down to {3}. The repeat and the position beyond
    // the sheet must go before the count decides between Single and Multi.
    for (int p : selectedPositions) {
        if (p >= 0 && p < offered && !chosen.contains(p))
            chosen.append(p);
    }
    if (chosen.isEmpty())
        return {PrintJobKind::NoSelection, 0};
    // Multi carries the lowest chosen position, whatever the order of selection: {7, 2} gives 2.
    if (chosen.size() > 1)
        return {PrintJobKind::Multi, *std::min_element(chosen.begin(), chosen.end())};
    return {PrintJobKind::Single, chosen.front()};
}

PrintJobChoice choosePrintJob(SheetKind kind, const QList<int> &selectedPositions)
{
    return choosePrintJob(legacyStock(kind), kind, selectedPositions);
}

QPointF labelCornerOnStock(const SheetStock &stock, SheetKind kind, QSize labelTwips, int position,
                           const PrintChoices &choices, bool shifted)
{
    QPointF corner;
    if (stock.isLegacy()) {
        corner = labelCorner(kind, position, choices.offset, shifted);
    } else {
        const QList<QRect> stickers = stock.stickers();
        // A position outside the list falls back to the first sticker.
        const QRect sticker = position >= 0 && position < stickers.size() ? stickers[position]
                            : stickers.isEmpty()                          ? QRect()
                                                                          : stickers.front();
        // Half the spare room goes on each side: a sticker starting at 300 and 5000 wide puts a
        // 4000 wide label at 800. A label wider than its sticker gets a negative share and
        // overhangs both sides equally.
        corner = QPointF(sticker.left() + (sticker.width() - labelTwips.width()) / 2.0,
                         sticker.top() + (sticker.height() - labelTwips.height()) / 2.0 - verticalShift(choices.offset));
    }
    return corner + QPointF(choices.calibration);
}

PageCanvas composeSinglePosition(const LabelParts &label, const SheetStock &stock, SheetKind kind, int position,
                                 const PrintChoices &choices)
{
    PageCanvas page;
    page.layout = PageCanvas::Layout::SingleSlot;
    page.size = QSizeF(pageWidthTwips, singlePageHeightTwips);
    if (!stock.isLegacy())
        setStockPaper(page, stock);
    SlotOptions options;
    options.appendSpace = true;
    options.copyTexture = true;
    options.line = choices.line;
    options.foldover = choices.foldover;
    // The position only decides the corner; the label itself goes in slot 0. The shifted argument
    // stays false, so choices.shiftedLargeSheet has no effect here.
    placeLabelInSlot(page, 0, labelCornerOnStock(stock, kind, labelSizeOf(label.document), position, choices), label,
                     options);
    return page;
}

PageCanvas composeSinglePosition(const LabelParts &label, SheetKind kind, int position, const PrintChoices &choices)
{
    return composeSinglePosition(label, legacyStock(kind), kind, position, choices);
}

PageCanvas composeMultiPosition(const LabelParts &label, const SheetStock &stock, SheetKind kind, QList<int> positions,
                                const PrintChoices &choices)
{
    PageCanvas page;
    page.layout = PageCanvas::Layout::MultiSlot;
    page.size = QSizeF(pageWidthTwips, multiPageHeightTwips);
    if (!stock.isLegacy())
        setStockPaper(page, stock);
    // The list is a copy, so the caller's order is untouched. unique() drops only equal
    // neighbours, so the sort must come first, or a repeated position could get its label twice.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    const bool large = kind != SheetKind::Small;
    SlotOptions options;
    options.appendSpace = !large;
    options.copyTexture = true;
    options.line = choices.line;
    options.foldover = false;
    // Other stocks take their corners from the stickers, where the shifted positions have no
    // meaning.
    const bool shifted = stock.isLegacy() && large && choices.shiftedLargeSheet;
    const int offered = positionsOffered(stock, kind);
    for (int p : positions) {
        if (p < 0 || p >= offered)
            continue;
        // The slot number is the position itself, so {1, 4} fills slots 1 and 4 and leaves a gap
        // between.
        placeLabelInSlot(page, p, labelCornerOnStock(stock, kind, labelSizeOf(label.document), p, choices, shifted),
                         label, options);
    }
    return page;
}

PageCanvas composeMultiPosition(const LabelParts &label, SheetKind kind, QList<int> positions, const PrintChoices &choices)
{
    return composeMultiPosition(label, legacyStock(kind), kind, positions, choices);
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
    // Only the correction moves the label from its fixed corner; choices.offset is not read.
    placeLabelInSlot(page, 0, QPointF(stripLeftTwips, 0) + QPointF(choices.calibration), label, options);
    return page;
}

} // namespace tw
