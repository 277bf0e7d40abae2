#include "platform/ui/system_print_output.h"

#include "document/value_forms.h"
#include "platform/page_renderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrintEngine>
#include <QPrinterInfo>

#include <algorithm>
#include <functional>
#include <utility>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace tw {

namespace {

// Why the painter could not start: for a PDF file the likeliest reasons are the folder, which
// the user can mend; for a queue the print service keeps its reasons to itself.
QString pdfOpenFailure(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (!folder.isDir())
        return QStringLiteral("%1 is a file, not a folder.").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    return QStringLiteral("The PDF file cannot be written there.");
}

QString openFailure(const QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return QStringLiteral("The printer could not be opened.");
    return pdfOpenFailure(printer.outputFileName());
}

// The page's paper as the print service knows it: a standard size by its own id where the
// measures are one (so that a queue is asked for "A4", not a custom size of the same
// measures), else a size of its own.
QPageSize pageSizeOf(const PagePaper &paper)
{
    const QSizeF points = paper.twips / 20.0;
    const QPageSize::PageSizeId standard = QPageSize::id(points, QPageSize::Point, QPageSize::FuzzyMatch);
    if (standard != QPageSize::Custom)
        return QPageSize(standard);
    return QPageSize(points, QPageSize::Point, paper.name, QPageSize::ExactMatch);
}

// Puts the page's paper on the printer, and its origin: the printable area's corner for the
// sheets of old on a printer, the paper's corner otherwise (a PDF has no unprintable margin).
void setPaper(QPrinter &printer, const PagePaper &paper)
{
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(pageSizeOf(paper));
    if (pdf)
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setFullPage(pdf || paper.origin == PagePaper::Origin::PaperCorner);
}

// Draws the pages on a printer that is set up already, each on its own paper: the painter's
// origin is the top-left corner of the printable area or of the paper, as the page asks, so a
// canvas twip lands where the sheet geometry puts it.
PrintOutcome paintPages(QPrinter &printer, const QList<PageCanvas> &pages)
{
    if (pages.isEmpty())
        return {false, QStringLiteral("There was no page to print.")};
    setPaper(printer, pages.front().paper);
    OpaquePictures opaque;
    QPainter painter;
    if (!painter.begin(&printer))
        return {false, openFailure(printer)};
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            if (!(pages[i].paper == pages[i - 1].paper))
                setPaper(printer, pages[i].paper);
            if (!printer.newPage()) {
                painter.end();
                return {false, QStringLiteral("The printer refused a new page.")};
            }
        }
        renderPageAt(painter, pages[i], printer.logicalDpiX(), printer.logicalDpiY(), opaque);
    }
    if (!painter.end())
        return {false, QStringLiteral("The job could not be finished.")};
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return {false, QStringLiteral("The print service reported an error.")};
    return {true, {}};
}

void setUpPdf(QPrinter &printer, const QString &path, const QString &title)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Tarnwick"));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
}

// The print service's own job options of a printer (CUPS: the options of the job, as the
// set-up dialog's properties leave them). Qt keeps them under this key of its print engine.
constexpr auto serviceOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The options that would set the paper: a page goes out on the paper of its sheet, whatever
// was chosen for an earlier one.
bool setsThePaper(const QString &option)
{
    static const QStringList paper{QStringLiteral("PageSize"), QStringLiteral("PageRegion"), QStringLiteral("media"),
                                   QStringLiteral("media-col"), QStringLiteral("landscape"),
                                   QStringLiteral("orientation-requested")};
    return paper.contains(option, Qt::CaseInsensitive);
}

QueueChoices choicesOf(QPrinter &printer)
{
    QueueChoices choices;
    choices.copies = std::max(1, printer.copyCount());
    choices.paperSource = int(printer.paperSource());
    const QStringList options = printer.printEngine()->property(serviceOptionsKey).toStringList();
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (!setsThePaper(options[i]))
            choices.serviceOptions << options[i] << options[i + 1];
    }
    return choices;
}

