#pragma once

// Runs the utility printouts of the Utilities window and of the repair-template window: the
// printer dialog or the paper message, the busy pointer and its fixed wait, and where the
// sheet goes (a queue, a PDF file, or a PDF of its own in "printed"). A printout that fails
// says so; nothing claims success.

#include "platform/ui/window_guard.h"

#include "document/working_folder.h"
#include "printing/page_canvas.h"
#include "printing/print_target.h"
#include "printing/sheet_drawing.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace tw {

class Clock;
class InputBoxes;
class MessageBoxes;
class PrintingService;
class BusyPointer;
class PrintOutput;
struct PrintOutcome;

// The messages of a utility sheet: where its PDF went, and why it was not printed.
QString sheetPdfWrittenMessage(const QString &path);
QString sheetPrintFailedMessage(const PrintTarget &target, const QString &path, const QString &reason);

class UtilityPrintouts
{
public:
    // The seams the sheets' questions, waits and font list use.
    struct Seams
    {
        MessageBoxes &messages;
        InputBoxes &inputs;
        Clock &clock;
        const PrintingService &printing;
    };

    // `configuredPrinter` is the configuration's `printer` (a queue, "pdf" or empty).
    UtilityPrintouts(Seams seams, PrintOutput &output, const WorkingFolder &folder,
                     QString configuredPrinter = {});

    // How texts are measured for the font sample sheet (tests use fixed widths).
    void setTextMeasure(TextMeasure measure) { measure_ = std::move(measure); }

    // Where the next sheet goes; the printer dialog changes it for the rest of the run.
    const PrintTarget &target() const { return target_; }
    void setTarget(const PrintTarget &target) { target_ = target; }

    // Each is true when a sheet was printed; false when the user cancelled, an entry was out
    // of range or the job failed (with its message shown).
    bool printFontSamples(QWidget *owner);
    bool printSwatches(QWidget *owner);
    bool printRollLeader();
    bool printEndCap();

private:
    bool chooseTarget(QWidget *owner);
    // Sends the sheet where the target says; false, with the message shown, when nothing
    // was printed.
    bool send(const std::function<PrintOutcome(const QString &destination, bool pdf)> &job, BusyPointer &busy);
    bool sendDrawing(const Drawing &drawing, const QString &title, BusyPointer &busy);
    bool sendPage(const PageCanvas &page, const QString &title, BusyPointer &busy);

    Seams seams_;
    PrintOutput &output_;
    WorkingFolder folder_;
    PrintTarget target_;
    TextMeasure measure_ = measureOnScreen;
};

} // namespace tw
