/*
 * Runs whole program starts against a faked clock, message boxes, printers and program starter,
 * with working folders, home and media in temporary folders. A test first lays out the files the
 * start will find, then sets the expected messages and, where a window has to be answered, a wait
 * hook, and only then calls start(). That order matters because windows are answered while the
 * start is still waiting inside that call. Afterwards the test looks at the session, the windows,
 * the message texts and the files on disk. Several tests call start() again on the same folders,
 * to see what one start leaves for the next.
 */
#include "app_fixture.h"

#include "document/choices_file.h"
#include "document/template_files.h"
#include "document/value_forms.h"
#include "editor/ui/field_editor.h"
#include "editor/ui/size_bar.h"
#include "utilities/ui/import_panel.h"
#include "utilities/ui/utilities_window.h"

#include "document/working_folder_choice.h"
#include "utilities/template_import.h"
#include "utilities/working_folder_setup.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QTest>
#include <QLabel>

#include <map>

namespace tw::test {
namespace {

using A = MessageBoxes::Answer;

// Comes up when neither the remembered template nor _generic2 can be listed: with an empty
// templates folder, and after an import that brought nothing in.
const QString noFallback = QStringLiteral("The template qrs_100 is not in the list, and the standard template _generic2 is "
                                         "missing from the templates folder.\n\nPlease choose a template from the list.");

// Follows an import that was left by "Abort". The promise in its second sentence is kept by
// leaving the run count at -1 and the note in place.
const QString notImported = QStringLiteral("The template library was not imported completely.\n\n"
                                          "Tarnwick imports it again at its next start.");

// Expected once for an import that ran to its end, also when only the signature pictures were not
// found.
const QString completion = QStringLiteral(
    "Installation has been completed successfully!\nThank you for your purchase!\n\n"
    "If you installed the program from a CD,\nyou may now remove the CD from the drive.");

TEST_F(AppTest, StartLoadsTheLastTemplateAndCountsTheStart)
{
    // The three values are the run count, the notices answer and the last template. With -1 for
    // the notices no notices window comes up, so this start needs no hook; the count of 5 becomes
    // 6 below.
    installed(5, -1, QStringLiteral("qrs_100"));
    Application &a = start();

    EXPECT_FALSE(a.ended());
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
    EXPECT_EQ(a.session().editor.selectedField, 0);
    // Loading fills the label from the template, and that must not count as a change by the user,
    // or leaving it would ask about saving.
    EXPECT_FALSE(a.session().layoutChanged());
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(a.splash()->isVisible());
    EXPECT_FALSE(a.busyWindow()->isVisible());
    // Not the default folder: the title bar names it.
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Tarnwick - v7.92 - ") + QDir::toNativeSeparators(folder.path()));
    EXPECT_EQ(panel().templateList().text(), QStringLiteral("qrs_100"));
    EXPECT_TRUE(panel().isEnabled());
    EXPECT_TRUE(panel().saveTemplateButton().isEnabled());
    EXPECT_EQ(main().sizeBar().sizeText(), QStringLiteral(" {HxW}  35x70mm"));
    EXPECT_EQ(main().sizeBar().classText(), QStringLiteral("(small label)"));
    EXPECT_EQ(settingsOnDisk(folder).runCount, 6);
    // Counting the start rewrites the settings file, and the reserved lines have to come through
    // that rewrite with their text.
    EXPECT_EQ(settingsOnDisk(folder).reservedHead[2], QByteArray("reserved 3"));
    EXPECT_TRUE(platform.messages.asked().isEmpty());
    for (const char *f : {"small", "large", "sigs"})
        EXPECT_TRUE(QFileInfo(folder.file(QLatin1String(f))).isDir()) << f;
    // A missing offsets file is made with zero offsets.
    EXPECT_EQ(folder.read(QStringLiteral("offset.amt")), QByteArray("0\r\n0\r\n0\r\n"));
    EXPECT_EQ(a.offsets().small, 0);
}

TEST_F(AppTest, SplashStaysFiveSecondsOnTheMonotonicClock)
{
    installed();
    // 86,399,000 ms is 23:59:59 if read as a time of day. Five seconds later is 86,404,000, past
    // the 86,400,000 of a full day, so a wait reckoned by the time of day would have to wrap round
    // here.
    platform.clock.setNowMs(86'399'000); // a moment before midnight means nothing to it
    Application &a = start();
    ASSERT_FALSE(a.ended());
    // first() on an empty list is undefined, so the test stops here if no wait was recorded.
    ASSERT_FALSE(platform.clock.waits().isEmpty());
    // The splash's wait is the first one the clock records in a start; waits of later windows
    // would come behind it.
    const auto &splashWait = platform.clock.waits().first();
    EXPECT_EQ(splashWait.startMs, 86'399'000);
    EXPECT_EQ(splashWait.endMs, 86'404'000);
    EXPECT_FALSE(a.splash()->isVisible());
    EXPECT_TRUE(a.splash()->exitButton().isHidden());
    EXPECT_EQ(a.splash()->versionText().text(), QStringLiteral("Version 7.92"));
}

TEST_F(AppTest, UnknownLastTemplateFallsBackAndObsoleteFilesGo)
{
    // This name has no files in the templates folder, so _generic2 is loaded in its place, without
    // a message.
    installed(5, -1, QStringLiteral("gone_template"));
    folder.write(QStringLiteral("templates/arista.gif"), "old");
    folder.write(QStringLiteral("templates/arista"), "old");
    Application &a = start();
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("_generic2"));
    EXPECT_FALSE(folder.exists(QStringLiteral("templates/arista.gif")));
    EXPECT_FALSE(folder.exists(QStringLiteral("templates/arista")));
    // The list must not offer a template whose files this same start has removed.
    EXPECT_FALSE(a.catalogue().contains(QStringLiteral("arista")));
}

TEST_F(AppTest, WithoutAnyTemplateTheWindowStillComesUp)
{
    // Only the settings file is written: the folder has no templates at all, so both the
    // remembered one and the fallback are missing.
    folder.write(QStringLiteral("twl.ini"), settingsFile(5, -1, QStringLiteral("qrs_100")));
    platform.messages.expect(noFallback);
    Application &a = start();
    // Having nothing to load is told to the user but does not end the program; the window comes up
    // with no current template.
    EXPECT_FALSE(a.ended());
    EXPECT_TRUE(main().isVisible());
    ASSERT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(platform.messages.texts()[0].contains(QStringLiteral("_generic2")));
    EXPECT_TRUE(a.session().editor.currentTemplate.isEmpty());
}

// ---- The settings file and the installer's note ------------------------------------------

// Everything below a folder, by relative path, with its bytes.
std::map<QString, QByteArray> filesBelow(const QString &root)
{
    std::map<QString, QByteArray> files;
    // The Hidden flag lets a file such as ".directory" show up in the comparison. Folders are not
    // listed themselves, so an empty one goes unnoticed here; tests that care about that look at
    // entryList as well.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(root).relativeFilePath(path)] = readWholeFile(path).value_or(QByteArray("unreadable"));
    }
    return files;
}

