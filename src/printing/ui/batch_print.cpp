/*
 * Sends a batch of labels to one output as at most one job, and settles beforehand which printer
 * queue or file that is. BatchPrinterState::print() picks the target, turns it into a queue or a
 * definite PDF file, and hands it to sendBatch(), which lets composeBatch() push each finished
 * sheet through a callback into the page job. Completion is all or nothing: sheets count as
 * completed only when composition ran to its end and the job finished well. The printer chosen in
 * the set-up dialog and the running flag live in one state object that outlasts the single call.
 */
#include "printing/ui/batch_print.h"

#include "platform/clock.h"
#include "platform/message_boxes.h"
#include "platform/print_output.h"
#include "printing/calibration_file.h"
#include "printing/ui/print_options_panel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace tw {

BatchJobResult sendBatch(PrintOutput &output, const PrintTarget &target, const BatchPrintRequest &asked,
                         const WorkingFolder &folder, const QString &title,
                         const std::function<void(const BatchProgress &)> &progress)
{
    BatchJobResult result;
    // The output's own correction for the stock, whoever asked for the batch.
    BatchPrintRequest request = asked;
    // This overwrites whatever correction the caller put in the request, which is why a copy is
    // taken.
    request.calibration = calibrationFor(folder, target, batchStock(request).name);
    // A folder names no file to write to. print() reserves a file before it calls here; a caller
    // that did not gets a failed job with one false entry for each sheet.
    if (target.kind == PrintTarget::Kind::PdfFolder) {
        result.outcome.sheetCompleted.assign(size_t(batchSheetCount(request)), false);
        result.jobFailed = true;
        result.error = QStringLiteral("No PDF file was named.");
        return result;
    }

    // The job starts with its first page, so that a batch of unreadable labels makes no
    // empty job and no empty file.
    std::unique_ptr<PageJob> job;
    const auto takeSheet = [&](const PageCanvas &sheet, const BatchProgress &at) {
        if (!job)
            job = target.kind == PrintTarget::Kind::Queue ? output.startPrintJob(target.name, title, target.queue)
                                                          : output.startPdf(target.name, title);
        // A page the job does not take is neither counted nor reported as progress, and the false
        // goes back to composeBatch().
        if (!job->addPage(sheet))
            return false;
        ++result.sheetsSent;
        if (progress)
            progress(at);
        return true;
    };
    BatchComposition composed = composeBatch(request, folder, takeSheet);
    result.outcome.leftOut = std::move(composed.leftOut);
    result.outcome.withoutSignature = std::move(composed.withoutSignature);
    result.outcome.problems = std::move(composed.problems);
    // Every sheet starts as not completed. If three sheets were taken and finish() then fails, the
    // caller still sees three false entries, not three true ones.
    result.outcome.sheetCompleted.assign(composed.sheetTaken.size(), false);
    // No sheet reached the callback, so nothing was started. This is not a failure: the caller
    // knows it by sheetsSent being 0 with jobFailed false.
    if (!job)
        return result;

    // The job is finished even after composition stopped early, and its object is destroyed before
    // the file it wrote may be removed below.
    const PrintOutcome done = job->finish();
    job.reset();
    if (done.ok && !composed.stopped) {
        result.outcome.sheetCompleted = std::move(composed.sheetTaken);
        return result;
    }
    result.jobFailed = true;
    // A job can finish well and still lack pages when composition stopped; it then has no error of
    // its own, so one is supplied.
    result.error = done.ok ? QStringLiteral("The job stopped before its last page.") : done.error;
    // A file the job began is cut short: it would pass for the whole batch.
    if (target.kind == PrintTarget::Kind::PdfFile && result.sheetsSent > 0)
        QFile::remove(target.name);
    return result;
}

QString batchJobTitle()
{
    return QStringLiteral("Tarnwick saved labels");
}

