#pragma once

// The size box: its caption, the larger and smaller buttons and the size display. A click is
// one step of its target and a double-click one step more; the target is the edited field or,
// while it is selected, the signature.

#include "platform/ui/window_guard.h"

#include <QFrame>

class QLabel;

namespace tw {

class DoubleClickButton;
class ScaleTarget;

class SizeStepper : public QFrame
{
    Q_OBJECT
public:
    explicit SizeStepper(QWidget *parent = nullptr);

    // The target stays the caller's; none makes the buttons do nothing.
    void setTarget(ScaleTarget *target);
    ScaleTarget *target() const { return target_; }

    void setButtonsEnabled(bool enabled);
    // Shows the target's caption and size.
    void refresh();

    QList<QWidget *> tabOrder() const;

private:
    void step(int direction);

    ScaleTarget *target_ = nullptr;
    QLabel *caption_ = nullptr;
    DoubleClickButton *larger_ = nullptr;
    DoubleClickButton *smaller_ = nullptr;
    QLabel *display_ = nullptr;
};

} // namespace tw
