#pragma once

// The label on screen: a fixed child of the main window with the template's name as its
// caption and the label below it at 56.7 twips per millimetre (15 twips to a pixel) times the
// zoom. A field, and the signature once selected, is moved by dragging it.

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

    // The view size: 1 is 15 twips to a pixel; the label is drawn and hit at this size.
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    // The widget size that shows the whole label at the zoom, its caption included.
    QSize labelSizePixels() const;
    // The largest zoom at which the whole label fits an area of that size ("Fit").
    double fittingZoom(QSize areaPixels) const;

Q_SIGNALS:
    void fieldClicked(int index);
    void signatureClicked();
    // A drag of field `index`, or of the selected signature, puts it at `topLeft` (twips). All
    // the moves of one drag carry its number.
    void fieldDragged(int index, QPointF topLeft, int drag);
    void signatureDragged(QPointF topLeft, int drag);
    // Ctrl with the wheel over the label: +1 larger, -1 smaller.
    void zoomStepWanted(int direction);

protected:
    void paintEvent(QPaintEvent *) override;
    // A click is a press and a release on the same field or on the signature; a press alone
    // does nothing, and neither does a press dragged off onto something else.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    // What stands under a point: a field's index, signatureTarget, or -1 for nothing.
    static constexpr int signatureTarget = -2;
    int targetAt(const QPoint &widgetPos) const;

    double twipsPerWidgetPixel() const;
    // Whether what stands under the pointer moves when dragged: a field, the selected signature.
    bool movable(int target) const;
    void updateCursor(const QPoint &widgetPos);

    LabelSession &session_;
    bool outline_ = true;
    double zoom_ = 1.0;
    int pressedTarget_ = -1;
    QPoint pressedAt_;
    // The dragged item's corner when the drag began, in twips; a drag begins once the pointer
    // has gone the platform's drag distance.
    QPointF dragStart_;
    bool dragging_ = false;
    int dragCount_ = 0;
};

} // namespace tw
