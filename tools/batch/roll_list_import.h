#pragma once

// Turns a roll list (a CSV file whose header row names the label fields) into saved labels
// of one template. The parse needs no window; making the labels measures the new texts in
// their fonts and so needs a Qt GUI application (offscreen will do).

#include "document/working_folder.h"
#include "document/label_document.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace tw::batch {

// Header names, by field: catalogue, title, subtitle, composer, performer, field5 ... field8.
QString columnName(int field);
std::optional<int> fieldOfColumn(const QString &header);

struct RollListRow
{
    int row = 0; // as a spreadsheet numbers it: the header is row 1
    // Texts as the label document holds them: "&" doubled, line breaks CR LF. Fields without
    // a column are empty.
    std::array<QString, fieldCount> texts;
    std::array<bool, fieldCount> given {};
};

struct RollList
{
    std::vector<RollListRow> rows;
    // Everything refused, each naming its row and column; when there is any, no label may be
    // made from the list.
    QStringList errors;
};

// UTF-8 with or without its byte order mark. Quoted fields may hold commas, quotes and line
// breaks. A character that Windows-1252 cannot hold, a "~" (the saved label file's line-break
// mark) and other control characters are refused.
RollList parseRollList(const QByteArray &csv);

struct ImportResult
{
    QStringList written;  // paths of the saved labels made
    QStringList problems; // labels not made (a name already taken, a file that could not be written)
};

// One saved label per row, of the template's size, fonts and positions, centred fields
// centred for their new texts; names by the saved-label rule. A name already taken, by an
// older file or an earlier row, is reported and left as it is.
ImportResult importRollList(const RollList &list, const WorkingFolder &folder, const QString &templateName,
                            QString *error);

} // namespace tw::batch
