/*
 * Declares the Qt password box, whose parent window can be set later.
 */
#pragma once

#include "platform/ui/window_guard.h"

#include "platform/password_box.h"

#include <QPointer>
#include <QWidget>

namespace tw {

class SystemPasswordBox : public PasswordBox
{
public:
    explicit SystemPasswordBox(QWidget *parent = nullptr) : parent_(parent) {}
    void setParentWindow(QWidget *parent) { parent_ = parent; }

    std::optional<Answer> ask(const QString &prompt, bool offerRemember) override;

private:
    // Becomes null when the window is destroyed, so no dangling parent is used.
    QPointer<QWidget> parent_;
};

} // namespace tw
