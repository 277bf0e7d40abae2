/*
 * Turns printer-like calls into a list of items per page instead of painting them. The constructor
 * opens the first page, because add() appends to the last page and needs one to exist. Shapes take
 * their coordinates as given, while print() works from the current position, measures in twips and
 * moves on.
 */
#include "printing/sheet_drawing.h"

#include "platform/units.h"

#include <QFontMetricsF>

#include <utility>

namespace tw {

QSizeF measureOnScreen(const QString &text, const DrawingFont &font)
{
    const QFontMetricsF metrics(fontInTwips(font));
    return {metrics.horizontalAdvance(text), metrics.height()};
}

SheetDrawer::SheetDrawer(TextMeasure measure) : measure_(std::move(measure))
{
    drawing_.pages.append(QList<DrawingItem>());
}

// Only the current position is converted, by way of twips; coordinates already recorded keep their
// numbers. A position of 2880 twips becomes 2 in a unit of 1440 twips.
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
    // The test is made in twips, whatever the unit. An empty page never breaks, so a text higher
    // than the page is still placed instead of opening page after page.
    if (position_.y() * twipsPerUnit(drawing_.unit) + size.height() > bottom && !drawing_.pages.last().isEmpty()) {
        drawing_.pages.append(QList<DrawingItem>());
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

} // namespace tw
