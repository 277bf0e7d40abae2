/*
 * Runs the template import from one temporary folder, the medium, into another, the working
 * folder, and looks at the files and the outcome afterwards. A full run copies the templates,
 * calls templatesCopied and then copies the signatures. The status therefore also tells how far a
 * run came: TemplatesNotFound before anything is copied, SignaturesNotFound with the templates
 * already in place, CopyFailed at the file named in the outcome.
 */
#include "utilities/template_import.h"

#include "support/qt_printers.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using test::TempFolder;
using S = ImportOutcome::Status;

TEST(TemplateImport, CopiesEveryFileOfBothFoldersAndReportsEach)
{
    TempFolder medium, work;
    medium.write(QStringLiteral("templates/qrs_100.twl"), "picture");
    medium.write(QStringLiteral("templates/qrs_100.gif"), "thumb");
    medium.write(QStringLiteral("templates/readme.TXT"), "any file");
    medium.write(QStringLiteral("sigs/joplin.gif"), "sig");
    // Already there under the same name, so the import has to replace it; the replaced file counts
    // as copied like the others.
    work.write(QStringLiteral("templates/qrs_100.twl"), "older picture");

    TemplateImport import(medium.path(), WorkingFolder(work.path()));
    QStringList progress;
    bool listRebuilt = false;
    ImportProgress told;
    told.copying = [&](const QString &p) {
        progress << p;
        // The list is rebuilt once the templates are in, before the signatures.
        EXPECT_EQ(listRebuilt, p == QStringLiteral("Installing: joplin"));
    };
    told.templatesCopied = [&] { listRebuilt = true; };
    const ImportOutcome out = import.run(told);

    EXPECT_EQ(out.status, S::Done);
    // Three templates, the readme among them, and one signature.
    EXPECT_EQ(out.copied, 4);
    EXPECT_EQ(work.read(QStringLiteral("templates/qrs_100.twl")), QByteArray("picture"));
    EXPECT_EQ(work.read(QStringLiteral("templates/readme.TXT")), QByteArray("any file"));
    EXPECT_EQ(work.read(QStringLiteral("sigs/joplin.gif")), QByteArray("sig"));
    // Sorted because the order of files within a folder is not part of the check. qrs_100 comes
    // twice: its .twl and its .gif give the same text.
    progress.sort();
    EXPECT_EQ(progress, (QStringList{QStringLiteral("Installing: joplin"), QStringLiteral("Installing: qrs_100"),
                                     QStringLiteral("Installing: qrs_100"), QStringLiteral("Installing: readme")}));
}

TEST(TemplateImport, NoTemplatesFolderCopiesNothing)
{
    TempFolder medium, work;
    medium.write(QStringLiteral("sigs/joplin.gif"), "sig");
    bool rebuilt = false;
    TemplateImport import(medium.path(), WorkingFolder(work.path()));
    ImportProgress told;
    told.templatesCopied = [&] { rebuilt = true; };
    // The signature on the medium is not copied either: the run ends before both the callback and
    // the second folder.
    EXPECT_EQ(import.run(told).status, S::TemplatesNotFound);
    EXPECT_FALSE(rebuilt);
    EXPECT_FALSE(work.exists(QStringLiteral("sigs/joplin.gif")));
}

TEST(TemplateImport, NoSignaturesFolderKeepsTheTemplates)
{
    TempFolder medium, work;
    medium.write(QStringLiteral("templates/a.twl"), "a");
    // run() also works without callbacks. The missing second folder does not undo the first one's
    // copies.
    EXPECT_EQ(TemplateImport(medium.path(), WorkingFolder(work.path())).run().status, S::SignaturesNotFound);
    EXPECT_EQ(work.read(QStringLiteral("templates/a.twl")), QByteArray("a"));
}

TEST(TemplateImport, EmptySourceLeavesTheWorkingFilesAsTheyAre)
{
    TempFolder work;
    work.write(QStringLiteral("templates/a.twl"), "mine");
    work.write(QStringLiteral("sigs/s.gif"), "sig");
    const ImportOutcome out = TemplateImport(QString(), WorkingFolder(work.path())).run();
    EXPECT_EQ(out.status, S::Done);
    // The one template and the one signature already in the working folder; an empty source is not
    // reported as a missing folder.
    EXPECT_EQ(out.skipped, 2);
    EXPECT_EQ(work.read(QStringLiteral("templates/a.twl")), QByteArray("mine"));
}

TEST(TemplateImport, AFileThatCannotBeCopiedStopsTheImportThere)
{
    TempFolder medium, work;
    medium.write(QStringLiteral("templates/a.twl"), "a");
    // A folder in the way of the target file.
    QDir(work.path()).mkpath(QStringLiteral("templates/a.twl"));
    const ImportOutcome out = TemplateImport(medium.path(), WorkingFolder(work.path())).run();
    EXPECT_EQ(out.status, S::CopyFailed);
    // The bare file name, without the templates folder in front.
    EXPECT_EQ(out.failedFile, QStringLiteral("a.twl"));
    EXPECT_FALSE(out.error.isEmpty());
}

TEST(TemplateImport, ProgressTextDropsTheExtension)
{
    EXPECT_EQ(importProgressText(QStringLiteral("qrs_100.twl")), QStringLiteral("Installing: qrs_100"));
    // A name of two letters without an extension leaves just the prefix, its trailing space
    // included.
    EXPECT_EQ(importProgressText(QStringLiteral("ab")), QStringLiteral("Installing: "));
}

} // namespace
} // namespace tw
