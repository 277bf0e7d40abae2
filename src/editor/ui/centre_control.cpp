/*
 * Turns clicks on one button into centring commands and shows whether centring is on. The two
 * directions are separate: a click goes to FieldCommands and leaves the button's look alone, which
 * changes only when showCentredLook is called. The commands are held by reference, so they must
 * outlive the control.
 */
#include "editor/ui/centre_control.h"

#include "editor/field_commands.h"
#include "editor/ui/panel_buttons.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tw {

CentreControl::CentreControl(FieldCommands &commands, QWidget *parent) : QWidget(parent), commands_(commands)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    button_ = new DoubleClickButton(this);
    button_->setAccessibleName(QStringLiteral("centre button"));
    button_->setObjectName(QStringLiteral("centreButton"));
    button_->setToolTip(QStringLiteral("Click to Center the text box, or DOUBLE-CLICK to center ALL text boxes."));
    button_->setIconSize(QSize(20, 20));
    auto *caption = new QLabel(QStringLiteral("Click to center text box - Double click to center all."), this);
    caption->setWordWrap(true);
    caption->setBuddy(button_);
    connect(button_, &DoubleClickButton::clicked, this, [this] { commands_.centreSelected(); });
    connect(button_, &DoubleClickButton::doubleClicked, this, [this] { commands_.centreAll(); });
    // Needs button_ to exist already, and gives the icon, property and description a matching
    // start.
    showCentredLook(false);
    // Aligned to the top, the button stays level with the caption's first line when the caption
    // wraps.
    row->addWidget(button_, 0, Qt::AlignTop);
    row->addWidget(caption, 1);
}

void CentreControl::setButtonEnabled(bool enabled)
{
    button_->setEnabled(enabled);
}

// The state is set in three forms that must agree; switching off clears the description.
void CentreControl::showCentredLook(bool on)
{
    button_->setIcon(panel_pictures::centreButton(on));
    button_->setProperty("centredLook", on);
    button_->setAccessibleDescription(on ? QStringLiteral("the field is kept centred") : QString());
}

QWidget *CentreControl::button() const
{
    return button_;
}

} // namespace tw
