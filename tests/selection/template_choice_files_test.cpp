// The files behind the browser: deleting a template, reading a preview, the thumbnail cache.

#include "selection/template_deletion.h"
#include "selection/template_preview.h"
#include "selection/thumbnail_cache.h"

#include "document/template_catalogue.h"
#include "document/template_files.h"
#include "support/qt_printers.h"
#include "support/template_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tw {
namespace {

using test::TempFolder;
using test::writeTemplate;
using O = TemplateDeletion::Outcome;

// The two names share a prefix, so deleting by a pattern such as qrs_100* would also take qrs_1000
// and be caught. The .bak file tests that other extensions are spared, and the .twl one level up
// tests that only the templates folder is touched.
TEST(TemplateDeletion, DeletesExactlyTheThreeFilesAndTheListEntry)
{
    TempFolder dir;
    writeTemplate(dir, QStringLiteral("qrs_100"));
    writeTemplate(dir, QStringLiteral("qrs_1000"));
    dir.write(QStringLiteral("templates/qrs_100.bak"), "kept");
    dir.write(QStringLiteral("qrs_100.twl"), "beside the folder, kept");
    TemplateCatalogue c;
    c.buildFromThumbnails(WorkingFolder(dir.path()).templates());

    // The third argument is the template now loaded. It differs from the one being deleted, so the
    // deletion may go ahead.
    const TemplateDeletion d =
        deleteTemplate(WorkingFolder(dir.path()), QStringLiteral("qrs_100"), QStringLiteral("qrs_1000"), c);
    EXPECT_EQ(d.outcome, O::Deleted);
    // The order counts here: picture, layout, thumbnail.
    EXPECT_EQ(d.deleted, (QStringList{QStringLiteral("qrs_100.twl"), QStringLiteral("qrs_100.txc"), QStringLiteral("qrs_100.gif")}));
    EXPECT_TRUE(d.message.isEmpty());
    EXPECT_EQ(c.names(), QStringList{QStringLiteral("qrs_1000")});
    // entryList sorts by name, and the dot sorts before the digit 0, so qrs_100.bak comes first.
    EXPECT_EQ(QDir(WorkingFolder(dir.path()).templates()).entryList(QDir::Files),
              (QStringList{QStringLiteral("qrs_100.bak"), QStringLiteral("qrs_1000.gif"), QStringLiteral("qrs_1000.twl"),
                           QStringLiteral("qrs_1000.txc")}));
    EXPECT_TRUE(dir.exists(QStringLiteral("qrs_100.twl")));
}

// Without the Layout part no half.txc is written. The outcome is still Deleted, and the absent
// file is simply not listed among the deleted ones.
TEST(TemplateDeletion, AMissingFileIsPassedOver)
{
    TempFolder dir;
    writeTemplate(dir, QStringLiteral("half"), test::Thumbnail | test::Picture);
    TemplateCatalogue c;
    c.setNames({QStringLiteral("half")});
    const TemplateDeletion d = deleteTemplate(WorkingFolder(dir.path()), QStringLiteral("half"), QString(), c);
    EXPECT_EQ(d.outcome, O::Deleted);
    EXPECT_EQ(d.deleted, (QStringList{QStringLiteral("half.twl"), QStringLiteral("half.gif")}));
    EXPECT_TRUE(c.names().isEmpty());
}

// Sets up two degrees of failure: stuck loses some of its files and locked loses none. The
// outcome, the message and the fate of the list entry all depend on which of the two happened.
TEST(TemplateDeletion, AFileThatCannotBeDeletedIsReported)
{
    TempFolder dir;
    // No thumbnail is written, which leaves the name stuck.gif free to be taken by a folder below.
    writeTemplate(dir, QStringLiteral("stuck"), test::Layout | test::Picture);
    writeTemplate(dir, QStringLiteral("locked"), test::Layout);
    // A folder where a file should be cannot be removed as a file, even by root.
    for (const char *blocked : {"templates/stuck.gif/inside", "templates/locked.twl/inside", "templates/locked.gif/inside"})
        dir.write(QString::fromLatin1(blocked), "x");
    // The layout was the one file of locked that could still be deleted. With it gone, only the
    // two blocking folders remain, so the result is NothingDeleted rather than PartlyDeleted.
    QFile::remove(dir.file(QStringLiteral("templates/locked.txc")));
    TemplateCatalogue c;
    c.setNames({QStringLiteral("locked"), QStringLiteral("stuck")});

    const TemplateDeletion partly = deleteTemplate(WorkingFolder(dir.path()), QStringLiteral("stuck"), QString(), c);
    EXPECT_EQ(partly.outcome, O::PartlyDeleted);
    EXPECT_EQ(partly.failed, QStringList{QStringLiteral("stuck.gif")});
    EXPECT_EQ(partly.message, QStringLiteral("These files of the template stuck could not be deleted:\n\nstuck.gif"));
    // A partly deleted template leaves the list even though its thumbnail name is still taken in
    // the folder.
    EXPECT_FALSE(c.contains(QStringLiteral("stuck")));

    const TemplateDeletion none = deleteTemplate(WorkingFolder(dir.path()), QStringLiteral("locked"), QString(), c);
    EXPECT_EQ(none.outcome, O::NothingDeleted);
    EXPECT_TRUE(none.message.endsWith(QStringLiteral("Nothing was deleted."))) << none.message.toStdString();
    // Nothing was removed from the folder, so the entry stays.
    EXPECT_TRUE(c.contains(QStringLiteral("locked")));
}

TEST(TemplateDeletion, RefusesTheLoadedTemplateAndNamesOutsideTheFolder)
{
    TempFolder dir;
    writeTemplate(dir, QStringLiteral("in_use"));
    dir.write(QStringLiteral("victim.twl"), "outside");
    dir.write(QStringLiteral("victim.txc"), "outside");
    TemplateCatalogue c;
    // The outside name is listed on purpose: being in the catalogue must not be enough to let a
    // deletion through.
    c.setNames({QStringLiteral("in_use"), QStringLiteral("../victim")});

    const TemplateDeletion loaded =
        deleteTemplate(WorkingFolder(dir.path()), QStringLiteral("in_use"), QStringLiteral("in_use"), c);
    EXPECT_EQ(loaded.outcome, O::Refused);
    EXPECT_FALSE(loaded.message.isEmpty());
    EXPECT_TRUE(dir.exists(QStringLiteral("templates/in_use.twl")));

    // Covers a parent folder written with either slash, a drive prefix, an empty name and the bare
    // parent folder.
    for (const char *name : {"../victim", "..\\victim", "c:victim", "", ".."}) {
        const TemplateDeletion outside =
            deleteTemplate(WorkingFolder(dir.path()), QString::fromLatin1(name), QString(), c);
        EXPECT_EQ(outside.outcome, O::Refused) << name;
    }
    EXPECT_TRUE(dir.exists(QStringLiteral("victim.twl")));
    EXPECT_TRUE(dir.exists(QStringLiteral("victim.txc")));
    // A refusal leaves the list as it was, with both entries.
    EXPECT_EQ(c.count(), 2);
}

TEST(TemplatePreview, SizeAt100TwipsAMillimetreAndTheCaption)
{
    // Height comes before width. The picture is 70 x 100 = 7000 wide and 35 x 100 = 3500 high; the
    // window adds 400 to the width and 1000 to the height, and the button starts 200 below the
    // picture.
    const PreviewGeometry g = previewGeometry(35, 70);
    EXPECT_EQ(g.window, QSize(7400, 4500));
    EXPECT_EQ(g.picture, QSize(7000, 3500));
    EXPECT_EQ(g.buttonTop, 3700);
    // The caption takes width before height, the reverse of previewGeometry, so swapped arguments
    // would show here.
    EXPECT_EQ(previewCaption(QStringLiteral("qrs_100"), 70, 35), QStringLiteral("qrs_100   70mm (w) X 35mm (h)"));
    EXPECT_EQ(previewCaption(QStringLiteral("x"), 66.5, 50.25), QStringLiteral("x   66.5mm (w) X 50.25mm (h)"));

    // A screen too small for the true size gets the preview in proportion; a large screen
    // changes nothing.
    EXPECT_EQ(previewGeometry(35, 70, QSize(19200, 14400)).window, QSize(7400, 4500));
    // At true size the picture would be 21000 by 28000, too large for this screen in both
    // directions, so it has to shrink.
    const PreviewGeometry fitted = previewGeometry(280, 210, QSize(12000, 9000));
    EXPECT_LE(fitted.window.height(), 9000);
    EXPECT_LE(fitted.window.width(), 12000);
    // The tolerance allows for rounding to whole twips; the proportion of height to width must
    // survive the fitting.
    EXPECT_NEAR(double(fitted.picture.height()) / fitted.picture.width(), 280.0 / 210.0, 0.01);
}

TEST(TemplatePreview, ReadsInMemoryAndLeavesTheWorkingPictureAlone)
{
    TempFolder dir;
    writeTemplate(dir, QStringLiteral("wide"), test::sampleDocument(35, 70));
    // These bytes are not a picture, so a preview that went through the working file would visibly
    // replace them.
    dir.write(QStringLiteral("working.gif"), "the label being edited");

    QString message;
    const auto preview = readTemplatePreview(WorkingFolder(dir.path()), QStringLiteral("wide"), &message);
    ASSERT_TRUE(preview) << message.toStdString();
    EXPECT_EQ(preview->header.heightMm, 35);
    EXPECT_EQ(preview->header.widthMm, 70);
    // The picture has its own pixel size, independent of the millimetres in the header, though
    // both are twice as wide as high.
    EXPECT_EQ(preview->picture.size(), QSize(8, 4));
    EXPECT_EQ(dir.read(QStringLiteral("working.gif")), QByteArray("the label being edited"));

    // A plain GIF is taken as it is, as the lenient decoder does.
    dir.write(QStringLiteral("templates/plain.twl"), test::solidGif(5, 3));
    EXPECT_EQ(decodePicture(dir.file(QStringLiteral("templates/plain.twl"))).size(), QSize(5, 3));
}

// Three layouts fail in different ways: one is absent, one holds text instead of numbers, one has
// a zero measure. Each gives no preview and a message that names the template.
TEST(TemplatePreview, NoPreviewWithoutAReadableLayout)
{
    TempFolder dir;
    writeTemplate(dir, QStringLiteral("no_layout"), test::Picture | test::Thumbnail);
    writeTemplate(dir, QStringLiteral("garbled"), test::Picture | test::Thumbnail);
    dir.write(QStringLiteral("templates/garbled.txc"), "wide\r\n");
    writeTemplate(dir, QStringLiteral("zero"), test::Picture | test::Thumbnail);
    // The lines are proper numbers, yet the zero in the first is refused just like unreadable
    // text.
    dir.write(QStringLiteral("templates/zero.txc"), " 0 \r\n 70 \r\n 0 \r\n 0 \r\n");
    for (const char *name : {"no_layout", "garbled", "zero"}) {
        QString message;
        EXPECT_FALSE(readTemplatePreview(WorkingFolder(dir.path()), QString::fromLatin1(name), &message)) << name;
        EXPECT_TRUE(message.contains(QString::fromLatin1(name))) << message.toStdString();
    }

    // A picture that cannot be read still gives the preview (so that the template can be
    // deleted), with an empty picture.
    writeTemplate(dir, QStringLiteral("no_picture"), test::Layout | test::Thumbnail);
    // The message pointer may be null; the picture's own error travels inside the preview instead.
    const auto preview = readTemplatePreview(WorkingFolder(dir.path()), QStringLiteral("no_picture"), nullptr);
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->picture.isNull());
    EXPECT_FALSE(preview->pictureError.isEmpty());
}

