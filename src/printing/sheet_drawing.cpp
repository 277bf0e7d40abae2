/*
 * Turns drawing calls into a list of items per page and later paints such a list on a device.
 * SheetDrawer holds the state a printer would hold (unit, draw width, font, position) and copies
 * what an item needs into it when the call is made; finish() hands out a copy of the result.
 * Positions are recorded as plain numbers and the drawing carries one unit for them, so setUnit()
 * belongs before the first item. renderDrawingPage() multiplies by that unit to get twips and lets
 * the painter's scale do the rest.
 */
#include "printing/sheet_drawing.h"

#include "document/units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace tw {

namespace {

// Fonts are set in twips as pixels, so that a measure and a drawing in twips need no screen
// resolution at all.
QFont fontInTwips(const DrawingFont &font)
{
    QFont f(font.name);
    // A twip is a twentieth of a point, so 12 points become 240 pixels. The lower bound is 1
    // because Qt refuses a pixel size of zero.
    f.setPixelSize(std::max(1, int(std::lround(font.size * twipsPerPoint))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}

// A draw width counts dots of a 600-dot-per-inch printer, whatever the device: the same
// line on every printer and in a PDF, where the device's own dots (1200 to the inch for a
// PDF) would make the cutting lines of a template too faint to follow.
constexpr double twipsPerDrawDot = twipsPerInch / 600;

} // namespace

double twipsPerUnit(DrawingUnit unit)
{
    return unit == DrawingUnit::Inches ? twipsPerInch : twipsPerInch / 25.4;
}

// A negative page collects from the whole drawing; a page past the end gives an empty list.
QList<DrawingItem> Drawing::itemsOf(DrawingItem::Kind kind, int page) const
{
    QList<DrawingItem> out;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (page >= 0 && p != page)
            continue;
        for (const DrawingItem &item : pages[p]) {
            if (item.kind == kind)
                out.append(item);
        }
    }
    return out;
}

QSizeF measureOnScreen(const QString &text, const DrawingFont &font)
{
    const QFontMetricsF metrics(fontInTwips(font));
    return {metrics.horizontalAdvance(text), metrics.height()};
}

SheetDrawer::SheetDrawer(TextMeasure measure) : measure_(std::move(measure))
{
    drawing_.pages.append(QList<DrawingItem>());
}

void SheetDrawer::setUnit(DrawingUnit unit)
{
    // The position stays where it is on the paper.
    position_ = position_ * twipsPerUnit(drawing_.unit) / twipsPerUnit(unit);
    drawing_.unit = unit;
}

void SheetDrawer::add(DrawingItem item)
{
    item.drawWidth = drawWidth_;
    drawing_.pages.last().append(std::move(item));
}

void SheetDrawer::line(QPointF from, QPointF to)
{
    DrawingItem item;
    item.kind = DrawingItem::Kind::Line;
    item.from = from;
    item.to = to;
    add(item);
}

void SheetDrawer::rectangle(QPointF corner, QPointF opposite)
{
    DrawingItem item;
    item.kind = DrawingItem::Kind::Rectangle;
    item.from = corner;
    item.to = opposite;
    add(item);
}

void SheetDrawer::point(QPointF at)
{
    DrawingItem item;
    item.kind = DrawingItem::Kind::Point;
    item.from = at;
    add(item);
    position_ = at;
}

void SheetDrawer::print(const QString &text, bool endLine)
{
    const QSizeF size = measure_(text, font_);
    const QSizeF paper = QPageSize(drawing_.paper).sizePoints() * twipsPerPoint;
    const double bottom = paper.height() - 2 * printableMarginInches * twipsPerInch;
    // Letter paper is 15840 twips high; less two margins of 360 the limit is 15120. A page without
    // items takes the text whatever its height, or a text taller than the page would leave an
    // empty page behind it.
    if (position_.y() * twipsPerUnit(drawing_.unit) + size.height() > bottom && !drawing_.pages.last().isEmpty()) {
        drawing_.pages.append(QList<DrawingItem>());
        // Also sends a text that was to follow on the same line back to the left margin.
        position_ = {0, 0};
    }
    DrawingItem item;
    item.kind = DrawingItem::Kind::Text;
    item.from = position_;
    item.text = text;
    item.font = font_;
    add(item);
    if (endLine)
        position_ = {0, position_.y() + fromTwips(size.height())};
    else
        position_.rx() += fromTwips(size.width());
}

void renderDrawingPage(QPainter &p, const Drawing &drawing, int page, double dotsPerInchX, double dotsPerInchY)
{
    if (page < 0 || page >= drawing.pages.size())
        return;
    const double unit = twipsPerUnit(drawing.unit);
    p.save();
    p.scale(dotsPerInchX / twipsPerInch, dotsPerInchY / twipsPerInch);
    p.setRenderHint(QPainter::Antialiasing);
    for (const DrawingItem &item : drawing.pages[page]) {
        const QPointF from = item.from * unit;
        const QPointF to = item.to * unit;
        // Width 3 gives 7.2 twips, 1/200 inch. The minimum of 1 matters because Qt draws a pen of
        // width 0 as one device pixel, whatever the scale.
        QPen pen(Qt::black, std::max(1, item.drawWidth) * twipsPerDrawDot);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        switch (item.kind) {
        case DrawingItem::Kind::Line:
            p.drawLine(from, to);
            break;
        case DrawingItem::Kind::Rectangle:
            p.drawRect(QRectF(from, to).normalized());
            break;
        case DrawingItem::Kind::Point:
            p.drawPoint(from);
            break;
        case DrawingItem::Kind::Text: {
            p.setFont(fontInTwips(item.font));
            const QFontMetricsF metrics(p.font());
            // drawText() wants the baseline, while the item holds the top edge.
            p.drawText(QPointF(from.x(), from.y() + metrics.ascent()), item.text);
            break;
        }
        }
    }
    p.restore();
}

} // namespace tw
