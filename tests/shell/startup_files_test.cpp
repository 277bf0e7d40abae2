/*
 * Calls the small functions that a program start relies on, one at a time and without starting the
 * application. Tests that touch files write them into a TempFolder of their own, call the function
 * on that path and look at the result or at what is left on disk. No test needs another to have
 * run before it.
 */
#include "document/site_links.h"
#include "document/startup_files.h"

#include "support/qt_printers.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using test::TempFolder;

TEST(StartupFiles, VersionTexts)
{
    EXPECT_EQ(mainWindowCaption(), QStringLiteral("Tarnwick - v7.92"));
    EXPECT_EQ(splashVersionText(), QStringLiteral("Version 7.92"));
}

TEST(StartupFiles, InstallerNoteItems)
{
    struct Case
    {
        QByteArray bytes;
        QString source, folder;
    };
    // The note is two items parted by a comma or a line end, with blanks around them dropped: "
    // /src , /dest \n" gives "/src" and "/dest". A third item is ignored, as "extra" is in the
    // last case.
    const QList<Case> cases = {
        {"/media/cdrom/setup,/opt/tarnwick", QStringLiteral("/media/cdrom/setup"), QStringLiteral("/opt/tarnwick")},
        {"/media/cdrom\r\n/home/ann/Tarnwick\r\n", QStringLiteral("/media/cdrom"), QStringLiteral("/home/ann/Tarnwick")},
        {" /src , /dest \n", QStringLiteral("/src"), QStringLiteral("/dest")},
        {"/only/source\r\n", QStringLiteral("/only/source"), QString()},
        {"", QString(), QString()},
        // No install source: the installation folder stays the second item.
        {",/opt/tarnwick\r\n", QString(), QStringLiteral("/opt/tarnwick")},
        {"\r\n/opt/tarnwick", QString(), QStringLiteral("/opt/tarnwick")},
        {"/media/cdrom,/opt/tarnwick,extra", QStringLiteral("/media/cdrom"), QStringLiteral("/opt/tarnwick")},
    };
    for (const Case &c : cases) {
        // All cases share the checks below, so the trace puts the bytes of the failing one into
        // the report.
        SCOPED_TRACE(c.bytes.toStdString());
        TempFolder dir;
        dir.write(QStringLiteral("copied_from.txt"), c.bytes);
        const auto note = readInstallerNote(dir.file(QStringLiteral("copied_from.txt")));
        // An empty file still gives a note, with two empty items; a missing file gives none, as
        // checked after the loop.
        ASSERT_TRUE(note);
        EXPECT_EQ(note->installSource, c.source);
        EXPECT_EQ(note->installFolder, c.folder);
    }
    TempFolder dir;
    EXPECT_FALSE(readInstallerNote(dir.file(QStringLiteral("none.txt"))));
}

TEST(StartupFiles, ObsoleteFilesGoOthersStay)
{
    TempFolder dir;
    for (const char *f : {"arista.gif", "arista", "arista_italian.txc", "aeolian.twl", "eighty-eight note.gif",
                          "qrs_solo_apollo.gif", "aeolian_88.twl", "apollo4", "qrs_gold.txc.bak"})
        dir.write(QStringLiteral("templates/") + QLatin1String(f), "x");
    // Names are matched whole: "aeolian.twl" goes while "aeolian_88.twl" stays, and
    // "qrs_gold.txc.bak" is kept for its extra ending.
    removeObsoleteTemplateFiles(dir.file(QStringLiteral("templates")));
    QStringList left = QDir(dir.file(QStringLiteral("templates"))).entryList(QDir::Files);
    left.sort();
    // "apollo4" without an extension was never one of its files.
    EXPECT_EQ(left, (QStringList{QStringLiteral("aeolian_88.twl"), QStringLiteral("apollo4"), QStringLiteral("qrs_gold.txc.bak")}));
    // The list has 13 * 3 + 2 = 41 names.
    EXPECT_EQ(obsoleteTemplateFiles().size(), 13 * 3 + 2);
}

TEST(StartupFiles, DataFoldersAreMadeWhenMissing)
{
    TempFolder dir;
    dir.write(QStringLiteral("small/kept.txt"), "saved");
    EXPECT_TRUE(ensureDataFolders(WorkingFolder(dir.path())));
    for (const char *f : {"small", "large", "sigs"})
        EXPECT_TRUE(QFileInfo(dir.file(QLatin1String(f))).isDir()) << f;
    EXPECT_EQ(dir.read(QStringLiteral("small/kept.txt")), QByteArray("saved"));

    // A file where a folder should be cannot be replaced: that is told.
    TempFolder blocked;
    blocked.write(QStringLiteral("large"), "a file");
    EXPECT_FALSE(ensureDataFolders(WorkingFolder(blocked.path())));
    // The failure at "large" does not stop the work: "sigs" is made even though the result is
    // false.
    EXPECT_TRUE(QFileInfo(blocked.file(QStringLiteral("sigs"))).isDir());
}

TEST(StartupFiles, SourceRootIsTheInstallSourceItselfHere)
{
#ifdef Q_OS_WIN
    EXPECT_EQ(sourceRootOf(QStringLiteral("D:\\setup\\")), QStringLiteral("D:\\"));
#else
    EXPECT_EQ(sourceRootOf(QStringLiteral("/media/cdrom/setup")), QStringLiteral("/media/cdrom/setup"));
#endif
}

TEST(SiteLinks, OnlyPlainHostNamesBecomeAddresses)
{
    EXPECT_EQ(sitePage(QStringLiteral("www.example.com")), QStringLiteral("https://www.example.com/"));
    // A port after the host name is kept, and the given page replaces the bare "/".
    EXPECT_EQ(sitePage(QStringLiteral("rolls.example.org:8443"), onlineHelpPath),
              QStringLiteral("https://rolls.example.org:8443/labels/help/main_instructions.html"));
    // Refused here are an empty name, a scheme, a path, a user part, a blank, a leading hyphen and
    // an empty part between two dots.
    for (const char *bad : {"", "http://www.example.com", "example.com/evil", "user@example.com", "a b.com",
                            "-lead.example.com", "example..com", "file:///etc/passwd"})
        EXPECT_FALSE(sitePage(QLatin1String(bad))) << bad;
}

} // namespace
} // namespace tw
