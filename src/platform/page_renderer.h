#pragma once

// The one routine that draws a page canvas: onto a printer, into a PDF file, in the preview
// and into an image for the tests. Texts stay text (selectable in a PDF), and each picture
// is drawn from the label's own image, so a PDF holds each distinct picture once. The label
// painter draws its texts and pictures with the same routines, so a label reads the same on
// screen and on paper.

#include "platform/drawing_items.h"
#include "platform/page_items.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>

#include <utility>

class QPainter;

namespace tw {

// A label's picture with see-through parts (a template's transparent colour) drawn over the
// plain fill beneath it is drawn as the two look together: one opaque picture. Nothing on the
// paper changes, but a page without see-through pictures keeps its texts as texts on the way
// to a printer: the print service's PostScript of a page (cups-filters' pdftops, level 2)
// cannot say "see-through", so it turns the whole area of such a picture, the texts over it
// included, into one 300-dot-per-inch image. Each picture is made opaque once per colour
// beneath it and kept here for the pages of a job, so that a PDF still holds it once.
class OpaquePictures
{
public:
    QImage over(const QImage &picture, const QColor &beneath);

private:
    QHash<std::pair<qint64, QRgb>, QImage> made_;
};

// Paints the page with its top-left corner at the painter's origin. The painter's transform
// maps twips to the device: scale it by device units per twip before calling. `opaque` keeps
// the opaque pictures for the pages that follow on the same device.
void renderPage(QPainter &painter, const PageCanvas &page, OpaquePictures &opaque);

// Scales the painter for a device of `dotsPerInch` and paints the page.
void renderPageAt(QPainter &painter, const PageCanvas &page, double dotsPerInchX, double dotsPerInchY,
                  OpaquePictures &opaque);
void renderPageAt(QPainter &painter, const PageCanvas &page, double dotsPerInchX, double dotsPerInchY);

// The page as a picture of `dotsPerInch` (white paper).
QImage renderPageImage(const PageCanvas &page, double dotsPerInch);

// Paints one page of the drawing with its origin at the painter's origin, scaled for a
// device of `dotsPerInch`.
void renderDrawingPage(QPainter &painter, const Drawing &drawing, int page, double dotsPerInchX, double dotsPerInchY);

// A colour as a layout stores it: red in the lowest byte, then green, then blue.
QColor colorFromValue(qint64 value);

// The font a text is drawn in, sized in twips (20 to the point) so that its measures are the
// same on every device. Hinting is off for the same reason.
QFont pageTextFont(const PageText &text);

// What a stored text shows: every "&&" as one "&".
QString shownText(const QString &stored);

// One text in `box` (twips): each CR LF starts a line, "&&" shows as "&", aligned within the
// box as the text asks, in its colour.
void paintPageText(QPainter &painter, const PageText &text, const QRectF &box);

// A picture stretched over `box`. The image itself is handed on, never a scaled copy, so a
// PDF holds each distinct picture once however often it is drawn.
void paintPicture(QPainter &painter, const QRectF &box, const QImage &image);

} // namespace tw
