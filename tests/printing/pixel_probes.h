#pragma once

// Probes of rendered pages: a page drawn at `probeDpi` is read back pixel by pixel at places
// given in twips.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>

namespace tw::test {

// 5 twips to a pixel.
constexpr double probeDpi = 288;

inline QPoint pixelOf(QPointF twips)
{
    return QPoint(int(twips.x() * probeDpi / 1440), int(twips.y() * probeDpi / 1440));
}

// How many pixels of the area (in twips, clipped to the picture) pass `test`.
inline int countPixels(const QImage &image, QRectF twips, const std::function<bool(QColor)> &test)
{
    const QRect area = QRect(pixelOf(twips.topLeft()), pixelOf(twips.bottomRight())).intersected(image.rect());
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

} // namespace tw::test
