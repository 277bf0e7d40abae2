/*
 * Declares how pages and drawings reach a printer queue or a PDF path. Pages can go out as a
 * finished list in one call, or through a `PageJob` that the caller receives and owns. Drawings go
 * out in one call only.
 */
#pragma once

#include "platform/ui/window_guard.h"

#include "platform/print_output.h"

namespace tw {

// The real printers through Qt's print support (CUPS on Linux).
class SystemPrintOutput : public PrintOutput
{
public:
    QStringList printers() const override;
    QString defaultPrinter() const override;
    std::optional<PrintTarget> setUpPrinter(QWidget *owner, const PrintTarget &current, const QString &suggestedPdf) override;
    // A default argument follows the static type of the call, so this `{}` serves calls made on
    // this class; a call through `PrintOutput` uses what is declared there.
    PrintOutcome printPages(const QString &queue, const QList<PageCanvas> &pages, const QString &jobName,
                            const QueueChoices &choices = {}) override;
    PrintOutcome writePdf(const QString &path, const QList<PageCanvas> &pages, const QString &title) override;
    std::unique_ptr<PageJob> startPrintJob(const QString &queue, const QString &jobName,
                                           const QueueChoices &choices = {}) override;
    std::unique_ptr<PageJob> startPdf(const QString &path, const QString &title) override;
    PreviewEnd preview(QWidget *owner, const PrintTarget &target, const QString &pdfPath, const QList<PageCanvas> &pages,
                       const QString &title, PrintOutcome *outcome) override;
    PrintOutcome printDrawing(const QString &queue, const Drawing &drawing, const QString &jobName) override;
    PrintOutcome writeDrawingPdf(const QString &path, const Drawing &drawing, const QString &title) override;
};

} // namespace tw
