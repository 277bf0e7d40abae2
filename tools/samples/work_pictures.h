#pragma once

// The pictures the installation puts into the working folder besides the templates:
// textures, the browser's placeholders, the swatch sheet, the wizard's and the splash
// window's pictures, the repair-template explanation, and the sample signatures.

#include <QImage>
#include <QString>

#include <vector>

namespace tw::samples {

struct NamedPicture
{
    QString path; // relative to its folder, "/" separated
    QImage image;
};

// "texture01.gif" ... "texture10.gif": papers, linen, laid paper, marbling, canvas.
std::vector<NamedPicture> textures();

QImage placeholderThumbnail(); // "blank.gif": an empty browser slot
QImage whitePicture();         // "blank_white.gif"
QImage windowBackdrop();       // "bg3.gif"

// The background swatch sheet: 657 x 862 pixels, 44 swatches with their colour values.
inline constexpr int swatchSheetWidth = 657;
inline constexpr int swatchSheetHeight = 862;
QImage swatchSheet();

QImage splashLogo();
QImage repairTemplatesPicture(); // 357 x 153: the window's explanation, not to scale
QImage wizardLogo();             // beside the wizard's "Logo" choices
std::vector<NamedPicture> wizardSamples();

// Handwriting-like strokes on a transparent ground.
std::vector<NamedPicture> signatures();

} // namespace tw::samples
