#pragma once

// The one routine that draws a page canvas: onto a printer, into a PDF file, in the preview
// and into an image for the tests. Texts stay text (selectable in a PDF), and each picture
// is drawn from the label's own image, so a PDF holds each distinct picture once.

#include "printing/page_canvas.h"

#include <QImage>

class QPainter;

namespace tw {

// Paints the page with its top-left corner at the painter's origin. The painter's transform
// maps twips to the device: scale it by device units per twip before calling.
void renderPage(QPainter &painter, const PageCanvas &page);

// Scales the painter for a device of `dotsPerInch` and paints the page.
void renderPageAt(QPainter &painter, const PageCanvas &page, double dotsPerInchX, double dotsPerInchY);

// The page as a picture of `dotsPerInch` (white paper).
QImage renderPageImage(const PageCanvas &page, double dotsPerInch);

} // namespace tw
