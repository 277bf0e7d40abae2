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

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QCoreApplication>
#include <QMap>
#include <QPrintDialog>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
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

// The job's attributes as the print service keeps them, read back with ipptool: the values
// of `attributes` for the job named `jobName`, waited for (bounded) until the job is known.
// The service shows a job's name only to its owner, so the request goes as this user; its
// answer comes as one line a job ("-c"): the job's name, then the attributes asked for.
QMap<QString, QString> jobAttributes(const QString &queue, const QString &jobName, const QStringList &attributes)
{
    TempFolder scratch;
    QByteArray request = "{\n OPERATION Get-Jobs\n GROUP operation-attributes-tag\n"
                         " ATTR charset attributes-charset utf-8\n ATTR naturalLanguage attributes-natural-language en\n"
                         " ATTR uri printer-uri $uri\n ATTR name requesting-user-name $user\n ATTR boolean my-jobs true\n"
                         " ATTR keyword which-jobs all\n ATTR keyword requested-attributes job-name,"
                         + attributes.join(QLatin1Char(',')).toUtf8() + "\n STATUS successful-ok\n DISPLAY job-name\n";
    for (const QString &name : attributes)
        request += " DISPLAY " + name.toUtf8() + "\n";
    scratch.write(QStringLiteral("jobs.test"), request + "}\n");
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        QProcess tool;
        tool.start(QStringLiteral("ipptool"), {QStringLiteral("-c"), QStringLiteral("ipp://localhost/printers/") + queue,
                                               scratch.file(QStringLiteral("jobs.test"))});
        tool.waitForFinished(30000);
        for (const QString &line : QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const QStringList columns = line.trimmed().split(QLatin1Char(','));
            if (columns.size() != attributes.size() + 1 || columns.front() != jobName)
                continue;
            QMap<QString, QString> values;
            for (qsizetype i = 0; i < attributes.size(); ++i)
                values[attributes[i]] = columns[i + 1];
            return values;
        }
        QThread::msleep(200);
    }
    return {};
}

// The copies chosen in the real printer set-up dialog, and an option of the queue chosen in its
// properties (where a tray is chosen), go with the jobs that follow it on the real queue.
TEST(CupsPrint, TheSetUpDialogsCopiesAndTrayGoWithTheJob)
{
    const QString queue = queueName();
    if (!QPrinterInfo::availablePrinterNames().contains(queue)) {
        if (mustRun())
            FAIL() << "the print queue " << queue.toStdString() << " is missing: run scripts/start-cups.sh as root";
        GTEST_SKIP() << "no print queue " << queue.toStdString() << " (scripts/start-cups.sh makes it)";
    }
    if (QStandardPaths::findExecutable(QStringLiteral("ipptool")).isEmpty()) {
        if (mustRun())
            FAIL() << "ipptool (cups-ipp-utils) is missing";
        GTEST_SKIP() << "no ipptool to read the job back";
    }

    // The copies on the dialog's face; in its properties an option of the queue's own, as a
    // tray is chosen there (cups-pdf has no trays: its PDF version stands for one).
    bool dialogSeen = false;
    bool propertiesSeen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *dialog = qobject_cast<QPrintDialog *>(modal)) {
            if (!dialogSeen) {
                dialogSeen = true;
                if (auto *copies = dialog->findChild<QSpinBox *>(QStringLiteral("copies")))
                    copies->setValue(3);
                // The properties open over the dialog in a loop of their own, which this timer
                // must not be inside of to see them.
                if (auto *properties = dialog->findChild<QPushButton *>(QStringLiteral("properties")))
                    QTimer::singleShot(0, properties, &QPushButton::click);
                return;
            }
            poll.stop();
            dialog->accept();
            return;
        }
        if (propertiesSeen)
            return;
        propertiesSeen = true;
        for (QComboBox *box : modal->findChildren<QComboBox *>()) {
            const int at = box->findText(QStringLiteral("1.4"));
            if (at >= 0 && box->findText(QStringLiteral("1.1")) >= 0)
                box->setCurrentIndex(at);
        }
        if (auto *buttons = modal->findChild<QDialogButtonBox *>())
            buttons->button(QDialogButtonBox::Ok)->click();
    });
    poll.start();
    QTimer closer;
    closer.setInterval(20'000);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    closer.start();
    SystemPrintOutput output;
    const auto chosen = output.setUpPrinter(nullptr, PrintTarget{PrintTarget::Kind::Queue, queue}, {});
    ASSERT_TRUE(dialogSeen);
    ASSERT_TRUE(propertiesSeen);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->kind, PrintTarget::Kind::Queue);
    EXPECT_EQ(chosen->name, queue);
    EXPECT_EQ(chosen->queue.copies, 3);
    const qsizetype option = chosen->queue.serviceOptions.indexOf(QStringLiteral("PDFVer"));
    ASSERT_GE(option, 0) << chosen->queue.serviceOptions.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(chosen->queue.serviceOptions.value(option + 1), QStringLiteral("1.4"));

    LabelDocument doc = sampleDocument(35, 70);
    doc.pictureWidthTwips = twipsFromMm(70);
    doc.pictureHeightTwips = twipsFromMm(35);
    PictureCache pictures;
    const PageCanvas page = composeSinglePosition(LabelParts {doc, pictures}, SheetKind::Small, 0, PrintChoices{});
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "page by page" : "one call");
        const QString jobName = QStringLiteral("tarnwick-copies-%1-%2-%3")
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(QDateTime::currentMSecsSinceEpoch())
                                    .arg(int(batch));
        if (batch) {
            auto job = output.startPrintJob(chosen->name, jobName, chosen->queue);
            ASSERT_TRUE(job->addPage(page));
            ASSERT_TRUE(job->finish().ok);
        } else {
            ASSERT_TRUE(output.printPages(chosen->name, {page}, jobName, chosen->queue).ok);
        }
        const auto kept = jobAttributes(queue, jobName, {QStringLiteral("copies"), QStringLiteral("PDFVer")});
        EXPECT_EQ(kept.value(QStringLiteral("copies")), QStringLiteral("3"));
        EXPECT_EQ(kept.value(QStringLiteral("PDFVer")), QStringLiteral("1.4"));
    }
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