void applyChoices(QPrinter &printer, const QueueChoices &choices)
{
    printer.setCopyCount(std::max(1, choices.copies));
    if (choices.paperSource >= 0)
        printer.setPaperSource(QPrinter::PaperSource(choices.paperSource));
    if (!choices.serviceOptions.isEmpty()) {
        // Over the options the printer starts with, so that each chosen one holds.
        QStringList options = printer.printEngine()->property(serviceOptionsKey).toStringList();
        for (qsizetype i = 0; i + 1 < choices.serviceOptions.size(); i += 2) {
            const qsizetype at = options.indexOf(choices.serviceOptions[i]);
            if (at >= 0 && at % 2 == 0 && at + 1 < options.size())
                options[at + 1] = choices.serviceOptions[i + 1];
            else
                options << choices.serviceOptions[i] << choices.serviceOptions[i + 1];
        }
        printer.printEngine()->setProperty(serviceOptionsKey, options);
    }
}

bool queueKnown(const QString &queue)
{
    return QPrinterInfo::availablePrinterNames().contains(queue);
}

PrintOutcome checkWritten(const QString &path, PrintOutcome outcome)
{
    if (outcome.ok && QFileInfo(path).size() == 0)
        return {false, QStringLiteral("The file is empty: it could not be written.")};
    return outcome;
}

// A PDF is drawn into a hidden file beside the one asked for and takes that file's place
// only when the job has completed: a job that fails, is abandoned or is killed leaves an
// older PDF of the name as it was, and never a PDF that cannot be read under it.
class PdfInPlace
{
public:
    explicit PdfInPlace(QString path) : path_(std::move(path))
    {
        const QFileInfo info(path_);
        for (int attempt = 0; attempt < 16 && partial_.isEmpty(); ++attempt) {
            const QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.')
                + QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".part");
            QFile reserve(name);
            // Made new, so that it takes the folder's usual permissions and no other file.
            if (reserve.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                partial_ = name;
        }
        // No file could be made there: the printer fails on the same name and says why.
        if (partial_.isEmpty())
            partial_ = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".part");
    }
    ~PdfInPlace()
    {
        if (!completed_)
            QFile::remove(partial_);
    }
    PdfInPlace(const PdfInPlace &) = delete;
    PdfInPlace &operator=(const PdfInPlace &) = delete;

    const QString &partial() const { return partial_; }

    // The painted job's outcome; when it went well, the file is on the disk and has its name.
    PrintOutcome complete(PrintOutcome painted)
    {
        painted = checkWritten(partial_, painted);
        if (!painted.ok)
            return painted;
        QFile file(partial_);
#if defined(Q_OS_UNIX)
        if (file.open(QIODevice::ReadOnly) && ::fsync(file.handle()) != 0)
            return {false, QStringLiteral("The PDF file could not be written to the disk.")};
#endif
        file.close();
        QString why;
        if (!renameReplacing(partial_, path_, &why))
            return {false, QStringLiteral("The PDF file could not take its name: %1").arg(why)};
        completed_ = true;
        return painted;
    }

private:
    QString path_;
    QString partial_;
    bool completed_ = false;
};

// Draws a utility sheet on a printer set up already, page by page.
PrintOutcome paintDrawing(QPrinter &printer, const Drawing &drawing)
{
    if (drawing.pages.isEmpty())
        return {false, QStringLiteral("There was no page to print.")};
    QPainter painter;
    if (!painter.begin(&printer))
        return {false, openFailure(printer)};
    for (qsizetype i = 0; i < drawing.pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return {false, QStringLiteral("The printer refused a new page.")};
        }
        renderDrawingPage(painter, drawing, int(i), printer.logicalDpiX(), printer.logicalDpiY());
    }
    if (!painter.end())
        return {false, QStringLiteral("The job could not be finished.")};
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return {false, QStringLiteral("The print service reported an error.")};
    return {true, {}};
}

QPageLayout drawingLayout(const Drawing &drawing)
{
    const double margin = printableMarginInches * 25.4;
    return QPageLayout(QPageSize(drawing.paper), QPageLayout::Portrait, QMarginsF(margin, margin, margin, margin),
                       QPageLayout::Millimeter);
}

} // namespace

PrintOutcome SystemPrintOutput::printDrawing(const QString &queue, const Drawing &drawing, const QString &jobName)
{
    if (!queueKnown(queue))
        return {false, QStringLiteral("The print service has no printer of this name.")};
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    printer.setDocName(jobName);
    printer.setCreator(QStringLiteral("Tarnwick"));
    printer.setFullPage(false);
    if (!printer.isValid())
        return {false, QStringLiteral("The printer cannot be used.")};
    printer.setPageSize(QPageSize(drawing.paper));
    return paintDrawing(printer, drawing);
}

