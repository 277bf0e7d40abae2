// The label painter draws the canvas on screen and, through the page canvas, every printed
// label. These cases render a label into an image and probe regions of it (never single
// anti-aliased pixels), in Liberation Sans so that the glyphs are the same on every machine.

#include "document/label_painter.h"

#include "support/qt_printers.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace tw {
namespace {

// One pixel for ten twips: a 12-point field is 24 pixels high.
constexpr double pixelsPerTwip = 0.1;
constexpr int labelWidthTwips = 4000;
constexpr int labelHeightTwips = 2000;
const QString fontName = QStringLiteral("Liberation Sans");

const QColor background(240, 230, 140);
const QColor textRed(200, 0, 0);
const QColor cyan(0, 255, 255);
const QColor black(0, 0, 0);
const QColor green(0, 160, 0);
const QColor blue(0, 0, 220);

struct Scene
{
    LabelDocument document;
    LabelPictures pictures;
    LabelLook look;

    Scene()
    {
        document.pictureWidthTwips = labelWidthTwips;
        document.pictureHeightTwips = labelHeightTwips;
        document.backgroundColor = colorValue(background.red(), background.green(), background.blue());
        document.textColor = colorValue(textRed.red(), textRed.green(), textRed.blue());
        for (TextField &f : document.fields)
            f.visible = false;
        TextField &f = document.fields[0];
        f.fontName = fontName;
        f.fontSize = 12;
        f.bold = false;
        f.text = QStringLiteral("WMWMWM");
        f.left = 800;
        f.top = 600;
        f.alignment = int(Alignment::Left);
        f.visible = true;
        fitFieldToText(f);
    }

    QImage render() const
    {
        QImage image(int(labelWidthTwips * pixelsPerTwip), int(labelHeightTwips * pixelsPerTwip), QImage::Format_RGB32);
        image.fill(Qt::magenta); // whatever the painter leaves unpainted stands out
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(pixelsPerTwip, pixelsPerTwip);
        paintLabel(p, document, pictures, look);
        return image;
    }
};

QImage solid(QColor colour, int width = 40, int height = 20)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A picture whose left half is transparent and whose right half is opaque blue.
QImage halfTransparent()
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 2; x < image.width(); ++x)
            image.setPixelColor(x, y, blue);
    return image;
}

QRect pixelsOf(const QRectF &twips, int shrink = 0)
{
    // Pixels wholly inside, less `shrink` on every side.
    const QRect r(QPoint(int(std::ceil(twips.left() * pixelsPerTwip)), int(std::ceil(twips.top() * pixelsPerTwip))),
                  QPoint(int(std::floor(twips.right() * pixelsPerTwip)) - 1,
                         int(std::floor(twips.bottom() * pixelsPerTwip)) - 1));
    return r.adjusted(shrink, shrink, -shrink, -shrink);
}

QRectF fieldBox(const TextField &f)
{
    return QRectF(f.left, f.top, f.width, f.height);
}

enum class Region { Inside, TopEdge, LeftEdge, FieldBox, FieldOnTopEdge, LeftHalf, RightHalf };

QRect regionOf(Region region, const Scene &scene)
{
    const QRect all(0, 0, int(labelWidthTwips * pixelsPerTwip), int(labelHeightTwips * pixelsPerTwip));
    switch (region) {
    case Region::Inside: return QRect(20, 120, 360, 60); // below the field, away from the frame
    case Region::TopEdge: return QRect(20, 0, all.width() - 40, 1);
    case Region::LeftEdge: return QRect(0, 20, 1, all.height() - 40);
    case Region::FieldBox: return pixelsOf(fieldBox(scene.document.fields[0]), 1);
    case Region::FieldOnTopEdge:
        return pixelsOf(fieldBox(scene.document.fields[0])).adjusted(1, 0, -1, 0) & QRect(0, 0, all.width(), 1);
    case Region::LeftHalf: return QRect(5, 5, all.width() / 2 - 10, all.height() - 10);
    case Region::RightHalf: return QRect(all.width() / 2 + 5, 5, all.width() / 2 - 10, all.height() - 10);
    }
    return {};
}

