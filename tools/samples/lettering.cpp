/*
 * Turns text into stroked lines on a painter. glyphFor finds a character's strokes in a constant
 * table and measures them, and unitsFor makes an advance of that. letteringWidth and drawLettering
 * both step by this same advance, so the measured width fits what is drawn.
 */
#include "samples/lettering.h"

#include <QPainterPath>

#include <map>
#include <vector>

namespace tw::samples {

namespace {

// Each letter is a list of strokes on a grid 4 wide and 6 high (y downwards, baseline at 6);
// a stroke is a run of points written as digit pairs "xy".
const std::map<QChar, std::vector<const char *>> &shapes()
{
    // Built at the first call and kept until the program ends, so a Glyph may point into it. One
    // space parts the pairs, because the readers step three characters at a time.
    static const std::map<QChar, std::vector<const char *>> table = {
        {'A', {"06 01 10 30 41 46", "03 43"}},
        {'B', {"06 00 30 41 42 33 03", "33 44 45 36 06"}},
        {'C', {"41 30 10 01 05 16 36 45"}},
        {'D', {"00 20 42 44 26 06 00"}},
        {'E', {"40 00 06 46", "03 33"}},
        {'F', {"40 00 06", "03 33"}},
        {'G', {"41 30 10 01 05 16 36 45 43 23"}},
        {'H', {"00 06", "40 46", "03 43"}},
        {'I', {"00 20", "10 16", "06 26"}},
        {'J', {"40 45 36 16 05"}},
        {'K', {"00 06", "40 03 46"}},
        {'L', {"00 06 46"}},
        {'M', {"06 00 23 40 46"}},
        {'N', {"06 00 46 40"}},
        {'O', {"10 30 41 45 36 16 05 01 10"}},
        {'P', {"06 00 30 41 42 33 03"}},
        {'Q', {"10 30 41 45 36 16 05 01 10", "24 46"}},
        {'R', {"06 00 30 41 42 33 03", "23 46"}},
        {'S', {"41 30 10 01 02 13 33 44 45 36 16 05"}},
        {'T', {"00 40", "20 26"}},
        {'U', {"00 05 16 36 45 40"}},
        {'V', {"00 26 40"}},
        {'W', {"00 16 23 36 40"}},
        {'X', {"00 46", "40 06"}},
        {'Y', {"00 23 40", "23 26"}},
        {'Z', {"00 40 06 46"}},
        {'0', {"10 30 41 45 36 16 05 01 10", "15 31"}},
        {'1', {"11 20 26", "06 36"}},
        {'2', {"01 10 30 41 42 06 46"}},
        {'3', {"01 10 30 41 42 33 13", "33 44 45 36 16 05"}},
        {'4', {"36 30 04 44"}},
        {'5', {"40 00 02 32 43 45 36 06"}},
        {'6', {"41 30 10 01 05 16 36 45 44 33 03"}},
        {'7', {"00 40 16"}},
        {'8', {"10 30 41 42 33 13 02 01 10", "13 04 05 16 36 45 44 33"}},
        {'9', {"05 16 36 45 41 30 10 01 02 13 43"}},
        {'.', {"05 06"}},
        {',', {"05 07"}},
        {'-', {"03 23"}},
        {'\'', {"00 02"}},
        {'"', {"00 02", "20 22"}},
        {'/', {"06 30"}},
        {'(', {"20 01 05 26"}},
        {')', {"00 21 25 06"}},
        {':', {"01 02", "04 05"}},
        {'&', {"46 01 10 20 31 02 05 16 26 44"}},
        {'+', {"13 33", "22 24"}},
        {'!', {"00 04", "05 06"}},
        {'?', {"01 10 30 41 42 23 24", "25 26"}},
        {'#', {"10 16", "30 36", "02 42", "04 44"}},
    };
    return table;
}

struct Glyph
{
    const std::vector<const char *> *strokes = nullptr;
    double scale = 1; // small capitals are drawn smaller
    int width = 0;    // grid units
};

Glyph glyphFor(QChar c)
{
    Glyph g;
    QChar key = c;
    // The scale is set before the lookup, so a small letter without a shape also leaves a narrower
    // blank: 3 * 0.78 = 2.34 units.
    if (c.isLower()) {
        key = c.toUpper();
        g.scale = 0.78;
    }
    const auto &table = shapes();
    const auto it = table.find(key);
    if (it == table.end())
        return g; // a blank, or a character we have no shape for
    g.strokes = &it->second;
    // The width is the largest x digit, 4 for 'A' and 0 for '.'. After the last pair the step is
    // 2, which lands on the terminating zero instead of passing it.
    for (const char *s : it->second)
        for (const char *p = s; p[0] && p[1]; p += (p[2] ? 3 : 2))
            g.width = std::max(g.width, p[0] - '0');
    return g;
}

double unitsFor(const Glyph &g, const LetterStyle &style)
{
    if (!g.strokes)
        return 3 * g.scale + style.spacing;
    // The gap does not shrink with the letter: with spacing 1 an 'A' takes 4 + 1.2 + 1 = 6.2
    // units, an 'a' 3.12 + 2.2 = 5.32.
    return g.width * g.scale + 1.2 + style.spacing;
}

} // namespace

double letteringWidth(const QString &text, const LetterStyle &style)
{
    const double unit = style.capHeight / 6;
    double units = 0;
    for (const QChar c : text)
        units += unitsFor(glyphFor(c), style);
    if (!text.isEmpty())
        units -= 1.2 + style.spacing; // no gap after the last letter
    // Half the pen's width sticks out at either end. An 'I' at cap height 12 and weight 0.12 gives
    // 2 * 2 + 1.44 = 5.44; the slant is not counted.
    return std::max(0.0, units * unit) + style.capHeight * style.weight;
}

void drawLettering(QPainter &painter, QPointF origin, const QString &text, const LetterStyle &style)
{
    const double unit = style.capHeight / 6;
    painter.save();
    QPen pen(style.colour, style.capHeight * style.weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    // Otherwise drawPath would fill shapes such as the 'O' with the caller's brush.
    painter.setBrush(Qt::NoBrush);
    double x = origin.x() + style.capHeight * style.weight / 2;
    for (const QChar c : text) {
        const Glyph g = glyphFor(c);
        if (g.strokes) {
            const double u = unit * g.scale;
            // Measured up from the baseline with the letter's own scale, so small capitals stand
            // on the same line as full ones.
            const double top = origin.y() - 6 * u;
            for (const char *s : *g.strokes) {
                QPainterPath path;
                bool first = true;
                for (const char *p = s; p[0] && p[1]; p += (p[2] ? 3 : 2)) {
                    const double gy = p[1] - '0';
                    // The shear is zero at the baseline and grows upwards: slant 0.2 moves the top
                    // of a letter 1.2 units to the right.
                    const double gx = (p[0] - '0') + style.slant * (6 - gy);
                    const QPointF point(x + gx * u, top + gy * u);
                    if (first)
                        path.moveTo(point);
                    else
                        path.lineTo(point);
                    first = false;
                }
                if (path.elementCount() == 1)
                    path.lineTo(path.currentPosition());
                painter.drawPath(path);
            }
        }
        // Uses unit and not u, since unitsFor has already applied the scale.
        x += unitsFor(g, style) * unit;
    }
    painter.restore();
}

void drawLetteringCentred(QPainter &painter, const QRectF &box, const QString &text, LetterStyle style)
{
    double width = letteringWidth(text, style);
    if (width > box.width() && width > 0) {
        // Stroke and letters both grow in proportion to the cap height, so one correction is
        // enough: a width of 200 in a box of 100 halves it. The height of the box is not looked
        // at.
        style.capHeight *= box.width() / width;
        width = letteringWidth(text, style);
    }
    const QPointF origin(box.center().x() - width / 2, box.center().y() + style.capHeight / 2);
    drawLettering(painter, origin, text, style);
}

} // namespace tw::samples
