/*
 * Builds one page of drawing items, measured in twips, and leaves the painting to the page
 * renderer. Small helpers turn boxes and texts into items, and the compose function places them.
 * One shift, taken from the correction, is added to the stickers, the rulers and the title alike,
 * so they move together and keep their places relative to one another.
 */
#include "printing/calibration_sheet.h"

#include <cmath>

namespace tw {

namespace {

// Twips in a millimetre, about 56.69. The fraction matters: rounded to 57, a ruler would gain
// about 1.1 mm over 200 mm.
constexpr double mm = 1440 / 25.4;
constexpr double thin = 15;          // one screen pixel: the label canvas's outline
constexpr double crossArm = 5 * mm;  // each arm of a centre's cross

// Takes a box already in page twips; a thin box makes a line. The rulers leave the slot at 0,
// while each cross passes its sticker's own.
void addBar(PageCanvas &page, const QRectF &box, int slot = 0)
{
    PageItem bar;
    bar.kind = PageItemKind::Fill;
    bar.slot = slot;
    bar.box = box;
    bar.color = 0;
    page.add(bar);
}

void addText(PageCanvas &page, const QString &text, const QRectF &box, double points)
{
    PageItem item;
    item.kind = PageItemKind::Text;
    item.box = box;
    item.text.text = text;
    item.text.fontName = QStringLiteral("Arial");
    item.text.fontSize = points;
    item.text.bold = false;
    item.text.color = 0;
    item.text.alignment = int(TextAlignment::Left);
    page.add(item);
}

QString mmText(double value)
{
    QString text = QString::number(value, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    // A small negative such as -0.04 is formatted as "-0.0" and loses its ".0", which would leave
    // "-0" on the sheet.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

PageCanvas composeCalibrationSheet(const SheetStock &stock, const QString &output, const Calibration &calibration)
{
    PageCanvas page;
    page.layout = PageCanvas::Layout::MultiSlot;
    page.size = QSizeF(stock.paper.twips);
    page.paper.name = stock.paper.name;
    page.paper.twips = QSizeF(stock.paper.twips);
    // The sheets of old print from the printable area's corner on a printer, as their labels do.
    page.paper.origin = stock.isLegacy() ? PagePaper::Origin::PrintableArea : PagePaper::Origin::PaperCorner;
    const QPointF shift(calibrationShift(calibration));

    const QList<QRect> stickers = stock.stickers();
    for (int p = 0; p < stickers.size(); ++p) {
        const QRectF sticker = QRectF(stickers[p]).translated(shift);
        PageItem outline;
        outline.kind = PageItemKind::Line;
        outline.slot = p;
        outline.box = sticker;
        page.add(outline);
        const QPointF centre = sticker.center();
        // Half the thickness comes off each bar's position, so the two bars cross exactly on the
        // centre.
        addBar(page, QRectF(centre.x() - crossArm, centre.y() - thin / 2, 2 * crossArm, thin), p);
        addBar(page, QRectF(centre.x() - thin / 2, centre.y() - crossArm, thin, 2 * crossArm), p);
        addText(page, QString::number(p + 1), QRectF(centre.x() + 1 * mm, centre.y() + 1 * mm, 10 * mm, 5 * mm), 8);
    }

    // Millimetre rulers along the top and the left edge, from the origin: a tick every mm,
    // longer ones every 5 and 10 mm, numbered every 10.
    const int across = int(std::floor(mmFromTwips(stock.paper.twips.width())));
    // Rounded down, so no tick stands for a millimetre the paper lacks: 279.4 mm ends at 279.
    const int down = int(std::floor(mmFromTwips(stock.paper.twips.height())));
    // Tens are tested first because they divide by 5 too: 20 gets 4 mm, 25 gets 2.5 mm, 23 gets
    // 1.5 mm.
    const auto tickLength = [](int at) { return at % 10 == 0 ? 4 * mm : at % 5 == 0 ? 2.5 * mm : 1.5 * mm; };
    for (int x = 0; x <= across; ++x) {
        addBar(page, QRectF(shift.x() + x * mm - thin / 2, shift.y(), thin, tickLength(x)));
        if (x % 10 == 0 && x > 0)
            addText(page, QString::number(x), QRectF(shift.x() + x * mm + 0.5 * mm, shift.y() + 2.5 * mm, 12 * mm, 4 * mm), 6);
    }
    for (int y = 0; y <= down; ++y) {
        addBar(page, QRectF(shift.x(), shift.y() + y * mm - thin / 2, tickLength(y), thin));
        if (y % 10 == 0 && y > 0)
            addText(page, QString::number(y), QRectF(shift.x() + 4.5 * mm, shift.y() + y * mm - 1.5 * mm, 12 * mm, 4 * mm), 6);
    }

    // What the sheet is, where the user's eye falls first: inside the first sticker.
    const QRectF first = stickers.isEmpty() ? QRectF(20 * mm, 20 * mm, 150 * mm, 30 * mm) : QRectF(stickers.front());
    // Both names go in with one arg() call, so a "%2" inside a stock's name stays as it is.
    const QString title = QStringLiteral("Calibration sheet: %1 on %2").arg(stock.name, output);
    const QString correction = QStringLiteral("Correction: %1 mm right, %2 mm down")
                                   .arg(mmText(calibration.rightMm), mmText(calibration.downMm));
    // The first sticker's box is unshifted, so the shift is added here. A sticker 50 mm wide gets
    // a 60 mm text box, not 40, which then reaches past its edge.
    addText(page, title + QStringLiteral("\r\n") + correction,
            QRectF(first.left() + shift.x() + 8 * mm, first.top() + shift.y() + 6 * mm, std::max(first.width() - 10 * mm, 60 * mm),
                   10 * mm),
            8);
    return page;
}

} // namespace tw
