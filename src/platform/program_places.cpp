/*
 * Reads the process's folders and program file from the system once, into a plain value that later
 * changes of folder do not touch.
 */
#include "platform/program_places.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tw {

QString ProgramPlaces::programFolder() const
{
    return programFile.isEmpty() ? QString() : QFileInfo(programFile).absolutePath();
}

ProgramPlaces systemProgramPlaces()
{
    ProgramPlaces places;
    places.currentFolder = QDir::currentPath();
    places.homeFolder = QDir::homePath();
#ifdef Q_OS_WIN
    places.configFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#else
    // The XDG rule on macOS too: a relative $XDG_CONFIG_HOME is to be passed over.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset variable is no absolute path either: with the home /home/ann it gives
    // /home/ann/.config, while /srv/conf/ is tidied to /srv/conf.
    places.configFolder = QDir::isAbsolutePath(xdg) ? QDir::cleanPath(xdg) : QDir(places.homeFolder).filePath(QStringLiteral(".config"));
#endif
    places.programFile = QCoreApplication::applicationFilePath();
    return places;
}

} // namespace tw
