// tarnwick-previews: prints the template preview sheets of a working folder.
//   tarnwick-previews [--working DIR] [--pdf FILE | --printer QUEUE]
// Without --pdf or --printer it asks for the printer in the print dialog, as it does when
// the Utilities window starts it.

#include "previews/contact_sheets.h"

#include "document/working_folder.h"
#include "document/template_files.h"
#include "platform/print_output.h"
#include "platform/ui/system_boxes.h"
#include "printing/print_target.h"
#include "printing/ui/utility_printouts.h"
#include "platform/ui/program_icon.h"
#include "platform/ui/system_print_output.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

// Hands the exit code back so that main can report and leave in one return statement. The default
// 1 stands for work that failed; main passes 2 when the command line itself is wrong.
int refuse(const QString &why, int code = 1)
{
    std::fprintf(stderr, "tarnwick-previews: %s\n", qPrintable(why));
    return code;
}

// Output to a file or a named queue needs no screen, nor do --help and --version: on a machine
// without one the offscreen platform stands in, so that the sheets can be made by a script or a
// test.
void chooseOffscreenWhenHeadless(int argc, char **argv)
{
    // One non-empty variable of the three is enough to leave the platform to Qt, so a platform the
    // caller has set is not overridden.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    // The arguments are searched by hand because the platform must be settled before QApplication
    // exists, while the parser runs only after that. When nothing matches, the platform stays as
    // it is, since the print dialog needs a real screen.
    for (int i = 1; i < argc; ++i) {
        // The lengths 5 and 9 cover just the option names, so "--pdf=sheets.pdf" matches as well
        // as "--pdf" followed by a separate file name.
        if (std::strncmp(argv[i], "--pdf", 5) == 0 || std::strncmp(argv[i], "--printer", 9) == 0
            || std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0
            || std::strcmp(argv[i], "--help-all") == 0 || std::strcmp(argv[i], "--version") == 0
            || std::strcmp(argv[i], "-v") == 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
    }
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the next line: QApplication reads QT_QPA_PLATFORM while it is being
    // constructed, and setting it later would have no effect.
    chooseOffscreenWhenHeadless(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarnwick-previews"));
    QApplication::setWindowIcon(tw::programIcon());
    // There is no dot between the minor number and the revision: 2, 1 and 3 give "2.13".
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2%3").arg(TARNWICK_VERSION_MAJOR).arg(TARNWICK_VERSION_MINOR).arg(TARNWICK_VERSION_REVISION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints sheets showing every template of a Tarnwick working folder: thumbnails with their names and sizes."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption working(QStringLiteral("working"),
                                     QStringLiteral("The working folder whose templates are shown. Default: the current folder."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("Write the sheets into this PDF file."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption printer(QStringLiteral("printer"), QStringLiteral("Print the sheets on this print queue."),
                                     QStringLiteral("QUEUE"));
    parser.addOptions({working, pdf, printer});
    // Answers --help and --version and rejects unknown options by ending the program, so the lines
    // below see only options declared above.
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unexpected argument %1; see --help").arg(parser.positionalArguments().first()), 2);
    if (parser.isSet(pdf) && parser.isSet(printer))
        return refuse(QStringLiteral("give either --pdf or --printer, not both"), 2);

    const tw::WorkingFolder folder(parser.isSet(working) ? parser.value(working) : QDir::currentPath());
    const QString templates = folder.templates();
    // False for a missing path and for a plain file of that name alike, so templates are read from
    // a real folder only.
    if (!QFileInfo(templates).isDir())
        return refuse(QStringLiteral("%1 has no templates folder").arg(QDir::toNativeSeparators(folder.root())));

    // The pages are made once, before the destination is known, and all three ways of output below
    // use them. The second argument is the last part of the root path, "labels" for /srv/labels.
    const QList<tw::PageCanvas> pages =
        tw::previews::contactSheets(tw::previews::readTemplates(templates), QDir(folder.root()).dirName());
    const QString title = QStringLiteral("Template previews");
    tw::SystemPrintOutput output;

    if (parser.isSet(pdf)) {
        // With --pdf or --printer the result goes to the exit code and stderr, never to a message
        // box, which would hold up a script.
        const tw::PrintOutcome outcome = output.writePdf(parser.value(pdf), pages, title);
        return outcome.ok ? 0 : refuse(QStringLiteral("%1: %2").arg(parser.value(pdf), outcome.error));
    }
    if (parser.isSet(printer)) {
        const tw::PrintOutcome outcome = output.printPages(parser.value(printer), pages, title);
        return outcome.ok ? 0 : refuse(QStringLiteral("%1: %2").arg(parser.value(printer), outcome.error));
    }

    // Started from the Utilities window: the user chooses, and learns how it went.
    tw::SystemMessageBoxes boxes;
    // The empty first argument leaves the printer list and the default printer to decide what the
    // dialog starts with.
    const tw::PrintTarget current = tw::choosePrintTarget({}, output.printers(), output.defaultPrinter());
    const QString suggested = QDir(folder.printed()).filePath(QStringLiteral("template-previews.pdf"));
    const auto chosen = output.setUpPrinter(nullptr, current, suggested);
    // Leaving the dialog without a choice is not a failure: the program ends quietly with 0.
    if (!chosen)
        return 0;
    // Holds for a single PDF file, where the name is the path to write. For a queue it is the
    // queue's name, used below only in the failure message.
    QString path = chosen->name;
    if (chosen->kind == tw::PrintTarget::Kind::PdfFolder) {
        QString error;
        // A folder target has no file name yet, so one is reserved in the printed folder from the
        // current time. If that fails, the message names the folder instead of a file.
        const auto reserved = tw::reservePdfName(folder.printed(), QDateTime::currentDateTime(), &error);
        if (!reserved) {
            boxes.tell(tw::sheetPrintFailedMessage(*chosen, folder.printed(), error), tw::MessageBoxes::Icon::Warning);
            return 1;
        }
        path = *reserved;
    }
    // Only a queue is printed, with the settings that came back from the dialog; every other kind
    // is written as a PDF to the path settled above.
    const tw::PrintOutcome outcome = chosen->kind == tw::PrintTarget::Kind::Queue ? output.printPages(chosen->name, pages, title, chosen->queue)
                                                                                  : output.writePdf(path, pages, title);
    if (!outcome.ok) {
        boxes.tell(tw::sheetPrintFailedMessage(*chosen, path, outcome.error), tw::MessageBoxes::Icon::Warning);
        return 1;
    }
    // Success is announced only for a PDF, where the user needs to know the path; a print job ends
    // without a message.
    if (chosen->kind != tw::PrintTarget::Kind::Queue)
        boxes.tell(tw::sheetPdfWrittenMessage(path) + tw::pdfCopiesNote(*chosen), tw::MessageBoxes::Icon::Information);
    return 0;
}
