/*
 * Measures and paints the label in twips. Measuring and drawing share fieldFont, fieldLines and
 * the same side margin, so a box sized by fitFieldToText holds its text when painted. paintLabel
 * lays the layers down in a fixed order, each covering the ones before it, and the painting
 * functions restore the painter's state for their caller.
 */
#include "document/label_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

QColor colorFromValue(qint64 value)
{
    return QColor(colorRed(value), colorGreen(value), colorBlue(value));
}

QStringList fieldLines(const QString &stored)
{
    // The ampersands are reduced before the split, so widths are measured on the text as shown.
    // Empty text still yields one empty line, which gives an empty field the height of one line.
    return shownFieldText(stored).split(QStringLiteral("\r\n"));
}

} // namespace

QFont fieldFont(const TextField &field)
{
    QFont font(field.fontName);
    const double points = std::clamp(field.fontSize, 1.0, 1638.0);
    // A pixel size is used because a point size would be scaled again by the device's resolution.
    // At 20 twips to the point, 8.25 points become 165; the clamp keeps the result between 20 and
    // 32760.
    font.setPixelSize(std::max(1, int(std::lround(points * twipsPerPoint))));
    font.setBold(field.bold);
    font.setItalic(field.italic);
    font.setUnderline(field.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

QString shownFieldText(const QString &stored)
{
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        out.append(stored[i]);
        // The first ampersand is already copied, so stepping over its partner turns "&&&&" into
        // "&&".
        if (stored[i] == QLatin1Char('&'))
            ++i; // "&&" is one ampersand
    }
    return out;
}

QSizeF naturalFieldSize(const TextField &field)
{
    const QFontMetricsF metrics(fieldFont(field));
    const QStringList lines = fieldLines(field.text);
    double width = 0;
    // The widest line decides the width.
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // A little room either side, as a label control leaves, so italics are not clipped.
    const double margin = metrics.averageCharWidth() / 4;
    // Rounding up keeps a fraction of a twip from making the box narrower than its text.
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
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    // 0 is black like any other value: it only marks a template that cannot be recoloured.
    p.fillRect(area, colorFromValue(doc.backgroundColor));
    // The texture goes under the template picture, so it shows only where that picture lets it
    // through.
    if (look.textureShown && !pictures.texture.isNull())
        p.drawImage(area, pictures.texture);
    if (!pictures.picture.isNull())
        p.drawImage(area, pictures.picture);
    if (look.outline) {
        p.setPen(QPen(Qt::black, 15));
        p.setBrush(Qt::NoBrush);
        // The pen is 15 twips wide and centred on its path, so an inset of half that keeps the
        // whole line inside the label area.
        p.drawRect(area.adjusted(7.5, 7.5, -7.5, -7.5));
    }
    for (int i = 0; i < fieldCount; ++i) {
        const TextField &f = doc.fields[i];
        if (!f.visible)
            continue;
        const QRectF box(f.left, f.top, f.width, f.height);
        // The default of -1 matches no field, so nothing is highlighted.
        const bool highlighted = look.highlightedField == i;
        if (highlighted)
            p.fillRect(box, colorFromValue(highlightBackColor));
        p.setFont(fieldFont(f));
        p.setPen(colorFromValue(highlighted && !look.highlightInTextColor ? highlightTextColor : doc.textColor));
        // Any stored alignment other than Right or Centre is drawn as Left.
        const Qt::Alignment horizontal = f.alignment == int(Alignment::Right) ? Qt::AlignRight
                                       : f.alignment == int(Alignment::Centre) ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft;
        // This must stay the same quarter of a character that naturalFieldSize adds on each side,
        // or the text would no longer fit its box.
        const double margin = QFontMetricsF(p.font()).averageCharWidth() / 4;
        p.drawText(box.adjusted(margin, 0, -margin, 0), int(horizontal | Qt::AlignTop), fieldLines(f.text).join(QLatin1Char('\n')));
    }
    // The signature lies over everything, the fields included: it is laid on the finished label.
    if (look.signatureShown && !pictures.signature.isNull()) {
        p.drawImage(look.signatureTwips, pictures.signature);
        // The frame is reached only when a signature has been drawn, so the flag alone paints
        // nothing.
        if (look.signatureFramed) {
            p.setPen(QPen(Qt::black, 15, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(look.signatureTwips);
        }
    }
    p.restore();
}

void paintFieldText(QPainter &p, const TextField &f, const QRectF &box, qint64 color)
{
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(fieldFont(f));
    p.setPen(colorFromValue(color));
    const Qt::Alignment horizontal = f.alignment == int(Alignment::Right) ? Qt::AlignRight
                                   : f.alignment == int(Alignment::Centre) ? Qt::AlignHCenter
                                                                           : Qt::AlignLeft;
    const double margin = QFontMetricsF(p.font()).averageCharWidth() / 4;
    // Drawn with the same margin and line handling as in paintLabel; a change to one has to be
    // made in the other to keep screen and paper alike.
    p.drawText(box.adjusted(margin, 0, -margin, 0), int(horizontal | Qt::AlignTop), fieldLines(f.text).join(QLatin1Char('\n')));
    p.restore();
}

void paintPicture(QPainter &p, const QRectF &box, const QImage &image)
{
    if (image.isNull())
        return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(box, image);
    p.restore();
}

} // namespace tw
