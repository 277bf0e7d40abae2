/*
 * Pushes a wait cursor onto Qt's override stack and pops it exactly once, by restore() or else the
 * destructor.
 */
#include "platform/busy_pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace tw {

BusyPointer::BusyPointer()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyPointer::~BusyPointer()
{
    restore();
}

void BusyPointer::restore()
{
    if (!shown_)
        return;
    shown_ = false;
    QGuiApplication::restoreOverrideCursor();
}

} // namespace tw
