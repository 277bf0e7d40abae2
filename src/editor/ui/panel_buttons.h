#pragma once

// The small picture buttons of the editor panel.

#include "platform/ui/window_guard.h"

#include <QIcon>
#include <QToolButton>

namespace tw {

// A button with two actions: a click, and a double-click that comes after the click of its
// first press (the size, move and centre buttons take one step on the click and one more on
// the double-click). Shift+Space is the keyboard's double-click: the click, then the
// double-click.
class DoubleClickButton : public QToolButton
{
    Q_OBJECT
public:
    explicit DoubleClickButton(QWidget *parent = nullptr);

Q_SIGNALS:
    void doubleClicked();

protected:
    // The second press of a double-click is the double-click alone: the button does not go
    // down again, so no second click follows it.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};

// A control that comes and goes keeps its place, so that the panel does not shift under the mouse.
inline void keepPlaceWhenHidden(QWidget *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// Pictures drawn for the buttons, so that they follow the palette and need no files.
namespace panel_pictures {

// Four lines of different lengths, centred or flush left; the "on" look is drawn solid.
QIcon alignmentLines(bool centred, bool on);
// Two arrows pointing at a middle line; the centred look adds a bar under them.
QIcon centreButton(bool centredLook);

} // namespace panel_pictures

} // namespace tw
