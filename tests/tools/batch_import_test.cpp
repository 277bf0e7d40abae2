/*
 * Checks the import of a roll list, a CSV whose rows become saved labels, at three levels: parsing
 * bytes in memory, running the batch program as a process, and calling the import command
 * in-process with a recording disk sync. The process tests mostly pass a list through the
 * fixture's import(), which stores it in a fresh working folder and runs the program, then judge
 * the exit code, the standard error text and the files under small/. In these tests 0 means done,
 * 1 a wrong command line, 2 refused input with no label written, and 3 a finished run that left
 * rows out. Row numbers in messages count the header as row 1.
 */
#include "roll_list_import.h"

#include "document/template_files.h"
#include "document/value_forms.h"
#include "printing/saved_label_file.h"

#include "support/temp_folder.h"
#include "support/template_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace tw;
using tw::batch::parseRollList;

namespace {

// Stands between template, catalogue number and title in a saved label's file name, so the
// expected names below must be built with it.
const QString S = QString::fromLatin1(" \x7f ");

struct BatchRun
{
    // Stays -1 when the program does not start, crashes or runs out of time, so a comparison with
    // a real exit code fails instead of passing by accident.
    int exitCode = -1;
    QString errors;
};

// Runs the program to its end and collects its exit code and standard error. It reports no failure
// itself: the caller sees -1 and an empty text.
BatchRun runBatch(const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    process.setProgram(QStringLiteral(TARNWICK_BATCH_PROGRAM));
    process.setArguments(arguments);
    process.start();
    BatchRun result;
    // A program that failed to start also ends up here, because waitForFinished then returns
    // false. The exit status is checked as well since a crashed process has finished too, but its
    // exit code means nothing.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.errors = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace

TEST(RollListParse, HeaderNamesTheFieldsAndQuotingWorks)
{
    // One list holds the awkward but valid forms: a byte order mark, a header with a capital and
    // stray spaces, a comma, a doubled quote and line breaks inside quotes, a row with fewer
    // columns than the header, and a last line ending in a bare LF.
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
    // A bare LF inside a quoted text comes out as CR LF, the same as the CR LF of the last row.
    EXPECT_EQ(list.rows[1].texts[1], QStringLiteral("Two\r\nlines"));
    EXPECT_EQ(list.rows[1].texts[0], QStringLiteral("12\"4"));
    // The "&" is doubled by the parser already, so the rows hold label text and not the raw CSV
    // text.
    EXPECT_EQ(list.rows[2].texts[1], QString::fromUtf8("Rock && Roll\r\nCaf\u00e9 \u20ac"));
    EXPECT_EQ(list.rows[2].row, 4); // rows count records, not lines
}

TEST(RollListParse, RefusalsNameRowAndColumn)
{
    // Each case pairs a list with a part of the message it must give, so the wording around that
    // part may change freely.
    struct Case
    {
        // Holds bytes with a length, because a plain C string would end at the NUL that one case
        // contains.
        QByteArray csv;
        const char *expected;
    };
    // The cases cover the text, the header, the column count and the CSV form. U+1F3B9 takes two
    // UTF-16 units in a QString, so its case also shows that the message names the whole character
    // and not half of it.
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
        // A control character shows as its code only: a NUL cut the message short, an escape
        // acted on the terminal.
        {QByteArray("title\r\na\0b\r\n", 11), "row 2, column \"title\": the character U+0000 cannot be held"},
        {"title\r\nred \x1B[31m\r\n", "row 2, column \"title\": the character U+001B cannot be held"},
        {"ti\x1B]0;x\x07tle\r\n", "row 1, column 1: \"tiU+001B]0;xU+0007tle\" names no field"},
    };
    for (const Case &c : cases) {
        const auto list = parseRollList(c.csv);
        ASSERT_FALSE(list.errors.isEmpty()) << c.expected;
        // Looks at the first error alone; further errors from the same list do not matter here.
        EXPECT_TRUE(list.errors.front().contains(QString::fromUtf8(c.expected))) << list.errors.front().toStdString();
    }
}

class BatchImportRun : public ::testing::Test
{
protected:
    BatchImportRun()
    {
        // The height comes first: 45 mm high, 70 mm wide. Labels of this size are expected under
        // small/, which the paths in the tests below rely on.
        LabelDocument doc = test::sampleDocument(45, 70);
        // Centring is switched on for field 1, the title, so that the import has to work out a new
        // left edge for each title.
        doc.fieldCentred[1] = true;
        test::writeTemplate(work, QStringLiteral("T"), doc);
    }

    // Replaces list.csv on each call and leaves it there, so a test can run the program on the
    // last list again with other arguments.
    BatchRun import(const QByteArray &csv, const QString &templateName = QStringLiteral("T"))
    {
        work.write("list.csv", csv);
        return runBatch({"import", "--working", work.path(), "--template", templateName, work.file("list.csv")});
    }

