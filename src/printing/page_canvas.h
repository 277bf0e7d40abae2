#pragma once

// A label laid onto a printed page (platform/page_items.h): which of its parts a page copies,
// and where in a slot each goes.

#include "document/label_document.h"
#include "platform/page_items.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

namespace tw {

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
// hidden on the label print nowhere. The texture is stretched over the label on every page,
// and the label's own items (picture, fill, texture, texts, signature) are cut at its box. A text box stands 80 twips left of its field and 20
// lower, 200 twips wider than the field: room for the appended space and for italics.
void placeLabelInSlot(PageCanvas &page, int slot, QPointF corner, const LabelParts &label, const SlotOptions &options);

// The first field shown on the label (0-8) whose text, as printed, runs past the label's edge,
// where the page cuts it off; none when every text stays within the label.
std::optional<int> fieldPastLabelEdge(const LabelDocument &document);
// What the editor's hint line says of that field.
QString pastLabelEdgeHint(int field);

} // namespace tw
