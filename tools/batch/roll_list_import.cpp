#include "roll_list_import.h"

#include "document/label_painter.h"
#include "document/template_files.h"
#include "document/value_forms.h"
#include "printing/saved_label_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <csv.h>

namespace tw::batch {

namespace {

const char *const columnNames[fieldCount] = {"catalogue", "title", "subtitle", "composer", "performer",
                                             "field5",    "field6", "field7",  "field8"};

struct Collector
{
    std::vector<QList<QByteArray>> records;
    QList<QByteArray> current;
};

void onField(void *bytes, size_t length, void *data)
{
    auto *c = static_cast<Collector *>(data);
    c->current.append(QByteArray(static_cast<const char *>(bytes), qsizetype(length)));
}

void onRecord(int, void *data)
{
    auto *c = static_cast<Collector *>(data);
    c->records.push_back(std::move(c->current));
    c->current.clear();
}

// Whether Windows-1252 holds the character: the decoder maps every byte to one, so a
// character is held when it comes back from its byte unchanged.
bool codePageHolds(QChar c)
{
    return decodeText(encodeText(QStringView(&c, 1))) == QString(c);
}

QString describe(char32_t c)
{
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(QString::fromUcs4(&c, 1), QString::number(quint32(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace

QString columnName(int field)
{
    return field >= 0 && field < fieldCount ? QString::fromLatin1(columnNames[field]) : QString();
}

std::optional<int> fieldOfColumn(const QString &header)
{
    const QString name = header.trimmed().toLower();
    for (int i = 0; i < fieldCount; ++i)
        if (name == QLatin1String(columnNames[i]))
            return i;
    return std::nullopt;
}

RollList parseRollList(const QByteArray &csvBytes)
{
    RollList list;
    QByteArray bytes = csvBytes;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    Collector collector;
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        list.errors.append(QStringLiteral("the CSV reader could not be started"));
        return list;
    }
    const size_t parsed = csv_parse(&parser, bytes.constData(), size_t(bytes.size()), onField, onRecord, &collector);
    int status = parsed == size_t(bytes.size()) ? CSV_SUCCESS : csv_error(&parser);
    if (status == CSV_SUCCESS)
        status = csv_fini(&parser, onField, onRecord, &collector) == 0 ? CSV_SUCCESS : csv_error(&parser);
    csv_free(&parser);
    if (status != CSV_SUCCESS) {
        list.errors.append(QStringLiteral("row %1: the CSV cannot be read (%2)")
                               .arg(collector.records.size() + 1)
                               .arg(QString::fromLatin1(csv_strerror(status))));
        return list;
    }
    if (collector.records.empty()) {
        list.errors.append(QStringLiteral("the file has no header row"));
        return list;
    }

    auto decode = [&](const QByteArray &field, int row, const QString &column) -> std::optional<QString> {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(field);
        if (utf8.hasError()) {
            list.errors.append(QStringLiteral("row %1, column \"%2\": the text is not UTF-8").arg(row).arg(column));
            return std::nullopt;
        }
        return text;
    };

    // The header names a field for every column.
    std::vector<int> fieldOf;
    QSet<int> seen;
    const QList<QByteArray> &header = collector.records.front();
    for (qsizetype i = 0; i < header.size(); ++i) {
        const auto name = decode(header[i], 1, QString::number(i + 1));
        if (!name)
            continue;
        const auto field = fieldOfColumn(*name);
        if (!field) {
            list.errors.append(QStringLiteral("row 1, column %1: \"%2\" names no field (use %3)")
                                   .arg(i + 1)
                                   .arg(*name, QStringLiteral("catalogue, title, subtitle, composer, performer, field5 to field8")));
            continue;
        }
        if (seen.contains(*field))
            list.errors.append(QStringLiteral("row 1, column %1: \"%2\" is named twice").arg(i + 1).arg(columnName(*field)));
        seen.insert(*field);
        fieldOf.push_back(*field);
    }
    if (!list.errors.isEmpty())
        return list;

    for (size_t r = 1; r < collector.records.size(); ++r) {
        const int rowNo = int(r) + 1;
        const QList<QByteArray> &cells = collector.records[r];
        if (cells.size() > qsizetype(fieldOf.size())) {
            list.errors.append(QStringLiteral("row %1: %2 columns, but the header names only %3")
                                   .arg(rowNo)
                                   .arg(cells.size())
                                   .arg(fieldOf.size()));
            continue;
        }
        RollListRow row;
        row.row = rowNo;
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const int field = fieldOf[size_t(c)];
            const QString column = columnName(field);
            auto text = decode(cells[c], rowNo, column);
            if (!text)
                continue;
            // Every kind of line break becomes the field's own, CR LF.
            text->replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            bool refused = false;
            for (qsizetype k = 0; k < text->size(); ++k) {
                const QChar ch = text->at(k);
                if (ch == QLatin1Char('~')) {
                    list.errors.append(QStringLiteral("row %1, column \"%2\": a \"~\" cannot be kept (saved labels use it "
                                                      "for a line break)")
                                           .arg(rowNo)
                                           .arg(column));
                    refused = true;
                    break;
                }
                if ((ch.unicode() < 0x20 && ch != QLatin1Char('\n') && ch != QLatin1Char('\t')) || ch.unicode() == 0x7F
                    || ch.isSurrogate() || !codePageHolds(ch)) {
                    const char32_t code = ch.isHighSurrogate() && k + 1 < text->size() && text->at(k + 1).isLowSurrogate()
                        ? QChar::surrogateToUcs4(ch, text->at(k + 1))
                        : ch.unicode();
                    list.errors.append(QStringLiteral("row %1, column \"%2\": the character %3 cannot be held in a label")
                                           .arg(rowNo)
                                           .arg(column, describe(code)));
                    refused = true;
                    break;
                }
            }
            if (refused)
                continue;
            text->replace(QLatin1Char('&'), QStringLiteral("&&")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            row.texts[field] = *text;
            row.given[field] = true;
        }
        list.rows.push_back(row);
    }
    return list;
}

ImportResult importRollList(const RollList &list, const WorkingFolder &folder, const QString &templateName,
                            QString *error)
{
    ImportResult result;
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return result;
    };
    // The name comes from the command line and becomes a path: one plain name only.
    if (templateName.isEmpty() || templateName.contains(QLatin1Char('/')) || templateName.contains(QLatin1Char('\\'))
        || templateName == QLatin1String(".") || templateName == QLatin1String(".."))
        return fail(QStringLiteral("\"%1\" is no template name").arg(templateName));
    QString why;
    const auto bytes = readWholeFile(folder.layout(templateName), &why);
    if (!bytes)
        return fail(QStringLiteral("the template %1 has no layout in %2 (%3)")
                        .arg(templateName, QDir::toNativeSeparators(folder.templates()), why));
    const auto record = readLayout(*bytes, &why);
    if (!record)
        return fail(QStringLiteral("the layout of the template %1 cannot be read: %2").arg(templateName, why));

    LabelDocument base;
    applyLayout(*record, base);
    base.pictureWidthTwips = twipsFromMm(record->widthMm);
    base.pictureHeightTwips = twipsFromMm(record->heightMm);
    const QString labels = savedLabelFolder(folder, savedLabelKind(record->heightMm));
    QSet<QString> taken;

    for (const RollListRow &row : list.rows) {
        LabelDocument doc = base;
        for (int i = 0; i < fieldCount; ++i) {
            TextField &f = doc.fields[i];
            f.text = row.texts[i];
            // An added field the template keeps hidden comes up when the list gives it a text,
            // as the add-field command would show it.
            if (isAddedField(i) && row.given[i] && !row.texts[i].isEmpty())
                f.visible = true;
            fitFieldToText(f);
            if (doc.fieldCentred[i])
                f.left = centredLeft(doc.pictureWidthTwips, f.width);
        }
        LabelSession session;
        session.replace(doc);
        session.editor.currentTemplate = templateName;
        const QString name = savedLabelFileName(templateName, doc.fields[0].text, doc.fields[1].text);
        const QString path = labels + QLatin1Char('/') + name;
        if (taken.contains(name) || QFileInfo::exists(path)) {
            result.problems.append(QStringLiteral("row %1: a saved label named \"%2\" exists already; it is kept and this "
                                                  "row is not saved")
                                       .arg(row.row)
                                       .arg(QString(name).replace(savedLabelSeparator, QStringLiteral(" | "))));
            continue;
        }
        if (!QDir().mkpath(labels))
            return fail(QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(labels)));
        if (!writeFileAtomically(path, composeSavedLabel(savedLabelFromSession(session, folder)), &why)) {
            result.problems.append(QStringLiteral("row %1: the saved label cannot be written: %2").arg(row.row).arg(why));
            continue;
        }
        taken.insert(name);
        result.written.append(path);
    }
    return result;
}

} // namespace tw::batch
