/*
 * Converts drawing units and fonts to twips and picks items of one kind out of a drawing.
 */
#include "platform/drawing_items.h"

#include "platform/units.h"

#include <algorithm>
#include <cmath>

namespace tw {

double twipsPerUnit(DrawingUnit unit)
{
    return unit == DrawingUnit::Inches ? twipsPerInch : twipsPerInch / 25.4;
}

QFont fontInTwips(const DrawingFont &font)
{
    QFont f(font.name);
    // Qt takes no pixel size below 1, hence the lower bound; 10 points become 200 pixels.
    f.setPixelSize(std::max(1, int(std::lround(font.size * twipsPerPoint))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}

QList<DrawingItem> Drawing::itemsOf(DrawingItem::Kind kind, int page) const
{
    QList<DrawingItem> out;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // A negative page selects all pages; one past the end yields an empty list.
        if (page >= 0 && p != page)
            continue;
        for (const DrawingItem &item : pages[p]) {
            if (item.kind == kind)
                out.append(item);
        }
    }
    return out;
}

} // namespace tw
