/*
 * Makes one saved label of a template for every row of a CSV list. readRollList feeds the file to
 * libcsv in pieces; the parser calls back into a Scanner, which checks each record and hands the
 * good rows to a function of the caller. importRollList goes through the file twice this way,
 * first only to check it, then to compose the labels into a NewFileBatch, which is committed once
 * the second reading has ended without a refusal. runImportCommand turns the result into messages
 * and an exit code.
 */
#include "roll_list_import.h"

#include "document/label_painter.h"
#include "document/new_file_batch.h"
#include "document/template_files.h"
#include "document/template_loader.h"
#include "document/value_forms.h"
#include "printing/saved_label_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <csv.h>

namespace tw::batch {

namespace {

// The place of a name is the index of its field, so the order must follow that of the document's
// fields. The names are in lower case because fieldOfColumn lowers the header before it compares.
const char *const columnNames[fieldCount] = {"catalogue", "title", "subtitle", "composer", "performer",
                                             "field5",    "field6", "field7",  "field8"};

// Whether Windows-1252 holds the character: the decoder maps every byte to one, so a
// character is held when it comes back from its byte unchanged.
bool codePageHolds(QChar c)
{
    // Looks at one UTF-16 unit, so half of a surrogate pair has to be ruled out by the caller
    // first.
    return decodeText(encodeText(QStringView(&c, 1))) == QString(c);
}

bool isControl(char32_t c)
{
    // Covers 0x00 to 0x1F and 0x7F to 0x9F, line feed and tab included. This is the rule for
    // showing text; which characters a label may hold is decided in refusesNone.
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

QString codeOf(char32_t c)
{
    // Pads to at least four digits and cuts nothing: 7 gives "U+0007", 0x1F600 gives "U+1F600".
    return QStringLiteral("U+") + QString::number(quint32(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// A refused character: itself in quotes and its code, or only its code where the character
// itself would not show or would act on the terminal.
QString describe(char32_t c)
{
    // Half of a surrogate pair is no character of its own and cannot be written out, so it is
    // given by its code too.
    if (isControl(c) || (c >= 0xD800 && c <= 0xDFFF))
        return codeOf(c);
    return QStringLiteral("\"%1\" (%2)").arg(QString::fromUcs4(&c, 1), codeOf(c));
}

// Reads the records of a list as libcsv parses them and turns each into a row at once:
// nothing but the record being read is held.
class Scanner
{
public:
    explicit Scanner(const std::function<bool(const RollListRow &)> &row) : row_(row) {}

    // libcsv takes plain functions, so the callbacks are static and get their Scanner back through
    // the data pointer. The bytes are copied, as the parser reuses its buffer for the next field.
    // An empty field is appended as well, which keeps the later ones in their columns.
    static void onField(void *bytes, size_t length, void *data)
    {
        auto *s = static_cast<Scanner *>(data);
        s->current_.append(QByteArray(static_cast<const char *>(bytes), qsizetype(length)));
    }

    static void onRecord(int, void *data)
    {
        auto *s = static_cast<Scanner *>(data);
        // Counts records, not lines of the file: a quoted field may span several lines, and libcsv
        // passes over blank ones. The counting goes on after a stop, because the parser still
        // finishes the piece it was given; those records are dropped.
        ++s->records_;
        if (!s->stopped_)
            s->record();
        s->current_.clear();
    }

    // Public because readRollList adds its own complaints. Once it holds anything, no further row
    // is handed out.
    QStringList errors;
    int records() const { return records_; }
    bool stopped() const { return stopped_; }

private:
    // Gives nothing for a field that is not UTF-8, after noting the error. The decoder is then
    // reset, or its error would be reported again for the next good field.
    std::optional<QString> decode(const QByteArray &field, int row, const QString &column)
    {
        QString text = utf8_.decode(field);
        if (utf8_.hasError()) {
            utf8_.resetState();
            errors.append(QStringLiteral("row %1, column \"%2\": the text is not UTF-8").arg(row).arg(column));
            return std::nullopt;
        }
        return text;
    }

    void record()
    {
        if (records_ == 1)
            header();
        else
            body(records_);
    }

    // The header names a field for every column.
    void header()
    {
        // A mistake in one column does not end the loop, so a single run lists everything that is
        // wrong with the header.
        QSet<int> seen;
        for (qsizetype i = 0; i < current_.size(); ++i) {
            const auto name = decode(current_[i], 1, QString::number(i + 1));
            if (!name)
                continue;
            const auto field = fieldOfColumn(*name);
            if (!field) {
                errors.append(QStringLiteral("row 1, column %1: \"%2\" names no field (use %3)")
                                  .arg(i + 1)
                                  .arg(shownListText(*name),
                                       QStringLiteral("catalogue, title, subtitle, composer, performer, field5 to field8")));
                continue;
            }
            if (seen.contains(*field))
                errors.append(QStringLiteral("row 1, column %1: \"%2\" is named twice").arg(i + 1).arg(columnName(*field)));
            seen.insert(*field);
            // The entry at position c is the field of column c: a header "title,catalogue" gives
            // 1, 0. A skipped column would shift the later ones, but it has left an error, and
            // then no row is read against this table.
            fieldOf_.push_back(*field);
        }
        // Rows are read against a header that names its fields; a refused header stops here.
        if (!errors.isEmpty())
            stopped_ = true;
    }

    void body(int rowNo)
    {
        // Only surplus columns are refused. A shorter row is accepted, and just the columns it
        // holds are marked as given.
        if (current_.size() > qsizetype(fieldOf_.size())) {
            errors.append(QStringLiteral("row %1: %2 columns, but the header names only %3")
                              .arg(rowNo)
                              .arg(current_.size())
                              .arg(fieldOf_.size()));
            return;
        }
        RollListRow row;
        row.row = rowNo;
        for (qsizetype c = 0; c < current_.size(); ++c) {
            const int field = fieldOf_[size_t(c)];
            const QString column = columnName(field);
            auto text = decode(current_[c], rowNo, column);
            // Goes on with the next column, so each bad field of the row gets its own message.
            if (!text)
                continue;
            // Every kind of line break becomes the field's own, CR LF.
            text->replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            // True means nothing in the text was refused. The check has to come after the line
            // breaks are made plain line feeds, since a carriage return would be refused as a
            // control character.
            if (!refusesNone(*text, rowNo, column))
                continue;
            // For example "A & B", a carriage return and "C" first became "A & B", a line feed and
            // "C", and now become "A && B", CR LF and "C". The line feeds are widened after the
            // check for the same reason.
            text->replace(QLatin1Char('&'), QStringLiteral("&&")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            row.texts[field] = *text;
            row.given[field] = true;
        }
        // Rows go out only while the list is good: once anything is refused, nothing is made.
        if (errors.isEmpty() && !row_(row))
            stopped_ = true;
    }

    // Stops at the first refused character, so a field gives at most one message.
    bool refusesNone(const QString &text, int rowNo, const QString &column)
    {
        for (qsizetype k = 0; k < text.size(); ++k) {
            const QChar ch = text.at(k);
            if (ch == QLatin1Char('~')) {
                errors.append(QStringLiteral("row %1, column \"%2\": a \"~\" cannot be kept (saved labels use it "
                                             "for a line break)")
                                  .arg(rowNo)
                                  .arg(column));
                return false;
            }
            if ((ch.unicode() < 0x20 && ch != QLatin1Char('\n') && ch != QLatin1Char('\t')) || ch.unicode() == 0x7F
                || ch.isSurrogate() || !codePageHolds(ch)) {
                // Puts the two halves of a pair together so that the message names the real
                // character: 0xD83D and 0xDE00 are reported as U+1F600. Every character that needs
                // a pair is refused.
                const char32_t code = ch.isHighSurrogate() && k + 1 < text.size() && text.at(k + 1).isLowSurrogate()
                    ? QChar::surrogateToUcs4(ch, text.at(k + 1))
                    : ch.unicode();
                errors.append(QStringLiteral("row %1, column \"%2\": the character %3 cannot be held in a label")
                                  .arg(rowNo)
                                  .arg(column, describe(code)));
                return false;
            }
        }
        return true;
    }

    // A reference, not a copy: the function must outlive the Scanner. In readRollList both last
    // for the whole call.
    const std::function<bool(const RollListRow &)> &row_;
    // Stateless, so an unfinished sequence at the end of one field is not carried over into the
    // next.
    QStringDecoder utf8_ {QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    // The fields of the record being read, emptied when it ends.
    QList<QByteArray> current_;
    std::vector<int> fieldOf_;
    int records_ = 0;
    // Set by a refused header or by a row function that returns false. Only the first of these
    // leaves an error.
    bool stopped_ = false;
};

} // namespace

QString columnName(int field)
{
    // An index outside the fields gives an empty string instead of reading past the table.
    return field >= 0 && field < fieldCount ? QString::fromLatin1(columnNames[field]) : QString();
}

std::optional<int> fieldOfColumn(const QString &header)
{
    // Blanks around the name and its case do not matter: " Title " finds field 1.
    const QString name = header.trimmed().toLower();
    for (int i = 0; i < fieldCount; ++i)
        if (name == QLatin1String(columnNames[i]))
            return i;
    return std::nullopt;
}

QString shownListText(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    // Goes by whole characters, so a surrogate pair is not split. Control characters become their
    // codes, so a line feed in a name shows as U+000A and the message stays on one line.
    for (const char32_t c : text.toUcs4()) {
        if (isControl(c))
            shown += codeOf(c);
        else
            shown += QString::fromUcs4(&c, 1);
    }
    return shown;
}

// An empty result means the list is good, or that the row function ended the reading itself. Rows
// go out while the file is still being read: with a mistake in row 5, rows 2 to 4 have already
// reached the function, so the caller must be able to drop what it made of them.
QStringList readRollList(QIODevice &csv, const std::function<bool(const RollListRow &)> &row)
{
    Scanner scanner(row);
    csv_parser parser;
    // Strict mode makes misplaced quotes an error, and the second flag does the same for a file
    // that ends inside a quoted field. By default libcsv would accept both.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        return {QStringLiteral("the CSV reader could not be started")};
    // A piece at a time: libcsv keeps only the field it is in.
    constexpr qint64 pieceSize = 64 * 1024;
    QByteArray piece;
    bool first = true;
    int status = CSV_SUCCESS;
    QString readError;
    while (!scanner.stopped()) {
        piece = csv.read(pieceSize);
        if (piece.isEmpty()) {
            // An empty read before the end is a failed read, not the end of the list.
            if (!csv.atEnd())
                readError = csv.errorString();
            break;
        }
        qsizetype from = 0;
        // The byte order mark is three bytes long and a read may bring fewer, so the first piece
        // is filled up before it is compared. Left in place, the mark would stand before the quote
        // of a quoted first column, which strict mode refuses.
        if (first) {
            first = false;
            while (piece.size() < 3 && !csv.atEnd()) {
                const QByteArray more = csv.read(pieceSize);
                if (more.isEmpty())
                    break;
                piece += more;
            }
            if (piece.startsWith("\xEF\xBB\xBF"))
                from = 3;
        }
        const size_t length = size_t(piece.size() - from);
        // The parser returns how many bytes it took; fewer than it was given means it stopped at
        // an error.
        if (csv_parse(&parser, piece.constData() + from, length, Scanner::onField, Scanner::onRecord, &scanner) != length) {
            status = csv_error(&parser);
            break;
        }
    }
    // Delivers the last record when no line break ends the file. After a failed read or a stop it
    // is skipped, since what the parser still holds may be only part of a record.
    if (status == CSV_SUCCESS && readError.isEmpty() && !scanner.stopped())
        status = csv_fini(&parser, Scanner::onField, Scanner::onRecord, &scanner) == 0 ? CSV_SUCCESS : csv_error(&parser);
    // Every way out of the loop passes here, so the parser's memory is freed before any of the
    // returns below.
    csv_free(&parser);
    if (!readError.isEmpty())
        return {QStringLiteral("the file cannot be read: %1").arg(readError)};
    if (status != CSV_SUCCESS) {
        // The count holds the finished records, so the broken one is the next: after 2 good
        // records the message says row 3.
        scanner.errors.append(QStringLiteral("row %1: the CSV cannot be read (%2)")
                                  .arg(scanner.records() + 1)
                                  .arg(QString::fromLatin1(csv_strerror(status))));
        return scanner.errors;
    }
    // An empty file is refused, but a header without rows is a good list of no labels.
    if (scanner.records() == 0)
        scanner.errors.append(QStringLiteral("the file has no header row"));
    return scanner.errors;
}

RollList parseRollList(const QByteArray &csv)
{
    RollList list;
    // QBuffer wants an array it could write to, so it gets a copy of its own; the bytes are
    // shared, not duplicated, as long as nobody writes.
    QByteArray bytes = csv;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    list.errors = readRollList(buffer, [&](const RollListRow &row) {
        list.rows.push_back(row);
        return true;
    });
    // Rows before the first mistake were already collected, so they are dropped: the list has
    // either errors or rows.
    if (!list.errors.isEmpty())
        list.rows.clear();
    return list;
}

namespace {

// What all rows share: the document each label starts from and the place the labels are written
// to.
struct Template
{
    LabelDocument base;
    QString labels; // the folder its saved labels go into
};

// Every failure puts its reason into *error, which therefore must not be null.
std::optional<Template> loadTemplate(const WorkingFolder &folder, const QString &templateName, QString *error)
{
    auto fail = [&](const QString &why) -> std::optional<Template> {
        *error = why;
        return std::nullopt;
    };
    // The name comes from the command line and becomes a path: one plain name only.
    if (templateName.isEmpty() || templateName.contains(QLatin1Char('/')) || templateName.contains(QLatin1Char('\\'))
        || templateName == QLatin1String(".") || templateName == QLatin1String(".."))
        return fail(QStringLiteral("\"%1\" is no template name").arg(templateName));
    QString why;
    const QString layoutPath = folder.layout(templateName);
    const auto bytes = readWholeFile(layoutPath, &why);
    if (!bytes)
        return fail(QStringLiteral("the template %1 has no layout in %2 (%3)")
                        .arg(templateName, QDir::toNativeSeparators(folder.templates()), why));
    const auto record = readLayout(*bytes, &why);
    if (!record)
        return fail(QStringLiteral("the layout of the template %1 cannot be read: %2").arg(templateName, why));
    // The same rule as the template loader's: a label of no size, or larger than any sheet
    // of labels, is no label.
    if (!isUsableLabelSize(record->widthMm) || !isUsableLabelSize(record->heightMm))
        return fail(QStringLiteral("the layout %1 gives the label a size of %2 x %3 mm; a label must be larger than 0 "
                                   "and at most %4 mm each way")
                        .arg(QDir::toNativeSeparators(layoutPath))
                        .arg(record->widthMm)
                        .arg(record->heightMm)
                        .arg(largestLabelMm));
    Template t;
    applyLayout(*record, t.base);
    // The size in twips is needed later, when centred fields are placed within the width.
    t.base.pictureWidthTwips = twipsFromMm(record->widthMm);
    t.base.pictureHeightTwips = twipsFromMm(record->heightMm);
    // The height alone decides which of the saved-label folders the labels go into.
    t.labels = savedLabelFolder(folder, savedLabelKind(record->heightMm));
    return t;
}

QString fieldShown(int field)
{
    return columnName(field);
}

} // namespace

// The result tells failures apart: "refused" holds mistakes in the list and "error" any other
// reason to stop, both with nothing saved; "problems" holds labels that were not saved while
// others may have been, and "warnings" only informs.
ImportResult importRollList(const QString &csvPath, const WorkingFolder &folder, const QString &templateName,
                            DiskSync &sync, const ImportStepHook &step)
{
    ImportResult result;
    QFile csv(csvPath);
    // Closing and opening again puts the file back at its start for the second reading.
    auto openList = [&]() {
        csv.close();
        if (!csv.open(QIODevice::ReadOnly)) {
            result.error = QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(csvPath), csv.errorString());
            return false;
        }
        return true;
    };

    // First the whole list is checked, so that a refused character anywhere leaves nothing
    // written; the rows are not kept, they are read again below.
    if (!openList())
        return result;
    // Always asks for the next row, so the check reaches the end of the list.
    result.refused = readRollList(csv, [](const RollListRow &) { return true; });
    if (!result.refused.isEmpty())
        return result;

    const auto loaded = loadTemplate(folder, templateName, &result.error);
    if (!loaded)
        return result;
    const LabelDocument &base = loaded->base;

    NewFileBatch batch(sync);
    if (!batch.begin(loaded->labels, &result.error))
        return result;
    if (!openList())
        return result;

    // One flag for each field, so a hidden field is warned about once and not for every row.
    std::array<bool, fieldCount> warned {};
    int written = 0;
    QString why;
    const QStringList refusedNow = readRollList(csv, [&](const RollListRow &row) {
        // Each row starts from a fresh copy. A field made visible or resized for one row would
        // otherwise stay so for the next.
        LabelDocument doc = base;
        for (int i = 0; i < fieldCount; ++i) {
            TextField &f = doc.fields[i];
            // Set for every field, also for those the list has no column for, so a text of the
            // template's own is not carried into the label.
            f.text = row.texts[i];
            const bool hasText = row.given[i] && !row.texts[i].isEmpty();
            // An added field the template keeps hidden comes up when the list gives it a text,
            // as the add-field command would show it; a base field stays as the template has
            // it, and its text does not print.
            if (isAddedField(i) && hasText)
                f.visible = true;
            if (!isAddedField(i) && hasText && !f.visible && !warned[i]) {
                warned[i] = true;
                result.warnings.append(QStringLiteral("column \"%1\": the template %2 keeps its %1 field hidden; "
                                                      "its texts are saved but do not print")
                                           .arg(fieldShown(i), templateName));
            }
            // Fitting comes before centring, because the centred position is worked out from the
            // new width.
            fitFieldToText(f);
            if (doc.fieldCentred[i])
                f.left = centredLeft(doc.pictureWidthTwips, f.width);
        }
        LabelSession session;
        session.replace(doc);
        session.editor.currentTemplate = templateName;
        // The name is built from the template, the catalogue and the title, so two rows alike in
        // both ask for the same file name.
        const QString name = savedLabelFileName(templateName, doc.fields[0].text, doc.fields[1].text);
        // A name already taken or a failed write costs only this row; the reading goes on with the
        // next.
        switch (batch.add(name, composeSavedLabel(savedLabelFromSession(session, folder)), &why)) {
        case NewFileBatch::Added::Taken:
            result.problems.append(QStringLiteral("row %1: a saved label named \"%2\" exists already; it is kept and this "
                                                  "row is not saved")
                                       .arg(row.row)
                                       .arg(shownListText(shownSavedLabelName(name))));
            break;
        case NewFileBatch::Added::Failed:
            result.problems.append(QStringLiteral("row %1: the saved label cannot be written: %2").arg(row.row).arg(why));
            break;
        case NewFileBatch::Added::Written:
            ++written;
            if (step)
                step(ImportStep::Written, written);
            break;
        }
        return true;
    });
    // The list changed between the two readings: nothing of it is kept.
    if (!refusedNow.isEmpty()) {
        // The problems and warnings gathered so far belong to labels that are given up, so only
        // the refusal is reported.
        result.refused = refusedNow;
        result.problems.clear();
        result.warnings.clear();
        return result;
    }

    if (step)
        batch.setNamedHook([&step](int named) { step(ImportStep::Named, named); });
    // Labels count as saved only from here. A name that was free when its row was added can be
    // taken by now, which is why the number saved comes from the commit and not from the count of
    // written files.
    const NewFileBatch::Committed committed = batch.commit();
    result.saved = committed.named;
    for (const QString &name : committed.taken)
        result.problems.append(QStringLiteral("a saved label named \"%1\" was made by another program meanwhile; it is "
                                              "kept and the list's is not saved")
                                   .arg(shownListText(shownSavedLabelName(name))));
    if (!committed.ok)
        result.problems.append(QStringLiteral("the saved labels could not all be made safe on the disk: %1").arg(committed.error));
    return result;
}

// Gives the exit code. Refusals are looked at first, then the error; in both cases nothing was
// saved.
int runImportCommand(const QString &csvPath, const WorkingFolder &folder, const QString &templateName, DiskSync &sync,
                     const std::function<void(const QString &)> &say, const ImportStepHook &step)
{
    // There is no code for a wrong command line, as the arguments have been checked before this is
    // called.
    enum Exit { Done = 0, Refused = 2, Partial = 3 };
    const ImportResult result = importRollList(csvPath, folder, templateName, sync, step);
    if (!result.refused.isEmpty()) {
        for (const QString &e : result.refused)
            say(csvPath + QStringLiteral(": ") + e);
        say(QStringLiteral("tarnwick-batch: nothing was saved"));
        return Refused;
    }
    if (!result.error.isEmpty()) {
        say(QStringLiteral("tarnwick-batch: ") + result.error);
        return Refused;
    }
    for (const QString &w : result.warnings)
        say(csvPath + QStringLiteral(": warning: ") + w);
    for (const QString &p : result.problems)
        say(csvPath + QStringLiteral(": ") + p);
    say(QStringLiteral("tarnwick-batch: %1 saved labels made").arg(result.saved));
    // Warnings leave the exit code at Done; one problem is enough for Partial. With 10 rows and 1
    // name taken, 9 labels are reported and the code is 3.
    return result.problems.isEmpty() ? Done : Partial;
}

} // namespace tw::batch
