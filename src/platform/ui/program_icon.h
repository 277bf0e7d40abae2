#pragma once

// The program's icon, every window's: the PNGs made from the program's SVG at build time and
// built into the program, so that the build folder and an installation show the same.

#include "platform/ui/window_guard.h"

#include <QIcon>

namespace tw {

// All sizes from 16 to 256 pixels.
QIcon programIcon();

} // namespace tw
