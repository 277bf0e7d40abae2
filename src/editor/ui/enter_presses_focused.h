#pragma once

// For the editor's list windows, whose buttons take no default so that Enter on a list entry
// only chooses it: Enter on a button that has the focus presses it, as a keyboard user
// expects. True when the key was Enter and has been taken.

#include "platform/ui/window_guard.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace tw {

inline bool enterPressesFocusedButton(QWidget &window, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (auto *focused = qobject_cast<QPushButton *>(window.focusWidget()); focused && focused->isEnabled())
        focused->click();
    event->accept();
    return true;
}

} // namespace tw
