#include "printing/page_renderer.h"

#include "document/label_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

// One screen pixel: the thinnest line the label canvas draws.
constexpr double thinLineTwips = 15;

QColor colorOf(qint64 value)
{
    return QColor(colorRed(value), colorGreen(value), colorBlue(value));
}

TextField fieldOf(const PageText &text)
{
    TextField field;
    field.text = text.text;
    field.fontName = text.fontName;
    field.fontSize = text.fontSize;
    field.bold = text.bold;
    field.italic = text.italic;
    field.underline = text.underline;
    field.alignment = text.alignment;
    field.visible = true;
    return field;
}

void renderItem(QPainter &p, const PageItem &item)
{
    switch (item.kind) {
    case PageItemKind::Texture:
        if (item.stretched) {
            paintPicture(p, item.box, item.image);
        } else {
            // Its own size from the label's corner, cut off at the label's edges.
            p.save();
            p.setClipRect(item.box, Qt::IntersectClip);
            paintPicture(p, QRectF(item.box.topLeft(), ownSizeTwips(item.image)), item.image);
            p.restore();
        }
        break;
    case PageItemKind::Picture:
    case PageItemKind::Signature:
        paintPicture(p, item.box, item.image);
        break;
    case PageItemKind::Fill:
        p.fillRect(item.box, colorOf(item.color));
        break;
    case PageItemKind::FoldoverStrip:
        p.fillRect(item.box, Qt::black);
        break;
    case PageItemKind::Line: {
        p.save();
        p.setPen(QPen(Qt::black, thinLineTwips));
        p.setBrush(Qt::NoBrush);
        const double inset = thinLineTwips / 2;
        p.drawRect(item.box.adjusted(inset, inset, -inset, -inset));
        p.restore();
        break;
    }
    case PageItemKind::Text:
        paintFieldText(p, fieldOf(item.text), item.box, item.text.color);
        break;
    }
}

} // namespace

void renderPage(QPainter &p, const PageCanvas &page)
{
    p.save();
    // A PDF keeps the pictures as they are: a template's fine print must not blur into JPEG.
    p.setRenderHint(QPainter::LosslessImageRendering);
    // Everything lies on the page; what a slot puts beyond its edge is not printed.
    p.setClipRect(QRectF(QPointF(0, 0), page.size), Qt::IntersectClip);
    for (const PageItem &item : page.items)
        renderItem(p, item);
    p.restore();
}

void renderPageAt(QPainter &p, const PageCanvas &page, double dotsPerInchX, double dotsPerInchY)
{
    p.save();
    p.scale(dotsPerInchX / twipsPerInch, dotsPerInchY / twipsPerInch);
    renderPage(p, page);
    p.restore();
}

QImage renderPageImage(const PageCanvas &page, double dotsPerInch)
{
    const int width = std::max(1, int(std::ceil(page.size.width() * dotsPerInch / twipsPerInch)));
    const int height = std::max(1, int(std::ceil(page.size.height() * dotsPerInch / twipsPerInch)));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    renderPageAt(p, page, dotsPerInch, dotsPerInch);
    p.end();
    return image;
}

} // namespace tw
