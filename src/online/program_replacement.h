#pragma once

// What tarnwick-replace does once the running program has handed a new program over: wait
// for it to end, check the new program's version signature again, put it in place of the
// program file in one rename with the old one kept beside it, see that it starts, put the old
// one back if it does not, and start the program again in the working folder with the options
// it had.

#include <QString>
#include <QStringList>

namespace tw {

struct ReplacementRequest
{
    QString programFile;   // the installed program
    QString newFile;       // the checked download in the working folder
    QString signatureFile; // its version signature file (".vsig")
    QString signedVersion; // the version that signature binds (line 1 of the version file)
    QString publicKey;     // base64 of the maker's key
    QString workingFolder;
    qint64 waitPid = 0;    // the program that must end first; 0: none
    int waitMs = 30'000;
    int versionTimeoutMs = 15'000;
    bool restart = true;
    // The options the restarted program is given (see restartArguments).
    QStringList restartArguments;
};

struct ReplacementResult
{
    enum class Outcome { Replaced, StillRunning, NotWritable, NotSigned, Failed, RolledBack };
    Outcome outcome = Outcome::Failed;
    QString message;
    int exitCode() const { return int(outcome); }
};

// The backup of the program file: its name + ".old".
QString programBackupPath(const QString &programFile);

ReplacementResult replaceProgram(const ReplacementRequest &request);

// The note the companion leaves in the working folder for the user to read.
inline const QString replacementNoteName = QStringLiteral("update_result.txt");

} // namespace tw
