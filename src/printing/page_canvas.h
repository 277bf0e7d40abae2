#pragma once

// A printed page as data: a white surface in twips at true size (one canvas twip is one twip
// on paper) holding the items of one or ten label slots. Printing, the PDF file, the preview
// and the tests all read the same items, so none of them can put a label elsewhere.
//
// Stacking from the bottom: texture, background fill, picture, foldover strips, line,
// signature, text. Each text is brought to the top as it is placed, so the texts lie above
// everything else and a later field above an earlier one.

#include "document/label_document.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>

namespace tw {

enum class PageItemKind { Texture, Fill, Picture, FoldoverStrip, Line, Signature, Text };

struct PageText
{
    QString text; // as stored: CR LF starts a line, "&&" shows as "&"
    QString fontName;
    double fontSize = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    qint64 color = 0;
    int alignment = int(Alignment::Left);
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
    qint64 color = 0; // the fill's colour
    PageText text;
};

struct PageCanvas
{
    enum class Layout {
        SingleSlot, // one label: the single-position and strip prints; may carry foldover strips
        MultiSlot,  // ten slots: the multi-position print; textures at their own size
    };

    Layout layout = Layout::SingleSlot;
    QSizeF size;
    // Bottom to top.
    QList<PageItem> items;

    // Adds an item at its place in the stacking: above every item of its own kind and below
    // every item of a kind above it.
    void add(PageItem item);

    QList<PageItem> itemsOf(PageItemKind kind, int slot = -1) const;
};

// The label a page copies: the one document, and the decoded pictures it names.
struct LabelParts
{
    const LabelDocument &document;
    const PictureCache &pictures;
};

struct SlotOptions
{
    bool appendSpace = false; // one space after every text
    bool copyTexture = true;  // lay the texture when the label shows one
    bool line = false;        // thin black line around the label
    bool foldover = false;    // black strips on both sides (single-slot pages only)
};

// Copies the label into `slot` with its label box's top-left corner at `corner`. Fields
// hidden on the label print nowhere. A text box stands 80 twips left of its field and 20
// lower, 200 twips wider than the field: room for the appended space and for italics.
void placeLabelInSlot(PageCanvas &page, int slot, QPointF corner, const LabelParts &label, const SlotOptions &options);

// A picture's own size on the page: one screen pixel is 15 twips.
QSizeF ownSizeTwips(const QImage &image);

// The colour behind the picture: a template whose background cannot be recoloured (0) shows
// white, as it does on the label canvas.
qint64 shownBackgroundColor(qint64 backgroundColor);

} // namespace tw
