/*
 * Starts other programs detached from this one, sounds the system beep and tells whether a program
 * file could be replaced.
 */
#include "platform/ui/system_program_starter.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>

namespace tw {

bool SystemProgramStarter::startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder,
                                         QString *error)
{
    // A bare name is looked up in the current folder, not along PATH, so callers need to give a
    // path.
    if (!QFileInfo(program).isExecutable()) {
        if (error)
            *error = QStringLiteral("%1 is missing or cannot be run").arg(program);
        return false;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    // The started program may outlive this one, so it gets none of its streams.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!process.startDetached()) {
        if (error)
            *error = process.errorString();
        return false;
    }
    return true;
}

void SystemBeeper::beep()
{
    QApplication::beep();
}

bool SystemProgramFiles::replaceable(const QString &programFile) const
{
    // The folder must be writable too, since putting a new file in place changes the folder's
    // entries.
    const QFileInfo file(programFile);
    return !programFile.isEmpty() && file.isFile() && file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

} // namespace tw
