#include "printing/page_canvas.h"

#include "document/label_painter.h"
#include "platform/page_renderer.h"

#include <QFontMetricsF>
#include <QStringList>

namespace tw {

namespace {

constexpr double textLeftMove = -80;
constexpr double textTopMove = 20;
constexpr double textExtraWidth = 200;
constexpr double foldoverWidth = 1110;

// The box a field's text is printed in, from the label's corner.
QRectF printedTextBox(const TextField &field)
{
    return QRectF(field.left + textLeftMove, field.top + textTopMove, field.width + textExtraWidth, field.height);
}

PageText printedText(const TextField &field, const LabelDocument &doc, bool appendSpace)
{
    PageText text = textOf(field, doc.textColor);
    if (appendSpace)
        text.text += QLatin1Char(' ');
    return text;
}

} // namespace

std::optional<int> fieldPastLabelEdge(const LabelDocument &doc)
{
    const QRectF label(0, 0, doc.pictureWidthTwips, doc.pictureHeightTwips);
    if (label.isEmpty())
        return std::nullopt;
    for (int f = 0; f < fieldCount; ++f) {
        const TextField &field = doc.fields[size_t(f)];
        if (!field.visible || field.text.isEmpty())
            continue;
        // Measured as the page renderer lays it: the same font, the same box and margins.
        const PageText text = printedText(field, doc, false);
        const QFontMetricsF metrics(pageTextFont(text));
        const QRectF box = printedTextBox(field);
        const double margin = metrics.averageCharWidth() / 4;
        const QStringList lines = shownText(text.text).split(QStringLiteral("\r\n"));
        const QRectF inner = box.adjusted(margin, 0, -margin, 0);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const double width = metrics.horizontalAdvance(lines[i]);
            const double left = text.alignment == int(TextAlignment::Right)    ? inner.right() - width
                              : text.alignment == int(TextAlignment::Centre) ? inner.center().x() - width / 2
                                                                               : inner.left();
            const double top = box.top() + i * metrics.lineSpacing();
            const QRectF ink(left, top, width, metrics.height());
            if (!lines[i].trimmed().isEmpty() && !label.contains(ink))
                return f;
        }
    }
    return std::nullopt;
}

QString pastLabelEdgeHint(int field)
{
    return QStringLiteral("The text of \"%1\" runs past the label's edge: the part outside is not printed.")
        .arg(fieldRoleCaption(field).trimmed());
}

void placeLabelInSlot(PageCanvas &page, int slot, QPointF corner, const LabelParts &label, const SlotOptions &options)
{
    const LabelDocument &doc = label.document;
    const QImage pictureImage = label.pictures.picture(doc.pictureFile);
    const QRectF labelBox(corner, QSizeF(doc.pictureWidthTwips, doc.pictureHeightTwips));

    // What belongs to the label is cut at its box, so that nothing of it reaches the next
    // label; the line and the foldover strips lie at or beyond the box by design.
    PageItem picture;
    picture.kind = PageItemKind::Picture;
    picture.slot = slot;
    picture.box = labelBox;
    picture.clip = labelBox;
    picture.image = pictureImage;
    if (!pictureImage.isNull())
        page.add(picture);

    // The texture takes the place of the fill: where the picture is transparent the texture
    // shows, stretched over the label as the label canvas shows it.
    const QImage textureImage = doc.textureShown ? label.pictures.picture(doc.textureName) : QImage();
    if (options.copyTexture && !textureImage.isNull()) {
        PageItem texture;
        texture.kind = PageItemKind::Texture;
        texture.slot = slot;
        texture.box = labelBox;
        texture.clip = labelBox;
        texture.image = textureImage;
        texture.stretched = true;
        page.add(texture);
    } else {
        PageItem fill;
        fill.kind = PageItemKind::Fill;
        fill.slot = slot;
        fill.box = labelBox;
        fill.clip = labelBox;
        fill.color = doc.backgroundColor; // 0 too: black, as the canvas shows it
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
        text.box = printedTextBox(field).translated(corner);
        text.clip = labelBox;
        text.text = printedText(field, doc, options.appendSpace);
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
        signature.clip = labelBox;
        signature.image = signatureImage;
        page.add(signature);
    }
}

} // namespace tw