QString batchPdfWrittenMessage(const QString &path)
{
    return pdfWrittenMessage(path, QStringLiteral("labels"), QStringLiteral("were"));
}

QString batchPdfWrittenBesideMessage(const QString &chosen, const QString &path)
{
    return pdfWrittenBesideMessage(chosen, path, QStringLiteral("labels"), QStringLiteral("were"));
}

QString batchFailedMessage(const PrintTarget &target, const QString &reason)
{
    const QString where = target.kind == PrintTarget::Kind::Queue
                              ? QStringLiteral("on the printer \"%1\"").arg(target.name)
                              : QStringLiteral("into the PDF file %1").arg(QDir::toNativeSeparators(target.name));
    // Both texts go in by a single arg() call, so a "%2" inside a file or printer name stays as it
    // is and is not taken for a placeholder.
    return QStringLiteral("The labels could not be printed %1.\n\n%2\n\nNo label counts as printed: all are kept.")
        .arg(where, reason);
}

namespace {

// What one BatchPrinter keeps between batches. The output, messages and clock are references, so
// they must outlive every copy of the printer; the window pointers turn null by themselves when
// their windows are destroyed.
struct BatchPrinterState
{
    PrintOutput &output;
    MessageBoxes &messages;
    Clock &clock;
    WorkingFolder folder;
    std::function<PrintTarget()> currentTarget;
    QPointer<QWidget> mainWindow;
    std::function<QDateTime()> wallClock;
    std::optional<PrintTarget> chosen; // by the set-up dialog, for the rest of the run
    QPointer<PleaseWaitWindow> pleaseWait;
    bool running = false;

    // The dialog's choice comes first, then the target supplied by the caller, and the choice from
    // the output's printers only when no such function was given.
    PrintTarget target() const
    {
        if (chosen)
            return *chosen;
        if (currentTarget)
            return currentTarget();
        return choosePrintTarget({}, output.printers(), output.defaultPrinter());
    }

