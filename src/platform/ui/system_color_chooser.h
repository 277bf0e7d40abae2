#pragma once

// The real colour chooser: Qt's colour dialog, modal to the main window once it exists.

#include "platform/ui/window_guard.h"

#include "platform/color_chooser.h"

#include <QPointer>
#include <QWidget>

namespace tw {

class SystemColorChooser : public ColorChooser
{
public:
    explicit SystemColorChooser(QWidget *parent = nullptr) : parent_(parent) {}
    void setParentWindow(QWidget *parent) { parent_ = parent; }

    std::optional<qint64> choose(qint64 initialColor) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace tw
