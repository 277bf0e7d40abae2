/*
 * Carries out two subcommands of the batch tool: one lists the sheet stocks, the other prints a
 * calibration sheet. Both parse their options first, then check the working folder, and only then
 * load the stock table. The calibration command goes on to find the stock, settle the output, look
 * up that output's correction, compose one page and send it to a PDF file or a queue. Each failed
 * check returns its exit code at once, so nothing is printed unless all checks before it have
 * passed. Messages go to stderr and the stock list to stdout, which keeps the list fit for piping.
 */
#include "sheet_commands.h"

#include "document/working_folder.h"
#include "platform/ui/system_print_output.h"
#include "printing/calibration_file.h"
#include "printing/calibration_sheet.h"
#include "printing/stock_templates.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace tw::batch {

namespace {

// Refused means the command line was well formed but named a folder, stock or queue that is not
// there. PrintFailed is kept for a print that was tried and did not succeed.
enum Exit { Done = 0, Usage = 1, Refused = 2, PrintFailed = 4 };

void say(const QString &text)
{
    // fputs writes the text as it stands, so a "%" in a path or stock name is not taken for a
    // format.
    std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
}

// Returns the exit code itself, so that a caller can report and leave in one statement. With an
// empty reason only the usage text is shown.
int usage(const QString &why, const char *text)
{
    if (!why.isEmpty())
        say(QStringLiteral("tarnwick-batch: ") + why);
    say(QStringLiteral("Usage:\n") + QString::fromLatin1(text));
    return Usage;
}

} // namespace

const char *const sheetsUsageText =
    "  tarnwick-batch sheets [--working DIR]\n"
    "      Lists every sheet stock: the built-in ones, those of DIR's sheets/ folder and\n"
    "      those of gLabels' template database when it is installed. One a line: name,\n"
    "      paper, sticker size in mm and count, separated by tabs.\n";

const char *const calibrationSheetUsageText =
    "  tarnwick-batch calibration-sheet --working DIR --sheet NAME (--pdf FILE | --printer QUEUE)\n"
    "      Prints the calibration sheet of the stock NAME: every sticker's outline, a cross\n"
    "      at each centre and mm rulers, where labels land with the output's correction\n"
    "      from calibration.txt.\n";

int runSheets(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("working"), QStringLiteral("The working folder."), QStringLiteral("DIR")});
    // parse() returns false on an unknown option or a missing value, where process() would end the
    // program itself; the error thus gets this tool's own wording and exit code.
    if (!parser.parse(arguments))
        return usage(parser.errorText(), sheetsUsageText);
    if (!parser.positionalArguments().isEmpty())
        return usage(QStringLiteral("sheets takes no names"), sheetsUsageText);
    // Without --working the folder stays default-constructed and is passed to loadStockTable like
    // that.
    WorkingFolder folder;
    if (parser.isSet(QStringLiteral("working"))) {
        const QString working = parser.value(QStringLiteral("working"));
        // isDir() is false for a path that does not exist and also for one that is a file, so both
        // are refused here.
        if (!QFileInfo(working).isDir()) {
            say(QStringLiteral("tarnwick-batch: there is no working folder %1").arg(QDir::toNativeSeparators(working)));
            return Refused;
        }
        folder = WorkingFolder(working);
    }
    const StockLoad load = loadStockTable(folder);
    // Problems met while loading do not stop the listing: they go to stderr, the stocks that did
    // load are still listed, and the exit code stays Done.
    for (const QString &problem : load.problems)
        say(QStringLiteral("tarnwick-batch: ") + problem);
    QByteArray out;
    // The list is gathered as UTF-8 bytes and written as bytes, so its encoding does not depend on
    // the locale, unlike the messages, which qPrintable converts.
    for (const SheetStock &stock : load.table.stocks())
        out += stockListLine(stock).toUtf8() + '\n';
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
    return Done;
}

