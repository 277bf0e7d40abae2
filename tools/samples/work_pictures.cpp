/*
 * Draws the pictures that go with the sample library: paper textures, placeholders, a swatch
 * sheet, logos, a help drawing, wizard samples and signatures. The textures are computed pixel by
 * pixel from noise through pixels(), some with painted details on top, and the rest is drawn with
 * QPainter. Random details start from fixed seeds, so changing a seed, or the number or order of
 * the random draws, changes the picture. wizardSamples is the one that goes through drawTemplate
 * and flattenedPicture. The results are handed back in memory, some paired with a file name.
 */
#include "samples/work_pictures.h"

#include "samples/artwork.h"
#include "samples/lettering.h"
#include "samples/template_maker.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::samples {

namespace {

// Side of a texture in pixels. The numbers of fibres, spots and flecks below are fixed, so a
// larger side would spread them more thinly.
constexpr int textureSize = 200;

// Rounds first, then limits. The limit is needed because qRgb keeps just the low eight bits of a
// channel: 260 would come out as 4, a dark dot in a light area.
int clampByte(double v) { return std::clamp(int(std::lround(v)), 0, 255); }

// Adds the same amount to all three channels, so a negative value darkens and a positive one
// lightens without much change of hue.
QRgb shade(QColor base, double by)
{
    return qRgb(clampByte(base.red() + by), clampByte(base.green() + by), clampByte(base.blue() + by));
}

// t = 0 gives a and t = 1 gives b; red 70 and 214 at t = 0.5 give 142.
QRgb mix(QColor a, QColor b, double t)
{
    return qRgb(clampByte(a.red() + (b.red() - a.red()) * t), clampByte(a.green() + (b.green() - a.green()) * t),
                clampByte(a.blue() + (b.blue() - a.blue()) * t));
}

// Calls f(x, y) once per pixel, row by row, and stores the QRgb it returns. The cast relies on
// RGB32 holding 32 bits per pixel; another format would need different code here.
template<typename PixelFunction>
QImage pixels(int w, int h, PixelFunction f)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = f(x, y);
    }
    return image;
}

// Short hairs of a lighter or darker shade, as pulp fibres show in paper.
void addFibres(QImage &image, std::uint32_t seed, int count, QColor dark, QColor light, int alpha)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        QColor c = random.below(2) ? dark : light;
        c.setAlpha(alpha);
        p.setPen(QPen(c, random.between(0.6, 1.2), Qt::SolidLine, Qt::RoundCap));
        const QPointF a(random.between(0, image.width()), random.between(0, image.height()));
        const double angle = random.between(0, 2 * std::numbers::pi), length = random.between(3, 11);
        const QPointF b(a.x() + length * std::cos(angle), a.y() + length * std::sin(angle));
        // The bend is a control point up to 2 pixels off the middle in each direction. A quadratic
        // curve moves half as far as its control point, so a hair bows by 1 pixel at most each
        // way.
        const QPointF bend((a.x() + b.x()) / 2 + random.between(-2, 2), (a.y() + b.y()) / 2 + random.between(-2, 2));
        QPainterPath hair(a);
        hair.quadTo(bend, b);
        p.drawPath(hair);
    }
}

// The veins are the places where the sine crosses zero. ax and ay set their slant and spacing,
// about 58 pixels for 0.05 and 0.021, and the turbulence makes them wander.
QImage marble(std::uint32_t seed, QColor dark, QColor light, double ax, double ay)
{
    return pixels(textureSize, textureSize, [&](int x, int y) {
        const double turbulence = fractalNoise(x / 45.0, y / 45.0, seed, 5);
        const double vein = std::fabs(std::sin(x * ax + y * ay + turbulence * 9));
        // The power keeps the dark veins narrow: a value of 0.1 already becomes 0.5, halfway to
        // the light colour. A power of a negative number would not be a real value, hence the fabs
        // above.
        return mix(dark, light, std::pow(vein, 0.3));
    });
}

