#include "platform/program_end.h"
#include "platform/program_places.h"
#include "platform/ui/system_platform.h"
#include "shell/application.h"
#include "document/startup_files.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    // Answered before any window exists: the program that installs an update runs the new
    // program this way to see that it starts.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", tw::versionNumberText().toUtf8().constData());
            return 0;
        }
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwick"));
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