TEST_F(AppTest, AFirstStartWithoutAWorkingFolderMakesOneInTheHomeFolderAndRemembersIt)
{
    // With a medium installed and no working folder named or remembered, the start has what it
    // needs to make "Tarnwick" in the home folder.
    const QString medium = installMedium();
    const QString made = home.file(QStringLiteral("Tarnwick"));
    // What tarnwick-setup makes from the same medium, for comparing before the import.
    TempFolder reference;
    const QString referenceFolder = reference.file(QStringLiteral("Tarnwick"));
    // The reference is made by the setup function itself, from the same medium and work files, so
    // the expected content does not have to be spelled out here and follows any change in the
    // setup.
    ASSERT_TRUE(runSetup({medium, prefix.file(QStringLiteral("share/tarnwick/workfiles")), referenceFolder,
                          WorkingFolder(referenceFolder).installerNote(), false, {}})
                    .ok);
    std::map<QString, QByteArray> beforeImport;
    // The folder exists in its freshly made state only during the start, before the import adds to
    // it, so it has to be recorded from inside a wait.
    platform.clock.setWaitHook([&] {
        // Recorded once, at the first wait that finds the folder. Without the empty() test a later
        // wait would replace the record with the state after the import.
        if (beforeImport.empty() && QFileInfo::exists(made))
            beforeImport = filesBelow(made);
        if (app && app->notices() && app->notices()->isVisible())
            app->notices()->agreeButton().click();
    });
    platform.messages.expect(completion);
    // Started from a folder that is no working folder (the desktop's, or "/").
    TempFolder elsewhere;
    // This file stands for what a user keeps in the folder the program happens to be started from;
    // it must be untouched afterwards, and no settings file may appear beside it.
    elsewhere.write(QStringLiteral("notes.txt"), "someone's");
    Application &a = start(elsewhere.path(), {}, true);

    ASSERT_FALSE(a.ended()) << platform.messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(a.workingFolder(), made);
    // Made as tarnwick-setup makes it: the same files with the same bytes, the note naming
    // the same medium and its own folder.
    // The offsets file is the start's own, made before the splash's wait ends.
    beforeImport.erase(QStringLiteral("offset.amt"));
    std::map<QString, QByteArray> expected = filesBelow(referenceFolder);
    // The note holds the path of its own folder, the one difference allowed between the two.
    // Putting the new path in place of the reference's lets the rest be compared byte by byte.
    expected[QStringLiteral("copied_from.txt")].replace(referenceFolder.toUtf8(), made.toUtf8());
    EXPECT_EQ(beforeImport, expected);
    // Then the first start's import, from the note's medium.
    EXPECT_EQ(readWholeFile(made + QStringLiteral("/templates/qrs_100.twl")),
              readWholeFile(medium + QStringLiteral("/templates/qrs_100.twl")));
    EXPECT_TRUE(QFileInfo::exists(made + QStringLiteral("/sigs/joplin.gif")));
    // A first start begins at -1, so counting it gives 0; the start further down makes it 1.
    EXPECT_EQ(settingsOnDisk(made).runCount, 0);
    // The note is deleted once its import is complete. If it stayed, it would still look like an
    // installation to be finished.
    EXPECT_FALSE(QFileInfo::exists(made + QStringLiteral("/copied_from.txt")));
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("_generic2"));
    EXPECT_TRUE(main().isVisible());
    // The default folder is not named in the title bar.
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Tarnwick - v7.92"));
    // The remembered file is one line: the path with the platform's separators, ended by a
    // newline. It is what lets the next start find the folder from anywhere.
    EXPECT_EQ(readWholeFile(rememberedFile()), QDir::toNativeSeparators(made).toUtf8() + "\n");
    EXPECT_EQ(elsewhere.read(QStringLiteral("notes.txt")), QByteArray("someone's"));
    EXPECT_FALSE(elsewhere.exists(QStringLiteral("twl.ini")));
    // No scratch folder is left beside it.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral(".config"), QStringLiteral("Tarnwick")}));

    // The next start, from anywhere, is an ordinary one in the remembered folder.
    platform.messages.clear();
    start(elsewhere.path(), {}, true);
    // No option is given here and the start folder is still the strange one, so the folder can
    // only have come from the remembered file.
    EXPECT_EQ(app->workingFolder(), made);
    EXPECT_EQ(settingsOnDisk(made).runCount, 1);
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

TEST_F(AppTest, TheWorkingOptionMakesAFolderWhereItSaysAndTheTitleNamesIt)
{
    installMedium();
    TempFolder elsewhere;
    // Both ways to write the option are tried. In the second round the remembered file still names
    // the first round's folder, so the round also shows that the option wins over what was
    // remembered.
    for (const QString &spelling : {QStringLiteral("--working=%1"), QStringLiteral("--working %1")}) {
        TempFolder parent;
        // The blank in the name shows that the path is taken whole and not cut at the space.
        const QString wanted = parent.file(QStringLiteral("Rolls library"));
        // An empty folder is filled as an absent one is made.
        QDir().mkpath(wanted);
        // With "=" the option and its value are one argument; otherwise they are two separate
        // ones, as a shell would hand them over.
        const QStringList options = spelling.contains(QLatin1Char('='))
            ? QStringList{spelling.arg(wanted)}
            : QStringList{QStringLiteral("--working"), wanted};
        // Both rounds share the fixture, so the messages of the first are cleared before the
        // second counts its own.
        platform.messages.clear();
        platform.messages.expect(completion);
        Application &a = start(elsewhere.path(), options, true);
        ASSERT_FALSE(a.ended()) << spelling.toStdString();
        EXPECT_EQ(a.workingFolder(), wanted);
        EXPECT_EQ(settingsOnDisk(wanted).runCount, 0);
        EXPECT_EQ(main().windowTitle(), QStringLiteral("Tarnwick - v7.92 - ") + QDir::toNativeSeparators(wanted));
        // The option must not be taken for an unknown configuration key, which would give a
        // warning.
        EXPECT_TRUE(a.configuration().warnings.isEmpty()) << a.configuration().warnings.join(QLatin1Char('|')).toStdString();
        // A folder named by the option is remembered as well, so later starts find it without the
        // option.
        EXPECT_EQ(readRememberedFolder(rememberedFile()), wanted);
    }
}

// One folder that the start has to refuse. The flags default to false, which makes a folder with
// an ordinary visible file in it the plain case.
struct LeftAloneCase
{
    const char *name;
    bool fromOption;    // else remembered
    // Looked at before hiddenOnly, so a case that set both would get a plain file.
    bool isFile = false;
    bool hiddenOnly = false;
};

