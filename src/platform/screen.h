#pragma once

// The size of the screen the windows are centred on; the loader warns before a very wide
// template on a small screen.

#include "platform/units.h"

#include <QSize>

namespace tw {

class Screen
{
public:
    virtual ~Screen() = default;

    // The whole primary screen, task bar included; an empty size when there is no screen.
    virtual QSize sizePixels() const = 0;

    QSize sizeTwips() const { return sizePixels() * twipsPerPixel; }
};

class SystemScreen : public Screen
{
public:
    QSize sizePixels() const override;
};

} // namespace tw
