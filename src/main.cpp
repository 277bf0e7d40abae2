#include "platform/program_end.h"
#include "platform/program_places.h"
#include "platform/ui/system_platform.h"
#include "shell/application.h"
#include "shell/command_line.h"
#include "platform/ui/program_icon.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // --help and --version are answered before any window exists and need no display; the
    // program that installs an update runs the new program with --version to see that it starts.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const tw::CommandLineRequest asked = tw::readCommandLineRequest(arguments); asked != tw::CommandLineRequest::Start) {
        QCoreApplication answering(argc, argv);
        const QString text = asked == tw::CommandLineRequest::Help ? tw::programHelpText() : tw::programVersionText();
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwick"));
    QApplication::setWindowIcon(tw::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(TARNWICK_APP_ID));
    // The program ends only through its own exit paths; hiding the main window while a
    // template loads must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    tw::SystemPlatform system;
    tw::SystemProgramEnd programEnd;
    tw::Application app(system.platform(), programEnd, tw::systemProgramPlaces(), QApplication::arguments());
    QObject::connect(&app, &tw::Application::mainWindowCreated, [&system](QWidget *w) { system.setDialogParent(w); });
    app.start();
    if (app.ended())
        return app.exitCode();
    return QApplication::exec();
}
