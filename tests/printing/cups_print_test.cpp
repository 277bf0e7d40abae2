// End to end through the machine's real print service: a two-position page printed on a
// cups-pdf queue with Qt's CUPS printing, read back with poppler from the file the queue
// wrote. scripts/start-cups.sh makes the queue; under CI the test must run, never skip.

#include "pdf_readback.h"
#include "platform/print_output.h"
#include "printing/ui/batch_print.h"
#include "printing/print_jobs.h"
#include "support/qt_printers.h"
#include "support/temp_folder.h"
#include "support/template_fixture.h"
#include "platform/ui/system_print_output.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace tw::test {
namespace {

QString queueName()
{
    const QString configured = qEnvironmentVariable("TARNWICK_CUPS_QUEUE");
    return configured.isEmpty() ? QStringLiteral("TarnwickPDF") : configured;
}

// Where cups-pdf puts the queue's files: the "Out" of the queue's own settings, else of the
// general ones, with ${HOME} as the user's home.
QString outputFolder(const QString &queue)
{
    for (const QString &path : {QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queue), QStringLiteral("/etc/cups/cups-pdf.conf")}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &raw : file.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(QLatin1String("Out "))) {
                QString folder = line.mid(4).trimmed();
                folder.replace(QLatin1String("${HOME}"), QDir::homePath());
                return folder;
            }
        }
    }
    return {};
}

bool mustRun()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

TEST(CupsPrint, TwoPositionPageComesOutWhereTheSheetPutsIt)
{
    const QString queue = queueName();
    if (!QPrinterInfo::availablePrinterNames().contains(queue)) {
        if (mustRun())
            FAIL() << "the print queue " << queue.toStdString() << " is missing: run scripts/start-cups.sh as root";
        GTEST_SKIP() << "no print queue " << queue.toStdString() << " (scripts/start-cups.sh makes it)";
    }
    const QString folder = outputFolder(queue);
    ASSERT_FALSE(folder.isEmpty()) << "cups-pdf's output folder is not configured";

    // A label whose catalogue text is found again in the queue's file: left aligned, so that
    // the text's left edge is the box's.
    LabelDocument doc = sampleDocument(35, 70);
    doc.pictureWidthTwips = twipsFromMm(70);
    doc.pictureHeightTwips = twipsFromMm(35);
    const QString token = QStringLiteral("TW%1").arg(QCoreApplication::applicationPid());
    TextField &catalogue = doc.fields[0];
    catalogue.text = token;
    catalogue.alignment = int(Alignment::Left);
    catalogue.left = 300;
    catalogue.top = 200;
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(QColor(230, 220, 200));
    doc.pictureFile = QStringLiteral("picture.gif");
    PictureCache pictures;
    pictures.insert(doc.pictureFile, picture);
    const LabelParts parts {doc, pictures};
    const PageCanvas page = composeMultiPosition(parts, SheetKind::Small, {0, 3}, PrintChoices{8, true, false, false, {}});

    const QString jobName = QStringLiteral("tarnwick-e2e-%1-%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
    SystemPrintOutput output;
    const PrintOutcome outcome = output.printPages(queue, {page}, jobName);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();

    // cups-pdf names its file after the job; wait (bounded) until it is there and complete.
    std::optional<PdfText> text;
    QString written;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 90000 && !text) {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
        for (const QFileInfo &file : files) {
            if (!file.fileName().contains(jobName))
                continue;
            written = file.absoluteFilePath();
            const auto read = readPdfText(written);
            if (read && read->pages > 0 && !read->find(token).isEmpty())
                text = read;
        }
        if (!text)
            QThread::msleep(200);
    }
    ASSERT_TRUE(text) << "no complete output from " << queue.toStdString() << " in " << folder.toStdString()
                      << (written.isEmpty() ? " (no file)" : " (file " + written.toStdString() + ")");
    QFile::remove(written);

    EXPECT_EQ(text->pages, 1);
    // The sheets of old are US Letter, whatever paper the queue would take by default.
    EXPECT_NEAR(text->pageWidth, 612, 0.5);
    EXPECT_NEAR(text->pageHeight, 792, 0.5);
    const QList<PdfWord> copies = text->find(token);
    ASSERT_EQ(copies.size(), 2);
    const PdfWord &first = copies[0].yMin <= copies[1].yMin ? copies[0] : copies[1];
    const PdfWord &second = &first == &copies[0] ? copies[1] : copies[0];
    // Position 3 lies 5760 twips right of position 0 and one small row (2880 twips) lower:
    // 288 and 144 points, to the rounding of the coordinates poppler prints.
    EXPECT_NEAR(second.xMin - first.xMin, 288.0, 0.02);
    EXPECT_NEAR(second.yMin - first.yMin, 144.0, 0.02);

    // The canvas origin lies at the printable area's corner, as the queue reports it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    const QRectF printable = printer.pageLayout().paintRectPoints();
    // The text box of position 0 starts at 1440 + 300 - 80 twips; its glyphs a little
    // further in (the field's inner margin and the letter's own side bearing).
    const double boxLeft = printable.left() + (1440 + 300 - 80) / 20.0;
    const double boxTop = printable.top() + (480 + 200 + 20) / 20.0;
    SCOPED_TRACE(testing::Message() << "printable area from " << printable.left() << "," << printable.top() << " pt; text at "
                                    << first.xMin << "," << first.yMin << "; box at " << boxLeft << "," << boxTop);
    EXPECT_GE(first.xMin, boxLeft - 0.5);
    EXPECT_LE(first.xMin, boxLeft + 4);
    EXPECT_GE(first.yMin, boxTop - 2);
    EXPECT_LE(first.yMin, boxTop + 4);
}