TEST(ThumbnailCache, ReadsEachFileOnceAndAgainWhenItChanges)
{
    TempFolder dir;
    dir.write(QStringLiteral("a.gif"), test::solidGif(20, 10, Qt::red));
    dir.write(QStringLiteral("b.gif"), test::solidGif(20, 10, Qt::blue));
    dir.write(QStringLiteral("broken.gif"), "not a picture");
    // Room for two pictures, which is what makes the eviction steps below work with three files.
    ThumbnailCache cache(QSize(103, 103), 2);

    const QImage a = cache.thumbnail(dir.file(QStringLiteral("a.gif")));
    // The 20 by 10 source comes back at the full size asked for.
    EXPECT_EQ(a.size(), QSize(103, 103));
    EXPECT_EQ(QColor(a.pixel(50, 50)), QColor(Qt::red));
    cache.thumbnail(dir.file(QStringLiteral("a.gif")));
    // The second request was answered from memory.
    EXPECT_EQ(cache.fileReads(), 1);

    EXPECT_TRUE(cache.thumbnail(dir.file(QStringLiteral("broken.gif"))).isNull());
    EXPECT_TRUE(cache.thumbnail(dir.file(QStringLiteral("missing.gif"))).isNull());
    // The broken file counts as a read because it was opened; the missing one adds nothing.
    EXPECT_EQ(cache.fileReads(), 2);

    // Bounded: a third picture pushes out the least recently used.
    cache.thumbnail(dir.file(QStringLiteral("a.gif")));
    cache.thumbnail(dir.file(QStringLiteral("b.gif")));
    EXPECT_EQ(cache.count(), 2);
    cache.thumbnail(dir.file(QStringLiteral("a.gif")));
    // Three reads so far: a, broken and b, once each. The picture a survived the arrival of b
    // because it had been asked for just before.
    EXPECT_EQ(cache.fileReads(), 3);
    cache.thumbnail(dir.file(QStringLiteral("broken.gif")));
    // The broken file is no longer held, so it costs a fourth read; a was used last and is still
    // there afterwards.
    EXPECT_EQ(cache.fileReads(), 4);
    cache.thumbnail(dir.file(QStringLiteral("a.gif")));
    EXPECT_EQ(cache.fileReads(), 4);

    // A changed file (another size) is read again.
    dir.write(QStringLiteral("a.gif"), test::solidGif(30, 10, Qt::green));
    EXPECT_EQ(QColor(cache.thumbnail(dir.file(QStringLiteral("a.gif"))).pixel(50, 50)), QColor(Qt::green));
    // The path is the same as before, so a match on the path alone does not count as a hit.
    EXPECT_EQ(cache.fileReads(), 5);
}

} // namespace
} // namespace tw
