/*
 * Checks the import of a CSV roll list at two levels. The parser is called directly for its field
 * texts and its refusals; then the batch program runs as a process on a temporary working folder,
 * where its exit code, its messages and the saved labels it leaves are examined. The fixture puts
 * a template in the folder first, since an import without one is refused.
 */
#include "roll_list_import.h"

#include "document/template_files.h"
#include "document/value_forms.h"
#include "printing/saved_label_file.h"

#include "support/temp_folder.h"
#include "support/template_fixture.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace tw;
using tw::batch::parseRollList;

namespace {

// Stands between template, catalogue and title in the file name of a saved label.
const QString S = QString::fromLatin1(" \x7f ");

struct BatchRun
{
    int exitCode = -1;
    QString errors;
};

// Runs the program to its end and collects what it reported. If it does not start, crashes or
// takes longer than 60 seconds, the exit code stays -1, which matches none of the codes expected
// below, so that the test fails instead of hanging.
BatchRun runBatch(const QStringList &arguments)
{
    QProcess process;
    process.setProgram(QStringLiteral(TARNWICK_BATCH_PROGRAM));
    process.setArguments(arguments);
    process.start();
    BatchRun result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.errors = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace

TEST(RollListParse, HeaderNamesTheFieldsAndQuotingWorks)
{
    // The header carries a byte order mark, stray blanks and mixed case, and its columns are not
    // in field order: title is field 1, catalogue field 0. The second record stops after two of
    // the three columns, which is allowed.
    const QByteArray csv = "\xEF\xBB\xBF" "Title , catalogue,field7\r\n"
                           "\"Rag, Maple Leaf\",123,x\r\n"
                           "\"Two\nlines\",\"12\"\"4\"\r\n"
                           "\"Rock & Roll\r\nCaf\xC3\xA9 \xE2\x82\xAC\",125,\n";
    const auto list = parseRollList(csv);
    ASSERT_TRUE(list.errors.isEmpty()) << list.errors.join('\n').toStdString();
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.rows[0].row, 2);
    EXPECT_EQ(list.rows[0].texts[1], QStringLiteral("Rag, Maple Leaf"));
    EXPECT_EQ(list.rows[0].texts[0], QStringLiteral("123"));
    EXPECT_EQ(list.rows[0].texts[7], QStringLiteral("x"));
    EXPECT_EQ(list.rows[0].texts[3], QString()); // no column: empty
    // A bare line feed inside quotes comes back as CR LF.
    EXPECT_EQ(list.rows[1].texts[1], QStringLiteral("Two\r\nlines"));
    EXPECT_EQ(list.rows[1].texts[0], QStringLiteral("12\"4"));
    EXPECT_EQ(list.rows[2].texts[1], QString::fromUtf8("Rock && Roll\r\nCaf\u00e9 \u20ac"));
    EXPECT_EQ(list.rows[2].row, 4); // rows count records, not lines
}

TEST(RollListParse, RefusalsNameRowAndColumn)
{
    struct Case
    {
        QByteArray csv;
        const char *expected;
    };
    // Only the first error of each list is compared, and only for containing the expected text.
    // The third case lies outside the 16-bit range, so QString holds it as two units, but the
    // message must give one code point. "Title" after "title" shows that names are compared
    // without regard to case.
    const Case cases[] = {
        {"catalogue,title\r\n1,Blue~Skies\r\n", "row 2, column \"title\": a \"~\" cannot be kept"},
        {"catalogue,title\r\n1,ok\r\n2,\xE2\x9C\x93\r\n", "row 3, column \"title\": the character \"\xE2\x9C\x93\" (U+2713)"},
        {"title,composer\r\nok,\xF0\x9F\x8E\xB9\r\n", "row 2, column \"composer\": the character \"\xF0\x9F\x8E\xB9\" (U+1F3B9)"},
        {"title\r\n\xFF\xFE\r\n", "row 2, column \"title\": the text is not UTF-8"},
        {"title,artist\r\n", "row 1, column 2: \"artist\" names no field"},
        {"title,Title\r\n", "row 1, column 2: \"title\" is named twice"},
        {"title\r\na,b\r\n", "row 2: 2 columns, but the header names only 1"},
        {"title\r\n\"open\r\n", "the CSV cannot be read"},
        {"", "the file has no header row"},
    };
    for (const Case &c : cases) {
        const auto list = parseRollList(c.csv);
        // The assertion has to stop the test here, because front() on an empty list is undefined.
        ASSERT_FALSE(list.errors.isEmpty()) << c.expected;
        EXPECT_TRUE(list.errors.front().contains(QString::fromUtf8(c.expected))) << list.errors.front().toStdString();
    }
}

// Gives each test its own working folder with the template T, 45 mm high and with field 1 centred,
// both unlike the plain sample, so that a label shows whether it took them from the template.
class BatchImportRun : public ::testing::Test
{
protected:
    BatchImportRun()
    {
        LabelDocument doc = test::sampleDocument(45, 70);
        doc.fieldCentred[1] = true;
        test::writeTemplate(work, QStringLiteral("T"), doc);
    }