// A batch of saved labels goes to the queue as one job of two sheets, page by page.
TEST(CupsPrint, BatchOfSavedLabelsComesOutAsOneJobOfItsSheets)
{
    const QString queue = queueName();
    if (!QPrinterInfo::availablePrinterNames().contains(queue)) {
        if (mustRun())
            FAIL() << "the print queue " << queue.toStdString() << " is missing: run scripts/start-cups.sh as root";
        GTEST_SKIP() << "no print queue " << queue.toStdString() << " (scripts/start-cups.sh makes it)";
    }
    const QString folder = outputFolder(queue);
    ASSERT_FALSE(folder.isEmpty()) << "cups-pdf's output folder is not configured";

    TempFolder work;
    writeTemplate(work, QStringLiteral("T"));
    const QString token = QStringLiteral("TB%1x").arg(QCoreApplication::applicationPid());
    BatchPrintRequest request;
    request.kind = SavedLabelKind::Small;
    request.offset = 8;
    for (int i = 0; i < 12; ++i) {
        SavedLabel label;
        label.boxWidthTwips = twipsFromMm(70);
        label.boxHeightTwips = twipsFromMm(45);
        TextField &catalogue = label.fields[0];
        catalogue.fontName = QStringLiteral("Arial");
        catalogue.left = 300;
        catalogue.top = 200;
        catalogue.width = 2000;
        catalogue.height = 260;
        catalogue.text = token + QString::number(i);
        catalogue.visible = true;
        const QString name = QStringLiteral("small/T") + savedLabelSeparator + QString::number(i) + savedLabelSeparator + "x";
        work.write(name, composeSavedLabel(label));
        request.paths.append(work.file(name));
    }

    const QString jobName = QStringLiteral("tarnwick-batch-e2e-%1-%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
    SystemPrintOutput output;
    const BatchJobResult result =
        sendBatch(output, PrintTarget{PrintTarget::Kind::Queue, queue}, request, WorkingFolder(work.path()), jobName);
    ASSERT_FALSE(result.jobFailed) << result.error.toStdString();
    EXPECT_EQ(result.sheetsSent, 2);
    EXPECT_EQ(result.outcome.sheetCompleted, (std::vector<bool>{true, true}));

    std::optional<PdfText> text;
    QString written;
    QElapsedTimer waited;
    waited.start();
    const QString last = token + QStringLiteral("11");
    while (waited.elapsed() < 90000 && !text) {
        for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
            if (!file.fileName().contains(jobName))
                continue;
            written = file.absoluteFilePath();
            const auto read = readPdfText(written);
            if (read && read->pages == 2 && !read->find(last).isEmpty())
                text = read;
        }
        if (!text)
            QThread::msleep(200);
    }
    ASSERT_TRUE(text) << "no complete output from " << queue.toStdString() << " in " << folder.toStdString()
                      << (written.isEmpty() ? " (no file)" : " (file " + written.toStdString() + ")");
    QFile::remove(written);
    for (int i = 0; i < 12; ++i) {
        const QList<PdfWord> found = text->find(token + QString::number(i));
        ASSERT_EQ(found.size(), 1) << i;
        EXPECT_EQ(found[0].page, i < 10 ? 1 : 2) << i;
    }
    // Slot 3 lies 5760 twips right of slot 0 and one row (2880 twips) lower.
    EXPECT_NEAR(text->find(token + "3").front().xMin - text->find(token + "0").front().xMin, 288.0, 0.05);
    EXPECT_NEAR(text->find(token + "3").front().yMin - text->find(token + "0").front().yMin, 144.0, 0.05);
}

