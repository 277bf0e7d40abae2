#pragma once

// Draws a label, from the bottom up: background colour, texture, template picture, outline,
// the nine fields and the signature.
// One routine for the canvas on screen, the printed page and the tests; it works in twips,
// whatever the device, so that a field stands at the same place everywhere.

#include "document/label_document.h"
#include "platform/page_renderer.h"

#include <QFont>
#include <QImage>
#include <QSizeF>

class QPainter;

namespace tw {

// The font a field is drawn in, sized in twips (20 to the point) so that its measures are
// the same on every device. Hinting is off for the same reason.
QFont fieldFont(const TextField &field);

// A field's text as the page renderer draws it, in the given colour.
PageText textOf(const TextField &field, qint64 color);

// The natural size of a field's box for its text in its font, in twips.
QSizeF naturalFieldSize(const TextField &field);
// Gives the field its natural size, as a field always sizes itself to its text.
void fitFieldToText(TextField &field);

struct LabelPictures
{
    QImage picture; // the working picture, stretched over the label area
    QImage texture; // drawn over the label area while shown
    QImage signature;
};

struct LabelLook
{
    bool textureShown = false;
    bool outline = true;           // the thin black frame around the picture
    int highlightedField = -1;     // drawn black on cyan
    bool highlightInTextColor = false; // the highlighted field's text in the text colour instead
    bool signatureShown = false;
    bool signatureFramed = false;
    QRectF signatureTwips;         // where the signature stands, in twips from the label's corner
};

// Paints the label with its top-left corner at the painter's origin. The painter's transform
// maps twips to the device: scale it by device units per twip before calling.
void paintLabel(QPainter &painter, const LabelDocument &document, const LabelPictures &pictures, const LabelLook &look);

} // namespace tw
