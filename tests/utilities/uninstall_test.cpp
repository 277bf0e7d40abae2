/*
 * Checks the uninstall on temporary folders, from the choice of files to the closing words. Three
 * functions decide by name what stays in the templates, the textures and the working folder, and
 * uninstallRefusal tells whether a folder may be cleared at all. Uninstall::run deletes and
 * returns an outcome listing what could not be deleted, which links were left and which of the
 * user's folders were kept; uninstallClosingMessage turns that into text. The UninstallRun tests
 * start from one common set of files and add links or obstacles to it before the run.
 */
#include "utilities/uninstall.h"

#include "support/temp_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tw {
namespace {

using test::TempFolder;

TEST(UninstallKeepLists, FollowTheirCaseRules)
{
    struct Case
    {
        const char *name;
        // One of the three keep functions, so that a single table covers them all.
        bool (*kept)(const QString &);
        bool expected;
    };
    // For templates and textures the file's name is looked for inside the list's entries, not the
    // other way round: re01.gif is found in texture01.gif and stays, while texture11.gif is in
    // none of the ten and goes.
    const Case cases[] = {
        // Templates: case-sensitive, anywhere inside the text.
        {"capitol.twl", keptInTemplates, true},
        {"capitol.TWL", keptInTemplates, false},
        {"note.gif", keptInTemplates, true}, // inside 88-note.gif
        {"qrs_100.twl", keptInTemplates, false},
        {"_generic2.txc", keptInTemplates, true},
        // Textures: inside one of texture01.gif to texture10.gif.
        {"re01.gif", keptInTextures, true},
        {"texture10.gif", keptInTextures, true},
        {"texture11.gif", keptInTextures, false},
        {"TEXTURE01.GIF", keptInTextures, false},
        // The working folder: lower-cased first.
        {"TWL.INI", keptInWorkingFolder, true},
        {"offset.amt", keptInWorkingFolder, true},
        {"working.gif", keptInWorkingFolder, false},
        {"files.txt", keptInWorkingFolder, false},
        {"newprog.exe", keptInWorkingFolder, false},
        {"tarnwick", keptInWorkingFolder, true},
        {"tarnwick-replace", keptInWorkingFolder, true},
        {"tarnwick-previews", keptInWorkingFolder, true},
        {"Tarnwick.conf", keptInWorkingFolder, true},
        {"print_all.exe", keptInWorkingFolder, true},
        {"version.txt", keptInWorkingFolder, true},
#ifdef Q_OS_LINUX
        // This platform's version file stays; the copy kept aside during a check and a
        // downloaded program do not.
        {"version-linux.txt", keptInWorkingFolder, true},
        {"xversion-linux.txt", keptInWorkingFolder, false},
        {"newprog-linux", keptInWorkingFolder, false},
#endif
        // The remembered choices and the printer corrections are the program's.
        {"choices.ini", keptInWorkingFolder, false},
        {"calibration.txt", keptInWorkingFolder, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.kept(QString::fromLatin1(c.name)), c.expected) << c.name;
    // Asks for the version file of the platform the test is built on, so the rule is also checked
    // where the Linux rows above are left out.
    EXPECT_TRUE(keptInWorkingFolder(currentReleaseNames().versionFile));
}

TEST(UninstallRefusal, ProtectedFolderAndFolderWithoutSettings)
{
    TempFolder work;
    // An empty protected folder means there is none to compare with. Here the refusal comes from
    // the missing twl.ini, the file that marks a working folder; once it is written the same call
    // gives None.
    EXPECT_EQ(uninstallRefusal(WorkingFolder(work.path()), {}), UninstallRefusal::NotWorkingFolder);
    work.write(QStringLiteral("twl.ini"), "x\r\n");
    EXPECT_EQ(uninstallRefusal(WorkingFolder(work.path()), {}), UninstallRefusal::None);
    EXPECT_EQ(uninstallRefusal(WorkingFolder(work.path()), work.path()), UninstallRefusal::ProtectedFolder);
    // A trailing slash must not make the same folder look like another one.
    EXPECT_EQ(uninstallRefusal(WorkingFolder(work.path()), work.path() + QLatin1Char('/')),
              UninstallRefusal::ProtectedFolder);
}

#ifndef Q_OS_WIN
// The protected folder is compared as the folder it is, whatever spelling or link names it.
TEST(UninstallRefusal, ComparesTheFoldersLinksResolvedAndRefusesWhatCannotBeResolved)
{
    TempFolder work;
    // With twl.ini in place a None below really means that the folders differ; without it those
    // rows would end in NotWorkingFolder.
    work.write(QStringLiteral("twl.ini"), "x\r\n");
    TempFolder other;
    // Two names that differ only in case, neither folder holding a twl.ini. Compared as different
    // folders they give NotWorkingFolder, not ProtectedFolder.
    QDir(other.path()).mkpath(QStringLiteral("TARNWICK"));
    QDir(other.path()).mkpath(QStringLiteral("tarnwick"));
    ASSERT_TRUE(QFile::link(work.path(), other.file(QStringLiteral("to-work"))));
    // Following one link from here ends at to-work, which is itself a link; the comparison has to
    // go on to the real folder.
    ASSERT_TRUE(QFile::link(other.file(QStringLiteral("to-work")), other.file(QStringLiteral("to-link"))));
    // The target is not created, so this link leads nowhere. Making such a link still succeeds, as
    // a symbolic link may name a missing path.
    ASSERT_TRUE(QFile::link(other.file(QStringLiteral("gone")), other.file(QStringLiteral("nowhere"))));
    ASSERT_TRUE(QFile::link(other.file(QStringLiteral("tarnwick")), other.file(QStringLiteral("to-other"))));

    struct Case
    {
        QString workingFolder;
        QString protectedFolder;
        UninstallRefusal refusal;
    };
    // The last row also fixes an order: "nowhere" has no twl.ini, yet the answer is Unresolved, so
    // failing to resolve the working folder counts before its missing settings.
    const Case cases[] = {
        {work.path(), work.path(), UninstallRefusal::ProtectedFolder},
        {work.path(), work.path() + QStringLiteral("/./"), UninstallRefusal::ProtectedFolder},
        // A link to the working folder, and a link to that link.
        {work.path(), other.file(QStringLiteral("to-work")), UninstallRefusal::ProtectedFolder},
        {work.path(), other.file(QStringLiteral("to-link")), UninstallRefusal::ProtectedFolder},
        // The working folder reached through a link is still the protected folder.
        {other.file(QStringLiteral("to-work")), work.path(), UninstallRefusal::ProtectedFolder},
        // Another folder, also through a link, and one that differs only in case.
        {work.path(), other.file(QStringLiteral("to-other")), UninstallRefusal::None},
        {other.file(QStringLiteral("tarnwick")), other.file(QStringLiteral("TARNWICK")), UninstallRefusal::NotWorkingFolder},
        // What cannot be followed to a folder is not risked.
        {work.path(), other.file(QStringLiteral("nowhere")), UninstallRefusal::Unresolved},
        {work.path(), other.file(QStringLiteral("missing")), UninstallRefusal::Unresolved},
        {other.file(QStringLiteral("nowhere")), work.path(), UninstallRefusal::Unresolved},
    };
    for (const Case &c : cases)
        EXPECT_EQ(uninstallRefusal(WorkingFolder(c.workingFolder), c.protectedFolder), c.refusal)
            << c.workingFolder.toStdString() << " / " << c.protectedFolder.toStdString();
    // The message has to name the path that could not be followed, so that the user knows which
    // folder is meant.
    EXPECT_TRUE(uninstallRefusalMessage(UninstallRefusal::Unresolved, WorkingFolder(work.path()),
                                        other.file(QStringLiteral("nowhere")))
                    .contains(other.file(QStringLiteral("nowhere"))));
}

// Deleting through a protected folder given as a link would empty the maker's own folder.
TEST(UninstallRefusal, AProtectedFolderGivenAsALinkKeepsEveryFile)
{
    TempFolder work;
    // twl.ini is among them, so the refusal can't be put down to a missing settings file.
    for (const char *name : {"twl.ini", "working.gif", "files.txt", "small/a", "templates/qrs_100.twl"})
        work.write(QString::fromLatin1(name), "x");
    TempFolder other;
    ASSERT_TRUE(QFile::link(work.path(), other.file(QStringLiteral("program"))));
    EXPECT_EQ(uninstallRefusal(WorkingFolder(work.path()), other.file(QStringLiteral("program"))),
              UninstallRefusal::ProtectedFolder);
}
#endif

// A working folder with files for each outcome: kept by name, deleted by name, deleted with their
// folder, or in a folder the uninstall leaves alone. GoogleTest makes a new fixture object for
// each test, so every test starts with a fresh temporary folder and may change it freely.
class UninstallRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Several names come in pairs that differ in one point. capitol.twl stays and capitol.TWL
        // goes because the template list is case-sensitive; TWL.INI.bak goes although it contains
        // the kept name twl.ini.
        for (const char *name : {"twl.ini", "TWL.INI.bak", "offset.amt", "working.gif", "files.txt", "newprog.exe",
                                 "tarnwick.conf", "choices.ini", "calibration.txt", "templates/capitol.twl",
                                 "templates/capitol.TWL", "templates/note.gif", "templates/qrs_100.gif", "bg/re01.gif",
                                 "bg/texture11.gif", "bg/texture03.gif", "small/a.lbl", "large/b.lbl", "sigs/s.gif",
                                 "instructions/inst4.html", "printed/label-1.pdf", "sheets/my-stock.xml",
                                 // what an online update cut short left behind
                                 "update_downloads/qrs_100.twl", "update_downloads/.qrs_100.gif.part"})
            work.write(QString::fromLatin1(name), "x");
        // Written apart from the list because its name depends on the platform.
        work.write(currentReleaseNames().versionFile, " 3.5 \r\n");
    }
    TempFolder work;
};

