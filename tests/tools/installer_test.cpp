/*
 * Runs the setup steps against throwaway folders and compares what they leave on disk with the
 * expected bytes. Some tests call the setup functions directly; others start the built setup
 * program and judge it by exit code, error text and files. The tests of runSetup and
 * makeWorkingFolder use a fixture with a tiny medium and a few working files, and take a valid
 * request from it that they may then spoil in one place. The program tests use the sample medium
 * and working files of the build instead. Each test makes its own folders, so no result depends on
 * the test order.
 */
#include "setup/installer.h"

#include "document/value_forms.h"
#include "document/settings_file.h"
#include "document/configuration.h"

#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace tw;
using tw::test::TempFolder;

namespace {

// A medium and working files of a few bytes each: enough to see what goes where.
struct Installation
{
    // Must stay the first member: members are initialised in the order they are declared, and the
    // paths below are built by calling root.file().
    TempFolder root;
    QString medium = root.file(QStringLiteral("cd"));
    QString workfiles = root.file(QStringLiteral("files"));
    QString working = root.file(QStringLiteral("home/Tarnwick"));
    // Lies outside the working folder, so the note can be checked apart from what happens to that
    // folder.
    QString note = root.file(QStringLiteral("config/tarnwick/copied_from.txt"));

    // Fills the medium under cd and the working files under files. Nothing is written under home,
    // so a test starts without a working folder.
    Installation()
    {
        root.write(QStringLiteral("cd/templates/qrs_100.twl"), "TWK..");
        root.write(QStringLiteral("cd/sigs/signature01.gif"), "GIF89a");
        root.write(QStringLiteral("files/blank.gif"), "GIF89a blank");
        root.write(QStringLiteral("files/bg/texture01.gif"), "GIF89a paper");
        root.write(QStringLiteral("files/instructions/inst3.html"), "<html>printing</html>");
    }

    // The members are filled by position, and the first four are all strings: swapping two of them
    // would still compile and send setup to the wrong folder.
    setup::SetupRequest request(bool force = false) const
    {
        return setup::SetupRequest {medium, workfiles, working, note, force, {}};
    }
    // A file that cannot be read comes back empty, so comparing it with expected text fails
    // instead of stopping the test.
    QByteArray read(const QString &path) const { return readWholeFile(path).value_or(QByteArray()); }
};

TEST(Installer, MakesTheWorkingFolderTheFirstStartExpects)
{
    Installation in;
    const setup::SetupResult result = setup::runSetup(in.request());
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    const QByteArray ini = in.read(WorkingFolder(in.working).settingsFile());
    const QList<QByteArray> lines = splitLines(ini);
    ASSERT_EQ(lines.size(), 14);
    EXPECT_TRUE(ini.endsWith("\r\n"));
    EXPECT_EQ(parseNumber(lines[5]), -1.0) << "the first start imports only when it reads -1";
    Settings s;
    EXPECT_EQ(parseSettings(ini, s).status, SettingsReadStatus::Ok);
    EXPECT_EQ(s.noticesAccepted, 0);
    EXPECT_EQ(s.showPrinterSetup, 0);
    EXPECT_EQ(s.inkWarningOff, 0);
    EXPECT_EQ(s.foldoverEdge, QStringLiteral("-1"));
    EXPECT_EQ(s.lastTemplate, QStringLiteral("_generic2"));
    EXPECT_EQ(s.lineAroundLabel, QStringLiteral("1"));
    // The blank lines hold places. The five at the front are what puts the -1 at index 5, so
    // dropping one would shift the values behind it.
    for (const QByteArray &reserved : {lines[0], lines[1], lines[2], lines[3], lines[4], lines[9], lines[11]})
        EXPECT_TRUE(reserved.isEmpty());

    // This has to be checked as well as emptiness below, since QDir::isEmpty() also holds for a
    // folder that does not exist.
    for (const char *folder : {"small", "large", "sigs", "templates", "bg", "instructions"})
        EXPECT_TRUE(QFileInfo(QDir(in.working).filePath(QLatin1String(folder))).isDir()) << folder;
    // The library itself arrives through the first start's import, not through the installer.
    EXPECT_TRUE(QDir(in.working + QStringLiteral("/templates")).isEmpty());
    // The medium does hold cd/sigs/signature01.gif, so an empty folder here shows that setup left
    // it uncopied.
    EXPECT_TRUE(QDir(in.working + QStringLiteral("/sigs")).isEmpty());
    EXPECT_EQ(in.read(in.working + QStringLiteral("/blank.gif")), "GIF89a blank");
    EXPECT_EQ(in.read(in.working + QStringLiteral("/bg/texture01.gif")), "GIF89a paper");
    EXPECT_EQ(in.read(in.working + QStringLiteral("/instructions/inst3.html")), "<html>printing</html>");

    // Two lines, the medium first and the working folder second, both as absolute paths and both
    // ended by CR LF.
    EXPECT_EQ(in.read(in.note), (QFileInfo(in.medium).absoluteFilePath() + QStringLiteral("\r\n")
                                 + QFileInfo(in.working).absoluteFilePath() + QStringLiteral("\r\n"))
                                    .toUtf8());
}

// Sets up once, marks the result with the user's own content, then runs setup again without and
// with force to see which marks survive.
TEST(Installer, NeverReplacesAUsersSettingsUnlessForced)
{
    Installation in;
    ASSERT_TRUE(setup::runSetup(in.request()).ok);
    const QString ini = WorkingFolder(in.working).settingsFile();
    ASSERT_TRUE(writeFileAtomically(ini, "the user's own settings\r\n"));
    // With the first run's note gone, a note found after the refused run could only have been
    // written by that run.
    ASSERT_TRUE(QFile::remove(in.note));
    in.root.write(QStringLiteral("home/Tarnwick/small/my_label.txt"), "saved");

    const setup::SetupResult refused = setup::runSetup(in.request());
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.contains(QLatin1String("--force"))) << refused.error.toStdString();
    EXPECT_EQ(in.read(ini), "the user's own settings\r\n");
    EXPECT_FALSE(QFileInfo::exists(in.note)) << "a refused run changes nothing";