    // Each call replaces list.csv, and the last one stays in the folder for tests that run the
    // program with arguments of their own.
    BatchRun import(const QByteArray &csv, const QString &templateName = QStringLiteral("T"))
    {
        work.write("list.csv", csv);
        return runBatch({"import", "--working", work.path(), "--template", templateName, work.file("list.csv")});
    }

    test::TempFolder work;
};

TEST_F(BatchImportRun, MakesOneSavedLabelARowAndReportsDuplicates)
{
    const QByteArray csv = "title,catalogue,performer\r\n"
                           "\"Rock & Roll, Part 2\",101,\"Zez\nConfrey\"\r\n"
                           "Caf\xC3\xA9 Waltz,102,\r\n";
    const BatchRun first = import(csv);
    ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
    // The title goes into the file name with its "&" doubled, just as it goes into the text.
    const QString one = "small/T" + S + "101" + S + "Rock && Roll, Part 2";
    const QString two = "small/T" + S + "102" + S + QString::fromUtf8("Caf\u00e9 Waltz");
    ASSERT_TRUE(work.exists(one));
    ASSERT_TRUE(work.exists(two));

    const QByteArray bytes = work.read(one);
    const QList<QByteArray> lines = splitLines(bytes);
    // The positions are part of the file format: a line more or less before a field would shift
    // the texts checked next.
    EXPECT_EQ(lines.size(), 121);
    EXPECT_EQ(lines[26], "Rock && Roll, Part 2"); // field 1's text line, "&" doubled
    EXPECT_EQ(lines[65], "Zez~Confrey");           // field 4's: the line break as "~"
    EXPECT_EQ(splitLines(work.read(two))[26], "Caf\xE9 Waltz"); // Windows-1252
    const auto label = readSavedLabel(bytes);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->fields[1].text, QStringLiteral("Rock && Roll, Part 2"));
    EXPECT_EQ(label->boxHeightTwips, twipsFromMm(45));
    EXPECT_EQ(label->fields[3].text, QString()); // no composer column
    EXPECT_EQ(label->fields[1].fontName, QStringLiteral("Arial"));
    // The centred title is centred for its own text, which is wider than the template's.
    EXPECT_TRUE(label->centred[1]);
    EXPECT_DOUBLE_EQ(label->fields[1].left, centredLeft(label->boxWidthTwips, label->fields[1].width));
    // 1000 is the width the sample document gives the field; the longer title must have widened
    // it.
    EXPECT_GT(label->fields[1].width, 1000);

    // The same list again: nothing replaced, both reported.
    work.write(one, "kept");
    const BatchRun again = import(csv);
    // 3 tells of labels left out because they exist, as against 2 for input that is refused as a
    // whole.
    EXPECT_EQ(again.exitCode, 3);
    EXPECT_TRUE(again.errors.contains(QStringLiteral("row 2: a saved label named")));
    EXPECT_TRUE(again.errors.contains(QStringLiteral("row 3: a saved label named")));
    EXPECT_EQ(work.read(one), "kept");
}

TEST_F(BatchImportRun, RefusedInputWritesNothing)
{
    // Row 2 is faultless, but one bad row refuses the whole list; the check on "small" below shows
    // that row 2 was not saved either.
    const BatchRun tilde = import("catalogue,title\r\n1,fine\r\n2,\"Blue~Skies\"\r\n");
    EXPECT_EQ(tilde.exitCode, 2);
    EXPECT_TRUE(tilde.errors.contains(QStringLiteral("row 3, column \"title\"")));
    const BatchRun character = import("catalogue,composer\r\n1,\xE2\x9C\x93\r\n");
    EXPECT_EQ(character.exitCode, 2);
    EXPECT_TRUE(character.errors.contains(QStringLiteral("row 2, column \"composer\"")));
    EXPECT_FALSE(work.exists("small"));

    EXPECT_EQ(import("title\r\nx\r\n", QStringLiteral("Missing")).exitCode, 2);
    EXPECT_EQ(import("title\r\nx\r\n", QStringLiteral("../T")).exitCode, 2);
    // list.csv is still there from the imports above, so the missing working folder is all that is
    // wrong. Without --template, on the next line, it is a usage error and gives 1 instead of 2.
    EXPECT_EQ(runBatch({"import", "--working", work.file("nowhere"), "--template", "T", work.file("list.csv")}).exitCode, 2);
    EXPECT_EQ(runBatch({"import", "--working", work.path(), work.file("list.csv")}).exitCode, 1);
    EXPECT_EQ(runBatch({"frobnicate"}).exitCode, 1);
    for (const char *help : {"--help", "-h", "help"})
        EXPECT_EQ(runBatch({help}).exitCode, 0) << help;
    EXPECT_EQ(runBatch({}).exitCode, 1);
    EXPECT_FALSE(work.exists("small"));
}
