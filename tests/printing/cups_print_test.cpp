// End to end through the machine's real print service: pages, batches and a print from the
// running program's print options sent to a cups-pdf queue with Qt's CUPS printing, read back
// with poppler from the files the queue wrote, which each test removes again.
// scripts/start-cups.sh makes the queue; under CI the tests must run, never skip.

#include "cups_queue.h"
#include "pdf_readback.h"
#include "document/settings_file.h"
#include "document/working_folder.h"
#include "platform/print_output.h"
#include "printing/ui/batch_print.h"
#include "printing/print_jobs.h"
#include "support/qt_printers.h"
#include "support/temp_folder.h"
#include "support/template_fixture.h"
#include "platform/ui/system_print_output.h"
#include "printing/ui/print_options_panel.h"
#include "printing/ui/printing_controller.h"
#include "printing/ui/sheet_chooser.h"
#include "editor/ui/field_editor.h"
#include "editor/ui/field_text_entry.h"
#include "shell/app_fixture.h"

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
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QTest>
#include <QThread>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace tw::test {
namespace {

using CupsPrint = CupsQueueTest;

TEST_F(CupsPrint, TwoPositionPageComesOutWhereTheSheetPutsIt)
{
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

    QueueFiles files(folder);
    const QString jobName = QStringLiteral("tarnwick-e2e-%1-%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
    SystemPrintOutput output;
    const PrintOutcome outcome = output.printPages(queue, {page}, jobName);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();

    // cups-pdf names its file after the job; wait (bounded) until it is there and complete.
    std::string why;
    const auto text = files.await(
        [&](const QString &name) { return name.contains(jobName); },
        [&](const PdfText &read) { return read.pages > 0 && !read.find(token).isEmpty(); }, QStringLiteral("the job ") + jobName, why);
    ASSERT_TRUE(text) << why;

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
TEST_F(CupsPrint, BatchOfSavedLabelsComesOutAsOneJobOfItsSheets)
{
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

    QueueFiles files(folder);
    const QString jobName = QStringLiteral("tarnwick-batch-e2e-%1-%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
    SystemPrintOutput output;
    const BatchJobResult result =
        sendBatch(output, PrintTarget{PrintTarget::Kind::Queue, queue}, request, WorkingFolder(work.path()), jobName);
    ASSERT_FALSE(result.jobFailed) << result.error.toStdString();
    EXPECT_EQ(result.sheetsSent, 2);
    EXPECT_EQ(result.outcome.sheetCompleted, (std::vector<bool>{true, true}));

    std::string why;
    const auto text = files.await(jobName, 2, token + QStringLiteral("11"), why);
    ASSERT_TRUE(text) << why;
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
TEST_F(CupsPrint, TheSetUpDialogsCopiesAndTrayGoWithTheJob)
{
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
    QueueFiles files(folder);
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
        // The job's own file, removed with the others when the test ends.
        std::string why;
        EXPECT_TRUE(files.await(jobName, 3, QString(), why)) << why; // a page for each copy
    }
}

// An A4 stock through the queue: the page is A4, the batch starts at the position asked,
// each label is centred in its sticker from the paper's corner, and the queue's correction
// from calibration.txt moves it all.
TEST_F(CupsPrint, BatchOnAnA4StockLandsInItsStickersOnA4Paper)
{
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
    QueueFiles files(folder);

    const QString jobName = QStringLiteral("tarnwick-a4-e2e-%1-%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
    SystemPrintOutput output;
    const BatchJobResult result =
        sendBatch(output, PrintTarget{PrintTarget::Kind::Queue, queue}, request, WorkingFolder(work.path()), jobName);
    ASSERT_FALSE(result.jobFailed) << result.error.toStdString();
    EXPECT_EQ(result.sheetsSent, 2); // positions 6, 7, 8 of the first sheet, 1 of the next

    std::string why;
    const auto text = files.await(jobName, 2, token + QStringLiteral("3"), why);
    ASSERT_TRUE(text) << why;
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

// The print options of the running program, on the real queue: a user searches the sheets for
// an A4 stock, chooses it and a position, and presses "Print Now". The job's file is A4, and
// the label lies centred in the chosen sticker, its texts as texts, nothing elsewhere.
class CupsPrintOptions : public AppTest
{
protected:
    void SetUp() override
    {
        requireQueue(queue, spool);
        outside = &onTheQueue;
    }

    QString queue;
    QString spool; // where the queue's files land
    // The program meets the real printers; every other seam stays a fake.
    SystemPrintOutput printers;
    Platform onTheQueue{platform.messages, platform.inputs, platform.launcher,   platform.clock,       platform.screen,
                        platform.printing, printers,        platform.colors,     platform.http,        platform.starter,
                        platform.beeper,   platform.ftp,    platform.credentials, platform.passwords, platform.programFiles};
};

TEST_F(CupsPrintOptions, A4StockChosenInThePrintOptionsPrintsInItsStickerOnA4)
{
    // The sample library's blank label, as an installed working folder has it: 68 x 48 mm,
    // its picture with a transparent colour over the label's fill. Under a name of this run,
    // which names the job and so the queue's file.
    const QString name = QStringLiteral("blank%1x").arg(QCoreApplication::applicationPid());
    installed(5, -1, name);
    for (const char *ext : {".gif", ".twl", ".txc"}) {
        QFile sample(QStringLiteral(TARNWICK_SAMPLE_MEDIUM "/templates/_generic2") + QLatin1String(ext));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly)) << sample.fileName().toStdString();
        folder.write(QStringLiteral("templates/") + name + QLatin1String(ext), sample.readAll());
    }
    folder.write(QStringLiteral("tarnwick.conf"), "printer=" + queue.toUtf8() + "\n");
    // Four steps up: the label stands 80 twips (4 points) above its sticker's middle.
    ASSERT_TRUE(writeOffsets(WorkingFolder(folder.path()).offsetsFile(), {12, 12}));

    // Every wait ends: the notices are agreed to, the ink warning is answered, and a window
    // that would wait for an answer nobody gives is closed and named.
    int inkWarnings = 0;
    platform.clock.setWaitHook([&] {
        if (!app)
            return;
        if (app->notices() && app->notices()->isVisible())
            app->notices()->agreeButton().click();
        if (InkWarningWindow *ink = app->inkWarning(); ink && ink->isVisible()) {
            ++inkWarnings;
            ink->okButton().click();
        }
    });
    QStringList waitingWindows;
    QTimer guard;
    guard.setInterval(200);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            waitingWindows << modal->windowTitle() + QStringLiteral(" (") + QLatin1String(modal->metaObject()->className()) + ')';
            modal->close();
        }
    });
    guard.start();

    Application &a = start();
    ASSERT_FALSE(a.ended());
    ASSERT_EQ(a.session().editor.currentTemplate, name);
    EXPECT_DOUBLE_EQ(a.session().document().width.mm, 68);
    EXPECT_DOUBLE_EQ(a.session().document().height.mm, 48);
    // The catalogue number typed over the template's.
    const QString token = QStringLiteral("TW%1p").arg(QCoreApplication::applicationPid());
    QPlainTextEdit &catalogue = *panel().fieldEditor().textEntry().textBox();
    catalogue.setFocus();
    catalogue.selectAll();
    QTest::keyClicks(&catalogue, token);
    ASSERT_EQ(a.session().document().fields[0].text, token);

    QTest::mouseClick(&panel().printLabelButton(), Qt::LeftButton);
    PrintOptionsPanel *options = a.printing().panel();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->isVisible());
    SheetChooser &sheets = options->sheetChooser();
    QTest::keyClicks(&sheets.search(), QStringLiteral("L7165"));
    sheets.list().setFocus();
    QTest::keyClick(&sheets.list(), Qt::Key_Down);
    ASSERT_EQ(sheets.chosen(), QStringLiteral("Avery L7165"));
    ASSERT_EQ(options->grid().cellCount(), 8);
    // No printer set-up this time: the queue is the one the working folder names.
    options->setupBox().setChecked(false);
    QTest::mouseClick(&options->cell(2), Qt::LeftButton); // "position 2": the second row's left sticker
    ASSERT_TRUE(options->cell(2).chosen());

