#pragma once

// The centre button with its caption: a click centres the edited field and keeps it centred,
// a double-click centres every field. Its centred look shows that the selected field is kept
// centred.

#include "platform/ui/window_guard.h"

#include <QWidget>

namespace tw {

class DoubleClickButton;
class FieldCommands;

class CentreControl : public QWidget
{
    Q_OBJECT
public:
    CentreControl(FieldCommands &commands, QWidget *parent = nullptr);

    void setButtonEnabled(bool enabled);
    void showCentredLook(bool on);
    QWidget *button() const;

private:
    FieldCommands &commands_;
    DoubleClickButton *button_ = nullptr;
};

} // namespace tw
