#include "platform/ui/window_fit.h"

#include "platform/screen.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace tw {

namespace {

// The windows that are placed by what opens them and go with it: menus, tool tips, the
// lists of a combo box.
bool placedByItsOpener(const QWidget &window)
{
    switch (window.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
        return true;
    default:
        return false;
    }
}

} // namespace

WindowFit::WindowFit(const Screen &screen, QObject *parent) : QObject(parent), screen_(screen)
{
}

void WindowFit::watchApplication()
{
    qApp->installEventFilter(this);
}

bool WindowFit::eventFilter(QObject *watched, QEvent *event)
{
    // A show the program asked for; one the system sends (a window given back from the task
    // bar) keeps the place the user left it at.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow() && !placedByItsOpener(*widget))
            fit(*widget);
    }
    return QObject::eventFilter(watched, event);
}

QSize WindowFit::frameOf(const QWidget &window) const
{
    const QSize own = window.frameGeometry().size() - window.size();
    if (own != QSize(0, 0) || window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return own;
    // Not shown yet, so its frame is not known: the window manager gives it the frame it gave
    // the program's other windows.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *other : windows) {
        if (other == &window || !other->isVisible() || placedByItsOpener(*other)
            || other->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        const QSize theirs = other->frameGeometry().size() - other->size();
        if (theirs != QSize(0, 0))
            return theirs;
    }
    return own;
}

void WindowFit::fit(QWidget &window)
{
    const QSize frame = frameOf(window);
    const QRect outer(window.pos(), window.size() + frame);
    const QRect area = screen_.windowArea(outer.center());
    // What a layout can give up; a window whose controls stand where they were put by hand
    // needs all of its size.
    const QSize minimum =
        window.layout() ? window.minimumSize().expandedTo(window.minimumSizeHint()) : window.size();
    const WindowPlace place = fitWindowInArea(outer, frame, minimum.boundedTo(window.maximumSize()), area);
    if (place.size != window.size())
        window.resize(place.size);
    // A window nobody placed is put by the system (a dialog over its parent, inside the
    // screen); only one the program placed is moved here.
    if (place.outerTopLeft != window.pos() && window.testAttribute(Qt::WA_Moved))
        window.move(place.outerTopLeft);
}

} // namespace tw