// Adds nothing to AppTest but the parameter, so that the cases below run with the same fakes and
// folders as the other tests.
class LeftAloneFolder : public AppTest, public ::testing::WithParamInterface<LeftAloneCase>
{
};

// A folder that holds someone's files but no settings file is never filled or changed: the
// start says which folder and what to do, and ends.
TEST_P(LeftAloneFolder, IsNamedAndNeverTouched)
{
    const LeftAloneCase c = GetParam();
    installMedium();
    TempFolder parent;
    // Only the path so far; the branches below decide whether a file or a folder comes to be
    // there.
    const QString target = parent.file(QStringLiteral("Photos"));
    if (c.isFile)
        parent.write(QStringLiteral("Photos"), "a file");
    else if (c.hiddenOnly)
        parent.write(QStringLiteral("Photos/.directory"), "[Desktop Entry]");
    else
        parent.write(QStringLiteral("Photos/holiday.jpg"), "JFIF");
    QStringList options;
    if (c.fromOption)
        options << QStringLiteral("--working=") + target;
    else
        home.write(QStringLiteral(".config/tarnwick/working-folder"), target.toUtf8() + "\n");
    // Taken after the target has been laid out and before the start, so that any difference found
    // later is the start's doing.
    const auto before = filesBelow(parent.path());
    TempFolder elsewhere;
    // The text is put together further down and compared there, so the message is simply answered
    // with "OK" here.
    platform.messages.setUnscriptedAnswer(A::Ok);
    Application &a = start(elsewhere.path(), options);

    EXPECT_TRUE(a.ended());
    // A refused folder ends the program with code 1, whereas leaving for another folder through
    // the menu ends it with 0.
    EXPECT_EQ(programEnd.lastCode(), 1);
    ASSERT_EQ(platform.messages.texts().size(), 1);
    const QString shown = QDir::toNativeSeparators(target);
    // Built in three parts: the reason, which differs for a file and a folder; where the folder
    // was remembered, left out when the option named it; and the command to start with. The
    // "Remembered" case has all three, "AFile" the first and the last.
    const QString expected =
        (c.isFile ? shown + QStringLiteral(" is a file, not a folder, so Tarnwick cannot work in it.")
                  : QStringLiteral("The folder ") + shown
                        + QStringLiteral(" is not a Tarnwick working folder: it is not empty and has no settings file "
                                         "(twl.ini). Tarnwick leaves it as it is."))
        + (c.fromOption ? QString()
                        : QStringLiteral("\n\nTarnwick remembered this folder from an earlier start (in %1).")
                              .arg(QDir::toNativeSeparators(rememberedFile())))
        + QStringLiteral("\n\nStart Tarnwick with the working folder of your labels, or with a new or empty folder "
                         "for a new one:\n    tarnwick --working FOLDER");
    EXPECT_EQ(platform.messages.texts()[0], expected);
    EXPECT_EQ(filesBelow(parent.path()), before);
    // filesBelow lists files only, so an empty folder left beside the target would escape it. This
    // looks at the entries themselves.
    EXPECT_EQ(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Photos")});
    // The refusal comes before the main window is made, not just before it is shown.
    EXPECT_EQ(a.mainWindow(), nullptr);
}

// The name of a case becomes part of the test's name, so names must differ from one another and be
// made of letters and digits. The values behind it are fromOption, isFile and hiddenOnly, in that
// order.
INSTANTIATE_TEST_SUITE_P(Cases, LeftAloneFolder,
                         ::testing::Values(LeftAloneCase{"NamedByTheOption", true},
                                           LeftAloneCase{"Remembered", false},
                                           LeftAloneCase{"OnlyAHiddenFile", true, false, true},
                                           LeftAloneCase{"AFile", true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AppTest, WithoutAnInstalledMediumNoFolderIsMade)
{
    // installMedium() is deliberately not called in this test, and the start folder is no working
    // folder, so the program would have to make one and has nothing to make it from.
    TempFolder elsewhere;
    const QString made = home.file(QStringLiteral("Tarnwick"));
    const QString text = QStringLiteral("A working folder cannot be made in %1: the template library it is made from "
                                        "(share/tarnwick/medium beside the program's folder) is not there.\n\n"
                                        "Start Tarnwick with a working folder that exists:\n    tarnwick --working FOLDER")
                             .arg(QDir::toNativeSeparators(made));
    platform.messages.expect(text);
    Application &a = start(elsewhere.path(), {});
    EXPECT_TRUE(a.ended());
    EXPECT_EQ(programEnd.lastCode(), 1);
    EXPECT_EQ(platform.messages.texts(), QStringList{text});
    // Neither the folder nor a memory of it may be left. A remembered path to a folder that was
    // not made would mislead the next start.
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_FALSE(QFileInfo::exists(rememberedFile()));
}

TEST_F(AppTest, TheWorkingOptionWithoutAFolderIsRefused)
{
    // The folder the program is started in is a good working folder. The start must still refuse
    // and not fall back to it, since the user meant to name another.
    installed();
    const QString text = QStringLiteral("The option --working needs the folder to work in:\n    tarnwick --working FOLDER");
    platform.messages.expect(text);
    Application &a = start(folder.path(), {QStringLiteral("--working")});
    EXPECT_TRUE(a.ended());
    EXPECT_EQ(platform.messages.texts(), QStringList{text});
    // Still 5: the refusal comes before the start is counted.
    EXPECT_EQ(settingsOnDisk(folder).runCount, 5);
}

// The note belongs to its working folder: the first start in one folder imports from its own
// note and leaves another folder's note alone.
TEST_F(AppTest, TheInstallersNoteOfAnotherFolderIsNeitherReadNorDeleted)
{
    const QString medium = installMedium();
    TempFolder parent;
    const QString first = parent.file(QStringLiteral("first")), second = parent.file(QStringLiteral("second"));
    const QString workfiles = prefix.file(QStringLiteral("share/tarnwick/workfiles"));
    TempFolder otherMedium;
    // The second medium holds a file that the first lacks, so its presence in the first folder
    // would betray that the wrong note was read.
    otherMedium.write(QStringLiteral("templates/readme.txt"), "the other library");
    // Both folders are set up before either is started, so two notes are waiting when the first
    // start looks for its own.
    ASSERT_TRUE(runSetup({medium, workfiles, first, WorkingFolder(first).installerNote(), false, {}}).ok);
    ASSERT_TRUE(runSetup({otherMedium.path(), workfiles, second, WorkingFolder(second).installerNote(), false, {}}).ok);
    const QByteArray secondNote = readWholeFile(WorkingFolder(second).installerNote()).value_or(QByteArray());
    // Makes sure that the second note really names the other medium. Without this the comparison
    // at the end could pass on an empty text.
    ASSERT_TRUE(secondNote.startsWith(otherMedium.path().toUtf8()));

    platform.messages.expect(completion);
    start(first, {}, true);
    ASSERT_FALSE(app->ended());
    EXPECT_EQ(app->workingFolder(), first);
    EXPECT_TRUE(QFileInfo::exists(first + QStringLiteral("/templates/qrs_100.twl")));
    // The second library's file is missing here, so the import took its source from the first
    // folder's note.
    EXPECT_FALSE(QFileInfo::exists(first + QStringLiteral("/templates/readme.txt")));
    EXPECT_FALSE(QFileInfo::exists(WorkingFolder(first).installerNote()));
    EXPECT_EQ(readWholeFile(WorkingFolder(second).installerNote()), secondNote);
}

TEST_F(AppTest, UnreadableSettingsAreNeitherCountedNorRewritten)
{
    installed();
    // Seven lines: the read stops at line 8.
    const QList<QByteArray> lines = settingsFile(5, -1, QStringLiteral("qrs_100")).split('\n');
    // Cut from a whole settings file, so the seven lines that are there are well formed and the
    // read fails for want of an eighth, not over a bad value.
    const QByteArray shortFile = lines.mid(0, 7).join('\n') + '\n';
    folder.write(QStringLiteral("twl.ini"), shortFile);
    Application &a = start(folder.path(), {QStringLiteral("--authorMode")});
    EXPECT_FALSE(a.ended());
    // Byte for byte as before: a start that could not read the settings does not write its count,
    // because that would replace the unread part with guesses.
    EXPECT_EQ(folder.read(QStringLiteral("twl.ini")), shortFile);
    // The option asked for author mode, but it stays off when the settings could not be read.
    EXPECT_FALSE(a.configuration().authorMode);
    // The version is missing from the title in this state, unlike in a start with readable
    // settings.
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Tarnwick - ") + QDir::toNativeSeparators(folder.path()));
    // The remembered template was not read; the list's prompt stands.
    EXPECT_EQ(panel().templateList().text(), listPrompt);
    EXPECT_TRUE(main().isVisible());
}

TEST_F(AppTest, APartlyUnreadableSettingsFileKeepsTheLinesNotReadWhenALoadRewritesIt)
{
    installed();
    QList<QByteArray> lines = settingsFile(5, -1, QStringLiteral("qrs_100")).split('\n');
    lines[7] = "not a number\r"; // line 8: the read stops here
    // The byte e9 on its own is not valid UTF-8, and a blank stands before the line end. A rewrite
    // that decoded or trimmed the unread lines would change one or the other.
    lines[10] = "\xe9 kept as it stands \r";
    const QByteArray partly = lines.join('\n');
    folder.write(QStringLiteral("twl.ini"), partly);
    // The offset at which the unread part begins; from here to the end the bytes have to survive
    // the rewrite.
    const qsizetype unread = partly.indexOf("not a number");
    Application &a = start();
    ASSERT_FALSE(a.ended());

    QLineEdit *line = panel().templateList().lineEdit();
    // The typed name has to replace the text in the box, not be added to it.
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("Aeolian_88"));
    // Return loads the typed template, and a load writes the settings: the rewrite this test is
    // about.
    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_EQ(a.session().editor.currentTemplate, QStringLiteral("Aeolian_88"));

    const QByteArray after = folder.read(QStringLiteral("twl.ini"));
    // The tail is measured from the end, because the part before it is written anew. If the old
    // file had 300 bytes and the unread part began at 120, the last 180 bytes of the new file are
    // compared with the old ones from 120 on.
    EXPECT_EQ(after.mid(after.size() - (partly.size() - unread)), partly.mid(unread));
    // The lines that were read are written back with the values they had.
    EXPECT_EQ(splitLines(after).mid(0, 7), splitLines(partly).mid(0, 7));
}

TEST_F(AppTest, ConfigurationWarningsAreShownOnceAtStart)
{
    installed();
    // The first key is a good one and the second is unknown, so the message must come for the
    // second while the start goes on.
    folder.write(QStringLiteral("tarnwick.conf"), "siteHost=rolls.example.com\nnoSuchKey=1\n");
    // script() gives an answer without fixing the text, which is looked at in parts further down.
    platform.messages.script({MessageBoxes::Answer::Ok}); // the warnings, checked below
    Application &a = start();
    ASSERT_FALSE(a.ended());
    const QStringList texts = platform.messages.texts();
    // One message gathers the warnings, and the start shows it a single time.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Some of the configuration was not used:\n\n")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("noSuchKey")));
    EXPECT_EQ(platform.messages.asked()[0].icon, MessageBoxes::Icon::Warning);
}

TEST_F(AppTest, NoPrinterFontsEndTheProgram)
{
    // Neither a printer nor fonts to write PDF files with: nothing could ever be printed.
    installed();
    // Both have to be missing. Without printers but with fonts the program starts, as the next
    // test shows.
    platform.printing.setFontNames(std::nullopt);
    platform.printOutput.setPrinters({});
    const QString noPrinter = QStringLiteral("There does not appear to be a printer available to this application.\n\n"
                                             "If you feel this is incorrect, please check your system setup or\n"
                                             "contact your system administrator");
    platform.messages.expect(noPrinter);
    Application &a = start();
    EXPECT_TRUE(a.ended());
    EXPECT_EQ(platform.messages.texts(), QStringList{noPrinter});
    // The main window exists by now but has not been shown, and no template has been loaded.
    EXPECT_FALSE(main().isVisible());
    EXPECT_TRUE(a.session().editor.currentTemplate.isEmpty());
}

TEST_F(AppTest, WithoutPrintersTheLabelsGoIntoPdfFiles)
{
    // No queue at all, but fonts to set the text with: the program starts, and a print
    // becomes a PDF file in the working folder's "printed" folder.
    installed();
    // Only the printers are taken away; the fonts stay as the fixture has them, and that is enough
    // to go on without a message.
    platform.printOutput.setPrinters({});
    Application &a = start();
    ASSERT_FALSE(a.ended());
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

TEST_F(AppTest, AuthorModeFromTheConfiguration)
{
    installed();
    folder.write(QStringLiteral("tarnwick.conf"), "authorMode=true\n");
    // The settings file is whole here, so the configured mode takes effect, unlike in the start
    // with unreadable settings above.
    Application &a = start();
    EXPECT_TRUE(a.configuration().authorMode);
}

// ---- Notices ----------------------------------------------------------------------------

struct NoticesCase
{
    // The count in the file before the start. The start adds one before it decides about the box,
    // so 9 is judged as 10.
    double runCountBefore;
    // 0 while the notices are still to be shown, -1 once they were agreed to for good.
    qint64 noticesAccepted;
    bool shown;
    // Whether the box for not showing the notices again can be seen. It is false too when the
    // window does not come up.
    bool boxOffered;
};

class NoticesAtStart : public AppTest, public ::testing::WithParamInterface<NoticesCase>
{
};

TEST_P(NoticesAtStart, ShownUntilAcceptedAndTheBoxAfterTenStarts)
{
    const NoticesCase c = GetParam();
    installed(c.runCountBefore, c.noticesAccepted);
    bool shown = false, offered = false;
    // Leaves the answer to the hook below, which has to look at the window before it clicks.
    noticesAnswer = NoticesAnswer::None;
    // The notices can be examined only while the start waits for an answer, so the checks sit in
    // the hook and hand their findings out through the two variables.
    platform.clock.setWaitHook([&] {
        // Other waits, such as the splash's, also run this hook and pass by here.
        if (!app->notices() || !app->notices()->isVisible())
            return;
        shown = true;
        offered = !app->notices()->dontShowAgain().isHidden();
        // The focus starts on "Disagree"; the editor panel waits disabled.
        EXPECT_FALSE(app->editorPanel()->isEnabled());
        EXPECT_EQ(app->notices()->focusWidget(), &app->notices()->disagreeButton());
        // The answer that lets the start go on. Afterwards the editor panel is enabled and the
        // template loaded, as checked below.
        app->notices()->agreeButton().click();
    });
    Application &a = start();
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(offered, c.boxOffered);
    EXPECT_TRUE(panel().isEnabled());
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
}

// The first two cases stand on either side of the limit. The third has a count well beyond it, but
// the stored agreement keeps the window away altogether.
INSTANTIATE_TEST_SUITE_P(Starts, NoticesAtStart,
                         ::testing::Values(NoticesCase{9, 0, true, false},   // the 10th count: no box yet
                                           NoticesCase{10, 0, true, true},   // the 11th: the box
                                           NoticesCase{30, -1, false, false}));

TEST_F(AppTest, AgreeingForGoodIsRemembered)
{
    // A count of 20 is past the tenth start, so the box is there to be ticked.
    installed(20, 0);
    noticesAnswer = NoticesAnswer::AgreeForGood;
    start();
    EXPECT_EQ(settingsOnDisk(folder).noticesAccepted, -1);

    // Agreeing with the box unticked leaves the notices for the next start.
    installed(20, 0);
    noticesAnswer = NoticesAnswer::Agree;
    start();
    // Still 0, so the window will come up again.
    EXPECT_EQ(settingsOnDisk(folder).noticesAccepted, 0);
}

TEST_F(AppTest, DisagreeEndsWithoutLoadingATemplate)
{
    installed(3, 0);
    noticesAnswer = NoticesAnswer::Disagree;
    Application &a = start();
    EXPECT_TRUE(a.ended());
    // Ended exactly once: the disagreement must not be followed by a second ending from the rest
    // of the start.
    EXPECT_EQ(programEnd.endings(), 1);
    EXPECT_TRUE(a.session().editor.currentTemplate.isEmpty());
    EXPECT_FALSE(main().isVisible());
    // Together with the empty template name and the hidden window this shows that the end came
    // before the label was prepared.
    EXPECT_FALSE(folder.exists(QStringLiteral("working.gif")));
}

TEST_F(AppTest, NoticesWindowTexts)
{
    installed(3, 0);
    // The configured notice becomes the fifth and last panel, without the newline that ends its
    // line in the file.
    folder.write(QStringLiteral("tarnwick.conf"), "makerNotice=Made by the maker.\n");
    noticesAnswer = NoticesAnswer::Agree;
    Application &a = start();
    const QStringList texts = a.notices()->panelTexts();
    ASSERT_EQ(texts.size(), 5);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("\"The QRS logo")));
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("fraud.\"")));
    // The blank after the full stop belongs to the text and is compared too.
    EXPECT_TRUE(texts[3].endsWith(QStringLiteral("'original'. ")));
    EXPECT_EQ(texts[4], QStringLiteral("Made by the maker."));
    EXPECT_EQ(a.notices()->windowTitle(), QStringLiteral("Copyright Notices"));
    // No close box: closing does nothing.
    a.notices()->present(false);
    a.notices()->close();
    EXPECT_TRUE(a.notices()->isVisible());
}

