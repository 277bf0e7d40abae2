#pragma once

// The real message and input boxes: Qt dialogs, modal to the main window once it exists.

#include "platform/ui/window_guard.h"

#include "platform/input_boxes.h"
#include "platform/message_boxes.h"

#include <QPointer>
#include <QWidget>

namespace tw {

class SystemMessageBoxes : public MessageBoxes
{
public:
    // Boxes are modal to `parent`; the main window is usually made after the platform, so it
    // can be set later.
    explicit SystemMessageBoxes(QWidget *parent = nullptr) : parent_(parent) {}
    void setParentWindow(QWidget *parent) { parent_ = parent; }

    Answer ask(const QString &text, Buttons buttons, Icon icon = Icon::None) override;

private:
    QPointer<QWidget> parent_;
};

class SystemInputBoxes : public InputBoxes
{
public:
    explicit SystemInputBoxes(QWidget *parent = nullptr) : parent_(parent) {}
    void setParentWindow(QWidget *parent) { parent_ = parent; }

    std::optional<QString> ask(const QString &prompt, const QString &defaultText = {}) override;
    std::optional<QString> chooseFolder(const QString &title, const QString &startFolder) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace tw
