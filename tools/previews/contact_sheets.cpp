/*
 * Lays out templates as a grid of thumbnails on as many pages as they need. readTemplates gathers
 * a name, a picture and a size for each template; contactSheets splits that list into pages and
 * has placeEntry fill one cell for each entry. A picture or size that cannot be read does not drop
 * the entry: the cell shows a framed name or "size unknown" instead. The pages are built as lists
 * of items, all placed by the measures below, so a change to one measure moves everything that
 * depends on it.
 */
#include "previews/contact_sheets.h"

#include "document/working_folder.h"
#include "document/template_catalogue.h"
#include "document/template_files.h"
#include "document/value_forms.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace tw::previews {

namespace {

// Letter paper less a quarter inch on each side, the margin every printer can print to.
constexpr double pageWidth = 8.0 * 1440;
constexpr double pageHeight = 10.5 * 1440;
constexpr double headerHeight = 600;
// In numbers, a cell is 11520 / 4 = 2880 wide and (15120 - 600) / 5 = 2904 high.
constexpr double cellWidth = pageWidth / columnsPerPage;
constexpr double cellHeight = (pageHeight - headerHeight) / rowsPerPage;
// Room for two caption lines of 240 each, the name and the size; placeEntry relies on this sum.
constexpr double captionHeight = 480;
constexpr double cellGap = 120;

// Doubles each "&" in a copy of the text, the form in which label texts hold a plain ampersand:
// "Rock & Roll" goes in as "Rock && Roll". Callers therefore pass names undoubled.
PageItem textItem(const QString &text, const QRectF &box, double size, bool bold = false)
{
    PageItem item;
    item.kind = PageItemKind::Text;
    item.box = box;
    item.text.text = QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
    item.text.fontName = QStringLiteral("Arial");
    item.text.fontSize = size;
    item.text.bold = bold;
    item.text.alignment = int(Alignment::Centre);
    return item;
}

PageItem frameItem(const QRectF &box)
{
    PageItem item;
    item.kind = PageItemKind::Line;
    item.box = box;
    return item;
}

// Slots run left to right, then down: slot 6 is column 2, row 1, with its corner at 5760, 3504.
// The slot must be below columnsPerPage * rowsPerPage, or the cell falls below the page.
void placeEntry(PageCanvas &page, const TemplateEntry &entry, int slot)
{
    const int column = slot % columnsPerPage;
    const int row = slot / columnsPerPage;
    const QRectF cell(column * cellWidth, headerHeight + row * cellHeight, cellWidth, cellHeight);
    const QRectF pictureArea(cell.left() + cellGap, cell.top() + cellGap, cell.width() - 2 * cellGap,
                             cell.height() - captionHeight - 2 * cellGap);
    if (entry.thumbnail.isNull()) {
        // A framed placeholder with the name, so that a template is never missing from the sheet.
        page.add(frameItem(pictureArea));
        // The box is 300 high and starts 150 above the centre, which puts the name in the middle
        // of the frame.
        page.add(textItem(entry.name, QRectF(pictureArea.left(), pictureArea.center().y() - 150, pictureArea.width(), 300), 8));
    } else {
        // Fits the picture into the area without distorting it, enlarging small ones too: 400 x
        // 200 pixels in an area of 2640 x 2184 becomes 2640 x 1320. Only the box is scaled; the
        // image keeps its pixels.
        QSizeF size = QSizeF(entry.thumbnail.size()).scaled(pictureArea.size(), Qt::KeepAspectRatio);
        PageItem picture;
        picture.kind = PageItemKind::Picture;
        picture.box = QRectF(QPointF(pictureArea.center().x() - size.width() / 2, pictureArea.center().y() - size.height() / 2), size);
        picture.image = entry.thumbnail;
        page.add(picture);
    }
    // The captions start 60 below the picture area and end 60 above the cell's bottom edge.
    const double captionTop = cell.bottom() - captionHeight - cellGap / 2;
    page.add(textItem(entry.name, QRectF(cell.left(), captionTop, cell.width(), 240), 8, true));
    page.add(textItem(sizeCaption(entry.sizeMm), QRectF(cell.left(), captionTop + 240, cell.width(), 240), 8));
}

} // namespace

QList<TemplateEntry> readTemplates(const QString &templatesFolder)
{
    TemplateCatalogue catalogue;
    catalogue.buildFromPictures(templatesFolder);
    // absolutePath() drops the last part of the path, so "/w/templates" gives "/w", the working
    // folder. A path ending in a slash would keep "templates".
    const WorkingFolder folder(QFileInfo(templatesFolder).absolutePath());
    QList<TemplateEntry> entries;
    for (const QString &name : catalogue.names()) {
        TemplateEntry entry;
        entry.name = name;
        QImageReader reader(folder.thumbnail(name));
        // A failed read gives a null image, which placeEntry takes as the sign to draw the
        // placeholder.
        entry.thumbnail = reader.read();
        if (const auto bytes = readWholeFile(folder.layout(name))) {
            // A size is set only when both measures are above zero; otherwise it stays empty and
            // the entry is still listed.
            if (const auto header = readLayoutHeader(*bytes, 2); header && header->widthMm > 0 && header->heightMm > 0)
                entry.sizeMm = QSizeF(header->widthMm, header->heightMm);
        }
        entries.append(entry);
    }
    return entries;
}

QString sizeCaption(const std::optional<QSizeF> &sizeMm)
{
    if (!sizeMm)
        return QStringLiteral("size unknown");
    // Rounds to whole millimetres, halves upward: 88.4 by 44.5 is shown as "88 x 45 mm".
    return QStringLiteral("%1 x %2 mm").arg(std::lround(sizeMm->width())).arg(std::lround(sizeMm->height()));
}

QList<PageCanvas> contactSheets(const QList<TemplateEntry> &templates, const QString &folderName)
{
    constexpr int perPage = columnsPerPage * rowsPerPage;
    // Rounds up to whole pages: 41 templates give (41 + 19) / 20 = 3. An empty list gives 0,
    // raised to 1 so that its header still has a page.
    const int pageCount = std::max<int>(1, int((templates.size() + perPage - 1) / perPage));
    QList<PageCanvas> pages;
    for (int p = 0; p < pageCount; ++p) {
        PageCanvas page;
        page.size = QSizeF(pageWidth, pageHeight);
        const QString header = templates.isEmpty()
                                   ? QStringLiteral("No templates in %1").arg(folderName)
                                   : QStringLiteral("Tarnwick templates in %1 - page %2 of %3").arg(folderName).arg(p + 1).arg(pageCount);
        page.add(textItem(header, QRectF(0, 120, pageWidth, 360), 11, true));
        for (int slot = 0; slot < perPage; ++slot) {
            // The index continues across pages: page index 2, slot 0 is entry 40. Running past the
            // end leaves the rest of the last page blank.
            const qsizetype i = qsizetype(p) * perPage + slot;
            if (i >= templates.size())
                break;
            placeEntry(page, templates[i], slot);
        }
        pages.append(page);
    }
    return pages;
}

} // namespace tw::previews
