#pragma once

// The label on screen: a fixed child of the main window with the template's name as its
// caption and the label below it at 56.7 twips per millimetre (15 twips to a pixel).

#include "platform/ui/window_guard.h"

#include "document/label_painter.h"
#include "platform/screen.h"

#include <QWidget>

namespace tw {

class LabelSession;

class LabelCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit LabelCanvas(LabelSession &session, QWidget *parent = nullptr);

    // Height of the caption strip above the label, in pixels.
    static int captionHeight();

    // The pictures the label shows now, from the session's picture cache: the looked-at
    // texture in place of the label's own while there is one.
    LabelPictures pictures() const;
    void setOutlineShown(bool shown);

    // The field under a point of the widget, or -1.
    int fieldAt(const QPoint &widgetPos) const;
    QPointF twipsFromWidget(const QPoint &widgetPos) const;

Q_SIGNALS:
    void fieldClicked(int index);
    void signatureClicked();

protected:
    void paintEvent(QPaintEvent *) override;
    // A click is a press and a release on the same field or on the signature; a press alone
    // does nothing, and neither does a press dragged off onto something else.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // What stands under a point: a field's index, signatureTarget, or -1 for nothing.
    static constexpr int signatureTarget = -2;
    int targetAt(const QPoint &widgetPos) const;

    LabelSession &session_;
    bool outline_ = true;
    int pressedTarget_ = -1;
};

} // namespace tw
