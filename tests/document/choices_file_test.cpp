/*
 * Checks the choices kept as key=value lines in choices.ini, from what a choice accepts when it is
 * set to the bytes on disk and back again. The tests of text alone go through composeChoices and
 * parseChoices in memory; those of the file work in a temporary folder wrapped in a WorkingFolder
 * and compare raw bytes as well as what the reader returns. The later ones pin down that storing
 * one choice keeps the other keys, and that a file which cannot be read makes the store fail.
 */
#include "document/choices_file.h"

#include "support/temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tw;

TEST(ChoicesFile, WritesSortedKeyValueLinesInUtf8WithCrLf)
{
    test::TempFolder dir;
    const WorkingFolder folder(dir.path());
    Choices choices;
    // The keys are set out of alphabetical order, so the sorted lines expected below show that the
    // order of setting does not reach the file.
    ASSERT_TRUE(choices.setValue(QStringLiteral("smallSheetStock"), QStringLiteral("Avery L7165")));
    ASSERT_TRUE(choices.setValue(QStringLiteral("editorZoom"), QStringLiteral("150")));
    ASSERT_TRUE(choices.setValue(QStringLiteral("largeSheetStock"), QStringLiteral("Herma 4\u00bd x 3")));
    ASSERT_TRUE(writeChoices(folder, choices));
    EXPECT_EQ(dir.read("choices.ini"), QByteArray("editorZoom=150\r\n"
                                                  "largeSheetStock=Herma 4\xc2\xbd x 3\r\n"
                                                  "smallSheetStock=Avery L7165\r\n"));
    EXPECT_EQ(readChoices(folder), choices);
}

// Values that the reader would change (spaces at the ends, a pair of quotes around it, "=" or
// "#" inside) come back exactly as they were set.
TEST(ChoicesFile, AwkwardValuesReadBackAsSet)
{
    const QStringList values = {QStringLiteral("  padded  "), QStringLiteral("\"quoted\""), QStringLiteral("a=b;c#d"),
                                QStringLiteral(""), QStringLiteral("\""), QStringLiteral("#start")};
    for (const QString &value : values) {
        Choices choices;
        ASSERT_TRUE(choices.setValue(QStringLiteral("key"), value));
        // The fallback "unset" differs from every value in the list, so an empty value lost on the
        // way shows up and does not pass for the empty string.
        EXPECT_EQ(parseChoices(composeChoices(choices)).value(QStringLiteral("key"), QStringLiteral("unset")), value)
            << qPrintable(value);
    }
}

TEST(ChoicesFile, RefusesWhatCouldNotBeReadBack)
{
    Choices choices;
    for (const QString &key : {QString(), QStringLiteral("a=b"), QStringLiteral("#k"), QStringLiteral(";k"),
                               QStringLiteral("[k]"), QStringLiteral(" k"), QStringLiteral("k\r\nother")})
        EXPECT_FALSE(choices.setValue(key, QStringLiteral("v"))) << qPrintable(key);
    EXPECT_FALSE(choices.setValue(QStringLiteral("k"), QStringLiteral("two\nlines")));
    // A refusal leaves the object as it was: neither the bad keys nor the good key with the
    // two-line value have been added.
    EXPECT_TRUE(choices.values().isEmpty());
}

TEST(ChoicesFile, ReadsHandWrittenFilesAndNamesFaultyLines)
{
    QStringList warnings;
    const Choices choices = parseChoices("\xef\xbb\xbf# mine\nzoom = 200 \n[General]\nno equals here\nzoom=125\r\n",
                                         &warnings);
    EXPECT_EQ(choices.value(QStringLiteral("zoom")), QStringLiteral("125"));
    EXPECT_EQ(choices.values().size(), 1);
    EXPECT_EQ(warnings, QStringList({QStringLiteral("choices.ini, line 3: not a line of the form key=value"),
                                     QStringLiteral("choices.ini, line 4: not a line of the form key=value")}));
}

// Two parts of the program store their own choices one after the other: neither loses the
// other's, nor a key it does not know.
TEST(ChoicesFile, StoringOneChoiceKeepsTheOthers)
{
    test::TempFolder dir;
    const WorkingFolder folder(dir.path());
    dir.write("choices.ini", "laterFeature=kept as it is\r\n");
    EXPECT_TRUE(storeChoice(folder, QStringLiteral("smallSheetStock"), QStringLiteral("Avery L7165")));
    EXPECT_TRUE(storeChoice(folder, QStringLiteral("editorZoom"), QStringLiteral("150")));
    // A key stored a second time has its value replaced in its line; the file keeps three lines,
    // not four.
    EXPECT_TRUE(storeChoice(folder, QStringLiteral("smallSheetStock"), QStringLiteral("Avery 8253")));
    EXPECT_EQ(dir.read("choices.ini"),
              QByteArray("editorZoom=150\r\nlaterFeature=kept as it is\r\nsmallSheetStock=Avery 8253\r\n"));
    EXPECT_TRUE(forgetChoice(folder, QStringLiteral("editorZoom")));
    EXPECT_FALSE(readChoices(folder).contains(QStringLiteral("editorZoom")));
}

TEST(ChoicesFile, MissingFileIsNoChoicesAndUnreadableFileIsKept)
{
    test::TempFolder dir;
    const WorkingFolder folder(dir.path());
    QStringList warnings;
    EXPECT_TRUE(readChoices(folder, &warnings).values().isEmpty());
    EXPECT_TRUE(warnings.isEmpty());

    // A folder where the file should be cannot be read: it is named, and a store does not put
    // a file of one choice in its place.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("choices.ini")));
    readChoices(folder, &warnings);
    // The read of the absent file left the list empty, so this one entry comes from the folder in
    // the file's place.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().startsWith(QStringLiteral("choices.ini cannot be read")));
    QString error;
    EXPECT_FALSE(storeChoice(folder, QStringLiteral("k"), QStringLiteral("v"), &error));
    EXPECT_FALSE(error.isEmpty());
}
