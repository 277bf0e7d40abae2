#pragma once

// A utility sheet drawn directly on the printer, as data: lines, rectangles, points and
// texts in inches or millimetres from the top-left corner of the printable area, page by
// page. The printer seam takes sheets in this form; printing/sheet_drawing.h makes them.

#include <QFont>
#include <QList>
#include <QPageSize>
#include <QPointF>
#include <QString>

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

// The font set in twips as pixels, so that a measure and a drawing in twips need no screen
// resolution at all.
QFont fontInTwips(const DrawingFont &font);

// The margin the printable area is assumed to keep on each side: the page breaks of printed
// text count on it, and a drawing written into a PDF file keeps it.
inline constexpr double printableMarginInches = 0.25;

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

} // namespace tw