// ---- The first start ---------------------------------------------------------------------

class FirstRun : public AppTest
{
protected:
    // Lays out what an installer leaves: settings that say nothing was imported yet, a medium with
    // the library and the note that leads to it. With false the medium stays empty, so the note is
    // good but the import finds no files.
    void firstInstall(bool withTemplates = true)
    {
        // A run count of -1 marks the first start and is what sets off the import. The notices are
        // not yet accepted, so they come up in these tests as well.
        folder.write(QStringLiteral("twl.ini"), settingsFile(-1, 0, QStringLiteral("qrs_100")));
        if (withTemplates) {
            writeTemplate(medium, QStringLiteral("_generic2"));
            writeTemplate(medium, QStringLiteral("qrs_100"));
            // Written with a picture and a layout but without the thumbnail, to show how the list
            // differs between an import and an ordinary start.
            writeTemplate(medium, QStringLiteral("no_thumbnail"), Picture | Layout);
            medium.write(QStringLiteral("templates/readme.txt"), "about the library");
            medium.write(QStringLiteral("sigs/joplin.gif"), solidGif(4, 2));
        }
        // Medium first, working folder second, parted by a comma, the form readInstallerNote takes
        // apart.
        noteFolder.write(QStringLiteral("copied_from.txt"), (medium.path() + "," + folder.path()).toUtf8());
    }