PrintOutcome SystemPrintOutput::writeDrawingPdf(const QString &path, const Drawing &drawing, const QString &title)
{
    PdfInPlace pdf(path);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf.partial());
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Tarnwick"));
    printer.setPageLayout(drawingLayout(drawing));
    printer.setFullPage(false);
    return pdf.complete(paintDrawing(printer, drawing));
}

QStringList SystemPrintOutput::printers() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrintOutput::defaultPrinter() const
{
    return QPrinterInfo::defaultPrinterName();
}

std::optional<PrintTarget> SystemPrintOutput::setUpPrinter(QWidget *owner, const PrintTarget &current, const QString &suggestedPdf)
{
    // The dialog refuses a file whose folder is missing ("is not writable"); the suggested
    // file's folder ("printed") is made by the first PDF anyway.
    if (!suggestedPdf.isEmpty())
        QDir().mkpath(QFileInfo(suggestedPdf).absolutePath());
    QPrinter printer(QPrinter::HighResolution);
    if (current.kind == PrintTarget::Kind::Queue && queueKnown(current.name)) {
        printer.setPrinterName(current.name);
        applyChoices(printer, current.queue);
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(current.kind == PrintTarget::Kind::PdfFile ? current.name : suggestedPdf);
    }
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    // Made, the dialog has set the system's default printer on the printer, which drops the
    // PDF output; set again, the dialog opens on its PDF entry with the file name.
    if (!(current.kind == PrintTarget::Kind::Queue && queueKnown(current.name))) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(current.kind == PrintTarget::Kind::PdfFile ? current.name : suggestedPdf);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // The dialog offers copies for its PDF entry too; the file holds one, and the copies
        // asked go with the target so that the user can be told.
        QueueChoices asked;
        asked.copies = std::max(1, printer.copyCount());
        const QString path = printer.outputFileName();
        if (path.isEmpty() || (current.kind != PrintTarget::Kind::PdfFile && path == suggestedPdf))
            return PrintTarget{PrintTarget::Kind::PdfFolder, {}, asked};
        return PrintTarget{PrintTarget::Kind::PdfFile, path, asked};
    }
    return PrintTarget{PrintTarget::Kind::Queue, printer.printerName(), choicesOf(printer)};
}

PrintOutcome SystemPrintOutput::printPages(const QString &queue, const QList<PageCanvas> &pages, const QString &jobName,
                                           const QueueChoices &choices)
{
    if (!queueKnown(queue))
        return {false, QStringLiteral("The print service has no printer of this name.")};
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    printer.setDocName(jobName);
    printer.setCreator(QStringLiteral("Tarnwick"));
    printer.setFullPage(false);
    if (!printer.isValid())
        return {false, QStringLiteral("The printer cannot be used.")};
    applyChoices(printer, choices);
    return paintPages(printer, pages);
}

PrintOutcome SystemPrintOutput::writePdf(const QString &path, const QList<PageCanvas> &pages, const QString &title)
{
    // Through the same writer as a batch's PDF: no printer is made, so the print service is
    // not asked for its default printer.
    const std::unique_ptr<PageJob> job = startPdf(path, title);
    for (const PageCanvas &page : pages) {
        if (!job->addPage(page))
            break;
    }
    return job->finish();
}

PrintOutput::PreviewEnd SystemPrintOutput::preview(QWidget *owner, const PrintTarget &target, const QString &pdfPath,
                                                   const QList<PageCanvas> &pages, const QString &title, PrintOutcome *outcome)
{
    QPrinter printer(QPrinter::HighResolution);
    if (target.kind == PrintTarget::Kind::Queue && queueKnown(target.name)) {
        printer.setPrinterName(target.name);
        printer.setDocName(title);
        printer.setFullPage(false);
        applyChoices(printer, target.queue);
    } else {
        setUpPdf(printer, pdfPath, title);
    }
    QPrintPreviewDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    PrintOutcome painted{true, {}};
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *device) {
        painted = paintPages(*device, pages);
    });
    if (dialog.exec() != QDialog::Accepted)
        return PreviewEnd::Closed;
    // The last painting was the one on the printer chosen in the preview.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        painted = checkWritten(printer.outputFileName(), painted);
    if (outcome)
        *outcome = painted;
    return painted.ok ? PreviewEnd::Printed : PreviewEnd::Failed;
}

// ---- Jobs fed page by page ----------------------------------------------------------

