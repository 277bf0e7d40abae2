#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace tw {

QSize SystemScreen::sizePixels() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

QRect SystemScreen::windowArea(QPoint point) const
{
    const QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

WindowPlace fitWindowInArea(const QRect &outer, const QSize &frame, const QSize &minimum, const QRect &area)
{
    WindowPlace place{outer.topLeft(), outer.size() - frame};
    if (area.isEmpty())
        return place;
    const QSize room = area.size() - frame;
    // Smaller where the layout allows it, one side at a time.
    place.size.setWidth(std::max(std::min(place.size.width(), room.width()), std::min(minimum.width(), place.size.width())));
    place.size.setHeight(
        std::max(std::min(place.size.height(), room.height()), std::min(minimum.height(), place.size.height())));
    const QSize outerSize = place.size + frame;
    const auto inside = [](int at, int length, int first, int span) {
        // Past the far edge comes back first; what is bigger than the span starts at its start.
        return std::max(first, std::min(at, first + span - length));
    };
    place.outerTopLeft = QPoint(inside(outer.left(), outerSize.width(), area.left(), area.width()),
                                inside(outer.top(), outerSize.height(), area.top(), area.height()));
    return place;
}

} // namespace tw
