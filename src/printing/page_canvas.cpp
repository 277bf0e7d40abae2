#include "printing/page_canvas.h"

namespace tw {

namespace {

constexpr double textLeftMove = -80;
constexpr double textTopMove = 20;
constexpr double textExtraWidth = 200;
constexpr double foldoverWidth = 1110;
constexpr qint64 white = 16777215;

} // namespace

qint64 shownBackgroundColor(qint64 backgroundColor)
{
    return backgroundColor == 0 ? white : backgroundColor;
}

void placeLabelInSlot(PageCanvas &page, int slot, QPointF corner, const LabelParts &label, const SlotOptions &options)
{
    const LabelDocument &doc = label.document;
    const QImage pictureImage = label.pictures.picture(doc.pictureFile);
    const QRectF labelBox(corner, QSizeF(doc.pictureWidthTwips, doc.pictureHeightTwips));

    PageItem picture;
    picture.kind = PageItemKind::Picture;
    picture.slot = slot;
    picture.box = labelBox;
    picture.image = pictureImage;
    if (!pictureImage.isNull())
        page.add(picture);

    // The texture takes the place of the fill: where the picture is transparent the texture
    // shows, and where a texture at its own size ends, the paper.
    const QImage textureImage = doc.textureShown ? label.pictures.picture(doc.textureName) : QImage();
    if (options.copyTexture && !textureImage.isNull()) {
        PageItem texture;
        texture.kind = PageItemKind::Texture;
        texture.slot = slot;
        texture.box = labelBox;
        texture.image = textureImage;
        texture.stretched = page.layout == PageCanvas::Layout::SingleSlot;
        page.add(texture);
    } else {
        PageItem fill;
        fill.kind = PageItemKind::Fill;
        fill.slot = slot;
        fill.box = labelBox;
        fill.color = shownBackgroundColor(doc.backgroundColor);
        page.add(fill);
    }

    for (int f = 0; f < fieldCount; ++f) {
        const TextField &field = doc.fields[f];
        if (!field.visible)
            continue;
        PageItem text;
        text.kind = PageItemKind::Text;
        text.slot = slot;
        text.field = f;
        text.box = QRectF(field.left + corner.x() + textLeftMove, field.top + corner.y() + textTopMove,
                          field.width + textExtraWidth, field.height);
        text.text.text = options.appendSpace ? field.text + QLatin1Char(' ') : field.text;
        text.text.fontName = field.fontName;
        text.text.fontSize = field.fontSize;
        text.text.bold = field.bold;
        text.text.italic = field.italic;
        text.text.underline = field.underline;
        text.text.color = doc.textColor;
        text.text.alignment = field.alignment;
        page.add(text);
    }

    if (options.line) {
        PageItem line;
        line.kind = PageItemKind::Line;
        line.slot = slot;
        // The label canvas keeps its outline at the label box, so both layouts use the box.
        line.box = labelBox;
        page.add(line);
    }

    if (options.foldover && page.layout == PageCanvas::Layout::SingleSlot) {
        for (double left : {labelBox.left() - foldoverWidth, labelBox.right()}) {
            PageItem strip;
            strip.kind = PageItemKind::FoldoverStrip;
            strip.slot = slot;
            strip.box = QRectF(left, labelBox.top(), foldoverWidth, labelBox.height());
            page.add(strip);
        }
    }

    const QImage signatureImage = doc.signatureShown() ? label.pictures.picture(doc.signatureFile) : QImage();
    if (!signatureImage.isNull()) {
        PageItem signature;
        signature.kind = PageItemKind::Signature;
        signature.slot = slot;
        signature.box = doc.signatureBox.rect().translated(corner);
        signature.image = signatureImage;
        page.add(signature);
    }
}

} // namespace tw
