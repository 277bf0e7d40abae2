#pragma once

// The strip below the label canvas: the label's size, its class (small or large), the
// "Resize" command and the zoom control (the size the label is viewed at).

#include "platform/ui/window_guard.h"

#include <QWidget>

class QComboBox;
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
    // Its entries are zoomCaptions(); choosing one says which (zoomChosen).
    QComboBox &zoomBox() { return *zoom_; }
    // The control shows the entry of the zoom in use, without telling.
    void showZoom(int captionIndex);

Q_SIGNALS:
    void resizeRequested();
    void zoomChosen(int captionIndex);

private:
    QLabel *size_ = nullptr;
    QLabel *class_ = nullptr;
    QPushButton *resize_ = nullptr;
    QComboBox *zoom_ = nullptr;
};

} // namespace tw