QImage texture(int n)
{
    const std::uint32_t seed = 7919u * n;
    const int s = textureSize;
    switch (n) {
    case 1: { // plain paper
        QImage t = pixels(s, s, [&](int x, int y) {
            // Broad clouds plus a fine grain. The grain has its own seed so that it doesn't follow
            // the clouds.
            return shade(QColor(246, 240, 222), (fractalNoise(x / 18.0, y / 18.0, seed, 4) - 0.5) * 14
                                                     + (valueNoise(x / 1.5, y / 1.5, seed + 7) - 0.5) * 6);
        });
        addFibres(t, seed, 140, QColor(200, 190, 165), QColor(255, 255, 250), 70);
        return t;
    }
    case 2: { // aged paper with foxing
        QImage t = pixels(s, s, [&](int x, int y) {
            return shade(QColor(236, 222, 184), (fractalNoise(x / 45.0, y / 45.0, seed, 4) - 0.5) * 40);
        });
        QPainter p(&t);
        p.setRenderHint(QPainter::Antialiasing);
        Random random(seed);
        for (int i = 0; i < 14; ++i) {
            const QPointF c(random.between(0, s), random.between(0, s));
            const double r = random.between(2, 7);
            // The colour fades to full transparency at the radius where the ellipse ends, so a
            // spot has no visible rim.
            QRadialGradient spot(c, r);
            spot.setColorAt(0, QColor(150, 105, 60, 110));
            spot.setColorAt(1, QColor(150, 105, 60, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(spot);
            p.drawEllipse(c, r, r);
        }
        return t;
    }
    case 3: // linen
        return pixels(s, s, [&](int x, int y) {
            // Dividing just one coordinate by 25 stretches the noise into streaks along that axis,
            // which read as threads running across and down.
            const double across = valueNoise(x / 25.0, y, seed), down = valueNoise(x, y / 25.0, seed + 1);
            // Integer division groups the pixels in twos, giving a checkerboard of 2 by 2 squares,
            // 4 lighter or 4 darker.
            const double weave = ((x / 2 + y / 2) % 2) ? 4 : -4;
            return shade(QColor(232, 228, 214), (across - 0.5) * 26 + (down - 0.5) * 26 + weave);
        });
    case 4: // laid paper: close laid lines and wide chain lines
        return pixels(s, s, [&](int x, int y) {
            // A laid line is every fourth row, and a chain line is two columns wide every 45.
            // Where they cross, both apply: 9 + 12 = 21 darker.
            const double laid = y % 4 == 0 ? -9 : 0, chain = x % 45 < 2 ? -12 : 0;
            return shade(QColor(243, 238, 225), laid + chain + (fractalNoise(x / 30.0, y / 30.0, seed, 3) - 0.5) * 12);
        });
    case 5:
        return marble(seed, QColor(70, 95, 150), QColor(214, 222, 238), 0.05, 0.021);
    case 6:
        return marble(seed, QColor(140, 60, 45), QColor(242, 226, 212), 0.018, 0.047);
    case 7: // parchment, darker towards the edges
        return pixels(s, s, [&](int x, int y) {
            const double dx = (x - s / 2.0) / (s / 2.0), dy = (y - s / 2.0) / (s / 2.0);
            // Distance from the centre, limited to 1 and cubed, so the middle stays even and the
            // darkening gathers outside. Halfway to an edge it takes off about 3, at the middle of
            // an edge 23, and in the corners the full 40.
            const double edge = std::pow(std::min(1.0, std::sqrt(dx * dx + dy * dy) / 1.2), 3);
            return shade(QColor(238, 222, 178), (fractalNoise(x / 35.0, y / 35.0, seed, 4) - 0.5) * 34 - edge * 40);
        });
    case 8: { // kraft paper
        QImage t = pixels(s, s, [&](int x, int y) {
            // Unequal divisors draw the noise out along y, which gives the sheet a grain.
            return shade(QColor(190, 152, 108), (fractalNoise(x / 12.0, y / 40.0, seed, 3) - 0.5) * 20);
        });
        addFibres(t, seed, 320, QColor(140, 105, 70), QColor(225, 195, 150), 90);
        return t;
    }
    case 9: // canvas weave
        return pixels(s, s, [&](int x, int y) {
            // Squares of 4 by 4 pixels alternate between a thread running one way and one running
            // the other. Across a thread the sine gives about 0, 4.9, 7 and 4.9, so it looks
            // rounded.
            const bool over = ((x / 4) + (y / 4)) % 2 == 0;
            const double phase = (over ? x % 4 : y % 4) / 4.0 * std::numbers::pi;
            return shade(QColor(222, 212, 186), 7 * std::sin(phase) + (valueNoise(x / 3.0, y / 3.0, seed) - 0.5) * 10);
        });
    // Number 10 lands here, as would any number without a case of its own.
    default: { // speckled
        QImage t = pixels(s, s, [&](int x, int y) {
            return shade(QColor(236, 233, 225), (valueNoise(x / 2.0, y / 2.0, seed) - 0.5) * 8);
        });
        QPainter p(&t);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        Random random(seed);
        const QColor flecks[] = {QColor(60, 55, 50), QColor(120, 90, 60), QColor(70, 80, 120), QColor(150, 150, 145)};
        for (int i = 0; i < 500; ++i) {
            p.setBrush(flecks[random.below(4)]);
            const double r = random.between(0.5, 1.3);
            p.drawEllipse(QPointF(random.between(0, s), random.between(0, s)), r, r);
        }
        return t;
    }
    }
}

LetterStyle letters(double capHeight, QColor colour, double weight = 0.13)
{
    LetterStyle style;
    style.capHeight = capHeight;
    style.colour = colour;
    style.weight = weight;
    return style;
}

void arrow(QPainter &p, QPointF from, QPointF to, double head)
{
    p.drawLine(from, to);
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    for (double side : {-0.45, 0.45})
        p.drawLine(to, QPointF(to.x() - head * std::cos(a + side), to.y() - head * std::sin(a + side)));
}

// A line with an arrow head at both ends and its letter beside the middle.
void dimension(QPainter &p, QPointF a, QPointF b, const QString &letter, QPointF letterAt)
{
    // Two arrows drawn outwards from the middle join into one line with a head at each end.
    const QPointF mid((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    arrow(p, mid, a, 4);
    arrow(p, mid, b, 4);
    drawLettering(p, letterAt, letter, letters(8, Qt::black, 0.16));
}

} // namespace

// The number in the name, padded to two digits (texture01.gif to texture10.gif), is the one that
// picks the pattern and the seed, so renumbering changes the pictures too. Raising the limit
// without new cases would add more speckled sheets.
std::vector<NamedPicture> textures()
{
    std::vector<NamedPicture> out;
    for (int n = 1; n <= 10; ++n)
        out.push_back({QStringLiteral("texture%1.gif").arg(n, 2, 10, QLatin1Char('0')), texture(n)});
    return out;
}

QImage placeholderThumbnail()
{
    QImage image(thumbnailWidth, thumbnailWidth, QImage::Format_RGB32);
    image.fill(QColor(214, 214, 214));
    QPainter p(&image);
    p.setPen(QPen(QColor(168, 168, 168), 1, Qt::DashLine));
    // A one pixel pen makes the outline one pixel larger than the given size, so subtracting 13
    // instead of 12 leaves six pixels free on all four sides.
    p.drawRect(6, 6, image.width() - 13, image.height() - 13);
    return image;
}

QImage whitePicture()
{
    QImage image(thumbnailWidth, thumbnailWidth, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A vertical gradient with a light grain. The 239 is the height less one, so the first row gets t
// = 0 and the last exactly 1; it has to change along with the height.
QImage windowBackdrop()
{
    return pixels(320, 240, [](int x, int y) {
        const double t = y / 239.0;
        const QRgb c = mix(QColor(238, 232, 218), QColor(222, 214, 196), t);
        return shade(QColor(c), (valueNoise(x / 6.0, y / 6.0, 33) - 0.5) * 6);
    });
}

// The table is indexed by row, column and channel, and the position lists by column and by row, so
// a new row needs an entry in both and a larger loop limit. The last swatch ends at 498 + 152 =
// 650 across and 775 + 55 = 830 down, which the sheet size must cover.
QImage swatchSheet()
{
    static const int colours[11][4][3] = {
        {{255, 236, 191}, {238, 237, 232}, {233, 230, 224}, {233, 233, 233}},
        {{255, 240, 204}, {234, 233, 227}, {226, 233, 228}, {237, 241, 239}},
        {{255, 244, 221}, {240, 239, 236}, {233, 232, 240}, {237, 232, 228}},
        {{255, 249, 234}, {244, 243, 240}, {222, 217, 225}, {236, 234, 230}},
        {{250, 236, 191}, {209, 215, 204}, {240, 236, 239}, {233, 230, 224}},
        {{250, 240, 204}, {224, 228, 220}, {202, 189, 166}, {232, 228, 219}},
        {{250, 244, 221}, {235, 237, 233}, {219, 206, 187}, {238, 234, 227}},
        {{250, 249, 234}, {242, 243, 241}, {216, 209, 194}, {240, 238, 232}},
        {{224, 217, 201}, {226, 232, 221}, {222, 210, 197}, {241, 238, 231}},
        {{238, 235, 227}, {238, 243, 237}, {239, 239, 239}, {238, 232, 227}},
        {{241, 241, 235}, {235, 232, 231}, {233, 231, 226}, {255, 233, 220}},
    };
    static const int lefts[4] = {8, 171, 333, 498};
    static const int tops[11] = {33, 105, 181, 258, 333, 410, 483, 556, 627, 701, 775};

    QImage image(swatchSheetWidth, swatchSheetHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawLetteringCentred(p, QRectF(0, 8, swatchSheetWidth, 16),
                         QStringLiteral("The numbers shown are the RED, GREEN and BLUE values of each swatch"),
                         letters(9, Qt::black, 0.12));
    for (int row = 0; row < 11; ++row)
        for (int column = 0; column < 4; ++column) {
            const int *c = colours[row][column];
            const QRect swatch(lefts[column], tops[row], 152, 55);
            // Smoothing is off for the fill and the frame, so the one pixel line stays sharp, and
            // on again for the lettering.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(swatch, QColor(c[0], c[1], c[2]));
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(swatch.adjusted(0, 0, -1, -1)); // one pixel inside the swatch's own area
            p.setRenderHint(QPainter::Antialiasing, true);
            // The label is built from the same three numbers as the fill, so text and colour
            // cannot disagree.
            drawLettering(p, QPointF(swatch.left() + 6, swatch.bottom() - 6),
                          QStringLiteral("%1 %2 %3").arg(c[0]).arg(c[1]).arg(c[2]), letters(7, Qt::black, 0.14));
        }
    return image;
}

// Painted from back to front: the strip, the roll over its left part, then the flanges over the
// roll's ends. Changing the order would let the strip run across the roll.
QImage splashLogo()
{
    QImage image(260, 170, QImage::Format_RGB32);
    image.fill(QColor(250, 244, 221));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor wood(120, 70, 40), paper(240, 228, 196), ink(150, 30, 36);
    // Paper running off the roll, with rows of perforations.
    QPainterPath strip;
    // The path is left open on purpose of shape: the brush fills it as if closed, but the pen
    // draws no line at x = 70, where the paper leaves the roll.
    strip.moveTo(70, 92);
    strip.lineTo(236, 92);
    strip.lineTo(236, 118);
    strip.lineTo(70, 118);
    p.setPen(QPen(QColor(160, 140, 100), 1));
    p.setBrush(paper);
    p.drawPath(strip);
    Random random(1912);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 45, 35));
    // About one cell in three is punched. Holes can be wider than the 4.6 pixel step, so
    // neighbours run together into longer slots. The last one starts at 96 + 29 * 4.6 = 229.4 and
    // is at most 6 wide, which keeps it inside the strip's end at 236.
    for (int column = 0; column < 30; ++column)
        for (int row = 0; row < 6; ++row)
            if (random.below(3) == 0)
                p.drawRect(QRectF(96 + column * 4.6, 95 + row * 3.8, random.between(1.5, 6), 1.6));
    // The roll between its flanges.
    p.setPen(QPen(QColor(160, 140, 100), 1));
    p.setBrush(paper.darker(108));
    p.drawRect(QRectF(40, 40, 110, 60));
    for (int i = 1; i < 6; ++i)
        p.drawLine(QPointF(40, 40 + i * 10), QPointF(150, 40 + i * 10));
    p.setPen(QPen(wood.darker(130), 1.5));
    p.setBrush(wood);
    p.drawEllipse(QRectF(30, 28, 18, 84));
    p.drawEllipse(QRectF(142, 28, 18, 84));
    p.setBrush(wood.lighter(140));
    // Centred on the right flange, at (151, 70).
    p.drawEllipse(QRectF(147, 64, 8, 12));
    drawLetteringCentred(p, QRectF(10, 128, 240, 30), QStringLiteral("TARNWICK"), letters(24, ink, 0.15));
    return image;
}

// All coordinates are fixed pixels in a 357 by 153 image, so the parts must be moved together with
// their captions. Later shapes cover earlier ones.
QImage repairTemplatesPicture()
{
    QImage image(357, 153, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawLetteringCentred(p, QRectF(0, 3, 357, 12), QStringLiteral("(Not to Scale)"), letters(8, Qt::black));

    // Left: a roll leader with the pointed template laid over its end.
    const QColor leader(236, 222, 180);
    p.setPen(QPen(QColor(120, 100, 70), 1));
    p.setBrush(leader);
    QPolygonF paper;
    paper << QPointF(22, 84) << QPointF(70, 40) << QPointF(165, 40) << QPointF(165, 128) << QPointF(70, 128);
    p.drawPolygon(paper);
    // No fill, so the leader stays visible inside the dashed outline, which runs 6 to 8 pixels
    // outside it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 60, 150), 1.6, Qt::DashLine));
    QPolygonF pointed;
    pointed << QPointF(14, 84) << QPointF(66, 34) << QPointF(172, 34) << QPointF(172, 134) << QPointF(66, 134);
    p.drawPolygon(pointed);
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.drawEllipse(QPointF(30, 84), 5, 5); // the ring at the tab
    drawLetteringCentred(p, QRectF(70, 70, 95, 12), QStringLiteral("TEMPLATE"), letters(7, QColor(30, 60, 150)));
    drawLetteringCentred(p, QRectF(20, 138, 160, 12), QStringLiteral("ROLL LEADER"), letters(7, Qt::black));

    // Right: the end of a roll box with a cap going in, and the flat cap with W and H.
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(205, 180, 140));
    p.drawRect(QRectF(196, 44, 44, 62));
    p.setBrush(QColor(170, 140, 100));
    QPolygonF side;
    // Shares the edge x = 240 with the front of the box and shifts it 22 to the right and 10 up,
    // which gives the box its depth.
    side << QPointF(240, 44) << QPointF(262, 34) << QPointF(262, 96) << QPointF(240, 106);
    p.drawPolygon(side);
    p.setBrush(QColor(250, 244, 221));
    QPolygonF cap;
    cap << QPointF(205, 28) << QPointF(231, 28) << QPointF(226, 38) << QPointF(210, 38);
    p.drawPolygon(cap);
    arrow(p, QPointF(218, 18), QPointF(218, 36), 4);

    const QRectF face(290, 40, 34, 56);
    p.setBrush(QColor(250, 244, 221));
    p.drawRect(face);
    p.setBrush(QColor(240, 232, 208));
    // Flaps of 14 pixels on the left, right and bottom. The top has none, so the W line can sit 6
    // pixels above the face; the H line stands 20 to the right, which clears the flap by 6.
    p.drawRect(QRectF(face.left() - 14, face.top(), 14, face.height()));
    p.drawRect(QRectF(face.right(), face.top(), 14, face.height()));
    p.drawRect(QRectF(face.left(), face.bottom(), face.width(), 14));
    p.setPen(QPen(Qt::black, 1));
    dimension(p, QPointF(face.left(), face.top() - 6), QPointF(face.right(), face.top() - 6), QStringLiteral("W"),
              QPointF(face.center().x() - 3, face.top() - 9));
    dimension(p, QPointF(face.right() + 20, face.top()), QPointF(face.right() + 20, face.bottom()), QStringLiteral("H"),
              QPointF(face.right() + 24, face.center().y() + 4));
    drawLetteringCentred(p, QRectF(190, 128, 160, 12), QStringLiteral("BOX END CAP"), letters(7, Qt::black));
    return image;
}

// A radius of 37 around (40, 40) leaves 3 pixels free all round. The invalid last colour has the
// emblem's inner shapes cut out, so whatever lies behind shows through; this needs the format with
// alpha.
QImage wizardLogo()
{
    QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawEmblem(p, QPointF(40, 40), 37, QColor(150, 30, 36), QColor());
    return image;
}

// Names and designs are matched by position, so the list must keep the order of
// wizardSampleDesigns and have at least as many entries as it returns. At 2.3 pixels per
// millimetre a 60 mm label is 138 pixels wide. No texture is passed, so the paper shows as plain
// colour.
std::vector<NamedPicture> wizardSamples()
{
    const char *names[] = {"wizard_style1.gif", "wizard_style2.gif", "wizard_style3.gif", "wizard_ampico_b.gif"};
    std::vector<NamedPicture> out;
    int i = 0;
    for (const TemplateDesign &d : wizardSampleDesigns()) {
        const TemplateArtwork art = drawTemplate(d, 2.3);
        out.push_back({QString::fromLatin1(names[i++]), flattenedPicture(art)});
    }
    return out;
}

std::vector<NamedPicture> signatures()
{
    const QColor inks[] = {QColor(20, 30, 80), QColor(22, 22, 22), QColor(60, 35, 25), QColor(25, 25, 70)};
    std::vector<NamedPicture> out;
    for (int n = 1; n <= 4; ++n) {
        QImage image(300, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(inks[n - 1], 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        Random random(4049u * n);
        const double baseline = 52;
        // Each hand leans and sizes its letters its own way.
        const double leans[] = {0.0, -0.3, -0.15, -0.4}, sizes[] = {1.0, 0.85, 1.1, 0.92};
        // Painter transforms act on a point in reverse order: the last call first moves the
        // baseline to zero, then come scaling and leaning, and this one moves it back. The
        // baseline therefore stays put. For the second hand a point 40 above it ends up 34 above
        // and 10.2 to the right.
        p.translate(0, baseline);
        p.shear(leans[n - 1], 0);
        p.scale(1, sizes[n - 1]);
        p.translate(8 * (n % 2), -baseline);

        // A large opening capital: one tall loop.
        QPainterPath pen;
        double x = 16;
        pen.moveTo(x, baseline);
        pen.cubicTo(x + 4, baseline - 48, x + 34, baseline - 46, x + 22, baseline - 18);
        pen.cubicTo(x + 14, baseline + 2, x + 2, baseline - 10, x + 26, baseline - 4);
        x += 30;
        // Then a run of small loops and humps, as a quick hand writes a name.
        const int strokes = 8 + random.below(5);
        // Stopping at x = 250 leaves room for one more step of up to 16 and a gap of 12 within the
        // 300 pixel width.
        for (int i = 0; i < strokes && x < 250; ++i) {
            // One letter in five is 1.8 times as tall, like an l or a t among small letters.
            const double height = random.between(9, 20) * (random.below(5) == 0 ? 1.8 : 1);
            const double width = random.between(9, 16);
            // The first control point lies to the right of the second, so the curve crosses
            // itself; in the hump they are in order and it just rises and falls.
            if (random.below(3) == 0) // a loop
                pen.cubicTo(x + width, baseline - height * 1.2, x - width * 0.3, baseline - height, x + width * 0.6,
                            baseline);
            else // a hump
                pen.cubicTo(x + width * 0.2, baseline - height, x + width * 0.8, baseline - height, x + width, baseline);
            // The next curve starts where the last one ended, not at x. Advancing by 0.7 to 1 of
            // the width therefore alters the spacing without breaking the line.
            x += width * (0.7 + random.unit() * 0.3);
            if (random.below(6) == 0) { // a gap between names
                // The finished part must be drawn before pen is replaced, or it would be lost. The
                // new part starts up to 20 above the baseline.
                p.drawPath(pen);
                x += 12;
                pen = QPainterPath(QPointF(x, baseline - random.between(0, 20)));
            }
        }
        // A closing flourish underneath.
        pen.cubicTo(x + 20, baseline + 6, x + 10, baseline + 20, x - 40, baseline + 14);
        pen.quadTo(x - 120, baseline + 8, 30, baseline + 18);
        p.drawPath(pen);
        out.push_back({QStringLiteral("signature%1.gif").arg(n, 2, 10, QLatin1Char('0')), image});
    }
    return out;
}

} // namespace tw::samples
