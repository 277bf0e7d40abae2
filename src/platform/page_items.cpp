/*
 * Keeps a page's items sorted by kind as they are added, so drawing them in list order stacks them
 * correctly.
 */
#include "platform/page_items.h"

#include "platform/units.h"

#include <algorithm>

namespace tw {

void PageCanvas::add(PageItem item)
{
    // Strictly greater, so a second Fill lands after the first; fillBeneath stops at the first
    // Picture and relies on this order.
    const auto above = std::find_if(items.begin(), items.end(),
                                    [&](const PageItem &existing) { return int(existing.kind) > int(item.kind); });
    items.insert(above, std::move(item));
}

QList<PageItem> PageCanvas::itemsOf(PageItemKind kind, int slot) const
{
    QList<PageItem> out;
    for (const PageItem &item : items) {
        // A negative slot matches every slot.
        if (item.kind == kind && (slot < 0 || item.slot == slot))
            out.append(item);
    }
    return out;
}

QSizeF ownSizeTwips(const QImage &image)
{
    return QSizeF(image.width() * twipsPerPixel, image.height() * twipsPerPixel);
}

} // namespace tw
