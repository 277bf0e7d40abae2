#pragma once

// The template preview sheets of tarnwick-previews: every template of the working folder's
// "templates", in the order of the template list, as thumbnails in a grid with each name and
// its size in millimetres under it, and a header with the page number on every page.

#include "printing/page_canvas.h"

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

namespace tw::previews {

struct TemplateEntry
{
    QString name;
    QImage thumbnail;            // null when the thumbnail cannot be read
    std::optional<QSizeF> sizeMm; // width x height, from the layout; none when it cannot be read
};

// The templates named by the pictures ("*.twl") in `templatesFolder`, in list order, each with
// its thumbnail and size.
QList<TemplateEntry> readTemplates(const QString &templatesFolder);

// "88 x 45 mm", or "size unknown".
QString sizeCaption(const std::optional<QSizeF> &sizeMm);

inline constexpr int columnsPerPage = 4;
inline constexpr int rowsPerPage = 5;

// US Letter pages in twips, from the top-left corner of the printable area. An empty list
// gives one page that says so.
QList<PageCanvas> contactSheets(const QList<TemplateEntry> &templates, const QString &folderName);

} // namespace tw::previews
