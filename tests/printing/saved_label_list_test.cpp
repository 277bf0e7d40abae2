#include "printing/saved_label_list.h"

#include "document/template_catalogue.h"
#include "printing/saved_label_file.h"

#include "support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tw;
using tw::test::TempFolder;

namespace {

const QString S = QString::fromLatin1(" \x7f ");

} // namespace

// Every name of up to three characters from letters that fold in each way the template list
// knows: ASCII of both cases and the characters beside them, Latin-1 and Greek pairs, the
// Kelvin sign (which folds to "k"), full-width letters and Deseret letters beyond 16 bits
// (a case pair written with surrogates). The folder is listed in exactly the order the
// template list sorts the same names.
TEST(SavedLabelListOrder, AFolderOfMixedNamesIsListedAsTheTemplateListSortsThem)
{
    const QStringList letters {"a",           "A",           "k",           "K",
                               "_",           "0",           QString(QChar(0x7f)), "\u00e9",
                               "\u00c9",      "\u03c9",      "\u03a9",      "\u212a",
                               "\uff21",      "\uff41",      QString::fromUtf16(u"\U00010400"),
                               QString::fromUtf16(u"\U00010428")};
    QStringList names;
    for (const QString &x : letters) {
        names.append(x);
        for (const QString &y : letters) {
            names.append(x + y);
            for (const QString &z : {QStringLiteral("a"), QStringLiteral("B"), QString(QChar(0xe9))})
                names.append(x + y + z);
        }
    }
    TempFolder work;
    QDir().mkpath(work.file("small"));
    for (const QString &name : names)
        work.write("small/" + name, "x");

    QStringList expected = names;
    std::sort(expected.begin(), expected.end(), catalogueOrder);
    const QStringList listed = savedLabelNames(work.file("small"));
    ASSERT_EQ(listed.size(), names.size());
    EXPECT_TRUE(listed == expected);
    // Paths as the batch takes them: the folder and the name, in the same order.
    const SavedLabelPaths list = savedLabelList(work.file("small"));
    ASSERT_EQ(list.size(), names.size());
    for (qsizetype i = 0; i < list.size(); i += 97) {
        EXPECT_EQ(list.fileName(i), expected[i]);
        EXPECT_EQ(list.path(i), work.file("small") + "/" + expected[i]);
    }
}

TEST(SavedLabelPaths, KeepsEveryPathAsGivenAndFindsOnlyExactNames)
{
    const QString lone = QStringLiteral("T") + QChar(0xd800) + QStringLiteral("x"); // a surrogate alone, as Windows allows
    const QStringList given {"/w/small/T" + S + "1" + S + "Rag",
                             "/w/large/\u00c9" + S + "2",
                             "/w/small/" + lone,
                             "bare name",
                             "/w/small/T" + S + "0" + S + "Rag",
                             "relative/dir/",
                             "/w/small/" + QString::fromUtf16(u"\U0001D11E clef")};
    SavedLabelPaths paths(given);
    ASSERT_EQ(paths.size(), given.size());
    EXPECT_EQ(paths.paths(), given);
    EXPECT_EQ(paths.fileName(1), "\u00c9" + S + "2");
    EXPECT_EQ(paths.fileName(2), lone);
    EXPECT_EQ(paths.fileName(3), "bare name");
    EXPECT_EQ(paths.fileName(5), QString());
    EXPECT_EQ(paths[6], given[6]);

    // One label taken over from another list keeps its folder.
    SavedLabelPaths some;
    some.append(paths, 4);
    some.append(paths, 1);
    EXPECT_EQ(some.paths(), (QStringList {given[4], given[1]}));
    EXPECT_TRUE(some == SavedLabelPaths(QStringList {given[4], given[1]}));
    EXPECT_FALSE(some == SavedLabelPaths(QStringList {given[1], given[4]}));

    // Sorted, every name is found where it stands; a name in another case, or a part of one, is not.
    TempFolder work;
    const QStringList files {"T" + S + "b" + S + "Rag", "T" + S + "B" + S + "Rag", "\u00e9t\u00e9", "T" + S + "a", "\u00c9t\u00e9"};
    for (const QString &name : files)
        work.write("small/" + name, "x");
    const SavedLabelPaths listed = savedLabelList(work.file("small"));
    ASSERT_EQ(listed.size(), files.size());
    for (qsizetype i = 0; i < listed.size(); ++i)
        EXPECT_EQ(listed.indexOfSortedName(listed.fileName(i)), i) << i;
    for (const QString &absent : {QString("t" + S + "b" + S + "Rag"), QString("T" + S + "b"), QString("\u00c9T\u00c9"),
                                  QString("T" + S + "A"), QString(), lone})
        EXPECT_EQ(listed.indexOfSortedName(absent), -1) << absent.toStdString();
    EXPECT_TRUE(savedLabelList(work.file("none")).isEmpty());
}
