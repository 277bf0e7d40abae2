/*
 * Draws the ornaments of sample labels with QPainter: frames, title bands, stars, an emblem, rules
 * and sprigs, plus repeatable noise. The shapes share one convention: setInk() turns an invalid
 * colour into erasing, so the same drawing code either paints a shape or cuts it out. That changes
 * the painter's composition mode, so the shapes call it between save() and restore(). Sizes are
 * fractions of a line weight, radius or box, so a shape scales as a whole.
 */
#include "samples/artwork.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace tw::samples {

namespace {

constexpr double pi = std::numbers::pi;

QPen inkPen(const QColor &ink, double width)
{
    return QPen(ink.isValid() ? ink : QColor(Qt::black), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// The pen straddles the edge of r, half its width on each side. Callers therefore inset the
// rectangle by half the pen width when the ink must end at the outer edge.
void strokeRect(QPainter &painter, const QRectF &r, const QColor &ink, double width)
{
    painter.setPen(inkPen(ink, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r);
}

} // namespace

// Clear makes the covered pixels fully transparent, so a cut-out needs a target with an alpha
// channel. The mode stays on the painter until it is set again or restored.
void setInk(QPainter &painter, const QColor &colour)
{
    painter.setCompositionMode(colour.isValid() ? QPainter::CompositionMode_SourceOver
                                                : QPainter::CompositionMode_Clear);
}

void drawBorder(QPainter &painter, const QRectF &outer, BorderStyle style, const QColor &ink, double w)
{
    painter.save();
    setInk(painter, ink);
    const QRectF mid = outer.adjusted(w * 2.2, w * 2.2, -w * 2.2, -w * 2.2);
    switch (style) {
    case BorderStyle::Single:
        strokeRect(painter, outer.adjusted(w / 2, w / 2, -w / 2, -w / 2), ink, w);
        break;
    case BorderStyle::Double:
        strokeRect(painter, outer.adjusted(w / 2, w / 2, -w / 2, -w / 2), ink, w);
        strokeRect(painter, mid, ink, w * 0.45);
        break;
    case BorderStyle::ThickThin:
        strokeRect(painter, outer.adjusted(w, w, -w, -w), ink, w * 2);
        strokeRect(painter, mid.adjusted(w, w, -w, -w), ink, w * 0.4);
        break;
    case BorderStyle::Beaded: {
        strokeRect(painter, outer.adjusted(w / 2, w / 2, -w / 2, -w / 2), ink, w * 0.6);
        const QRectF beads = outer.adjusted(w * 2, w * 2, -w * 2, -w * 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink.isValid() ? ink : QColor(Qt::black));
        const double step = w * 2.2, radius = w * 0.7;
        // Rounding the count down stretches the spacing so that beads land exactly on the corners:
        // for w = 1 a width of 90 gives 40 gaps of 2.25, wider than a bead's 1.4.
        const int across = std::max(2, int(beads.width() / step)), down = std::max(2, int(beads.height() / step));
        for (int i = 0; i <= across; ++i) {
            const double x = beads.left() + beads.width() * i / across;
            painter.drawEllipse(QPointF(x, beads.top()), radius, radius);
            painter.drawEllipse(QPointF(x, beads.bottom()), radius, radius);
        }
        // Starts at 1 and stops before down because the rows above have already drawn the corner
        // beads.
        for (int i = 1; i < down; ++i) {
            const double y = beads.top() + beads.height() * i / down;
            painter.drawEllipse(QPointF(beads.left(), y), radius, radius);
            painter.drawEllipse(QPointF(beads.right(), y), radius, radius);
        }
        strokeRect(painter, beads.adjusted(w * 1.6, w * 1.6, -w * 1.6, -w * 1.6), ink, w * 0.4);
        break;
    }
    case BorderStyle::NotchedCorners: {
        const double notch = std::min(outer.width(), outer.height()) * 0.09;
        for (const QRectF &r : {outer.adjusted(w / 2, w / 2, -w / 2, -w / 2), mid}) {
            QPainterPath frame;
            frame.addRect(r);
            QPainterPath corners;
            for (const QPointF &c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
                corners.addEllipse(c, notch, notch);
            painter.setPen(inkPen(ink, r == mid ? w * 0.45 : w));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(frame.subtracted(corners));
            // The notch itself as a quarter arc joining the two cut edges.
            for (const QPointF &c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
                // Qt counts arc angles anticlockwise from three o'clock, in sixteenths of a
                // degree. The top left corner starts at 270 and sweeps 90, the quarter that faces
                // into the frame; the other corners are turned to face inwards likewise.
                const double start = c == r.topLeft() ? 270 : c == r.topRight() ? 180 : c == r.bottomLeft() ? 0 : 90;
                painter.drawArc(QRectF(c.x() - notch, c.y() - notch, 2 * notch, 2 * notch), int(start * 16), 90 * 16);
            }
        }
        break;
    }
    case BorderStyle::Scalloped: {
        const QRectF r = outer.adjusted(w * 1.5, w * 1.5, -w * 1.5, -w * 1.5);
        painter.setPen(inkPen(ink, w * 0.6));
        painter.setBrush(Qt::NoBrush);
        const double size = w * 3;
        const int across = std::max(3, int(r.width() / size)), down = std::max(3, int(r.height() / size));
        // Stretches the arcs so that whole ones fill each side: with w = 1 a side of 77 gets 25
        // arcs of 3.08. Only the inward half of each ellipse is drawn, reaching half a step into
        // the frame, so the inner line at 0.8 of a step stays clear.
        const double sx = r.width() / across, sy = r.height() / down;
        for (int i = 0; i < across; ++i) {
            painter.drawArc(QRectF(r.left() + i * sx, r.top() - sy / 2, sx, sy), 180 * 16, 180 * 16);
            painter.drawArc(QRectF(r.left() + i * sx, r.bottom() - sy / 2, sx, sy), 0, 180 * 16);
        }
        for (int i = 0; i < down; ++i) {
            painter.drawArc(QRectF(r.left() - sx / 2, r.top() + i * sy, sx, sy), 270 * 16, 180 * 16);
            painter.drawArc(QRectF(r.right() - sx / 2, r.top() + i * sy, sx, sy), 90 * 16, 180 * 16);
        }
        strokeRect(painter, r.adjusted(sx * 0.8, sy * 0.8, -sx * 0.8, -sy * 0.8), ink, w * 0.4);
        break;
    }
    case BorderStyle::Rounded: {
        const double radius = std::min(outer.width(), outer.height()) * 0.08;
        painter.setPen(inkPen(ink, w));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(outer.adjusted(w / 2, w / 2, -w / 2, -w / 2), radius, radius);
        painter.setPen(inkPen(ink, w * 0.45));
        painter.drawRoundedRect(mid, radius * 0.7, radius * 0.7);
        break;
    }
    }
    painter.restore();
}

void drawBand(QPainter &painter, const QRectF &box, BandShape shape, const QColor &fill)
{
    if (shape == BandShape::None)
        return;
    painter.save();
    setInk(painter, fill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill.isValid() ? fill : QColor(Qt::black));
    switch (shape) {
    case BandShape::None:
        break;
    case BandShape::Bar:
        painter.drawRect(box);
        break;
    case BandShape::Arch: {
        QPainterPath arch;
        arch.moveTo(box.bottomLeft());
        arch.lineTo(box.left(), box.top() + box.height() * 0.45);
        // The control point lies as far above the box as the sides end below its top, so the curve
        // peaks exactly at the top edge: with the top at 0 and a height of 10, the ends are at 4.5
        // and the control point at -4.5.
        arch.quadTo(box.center().x(), box.top() - box.height() * 0.45, box.right(), box.top() + box.height() * 0.45);
        arch.lineTo(box.bottomRight());
        arch.closeSubpath();
        painter.drawPath(arch);
        break;
    }
    case BandShape::Ribbon: {
        const double tail = box.height() * 0.6;
        QPolygonF ribbon;
        ribbon << QPointF(box.left(), box.top()) << QPointF(box.right(), box.top())
               << QPointF(box.right() - tail, box.center().y()) << QPointF(box.right(), box.bottom())
               << QPointF(box.left(), box.bottom()) << QPointF(box.left() + tail, box.center().y());
        painter.drawPolygon(ribbon);
        break;
    }
    case BandShape::Oval:
        painter.drawEllipse(box);
        break;
    }
    painter.restore();
}

QRectF bandTextBox(const QRectF &box, BandShape shape)
{
    switch (shape) {
    case BandShape::Ribbon:
        return box.adjusted(box.height() * 0.9, 0, -box.height() * 0.9, 0);
    case BandShape::Oval:
        return box.adjusted(box.width() * 0.16, 0, -box.width() * 0.16, 0);
    case BandShape::Arch:
        return box.adjusted(box.width() * 0.08, box.height() * 0.2, -box.width() * 0.08, 0);
    default:
        return box.adjusted(box.height() * 0.3, 0, -box.height() * 0.3, 0);
    }
}

void drawStar(QPainter &painter, QPointF centre, double radius, const QColor &colour)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? radius * 0.42 : radius;
        // Y grows downwards, so -pi / 2 puts the first point straight up; steps of 36 degrees
        // alternate outer and inner points.
        const double a = -pi / 2 + i * pi / 5;
        star << QPointF(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
    }
    painter.save();
    setInk(painter, colour);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour.isValid() ? colour : QColor(Qt::black));
    painter.drawPolygon(star);
    painter.restore();
}

void drawStarRow(QPainter &painter, QPointF centre, double spacing, int count, double radius, const QColor &colour)
{
    // Offsets are counted from the middle of the row: four stars 10 apart lie at -15, -5, 5 and
    // 15.
    for (int i = 0; i < count; ++i)
        drawStar(painter, QPointF(centre.x() + (i - (count - 1) / 2.0) * spacing, centre.y()), radius, colour);
}

// Each layer covers the one before, so the order matters: discs of 1, 0.84 and 0.74 of the radius
// leave a ring around an inner disc, which then takes the keyboard and the star. The mode is set
// anew per layer because ink and knockout may need different ones.
void drawEmblem(QPainter &painter, QPointF c, double radius, const QColor &ink, const QColor &knockout)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    setInk(painter, ink);
    painter.setBrush(ink);
    painter.drawEllipse(c, radius, radius);
    setInk(painter, knockout);
    painter.setBrush(knockout.isValid() ? knockout : QColor(Qt::white));
    painter.drawEllipse(c, radius * 0.84, radius * 0.84);
    setInk(painter, ink);
    painter.setBrush(ink);
    painter.drawEllipse(c, radius * 0.74, radius * 0.74);
    // A little keyboard across the lower half, a star above it.
    setInk(painter, knockout);
    painter.setBrush(knockout.isValid() ? knockout : QColor(Qt::white));
    const QRectF keys(c.x() - radius * 0.5, c.y() + radius * 0.05, radius, radius * 0.42);
    painter.drawRect(keys);
    setInk(painter, ink);
    painter.setBrush(ink);
    for (int i = 1; i < 7; ++i) {
        // Six borders lie between seven white keys; the third gets no black key, as between E and
        // F on a piano, which leaves groups of two and three.
        if (i == 3)
            continue;
        const double x = keys.left() + keys.width() * i / 7;
        painter.drawRect(QRectF(x - radius * 0.035, keys.top(), radius * 0.07, keys.height() * 0.6));
    }
    painter.restore();
    drawStar(painter, QPointF(c.x(), c.y() - radius * 0.3), radius * 0.3, knockout);
}

void drawRule(QPainter &painter, double left, double right, double y, const QColor &ink, double w)
{
    painter.save();
    setInk(painter, ink);
    painter.setPen(inkPen(ink, w));
    const double mid = (left + right) / 2, d = w * 3;
    // The lines stop 4.8w from the middle and the diamond reaches 3w, which leaves a gap between
    // them. The rule must be longer than 9.6w for both pieces to run outwards.
    painter.drawLine(QPointF(left, y), QPointF(mid - d * 1.6, y));
    painter.drawLine(QPointF(mid + d * 1.6, y), QPointF(right, y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink.isValid() ? ink : QColor(Qt::black));
    QPolygonF diamond;
    diamond << QPointF(mid - d, y) << QPointF(mid, y - d * 0.7) << QPointF(mid + d, y) << QPointF(mid, y + d * 0.7);
    painter.drawPolygon(diamond);
    painter.restore();
}

void drawSprig(QPainter &painter, QPointF stem, double length, bool towardsRight, const QColor &ink)
{
    painter.save();
    setInk(painter, ink);
    const double dir = towardsRight ? 1 : -1;
    painter.setPen(QPen(ink, length * 0.035, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath curve;
    curve.moveTo(stem);
    curve.quadTo(stem.x() + dir * length * 0.5, stem.y() - length * 0.18, stem.x() + dir * length, stem.y());
    painter.drawPath(curve);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    for (int i = 1; i <= 5; ++i) {
        const double t = i / 6.0;
        const QPointF p = curve.pointAtPercent(t);
        const double leaf = length * (0.16 - 0.015 * i);
        for (int side : {-1, 1}) {
            painter.save();
            painter.translate(p);
            // The ellipse starts at the origin and points along x, so turning it 50 degrees either
            // way opens a pair of leaves from the stem; a left sprig needs another half turn to
            // point them left.
            painter.rotate(dir * (side * 50.0) - (towardsRight ? 0 : 180));
            painter.drawEllipse(QRectF(0, -leaf * 0.22, leaf, leaf * 0.44));
            painter.restore();
        }
    }
    painter.restore();
}

double valueNoise(double x, double y, std::uint32_t seed)
{
    auto lattice = [seed](int ix, int iy) {
        std::uint32_t h = std::uint32_t(ix) * 374761393u + std::uint32_t(iy) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        h ^= h >> 16;
        return (h & 0xFFFFFF) / double(1 << 24);
    };
    // floor() rather than a plain cast keeps negative coordinates right: -0.25 lies in cell -1 at
    // 0.75, not in cell 0.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    // The curve is flat at 0 and 1, so neighbouring cells meet without a crease; 0.25 becomes
    // 0.15625.
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    const double top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
    const double bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double fractalNoise(double x, double y, std::uint32_t seed, int octaves)
{
    double sum = 0, amplitude = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * valueNoise(x, y, seed + 101u * i);
        total += amplitude;
        x *= 2.03;
        y *= 2.03;
        amplitude *= 0.5;
    }
    // Dividing by the sum of the weights keeps the result in the range of one octave: three
    // octaves weigh 1 + 0.5 + 0.25 = 1.75. At least one octave is required, or this divides zero
    // by zero.
    return sum / total;
}

} // namespace tw::samples
