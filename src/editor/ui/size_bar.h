#pragma once

// The strip below the label canvas: the label's size, its class (small or large) and the
// "Resize" command.

#include "platform/ui/window_guard.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tw {

class SizeBar : public QWidget
{
    Q_OBJECT
public:
    explicit SizeBar(QWidget *parent = nullptr);

    void setTexts(const QString &sizeText, const QString &classText);
    QString sizeText() const;
    QString classText() const;
    QPushButton &resizeButton() { return *resize_; }

Q_SIGNALS:
    void resizeRequested();

private:
    QLabel *size_ = nullptr;
    QLabel *class_ = nullptr;
    QPushButton *resize_ = nullptr;
};

} // namespace tw
