#include "editor/ui/label_canvas.h"

#include "editor/signature_rules.h"

#include "document/label_document.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace tw {

LabelCanvas::LabelCanvas(LabelSession &session, QWidget *parent) : QWidget(parent), session_(session)
{
    setAccessibleName(QStringLiteral("label canvas"));
    setAttribute(Qt::WA_OpaquePaintEvent);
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

QPointF LabelCanvas::twipsFromWidget(const QPoint &pos) const
{
    return QPointF(pos.x() * double(twipsPerPixel), (pos.y() - captionHeight()) * double(twipsPerPixel));
}

int LabelCanvas::fieldAt(const QPoint &widgetPos) const
{
    const QPointF t = twipsFromWidget(widgetPos);
    // The topmost field wins where two overlap: fields are drawn in index order.
    for (int i = fieldCount - 1; i >= 0; --i) {
        const TextField &f = session_.document().fields[i];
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

    if (session_.document().pictureWidthTwips <= 0 || session_.document().pictureHeightTwips <= 0)
        return;
    p.translate(0, captionHeight());
    p.scale(1.0 / twipsPerPixel, 1.0 / twipsPerPixel);
    LabelLook look;
    const LabelDocument &doc = session_.document();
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
    if (doc.signatureShown() && doc.signatureBox.rect().contains(twipsFromWidget(widgetPos)))
        return signatureTarget;
    return fieldAt(widgetPos);
}

void LabelCanvas::mousePressEvent(QMouseEvent *event)
{
    pressedTarget_ = event->button() == Qt::LeftButton ? targetAt(event->position().toPoint()) : -1;
}

void LabelCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int pressed = pressedTarget_;
    pressedTarget_ = -1;
    if (pressed == -1 || targetAt(event->position().toPoint()) != pressed)
        return;
    if (pressed == signatureTarget)
        Q_EMIT signatureClicked();
    else
        Q_EMIT fieldClicked(pressed);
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
        return true;
    }
    return QWidget::event(event);
}

} // namespace tw
