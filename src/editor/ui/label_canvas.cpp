/*
 * Draws the session's label below a caption strip and turns mouse input into signals; the widget
 * reads the document but does not change it. Painting, hit-testing and dragging share one
 * conversion between widget pixels and twips, so they agree at any zoom. A press records its
 * target, a move beyond the drag distance turns it into a drag, and a release counts as a click
 * only if no drag began. The session's signals trigger the repaints, so a drag becomes visible
 * once a receiver of the signal has edited the document.
 */
#include "editor/ui/label_canvas.h"

#include "editor/signature_rules.h"

#include "document/label_document.h"
#include "editor/field_rules.h"
#include "editor/zoom_rules.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace tw {

LabelCanvas::LabelCanvas(LabelSession &session, QWidget *parent) : QWidget(parent), session_(session)
{
    setAccessibleName(QStringLiteral("label canvas"));
    // Qt does not clear the background of an opaque widget, so paintEvent() has to cover the whole
    // rectangle itself; its first fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The pointer shows where a drag would move something.
    setMouseTracking(true);
    // QWidget::update is overloaded; qOverload<>() picks the one without arguments, which repaints
    // the whole widget.
    connect(&session_, &LabelSession::fieldsChanged, this, qOverload<>(&QWidget::update));
    connect(&session_, &LabelSession::selectionChanged, this, qOverload<>(&QWidget::update));
    connect(&session_, &LabelSession::documentReplaced, this, qOverload<>(&QWidget::update));
}

int LabelCanvas::captionHeight()
{
    return 22;
}

LabelPictures LabelCanvas::pictures() const
{
    const LabelDocument &doc = session_.document();
    const PictureCache &cache = session_.pictures();
    LabelPictures shown;
    shown.picture = cache.picture(doc.pictureFile);
    const QString &preview = session_.texturePreview();
    // A texture being looked at takes the place of the label's own. The document is not touched,
    // so an empty preview name brings its texture back.
    shown.texture = cache.picture(preview.isEmpty() ? doc.textureName : preview);
    if (doc.signatureShown())
        shown.signature = cache.picture(doc.signatureFile);
    return shown;
}

void LabelCanvas::setOutlineShown(bool shown)
{
    outline_ = shown;
    update();
}

void LabelCanvas::setZoom(double zoom)
{
    // twipsPerWidgetPixel() divides by the zoom, so zero must not get in; an unchanged zoom needs
    // no repaint.
    if (zoom <= 0 || zoom == zoom_)
        return;
    zoom_ = zoom;
    update();
}

QSize LabelCanvas::labelSizePixels() const
{
    const LabelDocument &doc = session_.document();
    // Only the label grows with the zoom, not the caption: 3000 twips at zoom 2 are 6000 / 15 =
    // 400 pixels, plus 1.
    return QSize(pixelsFromTwips(doc.pictureWidthTwips * zoom_) + 1,
                 captionHeight() + pixelsFromTwips(doc.pictureHeightTwips * zoom_) + 1);
}

double LabelCanvas::fittingZoom(QSize areaPixels) const
{
    const LabelDocument &doc = session_.document();
    return fitFactor(QSize(doc.pictureWidthTwips, doc.pictureHeightTwips), captionHeight(), areaPixels);
}

double LabelCanvas::twipsPerWidgetPixel() const
{
    // 15 twips at zoom 1, 7.5 at zoom 2.
    return double(twipsPerPixel) / zoom_;
}

QPointF LabelCanvas::twipsFromWidget(const QPoint &pos) const
{
    // The caption is taken off before scaling: at zoom 2 the point (10, 32) gives (75, 75) twips.
    // A point in the caption gets a negative y.
    return QPointF(pos.x() * twipsPerWidgetPixel(), (pos.y() - captionHeight()) * twipsPerWidgetPixel());
}

int LabelCanvas::fieldAt(const QPoint &widgetPos) const
{
    const QPointF t = twipsFromWidget(widgetPos);
    // The topmost field wins where two overlap: fields are drawn in index order.
    for (int i = fieldCount - 1; i >= 0; --i) {
        const TextField &f = session_.document().fields[i];
        // A point on the edge counts as inside, but a field of zero width or height contains no
        // point and cannot be hit.
        if (f.visible && QRectF(f.left, f.top, f.width, f.height).contains(t))
            return i;
    }
    return -1;
}

void LabelCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QRect caption(0, 0, width(), captionHeight());
    p.fillRect(caption, QColor(0, 0, 128));
    p.setPen(Qt::white);
    QFont captionFont = font();
    captionFont.setBold(true);
    p.setFont(captionFont);
    p.drawText(caption.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, session_.editor.currentTemplate);

    // Without a size there is no label to draw; the caption alone stays.
    if (session_.document().pictureWidthTwips <= 0 || session_.document().pictureHeightTwips <= 0)
        return;
    p.translate(0, captionHeight());
    // From here one painter unit is one twip and the origin is the label's corner, so boxes can be
    // handed on in document units.
    p.scale(1.0 / twipsPerWidgetPixel(), 1.0 / twipsPerWidgetPixel());
    p.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ != 1.0);
    LabelLook look;
    const LabelDocument &doc = session_.document();
    // A preview is shown even on a label whose own texture is off.
    look.textureShown = doc.textureShown || !session_.texturePreview().isEmpty();
    look.outline = outline_;
    look.highlightedField = session_.editor.highlightShown ? session_.editor.selectedField : -1;
    look.highlightInTextColor = session_.editor.highlightInTextColor;
    look.signatureShown = doc.signatureShown();
    look.signatureFramed = session_.editor.signatureSelected;
    look.signatureTwips = doc.signatureBox.rect();
    paintLabel(p, doc, pictures(), look);
}

