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

#include "document/startup_files.h"
#include "platform/disk_sync.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QApplication>

#include <csignal>
#include <cstdio>

namespace {

enum Exit { Done = 0, Usage = 1, Refused = 2, Partial = 3 };

void say(const QString &text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
}

// The first line is the synopsis of the manual page help2man makes from this help.
const char *const usageText =
    "Usage: tarnwick-batch COMMAND [OPTION]... [NAME]...\n"
    "Saved labels of a Tarnwick working folder from the command line. The commands:\n"
    "\n"
    "  tarnwick-batch import --working DIR --template NAME FILE.csv\n"
    "      Makes one saved label of the template NAME for every row of FILE.csv. The header\n"
    "      row names the columns: catalogue, title, subtitle, composer, performer,\n"
    "      field5, field6, field7, field8 (any order; missing ones stay empty).\n";

QString usage()
{
    return QString::fromLatin1(usageText) + QString::fromLatin1(tw::batch::printUsageText)
         + QString::fromLatin1(tw::batch::sheetsUsageText) + QString::fromLatin1(tw::batch::calibrationSheetUsageText)
         + QStringLiteral("  tarnwick-batch --help | --version\n"
                          "      Shows this help, or the program's version.\n");
}

// A test stops the import at a step it names (TARNWICK_TEST_STOP_IMPORT=written:N or
// named:N) to kill it there: the program stops itself and waits for its end.
tw::batch::ImportStepHook testPause()
{
    const QByteArray at = qgetenv("TARNWICK_TEST_STOP_IMPORT");
    const qsizetype colon = at.indexOf(':');
    if (colon < 0)
        return {};
    const tw::batch::ImportStep step = at.left(colon) == "named" ? tw::batch::ImportStep::Named : tw::batch::ImportStep::Written;
    const int count = at.mid(colon + 1).toInt();
    return [step, count](tw::batch::ImportStep now, int done) {
        if (now == step && done == count) {
            std::fputs("tarnwick-batch: stopped for the test\n", stderr);
            std::fflush(stderr);
            std::raise(SIGSTOP);
        }
    };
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
    tw::SystemDiskSync sync;
    return tw::batch::runImportCommand(files.front(), tw::WorkingFolder(working), parser.value(QStringLiteral("template")),
                                       sync, say, testPause());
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
    if (command == QLatin1String("--version") || command == QLatin1String("-v")) {
        std::printf("tarnwick-batch %s\n", qPrintable(tw::versionNumberText()));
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