    // GoogleTest builds the fixture anew for each test, so no test sees labels made by another.
    test::TempFolder work;
};

TEST_F(BatchImportRun, MakesOneSavedLabelARowAndReportsDuplicates)
{
    const QByteArray csv = "title,catalogue,performer\r\n"
                           "\"Rock & Roll, Part 2\",101,\"Zez\nConfrey\"\r\n"
                           "Caf\xC3\xA9 Waltz,102,\r\n";
    const BatchRun first = import(csv);
    ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
    // The file name carries the doubled "&" as well, not the single one of the CSV.
    const QString one = "small/T" + S + "101" + S + "Rock && Roll, Part 2";
    const QString two = "small/T" + S + "102" + S + QString::fromUtf8("Caf\u00e9 Waltz");
    ASSERT_TRUE(work.exists(one));
    ASSERT_TRUE(work.exists(two));

    const QByteArray bytes = work.read(one);
    const QList<QByteArray> lines = splitLines(bytes);
    EXPECT_EQ(lines.size(), 121);
    EXPECT_EQ(lines[26], "Rock && Roll, Part 2"); // field 1's text line, "&" doubled
    EXPECT_EQ(lines[65], "Zez~Confrey");           // field 4's: the line break as "~"
    // The list is UTF-8, where the accented letter takes two bytes; the saved label holds it as
    // the single byte E9.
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
    // 1000 twips are 50 points. Without this floor a width of zero would satisfy the centring
    // check above just as well.
    EXPECT_GT(label->fields[1].width, 1000);

    // The same list again: nothing replaced, both reported.
    work.write(one, "kept");
    // The first label's content was changed beforehand, so a rewrite would show even though the
    // list is identical.
    const BatchRun again = import(csv);
    EXPECT_EQ(again.exitCode, 3);
    EXPECT_TRUE(again.errors.contains(QStringLiteral("row 2: a saved label named")));
    EXPECT_TRUE(again.errors.contains(QStringLiteral("row 3: a saved label named")));
    EXPECT_EQ(work.read(one), "kept");
}

TEST_F(BatchImportRun, RefusedInputWritesNothing)
{
    // Row 2 is fine and row 3 is not: one bad row refuses the whole list, so no label may appear
    // for the good row either.
    const BatchRun tilde = import("catalogue,title\r\n1,fine\r\n2,\"Blue~Skies\"\r\n");
    EXPECT_EQ(tilde.exitCode, 2);
    EXPECT_TRUE(tilde.errors.contains(QStringLiteral("row 3, column \"title\"")));
    const BatchRun character = import("catalogue,composer\r\n1,\xE2\x9C\x93\r\n");
    EXPECT_EQ(character.exitCode, 2);
    EXPECT_TRUE(character.errors.contains(QStringLiteral("row 2, column \"composer\"")));
    // Tests the folder and not its content, since a refused list must not even create it.
    EXPECT_FALSE(work.exists("small"));

    EXPECT_EQ(import("title\r\nx\r\n", QStringLiteral("Missing")).exitCode, 2);
    EXPECT_EQ(import("title\r\nx\r\n", QStringLiteral("../T")).exitCode, 2);
    // list.csv still exists from the imports above, so what is refused here is the missing working
    // folder, and on the next line the absent --template.
    EXPECT_EQ(runBatch({"import", "--working", work.file("nowhere"), "--template", "T", work.file("list.csv")}).exitCode, 2);
    EXPECT_EQ(runBatch({"import", "--working", work.path(), work.file("list.csv")}).exitCode, 1);
    EXPECT_EQ(runBatch({"frobnicate"}).exitCode, 1);
    for (const char *help : {"--help", "-h", "help"})
        EXPECT_EQ(runBatch({help}).exitCode, 0) << help;
    EXPECT_EQ(runBatch({}).exitCode, 1);
    EXPECT_FALSE(work.exists("small"));
}

TEST_F(BatchImportRun, ControlCharactersNeverReachTheTerminal)
{
    const BatchRun run = import(QByteArray("catalogue,title\r\n1,a\0b\r\n2,c\x1B[2Jd\r\n", 35));
    EXPECT_EQ(run.exitCode, 2);
    // The expected text runs to the line's end, so nothing may follow the message. Both bad rows
    // must be reported in one run, not just the first.
    EXPECT_TRUE(run.errors.contains(QStringLiteral("row 2, column \"title\": the character U+0000 cannot be held in a label\n")))
        << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("row 3, column \"title\": the character U+001B cannot be held in a label\n")));
    // Searches the whole of standard error, so a raw control character would be caught in any
    // message, not only in the two matched above.
    EXPECT_FALSE(run.errors.contains(QChar(0)));
    EXPECT_FALSE(run.errors.contains(QChar(0x1B)));
    EXPECT_FALSE(work.exists("small"));
}

