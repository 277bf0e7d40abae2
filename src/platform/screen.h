#pragma once

// The size of the screen the windows are centred on; the loader warns before a very wide
// template on a small screen.

#include "platform/units.h"

#include <QSize>

#include <algorithm>

namespace tw {

class Screen
{
public:
    virtual ~Screen() = default;

    // The whole primary screen, task bar included; an empty size when there is no screen.
    virtual QSize sizePixels() const = 0;

    QSize sizeTwips() const { return sizePixels() * twipsPerPixel; }
};

// Puts a top-level window in the middle of the screen, its frame counted. Written for any
// window that has a frame and a place, so that the seam needs no widgets of its own.
template <class Window>
void centreOnScreen(Window &window, const Screen &screen)
{
    const QSize s = screen.sizePixels();
    if (s.isEmpty())
        return;
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize outer = window.size() + frame;
    window.move(std::max(0, (s.width() - outer.width()) / 2), std::max(0, (s.height() - outer.height()) / 2));
}

class SystemScreen : public Screen
{
public:
    QSize sizePixels() const override;
};

} // namespace tw
