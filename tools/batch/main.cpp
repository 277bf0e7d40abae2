// tarnwick-batch: saved labels from the command line, with no window.
//
//   tarnwick-batch import --working DIR --template NAME FILE.csv
//   tarnwick-batch print --working DIR (--small|--large) [NAMES...] (--pdf FILE | --printer QUEUE) ...
//   tarnwick-batch sheets [--working DIR]
//   tarnwick-batch calibration-sheet --working DIR --sheet NAME (--pdf FILE | --printer QUEUE)
//
// Exit codes of import: 0 done; 1 the command line is wrong; 2 the input was refused and
// nothing was written (no such folder or template, a CSV that cannot be read, a refused
// character); 3 some labels were not saved (a name already taken, a file that could not be
// written), the others were.
// Exit codes of print: 0 every label printed; 1 the command line is wrong; 2 the input was
// refused and nothing was printed (no such folder, no label matched, not one label readable,
// no such printer); 3 some labels were left out or printed without their signature (listed
// and kept), the others were printed; 4 the printer or the PDF file failed: nothing counts as
// printed and nothing was deleted.

#include "print_command.h"

#include "document/working_folder.h"
#include "roll_list_import.h"
#include "sheet_commands.h"

#include "document/value_forms.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QApplication>

#include <cstdio>

namespace {

enum Exit { Done = 0, Usage = 1, Refused = 2, Partial = 3 };

void say(const QString &text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
}

const char *const usageText =
    "Usage:\n"
    "  tarnwick-batch import --working DIR --template NAME FILE.csv\n"
    "      Makes one saved label of the template NAME for every row of FILE.csv. The header\n"
    "      row names the columns: catalogue, title, subtitle, composer, performer,\n"
    "      field5, field6, field7, field8 (any order; missing ones stay empty).\n";

QString usage()
{
    return QString::fromLatin1(usageText) + QString::fromLatin1(tw::batch::printUsageText)
         + QString::fromLatin1(tw::batch::sheetsUsageText) + QString::fromLatin1(tw::batch::calibrationSheetUsageText);
}

int runImport(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("working"), QStringLiteral("The working folder."), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("template"), QStringLiteral("The template of every label."), QStringLiteral("NAME")});
    parser.addPositionalArgument(QStringLiteral("FILE.csv"), QStringLiteral("The roll list."));
    if (!parser.parse(arguments)) {
        say(parser.errorText());
        say(usage());
        return Usage;
    }
    const QStringList files = parser.positionalArguments();
    if (!parser.isSet(QStringLiteral("working")) || !parser.isSet(QStringLiteral("template")) || files.size() != 1) {
        say(usage());
        return Usage;
    }
    const QString working = parser.value(QStringLiteral("working"));
    if (!QFileInfo(working).isDir()) {
        say(QStringLiteral("tarnwick-batch: there is no working folder %1").arg(QDir::toNativeSeparators(working)));
        return Refused;
    }
    QString error;
    const auto csv = tw::readWholeFile(files.front(), &error);
    if (!csv) {
        say(QStringLiteral("tarnwick-batch: %1 cannot be read: %2").arg(files.front(), error));
        return Refused;
    }
    const tw::batch::RollList list = tw::batch::parseRollList(*csv);
    if (!list.errors.isEmpty()) {
        for (const QString &e : list.errors)
            say(files.front() + QStringLiteral(": ") + e);
        say(QStringLiteral("tarnwick-batch: nothing was saved"));
        return Refused;
    }
    const tw::batch::ImportResult result =
        tw::batch::importRollList(list, tw::WorkingFolder(working), parser.value(QStringLiteral("template")), &error);
    if (!error.isEmpty()) {
        say(QStringLiteral("tarnwick-batch: ") + error);
        return Refused;
    }
    for (const QString &p : result.problems)
        say(files.front() + QStringLiteral(": ") + p);
    say(QStringLiteral("tarnwick-batch: %1 saved labels made").arg(result.written.size()));
    return result.problems.isEmpty() ? Done : Partial;
}

} // namespace

int main(int argc, char **argv)
{
    // The new texts are measured in their fonts and the sheets printed through Qt's print
    // support, which needs Qt's GUI part but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        say(usage());
        return Usage;
    }
    const QString command = arguments.takeAt(1);
    // Asking for help is no mistake: the usage goes to standard output and the exit is clean.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        std::fputs(qPrintable(usage() + QLatin1Char('\n')), stdout);
        return Done;
    }
    if (command == QLatin1String("import"))
        return runImport(arguments);
    // The same batch print as the saved-label window's.
    if (command == QLatin1String("print"))
        return tw::batch::runPrint(arguments);
    if (command == QLatin1String("sheets"))
        return tw::batch::runSheets(arguments);
    if (command == QLatin1String("calibration-sheet"))
        return tw::batch::runCalibrationSheet(arguments);
    say(QStringLiteral("tarnwick-batch: unknown command \"%1\"").arg(command));
    say(usage());
    return Usage;
}
