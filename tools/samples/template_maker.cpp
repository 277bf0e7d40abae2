/*
 * Draws a label's artwork from its design and lays the text fields into the space the artwork
 * leaves free. drawTemplate works in millimetres with two cursors, one moving down from the top
 * and one up from the bottom; the gap between them goes to placeFields, which works in twips and
 * fills in the layout. flattenedPicture then puts that artwork over its paper colour and texture,
 * and thumbnailOf shrinks the result.
 */
#include "samples/template_maker.h"

#include "samples/artwork.h"
#include "samples/lettering.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tw::samples {

namespace {

const QString times = QStringLiteral("Times New Roman");
const QString arial = QStringLiteral("Arial");
const QString courier = QStringLiteral("Courier New");

// One field's place in a row. field indexes both doc.fields and doc.fieldCentred, and font points
// at one of the file-level names above, so a Slot stays valid without owning a string. Fields on
// one line must have shares adding up to less than 1 or their boxes overlap: 0.48 + 0.48 leaves 4%
// between them.
struct Slot
{
    int field;
    double points;
    const QString *font;
    bool bold;
    bool italic;
    Alignment alignment;
    double widthShare; // of the free width
};

using Rows = std::vector<std::vector<Slot>>;

// Each inner list is one line of the label, from top to bottom, and slots in the same inner list
// share that line. Compact breaks out of the switch to the table at the end, which also answers a
// value outside the enumeration.
Rows rowsFor(FieldPlan plan)
{
    const auto L = Alignment::Left, R = Alignment::Right, C = Alignment::Centre;
    switch (plan) {
    case FieldPlan::Classic:
        return {{{0, 9, &arial, true, false, R, 0.4}},
                {{1, 13, &times, true, false, C, 0.9}},
                {{2, 9, &times, false, true, C, 0.8}},
                {{3, 9, &times, false, false, C, 0.8}},
                {{4, 8, &arial, false, false, C, 0.8}}};
    case FieldPlan::Typewriter:
        return {{{0, 10, &courier, true, false, L, 0.4}},
                {{1, 12, &arial, true, false, C, 0.9}},
                {{2, 8, &arial, false, false, C, 0.8}},
                {{3, 9, &courier, false, false, L, 0.48}, {4, 9, &courier, false, false, R, 0.48}}};
    case FieldPlan::Bold:
        return {{{0, 11, &times, true, false, C, 0.5}},
                {{1, 14, &times, true, false, C, 0.92}},
                {{2, 10, &times, false, true, C, 0.85}},
                {{3, 9, &arial, true, false, C, 0.8}},
                {{4, 9, &arial, false, true, C, 0.8}}};
    case FieldPlan::Compact:
        break;
    }
    return {{{0, 8, &arial, true, false, R, 0.36}},
            {{1, 11, &times, true, false, C, 0.9}},
            {{2, 7, &arial, false, false, C, 0.8}},
            {{3, 8, &times, false, false, L, 0.48}, {4, 8, &times, false, false, R, 0.48}}};
}

// In twips, 20 to the point, with 1.3 times the type size for a line: 9 points give 9 * 20 * 1.3 =
// 234.
double fieldHeight(double points) { return std::round(points * 20 * 1.3); }

// Sizes in quarter points, as the size buttons step them, and never below 7 points.
double scaledPoints(double points, double scale) { return std::max(7.0, std::round(points * scale * 4) / 4); }

// The area left for the text, in millimetres.
struct FreeArea
{
    double top, bottom, left, right;
};

// Shrinks the type until the plan's rows fit the free height, then shares out what is left as
// equal gaps. The free height has to be positive; drawTemplate ensures it by reserving at least
// 0.3 of the label's shorter side.
void placeFields(LabelDocument &doc, const TemplateDesign &design, const FreeArea &free)
{
    const double pictureW = twipsFromMm(design.widthMm), pictureH = twipsFromMm(design.heightMm);
    const double top = free.top * twipsPerMm, bottom = free.bottom * twipsPerMm;
    const double left = free.left * twipsPerMm, right = free.right * twipsPerMm;
    const double available = bottom - top, freeWidth = right - left;
    Rows rows = rowsFor(design.plan);

    // A row counts once, by its tallest field. The sizes go through the same rounding as in the
    // placing loop below, so the sum matches what is really placed. Classic at scale 1 gives 234 +
    // 338 + 234 + 234 + 208 = 1248 twips.
    auto total = [&](double scale) {
        double sum = 0;
        for (const auto &row : rows) {
            double h = 0;
            for (const Slot &s : row)
                h = std::max(h, fieldHeight(scaledPoints(s.points, scale)));
            sum += h;
        }
        return sum;
    };
    double scale = 1;
    // 6% of the height is held back for gaps, so Classic keeps its full size from about 1328 twips
    // upwards. The 7 point floor can stop the total from falling any further, so it is the limit
    // on scale that ends the loop.
    while (scale > 0.5 && total(scale) > available * 0.94)
        scale -= 0.05;
    const double used = total(scale);
    // One gap more than there are rows, for the space above the first and below the last: 1248
    // twips used out of 1600 leave 352 / 6, about 59 each. If the rows still don't fit, the gap is
    // zero and they stack edge to edge.
    const double gap = std::max(0.0, (available - used) / double(rows.size() + 1));

    double y = top + gap;
    for (const auto &row : rows) {
        double rowHeight = 0;
        for (const Slot &s : row) {
            TextField &f = doc.fields[s.field];
            f.fontSize = scaledPoints(s.points, scale);
            f.fontName = *s.font;
            f.bold = s.bold;
            f.italic = s.italic;
            f.underline = false;
            f.alignment = int(s.alignment);
            f.visible = true;
            f.height = fieldHeight(f.fontSize);
            f.width = std::round(freeWidth * s.widthShare);
            // Keeps the box at least 15 twips above the picture's lower edge when the rows run
            // past the free area.
            f.top = std::round(std::min(y, pictureH - f.height - 15));
            // The flag has to agree with the alignment and with the left edge chosen below.
            // Centring uses the whole picture width, which matches the centre of the free area
            // because drawTemplate insets both sides equally.
            doc.fieldCentred[s.field] = s.alignment == Alignment::Centre;
            if (s.alignment == Alignment::Centre)
                f.left = centredLeft(pictureW, f.width);
            else if (s.alignment == Alignment::Right)
                f.left = std::round(right - f.width);
            else
                f.left = std::round(left);
            rowHeight = std::max(rowHeight, f.height);
        }
        y += rowHeight + gap;
    }
    // The added fields wait, hidden, in the middle of the label where they can be seen once
    // the user turns them on.
    for (int i = firstAddedField; i < fieldCount; ++i) {
        TextField &f = doc.fields[i];
        f.visible = false;
        f.fontName = times;
        f.fontSize = 9;
        f.bold = false;
        f.height = fieldHeight(9);
        f.width = std::round(freeWidth * 0.6);
        f.top = std::round(top + available / 2 - f.height / 2);
        f.left = centredLeft(pictureW, f.width);
        f.alignment = int(Alignment::Centre);
        doc.fieldCentred[i] = true;
    }
}

// An invalid colour stands for a knockout. setInk gets it unchanged, while the style gets black in
// its place so that it holds a real colour. The save and restore keep the ink from carrying over
// into the next shape drawn.
void letterCentred(QPainter &p, const QRectF &box, const QString &text, double capHeight, const QColor &colour,
                   double weight = 0.13)
{
    if (text.isEmpty())
        return;
    p.save();
    setInk(p, colour);
    LetterStyle style;
    style.capHeight = capHeight;
    style.weight = weight;
    style.colour = colour.isValid() ? colour : QColor(Qt::black);
    drawLetteringCentred(p, box, text, style);
    p.restore();
}

} // namespace

