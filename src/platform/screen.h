#pragma once

// The size of the screen the windows are centred on; the loader warns before a very wide
// template on a small screen.

#include "platform/units.h"

#include <QRect>
#include <QSize>

#include <algorithm>

namespace tw {

class Screen
{
public:
    virtual ~Screen() = default;

    // The whole primary screen, task bar included; an empty size when there is no screen.
    virtual QSize sizePixels() const = 0;
    // The part of the screen at `point` (global pixels) that windows may take: the task bar
    // and panels left out. Without more to go on, the whole primary screen.
    virtual QRect windowArea(QPoint point) const
    {
        Q_UNUSED(point);
        return QRect(QPoint(0, 0), sizePixels());
    }

    QSize sizeTwips() const { return sizePixels() * twipsPerPixel; }
};

// Puts a top-level window in the middle of the screen's free area, its frame counted. Written for any
// window that has a frame and a place, so that the seam needs no widgets of its own.
template <class Window>
void centreOnScreen(Window &window, const Screen &screen)
{
    const QRect area = screen.windowArea(window.frameGeometry().center());
    if (area.isEmpty())
        return;
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize outer = window.size() + frame;
    window.move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                area.top() + std::max(0, (area.height() - outer.height()) / 2));
}

// Where a window goes so that it lies inside `area`, frame and all. `outer` is the window
// with its frame, as it would open; `frame` what the frame adds to the window's own size;
// `minimum` the least size its layout allows (the window's own, frame left out). A window
// too big for the area is made smaller, never below its minimum; then it is moved inside,
// and one still bigger than the area keeps its top and left edge on the area's, so that its
// title bar and first controls stay reachable. An empty area leaves the window as it is.
struct WindowPlace
{
    QPoint outerTopLeft;
    QSize size; // the window's own size, frame left out

    bool operator==(const WindowPlace &) const = default;
};
WindowPlace fitWindowInArea(const QRect &outer, const QSize &frame, const QSize &minimum, const QRect &area);

class SystemScreen : public Screen
{
public:
    QSize sizePixels() const override;
    // The available geometry of the screen that holds the point, else of the primary one.
    QRect windowArea(QPoint point) const override;
};

} // namespace tw