int LabelCanvas::targetAt(const QPoint &widgetPos) const
{
    const LabelDocument &doc = session_.document();
    // The signature is tested first, so it wins over a field it overlaps.
    if (doc.signatureShown() && doc.signatureBox.rect().contains(twipsFromWidget(widgetPos)))
        return signatureTarget;
    return fieldAt(widgetPos);
}

bool LabelCanvas::movable(int target) const
{
    // An unselected signature has to be clicked before it can be dragged; -1 fails both tests.
    return target >= 0 || (target == signatureTarget && session_.editor.signatureSelected);
}

void LabelCanvas::updateCursor(const QPoint &widgetPos)
{
    if (movable(targetAt(widgetPos)))
        setCursor(Qt::SizeAllCursor);
    else
        unsetCursor();
}

void LabelCanvas::mousePressEvent(QMouseEvent *event)
{
    dragging_ = false;
    pressedAt_ = event->position().toPoint();
    // A press of another button clears the target, which also ends a drag in progress.
    pressedTarget_ = event->button() == Qt::LeftButton ? targetAt(pressedAt_) : -1;
}

void LabelCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // A pressed but unselected signature comes through here too: it does not move, yet its target
    // is kept, so the release can still click it.
    if (pressedTarget_ == -1 || !movable(pressedTarget_)) {
        updateCursor(pos);
        return;
    }
    if (!dragging_) {
        if ((pos - pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        // The drag begins: a field is selected first, as a click on it would.
        dragging_ = true;
        ++dragCount_;
        if (pressedTarget_ >= 0)
            Q_EMIT fieldClicked(pressedTarget_);
        // The start corner is read after fieldClicked, so a change made by a directly connected
        // slot is already in it.
        const LabelDocument &doc = session_.document();
        dragStart_ = pressedTarget_ >= 0
                         ? QPointF(doc.fields[pressedTarget_].left, doc.fields[pressedTarget_].top)
                         : QPointF(doc.signatureBox.left, doc.signatureBox.top);
    }
    const LabelDocument &doc = session_.document();
    // Measured from the press, not from the last move, and added to the fixed start corner, so
    // rounding does not build up. Thirty pixels are 450 twips at zoom 1 and 225 at zoom 2.
    const QPointF delta = twipsFromWidget(pos) - twipsFromWidget(pressedAt_);
    const bool constrained = event->modifiers().testFlag(Qt::ShiftModifier);
    if (pressedTarget_ >= 0) {
        const TextField &f = doc.fields[pressedTarget_];
        Q_EMIT fieldDragged(pressedTarget_,
                            draggedPosition(dragStart_, QSizeF(f.width, f.height), delta, constrained,
                                            doc.pictureWidthTwips, doc.pictureHeightTwips),
                            dragCount_);
    } else {
        const SignatureBox &box = doc.signatureBox;
        Q_EMIT signatureDragged(draggedPosition(dragStart_, QSizeF(box.width, box.height), delta, constrained,
                                                doc.pictureWidthTwips, doc.pictureHeightTwips),
                                dragCount_);
    }
}

void LabelCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The press is copied and cleared before signals go out, so a slot finds the canvas at rest.
    const int pressed = pressedTarget_;
    const bool dragged = dragging_;
    pressedTarget_ = -1;
    dragging_ = false;
    updateCursor(event->position().toPoint());
    if (dragged || pressed == -1 || targetAt(event->position().toPoint()) != pressed)
        return;
    if (pressed == signatureTarget)
        Q_EMIT signatureClicked();
    else
        Q_EMIT fieldClicked(pressed);
}

void LabelCanvas::wheelEvent(QWheelEvent *event)
{
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        // The base class ignores the event, which lets a parent such as a scroll area have it.
        QWidget::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    // A purely horizontal turn has a y of 0: it is accepted but asks for no zoom step.
    if (delta != 0)
        Q_EMIT zoomStepWanted(delta > 0 ? 1 : -1);
    event->accept();
}

bool LabelCanvas::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int target = targetAt(help->pos());
        if (target == signatureTarget)
            QToolTip::showText(help->globalPos(), signatureTooltip, this);
        else if (target >= 0)
            QToolTip::showText(help->globalPos(), QStringLiteral("Click to EDIT this field."), this);
        else
            QToolTip::hideText();
        // True tells Qt the tooltip is dealt with, so the base class does not handle it again.
        return true;
    }
    return QWidget::event(event);
}

} // namespace tw