// An A4 stock through the queue: the page is A4, the batch starts at the position asked,
// each label is centred in its sticker from the paper's corner, and the queue's correction
// from calibration.txt moves it all.
TEST(CupsPrint, BatchOnAnA4StockLandsInItsStickersOnA4Paper)
{
    const QString queue = queueName();
    if (!QPrinterInfo::availablePrinterNames().contains(queue)) {
        if (mustRun())
            FAIL() << "the print queue " << queue.toStdString() << " is missing: run scripts/start-cups.sh as root";
        GTEST_SKIP() << "no print queue " << queue.toStdString() << " (scripts/start-cups.sh makes it)";
    }
    const QString folder = outputFolder(queue);
    ASSERT_FALSE(folder.isEmpty()) << "cups-pdf's output folder is not configured";

    TempFolder work;
    writeTemplate(work, QStringLiteral("T"));
    // 2 mm right and 1 mm up on this queue for this stock; another queue's line is not used.
    work.write("calibration.txt", QStringLiteral("%1|Avery L7165|2|-1\r\nOther|Avery L7165|9|9\r\n").arg(queue).toUtf8());
    const QString token = QStringLiteral("TA%1x").arg(QCoreApplication::applicationPid());
    BatchPrintRequest request;
    request.kind = SavedLabelKind::Large;
    request.offset = 8;
    request.stock = *StockTable().find(QStringLiteral("Avery L7165"));
    request.firstPosition = 5; // "Start at label 6": the first sheet's last row but one, right
    for (int i = 0; i < 4; ++i) {
        SavedLabel label;
        label.boxWidthTwips = twipsFromMm(70);
        label.boxHeightTwips = twipsFromMm(60);
        TextField &catalogue = label.fields[0];
        catalogue.fontName = QStringLiteral("Arial");
        catalogue.left = 300;
        catalogue.top = 200;
        catalogue.width = 2000;
        catalogue.height = 260;
        catalogue.text = token + QString::number(i);
        catalogue.visible = true;
        catalogue.alignment = int(Alignment::Left);
        const QString name = QStringLiteral("large/T") + savedLabelSeparator + QString::number(i) + savedLabelSeparator + "x";
        work.write(name, composeSavedLabel(label));
        request.paths.append(work.file(name));
    }

    const QString jobName = QStringLiteral("tarnwick-a4-e2e-%1-%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
    SystemPrintOutput output;
    const BatchJobResult result =
        sendBatch(output, PrintTarget{PrintTarget::Kind::Queue, queue}, request, WorkingFolder(work.path()), jobName);
    ASSERT_FALSE(result.jobFailed) << result.error.toStdString();
    EXPECT_EQ(result.sheetsSent, 2); // positions 6, 7, 8 of the first sheet, 1 of the next

    std::optional<PdfText> text;
    QString written;
    QElapsedTimer waited;
    waited.start();
    const QString last = token + QStringLiteral("3");
    while (waited.elapsed() < 90000 && !text) {
        for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
            if (!file.fileName().contains(jobName))
                continue;
            written = file.absoluteFilePath();
            const auto read = readPdfText(written);
            if (read && read->pages == 2 && !read->find(last).isEmpty())
                text = read;
        }
        if (!text)
            QThread::msleep(200);
    }
    ASSERT_TRUE(text) << "no complete output from " << queue.toStdString() << " in " << folder.toStdString()
                      << (written.isEmpty() ? " (no file)" : " (file " + written.toStdString() + ")");
    QFile::remove(written);
    EXPECT_NEAR(text->pageWidth, 595.3, 0.5); // A4: 210 x 297 mm
    EXPECT_NEAR(text->pageHeight, 841.9, 0.5);
    QList<PdfWord> words;
    for (int i = 0; i < 4; ++i) {
        const QList<PdfWord> found = text->find(token + QString::number(i));
        ASSERT_EQ(found.size(), 1) << i;
        words.append(found.front());
    }
    EXPECT_EQ(words[0].page, 1);
    EXPECT_EQ(words[2].page, 1);
    EXPECT_EQ(words[3].page, 2);
    // Avery L7165: x0 4.67 mm, y0 13.04 mm, dx 101.64 mm, dy 67.73 mm; stickers 99.1 x 67.7 mm.
    // Position 6 (index 5) is the right one of the third row; the label, 70 x 60 mm, stands
    // centred in it, its text box 200 twips in from the label's left and 220 down, then the
    // correction: 2 mm right, 1 mm up.
    const double mm = 72 / 25.4;
    const double left = (4.67 + 101.64 + (99.1 - 70) / 2 + 2) * mm + (300 - 100) / 20.0;
    const double top = (13.04 + 2 * 67.73 + (67.7 - 60) / 2 - 1) * mm + (200 + 20) / 20.0;
    SCOPED_TRACE(testing::Message() << "text at " << words[0].xMin << "," << words[0].yMin << "; box at " << left << "," << top);
    EXPECT_GE(words[0].xMin, left - 0.5);
    EXPECT_LE(words[0].xMin, left + 4);
    EXPECT_GE(words[0].yMin, top - 2);
    EXPECT_LE(words[0].yMin, top + 4);
    // The next label is the first of the last row; the next sheet starts at its first position.
    EXPECT_NEAR(words[1].xMin - words[0].xMin, -101.64 * mm, 0.1);
    EXPECT_NEAR(words[1].yMin - words[0].yMin, 67.73 * mm, 0.1);
    EXPECT_NEAR(words[3].xMin - words[1].xMin, 0, 0.1);
    EXPECT_NEAR(words[1].yMin - words[3].yMin, 3 * 67.73 * mm, 0.1);
}

} // namespace
} // namespace tw::test
