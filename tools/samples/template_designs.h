#pragma once

// The sample template library: what each label looks like and how its fields are laid out.
// Every label is synthetic, drawn by our own code; maker names appear only as plain lettering.

#include "samples/artwork.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace tw::samples {

// How the picture file ends. Pictures that reached users through text-mode copies or old
// writers end in stray bytes, and the loader must still show them.
enum class PictureTail {
    Trailer,         // an ordinary GIF
    ExtraBytes,      // two bytes (CR LF) after the trailer
    ReplacedTrailer, // the block terminator and trailer overwritten by CR LF
};

enum class FieldPlan {
    Classic,    // catalogue number at the right, everything else centred
    Typewriter, // typewriter catalogue number, composer and performer on one line
    Bold,       // every field centred, large title
    Compact,    // small sizes for small labels, composer and performer on one line
};

struct TemplateDesign
{
    QString name;
    double heightMm = 60;
    double widthMm = 60;
    QString maker;           // the word in the title band
    QStringList topLines;    // small lines under the band
    QString wording;         // a line above the company lines, in the accent colour
    QStringList bottomLines; // company lines along the bottom
    QColor paper;            // the paper; the layout's background colour unless fixed
    QColor ink;              // border and lettering
    QColor accent;           // band and wording
    QColor starColour;
    int stars = 0;
    BorderStyle border = BorderStyle::Double;
    QColor innerBorder; // a second, plain frame inside the border when valid
    BandShape band = BandShape::Bar;
    bool emblem = false;
    bool sprigs = false;
    // Background colour 0 in the layout: the paper is part of the picture and the label
    // cannot be recoloured.
    bool fixedBackground = false;
    QString texture = QStringLiteral("none");
    qint64 textColor = 0;
    FieldPlan plan = FieldPlan::Classic;
    PictureTail tail = PictureTail::Trailer;
};

std::vector<TemplateDesign> sampleTemplates();

// The designs the Ampico wizard's first screen shows, one per family: Style 1, Style 2,
// Style 3 and Ampico B.
std::vector<TemplateDesign> wizardSampleDesigns();

} // namespace tw::samples