    QueueFiles files(spool);
    QTest::mouseClick(&options->printNowButton(), Qt::LeftButton);
    guard.stop();
    EXPECT_TRUE(waitingWindows.isEmpty()) << "windows left waiting: " << waitingWindows.join(", ").toStdString();
    EXPECT_TRUE(platform.messages.texts().isEmpty()) << platform.messages.texts().join(" | ").toStdString();
    EXPECT_EQ(inkWarnings, 1);
    EXPECT_FALSE(options->isVisible());

    // The job is named after the label's template ("Tarnwick label blank...").
    std::string why;
    const auto text = files.await(name, 1, token, why);
    ASSERT_TRUE(text) << why;
    EXPECT_NEAR(text->pageWidth, 595.3, 0.5); // A4, 210 x 297 mm, not the queue's own default
    EXPECT_NEAR(text->pageHeight, 841.9, 0.5);

    // Avery L7165: stickers 99.1 x 67.7 mm from x0 4.67, y0 13.04 mm, dy 67.73 mm; the label
    // centred in the second row's left one, 4 points up.
    const double mm = 72 / 25.4;
    const QRectF label((4.67 + (99.1 - 68) / 2) * mm, (13.04 + 67.73 + (67.7 - 48) / 2) * mm - 4, 68 * mm, 48 * mm);
    SCOPED_TRACE(testing::Message() << "label at " << label.left() << "," << label.top() << " " << label.width() << " x "
                                    << label.height() << " pt");
    ASSERT_EQ(text->find(token).size(), 1);
    // Every word on the page is the label's and lies in it: nothing on another sticker. The
    // template's own texts are there with the typed one.
    EXPECT_GE(text->words.size(), 3);
    for (const PdfWord &word : text->words) {
        SCOPED_TRACE(word.text.toStdString());
        EXPECT_GE(word.xMin, label.left() - 0.5);
        EXPECT_LE(word.xMax, label.right() + 0.5);
        EXPECT_GE(word.yMin, label.top() - 0.5);
        EXPECT_LE(word.yMax, label.bottom() + 0.5);
    }
    // The typed text where its field lies on the label, right-aligned as the template has it:
    // the field's text box starts 80 twips left of the field, is 200 twips wider and 20 lower.
    const TextField &field = a.session().document().fields[0];
    ASSERT_EQ(field.alignment, int(Alignment::Right));
    const PdfWord typed = text->find(token).front();
    const double boxRight = label.left() + (field.left + field.width + 120) / 20.0;
    const double boxTop = label.top() + (field.top + 20) / 20.0;
    SCOPED_TRACE(testing::Message() << "text box right " << boxRight << ", top " << boxTop << "; text at " << typed.xMin << ","
                                    << typed.yMin << " - " << typed.xMax << "," << typed.yMax);
    EXPECT_LE(typed.xMax, boxRight + 0.5);
    EXPECT_GE(typed.xMax, boxRight - 5);
    EXPECT_GE(typed.yMin, boxTop - 2);
    EXPECT_LE(typed.yMin, boxTop + 4);

    // The picture went as itself, at its own pixels, and the texts over it as texts: the
    // template's transparent colour once made the print service send the whole label as one
    // picture of 300 dots to the inch, its texts only pixels in it.
    const QImage picture = a.session().pictures().picture(a.session().document().pictureFile);
    ASSERT_TRUE(picture.hasAlphaChannel());
    const auto list = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), files.last()});
    ASSERT_TRUE(list);
    const QStringList rows = list->split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 1) << list->toStdString();
    const QStringList columns = rows.front().simplified().split(QLatin1Char(' '));
    ASSERT_GT(columns.size(), 4);
    EXPECT_EQ(columns[2], QStringLiteral("image"));
    EXPECT_EQ(columns[3].toInt(), picture.width());
    EXPECT_EQ(columns[4].toInt(), picture.height());
}

} // namespace
} // namespace tw::test