#ifdef Q_OS_WIN
// The end of the closing message on the platform the test is built for. The leading line break
// closes the paragraph before it with an empty line.
const QString finishLines =
    QStringLiteral("\nGoto \n   Start/Settings/Control Panel/Add-Remove programs\n to finish the uninstall.");
#else
const QString finishLines =
    QStringLiteral("\nRemove the program itself with your system's software or package manager\nto finish the uninstall.");
#endif

TEST_F(UninstallRun, DeletesWhatWasAddedAndKeepsTheRest)
{
    const UninstallOutcome out = Uninstall(WorkingFolder(work.path())).run();
    EXPECT_TRUE(out.notDeleted.isEmpty()) << out.notDeleted.join(QLatin1Char(' ')).toStdString();
    // Kept for different reasons: the settings and version files, the templates and the textures
    // by their names, the files under sigs, instructions, printed and sheets although no keep list
    // is asked about them here.
    for (const QString &kept : {QStringLiteral("twl.ini"), QStringLiteral("offset.amt"), QStringLiteral("tarnwick.conf"),
                                currentReleaseNames().versionFile, QStringLiteral("templates/capitol.twl"),
                                QStringLiteral("templates/note.gif"), QStringLiteral("bg/re01.gif"),
                                QStringLiteral("bg/texture03.gif"), QStringLiteral("sigs/s.gif"),
                                QStringLiteral("instructions/inst4.html"), QStringLiteral("printed/label-1.pdf"),
                                QStringLiteral("sheets/my-stock.xml")})
        EXPECT_TRUE(work.exists(kept)) << kept.toStdString();
    // small, large and update_downloads are checked as folders: they must be emptied and then
    // removed themselves. That includes the .part file, whose leading dot hides it on Unix; left
    // behind, it would hold the download folder in place.
    for (const char *gone : {"TWL.INI.bak", "working.gif", "files.txt", "newprog.exe", "choices.ini", "calibration.txt",
                             "templates/capitol.TWL", "templates/qrs_100.gif", "bg/texture11.gif", "small", "large",
                             "update_downloads"})
        EXPECT_FALSE(work.exists(QString::fromLatin1(gone))) << gone;
    EXPECT_TRUE(out.linksLeft.isEmpty());
    // Of the folders that stay, sheets is the one reported to the user; printed is kept as well
    // but not named.
    EXPECT_EQ(out.userFilesKept, QStringList {QStringLiteral("sheets/")});
    // Each name stands on its own line after three spaces, with the separators of the platform.
    // The line break after the name and the one that starts finishLines make the empty line
    // between the paragraphs.
    EXPECT_EQ(uninstallClosingMessage(out),
              QStringLiteral("Files have been deleted.\n\nThese hold your own files and were kept:\n   ")
                  + QDir::toNativeSeparators(QStringLiteral("sheets/")) + QStringLiteral("\n") + finishLines);
}

