/*
 * Asks Qt for the primary screen on each call; nothing is cached.
 */
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace tw {

QSize SystemScreen::sizePixels() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

} // namespace tw
