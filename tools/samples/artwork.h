#pragma once

// Drawing pieces shared by the sample pictures: borders, title bands, stars, emblems,
// sprigs and rules. All coordinates are in the painter's units (millimetres for labels).
// "Knockout" colours are cut out of the picture instead of painted, so that a label's
// background colour or texture shows through them.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <cstdint>

namespace tw::samples {

enum class BorderStyle { Single, Double, ThickThin, Beaded, NotchedCorners, Scalloped, Rounded };
enum class BandShape { None, Bar, Arch, Ribbon, Oval };

// A painter colour, or a cut-out when the colour is invalid (QColor()).
void setInk(QPainter &painter, const QColor &colour);

void drawBorder(QPainter &painter, const QRectF &outer, BorderStyle style, const QColor &ink, double weight);
// The band's outline; the maker word goes inside bandTextBox().
void drawBand(QPainter &painter, const QRectF &box, BandShape shape, const QColor &fill);
QRectF bandTextBox(const QRectF &box, BandShape shape);

void drawStar(QPainter &painter, QPointF centre, double radius, const QColor &colour);
void drawStarRow(QPainter &painter, QPointF centre, double spacing, int count, double radius, const QColor &colour);
// Our own emblem: rings around a star and a keyboard of bars.
void drawEmblem(QPainter &painter, QPointF centre, double radius, const QColor &ink, const QColor &knockout);
// A rule across with a diamond at its middle.
void drawRule(QPainter &painter, double left, double right, double y, const QColor &ink, double weight);
// A leafy sprig pointing left or right from its stem end.
void drawSprig(QPainter &painter, QPointF stem, double length, bool towardsRight, const QColor &ink);

// A small deterministic random source (the same numbers on every run and platform).
class Random
{
public:
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    std::uint32_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // In [0, 1).
    double unit() { return (next() >> 8) / double(1 << 24); }
    double between(double low, double high) { return low + (high - low) * unit(); }
    int below(int n) { return int(next() % std::uint32_t(n)); }

private:
    std::uint32_t state_;
};

// Smooth noise in [0, 1) on a lattice of one unit, and a sum of octaves.
double valueNoise(double x, double y, std::uint32_t seed);
double fractalNoise(double x, double y, std::uint32_t seed, int octaves);

} // namespace tw::samples
