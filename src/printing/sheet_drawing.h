#pragma once

// A utility sheet drawn directly on the printer (platform/drawing_items.h) is made by driving
// a SheetDrawer the way the printer is driven (scale mode, draw width, paper, font, current
// position); printing, the PDF file and the tests all read the same items.

#include "platform/drawing_items.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>

namespace tw {

// How wide and how high a text is in a font, in twips.
using TextMeasure = std::function<QSizeF(const QString &text, const DrawingFont &font)>;
// The font's own metrics, as the screen shows the text.
QSizeF measureOnScreen(const QString &text, const DrawingFont &font);

class SheetDrawer
{
public:
    explicit SheetDrawer(TextMeasure measure = measureOnScreen);

    void setUnit(DrawingUnit unit);
    void setDrawWidth(int pixels) { drawWidth_ = pixels; }
    void setPaper(QPageSize::PageSizeId paper) { drawing_.paper = paper; }
    void setFont(const DrawingFont &font) { font_ = font; }
    const DrawingFont &font() const { return font_; }

    void line(QPointF from, QPointF to);
    void rectangle(QPointF corner, QPointF opposite);
    // Plots a point and moves the current position there.
    void point(QPointF at);
    // Prints at the current position. Ending the line moves the position to the left margin
    // of the next line; otherwise it moves behind the text. A text that would pass the bottom
    // of the page starts a new page at its top.
    void print(const QString &text, bool endLine = true);

    QPointF currentPosition() const { return position_; }
    // The end of the document: the drawing as it would go to the printer.
    Drawing finish() const { return drawing_; }

private:
    void add(DrawingItem item);
    double fromTwips(double twips) const { return twips / twipsPerUnit(drawing_.unit); }

    TextMeasure measure_;
    Drawing drawing_;
    int drawWidth_ = 1;
    DrawingFont font_;
    QPointF position_;
};

} // namespace tw
