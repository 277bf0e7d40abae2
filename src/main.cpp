#include "platform/program_end.h"
#include "platform/system_platform.h"
#include "shell/application.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwick"));
    // The program ends only through its own exit paths; hiding the main window while a
    // template loads must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    tw::SystemPlatform system;
    tw::SystemProgramEnd programEnd;
    tw::Application app(system.platform(), programEnd, QDir::currentPath(), QApplication::arguments());
    QObject::connect(&app, &tw::Application::mainWindowCreated, [&system](QWidget *w) { system.setDialogParent(w); });
    app.start();
    if (app.ended())
        return app.exitCode();
    return QApplication::exec();
}