    BatchPrintOutcome print(const BatchPrintRequest &request);
};

// The please-wait window and the disabled main window for the length of a batch, whichever
// way it ends.
class BatchBusy
{
public:
    explicit BatchBusy(BatchPrinterState &state) : state_(state)
    {
        QWidget *main = state_.mainWindow;
        if (!main)
            return;
        if (!state_.pleaseWait)
            state_.pleaseWait = new PleaseWaitWindow(main);
        state_.pleaseWait->present(main);
        // Remembered so that a main window already disabled before the batch stays disabled after
        // it.
        wasEnabled_ = main->isEnabled();
        main->setEnabled(false);
        state_.clock.letEventsRun(); // so that the window is drawn before the work
    }
    ~BatchBusy()
    {
        // Both pointers are tested again because events run during the batch, and either window
        // may be gone by now.
        if (state_.pleaseWait)
            state_.pleaseWait->hide();
        if (state_.mainWindow)
            state_.mainWindow->setEnabled(wasEnabled_);
    }
    BatchBusy(const BatchBusy &) = delete;
    BatchBusy &operator=(const BatchBusy &) = delete;

private:
    BatchPrinterState &state_;
    bool wasEnabled_ = true;
};

BatchPrintOutcome BatchPrinterState::print(const BatchPrintRequest &request)
{
    BatchPrintOutcome outcome;
    const auto nothingPrinted = [&] {
        outcome.sheetCompleted.assign(size_t(batchSheetCount(request)), false);
        return outcome;
    };
    // Events can run while the set-up dialog is open, before the main window is disabled, so a
    // second call can arrive here. It is turned away with no sheet completed.
    if (running)
        return nothingPrinted();
    running = true;
    // Clears the flag on every way out, the early returns included; otherwise one cancelled dialog
    // would block all later batches.
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done{running};

    PrintTarget where = target();
    bool chosenNow = false;
    if (request.showPrinterSetup) {
        QString suggested;
        if (where.kind != PrintTarget::Kind::PdfFile)
            suggested = QDir(folder.printed()).filePath(QStringLiteral("labels.pdf"));
        const auto answer = output.setUpPrinter(mainWindow, where, suggested);
        if (!answer) {
            // Cancelling leaves sheetCompleted empty and keeps the target chosen earlier.
            outcome.setupCancelled = true;
            return outcome;
        }
        chosen = where = *answer;
        // A file picked just now is written under the very name the user gave. The next batch
        // finds the same file in chosen with this flag false, and so asks for a name beside it.
        chosenNow = true;
    }

    // `where` stays as the user's choice for the closing report, while `job` becomes the actual
    // destination.
    PrintTarget job = where;
    bool ownFile = false;
    if (where.kind == PrintTarget::Kind::PdfFolder) {
        QString error;
        const QString printed = folder.printed();
        const auto path = reservePdfName(printed, wallClock ? wallClock() : QDateTime::currentDateTime(), &error);
        if (!path) {
            messages.tell(batchFailedMessage(PrintTarget{PrintTarget::Kind::PdfFile, printed}, error),
                          MessageBoxes::Icon::Warning);
            return nothingPrinted();
        }
        job = PrintTarget{PrintTarget::Kind::PdfFile, *path};
        ownFile = true;
    } else if (where.kind == PrintTarget::Kind::PdfFile && !chosenNow) {
        // A file chosen for an earlier print of the run is kept; this one goes beside it.
        QString error;
        const auto path = pdfBesideChosen(where.name, &error);
        if (!path) {
            messages.tell(batchFailedMessage(where, error), MessageBoxes::Icon::Warning);
            return nothingPrinted();
        }
        job.name = *path;
        // The file belongs to this batch only if its name differs from the chosen one, so the
        // clean-up below cannot delete the chosen file.
        ownFile = *path != where.name;
    }

    BatchJobResult result;
    {
        BatchBusy busy(*this);
        // The please-wait window is drawn anew after each sheet. Events only run while the main
        // window, and the saved-label window in it, are disabled: no click can start a
        // second batch meanwhile.
        result = sendBatch(output, job, request, folder, batchJobTitle(), [this](const BatchProgress &) {
            // Without a main window nothing has been disabled, so no events are run.
            if (mainWindow)
                clock.letEventsRun();
        });
    }
    // A name taken for this batch must not leave a file behind when no sheet went out. sendBatch()
    // may have removed it already, and removing it again does no harm.
    if (ownFile && (result.jobFailed || result.sheetsSent == 0))
        QFile::remove(job.name);
    // By now the inner block has ended, so the wait window is hidden and the main window restored
    // before a message appears. A successful queue job, or a batch with no sheet sent, gives no
    // message here; the outcome carries the details.
    if (result.jobFailed)
        messages.tell(batchFailedMessage(job, result.error), MessageBoxes::Icon::Warning);
    else if (result.sheetsSent > 0 && job.kind == PrintTarget::Kind::PdfFile)
        messages.tell(pdfWrittenReport(where, job.name, QStringLiteral("labels"), QStringLiteral("were")),
                      MessageBoxes::Icon::Information);
    return result.outcome;
}

} // namespace

BatchPrinter makeBatchPrinter(PrintOutput &output, MessageBoxes &messages, Clock &clock, const WorkingFolder &folder,
                              std::function<PrintTarget()> currentTarget, QWidget *mainWindow,
                              std::function<QDateTime()> wallClock)
{
    // The values follow the order of the fields, so a new field must be added in both places.
    // Copies of the returned function share this state, and with it the chosen printer and the
    // running flag.
    auto state = std::make_shared<BatchPrinterState>(BatchPrinterState{
        output, messages, clock, folder, std::move(currentTarget), mainWindow, std::move(wallClock), {}, {}, false});
    return [state](const BatchPrintRequest &request) { return state->print(request); };
}

} // namespace tw