TEST_F(BatchImportRun, HiddenBaseFieldColumnsAreWarnedOfOnce)
{
    LabelDocument doc = test::sampleDocument(45, 70);
    doc.fields[2].visible = false; // subtitle
    doc.fields[4].visible = false; // performer
    test::writeTemplate(work, QStringLiteral("H"), doc);
    // Subtitle is filled in both rows, performer in neither, and field6 in both: a hidden field
    // with text, a hidden field without, and a field beyond the ones the sample document sets up.
    const BatchRun run = import("catalogue,subtitle,performer,field6\r\n1,Fox Trot,,x\r\n2,Waltz,,y\r\n", QStringLiteral("H"));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Counts the warning because two rows fill the column: a warning for each row would give 2.
    EXPECT_EQ(run.errors.count(QStringLiteral("warning: column \"subtitle\": the template H keeps its subtitle field hidden")), 1)
        << run.errors.toStdString();
    // An empty column prints nothing either way, and an added field comes up with its text.
    EXPECT_FALSE(run.errors.contains(QStringLiteral("performer")));
    EXPECT_FALSE(run.errors.contains(QStringLiteral("field6")));
    EXPECT_TRUE(run.errors.contains(QStringLiteral("2 saved labels made")));
    // The list has no title column, so the name ends with the separator and an empty title.
    const auto label = readSavedLabel(work.read("small/H" + S + "1" + S));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->fields[2].text, QStringLiteral("Fox Trot"));
    // The warning changes nothing in the label: the text is stored, but the field stays hidden as
    // in the template.
    EXPECT_FALSE(label->fields[2].visible);
    EXPECT_TRUE(label->fields[6].visible);
}

TEST_F(BatchImportRun, ALayoutOfNoUsableSizeIsRefusedNamingTheFile)
{
    // The values are widths, with the height kept at 45 mm, so one bad dimension is enough for a
    // refusal. Each pass overwrites the same template.
    for (const double mm : {1e12, 0.0, -5.0}) {
        test::writeTemplate(work, QStringLiteral("Huge"), test::sampleDocument(45, mm));
        const BatchRun run = import("title\r\nx\r\n", QStringLiteral("Huge"));
        EXPECT_EQ(run.exitCode, 2) << mm;
        EXPECT_TRUE(run.errors.contains(QStringLiteral("the layout ") + QDir::toNativeSeparators(work.file("templates/Huge.txc"))))
            << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("at most 1000 mm each way")));
        EXPECT_FALSE(work.exists("small"));
        EXPECT_FALSE(work.exists("large"));
    }
}

namespace {

// Records the syncs and the messages in one order.
class RecordingSync : public DiskSync
{
public:
    // Keeps a reference, so the list must outlive this object. The test's message callback appends
    // to the same list, which is what makes the order of syncs and messages visible.
    explicit RecordingSync(QStringList &log) : log_(log) {}
    bool syncFileSystem(const QString &folder, QString *) override
    {
        // Logs just the last part of the path, because the temporary folder's own name differs
        // from run to run.
        log_.append(QStringLiteral("sync file system of ") + QFileInfo(folder).fileName());
        return true;
    }
    bool syncFolder(const QString &folder, QString *) override
    {
        log_.append(QStringLiteral("sync folder ") + QFileInfo(folder).fileName());
        return true;
    }

private:
    QStringList &log_;
};

// Makes rows with distinct catalogue numbers from 100001 up, so no two of them claim the same
// label name. The title is quoted because it contains a comma. rollList(3) fills rows 2 to 4.
QByteArray rollList(int rows)
{
    QByteArray csv = "catalogue,title,composer\r\n";
    for (int i = 1; i <= rows; ++i)
        csv += QByteArray::number(100000 + i) + ",\"Maple Leaf Rag, No. " + QByteArray::number(i) + "\",Scott Joplin\r\n";
    return csv;
}

// Every file a saved-label list would show, and whether each is a whole saved label.
QStringList wholeLabels(const test::TempFolder &work, const QString &folder, QStringList *broken)
{
    // Broken names are added to the caller's list, which is not cleared first. The line count, the
    // closing CR LF and a successful read are checked together, so a file cut short inside its
    // last line is caught too.
    const QStringList names = savedLabelNames(work.file(folder));
    for (const QString &name : names) {
        const QByteArray bytes = work.read(folder + QLatin1Char('/') + name);
        if (splitLines(bytes).size() != savedLabelLineCount || !bytes.endsWith("\r\n") || !readSavedLabel(bytes))
            broken->append(name);
    }
    return names;
}

} // namespace