    // A member and not a local of firstInstall(), because the note names its path and the import
    // reads it during start(), after that function has returned.
    TempFolder medium;
};

TEST_F(FirstRun, ImportsTheLibraryOnceAndCountsZero)
{
    firstInstall();
    platform.messages.expect(completion);
    Application &a = start();

    EXPECT_FALSE(a.ended());
    // A file that belongs to no template is copied along with the rest.
    EXPECT_EQ(folder.read(QStringLiteral("templates/readme.txt")), QByteArray("about the library"));
    EXPECT_TRUE(folder.exists(QStringLiteral("sigs/joplin.gif")));
    // A template that has a picture but no thumbnail is listed after an import, not after
    // the next start.
    EXPECT_TRUE(a.catalogue().contains(QStringLiteral("no_thumbnail")));
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
    EXPECT_FALSE(QFileInfo::exists(note()));
    EXPECT_EQ(settingsOnDisk(folder).runCount, 0);
    EXPECT_EQ(platform.messages.texts(), QStringList{completion});
    EXPECT_FALSE(a.utilities()->isVisible());
    EXPECT_TRUE(panel().isEnabled());

    // The next start is an ordinary one.
    platform.messages.clear();
    start();
    // From 0 to 1, and without a message: the import is not done twice.
    EXPECT_EQ(settingsOnDisk(folder).runCount, 1);
    EXPECT_TRUE(platform.messages.texts().isEmpty());
    // An ordinary start lists templates that have their thumbnail, so this one drops out of the
    // list though its files are still there.
    EXPECT_FALSE(app->catalogue().contains(QStringLiteral("no_thumbnail")));
    EXPECT_TRUE(app->catalogue().contains(QStringLiteral("qrs_100")));
}

