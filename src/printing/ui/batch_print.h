#pragma once

// Printing a batch of saved labels: the composed sheets go out one page at a time as one job,
// on a printer queue or into a PDF file. The saved-label window and `tarnwick-batch print`
// both print through sendBatch(); the window's print buttons reach it through the
// BatchPrinter that makeBatchPrinter() makes.
//
// Attaching it, in the application object: the saved labels are made with
//   makeBatchPrinter(printOutput, messages, clock, folder, [&printing] { return printing.target(); }, &mainWindow)

#include "platform/ui/window_guard.h"

#include "document/working_folder.h"
#include "printing/batch_rules.h"
#include "printing/batch_sheets.h"
#include "printing/print_target.h"

#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

namespace tw {

class Clock;
class MessageBoxes;
class PrintOutput;

struct BatchJobResult
{
    // Per sheet: it went out with a job that completed. Labels left out are listed.
    BatchPrintOutcome outcome;
    int sheetsSent = 0;
    bool jobFailed = false; // a job was started and did not complete: nothing counts as printed
    QString error;          // why it failed
};

// Prints the batch as one job on `target`: a queue, or the PDF file `target.name` (a PDF
// folder target must have been given its file first). No job is started, and no file made,
// when not one label of the batch can be composed. `progress` hears of every sheet sent. The
// request's correction is set from the working folder's calibration.txt for `target` and the
// request's stock.
[[nodiscard]] BatchJobResult sendBatch(PrintOutput &output, const PrintTarget &target, const BatchPrintRequest &request,
                                       const WorkingFolder &folder, const QString &title,
                                       const std::function<void(const BatchProgress &)> &progress = {});

QString batchJobTitle();
QString batchPdfWrittenMessage(const QString &path);
// The batch went beside the PDF file chosen for an earlier print, which is kept.
QString batchPdfWrittenBesideMessage(const QString &chosen, const QString &path);
QString batchFailedMessage(const PrintTarget &target, const QString &reason);

// The saved-label window's batch print. Each call goes to `currentTarget()` (the print
// target the print-options panel uses) until the printer set-up dialog chooses another, which
// then holds for the batches of the rest of the run. A batch into the PDF folder gets a file
// of its own there. While it prints, the please-wait window shows over `mainWindow` and the
// main window is disabled; at its end a message tells where a PDF went or why the job
// failed. `wallClock` names the PDF files (the system's time when not given).
BatchPrinter makeBatchPrinter(PrintOutput &output, MessageBoxes &messages, Clock &clock, const WorkingFolder &folder,
                              std::function<PrintTarget()> currentTarget, QWidget *mainWindow = nullptr,
                              std::function<QDateTime()> wallClock = {});

} // namespace tw
