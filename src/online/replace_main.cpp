// tarnwick-replace: started by Tarnwick, hidden, once a new program has been downloaded and
// checked; puts it in place and starts Tarnwick again. Its outcome is printed and left in
// the working folder's update_result.txt.

#include "online/program_replacement.h"

#include "document/startup_files.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <limits>

// Turns the command line into a ReplacementRequest, runs replaceProgram() and passes its outcome
// on as the exit code. A wrong command line ends with 64 before anything is touched, a code that
// no Outcome has: those run from 0 for Replaced to 5 for RolledBack.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Must be set before process(), which prints it for --version.
    QCoreApplication::setApplicationVersion(tw::versionNumberText());
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Puts a downloaded Tarnwick program in place. Tarnwick starts it, hidden, once a new program has been "
        "downloaded: it waits for the running program to end, checks the new program's signature against the "
        "maker's public key, replaces the program file, and starts Tarnwick again. It is not run by hand."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption program(QStringLiteral("program"), QStringLiteral("The installed program file."), QStringLiteral("file"));
    const QCommandLineOption newFile(QStringLiteral("new"), QStringLiteral("The downloaded program."), QStringLiteral("file"));
    const QCommandLineOption signature(QStringLiteral("signature"), QStringLiteral("Its version signature file."),
                                       QStringLiteral("file"));
    const QCommandLineOption signedVersion(QStringLiteral("signed-version"), QStringLiteral("The version it signs."),
                                           QStringLiteral("version"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("The maker's public key (base64)."), QStringLiteral("key"));
    const QCommandLineOption folder(QStringLiteral("working-folder"), QStringLiteral("Where Tarnwick runs."), QStringLiteral("folder"));
    const QCommandLineOption pid(QStringLiteral("wait-pid"), QStringLiteral("The program that must end first."), QStringLiteral("pid"));
    const QCommandLineOption waitSeconds(QStringLiteral("wait-seconds"), QStringLiteral("How long to wait for it (30)."),
                                         QStringLiteral("seconds"));
    const QCommandLineOption noRestart(QStringLiteral("no-restart"), QStringLiteral("Do not start the program again."));
    parser.addOptions({program, newFile, signature, signedVersion, key, folder, pid, waitSeconds, noRestart});
    parser.addPositionalArgument(QStringLiteral("options"), QStringLiteral("After --: the options Tarnwick is started again with."),
                                 QStringLiteral("[-- options...]"));
    // Handles --help, --version and unknown options itself and ends the process there, so the code
    // below sees only options that are declared above.
    parser.process(app);

    // Without these four there would be nothing to install, nothing to check it against or no
    // place for the note. The remaining options may be left out here.
    if (!parser.isSet(program) || !parser.isSet(newFile) || !parser.isSet(signature) || !parser.isSet(folder)) {
        std::fprintf(stderr, "tarnwick-replace: --program, --new, --signature and --working-folder are needed\n");
        return 64;
    }
    tw::ReplacementRequest request;
    request.programFile = parser.value(program);
    request.newFile = parser.value(newFile);
    request.signatureFile = parser.value(signature);
    request.publicKey = parser.value(key);
    request.workingFolder = parser.value(folder);
    request.signedVersion = parser.value(signedVersion);
    // What follows "--" arrives here untouched, even if it begins with a dash, so Tarnwick's own
    // options are not mistaken for the companion's.
    request.restartArguments = parser.positionalArguments();
    // Stays true when --wait-pid is absent; the number is then 0, and replaceProgram() goes ahead
    // without waiting.
    bool ok = true;
    request.waitPid = parser.isSet(pid) ? parser.value(pid).toLongLong(&ok) : 0;
    // The upper bound keeps the number intact when processRunning() narrows it to the system's
    // process type; a cut-off number could name some other process. Text that is not a number
    // fails through `ok`.
    if (!ok || request.waitPid < 0 || request.waitPid > std::numeric_limits<int>::max()) {
        std::fprintf(stderr, "tarnwick-replace: --wait-pid takes a process number\n");
        return 64;
    }
    if (parser.isSet(waitSeconds)) {
        // Bounded before it is multiplied: a day is more than any program takes to end.
        const int seconds = parser.value(waitSeconds).toInt(&ok);
        if (!ok || seconds < 0 || seconds > 86400) {
            std::fprintf(stderr, "tarnwick-replace: --wait-seconds takes a number of seconds from 0 to 86400\n");
            return 64;
        }
        // At most 86400 * 1000 = 86,400,000, well within an int. A value of 0 is allowed and means
        // a single look at the process.
        request.waitMs = seconds * 1000;
    }
    request.restart = !parser.isSet(noRestart);

    const tw::ReplacementResult result = tw::replaceProgram(request);
    // The converted text is a temporary that lives until the end of this statement, long enough
    // for fprintf() to read it.
    std::fprintf(stderr, "tarnwick-replace: %s\n", result.message.toLocal8Bit().constData());
    return result.exitCode();
}
