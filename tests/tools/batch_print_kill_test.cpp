// `tarnwick-batch print` killed while it writes its PDF: the file of that name keeps what it
// held, and a completed job puts a whole PDF there and leaves nothing beside it.

#include "printing/saved_label_file.h"

#include "support/temp_folder.h"
#include "support/template_fixture.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

using namespace tw;

namespace {

SavedLabel rollLabel(int number)
{
    SavedLabel label;
    label.boxWidthTwips = twipsFromMm(70);
    label.boxHeightTwips = twipsFromMm(45);
    label.backgroundColor = 16777215;
    for (int i = 0; i < fieldCount; ++i) {
        TextField &f = label.fields[size_t(i)];
        f.fontName = QStringLiteral("Arial");
        f.top = 100 + 300 * i;
        f.left = 300;
        f.width = 2000;
        f.height = 260;
        f.text = i == 0 ? QString::number(number) : QStringLiteral("Maple Leaf Rag");
        f.visible = i < 3;
    }
    return label;
}

} // namespace

TEST(BatchPrintKill, AKilledPrintLeavesTheOlderPdfAndACompletedOneReplacesIt)
{
    test::TempFolder work;
    test::writeTemplate(work, QStringLiteral("T"));
    for (int i = 0; i < 3000; ++i)
        work.write("small/" + savedLabelFileName(QStringLiteral("T"), QString::number(100000 + i), QStringLiteral("Rag")),
                   composeSavedLabel(rollLabel(100000 + i)));
    const QByteArray older = "%PDF-1.4\n% an older job's file, whole\n%%EOF\n";
    work.write("out/labels.pdf", older);
    const QStringList arguments {"print", "--working", work.path(), "--small", "--pdf", work.file("out/labels.pdf")};

    QProcess process;
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(TARNWICK_BATCH_PROGRAM), arguments);
    QByteArray errors;
    while (!errors.contains("sheet 2 of ") && process.waitForReadyRead(60000))
        errors += process.readAllStandardError();
    ASSERT_TRUE(errors.contains("sheet 2 of ")) << errors.toStdString();
    process.kill();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit); // killed mid-job, not finished
    EXPECT_EQ(work.read("out/labels.pdf"), older);
    EXPECT_EQ(QDir(work.file("out")).entryList(QDir::Files).size(), 1); // nothing else a list shows

    QProcess whole;
    whole.start(QStringLiteral(TARNWICK_BATCH_PROGRAM), arguments);
    ASSERT_TRUE(whole.waitForFinished(120000));
    EXPECT_EQ(whole.exitCode(), 0) << whole.readAllStandardError().toStdString();
    const QByteArray pdf = work.read("out/labels.pdf");
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_GT(pdf.size(), older.size());
    // The completed job's own hidden file became the PDF; the killed job's is all that is left.
    EXPECT_EQ(QDir(work.file("out")).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_EQ(QDir(work.file("out")).entryList({".labels.pdf.*.part"}, QDir::Files | QDir::Hidden).size(), 1);
}