// The platform is passed in, so both wordings are checked on any system; the other tests leave it
// out and get the text of the system they run on.
TEST(UninstallClosing, TellsHowToFinishOnEachPlatform)
{
    struct Case
    {
        ReleasePlatform platform;
        UninstallOutcome outcome;
        QString message;
    };
    // The outcome's values are in order a number, the files not deleted, the links left and the
    // user's folders kept. The last row shows that the number is not part of the text, and that an
    // undeleted file replaces the sentence "Files have been deleted." while links get a paragraph
    // of their own.
    const Case cases[] = {
        {ReleasePlatform::Windows, {},
         QStringLiteral("Files have been deleted.\n\nGoto \n   Start/Settings/Control Panel/Add-Remove programs\n to "
                        "finish the uninstall.")},
        {ReleasePlatform::Linux, {},
         QStringLiteral("Files have been deleted.\n\nRemove the program itself with your system's software or package "
                        "manager\nto finish the uninstall.")},
        {ReleasePlatform::Linux, {3, {QStringLiteral("files.txt")}, {QStringLiteral("large")}, {}},
         QStringLiteral("Not every file could be deleted. These are still there:\n   files.txt\n\nThese are links to "
                        "files or folders elsewhere and were left alone:\n   large\n\nRemove the program itself with "
                        "your system's software or package manager\nto finish the uninstall.")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(uninstallClosingMessage(c.outcome, c.platform), c.message);
        EXPECT_EQ(uninstallClosingMessage(c.outcome, c.platform).contains(QLatin1String("Control Panel")),
                  c.platform == ReleasePlatform::Windows);
    }
}

TEST(UninstallQuestions, TheSecondNamesTheSavedLabelsThatGo)
{
    TempFolder work;
    for (const char *name : {"small/a", "small/b", "small/c", "large/d"})
        work.write(QString::fromLatin1(name), "x");
    // Counts the files in small and in large separately, before anything is deleted; the second
    // question quotes both numbers.
    const SavedLabelCount count = savedLabelsToDelete(WorkingFolder(work.path()));
    EXPECT_EQ(count.small, 3);
    EXPECT_EQ(count.large, 1);
    EXPECT_EQ(uninstallSecondQuestion(count),
              QStringLiteral("Are you absolutely certain you wish to remove the files?\n\nEvery saved label goes with "
                             "them: 3 in small and 1 in large.\n\nThis can NOT be undone!"));
#ifndef Q_OS_WIN
    // A "large" that is a link loses nothing, so it counts none.
    TempFolder elsewhere;
    elsewhere.write(QStringLiteral("labels/e"), "x");
    // Moves the real folder aside to free its name for the link. Its file d is no longer counted,
    // since large-real is not a saved-label folder.
    QDir(work.path()).rename(QStringLiteral("large"), QStringLiteral("large-real"));
    ASSERT_TRUE(QFile::link(elsewhere.file(QStringLiteral("labels")), work.file(QStringLiteral("large"))));
    EXPECT_EQ(savedLabelsToDelete(WorkingFolder(work.path())).large, 0);
#endif
    // A working folder that does not exist counts as having no labels; it is not an error.
    EXPECT_EQ(savedLabelsToDelete(WorkingFolder(work.file(QStringLiteral("no-such-folder")))).small, 0);
}

// Links are put at each place the uninstall goes through: the working folder itself, the
// templates, a saved-label folder and the download folder. Their targets are in a second temporary
// folder, so a link that was followed would show there as a lost file.
TEST_F(UninstallRun, LeavesSymbolicLinksAndWhatTheyPointAtAloneAndNamesThem)
{
    TempFolder elsewhere;
    elsewhere.write(QStringLiteral("library/qrs_200.twl"), "theirs");
    elsewhere.write(QStringLiteral("notes.txt"), "theirs");
    elsewhere.write(QStringLiteral("link.gif"), "theirs");
    ASSERT_TRUE(QFile::link(elsewhere.file(QStringLiteral("notes.txt")), work.file(QStringLiteral("notes-link.txt"))));
    ASSERT_TRUE(QFile::link(elsewhere.file(QStringLiteral("library")), work.file(QStringLiteral("templates/shared"))));
    // Unlike aguila.gif below, link.gif is not a kept name: as an ordinary file it would be
    // deleted, so being a link is what saves it.
    ASSERT_TRUE(QFile::link(elsewhere.file(QStringLiteral("link.gif")), work.file(QStringLiteral("templates/link.gif"))));
    // A link named as an installed template is kept by its name, and so not named.
    ASSERT_TRUE(QFile::link(elsewhere.file(QStringLiteral("link.gif")), work.file(QStringLiteral("templates/aguila.gif"))));
    // A saved-label folder that is a link to somebody else's folder.
    QDir(work.path()).rename(QStringLiteral("large"), QStringLiteral("large-real"));
    ASSERT_TRUE(QFile::link(elsewhere.file(QStringLiteral("library")), work.file(QStringLiteral("large"))));
    // The update's download folder as a link: neither followed nor removed.
    ASSERT_TRUE(QDir(work.file(QStringLiteral("update_downloads"))).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.file(QStringLiteral("library")), work.file(QStringLiteral("update_downloads"))));

    const UninstallOutcome out = Uninstall(WorkingFolder(work.path())).run();
    // isSymLink asks about the link itself. A check with exists would follow it and tell about the
    // target instead.
    EXPECT_TRUE(QFileInfo(work.file(QStringLiteral("notes-link.txt"))).isSymLink());
    EXPECT_TRUE(QFileInfo(work.file(QStringLiteral("templates/shared"))).isSymLink());
    EXPECT_TRUE(QFileInfo(work.file(QStringLiteral("templates/link.gif"))).isSymLink());
    EXPECT_TRUE(QFileInfo(work.file(QStringLiteral("large"))).isSymLink());
    EXPECT_TRUE(QFileInfo(work.file(QStringLiteral("update_downloads"))).isSymLink());
    EXPECT_EQ(elsewhere.read(QStringLiteral("notes.txt")), QByteArray("theirs"));
    EXPECT_EQ(elsewhere.read(QStringLiteral("link.gif")), QByteArray("theirs"));
    EXPECT_EQ(elsewhere.read(QStringLiteral("library/qrs_200.twl")), QByteArray("theirs"));

    // The order is part of the check: the saved-label folder, the download folder, the templates
    // and last the working folder's own files. templates/shared is still there too, but is not
    // listed.
    EXPECT_EQ(out.linksLeft, (QStringList {QStringLiteral("large"), QStringLiteral("update_downloads"),
                                           QStringLiteral("templates/link.gif"),
                                           QStringLiteral("notes-link.txt")}));
    const QString message = uninstallClosingMessage(out);
    // A link left alone is not a failure, so the message still opens with "Files have been
    // deleted."
    EXPECT_TRUE(message.startsWith(QStringLiteral(
        "Files have been deleted.\n\nThese are links to files or folders elsewhere and were left alone:\n   large\n")))
        << message.toStdString();
    // Covers the end of the list; update_downloads stands between large and these two names.
    EXPECT_TRUE(message.contains(QStringLiteral("\n   ") + QDir::toNativeSeparators(QStringLiteral("templates/link.gif"))
                                 + QStringLiteral("\n   notes-link.txt\n")));
}

