#pragma once

// Turns a template design into its picture and its layout.

#include "samples/template_designs.h"

#include "document/label_document.h"

#include <QImage>

namespace tw::samples {

// Full-size pictures carry five pixels per millimetre: sharp enough on screen and on paper,
// small enough to keep the library a few megabytes.
inline constexpr double picturePixelsPerMm = 5;
inline constexpr int thumbnailWidth = 120;

struct TemplateArtwork
{
    // Transparent where the label's background colour or texture shows (labels with a
    // background colour), opaque throughout for labels with a fixed background.
    QImage picture;
    LabelDocument layout;
};

TemplateArtwork drawTemplate(const TemplateDesign &design, double pixelsPerMm = picturePixelsPerMm);

// The picture as the label shows it: over its background colour and texture.
QImage flattenedPicture(const TemplateArtwork &artwork, const QImage &texture = QImage());
// The browser's thumbnail: the flattened picture, thumbnailWidth pixels wide.
QImage thumbnailOf(const QImage &flattened);

} // namespace tw::samples
