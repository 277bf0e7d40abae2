#include "platform/print_output.h"

#include "printing/page_renderer.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tw {

namespace {

// Draws the pages on a printer that is set up already: the painter's origin is the top-left
// corner of the printable area (or of the paper for a PDF), so a canvas twip lands where the
// sheet geometry puts it.
PrintOutcome paintPages(QPrinter &printer, const QList<PageCanvas> &pages)
{
    if (pages.isEmpty())
        return {false, QStringLiteral("There was no page to print.")};
    QPainter painter;
    if (!painter.begin(&printer))
        return {false, QStringLiteral("The printer could not be opened.")};
    const double dpiX = printer.logicalDpiX();
    const double dpiY = printer.logicalDpiY();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return {false, QStringLiteral("The printer refused a new page.")};
        }
        renderPageAt(painter, pages[i], dpiX, dpiY);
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

// Draws a utility sheet on a printer set up already, page by page.
PrintOutcome paintDrawing(QPrinter &printer, const Drawing &drawing)
{
    if (drawing.pages.isEmpty())
        return {false, QStringLiteral("There was no page to print.")};
    QPainter painter;
    if (!painter.begin(&printer))
        return {false, QStringLiteral("The printer could not be opened.")};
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
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Tarnwick"));
    printer.setPageLayout(drawingLayout(drawing));
    printer.setFullPage(false);
    return checkWritten(path, paintDrawing(printer, drawing));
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
    QPrinter printer(QPrinter::HighResolution);
    if (current.kind == PrintTarget::Kind::Queue && queueKnown(current.name)) {
        printer.setPrinterName(current.name);
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(current.kind == PrintTarget::Kind::PdfFile ? current.name : suggestedPdf);
    }
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString path = printer.outputFileName();
        if (path.isEmpty() || (current.kind != PrintTarget::Kind::PdfFile && path == suggestedPdf))
            return PrintTarget{PrintTarget::Kind::PdfFolder, {}};
        return PrintTarget{PrintTarget::Kind::PdfFile, path};
    }
    return PrintTarget{PrintTarget::Kind::Queue, printer.printerName()};
}

PrintOutcome SystemPrintOutput::printPages(const QString &queue, const QList<PageCanvas> &pages, const QString &jobName)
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
    return paintPages(printer, pages);
}

PrintOutcome SystemPrintOutput::writePdf(const QString &path, const QList<PageCanvas> &pages, const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, path, title);
    return checkWritten(path, paintPages(printer, pages));
}

PrintOutput::PreviewEnd SystemPrintOutput::preview(QWidget *owner, const PrintTarget &target, const QString &pdfPath,
                                                   const QList<PageCanvas> &pages, const QString &title, PrintOutcome *outcome)
{
    QPrinter printer(QPrinter::HighResolution);
    if (target.kind == PrintTarget::Kind::Queue && queueKnown(target.name)) {
        printer.setPrinterName(target.name);
        printer.setDocName(title);
        printer.setFullPage(false);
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

} // namespace tw