TEST_F(FirstRun, AFailedImportCanBeLeftByAbortAndTheStartGoesOn)
{
    firstInstall(false);
    // The failed import leaves its window open and waiting. Without the click on "Abort" in this
    // hook the start could not go on to the notices and the main window.
    platform.clock.setWaitHook([this] {
        if (!app)
            return;
        if (app->utilities() && app->utilities()->isVisible()) {
            ImportPanel &p = app->utilities()->importPanel();
            // After the failure only "Abort" can be used, and it is there to be used.
            EXPECT_FALSE(p.abortButton().isHidden());
            EXPECT_TRUE(p.abortButton().isEnabled());
            EXPECT_FALSE(p.installButton().isEnabled());
            // The editor is held back while the import window is up, so no label can be worked on
            // in a folder that is half set up.
            EXPECT_FALSE(app->editorPanel()->isEnabled());
            p.abortButton().click();
        } else if (app->notices() && app->notices()->isVisible()) {
            app->notices()->agreeButton().click();
        }
    });
    const QString notFound = QStringLiteral("The files were not found on the specified drive.\n\n"
                                            "Please select the proper drive letter for the CD-ROM drive.");
    // The order is that of the start: the import finds nothing, leaving it is reported, and then
    // the load finds neither the remembered template nor _generic2 in the empty folder.
    platform.messages.expect(notFound).expect(notImported).expect(noFallback);
    // Kept to show that the failed start leaves the note's bytes as they were, not just a file of
    // that name.
    const QByteArray noteBefore = readWholeFile(note()).value_or(QByteArray());
    Application &a = start();
    EXPECT_FALSE(a.ended());
    EXPECT_EQ(platform.messages.texts(), (QStringList{notFound, notImported, noFallback}));
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(a.utilities()->isVisible());
    // Not imported: still a first start for the next one, with the note that names the medium.
    EXPECT_EQ(settingsOnDisk(folder).runCount, -1);
    EXPECT_EQ(readWholeFile(note()), noteBefore);
}

// Until the import has completed, the settings file says -1 and the note stays: an import that
// stops half way (here a signature picture that cannot be written) is a first start again
// next time, though the template loaded has written the settings meanwhile.
TEST_F(FirstRun, TheCountAndTheNoteStayUntilTheImportHasCompleted)
{
    firstInstall();
    // A folder under the picture's name blocks the copy: a file cannot be written where a folder
    // stands. The templates are copied all the same, so the import stops with part of the library
    // in.
    QDir().mkpath(folder.file(QStringLiteral("sigs/joplin.gif")));
    // A name no longer listed: the load of _generic2 in its place writes the settings.
    folder.write(QStringLiteral("twl.ini"), settingsFile(-1, 0, QStringLiteral("gone")));
    const QByteArray noteBefore = readWholeFile(note()).value_or(QByteArray());
    platform.clock.setWaitHook([this] {
        if (!app)
            return;
        if (app->utilities() && app->utilities()->isVisible())
            app->utilities()->importPanel().abortButton().click();
        else if (app->notices() && app->notices()->isVisible())
            app->notices()->agreeButton().click();
    });
    // The first message ends with a reason that is not compared here, so messages are answered
    // with "OK" unseen and their texts checked afterwards.
    platform.messages.setUnscriptedAnswer(A::Ok);
    Application &a = start();
    ASSERT_FALSE(a.ended());
    const QStringList texts = platform.messages.texts();
    // At least two, since the checks below read the first and the second.
    ASSERT_GE(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("The file joplin.gif could not be copied:"))) << texts[0].toStdString();
    EXPECT_EQ(texts[1], notImported);
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("_generic2"));
    // Shows that the settings really were written during this start, which gives the -1 checked
    // below its meaning: the write happened and still did not count.
    EXPECT_EQ(settingsOnDisk(folder).lastTemplate, QStringLiteral("_generic2"));
    EXPECT_EQ(settingsOnDisk(folder).lastTemplate, QStringLiteral("_generic2"));
    EXPECT_EQ(settingsOnDisk(folder).runCount, -1);
    EXPECT_EQ(readWholeFile(note()), noteBefore);

    // Once the file can be written, the next start imports whole and counts.
    QDir(folder.file(QStringLiteral("sigs/joplin.gif"))).removeRecursively();
    platform.messages.clear();
    // Takes the general "OK" back, so that the second start has just the completion message
    // answered.
    platform.messages.setUnscriptedAnswer(std::nullopt);
    platform.messages.expect(completion);
    start();
    EXPECT_EQ(settingsOnDisk(folder).runCount, 0);
    EXPECT_FALSE(QFileInfo::exists(note()));
    // The template is whole after the second import, equal to the one on the medium.
    EXPECT_EQ(folder.read(QStringLiteral("templates/qrs_100.twl")), medium.read(QStringLiteral("templates/qrs_100.twl")));
}

// A first start broken off in the middle of the import: some templates are in, the count is
// -1 and the note there. The next start imports again and completes.
TEST_F(FirstRun, AStartAfterABrokenOffImportImportsAgain)
{
    // The settings and the note are those of a first start that has not finished; the loop below
    // adds the files already copied.
    firstInstall();
    // What the broken-off import had copied: one template of three.
    for (const char *ext : {".txc", ".twl", ".gif"})
        folder.write(QStringLiteral("templates/_generic2") + QLatin1String(ext),
                     medium.read(QStringLiteral("templates/_generic2") + QLatin1String(ext)));
    platform.messages.expect(completion);
    // Files that are already there do not stop the import, and the start does not take the folder
    // for a finished one because of them.
    Application &a = start();
    ASSERT_FALSE(a.ended());
    EXPECT_EQ(folder.read(QStringLiteral("templates/qrs_100.twl")), medium.read(QStringLiteral("templates/qrs_100.twl")));
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
    EXPECT_EQ(settingsOnDisk(folder).runCount, 0);
    EXPECT_FALSE(QFileInfo::exists(note()));
}

TEST_F(FirstRun, WithoutANoteTheWorkingFolderIsLeftAsItIs)
{
    // Count -1 asks for an import while -1 for the notices keeps their window away, so the import
    // window is the only one the hook has to deal with. No note is written in this test.
    folder.write(QStringLiteral("twl.ini"), settingsFile(-1, -1, QStringLiteral("qrs_100")));
    writeTemplate(folder, QStringLiteral("_generic2"));
    writeTemplate(folder, QStringLiteral("qrs_100"));
    // Source and target are the same file here. A copy that opened the target for writing first
    // would empty it before it was read, which the comparison at the end would show.
    const QByteArray before = folder.read(QStringLiteral("templates/qrs_100.twl"));
    // The empty source root reads the working folder's own templates, which stay whole.
    platform.clock.setWaitHook([this] {
        if (app && app->utilities() && app->utilities()->isVisible())
            app->utilities()->importPanel().abortButton().click();
    });
    // The templates count as installed because they were found in the folder itself. It holds no
    // signature pictures, so that is told first and the completion follows.
    platform.messages
        .expect(QStringLiteral("The templates have been installed, but the signature pictures were not found on the specified drive."))
        .expect(completion);
    Application &a = start();
    EXPECT_FALSE(a.ended());
    EXPECT_EQ(folder.read(QStringLiteral("templates/qrs_100.twl")), before);
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
}