namespace {

// The pages of one job as they come, drawn at once on a device that stays open until
// finish(): nothing of a page is kept after it has been drawn. A queue's pages go to a
// printer; a PDF file is written by Qt's PDF writer, the same PDF as a printer in PDF form
// writes, without the question to the print service for its default printer that every
// printer begins with.
class StreamingJob : public PageJob
{
public:
    StreamingJob(std::unique_ptr<QPrinter> printer, QString error)
        : printer_(printer.get()), device_(std::move(printer)), error_(std::move(error))
    {
    }
    StreamingJob(std::unique_ptr<QPdfWriter> writer, std::unique_ptr<PdfInPlace> pdf, QString path)
        : pdf_(std::move(pdf)), device_(std::move(writer)), path_(std::move(path))
    {
    }
    ~StreamingJob() override { abandon(); }

    bool addPage(const PageCanvas &page) override
    {
        if (!error_.isEmpty() || finished_)
            return false;
        if (!painter_.isActive()) {
            setPaperOf(page.paper);
            if (!painter_.begin(device_.get())) {
                error_ = printer_ ? openFailure(*printer_) : pdfOpenFailure(path_);
                return false;
            }
        } else {
            if (!(page.paper == paper_))
                setPaperOf(page.paper);
            if (!device_->newPage()) {
                error_ = QStringLiteral("The printer refused a new page.");
                abandon();
                return false;
            }
        }
        paper_ = page.paper;
        renderPageAt(painter_, page, device_->logicalDpiX(), device_->logicalDpiY(), opaque_);
        ++pages_;
        return true;
    }

    PrintOutcome finish() override
    {
        if (finished_)
            return {false, QStringLiteral("The job was finished already.")};
        finished_ = true;
        if (!error_.isEmpty()) {
            abandon();
            return {false, error_};
        }
        if (pages_ == 0)
            return {false, QStringLiteral("There was no page to print.")};
        if (!painter_.end())
            return {false, QStringLiteral("The job could not be finished.")};
        if (printer_ && (printer_->printerState() == QPrinter::Error || printer_->printerState() == QPrinter::Aborted))
            return {false, QStringLiteral("The print service reported an error.")};
        return pdf_ ? pdf_->complete({true, {}}) : PrintOutcome{true, {}};
    }

private:
    void setPaperOf(const PagePaper &paper)
    {
        if (printer_)
            setPaper(*printer_, paper);
        else
            device_->setPageLayout(QPageLayout(pageSizeOf(paper), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    }
    void abandon()
    {
        if (painter_.isActive()) {
            if (printer_)
                printer_->abort();
            painter_.end();
        }
    }

    std::unique_ptr<PdfInPlace> pdf_; // before the device: its file is removed once the device has let go
    QPrinter *printer_ = nullptr; // the device, when it is a queue's printer
    std::unique_ptr<QPagedPaintDevice> device_;
    QString path_; // the file the PDF writer writes
    QString error_;
    QPainter painter_;
    OpaquePictures opaque_; // for all the job's pages
    PagePaper paper_;
    int pages_ = 0;
    bool finished_ = false;
};

} // namespace

std::unique_ptr<PageJob> SystemPrintOutput::startPrintJob(const QString &queue, const QString &jobName,
                                                          const QueueChoices &choices)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QString error;
    if (!queueKnown(queue)) {
        error = QStringLiteral("The print service has no printer of this name.");
    } else {
        printer->setPrinterName(queue);
        printer->setDocName(jobName);
        printer->setCreator(QStringLiteral("Tarnwick"));
        printer->setFullPage(false);
        if (!printer->isValid())
            error = QStringLiteral("The printer cannot be used.");
        else
            applyChoices(*printer, choices);
    }
    return std::make_unique<StreamingJob>(std::move(printer), error);
}

std::unique_ptr<PageJob> SystemPrintOutput::startPdf(const QString &path, const QString &title)
{
    auto pdf = std::make_unique<PdfInPlace>(path);
    auto writer = std::make_unique<QPdfWriter>(pdf->partial());
    writer->setTitle(title);
    writer->setCreator(QStringLiteral("Tarnwick"));
    writer->setResolution(1200); // as a printer's high resolution
    const QString partial = pdf->partial();
    return std::make_unique<StreamingJob>(std::move(writer), std::move(pdf), partial);
}

} // namespace tw
