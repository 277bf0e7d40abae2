#pragma once

// Plain stroke lettering for the sample artwork. The letters are drawn from our own line
// shapes instead of a font, so the pictures do not change with the fonts a machine has.
// Capitals, digits and a little punctuation; small letters are drawn as small capitals.

#include <QPainter>
#include <QRectF>
#include <QString>

namespace tw::samples {

struct LetterStyle
{
    double capHeight = 10; // in the painter's units
    double weight = 0.12;  // stroke width as a share of the cap height
    double slant = 0;      // shear: 0.2 leans the letters to the right
    double spacing = 1;    // extra advance, in grid units of one sixth of the cap height
    QColor colour = Qt::black;
};

// Width of a text in pixels at the style's size.
double letteringWidth(const QString &text, const LetterStyle &style);
// Draws with the baseline's left end at the given point.
void drawLettering(QPainter &painter, QPointF baselineLeft, const QString &text, const LetterStyle &style);
// Centres the text in the box, shrinking the letters to fit its width when needed.
void drawLetteringCentred(QPainter &painter, const QRectF &box, const QString &text, LetterStyle style);

} // namespace tw::samples