int runCalibrationSheet(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("working"), QStringLiteral("The working folder."), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("sheet"), QStringLiteral("The sheet stock."), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("pdf"), QStringLiteral("Print into this PDF file."), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("printer"), QStringLiteral("Print on this printer queue."), QStringLiteral("QUEUE")});
    if (!parser.parse(arguments))
        return usage(parser.errorText(), calibrationSheetUsageText);
    if (!parser.isSet(QStringLiteral("working")))
        return usage(QStringLiteral("--working is needed"), calibrationSheetUsageText);
    if (!parser.isSet(QStringLiteral("sheet")))
        return usage(QStringLiteral("--sheet is needed"), calibrationSheetUsageText);
    // The two values are equal when both options are given and when neither is, so this one test
    // refuses both cases and leaves exactly one output.
    if (parser.isSet(QStringLiteral("pdf")) == parser.isSet(QStringLiteral("printer")))
        return usage(QStringLiteral("give one of --pdf and --printer"), calibrationSheetUsageText);
    if (!parser.positionalArguments().isEmpty())
        return usage(QStringLiteral("calibration-sheet takes no names"), calibrationSheetUsageText);

    const QString working = parser.value(QStringLiteral("working"));
    if (!QFileInfo(working).isDir()) {
        say(QStringLiteral("tarnwick-batch: there is no working folder %1").arg(QDir::toNativeSeparators(working)));
        return Refused;
    }
    const WorkingFolder folder(working);
    const StockLoad load = loadStockTable(folder);
    for (const QString &problem : load.problems)
        say(QStringLiteral("tarnwick-batch: ") + problem);
    const QString name = parser.value(QStringLiteral("sheet"));
    // The stock is used down to the last message, so the table it was looked up in has to stay in
    // scope until then.
    const SheetStock *stock = load.table.find(name);
    if (!stock) {
        say(QStringLiteral("tarnwick-batch: there is no sheet stock \"%1\" (tarnwick-batch sheets lists them)").arg(name));
        return Refused;
    }

    SystemPrintOutput output;
    PrintTarget target;
    if (parser.isSet(QStringLiteral("pdf"))) {
        // Made absolute before anything else uses it, so the calibration lookup, the writing and
        // the closing message all work from the same full path.
        target = {PrintTarget::Kind::PdfFile, QFileInfo(parser.value(QStringLiteral("pdf"))).absoluteFilePath()};
    } else {
        target = {PrintTarget::Kind::Queue, parser.value(QStringLiteral("printer"))};
        // The queue is checked before the sheet is composed, so a mistyped name ends as Refused
        // and not as PrintFailed.
        if (!output.printers().contains(target.name)) {
            say(QStringLiteral("tarnwick-batch: there is no printer queue \"%1\"").arg(target.name));
            return Refused;
        }
    }
    QStringList warnings;
    const QString outputName = calibrationOutputName(target);
    // The correction is looked up by output and stock together. The warnings are filled in by this
    // call, so they can be reported only after it; they do not stop the print.
    const Calibration calibration = readCalibration(folder, &warnings).lookup(outputName, stock->name);
    for (const QString &warning : warnings)
        say(QStringLiteral("tarnwick-batch: ") + warning);
    // The sheet gets the same output name and correction that were just looked up, so what it
    // shows belongs to the output it is printed on.
    const PageCanvas sheet = composeCalibrationSheet(*stock, outputName, calibration);
    const QString title = QStringLiteral("Tarnwick calibration sheet");
    const PrintOutcome outcome = target.kind == PrintTarget::Kind::Queue ? output.printPages(target.name, {sheet}, title)
                                                                         : output.writePdf(target.name, {sheet}, title);
    if (!outcome.ok) {
        say(QStringLiteral("tarnwick-batch: the calibration sheet could not be printed: ") + outcome.error);
        return PrintFailed;
    }
    // Both texts are given to one arg() call, which fills the places in a single pass. With
    // chained calls, a stock name holding "%2" would have the target text put into it.
    say(QStringLiteral("tarnwick-batch: the calibration sheet of \"%1\" was printed %2")
            .arg(stock->name, target.kind == PrintTarget::Kind::Queue
                                  ? QStringLiteral("on the printer \"%1\"").arg(target.name)
                                  : QStringLiteral("into %1").arg(QDir::toNativeSeparators(target.name))));
    return Done;
}

} // namespace tw::batch
