/*
 * Centres a window by its outer size, frame included.
 */
#include "platform/ui/window_placement.h"

#include "platform/screen.h"

#include <QWidget>

#include <algorithm>

namespace tw {

void centreOnScreen(QWidget &window, const Screen &screen)
{
    const QSize s = screen.sizePixels();
    if (s.isEmpty())
        return;
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QSize outer = window.size() + frame;
    // A window larger than the screen goes to 0, which keeps its top left corner in view.
    window.move(std::max(0, (s.width() - outer.width()) / 2), std::max(0, (s.height() - outer.height()) / 2));
}

} // namespace tw
