/*
 * Measures fields and paints the whole label in twips, leaving the scale to the painter's
 * transform. Measuring and drawing both build their page text through the same conversion, so a
 * box fitted to its text matches the font it is drawn in. Painting goes strictly from the bottom
 * layer up, and later layers cover earlier ones.
 */
#include "document/label_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tw {

// The page's alignments are numbered as a layout stores a field's.
static_assert(int(TextAlignment::Left) == int(Alignment::Left) && int(TextAlignment::Right) == int(Alignment::Right)
              && int(TextAlignment::Centre) == int(Alignment::Centre));

PageText textOf(const TextField &field, qint64 color)
{
    PageText text;
    text.text = field.text;
    text.fontName = field.fontName;
    text.fontSize = field.fontSize;
    text.bold = field.bold;
    text.italic = field.italic;
    text.underline = field.underline;
    text.color = color;
    text.alignment = field.alignment;
    return text;
}

namespace {

QStringList fieldLines(const QString &stored)
{
    // An empty text still splits into one empty line, so its field keeps the height of a line.
    return shownText(stored).split(QStringLiteral("\r\n"));
}

} // namespace

QFont fieldFont(const TextField &field)
{
    // The colour is irrelevant here, as a QFont carries none.
    return pageTextFont(textOf(field, 0));
}

QSizeF naturalFieldSize(const TextField &field)
{
    const QFontMetricsF metrics(fieldFont(field));
    const QStringList lines = fieldLines(field.text);
    double width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // A little room either side, as a label control leaves, so italics are not clipped.
    const double margin = metrics.averageCharWidth() / 4;
    // Rounded up so the box is never smaller than its text: a widest line of 1000.3 with an
    // average character of 100 gives margins of 25 and a width of 1051.
    return QSizeF(std::ceil(width + 2 * margin), std::ceil(metrics.lineSpacing() * lines.size()));
}

void fitFieldToText(TextField &field)
{
    const QSizeF size = naturalFieldSize(field);
    field.width = size.width();
    field.height = size.height();
}

void paintLabel(QPainter &p, const LabelDocument &doc, const LabelPictures &pictures, const LabelLook &look)
{
    const QRectF area(0, 0, doc.pictureWidthTwips, doc.pictureHeightTwips);
    // Paired with the restore at the end, so the caller's pen, brush and render hints come back
    // unchanged.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    // 0 is black like any other value: it only marks a template that cannot be recoloured.
    p.fillRect(area, colorFromValue(doc.backgroundColor));
    // The texture lies beneath the picture and shows only where the picture is transparent or
    // missing.
    if (look.textureShown && !pictures.texture.isNull())
        p.drawImage(area, pictures.texture);
    if (!pictures.picture.isNull())
        p.drawImage(area, pictures.picture);
    if (look.outline) {
        p.setPen(QPen(Qt::black, 15));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so moving in by half its 15 twips keeps the whole stroke
        // inside the label area.
        p.drawRect(area.adjusted(7.5, 7.5, -7.5, -7.5));
    }
    for (int i = 0; i < fieldCount; ++i) {
        const TextField &f = doc.fields[i];
        if (!f.visible)
            continue;
        const QRectF box(f.left, f.top, f.width, f.height);
        // The default of -1 matches no field.
        const bool highlighted = look.highlightedField == i;
        if (highlighted)
            p.fillRect(box, colorFromValue(highlightBackColor));
        // The highlighted field takes the highlight's text colour unless the look asks for the
        // label's own; its background is filled either way. Fields are drawn in index order, so a
        // later one covers an earlier one where they overlap.
        paintPageText(p, textOf(f, highlighted && !look.highlightInTextColor ? highlightTextColor : doc.textColor), box);
    }
    // The signature lies over everything, the fields included: it is laid on the finished label.
    if (look.signatureShown && !pictures.signature.isNull()) {
        // The image is stretched to the given rectangle, and nothing here clips it to the label
        // area.
        p.drawImage(look.signatureTwips, pictures.signature);
        if (look.signatureFramed) {
            p.setPen(QPen(Qt::black, 15, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            // Not moved in as the outline is, so half the dashed stroke, 7.5 twips, falls outside
            // the signature's rectangle.
            p.drawRect(look.signatureTwips);
        }
    }
    p.restore();
}

} // namespace tw
