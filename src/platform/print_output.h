#pragma once

// The printer seam: the system's printers, the printer set-up dialog, printing pages to a
// queue, writing them into a PDF file and the print preview. Pages go out as page canvases,
// each drawn by the one page renderer with the canvas origin at the top-left corner of the
// printable area, one canvas twip to one twip on paper.

#include "platform/drawing_items.h"
#include "platform/page_items.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <optional>

class QWidget;

namespace tw {

// What the printer set-up dialog chose for a queue besides its name, kept for the jobs of
// the run: the number of copies and the tray, as the print service names them. The paper is
// none of these: every page is printed on the paper of its sheet.
struct QueueChoices
{
    int copies = 1;
    // The tray as the toolkit knows it (QPrinter::PaperSource; -1 when none was chosen), and
    // the print service's own job options (name, value, name, value, ...; CUPS keeps the
    // tray there as "InputSlot").
    int paperSource = -1;
    QStringList serviceOptions;

    bool operator==(const QueueChoices &) const = default;
};

// Where a print job goes: a queue of the system's print service, or a PDF file
// (printing/print_target.h chooses it from the configuration).
struct PrintTarget
{
    enum class Kind {
        Queue,     // `name` is the queue
        PdfFolder, // a new file in the working folder's "printed" folder for each job
        PdfFile,   // `name` is the file, chosen in the printer set-up dialog
    };
    PrintTarget() = default;
    PrintTarget(Kind kind, QString name, QueueChoices queue = {})
        : kind(kind), name(std::move(name)), queue(std::move(queue))
    {
    }

    Kind kind = Kind::PdfFolder;
    QString name;
    // For a queue chosen in the set-up dialog; of a PDF target only the copies the dialog was
    // set to, which a PDF file does not hold (the user is told).
    QueueChoices queue;

    bool operator==(const PrintTarget &) const = default;
};

struct PrintOutcome
{
    bool ok = false;
    QString error; // why nothing was printed
};

// A job that takes its pages one at a time, so that a long batch holds no more than the page
// being composed. A job dropped before finish() is abandoned.
class PageJob
{
public:
    virtual ~PageJob() = default;
    // False once the job has failed; the pages given so far go with it.
    [[nodiscard]] virtual bool addPage(const PageCanvas &page) = 0;
    // Ends the job: ok when every page reached the print service or the file.
    [[nodiscard]] virtual PrintOutcome finish() = 0;
};

class PrintOutput
{
public:
    enum class PreviewEnd { Closed, Printed, Failed };

    virtual ~PrintOutput() = default;

    // The queues of the system's print service, and the one it prints to unless told
    // otherwise (empty when there is none).
    virtual QStringList printers() const = 0;
    virtual QString defaultPrinter() const = 0;

    // The printer set-up dialog, opened on `current`; the target chosen there (a queue with
    // the copies and tray chosen for it), or nothing when it was cancelled. `suggestedPdf` is the file offered when PDF output is chosen;
    // leaving it as offered keeps the PDF-folder target.
    virtual std::optional<PrintTarget> setUpPrinter(QWidget *owner, const PrintTarget &current, const QString &suggestedPdf) = 0;

    // The pages as one job on `queue` with the copies and tray of `choices`; the job has been
    // handed to the print service when this returns.
    virtual PrintOutcome printPages(const QString &queue, const QList<PageCanvas> &pages, const QString &jobName,
                                    const QueueChoices &choices = {}) = 0;

    // The same pages into a PDF file (US Letter, the canvas origin at the paper's corner).
    virtual PrintOutcome writePdf(const QString &path, const QList<PageCanvas> &pages, const QString &title) = 0;

    // The same two as jobs fed page by page. By default the pages are gathered and handed to
    // printPages() or writePdf() at finish(); the real printers stream them.
    virtual std::unique_ptr<PageJob> startPrintJob(const QString &queue, const QString &jobName,
                                                   const QueueChoices &choices = {});
    virtual std::unique_ptr<PageJob> startPdf(const QString &path, const QString &title);

    // Shows the pages as they would print on `target` (a queue, or a PDF file `pdfPath`).
    // Printed: the user printed from the preview, and the pages went to the printer chosen
    // there; `outcome` tells how that went.
    virtual PreviewEnd preview(QWidget *owner, const PrintTarget &target, const QString &pdfPath,
                               const QList<PageCanvas> &pages, const QString &title, PrintOutcome *outcome) = 0;

    // A utility sheet drawn directly (lines, rectangles, points, texts) on the paper the
    // drawing names, its origin at the top-left corner of the printable area: as one job on
    // `queue`, or into a PDF file with the same margins.
    virtual PrintOutcome printDrawing(const QString &queue, const Drawing &drawing, const QString &jobName) = 0;
    virtual PrintOutcome writeDrawingPdf(const QString &path, const Drawing &drawing, const QString &title) = 0;
};

} // namespace tw