TEST_F(UninstallRun, ALinkInsideASavedLabelFolderIsNamedAsWhatKeepsTheFolder)
{
    TempFolder elsewhere;
    elsewhere.write(QStringLiteral("labels/c"), "theirs");
    ASSERT_TRUE(QFile::link(elsewhere.file(QStringLiteral("labels")), work.file(QStringLiteral("small/others"))));
    const UninstallOutcome out = Uninstall(WorkingFolder(work.path())).run();
    // The ordinary label beside the link is still deleted: one entry that has to stay does not
    // stop the clearing of the folder.
    EXPECT_FALSE(work.exists(QStringLiteral("small/a.lbl")));
    EXPECT_TRUE(QFileInfo(work.file(QStringLiteral("small/others"))).isSymLink());
    EXPECT_EQ(elsewhere.read(QStringLiteral("labels/c")), QByteArray("theirs"));
    // The link keeps small from being empty, so the folder can't be removed. It is reported here
    // with a slash at its end, and the link itself in the other list.
    EXPECT_EQ(out.notDeleted, QStringList {QStringLiteral("small/")});
    EXPECT_EQ(out.linksLeft, QStringList {QStringLiteral("small/others")});
}

TEST_F(UninstallRun, ReportsWhatCouldNotBeDeleted)
{
    // A folder inside "small" is never deleted, so "small" stays too.
    QDir(work.path()).mkpath(QStringLiteral("small/keep"));
    // The second argument replaces the function that deletes a file and tells by its result
    // whether that worked. This one refuses files.txt and really deletes the rest, which gives a
    // failure that does not depend on file permissions.
    Uninstall removal(WorkingFolder(work.path()), [](const QString &path) {
        return !path.endsWith(QLatin1String("files.txt")) && QFile::remove(path);
    });
    const UninstallOutcome out = removal.run();
    // small is reported before files.txt, as the saved-label folders come before the working
    // folder's own files. large could be emptied and removed, so it is missing here.
    EXPECT_EQ(out.notDeleted, (QStringList{QStringLiteral("small/"), QStringLiteral("files.txt")}));
    EXPECT_TRUE(work.exists(QStringLiteral("small/keep")));
    EXPECT_FALSE(work.exists(QStringLiteral("small/a.lbl")));
    const QString message = uninstallClosingMessage(out);
    EXPECT_FALSE(message.contains(QLatin1String("Files have been deleted.")));
    EXPECT_TRUE(message.contains(QLatin1String("files.txt")));
    // The advice on finishing the uninstall is given even when some files are still there.
    EXPECT_TRUE(message.endsWith(finishLines));
}

} // namespace
} // namespace tw
