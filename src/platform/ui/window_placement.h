#pragma once

// Where a top-level window goes on the screen the Screen seam reports; every subsystem's
// windows are placed the same way.

class QWidget;

namespace tw {

class Screen;

// Puts a top-level window in the middle of the screen.
void centreOnScreen(QWidget &window, const Screen &screen);

} // namespace tw
