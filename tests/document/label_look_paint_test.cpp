#include "document/label_painter.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace tw {
namespace {

// A label 3000 x 1500 twips painted at 15 twips a pixel: 200 x 100 pixels.
constexpr int scale = 15;

QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

class LabelLookPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc.pictureWidthTwips = 3000;
        doc.pictureHeightTwips = 1500;
        doc.backgroundColor = 255; // red, in the files' byte order
        for (TextField &f : doc.fields)
            f.visible = false;
        // The template picture: transparent on its left half, opaque blue on its right.
        pictures.picture = solid(QSize(20, 10), Qt::transparent);
        for (int y = 0; y < 10; ++y)
            for (int x = 10; x < 20; ++x)
                pictures.picture.setPixelColor(x, y, Qt::blue);
        pictures.texture = solid(QSize(4, 4), Qt::green);
        pictures.signature = solid(QSize(8, 2), Qt::magenta);
        look.outline = false;
    }

    QImage paint() const
    {
        QImage out(doc.pictureWidthTwips / scale, doc.pictureHeightTwips / scale, QImage::Format_ARGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        p.scale(1.0 / scale, 1.0 / scale);
        paintLabel(p, doc, pictures, look);
        p.end();
        return out;
    }

    // The colour at a place on the label, in twips.
    static QColor at(const QImage &image, int leftTwips, int topTwips)
    {
        return image.pixelColor(leftTwips / scale, topTwips / scale);
    }

    LabelDocument doc;
    LabelPictures pictures;
    LabelLook look;
};

TEST_F(LabelLookPaint, TheBackgroundColourShowsWhereThePictureIsTransparent)
{
    const QImage image = paint();
    EXPECT_EQ(at(image, 600, 750), QColor(Qt::red));
    EXPECT_EQ(at(image, 2400, 750), QColor(Qt::blue));
}

TEST_F(LabelLookPaint, TheTextureLiesUnderThePictureAndHidesTheBackground)
{
    look.textureShown = true;
    const QImage image = paint();
    EXPECT_EQ(at(image, 600, 750), QColor(Qt::green));
    EXPECT_EQ(at(image, 2400, 750), QColor(Qt::blue));

    // A texture that is not shown is not drawn, whatever picture the canvas still holds.
    look.textureShown = false;
    EXPECT_EQ(at(paint(), 600, 750), QColor(Qt::red));
}

TEST_F(LabelLookPaint, TheSignatureLiesAboveTheFields)
{
    // Field 0 carries the highlight, so its box is filled cyan from 300 to 2700 across.
    TextField &f = doc.fields[0];
    f.visible = true;
    f.left = 300;
    f.top = 900;
    f.width = 2400;
    f.height = 450;
    f.text = QStringLiteral(" ");
    look.highlightedField = 0;
    look.signatureShown = true;
    look.signatureTwips = QRectF(1200, 750, 1200, 450); // over the field's upper part

    const QImage image = paint();
    EXPECT_EQ(at(image, 1800, 1050), QColor(Qt::magenta)); // signature over the field
    EXPECT_EQ(at(image, 600, 1200), QColor(0, 255, 255));  // the field beside it
    EXPECT_EQ(at(image, 600, 300), QColor(Qt::red));       // above both: the background
}

} // namespace
} // namespace tw