// The order matters: both cursors must be final before placeFields runs, because the fields get
// what lies between them. pixelsPerMm affects the picture alone; the layout is computed from the
// millimetres, so it is the same at any resolution.
TemplateArtwork drawTemplate(const TemplateDesign &d, double pixelsPerMm)
{
    const double W = d.widthMm, H = d.heightMm, m = std::min(W, H);
    const int pw = int(std::lround(W * pixelsPerMm)), ph = int(std::lround(H * pixelsPerMm));
    TemplateArtwork art;
    art.picture = QImage(pw, ph, QImage::Format_ARGB32_Premultiplied);
    art.picture.fill(d.fixedBackground ? d.paper : QColor(Qt::transparent));
    // Knockout shapes show the paper: painted for a fixed background, cut out otherwise.
    const QColor knockout = d.fixedBackground ? d.paper : QColor();

    QPainter p(&art.picture);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are millimetres. Dividing the rounded pixel counts by the size
    // makes the drawing reach the image edges exactly: 61 mm at 2.3 pixels gives 140 pixels and a
    // scale of 140 / 61, not 2.3.
    p.scale(pw / W, ph / H);
    if (d.fixedBackground) {
        // Old paper darkens towards its edges.
        for (int i = 0; i < 5; ++i) {
            // Five faint frames, 1% of the shorter side apart and 1.8% wide, overlap into a soft
            // band about 2.9 mm deep on a 60 mm label.
            QColor edge = d.paper.darker(135);
            edge.setAlpha(22);
            p.setPen(QPen(edge, m * 0.018));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(0, 0, W, H).adjusted(i * m * 0.01, i * m * 0.01, -i * m * 0.01, -i * m * 0.01));
        }
    }

    const double weight = m * 0.011;
    const QRectF outer(m * 0.03, m * 0.03, W - m * 0.06, H - m * 0.06);
    drawBorder(p, outer, d.border, d.ink, weight);
    QRectF inner = outer.adjusted(m * 0.075, m * 0.075, -m * 0.075, -m * 0.075);
    if (d.innerBorder.isValid()) {
        drawBorder(p, outer.adjusted(m * 0.05, m * 0.05, -m * 0.05, -m * 0.05), BorderStyle::Single, d.innerBorder,
                   weight * 0.8);
        inner = outer.adjusted(m * 0.1, m * 0.1, -m * 0.1, -m * 0.1);
    }

    double y = inner.top();
    if (d.band != BandShape::None) {
        // A 60 mm high label gets a band of 9.6 mm; the limits take over below 37.5 mm and above
        // 75 mm.
        const double bandHeight = std::clamp(H * 0.16, 6.0, 12.0);
        const QRectF band(inner.left(), y, inner.width(), bandHeight);
        drawBand(p, band, d.band, d.accent);
        letterCentred(p, bandTextBox(band, d.band), d.maker, bandHeight * 0.46, knockout, 0.15);
        y = band.bottom() + m * 0.03;
        // The emblem takes its radius from the band's height, so a design without a band shows
        // none.
        if (d.emblem) {
            const double r = bandHeight * 0.5;
            drawEmblem(p, QPointF(W / 2, y + r), r, d.accent, knockout);
            y += 2 * r + m * 0.025;
        }
    } else if (!d.maker.isEmpty()) {
        const double cap = m * 0.07;
        letterCentred(p, QRectF(inner.left(), y, inner.width(), cap * 1.6), d.maker, cap, d.ink, 0.15);
        y += cap * 1.9;
    }
    for (const QString &line : d.topLines) {
        const double cap = m * 0.034;
        letterCentred(p, QRectF(inner.left(), y, inner.width(), cap * 1.5), line, cap, d.ink);
        y += cap * 1.8;
    }
    if (d.stars > 0) {
        const double r = m * 0.022;
        drawStarRow(p, QPointF(W / 2, y + r), r * 3.2, d.stars, r, d.starColour);
        y += 2 * r + m * 0.02;
    }

    double bottom = inner.bottom();
    // Walks the lines backwards because the cursor climbs: the last line lands at the very bottom
    // and the reading order is kept. The wording, drawn afterwards, therefore ends up above them.
    for (auto line = d.bottomLines.crbegin(); line != d.bottomLines.crend(); ++line) {
        const double cap = m * 0.03;
        letterCentred(p, QRectF(inner.left(), bottom - cap * 1.5, inner.width(), cap * 1.5), *line, cap, d.ink);
        bottom -= cap * 1.8;
    }
    if (!d.wording.isEmpty()) {
        const double cap = m * 0.03;
        letterCentred(p, QRectF(inner.left(), bottom - cap * 1.5, inner.width(), cap * 1.5), d.wording, cap, d.accent);
        bottom -= cap * 1.8;
    }
    if (!d.bottomLines.isEmpty() || !d.wording.isEmpty() || d.sprigs) {
        const double ruleY = bottom - m * 0.02;
        // With sprigs the rule stops 0.18 of the shorter side short of each end, which leaves room
        // for a sprig of size 0.15 there.
        const double reach = d.sprigs ? m * 0.18 : m * 0.06;
        drawRule(p, inner.left() + reach, inner.right() - reach, ruleY, d.ink, weight * 0.5);
        if (d.sprigs) {
            drawSprig(p, QPointF(inner.left() + reach - m * 0.01, ruleY), m * 0.15, false, d.ink);
            drawSprig(p, QPointF(inner.right() - reach + m * 0.01, ruleY), m * 0.15, true, d.ink);
        }
        bottom = ruleY - m * 0.03;
    }
    p.end();

    art.layout.height = LabelSize {H, std::nullopt};
    art.layout.width = LabelSize {W, std::nullopt};
    art.layout.textColor = d.textColor;
    art.layout.backgroundColor = d.fixedBackground ? 0 : colorValue(d.paper.red(), d.paper.green(), d.paper.blue());
    art.layout.textureName = d.texture;
    art.layout.pictureWidthTwips = twipsFromMm(W);
    art.layout.pictureHeightTwips = twipsFromMm(H);
    // Crowded artwork could push the top cursor close to the lower one or past it. Starting no
    // lower than 0.3 of the shorter side above bottom keeps a usable height, 18 mm on a 60 mm
    // label.
    const double freeTop = std::min(y + m * 0.01, bottom - m * 0.3);
    placeFields(art.layout, d, FreeArea {freeTop, bottom, inner.left(), inner.right()});
    return art;
}

// Paints colour, texture and picture in that order. The texture is stretched over the whole
// picture, not tiled, and is skipped when it is null or the layout names none. For a fixed
// background the fill doesn't show, since the picture itself is opaque.
QImage flattenedPicture(const TemplateArtwork &art, const QImage &texture)
{
    const qint64 back = art.layout.backgroundColor;
    QImage out(art.picture.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(QColor(colorRed(back), colorGreen(back), colorBlue(back)));
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!texture.isNull() && art.layout.textureName != QLatin1String("none"))
        p.drawImage(QRectF(out.rect()), texture);
    p.drawImage(0, 0, art.picture);
    p.end();
    return out.convertToFormat(QImage::Format_RGB32);
}

// The height follows the proportions, so 300 by 200 pixels become 120 by 80.
QImage thumbnailOf(const QImage &flattened)
{
    return flattened.scaledToWidth(thumbnailWidth, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

} // namespace tw::samples
