#pragma once

// The loader's Busy window: it names the template being loaded while the main window is
// hidden, and stays in front without taking the keys.

#include "platform/ui/window_guard.h"

#include <QWidget>

class QLabel;

namespace tw {

class BusyWindow : public QWidget
{
    Q_OBJECT
public:
    explicit BusyWindow(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

private:
    QLabel *text_ = nullptr;
};

} // namespace tw
