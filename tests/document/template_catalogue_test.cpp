/*
 * Exercises the sorted list of template names, filled either directly or from the files in a
 * templates folder. Each filling replaces the list as a whole, and lookups then go by position or
 * by exact name. Sorting disregards case while lookup respects it, so two names that differ just
 * in case sit side by side as separate entries.
 */
#include "document/template_catalogue.h"

#include "support/qt_printers.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using test::TempFolder;

TEST(TemplateCatalogue, SortsWithoutRegardToCaseAndKeepsCaseVariantsApart)
{
    TemplateCatalogue c;
    c.setNames({QStringLiteral("QRS_1"), QStringLiteral("ampico_a"), QStringLiteral("Aeolian"),
                QStringLiteral("aeolian"), QStringLiteral("_generic2")});
    // The underscore comes first, which suits a comparison in lower case: '_' (0x5F) lies before
    // 'a' (0x61) but after 'Z' (0x5A).
    EXPECT_EQ(c.names(), (QStringList{QStringLiteral("_generic2"), QStringLiteral("Aeolian"), QStringLiteral("aeolian"),
                                      QStringLiteral("ampico_a"), QStringLiteral("QRS_1")}));
}

TEST(TemplateCatalogue, FindsOnlyTheExactName)
{
    TemplateCatalogue c;
    // qrs_100 and QRS_100 are equal without regard to case, so a search has to tell the two
    // neighbours apart to return the right position.
    c.setNames({QStringLiteral("Aeolian_88"), QStringLiteral("qrs_100"), QStringLiteral("QRS_100")});
    EXPECT_TRUE(c.contains(QStringLiteral("Aeolian_88")));
    EXPECT_FALSE(c.contains(QStringLiteral("aeolian_88")));
    EXPECT_FALSE(c.contains(QStringLiteral("Aeolian")));
    EXPECT_FALSE(c.contains(QString()));
    EXPECT_EQ(c.at(c.indexOf(QStringLiteral("qrs_100"))), QStringLiteral("qrs_100"));
    EXPECT_EQ(c.at(c.indexOf(QStringLiteral("QRS_100"))), QStringLiteral("QRS_100"));
}

TEST(TemplateCatalogue, PositionsPastTheEndReadAsEmpty)
{
    TemplateCatalogue c;
    c.setNames({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(c.at(1), QStringLiteral("b"));
    EXPECT_EQ(c.at(2), QString());
    EXPECT_EQ(c.at(-1), QString());
    c.remove(QStringLiteral("a"));
    // Removing a name that is not listed changes nothing.
    c.remove(QStringLiteral("not there"));
    EXPECT_EQ(c.names(), QStringList{QStringLiteral("b")});
}

// Which files name a template, at start and after an import.
TEST(TemplateCatalogue, ThumbnailsAtStartPicturesAfterAnImport)
{
    TempFolder dir;
    for (const char *file : {"qrs_100.gif", "qrs_100.txc", "qrs_100.twl", // a whole template
                             "QRS_200.GIF",                               // capitals: not a thumbnail
                             "new_one.twl", "new_one.txc",                // no thumbnail yet
                             "old_one.gif",                               // no picture any more
                             ".gif", "notes.gif.txt"})
        dir.write(QStringLiteral("templates/") + QLatin1String(file), "x");
    // A folder whose name ends in .gif must not be taken for a thumbnail.
    QDir(dir.path()).mkpath(QStringLiteral("templates/folder.gif"));

    TemplateCatalogue c;
    c.buildFromThumbnails(dir.file(QStringLiteral("templates")));
    EXPECT_EQ(c.names(), (QStringList{QStringLiteral("old_one"), QStringLiteral("qrs_100")}));

    c.buildFromPictures(dir.file(QStringLiteral("templates")));
    EXPECT_EQ(c.names(), (QStringList{QStringLiteral("new_one"), QStringLiteral("qrs_100")}));
}

TEST(TemplateCatalogue, MissingFolderGivesAnEmptyList)
{
    TempFolder dir;
    TemplateCatalogue c;
    // The old entry shows that a missing folder empties the list instead of leaving it as it was.
    c.setNames({QStringLiteral("stale")});
    c.buildFromThumbnails(dir.file(QStringLiteral("templates")));
    EXPECT_EQ(c.count(), 0);
}

} // namespace
} // namespace tw
