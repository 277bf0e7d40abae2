#include "platform/page_renderer.h"

#include "platform/units.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace tw {

namespace {

// One screen pixel: the thinnest line the label canvas draws.
constexpr double thinLineTwips = 15;

// A draw width counts dots of a 600-dot-per-inch printer, whatever the device: the same
// line on every printer and in a PDF, where the device's own dots (1200 to the inch for a
// PDF) would make the cutting lines of a template too faint to follow.
constexpr double twipsPerDrawDot = twipsPerInch / 600;

// What the texts of one font are drawn with: made once for all the texts of a page that
// share it, where a text used to build its font and measures anew.
struct TextFace
{
    QFont font;
    double margin = 0; // kept clear on each side of the box: a quarter of the average character
    // How far a glyph's ink may stand outside the lines the text is laid out in: an em, and
    // the font's widest overhang beyond a glyph's advance.
    double reach = 0;
};

TextFace makeTextFace(const PageText &text)
{
    TextFace face;
    face.font = pageTextFont(text);
    const QFontMetricsF metrics(face.font);
    face.margin = metrics.averageCharWidth() / 4;
    face.reach = face.font.pixelSize() + std::max({0.0, -metrics.minLeftBearing(), -metrics.minRightBearing()});
    return face;
}

bool sameFont(const PageText &a, const PageText &b)
{
    return a.fontName == b.fontName && a.fontSize == b.fontSize && a.bold == b.bold && a.italic == b.italic
        && a.underline == b.underline;
}

// The faces of one page, looked up by the text's font; a page holds few fonts.
class TextFaces
{
public:
    const TextFace &of(const PageText &text)
    {
        for (const Entry &entry : entries_) {
            if (sameFont(entry.text, text))
                return entry.face;
        }
        entries_.push_back({text, makeTextFace(text)});
        return entries_.back().face;
    }

private:
    struct Entry
    {
        PageText text;
        TextFace face;
    };
    std::deque<Entry> entries_; // keeps each face where it is as more are added
};

Qt::Alignment horizontalAlignment(const PageText &text)
{
    return text.alignment == int(TextAlignment::Right)    ? Qt::AlignRight
         : text.alignment == int(TextAlignment::Centre) ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
}

// The box the text is laid out in: the item's box less the margins.
QRectF textArea(const TextFace &face, const QRectF &box)
{
    return box.adjusted(face.margin, 0, -face.margin, 0);
}

// The text as drawText takes it: "&&" as "&", a line break as a newline.
QString shownLines(const PageText &text)
{
    QString lines = shownText(text.text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines;
}

// Draws the text with the painter's font and pen, which the caller has set to the face's
// font and the text's colour.
void drawTextIn(QPainter &p, const PageText &text, const QRectF &area)
{
    p.drawText(area, int(horizontalAlignment(text) | Qt::AlignTop), shownLines(text));
}

// A text laid out once and drawn wherever its page shows it again, with the same font in a
// box of the same size: the title, composer and performer of a batch from one roll list are
// shaped once a sheet instead of once a label. It is laid out as QPainter::drawText lays out
// a text at the top of a box without wrapping: one line per line break, each placed on a
// whole unit below the one before until the lines fill the box, each aligned on its own
// within the box, the whole cut at the box where it runs past it. A text it cannot lay out so
// (on a right-to-left painter, in an underlined font, of several length variants) is drawn by
// drawText itself.
class LaidOutText
{
public:
    // `shown` as drawTextIn hands it to drawText; `font` is the painter's font.
    LaidOutText(const QString &shown, const QFont &font, Qt::LayoutDirection direction, QSizeF area,
                Qt::Alignment alignment)
        : layout_(laidOutCharacters(shown), font)
    {
        QTextOption option;
        option.setTextDirection(direction);
        option.setAlignment(Qt::AlignLeft);
        layout_.setTextOption(option);
        layout_.setCacheEnabled(true);
        const double leading = QFontMetricsF(font).leading();
        height_ = -leading;
        layout_.beginLayout();
        for (;;) {
            QTextLine line = layout_.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(0x01000000);
            height_ += leading;
            height_ = std::ceil(height_);
            line.setPosition(QPointF(0., height_));
            height_ += line.ascent() + line.descent();
            width_ = std::max(width_, line.naturalTextWidth());
            if (height_ >= area.height())
                break;
        }
        layout_.endLayout();
        for (int i = 0; i < layout_.lineCount(); ++i) {
            const double advance = layout_.lineAt(i).horizontalAdvance();
            lineLefts_.push_back(alignment & Qt::AlignRight     ? area.width() - advance
                                 : alignment & Qt::AlignHCenter ? (area.width() - advance) / 2
                                                                : 0);
        }
        boundsLeft_ = alignment & Qt::AlignRight     ? area.width() - width_
                    : alignment & Qt::AlignHCenter ? (area.width() - width_) / 2
                                                    : 0;
    }

    // drawText's own forms: a lone CR and a tab are spaces, a line break a line separator.
    static QString laidOutCharacters(const QString &shown)
    {
        QString text = shown;
        for (QChar &c : text) {
            if (c == u'\r' || c == u'\t')
                c = u' ';
            else if (c == u'\n')
                c = QChar::LineSeparator;
        }
        return text;
    }

    // A painter of no direction of its own (as every painter begins) lays a text out in the
    // direction of its first letters; a right-aligned text that begins right to left stands
    // where its trailing spaces say, which only drawText knows.
    static bool canLayOut(const QPainter &p, const QString &shown, Qt::Alignment alignment)
    {
        const QFont &font = p.font();
        const Qt::LayoutDirection direction = p.layoutDirection();
        if (direction == Qt::RightToLeft || font.underline() || font.overline() || font.strikeOut()
            || shown.contains(QChar(0x9c)))
            return false;
        return !(alignment & Qt::AlignRight) || direction == Qt::LeftToRight || !shown.isRightToLeft();
    }

    void draw(QPainter &p, const QRectF &area) const
    {
        const QRectF bounds(area.x() + boundsLeft_, area.y(), width_, height_);
        const bool cut = !area.contains(bounds);
        if (cut) {
            p.save();
            p.setClipRect(area, Qt::IntersectClip);
        }
        for (int i = 0; i < layout_.lineCount(); ++i)
            layout_.lineAt(i).draw(&p, QPointF(area.x() + lineLefts_[size_t(i)], area.y()));
        if (cut)
            p.restore();
    }

private:
    QTextLayout layout_;
    double width_ = 0;
    double height_ = 0;
    double boundsLeft_ = 0;
    std::vector<double> lineLefts_;
};

// The laid-out texts of one page, by face, box size, alignment and text.
class LaidOutTexts
{
public:
    const LaidOutText &of(const void *face, const QString &shown, const QFont &font, Qt::LayoutDirection direction,
                          QSizeF area, Qt::Alignment alignment)
    {
        const Key key{face, area.width(), area.height(), int(alignment), shown};
        auto found = texts_.find(key);
        if (found == texts_.end())
            found = texts_.emplace(key, std::make_unique<LaidOutText>(shown, font, direction, area, alignment)).first;
        return *found->second;
    }

private:
    struct Key
    {
        const void *face;
        double width;
        double height;
        int alignment;
        QString text;
        bool operator<(const Key &o) const
        {
            return std::tie(face, width, height, alignment, text) < std::tie(o.face, o.width, o.height, o.alignment, o.text);
        }
    };
    std::map<Key, std::unique_ptr<LaidOutText>> texts_;
};

// What an item may paint, at most, on the page. A text laid out past its own box is cut at
// that box by the painter, so its ink stays within the box and the face's reach.
QRectF paintedArea(const PageItem &item, TextFaces &faces)
{
    switch (item.kind) {
    case PageItemKind::Text: {
        const TextFace &face = faces.of(item.text);
        return textArea(face, item.box).adjusted(-face.reach, -face.reach, face.reach, face.reach);
    }
    case PageItemKind::Line:
        return item.box.adjusted(-thinLineTwips, -thinLineTwips, thinLineTwips, thinLineTwips);
    default:
        // Fills and pictures lie within their box; an unstretched texture is cut at it.
        return item.box;
    }
}

// The page's state while its items are drawn: the pen and font the last item left, so that
// the next one changes only what differs. Each change, and each cut, is written into a PDF
// page anew, and the page is compressed as a whole.
class ItemPainter
{
public:
    explicit ItemPainter(QPainter &p) : p_(p) {}

    void draw(const PageItem &item)
    {
        switch (item.kind) {
        case PageItemKind::Texture:
            if (item.stretched) {
                drawPicture(item.box, item.image);
            } else {
                // Its own size from the label's corner, cut off at the label's edges.
                p_.save();
                p_.setClipRect(item.box, Qt::IntersectClip);
                drawPicture(QRectF(item.box.topLeft(), ownSizeTwips(item.image)), item.image);
                p_.restore();
                forgetState();
            }
            break;
        case PageItemKind::Picture:
        case PageItemKind::Signature:
            drawPicture(item.box, item.image);
            break;
        case PageItemKind::Fill:
            p_.fillRect(item.box, colorFromValue(item.color));
            break;
        case PageItemKind::FoldoverStrip:
            p_.fillRect(item.box, Qt::black);
            break;
        case PageItemKind::Line: {
            setPen(QPen(Qt::black, thinLineTwips));
            p_.setBrush(Qt::NoBrush);
            const double inset = thinLineTwips / 2;
            p_.drawRect(item.box.adjusted(inset, inset, -inset, -inset));
            break;
        }
        case PageItemKind::Text: {
            const TextFace &face = faces_.of(item.text);
            if (&face != font_) {
                p_.setFont(face.font);
                font_ = &face;
            }
            setPen(QPen(colorFromValue(item.text.color)));
            drawText(face, item.text, textArea(face, item.box));
            break;
        }
        }
    }

    // The item cut at its clip. An item that lies inside its clip is drawn as it is: the cut
    // would change nothing on the page.
    void drawCut(const PageItem &item)
    {
        if (item.clip.isEmpty() || item.clip.contains(paintedArea(item, faces_))) {
            draw(item);
            return;
        }
        p_.save();
        p_.setClipRect(item.clip, Qt::IntersectClip);
        draw(item);
        p_.restore();
        forgetState();
    }

private:
    void drawText(const TextFace &face, const PageText &text, const QRectF &area)
    {
        const QString shown = shownLines(text);
        // As drawText: nothing of an empty text or in an empty box.
        if (shown.isEmpty() || area.isEmpty())
            return;
        const Qt::Alignment alignment = horizontalAlignment(text);
        if (!LaidOutText::canLayOut(p_, shown, alignment)) {
            drawTextIn(p_, text, area);
            return;
        }
        texts_.of(&face, shown, p_.font(), p_.layoutDirection(), area.size(), alignment).draw(p_, area);
    }
    void setPen(const QPen &pen)
    {
        if (pen_ && *pen_ == pen)
            return;
        p_.setPen(pen);
        pen_ = pen;
    }
    void drawPicture(const QRectF &box, const QImage &image)
    {
        if (!image.isNull())
            p_.drawImage(box, image);
    }
    // After a restore the painter's pen and font are what they were before the save.
    void forgetState()
    {
        pen_.reset();
        font_ = nullptr;
    }

    QPainter &p_;
    TextFaces faces_;
    LaidOutTexts texts_;
    std::optional<QPen> pen_;
    const TextFace *font_ = nullptr;
};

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

void renderPage(QPainter &p, const PageCanvas &page, OpaquePictures &opaque)
{
    p.save();
    // A PDF keeps the pictures as they are: a template's fine print must not blur into JPEG.
    // Pictures are stretched smoothly and texts antialiased on every page.
    p.setRenderHint(QPainter::LosslessImageRendering);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Everything lies on the page; what a slot puts beyond its edge is not printed.
    p.setClipRect(QRectF(QPointF(0, 0), page.size), Qt::IntersectClip);
    ItemPainter items(p);
    for (const PageItem &item : page.items) {
        if (item.kind == PageItemKind::Picture && item.image.hasAlphaChannel()) {
            if (const auto beneath = fillBeneath(page, item)) {
                PageItem madeOpaque = item;
                madeOpaque.image = opaque.over(item.image, *beneath);
                items.drawCut(madeOpaque);
                continue;
            }
        }
        items.drawCut(item);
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
    const TextFace face = makeTextFace(text);
    p.setFont(face.font);
    p.setPen(colorFromValue(text.color));
    drawTextIn(p, text, textArea(face, box));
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
