#pragma once

// A utility sheet drawn directly on the printer, as data: lines, rectangles, points and
// texts in inches or millimetres from the top-left corner of the printable area, page by
// page. The sheets are made by driving a SheetDrawer the way the printer is driven (scale
// mode, draw width, paper, font, current position); printing, the PDF file and the tests all
// read the same items.

#include <QList>
#include <QPageSize>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

namespace tw {

enum class DrawingUnit { Inches, Millimetres };

double twipsPerUnit(DrawingUnit unit);

struct DrawingFont
{
    QString name = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const DrawingFont &) const = default;
};

struct DrawingItem
{
    enum class Kind { Line, Rectangle, Point, Text };
    Kind kind = Kind::Line;
    // In the drawing's unit. Line: from and to; Rectangle: two opposite corners; Point and
    // Text: `from` (a text's top-left corner).
    QPointF from;
    QPointF to;
    QString text;
    DrawingFont font;
    int drawWidth = 1; // printer dots (600 to the inch), for lines, rectangles and points
};

struct Drawing
{
    DrawingUnit unit = DrawingUnit::Inches;
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QList<QList<DrawingItem>> pages;

    QList<DrawingItem> itemsOf(DrawingItem::Kind kind, int page = -1) const;
};

// How wide and how high a text is in a font, in twips.
using TextMeasure = std::function<QSizeF(const QString &text, const DrawingFont &font)>;
// The font's own metrics, as the screen shows the text.
QSizeF measureOnScreen(const QString &text, const DrawingFont &font);

// The margin the printable area is assumed to keep on each side, for the page breaks of
// printed text.
inline constexpr double printableMarginInches = 0.25;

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

// Paints one page of the drawing with its origin at the painter's origin, scaled for a
// device of `dotsPerInch`.
void renderDrawingPage(QPainter &painter, const Drawing &drawing, int page, double dotsPerInchX, double dotsPerInchY);

} // namespace tw
