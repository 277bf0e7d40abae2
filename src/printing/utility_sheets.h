#pragma once

// The utility printouts of the Utilities window that are not labels: the font sample sheet,
// the roll-leader and box end-cap repair templates (drawings in inches or millimetres) and
// the background swatch sheet (the stored sheet picture as one page).

#include "document/working_folder.h"
#include "printing/page_canvas.h"
#include "printing/sheet_drawing.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace tw {

// ---- Font sample sheet --------------------------------------------------------------------

// The sample printed in each font, cut from its end to fit.
QString fontSampleText();
inline constexpr double fontSampleMaxTwips = 7000;

// The name column: the name right-aligned in 30 characters (a longer name loses its
// beginning), followed by two blanks.
QString fontNameColumn(const QString &fontName);
// The sample as printed in `fontName` at 12 points: cut, one character at a time from its
// end, until it measures at most 7000 twips.
QString cutFontSample(const QString &fontName, const TextMeasure &measure);

// One line for each font of the font list, in list order: the name in Courier New 9 points,
// then the sample in its own font at 12 points.
Drawing fontSampleSheet(const QStringList &fontList, const TextMeasure &measure = measureOnScreen);

// ---- Repair templates -----------------------------------------------------------------------

QString rollLeaderPaperMessage();
// Legal paper, inches: the pointed end of a leader 11.3 inches wide and four lines of advice.
Drawing rollLeaderTemplate(const TextMeasure &measure = measureOnScreen);

QString endCapWidthPrompt();
QString endCapHeightPrompt();
QString endCapPaperMessage();
// A typed size as the prompts take it: its number, 0 when it is none (or was cancelled).
double endCapEntry(const std::optional<QString> &typed);
bool endCapWidthAccepted(double widthMm);   // 10 to 100 mm
bool endCapHeightAccepted(double heightMm); // 35 to 80 mm
// Legal paper, millimetres: the cap face with a flap on each side and one below it.
Drawing boxEndCap(double widthMm, double heightMm);

// ---- Swatch sheet ---------------------------------------------------------------------------

// The stored sheet picture, 657 x 862 pixels.
QString swatchSheetPicturePath(const WorkingFolder &folder);
inline constexpr double swatchTwipsPerPixel = 15;
// The picture at 15 twips per pixel at the page's top-left corner, the page as large as the
// picture (9855 x 12930 twips for the stored sheet).
PageCanvas swatchSheetPage(const QImage &sheet);

// ---- Repair-template window ---------------------------------------------------------------

QString repairTemplatesPicturePath(const WorkingFolder &folder);

} // namespace tw
