#include "platform/page_renderer.h"

#include "platform/units.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tw {

namespace {

// One screen pixel: the thinnest line the label canvas draws.
constexpr double thinLineTwips = 15;

// A draw width counts dots of a 600-dot-per-inch printer, whatever the device: the same
// line on every printer and in a PDF, where the device's own dots (1200 to the inch for a
// PDF) would make the cutting lines of a template too faint to follow.
constexpr double twipsPerDrawDot = twipsPerInch / 600;

// The colour of the plain fill that lies under the whole of a label's picture, if one does.
std::optional<QColor> fillBeneath(const PageCanvas &page, const PageItem &picture)
{
    for (const PageItem &item : page.items) {
        if (int(item.kind) >= int(PageItemKind::Picture))
            break;
        if (item.kind == PageItemKind::Fill && item.slot == picture.slot && item.box.contains(picture.box)
            && item.clip == picture.clip)
            return colorFromValue(item.color);
    }
    return std::nullopt;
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
        p.fillRect(item.box, colorFromValue(item.color));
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
        paintPageText(p, item.text, item.box);
        break;
    }
}

} // namespace

QImage OpaquePictures::over(const QImage &picture, const QColor &beneath)
{
    if (!picture.hasAlphaChannel())
        return picture;
    const std::pair<qint64, QRgb> key{picture.cacheKey(), beneath.rgb()};
    if (const auto found = made_.constFind(key); found != made_.constEnd())
        return *found;
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(beneath);
    QPainter p(&opaque);
    p.drawImage(0, 0, picture);
    p.end();
    made_.insert(key, opaque);
    return opaque;
}

void renderPage(QPainter &p, const PageCanvas &page)
{
    OpaquePictures opaque;
    renderPage(p, page, opaque);
}

void renderPage(QPainter &p, const PageCanvas &page, OpaquePictures &opaque)
{
    p.save();
    // A PDF keeps the pictures as they are: a template's fine print must not blur into JPEG.
    p.setRenderHint(QPainter::LosslessImageRendering);
    // Everything lies on the page; what a slot puts beyond its edge is not printed.
    p.setClipRect(QRectF(QPointF(0, 0), page.size), Qt::IntersectClip);
    for (const PageItem &listed : page.items) {
        const PageItem *drawn = &listed;
        PageItem madeOpaque;
        if (listed.kind == PageItemKind::Picture && listed.image.hasAlphaChannel()) {
            if (const auto beneath = fillBeneath(page, listed)) {
                madeOpaque = listed;
                madeOpaque.image = opaque.over(listed.image, *beneath);
                drawn = &madeOpaque;
            }
        }
        const PageItem &item = *drawn;
        if (item.clip.isEmpty()) {
            renderItem(p, item);
            continue;
        }
        p.save();
        p.setClipRect(item.clip, Qt::IntersectClip);
        renderItem(p, item);
        p.restore();
    }
    p.restore();
}

void renderPageAt(QPainter &p, const PageCanvas &page, double dotsPerInchX, double dotsPerInchY, OpaquePictures &opaque)
{
    p.save();
    p.scale(dotsPerInchX / twipsPerInch, dotsPerInchY / twipsPerInch);
    renderPage(p, page, opaque);
    p.restore();
}

void renderPageAt(QPainter &p, const PageCanvas &page, double dotsPerInchX, double dotsPerInchY)
{
    OpaquePictures opaque;
    renderPageAt(p, page, dotsPerInchX, dotsPerInchY, opaque);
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

void renderDrawingPage(QPainter &p, const Drawing &drawing, int page, double dotsPerInchX, double dotsPerInchY)
{
    if (page < 0 || page >= drawing.pages.size())
        return;
    const double unit = twipsPerUnit(drawing.unit);
    p.save();
    p.scale(dotsPerInchX / twipsPerInch, dotsPerInchY / twipsPerInch);
    p.setRenderHint(QPainter::Antialiasing);
    for (const DrawingItem &item : drawing.pages[page]) {
        const QPointF from = item.from * unit;
        const QPointF to = item.to * unit;
        QPen pen(Qt::black, std::max(1, item.drawWidth) * twipsPerDrawDot);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        switch (item.kind) {
        case DrawingItem::Kind::Line:
            p.drawLine(from, to);
            break;
        case DrawingItem::Kind::Rectangle:
            p.drawRect(QRectF(from, to).normalized());
            break;
        case DrawingItem::Kind::Point:
            p.drawPoint(from);
            break;
        case DrawingItem::Kind::Text: {
            p.setFont(fontInTwips(item.font));
            const QFontMetricsF metrics(p.font());
            p.drawText(QPointF(from.x(), from.y() + metrics.ascent()), item.text);
            break;
        }
        }
    }
    p.restore();
}

QColor colorFromValue(qint64 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QFont pageTextFont(const PageText &text)
{
    QFont font(text.fontName);
    const double points = std::clamp(text.fontSize, 1.0, 1638.0);
    font.setPixelSize(std::max(1, int(std::lround(points * twipsPerPoint))));
    font.setBold(text.bold);
    font.setItalic(text.italic);
    font.setUnderline(text.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

QString shownText(const QString &stored)
{
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        out.append(stored[i]);
        if (stored[i] == QLatin1Char('&'))
            ++i; // "&&" is one ampersand
    }
    return out;
}

void paintPageText(QPainter &p, const PageText &text, const QRectF &box)
{
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(pageTextFont(text));
    p.setPen(colorFromValue(text.color));
    const Qt::Alignment horizontal = text.alignment == int(TextAlignment::Right) ? Qt::AlignRight
                                   : text.alignment == int(TextAlignment::Centre) ? Qt::AlignHCenter
                                                                                  : Qt::AlignLeft;
    const double margin = QFontMetricsF(p.font()).averageCharWidth() / 4;
    const QString lines = shownText(text.text).split(QStringLiteral("\r\n")).join(QLatin1Char('\n'));
    p.drawText(box.adjusted(margin, 0, -margin, 0), int(horizontal | Qt::AlignTop), lines);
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
