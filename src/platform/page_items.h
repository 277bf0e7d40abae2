#pragma once

// A printed page as data: a white surface in twips at true size (one canvas twip is one twip
// on paper) holding the items of one or ten label slots. Printing, the PDF file, the preview
// and the tests all read the same items, so none of them can put a label elsewhere. The
// printer seam takes pages in this form; printing/page_canvas.h lays labels onto them.
//
// Stacking from the bottom: texture, background fill, picture, foldover strips, line,
// signature, text. Each text is brought to the top as it is placed, so the texts lie above
// everything else and a later field above an earlier one.

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace tw {

enum class PageItemKind { Texture, Fill, Picture, FoldoverStrip, Line, Signature, Text };

// How a text lies in its box, numbered as a layout stores a field's alignment.
enum class TextAlignment { Left = 0, Right = 1, Centre = 2 };

struct PageText
{
    QString text; // as stored: CR LF starts a line, "&&" shows as "&"
    QString fontName;
    double fontSize = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    qint64 color = 0; // as a layout stores it: red in the lowest byte, then green, then blue
    int alignment = int(TextAlignment::Left);
};

struct PageItem
{
    PageItemKind kind = PageItemKind::Fill;
    int slot = 0;
    // Text items: the field they show (0-8); their number on a ten-slot page is 9 * slot + field.
    int field = -1;
    QRectF box; // twips from the page's top-left corner
    // Pictures (texture, picture, signature): shared with the label, so that each distinct
    // picture is one picture however many slots and pages show it.
    QImage image;
    // Texture only: false draws the picture at its own size from the box's corner, cut off
    // at the box; true stretches it over the box.
    bool stretched = true;
    qint64 color = 0; // the fill's colour, stored as a text's
    PageText text;
    // Where the item is cut off, in twips from the page's corner; empty: nowhere but the
    // page's edge. A label's own items are cut at its box, so that nothing of one label
    // reaches the next.
    QRectF clip;
};

// The paper a page is printed on. The page's size is its printed area; the paper is what the
// printer is told to take (never the queue's default) and the size of a PDF's page.
struct PagePaper
{
    QString name = QStringLiteral("US-Letter"); // as gLabels names papers; "Other" for measures only
    QSizeF twips{12240, 15840};

    // Where the canvas's origin lies on a printer: the top-left corner of the printable area
    // (the sheets of old were measured so), or of the paper. A PDF has it at the paper's
    // corner either way.
    enum class Origin { PrintableArea, PaperCorner };
    Origin origin = Origin::PrintableArea;

    bool operator==(const PagePaper &) const = default;
};

struct PageCanvas
{
    enum class Layout {
        SingleSlot, // one label: the single-position and strip prints; may carry foldover strips
        MultiSlot,  // a slot for each position of a sheet: the multi-position print and the batch
    };

    Layout layout = Layout::SingleSlot;
    QSizeF size;
    PagePaper paper;
    // Bottom to top.
    QList<PageItem> items;

    // Adds an item at its place in the stacking: above every item of its own kind and below
    // every item of a kind above it.
    void add(PageItem item);

    QList<PageItem> itemsOf(PageItemKind kind, int slot = -1) const;
};

// A picture's own size on the page: one screen pixel is 15 twips.
QSizeF ownSizeTwips(const QImage &image);

} // namespace tw