    ASSERT_TRUE(setup::runSetup(in.request(true)).ok);
    // value(5) gives an empty array when the file has too few lines, where operator[] would stop
    // the program.
    EXPECT_EQ(parseNumber(splitLines(in.read(ini)).value(5)), -1.0);
    EXPECT_TRUE(QFileInfo::exists(in.note));
    EXPECT_EQ(in.read(in.working + QStringLiteral("/small/my_label.txt")), "saved") << "saved labels stay";
}

// Each row starts from a request that would succeed and breaks one thing in it, so a refusal can
// be put down to that change.
TEST(Installer, RefusesRequestsItCannotCarryOutAndChangesNothing)
{
    struct Case
    {
        const char *what;
        // A plain function pointer is enough because the lambdas capture nothing. They get the
        // installation too, since some need its paths or write a file into it.
        void (*change)(Installation &, setup::SetupRequest &);
    };
    const Case cases[] = {
        {"a medium without templates", [](Installation &in, setup::SetupRequest &r) {
             // This folder exists and holds files, but the fixture puts no templates folder in it.
             r.medium = in.root.file(QStringLiteral("files"));
         }},
        {"missing working files", [](Installation &in, setup::SetupRequest &r) {
             r.workfiles = in.root.file(QStringLiteral("nowhere"));
         }},
        {"a working folder on the medium", [](Installation &in, setup::SetupRequest &r) {
             r.working = in.medium + QStringLiteral("/work");
         }},
        {"a comma the note cannot carry", [](Installation &in, setup::SetupRequest &r) {
             r.working = in.root.file(QStringLiteral("home/Tarnwick, old"));
         }},
        {"a working folder that is a file", [](Installation &in, setup::SetupRequest &r) {
             // The same path as in.working, now taken by a plain file, so no folder can be made
             // there.
             in.root.write(QStringLiteral("home/Tarnwick"), "not a folder");
             r.working = in.working;
         }},
        {"no working folder named", [](Installation &, setup::SetupRequest &r) { r.working.clear(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each row, so the file that one row writes over the working folder's path
        // cannot affect the next.
        Installation in;
        setup::SetupRequest request = in.request();
        c.change(in, request);
        const setup::SetupResult result = setup::runSetup(request);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
        // Looks in the folder the changed request names, which for several rows is not in.working.
        EXPECT_FALSE(QFileInfo::exists(WorkingFolder(request.working).settingsFile()));
        EXPECT_FALSE(QFileInfo::exists(in.note));
    }
}

struct ProgramRun
{
    // Stays -1 when the program fails to start, runs out of time or crashes. The tests expect 0, 1
    // or 2, so such a run cannot pass for one of them.
    int exitCode = -1;
    QByteArray errors;
};

ProgramRun runSetupProgram(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(TARNWICK_SETUP_PROGRAM), arguments);
    ProgramRun run;
    // The exit code has a meaning only after a normal exit, so both conditions come first. The
    // limit is two minutes.
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.errors = process.readAllStandardError();
    return run;
}

// No --medium is passed: the note's first line shows that the program found the sample medium by
// itself.
TEST(SetupProgram, FindsTheBuiltMediumAndRefusesASecondRun)
{
    TempFolder folder;
    const QString working = folder.file(QStringLiteral("Tarnwick"));
    const QString note = folder.file(QStringLiteral("note.txt"));
    const QStringList arguments = {QStringLiteral("--working"), working, QStringLiteral("--note"), note};

    const ProgramRun first = runSetupProgram(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
    const QString medium = QDir::cleanPath(QStringLiteral(TARNWICK_SAMPLE_MEDIUM));
    EXPECT_EQ(folder.read(QStringLiteral("note.txt")),
              (medium + QStringLiteral("\r\n") + working + QStringLiteral("\r\n")).toUtf8());
    // The fallback word keeps an unreadable source from matching a copy that is just as empty.
    EXPECT_EQ(folder.read(QStringLiteral("Tarnwick/bg/texture05.gif")),
              readWholeFile(QStringLiteral(TARNWICK_SAMPLE_WORKFILES "/bg/texture05.gif")).value_or("missing"));
    EXPECT_TRUE(folder.exists(QStringLiteral("Tarnwick/pictures/swatch_sheet.gif")));
    EXPECT_TRUE(folder.exists(QStringLiteral("Tarnwick/instructions/main_instructions.html")));

    const ProgramRun second = runSetupProgram(arguments);
    // Exit code 1 is a refused setup; 2, further down, is a command line that cannot be used.
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.errors.contains("--force")) << second.errors.toStdString();

    EXPECT_EQ(runSetupProgram(arguments + QStringList {QStringLiteral("--force")}).exitCode, 0);
    EXPECT_EQ(runSetupProgram({QStringLiteral("--note"), note}).exitCode, 2) << "no working folder named";
}

TEST(SetupProgram, LeavesTheNoteInsideTheFolderItMakes)
{
    TempFolder folder;
    const QString working = folder.file(QStringLiteral("Tarnwick"));
    const ProgramRun run = runSetupProgram({QStringLiteral("--working"), working});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
#ifndef Q_OS_WIN
    // Only the first line is compared, the one that names the medium.
    EXPECT_TRUE(folder.read(QStringLiteral("Tarnwick/copied_from.txt"))
                    .startsWith(QDir::cleanPath(QStringLiteral(TARNWICK_SAMPLE_MEDIUM)).toUtf8() + "\r\n"));
#endif
}

// Made where it stands, whole or not at all: a request that fails leaves neither the folder
// nor the scratch folder it was made in.
TEST(Installer, MakesAWorkingFolderWholeOrNotAtAll)
{
    Installation in;
    setup::SetupRequest request = in.request();
    // Unlike the fixture's default, the note goes inside the folder being made, so it has to be
    // written along with the folder's other files.
    request.note = WorkingFolder(in.working).installerNote();
    const QString parent = QFileInfo(in.working).absolutePath();

    setup::SetupRequest broken = request;
    broken.medium = in.root.file(QStringLiteral("files")); // no templates folder
    EXPECT_FALSE(makeWorkingFolder(broken).ok);
    EXPECT_FALSE(QFileInfo::exists(in.working));
    // Hidden entries are listed too, so a scratch folder with a dotted name would be noticed.
    EXPECT_TRUE(QDir(parent).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    // An empty folder of the name gives way; the note inside names the folder, not the scratch.
    ASSERT_TRUE(QDir().mkpath(in.working));
    const SetupResult made = makeWorkingFolder(request);
    ASSERT_TRUE(made.ok) << made.error.toStdString();
    EXPECT_EQ(QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Tarnwick")});
    EXPECT_EQ(in.read(in.working + QStringLiteral("/blank.gif")), "GIF89a blank");
    EXPECT_EQ(in.read(WorkingFolder(in.working).installerNote()),
              (QFileInfo(in.medium).absoluteFilePath() + QStringLiteral("\r\n") + in.working + QStringLiteral("\r\n"))
                  .toUtf8());
    EXPECT_EQ(parseNumber(splitLines(in.read(WorkingFolder(in.working).settingsFile())).value(5)), -1.0);
}

TEST(UpdateKey, GoesIntoTheConfigurationAndReadsBack)
{
    TempFolder folder;
    // 32 bytes become 44 Base64 characters, the last of them padding.
    const QString key = QString::fromLatin1(QByteArray(32, 'k').toBase64());
    const QString other = QString::fromLatin1(QByteArray(32, 'o').toBase64());

    // A folder without a configuration file gets one holding the key.
    ASSERT_TRUE(setup::writeUpdateKey(folder.path(), key).ok);
    EXPECT_EQ(folder.read(QStringLiteral("tarnwick.conf")), ("updatePublicKey=" + key + "\r\n").toUtf8());
    EXPECT_EQ(loadConfiguration(WorkingFolder(folder.path()), {}).updatePublicKey, key);

    // A key set before is replaced where it stands; the other lines, comments and line ends stay.
    folder.write(QStringLiteral("tarnwick.conf"), "# mine\nprinter=pdf\nupdatePublicKey=" + key.toLatin1() + "\nsiteHost=example.org\n");
    ASSERT_TRUE(setup::writeUpdateKey(folder.path(), other).ok);
    // The file's bare LF line ends are kept, although a newly made file gets CR LF.
    EXPECT_EQ(folder.read(QStringLiteral("tarnwick.conf")),
              "# mine\nprinter=pdf\nupdatePublicKey=" + other.toLatin1() + "\nsiteHost=example.org\n");
    const Configuration read = loadConfiguration(WorkingFolder(folder.path()), {});
    EXPECT_EQ(read.updatePublicKey, other);
    EXPECT_EQ(read.printer, QStringLiteral("pdf"));

    // What is no key, or would add a line of its own, is refused and the file stays.
    const QByteArray before = folder.read(QStringLiteral("tarnwick.conf"));
    // The 31-byte key also encodes to 44 characters, just like one of 32 bytes, so the length of
    // the text cannot tell them apart; the decoded size has to be checked.
    for (const QString &bad : {QString(), QStringLiteral("not base64!"), QString::fromLatin1(QByteArray(31, 'k').toBase64()),
                               key + QStringLiteral("\nsiteHost=evil.example")}) {
        EXPECT_FALSE(setup::writeUpdateKey(folder.path(), bad).ok) << bad.toStdString();
        // Compared after each attempt, so a failure points at the value that changed the file.
        EXPECT_EQ(folder.read(QStringLiteral("tarnwick.conf")), before);
    }
}

TEST(SetupProgram, WritesTheUpdateKeyOnANewAndOnAnExistingFolder)
{
    TempFolder folder;
    const QString working = folder.file(QStringLiteral("Tarnwick"));
    const QString note = folder.file(QStringLiteral("note.txt"));
    const QString key = QString::fromLatin1(QByteArray(32, 'k').toBase64());
    const QString other = QString::fromLatin1(QByteArray(32, 'o').toBase64());
    const QStringList arguments = {QStringLiteral("--working"), working, QStringLiteral("--note"), note};

    const ProgramRun made = runSetupProgram(arguments + QStringList{QStringLiteral("--update-key"), key});
    ASSERT_EQ(made.exitCode, 0) << made.errors.toStdString();
    EXPECT_EQ(loadConfiguration(WorkingFolder(working), {}).updatePublicKey, key);
    EXPECT_TRUE(folder.exists(QStringLiteral("Tarnwick/twl.ini")));

    // On the folder made before only the key changes: no --force needed, nothing else made anew.
    folder.write(QStringLiteral("Tarnwick/small/kept.txt"), "a saved label");
    // The same folder without --update-key would be refused with exit code 1, as the earlier
    // program test shows.
    const ProgramRun keyed = runSetupProgram(arguments + QStringList{QStringLiteral("--update-key"), other});
    ASSERT_EQ(keyed.exitCode, 0) << keyed.errors.toStdString();
    EXPECT_EQ(loadConfiguration(WorkingFolder(working), {}).updatePublicKey, other);
    EXPECT_TRUE(folder.exists(QStringLiteral("Tarnwick/small/kept.txt")));

    // A second, untouched folder, so that a settings file found in it could only come from the
    // refused run.
    TempFolder fresh;
    const ProgramRun refused = runSetupProgram({QStringLiteral("--working"), fresh.file(QStringLiteral("T")),
                                                QStringLiteral("--note"), note, QStringLiteral("--update-key"),
                                                QStringLiteral("short")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_FALSE(fresh.exists(QStringLiteral("T/twl.ini"))) << "nothing is made with a key that cannot be used";
}

} // namespace