// ---- A library that lost templates --------------------------------------------------------

// A later start that finds templates of the installed medium missing offers to bring them back;
// a template that is there, changed or not, stays as it is.
TEST_F(AppTest, MissingTemplatesOfTheMediumAreOfferedAgain)
{
    // The medium has one template that the working folder never had, amp_s1_321; the other three
    // are in both.
    const QString medium = installMedium({QStringLiteral("_generic2"), QStringLiteral("qrs_100"),
                                          QStringLiteral("Aeolian_88"), QStringLiteral("amp_s1_321")});
    installed(); // _generic2, qrs_100 and Aeolian_88, one of them changed since
    // The file differs from the medium's but is there, so qrs_100 is not counted as missing and
    // must not be overwritten later.
    folder.write(QStringLiteral("templates/qrs_100.txc"), "changed by the user");
    // Losing one of its files is enough for a template to count as missing. With amp_s1_321 that
    // makes the two in the question.
    QFile::remove(folder.file(QStringLiteral("templates/Aeolian_88.gif")));
    const QString question =
        QStringLiteral("2 templates of the library are missing (Aeolian_88, amp_s1_321) from the templates folder.\n\n"
                       "The library is at hand in %1. Import the missing templates again? The templates that are "
                       "there stay as they are.")
            .arg(QDir::toNativeSeparators(medium));

    // "No" leaves the folder as it is, and is remembered: the next start does not ask again
    // for the same templates.
    platform.messages.expect(question, A::No);
    start();
    EXPECT_FALSE(folder.exists(QStringLiteral("templates/amp_s1_321.twl")));
    EXPECT_EQ(platform.messages.texts(), QStringList{question});
    // The refused names are stored in one value, parted by "/". A later start compares what is
    // missing with it to decide whether to ask.
    EXPECT_EQ(readChoices(WorkingFolder(folder.path())).value(QLatin1String(declinedTemplatesChoiceKey)),
              QStringLiteral("Aeolian_88/amp_s1_321"));
    platform.messages.clear();
    // The same two are missing as at the refusal, so this start says nothing and brings nothing
    // back.
    start();
    EXPECT_TRUE(platform.messages.texts().isEmpty());
    EXPECT_FALSE(folder.exists(QStringLiteral("templates/amp_s1_321.twl")));

    // Another template gone: the offer comes again, for all of them.
    QFile::remove(folder.file(QStringLiteral("templates/_generic2.txc")));
    // The question names three: the two refused earlier and the new one. Their order is that of
    // the character codes, "A" (65) before "_" (95) before "a" (97), not that of a dictionary.
    const QString again =
        QStringLiteral("3 templates of the library are missing (Aeolian_88, _generic2, amp_s1_321) from the templates "
                       "folder.\n\nThe library is at hand in %1. Import the missing templates again? The templates "
                       "that are there stay as they are.")
            .arg(QDir::toNativeSeparators(medium));
    platform.messages.clear();
    platform.messages.expect(again, A::Yes);
    Application &a = start();
    ASSERT_FALSE(a.ended());
    EXPECT_EQ(platform.messages.texts(), QStringList{again});
    EXPECT_TRUE(folder.exists(QStringLiteral("templates/_generic2.txc")));
    // The remembered refusal is dropped once the import was agreed to; otherwise it could silence
    // the offer if the same templates were lost again.
    EXPECT_FALSE(readChoices(WorkingFolder(folder.path())).contains(QLatin1String(declinedTemplatesChoiceKey)));
    EXPECT_EQ(folder.read(QStringLiteral("templates/amp_s1_321.twl")),
              readWholeFile(medium + QStringLiteral("/templates/amp_s1_321.twl")));
    EXPECT_TRUE(folder.exists(QStringLiteral("templates/Aeolian_88.gif")));
    // The import filled the gaps only: the user's own version of a template file is still there.
    EXPECT_EQ(folder.read(QStringLiteral("templates/qrs_100.txc")), QByteArray("changed by the user"));
    // Brought back in time for the list of this same start.
    EXPECT_TRUE(a.catalogue().contains(QStringLiteral("amp_s1_321")));

    // Nothing missing: nothing asked.
    platform.messages.clear();
    start();
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

// ---- A broken template at start ---------------------------------------------------------

const QByteArray errorPage = "<html><head><title>404 Not Found</title></head></html>\r\n";

TEST_F(AppTest, ABrokenLastTemplateAndGeneric2AreNamedAndTheFirstThatLoadsOpens)
{
    installed(5, -1, QStringLiteral("qrs_100"));
    // A web page saved under the template's name: the file exists, so the template is listed, and
    // the fault shows only when its picture is decoded.
    folder.write(QStringLiteral("templates/qrs_100.twl"), errorPage);
    folder.write(QStringLiteral("templates/_generic2.twl"), errorPage);
    // One message names both files in the order they were tried, the remembered template and then
    // _generic2, together with the template that opens in the end.
    const QString text = QStringLiteral("These template files are broken and cannot be shown:\n\n%1: it is not in the "
                                        "template picture format\n%2: it is not in the template picture format\n\n"
                                        "Tarnwick opens the template Aeolian_88 instead.")
                             .arg(QDir::toNativeSeparators(folder.file(QStringLiteral("templates/qrs_100.twl"))),
                                  QDir::toNativeSeparators(folder.file(QStringLiteral("templates/_generic2.twl"))));
    platform.messages.expect(text);
    Application &a = start();
    ASSERT_FALSE(a.ended());
    EXPECT_EQ(platform.messages.texts(), QStringList{text});
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("Aeolian_88"));
    EXPECT_EQ(panel().templateList().text(), QStringLiteral("Aeolian_88"));
    EXPECT_TRUE(main().isVisible());
    // The template that opened is now the remembered one, so the next start does not run into the
    // broken one again.
    EXPECT_EQ(settingsOnDisk(folder).lastTemplate, QStringLiteral("Aeolian_88"));

    // A broken template chosen afterwards: the decoder's message, and the label stays.
    platform.messages.clear();
    platform.messages.expect(QStringLiteral("Incompatible Picture Format"));
    // Loads the way a user's choice from the list does. This path has its own short message and
    // looks for no replacement, since a label is already open.
    panel().templateList().setText(QStringLiteral("qrs_100"));
    a.editor().loadFromList();
    EXPECT_FALSE(a.ended());
    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("Incompatible Picture Format")});
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("Aeolian_88"));
    EXPECT_TRUE(main().isVisible());
}

