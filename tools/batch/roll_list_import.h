#pragma once

// Turns a roll list (a CSV file whose header row names the label fields) into saved labels
// of one template. The list is read as a stream, row by row, and never held whole. The
// parse needs no window; making the labels measures the new texts in their fonts and so
// needs a Qt GUI application (offscreen will do).

#include "document/working_folder.h"
#include "document/label_document.h"
#include "platform/disk_sync.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;

namespace tw::batch {

// Header names, by field: catalogue, title, subtitle, composer, performer, field5 ... field8.
QString columnName(int field);
std::optional<int> fieldOfColumn(const QString &header);

// A text from the list as a message shows it: a control character (a NUL, an escape) would
// cut the message short or act on the terminal, so each shows as its code ("U+0000").
QString shownListText(const QString &text);

struct RollListRow
{
    int row = 0; // as a spreadsheet numbers it: the header is row 1
    // Texts as the label document holds them: "&" doubled, line breaks CR LF. Fields without
    // a column are empty.
    std::array<QString, fieldCount> texts;
    std::array<bool, fieldCount> given {};
};

// Reads a roll list from `csv` in pieces. UTF-8 with or without its byte order mark. Quoted
// fields may hold commas, quotes and line breaks. A character that Windows-1252 cannot hold,
// a "~" (the saved label file's line-break mark) and other control characters are refused.
// Each row is handed to `row` as soon as it is read, as long as nothing has been refused;
// the result is everything refused, each naming its row and column (none: the list is
// good). `row` returning false stops the reading.
QStringList readRollList(QIODevice &csv, const std::function<bool(const RollListRow &)> &row);

struct RollList
{
    std::vector<RollListRow> rows;
    // Everything refused; when there is any, no label may be made from the list.
    QStringList errors;
};

// The same over bytes held whole (small lists, tests).
RollList parseRollList(const QByteArray &csv);

// Where a test may stop the import: after a row's file was written (staged), and after a
// file was given its name.
enum class ImportStep { Written, Named };
using ImportStepHook = std::function<void(ImportStep step, int count)>;

struct ImportResult
{
    QStringList refused;  // the list was refused and nothing was saved: each reason, naming row and column
    QString error;        // the import could not run (no template, no folder); nothing was saved
    int saved = 0;        // saved labels made, and on the disk
    QStringList problems; // labels not made (a name already taken, a file that could not be written)
    QStringList warnings; // made, but something of the list does not print
};

// One saved label per row of the file `csvPath`, of the template's size, fonts and
// positions, centred fields centred for their new texts; names by the saved-label rule. A
// name already taken, by an older file or an earlier row, is reported and left as it is.
// The list is read twice: once to refuse it before anything is written, then to write. The
// labels are on the disk (one sync for the batch, through `sync`) when this returns with
// `saved` counted; a column for a base field the template keeps hidden is warned of once.
ImportResult importRollList(const QString &csvPath, const WorkingFolder &folder, const QString &templateName,
                            DiskSync &sync, const ImportStepHook &step = {});

// The import as `tarnwick-batch import` runs it, its messages given to `say`; the result is
// the exit code.
int runImportCommand(const QString &csvPath, const WorkingFolder &folder, const QString &templateName, DiskSync &sync,
                     const std::function<void(const QString &)> &say, const ImportStepHook &step = {});

} // namespace tw::batch
