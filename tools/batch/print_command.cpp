/*
 * Turns the command line of a batch print into one BatchPrintRequest, sends it and translates the
 * outcome into messages and an exit code. The folder, the labels, the sheet stock and the printer
 * queue are settled before sendBatch runs, so a refusal up to there leaves nothing printed. One
 * list of paths ties the steps together: chooseSavedLabels narrows it, the request takes it over,
 * and the outcome names labels by their index in it. Deleting comes last, and only after a job
 * that did not fail.
 */
#include "print_command.h"

#include "document/settings_file.h"
#include "document/value_forms.h"
#include "platform/print_output.h"
#include "printing/stock_templates.h"
#include "printing/ui/batch_print.h"
#include "platform/ui/system_print_output.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace tw::batch {

namespace {

// Exit codes of the print command.
enum Exit { Done = 0, Usage = 1, Refused = 2, Partial = 3, PrintFailed = 4 };

void say(const QString &text)
{
    // The temporary byte array behind qPrintable lives until the end of this statement, so the
    // pointer is good for this one call and must not be stored.
    std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
}

// The file names on stderr with " | " where a name holds its separators (a DEL would not show).
QString shown(const QString &name)
{
    // Works on a copy, since replace() changes the string it is called on.
    return QString(name).replace(savedLabelSeparator, QStringLiteral(" | "));
}

// "1 label", "12 labels".
QString counted(qsizetype count, const char *one, const char *many)
{
    // Zero takes the plural: "0 labels", "1 label", "2 labels".
    return QString::number(count) + QLatin1Char(' ') + QString::fromLatin1(count == 1 ? one : many);
}

bool isPattern(const QString &text)
{
    // Only the characters that open a wildcard count. A "]" alone does not make a pattern.
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?')) || text.contains(QLatin1Char('['));
}

} // namespace

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to this source file and main's usage() could not link to it. The
// text is read as Latin-1, and it is indented to continue the command list begun there.
const char *const printUsageText =
    "  tarnwick-batch print --working DIR (--small|--large) [NAME or PATTERN...]\n"
    "                       (--pdf FILE | --printer QUEUE) [--offset N] [--line|--no-line]\n"
    "                       [--sheet NAME] [--first N] [--delete-printed]\n"
    "      Prints the saved labels of small/ or large/ (all of them, or those named; shell\n"
    "      patterns such as 'qrs_100*' work) onto sheets as the saved-label window does. The\n"
    "      offset and the line around each label are the stored ones unless given. --sheet\n"
    "      names the sheet stock (tarnwick-batch sheets lists them; Avery 8253 for small/,\n"
    "      Avery 8254 for large/ unless given); --first N fills the first sheet from its\n"
    "      position N (from 1), the next sheets from their first. The files are kept unless\n"
    "      --delete-printed is given; then only the printed ones go.\n";

// Marks positions in the list instead of collecting names, so a label asked for twice is taken
// once and the result keeps the list's order. With the labels a, b, c and the wanted names "c" and
// "a*", the marks become true, false, true and the choice is a, c.
LabelChoice chooseSavedLabels(const SavedLabelPaths &labels, const QStringList &wanted, const QString &folder)
{
    LabelChoice choice;
    if (wanted.isEmpty()) {
        choice.chosen = labels;
        return choice;
    }
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    std::vector<bool> taken(size_t(labels.size()), false);
    // Taken by value because a path into the folder is cut down to its file name below. The
    // unmatched list then holds the name as it was looked up.
    for (QString want : wanted) {
        if (want.contains(QLatin1Char('/')) || want.contains(QLatin1Char('\\'))) {
            const QFileInfo asPath(want);
            // canonicalFilePath() is empty for a path that does not exist, so without the first
            // test two missing folders would count as the same one. A path into another folder
            // keeps its folder part and is not mistaken for the label of that file name here.
            if (!canonicalFolder.isEmpty() && QFileInfo(asPath.path()).canonicalFilePath() == canonicalFolder)
                want = asPath.fileName();
        }
        bool matched = false;
        // The list is in its order: a name is found without going through it.
        const qsizetype exact = labels.indexOfSortedName(want);
        // The exact name goes before the pattern, so a label whose own name holds "*", "?" or "["
        // can still be asked for alone.
        if (exact >= 0) {
            taken[size_t(exact)] = true;
            matched = true;
        } else if (isPattern(want)) {
            // The expression made from a wildcard is anchored at both ends: "qrs_100*" matches
            // "qrs_1001" but not "xqrs_100".
            const QRegularExpression pattern = QRegularExpression::fromWildcard(want, Qt::CaseSensitive);
            for (qsizetype i = 0; i < labels.size(); ++i) {
                if (pattern.match(labels.fileName(i)).hasMatch()) {
                    taken[size_t(i)] = true;
                    matched = true;
                }
            }
        }
        if (!matched)
            choice.unmatched.append(want);
    }
    // A second pass over the marks, in list order, whatever the order of the wanted names.
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (taken[size_t(i)])
            choice.chosen.append(labels, i);
    }
    return choice;
}