TEST_F(BatchImportRun, TheBatchIsSyncedOnceBeforeTheSummarySaysSaved)
{
    // The added record is row 5. It repeats the catalogue number and title of row 2 and differs
    // only in the composer, which is not part of the name.
    work.write("list.csv", rollList(3) + "100001,\"Maple Leaf Rag, No. 1\",again\r\n");
    QStringList log;
    RecordingSync sync(log);
    // Called directly and not through the program, since only this way can the recording sync be
    // handed in.
    const int exit = batch::runImportCommand(work.file("list.csv"), WorkingFolder(work.path()), QStringLiteral("T"), sync,
                                             [&](const QString &line) { log.append(line); });
    EXPECT_EQ(exit, 3); // the fourth row takes the first's name
    const QString summary = QStringLiteral("tarnwick-batch: 3 saved labels made");
    ASSERT_EQ(log.filter(QStringLiteral("sync")).size(), 2) << log.join('\n').toStdString();
    // indexOf gives -1 for an absent entry, so these three checks prove presence as well as order:
    // file system first, then the folder that holds the new names, then the summary.
    EXPECT_EQ(log.indexOf(QStringLiteral("sync file system of small")), 0) << log.join('\n').toStdString();
    EXPECT_EQ(log.indexOf(QStringLiteral("sync folder small")), 1);
    EXPECT_GT(log.indexOf(summary), 1);
    EXPECT_TRUE(log.filter(QStringLiteral("row 5: a saved label named")).size() == 1);
    QStringList broken;
    EXPECT_EQ(wholeLabels(work, QStringLiteral("small"), &broken).size(), 3);
    EXPECT_TRUE(broken.isEmpty());
    // Nothing of the batch's staging is left, not even as a folder.
    EXPECT_EQ(QDir(work.file("small")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);

    // A refused list is refused before anything is written or synced.
    log.clear();
    // The bad record comes last, as row 22, after twenty good ones, so labels written while the
    // list is still being checked would show up in the count below.
    work.write("bad.csv", rollList(20) + "9,Blue~Skies,x\r\n");
    EXPECT_EQ(batch::runImportCommand(work.file("bad.csv"), WorkingFolder(work.path()), QStringLiteral("T"), sync,
                                      [&](const QString &line) { log.append(line); }),
              2);
    EXPECT_TRUE(log.filter(QStringLiteral("sync")).isEmpty());
    EXPECT_EQ(savedLabelNames(work.file("small")).size(), 3);
}

// The program is stopped at fixed points of a 10,000-row list and killed there. Until the
// one sync nothing of the batch has a name; while the names are given, each named file is
// whole; no list ever shows a half-written label or a temporary file.
TEST_F(BatchImportRun, AKilledImportLeavesOnlyWholeSavedLabels)
{
    work.write("list.csv", rollList(10000));
    work.write("short.csv", rollList(1000));
    struct Point
    {
        // The list to import, the point at which the program halts itself, and how many labels
        // must then be visible under their names.
        const char *list;
        const char *stop;
        int named;
    };
    // Naming is the same for any length of list: a short one keeps the test quick.
    const Point points[] = {{"list.csv", "written:1", 0},
                            {"list.csv", "written:500", 0},
                            {"list.csv", "written:9999", 0},
                            {"short.csv", "named:500", 500}};
    for (const Point &point : points) {
        // A new folder for each point keeps the labels of one killed run out of the next one's
        // count; the lists themselves stay in the fixture's folder.
        test::TempFolder folder;
        test::writeTemplate(folder, QStringLiteral("T"), test::sampleDocument(45, 70));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TARNWICK_TEST_STOP_IMPORT"), QString::fromLatin1(point.stop));
        process.setProcessEnvironment(env);
        // waitForReadyRead watches the current read channel, which is standard output by default.
        // Without this line the loop below would not wake for the message it waits for.
        process.setReadChannel(QProcess::StandardError);
        process.start(QStringLiteral(TARNWICK_BATCH_PROGRAM),
                      {"import", "--working", folder.path(), "--template", "T", work.file(point.list)});
        QByteArray errors;
        // The message may arrive in pieces, so the output is gathered until it is complete. The
        // loop also ends when the program exits or stays silent for a minute, and the check after
        // it then fails.
        while (!errors.contains("stopped for the test") && process.waitForReadyRead(60000))
            errors += process.readAllStandardError();
        ASSERT_TRUE(errors.contains("stopped for the test")) << point.stop << ": " << errors.toStdString();
        process.kill();
        // The folder is read only once the process is gone, so the count cannot change during the
        // check.
        ASSERT_TRUE(process.waitForFinished(10000));

        QStringList broken;
        const QStringList shown = wholeLabels(folder, QStringLiteral("small"), &broken);
        // The exact number matters both ways: a label named too early and a named label missing
        // from the list both fail.
        EXPECT_EQ(shown.size(), point.named) << point.stop;
        EXPECT_TRUE(broken.isEmpty()) << point.stop << ": " << broken.join('\n').toStdString();
    }
}
