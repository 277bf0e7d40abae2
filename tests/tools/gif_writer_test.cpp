/*
 * Encodes images as GIF and reads them back with Qt's own decoder, so that a mistake in the writer
 * cannot be hidden by the same mistake in a reader. Small palettes must survive exactly, alpha is
 * reduced to on or off, and with too many colours only the frequent ones must stay exact.
 */
#include "samples/gif_writer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

using tw::samples::encodeGif;

namespace {

// Data that cannot be decoded gives a null image, which the size and null checks in the tests
// catch before pixels are read.
QImage decode(const QByteArray &gif) { return QImage::fromData(gif, "GIF").convertToFormat(QImage::Format_ARGB32); }

TEST(GifWriter, FewColoursComeBackExactly)
{
    QImage image(37, 11, QImage::Format_RGB32); // odd sizes: rows must not be padded
    const QRgb colours[] = {qRgb(250, 244, 221), qRgb(165, 28, 36), qRgb(0, 0, 0), qRgb(1, 2, 3)};
    // One step to the right moves the index by 7, that is 3 modulo 4, so neighbours in a row
    // always differ and no runs form.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[(x * 7 + y * 3) % 4]);
    const QByteArray gif = encodeGif(image);
    ASSERT_TRUE(gif.startsWith("GIF89a"));
    // The length is given because the literal begins with a zero byte, at which it would otherwise
    // end.
    ASSERT_TRUE(gif.endsWith(QByteArray("\0;", 2)));
    const QImage back = decode(gif);
    ASSERT_EQ(back.size(), image.size());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(back.pixel(x, y), image.pixel(x, y)) << x << "," << y;
}

TEST(GifWriter, HalfTransparentPixelsBecomeTransparentAndTheRestOpaque)
{
    QImage image(8, 2, QImage::Format_ARGB32);
    for (int x = 0; x < 8; ++x) {
        image.setPixel(x, 0, qRgba(200, 10, 10, x * 36));  // alpha 0 .. 252
        image.setPixel(x, 1, qRgba(10, 10, 200, 255));
    }
    const QImage back = decode(encodeGif(image));
    ASSERT_FALSE(back.isNull());
    for (int x = 0; x < 8; ++x) {
        // The limit falls between x = 3 with alpha 108, which vanishes, and x = 4 with alpha 144,
        // which becomes opaque.
        const bool opaque = x * 36 >= 128;
        EXPECT_EQ(qAlpha(back.pixel(x, 0)), opaque ? 255 : 0) << x;
        if (opaque) {
            EXPECT_EQ(back.pixel(x, 0), qRgb(200, 10, 10)) << x;
        }
        EXPECT_EQ(back.pixel(x, 1), qRgb(10, 10, 200));
    }
}

TEST(GifWriter, ManyColoursKeepTheFrequentOnesExactAndTheRestClose)
{
    // A smooth ramp of thousands of colours beside a large flat swatch: the swatch must not
    // drift (the swatch sheet and the label papers depend on that), the ramp only stay close.
    QImage image(256, 96, QImage::Format_RGB32);
    // No two of these 16384 pixels share a colour, far beyond the 256 a GIF table can hold; the
    // swatch below has 8192 pixels of a single one.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
            image.setPixel(x, y, qRgb(x, (y * 4) % 256, (x + y) % 256));
    for (int y = 64; y < 96; ++y)
        for (int x = 0; x < 256; ++x)
            image.setPixel(x, y, qRgb(233, 231, 226));
    const QImage back = decode(encodeGif(image));
    ASSERT_EQ(back.size(), image.size());
    EXPECT_EQ(back.pixel(128, 80), qRgb(233, 231, 226));
    int worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) {
            const QRgb a = image.pixel(x, y), b = back.pixel(x, y);
            // The largest error of any single channel counts, not a sum over the three.
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 40);
}

TEST(GifWriter, RefusesNoPicture)
{
    QString error;
    EXPECT_TRUE(encodeGif(QImage(), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