bool near(QColor a, QColor b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

double share(const QImage &image, const QRect &rect, QColor colour)
{
    int hits = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            hits += near(image.pixelColor(x, y), colour);
    return rect.isEmpty() ? 0 : double(hits) / (rect.width() * rect.height());
}

// The pixels that are plainly not the background: the ink of the text.
QRect inkIn(const QImage &image, const QRect &rect)
{
    QRect ink;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (!near(image.pixelColor(x, y), background, 90))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

struct Probe
{
    Region region;
    QColor colour;
    double atLeast; // share of the region's pixels near the colour
    double atMost = 1.0;
};

struct PainterCase
{
    const char *name;
    std::function<void(Scene &)> setUp;
    std::vector<Probe> probes;
};

void PrintTo(const PainterCase &c, std::ostream *os) { *os << c.name; }

class PainterTable : public ::testing::TestWithParam<PainterCase>
{
};

TEST_P(PainterTable, DrawsWhatTheLabelSays)
{
    ASSERT_TRUE(QFontDatabase::families().contains(fontName)) << "fonts-liberation is not installed";
    Scene scene;
    GetParam().setUp(scene);
    const QImage image = scene.render();
    for (const Probe &probe : GetParam().probes) {
        const double s = share(image, regionOf(probe.region, scene), probe.colour);
        EXPECT_GE(s, probe.atLeast) << "region " << int(probe.region) << ", colour " << probe.colour.name().toStdString();
        EXPECT_LE(s, probe.atMost) << "region " << int(probe.region) << ", colour " << probe.colour.name().toStdString();
    }
}

const PainterCase painterCases[] = {
    {"BackgroundColourFillsTheLabel", [](Scene &) {}, {{Region::Inside, background, 0.99}}},
    // 0 marks a template that cannot be recoloured; black is what the value says.
    {"BackgroundZeroIsDrawnBlack", [](Scene &s) { s.document.backgroundColor = 0; },
     {{Region::Inside, black, 0.99}}},
    {"OutlineIsABlackFrame", [](Scene &) {},
     {{Region::TopEdge, black, 0.95}, {Region::LeftEdge, black, 0.95}}},
    {"WithoutTheOutlineTheEdgeIsBackground", [](Scene &s) { s.look.outline = false; },
     {{Region::TopEdge, background, 0.95}, {Region::TopEdge, black, 0, 0}}},
    {"HighlightedFieldIsBlackOnCyan", [](Scene &s) { s.look.highlightedField = 0; },
     {{Region::FieldBox, cyan, 0.4}, {Region::FieldBox, black, 0.05}, {Region::FieldBox, textRed, 0, 0}}},
    // Just after "Text Color" the selected field shows the new colour on its highlight.
    {"HighlightInTheTextColourAfterItWasChosen",
     [](Scene &s) {
         s.look.highlightedField = 0;
         s.look.highlightInTextColor = true;
     },
     {{Region::FieldBox, cyan, 0.4}, {Region::FieldBox, textRed, 0.05}, {Region::FieldBox, black, 0, 0}}},
    {"UnselectedFieldIsTransparentInTheTextColour", [](Scene &) {},
     {{Region::FieldBox, background, 0.4}, {Region::FieldBox, textRed, 0.05}, {Region::FieldBox, cyan, 0, 0}}},
    {"TransparentFieldShowsThePictureBehindIt",
     [](Scene &s) {
         s.pictures.picture = solid(green);
     },
     {{Region::FieldBox, green, 0.4}, {Region::FieldBox, textRed, 0.05}, {Region::FieldBox, background, 0, 0}}},
    {"HiddenFieldDrawsNothingEvenHighlighted",
     [](Scene &s) {
         s.document.fields[0].visible = false;
         s.look.highlightedField = 0;
     },
     {{Region::FieldBox, background, 0.999}}},
    {"TextureShowsUnderTheTransparentPartOfThePicture",
     [](Scene &s) {
         s.pictures.picture = halfTransparent();
         s.pictures.texture = solid(green);
         s.look.textureShown = true;
         s.document.fields[0].visible = false;
     },
     {{Region::LeftHalf, green, 0.99}, {Region::RightHalf, blue, 0.99}}},
    {"TextureNotShownLeavesTheBackgroundThere",
     [](Scene &s) {
         s.pictures.picture = halfTransparent();
         s.pictures.texture = solid(green);
         s.look.textureShown = false;
         s.document.fields[0].visible = false;
     },
     {{Region::LeftHalf, background, 0.99}, {Region::LeftHalf, green, 0, 0}, {Region::RightHalf, blue, 0.99}}},
    // Bottom to top: background, texture, picture, frame, fields, signature.
    {"FieldLiesOverTheOutline",
     [](Scene &s) {
         s.document.fields[0].top = 0;
         s.look.highlightedField = 0;
     },
     {{Region::FieldOnTopEdge, cyan, 0.9}, {Region::TopEdge, black, 0.5}}},
    {"SignatureLiesOverTheFields",
     [](Scene &s) {
         s.pictures.signature = solid(blue);
         s.look.signatureShown = true;
         s.look.signatureTwips = fieldBox(s.document.fields[0]).adjusted(-100, -100, 100, 100);
     },
     {{Region::FieldBox, blue, 0.99}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PainterTable, ::testing::ValuesIn(painterCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LabelPainter, APairOfAmpersandsIsDrawnAsOne)
{
    Scene scene;
    TextField &f = scene.document.fields[0];
    f.text = QStringLiteral("&&");
    fitFieldToText(f);
    const QRect ink = inkIn(scene.render(), pixelsOf(fieldBox(f)));
    const QFontMetricsF metrics(fieldFont(f));
    const double one = metrics.tightBoundingRect(QStringLiteral("&")).width() * pixelsPerTwip;
    const double two = metrics.tightBoundingRect(QStringLiteral("&&")).width() * pixelsPerTwip;
    ASSERT_GT(two - one, 6); // the probe tells one glyph from two
    EXPECT_NEAR(ink.width(), one, 2.5);
    // The box is sized to the one ampersand shown.
    EXPECT_LT(f.width * pixelsPerTwip, (one + two) / 2 + 4);
}

struct AlignmentCase
{
    const char *name;
    Alignment alignment;
    // Where the short second line stands: its left and right ink edges, as shares of the way
    // from the box's left edge to its right edge.
    double leftAtLeast, leftAtMost, rightAtLeast, rightAtMost;
};

void PrintTo(const AlignmentCase &c, std::ostream *os) { *os << c.name; }

class AlignmentTable : public ::testing::TestWithParam<AlignmentCase>
{
};

// A field is as wide as its widest line; the alignment sets the shorter lines against it.
TEST_P(AlignmentTable, ShortLineStandsWhereTheAlignmentSays)
{
    Scene scene;
    TextField &f = scene.document.fields[0];
    f.text = QStringLiteral("WMWMWMWMWM\r\nII");
    f.alignment = int(GetParam().alignment);
    fitFieldToText(f);
    const QImage image = scene.render();
    const QRect box = pixelsOf(fieldBox(f));
    const QRect firstLine = inkIn(image, QRect(box.left(), box.top(), box.width(), box.height() / 2));
    const QRect secondLine = inkIn(image, QRect(box.left(), box.top() + box.height() / 2, box.width(), box.height() / 2));
    ASSERT_FALSE(firstLine.isEmpty());
    ASSERT_FALSE(secondLine.isEmpty());
    // The widest line fills the box, less the small margin either side.
    EXPECT_LE(box.right() - firstLine.right(), 6);
    EXPECT_LE(firstLine.left() - box.left(), 6);
    auto at = [&](int x) { return double(x - box.left()) / box.width(); };
    EXPECT_GE(at(secondLine.left()), GetParam().leftAtLeast);
    EXPECT_LE(at(secondLine.left()), GetParam().leftAtMost);
    EXPECT_GE(at(secondLine.right()), GetParam().rightAtLeast);
    EXPECT_LE(at(secondLine.right()), GetParam().rightAtMost);
    if (GetParam().alignment == Alignment::Right) {
        EXPECT_LE(std::abs(secondLine.right() - firstLine.right()), 2) << "the right edges meet";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AlignmentTable,
                         ::testing::Values(AlignmentCase{"Left", Alignment::Left, 0, 0.1, 0, 0.3},
                                           AlignmentCase{"Right", Alignment::Right, 0.7, 1, 0.9, 1},
                                           AlignmentCase{"Centred", Alignment::Centre, 0.35, 0.5, 0.5, 0.65}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tw