StoredBatchChoices storedBatchChoices(const WorkingFolder &folder, SavedLabelKind kind)
{
    StoredBatchChoices stored;
    if (const auto bytes = readWholeFile(folder.offsetsFile())) {
        const QList<QByteArray> lines = splitLines(*bytes);
        // The first line of the file belongs to the small labels, the second to the large ones. A
        // file without that line, or a line that is no whole number, leaves the offset at 0.
        const qsizetype line = kind == SavedLabelKind::Small ? 0 : 1;
        if (lines.size() > line)
            stored.offset = parseWhole(lines[line]).value_or(0);
    }
    Settings settings;
    // A settings file with fewer lines than expected gives no line around the labels, even where
    // the choice itself could be read.
    if (readSettings(folder.settingsFile(), settings).status != SettingsReadStatus::Missing)
        stored.line = settings.linesRead >= settingsLineCount && settings.lineAroundLabelOn();
    return stored;
}

// Each check returns at once with its exit code, so the order of the checks decides which
// complaint the user sees. The wrong --first is the one usage error found late, since it can only
// be judged once the stock is known.
int runPrint(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("working"), QStringLiteral("The working folder."), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("small"), QStringLiteral("The saved labels of small/.")});
    parser.addOption({QStringLiteral("large"), QStringLiteral("The saved labels of large/.")});
    parser.addOption({QStringLiteral("pdf"), QStringLiteral("Print into this PDF file."), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("printer"), QStringLiteral("Print on this printer queue."), QStringLiteral("QUEUE")});
    parser.addOption({QStringLiteral("offset"), QStringLiteral("The vertical offset."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("line"), QStringLiteral("A line around each label.")});
    parser.addOption({QStringLiteral("no-line"), QStringLiteral("No line around the labels.")});
    parser.addOption({QStringLiteral("delete-printed"), QStringLiteral("Delete the saved labels that were printed.")});
    parser.addOption({QStringLiteral("sheet"), QStringLiteral("The sheet stock."), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("first"), QStringLiteral("The first position of the first sheet, from 1."), QStringLiteral("N")});
    parser.addPositionalArgument(QStringLiteral("NAMES"), QStringLiteral("Saved labels or shell patterns."));
    // Returns the exit code as well, so that a check can complain and leave in one statement.
    const auto usage = [](const QString &why) {
        if (!why.isEmpty())
            say(QStringLiteral("tarnwick-batch: ") + why);
        say(QStringLiteral("Usage:\n") + QString::fromLatin1(printUsageText));
        return Usage;
    };
    // parse() only reports a mistake, where process() would end the program itself with an exit
    // code of its own.
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    if (!parser.isSet(QStringLiteral("working")))
        return usage(QStringLiteral("--working is needed"));
    // Equal means both or neither, so one comparison refuses the two cases. The same trick serves
    // --pdf and --printer below.
    if (parser.isSet(QStringLiteral("small")) == parser.isSet(QStringLiteral("large")))
        return usage(QStringLiteral("give one of --small and --large"));
    if (parser.isSet(QStringLiteral("pdf")) == parser.isSet(QStringLiteral("printer")))
        return usage(QStringLiteral("give one of --pdf and --printer"));
    if (parser.isSet(QStringLiteral("line")) && parser.isSet(QStringLiteral("no-line")))
        return usage(QStringLiteral("give --line or --no-line, not both"));
    // Stays empty when the option is not given, which is different from 0: "--offset 0" overrides
    // a stored offset of 5, no option keeps the 5.
    std::optional<qint64> offset;
    if (parser.isSet(QStringLiteral("offset"))) {
        bool ok = false;
        const qint64 value = parser.value(QStringLiteral("offset")).trimmed().toLongLong(&ok);
        // The window's offset box holds two characters: -9 to 99.
        if (!ok || value < -9 || value > 99)
            return usage(QStringLiteral("--offset takes a whole number from -9 to 99"));
        offset = value;
    }

    const QString working = parser.value(QStringLiteral("working"));
    if (!QFileInfo(working).isDir()) {
        say(QStringLiteral("tarnwick-batch: there is no working folder %1").arg(QDir::toNativeSeparators(working)));
        return Refused;
    }
    // Exactly one of the two options is set by now, so "not small" means large.
    const SavedLabelKind kind = parser.isSet(QStringLiteral("small")) ? SavedLabelKind::Small : SavedLabelKind::Large;
    const WorkingFolder workingFolder(working);
    const QString folder = savedLabelFolder(workingFolder, kind);
    if (!QFileInfo(folder).isDir()) {
        say(QStringLiteral("tarnwick-batch: there is no folder %1: no %2 labels have been saved")
                .arg(QDir::toNativeSeparators(folder), savedLabelFolderName(kind)));
        return Refused;
    }
    LabelChoice choice = chooseSavedLabels(savedLabelList(folder), parser.positionalArguments(), folder);
    // One name without a match refuses the whole print, even if the others were found. All
    // unmatched names are listed first, so they can be corrected in one go.
    if (!choice.unmatched.isEmpty()) {
        for (const QString &want : choice.unmatched)
            say(QStringLiteral("tarnwick-batch: no saved label in %1 matches \"%2\"").arg(QDir::toNativeSeparators(folder), shown(want)));
        say(QStringLiteral("tarnwick-batch: nothing was printed"));
        return Refused;
    }
    // Reached only when no names were given: with names, every one of them has matched at least
    // one label by now.
    if (choice.chosen.isEmpty()) {
        say(QStringLiteral("tarnwick-batch: there are no saved labels in %1").arg(QDir::toNativeSeparators(folder)));
        return Refused;
    }

    // Problems in the stock table are told but do not stop the print, which goes on with the table
    // as it was loaded.
    const StockLoad stocks = loadStockTable(workingFolder);
    for (const QString &problem : stocks.problems)
        say(QStringLiteral("tarnwick-batch: ") + problem);
    const SheetKind sheetKind = kind == SavedLabelKind::Small ? SheetKind::Small : SheetKind::Large;
    SheetStock stock = stocks.table.legacyFor(sheetKind);
    if (parser.isSet(QStringLiteral("sheet"))) {
        const QString name = parser.value(QStringLiteral("sheet"));
        const SheetStock *named = stocks.table.find(name);
        if (!named) {
            say(QStringLiteral("tarnwick-batch: there is no sheet stock \"%1\" (tarnwick-batch sheets lists them)").arg(name));
            return Refused;
        }
        // Only a legacy stock is checked against the kind of label here. Any other stock goes into
        // the request without this check.
        if (named->isLegacy()) {
            if (const QString refusal = stockRefusal(*named, sheetKind, QSize()); !refusal.isEmpty()) {
                say(QStringLiteral("tarnwick-batch: ") + refusal);
                return Refused;
            }
        }
        stock = *named;
    }
    int first = 1;
    if (parser.isSet(QStringLiteral("first"))) {
        bool ok = false;
        // Text that is no number is judged as position 0, while positions count from 1.
        first = parser.value(QStringLiteral("first")).trimmed().toInt(&ok);
        if (const QString refusal = firstPositionRefusal(stock, kind, ok ? first : 0); !refusal.isEmpty())
            return usage(QStringLiteral("--first: ") + refusal);
    }

    const StoredBatchChoices stored = storedBatchChoices(workingFolder, kind);
    BatchPrintRequest request;
    request.stock = stock;
    // The command line counts positions from 1, the request from 0: "--first 3" becomes 2.
    request.firstPosition = first - 1;
    request.kind = kind;
    request.offset = offset.value_or(stored.offset);
    // --line wins, --no-line switches a stored line off, and with neither the stored choice holds.
    // Both together were refused above.
    request.line = parser.isSet(QStringLiteral("line")) || (stored.line && !parser.isSet(QStringLiteral("no-line")));
    // From here on this is the only list of the labels. The indexes in the outcome refer to it, so
    // it must keep its order and length until the deleting is done.
    request.paths = std::move(choice.chosen);
    choice = {};

    SystemPrintOutput output;
    PrintTarget target;
    if (parser.isSet(QStringLiteral("pdf"))) {
        // Made absolute, so the messages below name the full path even when a relative one was
        // typed.
        target = {PrintTarget::Kind::PdfFile, QFileInfo(parser.value(QStringLiteral("pdf"))).absoluteFilePath()};
    } else {
        target = {PrintTarget::Kind::Queue, parser.value(QStringLiteral("printer"))};
        // An unknown queue is refused before any job is started, with the known queues listed as a
        // help. The path of a PDF file is not tested here.
        if (!output.printers().contains(target.name)) {
            const QStringList queues = output.printers();
            say(QStringLiteral("tarnwick-batch: there is no printer queue \"%1\" (%2)")
                    .arg(target.name, queues.isEmpty() ? QStringLiteral("this machine has none")
                                                       : QStringLiteral("there are: ") + queues.join(QStringLiteral(", "))));
            return Refused;
        }
    }

    const BatchJobResult result =
        sendBatch(output, target, request, workingFolder, batchJobTitle(), [](const BatchProgress &p) {
            say(QStringLiteral("tarnwick-batch: sheet %1 of %2 (%3 of %4 labels)").arg(p.sheet).arg(p.sheets).arg(p.labelsDone).arg(p.labels));
        });
    for (const QString &problem : result.outcome.problems)
        say(QStringLiteral("tarnwick-batch: ") + problem);
    const QString where = target.kind == PrintTarget::Kind::Queue ? QStringLiteral("on the printer \"%1\"").arg(target.name)
                                                                  : QStringLiteral("into %1").arg(QDir::toNativeSeparators(target.name));
    // Tested before the number of sheets, since a job can fail after some were sent. Returning
    // here also keeps --delete-printed from touching a file.
    if (result.jobFailed) {
        say(QStringLiteral("tarnwick-batch: the labels could not be printed %1: %2").arg(where, result.error));
        say(QStringLiteral("tarnwick-batch: nothing counts as printed; every saved label is kept"));
        return PrintFailed;
    }
    // The job itself went well but had no sheet to send, so this counts as refused input and not
    // as a printer failure.
    if (result.sheetsSent == 0) {
        say(QStringLiteral("tarnwick-batch: not one of the labels could be read; nothing was printed"));
        return Refused;
    }

    // Indexes into request.paths, not file names.
    const std::vector<int> printed = printedLabels(request, result.outcome);
    say(QStringLiteral("tarnwick-batch: %1 printed on %2 %3")
            .arg(counted(qsizetype(printed.size()), "label", "labels"), counted(result.sheetsSent, "sheet", "sheets"), where));
    // A label left out or printed without its signature makes the exit code Partial, whether or
    // not --delete-printed was given.
    bool complete = result.outcome.leftOut.empty() && result.outcome.withoutSignature.empty();
    if (!result.outcome.leftOut.empty())
        say(QStringLiteral("tarnwick-batch: %1 left out and kept").arg(counted(qsizetype(result.outcome.leftOut.size()), "label", "labels")));
    if (parser.isSet(QStringLiteral("delete-printed"))) {
        // A label that printed without its signature is kept too: it was not printed as saved.
        std::vector<bool> keep(size_t(request.paths.size()), false);
        for (const int i : result.outcome.withoutSignature) {
            if (i >= 0 && i < request.paths.size())
                keep[size_t(i)] = true;
        }
        // With the labels 0, 1 and 2 printed and 1 lacking its signature, the files of 0 and 2 go
        // and that of 1 stays.
        SavedLabelPaths deletable;
        for (const int i : printed) {
            if (!keep[size_t(i)])
                deletable.append(request.paths, i);
        }
        // Gives back the paths it could not delete, so the number deleted is the difference: 5 to
        // delete and 1 failed is reported as 4.
        const QStringList failed = deleteSavedLabels(deletable);
        for (const QString &path : failed)
            say(QStringLiteral("tarnwick-batch: %1 could not be deleted").arg(shown(QFileInfo(path).fileName())));
        say(QStringLiteral("tarnwick-batch: %1 deleted").arg(counted(deletable.size() - failed.size(), "printed label", "printed labels")));
        if (!result.outcome.withoutSignature.empty())
            say(QStringLiteral("tarnwick-batch: %1 without the signature kept")
                    .arg(counted(qsizetype(result.outcome.withoutSignature.size()), "label printed", "labels printed")));
        // A printed file that should have gone but is still there also makes the result Partial,
        // as a later print of the folder would include it again.
        complete = complete && failed.isEmpty();
    }
    return complete ? Done : Partial;
}

} // namespace tw::batch
