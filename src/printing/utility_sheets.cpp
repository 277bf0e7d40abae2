/*
 * Builds the utility sheets and the texts around them, without printing anything. The drawn sheets
 * each fill a SheetDrawer, whose unit, line width and font hold for the calls that follow, and
 * return what finish() gives. The swatch sheet is a page holding one picture. The end cap's sizes
 * must pass through endCapEntry() and the two range checks first, as boxEndCap() draws whatever it
 * is given.
 */
#include "printing/utility_sheets.h"

#include "document/value_forms.h"

#include <QDir>

namespace tw {

QString fontSampleText()
{
    return QStringLiteral("1234567890 ABCDEFGHIJKLMabcdefghijklmNOPQRSTUVWXYZnopqrstuvwxyz 1234567890 "
                          "ABCabcDEFdefGHIghiJKLjklMNOmnoPQRpqrSTUstuVWXYZvwxyz");
}

QString fontNameColumn(const QString &fontName)
{
    // The 43 blanks exceed the column's 30, so even an empty name fills it. "Arial" comes out as
    // 25 blanks and the name; a name of 35 characters loses its first five.
    const QString padded = QString(43, QLatin1Char(' ')) + fontName;
    return padded.right(30) + QStringLiteral("  ");
}

QString cutFontSample(const QString &fontName, const TextMeasure &measure)
{
    DrawingFont font;
    font.name = fontName;
    font.size = 12;
    QString sample = fontSampleText();
    // The test for an empty sample ends the loop even when a single character measures too wide.
    while (!sample.isEmpty() && measure(sample, font).width() > fontSampleMaxTwips)
        sample.chop(1);
    return sample;
}

Drawing fontSampleSheet(const QStringList &fontList, const TextMeasure &measure)
{
    SheetDrawer drawer(measure);
    // The first line goes out in whatever font the printer has at this moment.
    drawer.print(QStringLiteral("~"));
    // Starts from the drawer's own font, so its name is kept while size and styles are set.
    DrawingFont font = drawer.font();
    font.size = 12;
    font.bold = font.italic = font.underline = false;
    drawer.setFont(font);
    for (const QString &name : fontList) {
        drawer.setFont(DrawingFont{QStringLiteral("Courier New"), 9, false, false, false});
        // The false keeps the line open, so that the sample lands beside the name.
        drawer.print(fontNameColumn(name), false);
        const QString sample = cutFontSample(name, measure);
        drawer.setFont(DrawingFont{name, 12, false, false, false});
        drawer.print(sample);
    }
    return drawer.finish();
}

QString rollLeaderPaperMessage()
{
    return QStringLiteral("Insert 8.5 x 14 paper into printer");
}

Drawing rollLeaderTemplate(const TextMeasure &measure)
{
    SheetDrawer drawer(measure);
    drawer.setUnit(DrawingUnit::Inches);
    drawer.setDrawWidth(3);
    drawer.setPaper(QPageSize::Legal);
    // Both slanted edges start at the point, 6.5 inches down, and end 5.65 inches above and below
    // it, which keeps the point centred.
    drawer.line({0.5, 6.5}, {5.0, 0.85});
    drawer.line({0.5, 6.5}, {5.0, 12.15});
    drawer.line({5.0, 0.85}, {8.0, 0.85});
    drawer.line({5.0, 12.15}, {8.0, 12.15});
    drawer.setFont(DrawingFont{QStringLiteral("Times New Roman"), 14, true, false, false});
    const std::pair<double, const char *> lines[] = {
        {5.0, "Cut out this template and place over then end of "},
        {5.5, "a torn roll leader. Cut the leader using the template"},
        {6.0, "to ensure that the point is centered for proper"},
        {6.5, "placement of a new tab and ring."},
    };
    for (const auto &[y, text] : lines) {
        drawer.point({3.0, y});
        drawer.print(QString::fromLatin1(text));
    }
    return drawer.finish();
}

QString endCapWidthPrompt()
{
    return QStringLiteral("Enter width in mm.");
}

QString endCapHeightPrompt()
{
    return QStringLiteral("Enter Height in mm.");
}

QString endCapPaperMessage()
{
    return QStringLiteral("Insert heavy paper into printer, then click <OK>");
}

double endCapEntry(const std::optional<QString> &typed)
{
    // 0 lies outside both accepted ranges, so a cancelled or blank entry is refused by the same
    // checks as a wrong size.
    if (!typed || typed->trimmed().isEmpty())
        return 0;
    return parseNumber(typed->trimmed().toLatin1()).value_or(0);
}

bool endCapWidthAccepted(double widthMm)
{
    // Both limits are accepted, and a value that is not a number fails the comparison.
    return widthMm >= 10 && widthMm <= 100;
}

bool endCapHeightAccepted(double heightMm)
{
    return heightMm >= 35 && heightMm <= 80;
}

Drawing boxEndCap(double w, double h)
{
    SheetDrawer drawer;
    drawer.setUnit(DrawingUnit::Millimetres);
    drawer.setDrawWidth(3);
    drawer.setPaper(QPageSize::Legal);
    // The two rectangles overlap in the cap face. For w = 60 and h = 50 they span 50 to 150 by 10
    // to 60 and 70 to 130 by 10 to 80, so the face is 60 x 50 and each flap sticks out 20 mm.
    drawer.rectangle({50, 10}, {w + 90, h + 10});
    drawer.rectangle({70, 10}, {w + 70, h + 30});
    // These four lines run half a millimetre inside the flaps' edges, beside the corners cut out
    // below: for h = 50 the first two lie at 59.5, not 60.
    drawer.line({50, h + 9.5}, {70.5, h + 9.5});
    drawer.line({w + 69.5, h + 9.5}, {w + 90, h + 9.5});
    drawer.line({70.5, h + 9.5}, {70.5, h + 30});
    drawer.line({w + 69.5, h + 9.5}, {w + 69.5, h + 30});
    return drawer.finish();
}

QString swatchSheetPicturePath(const WorkingFolder &folder)
{
    return folder.programPicture(QStringLiteral("swatch_sheet.gif"));
}

PageCanvas swatchSheetPage(const QImage &sheet)
{
    PageCanvas page;
    page.layout = PageCanvas::Layout::SingleSlot;
    // A picture of 100 x 200 pixels makes a page of 1500 x 3000 twips. A null image would make an
    // empty page, so callers check for one first.
    page.size = QSizeF(sheet.size()) * swatchTwipsPerPixel;
    PageItem picture;
    picture.kind = PageItemKind::Picture;
    picture.box = QRectF(QPointF(0, 0), page.size);
    picture.image = sheet;
    page.add(picture);
    return page;
}

QString repairTemplatesPicturePath(const WorkingFolder &folder)
{
    return folder.programPicture(QStringLiteral("repair_templates.gif"));
}

} // namespace tw