TEST_F(AppTest, ABrokenGeneric2StandingInForAnUnlistedTemplateIsPassedOver)
{
    // The remembered name is not in the list, so _generic2 is the first template that is tried,
    // and it is broken.
    installed(5, -1, QStringLiteral("gone_template"));
    // Scrambled, but too short to hold a picture.
    folder.write(QStringLiteral("templates/_generic2.twl"), "TWK");
    platform.messages.setUnscriptedAnswer(A::Ok);
    Application &a = start();
    ASSERT_FALSE(a.ended());
    ASSERT_EQ(platform.messages.texts().size(), 1);
    // The wording is in the singular and begins with _generic2: the unlisted template is not
    // reported as a broken file.
    EXPECT_TRUE(platform.messages.texts()[0].startsWith(QStringLiteral("A template file is broken and cannot be shown:\n\n")
                                                        + QDir::toNativeSeparators(folder.file(QStringLiteral("templates/_generic2.twl")))));
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("Aeolian_88"));
}

TEST_F(AppTest, WhenNoTemplateCanBeShownTheWindowComesUpEmpty)
{
    installed(5, -1, QStringLiteral("qrs_100"));
    // These are the templates that installed() puts into the folder, so no replacement is left to
    // open.
    for (const char *name : {"qrs_100", "_generic2", "Aeolian_88"})
        folder.write(QStringLiteral("templates/%1.twl").arg(QLatin1String(name)), errorPage);
    platform.messages.setUnscriptedAnswer(A::Ok);
    Application &a = start();
    ASSERT_FALSE(a.ended());
    // One message covers the three failures; the user does not have to click through them one by
    // one.
    ASSERT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(platform.messages.texts()[0].endsWith(QStringLiteral("\n\nNo template can be shown, so the label stays empty.")));
    EXPECT_TRUE(a.session().editor.currentTemplate.isEmpty());
    EXPECT_EQ(panel().templateList().text(), listPrompt);
    EXPECT_TRUE(main().isVisible());
    // The remembered template stays for a start that can show it.
    EXPECT_EQ(settingsOnDisk(folder).lastTemplate, QStringLiteral("qrs_100"));
}

// ---- Choose Working Folder ---------------------------------------------------------------

TEST_F(AppTest, ChooseWorkingFolderRemembersTheFolderAndStartsTheProgramAgainThere)
{
    installed();
    // Started with one option to be handed on and with --working as two arguments, to see below
    // how each fares in the new command line.
    Application &a = start(folder.path(), {QStringLiteral("--authorMode=false"), QStringLiteral("--working"), folder.path()});
    ASSERT_FALSE(a.ended());
    TempFolder parent;
    const QString wanted = parent.file(QStringLiteral("second library"));

    // Cancelled: nothing happens.
    main().menus().chooseWorkingFolder->trigger();
    // The fake dialog notes its title and the folder it opens in. No folder has been queued for it
    // yet, so it answers as if cancelled.
    EXPECT_EQ(platform.inputs.folderDialogs, QStringList{QStringLiteral("Choose Working Folder|") + folder.path()});
    EXPECT_TRUE(platform.starter.started.isEmpty());

    // A folder of someone's files is refused with the reason.
    parent.write(QStringLiteral("Photos/holiday.jpg"), "JFIF");
    // Queued folders are the dialog's next answers, so each has to be added before the menu entry
    // is triggered.
    platform.inputs.folders.push_back(parent.file(QStringLiteral("Photos")));
    const QString refused =
        QStringLiteral("The folder %1 is not a Tarnwick working folder: it is not empty and has no settings file "
                       "(twl.ini). Tarnwick leaves it as it is.\n\nChoose the working folder of your labels, or a new "
                       "or empty folder for a new one.")
            .arg(QDir::toNativeSeparators(parent.file(QStringLiteral("Photos"))));
    platform.messages.expect(refused);
    main().menus().chooseWorkingFolder->trigger();
    EXPECT_EQ(platform.messages.texts(), QStringList{refused});
    // A refused folder starts nothing, and the running program stays open in its own folder.
    EXPECT_TRUE(platform.starter.started.isEmpty());
    EXPECT_FALSE(a.ended());

    // A changed label is offered for saving first; then the program starts again there.
    a.session().edit(EditMarks::both(), nullptr);
    platform.messages.clear();
    // "No" means leaving without saving. The change to the label is thrown away and the move to
    // the new folder goes on.
    platform.messages.expect(LeaveLabelGuard::changesQuestion(QStringLiteral("qrs_100")), A::No);
    platform.inputs.folders.push_back(wanted);
    main().menus().chooseWorkingFolder->trigger();
    // An answer left over would mean that the question about the changed label was not asked.
    EXPECT_EQ(platform.messages.unusedAnswers(), 0);
    ASSERT_EQ(platform.starter.started.size(), 1);
    const auto &started = platform.starter.started[0];
    EXPECT_EQ(started.program, prefix.file(QStringLiteral("bin/tarnwick")));
    // The options of this start are handed on, but the old --working and its value are taken out
    // and the new folder put at the end. If both stayed, the new start would be given two folders.
    EXPECT_EQ(started.arguments,
              (QStringList{QStringLiteral("--installerNote=") + note(), QStringLiteral("--authorMode=false"),
                           QStringLiteral("--working=") + QDir::toNativeSeparators(wanted)}));
    // Remembered before the program ends, so that a later start without options finds the new
    // folder too.
    EXPECT_EQ(readRememberedFolder(rememberedFile()), wanted);
    EXPECT_TRUE(a.ended());
    EXPECT_EQ(programEnd.lastCode(), 0);
    // The new start makes the folder; this one leaves it to it.
    EXPECT_FALSE(QFileInfo::exists(wanted));
}

TEST_F(AppTest, ChooseWorkingFolderHandsOnARelativeNoteAsAnAbsolutePath)
{
    // The working folder is complete, so the note is not needed for this start; only the way its
    // name is handed on matters.
    installed();
    // Started in the note's folder, naming the note from there; the new start runs in the
    // working folder, where that name would find nothing.
    Application &a = start(noteFolder.path(), {QStringLiteral("--installerNote"), QStringLiteral("copied_from.txt"),
                                               QStringLiteral("--working=") + folder.path()},
                           true);
    ASSERT_FALSE(a.ended());
    TempFolder parent;
    const QString wanted = parent.file(QStringLiteral("second library"));
    platform.inputs.folders.push_back(wanted);
    main().menus().chooseWorkingFolder->trigger();
    ASSERT_EQ(platform.starter.started.size(), 1);
    // The option keeps its form as two arguments and only the value changes, from
    // "copied_from.txt" to the full path.
    EXPECT_EQ(platform.starter.started[0].arguments,
              (QStringList{QStringLiteral("--installerNote"), note(),
                           QStringLiteral("--working=") + QDir::toNativeSeparators(wanted)}));
}

} // namespace
} // namespace tw::test
