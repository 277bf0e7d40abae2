/*
 * Swaps the installed program for a downloaded one and keeps a way back if the new one does not
 * run. replaceProgram() waits for the old process, copies the download beside the program file,
 * checks that copy's signature, backs up the old file, renames the copy over it and then runs the
 * result once with --version. The program file is untouched until the copy has passed its check
 * and the backup exists, so the order of these steps must stay. Each way out of replaceProgram()
 * goes through its local done(), which restarts the program where told to and leaves the note.
 */
#include "online/program_replacement.h"

#include "document/value_forms.h"
#include "online/signature_check.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>


#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace tw {

namespace {

// Zero means there is nothing to wait for. The test is also needed because kill() takes 0 and
// negative numbers as process groups, which would seem to run forever.
bool processRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!process)
        return false;
    // A process handle is signalled once the process ends, so a wait of 0 ms that times out means
    // it still runs.
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
#else
    // Signal 0 sends nothing and only asks whether the process exists; EPERM means it does, but
    // belongs to another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

// A program that starts, reports its version and ends with 0 runs.
bool startsAndEnds(const QString &program, int timeoutMs, QString *why)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("--version")});
    // A program that reads its input gets end of file at once instead of waiting for a user.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    // The limit applies to starting and to ending separately: with 15000 ms the two waits can take
    // 30 seconds together.
    if (!process.waitForStarted(timeoutMs)) {
        *why = process.errorString();
        return false;
    }
    if (!process.waitForFinished(timeoutMs)) {
        // The caller may rename the backup over this file next, which Windows refuses while the
        // program still runs.
        process.kill();
        process.waitForFinished(2000);
        *why = QStringLiteral("it did not end within %1 seconds").arg(timeoutMs / 1000);
        return false;
    }
    // Both are tested because exitCode() is only valid after a normal exit.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *why = QStringLiteral("it ended with code %1").arg(process.exitCode());
        return false;
    }
    if (process.readAllStandardOutput().trimmed().isEmpty()) {
        *why = QStringLiteral("it did not report its version");
        return false;
    }
    return true;
}

// Started detached, so the program lives on after this process ends.
void restartProgram(const ReplacementRequest &request)
{
    if (!request.restart)
        return;
    QProcess::startDetached(request.programFile, request.restartArguments, request.workingFolder);
}

} // namespace

QString programBackupPath(const QString &programFile)
{
    return programFile + QStringLiteral(".old");
}

ReplacementResult replaceProgram(const ReplacementRequest &request)
{
    using Outcome = ReplacementResult::Outcome;
    // The outcome stands even if the note cannot be written.
    const auto done = [&](Outcome outcome, const QString &message, bool restart) {
        if (restart)
            restartProgram(request);
        if (!request.workingFolder.isEmpty())
            (void)writeFileAtomically(QDir(request.workingFolder).filePath(replacementNoteName),
                                      LineWriter().text(message).bytes());
        return ReplacementResult{outcome, message};
    };
    const QString program = QDir::toNativeSeparators(request.programFile);

    QElapsedTimer waited;
    waited.start();
    // The time is tested before each sleep, so a limit of 0 still gives the process one look. A
    // timeout does not restart, as the old program is still there.
    while (processRunning(request.waitPid)) {
        if (waited.elapsed() >= request.waitMs)
            return done(Outcome::StillRunning,
                        QStringLiteral("Tarnwick has not ended, so the new program was not put in place."), false);
        QThread::msleep(100);
    }

    const QFileInfo programInfo(request.programFile);
    const QString folder = programInfo.absolutePath();
    // The folder must be writable too: the copy and the backup are created in it, and the rename
    // changes its entries.
    if (!programInfo.exists() || !programInfo.isWritable() || !QFileInfo(folder).isWritable())
        return done(Outcome::NotWritable,
                    QStringLiteral("%1 cannot be changed by this user, so nothing was replaced. The new program is "
                                   "left as %2 for whoever installed Tarnwick.")
                        .arg(program, QDir::toNativeSeparators(request.newFile)),
                    true);

    // The copy beside the program file is what gets checked and renamed into place, so the
    // file checked is the file installed.
    const QString staged = QDir(folder).filePath(QStringLiteral(".") + programInfo.fileName() + QStringLiteral(".new"));
    // QFile::copy() refuses to overwrite, so a copy left by an interrupted run would block this
    // one.
    QFile::remove(staged);
    // Used once the download is installed, refused or rolled back; the other failures leave it in
    // place.
    const auto dropDownload = [&] {
        QFile::remove(request.newFile);
        QFile::remove(request.signatureFile);
    };
    if (!QFile::copy(request.newFile, staged)) {
        QFile::remove(staged);
        return done(Outcome::Failed, QStringLiteral("The new program could not be copied beside %1.").arg(program), true);
    }
    if (auto problem = versionedProgramProblem(staged, request.signatureFile, request.signedVersion, request.publicKey)) {
        QFile::remove(staged);
        dropDownload();
        return done(Outcome::NotSigned, QStringLiteral("The new program was not installed: %1").arg(*problem), true);
    }
    // The copy takes over the old file's permissions plus read and execute for the owner:
    // rw-r--r-- becomes rwxr--r--.
    QFile::setPermissions(staged, programInfo.permissions() | QFileDevice::ExeOwner | QFileDevice::ReadOwner);

    const QString backup = programBackupPath(request.programFile);
    QFile::remove(backup);
    QString error;
    // Copied, not renamed, so a program file exists at its path throughout.
    if (!QFile::copy(request.programFile, backup)) {
        QFile::remove(staged);
        return done(Outcome::Failed, QStringLiteral("No backup of %1 could be made, so nothing was replaced.").arg(program),
                    true);
    }
    if (!renameReplacing(staged, request.programFile, &error)) {
        QFile::remove(staged);
        return done(Outcome::Failed, QStringLiteral("%1 could not be replaced: %2").arg(program, error), true);
    }

    QString why;
    if (!startsAndEnds(request.programFile, request.versionTimeoutMs, &why)) {
        QString rollbackError;
        // The rename uses up the backup, so ".old" remains after a successful update but not after
        // a rollback. If it fails, nothing is restarted, since the file in place has just failed
        // its test.
        if (!renameReplacing(backup, request.programFile, &rollbackError))
            return done(Outcome::Failed,
                        QStringLiteral("The new program does not start (%1) and the previous one could not be put back "
                                       "(%2); it is kept as %3.")
                            .arg(why, rollbackError, QDir::toNativeSeparators(backup)),
                        false);
        dropDownload();
        return done(Outcome::RolledBack,
                    QStringLiteral("The new program does not start (%1); the previous one has been put back.").arg(why), true);
    }
    dropDownload();
    return done(Outcome::Replaced, QStringLiteral("Tarnwick has been updated."), true);
}

} // namespace tw
