/*
 * Runs the four utility printouts, each of which builds a sheet and passes it to send() through
 * sendDrawing() or sendPage(). The font samples and the swatches go through chooseTarget() first,
 * and its answer stays in target_ for later sheets. The roll leader and the end cap show no
 * printer dialog and use target_ as it stands. send() picks the destination from the target's
 * kind, runs the job once and shows the message. The busy pointer then stays for a fixed wait,
 * whether or not the job succeeded.
 */
#include "printing/ui/utility_printouts.h"

#include "document/font_list.h"
#include "platform/busy_pointer.h"
#include "platform/clock.h"
#include "platform/input_boxes.h"
#include "platform/message_boxes.h"
#include "platform/printing_service.h"
#include "platform/print_output.h"
#include "printing/utility_sheets.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

namespace tw {

namespace {

// How long the busy pointer stays after a sheet has gone to the printer, so that the user
// sees that something happened.
constexpr qint64 fontSheetWaitMs = 4000;
constexpr qint64 sheetWaitMs = 3000;

} // namespace

QString sheetPdfWrittenMessage(const QString &path)
{
    return QStringLiteral("The sheet was printed into the PDF file\n\n%1").arg(QDir::toNativeSeparators(path));
}

// A queue has no file to name, so `path` goes unused there. Name and reason go into one arg()
// call, so a "%2" inside a printer name is not taken for a placeholder.
QString sheetPrintFailedMessage(const PrintTarget &target, const QString &path, const QString &reason)
{
    if (target.kind == PrintTarget::Kind::Queue)
        return QStringLiteral("The sheet could not be printed on the printer \"%1\".\n\n%2\n\nNothing was printed.")
            .arg(target.name, reason);
    return printFailedMessage(target, path, reason);
}

// Seams holds references, and the output is kept by reference too, so all of them must outlive
// this object; the folder is a copy.
UtilityPrintouts::UtilityPrintouts(Seams seams, PrintOutput &output, const WorkingFolder &folder,
                                   QString configuredPrinter)
    : seams_(seams), output_(output), folder_(folder),
      target_(choosePrintTarget(configuredPrinter, output.printers(), output.defaultPrinter()))
{
}

bool UtilityPrintouts::chooseTarget(QWidget *owner)
{
    // Stays empty when the target is already a PDF file, since target_ then carries that file's
    // path itself.
    QString suggested;
    if (target_.kind != PrintTarget::Kind::PdfFile)
        suggested = folder_.printed() + QStringLiteral("/utility-sheet.pdf");
    const auto chosen = output_.setUpPrinter(owner, target_, suggested);
    // A cancelled dialog leaves target_ as it was, so the next sheet still has its earlier
    // destination.
    if (!chosen)
        return false;
    target_ = *chosen;
    return true;
}

bool UtilityPrintouts::send(const std::function<PrintOutcome(const QString &, bool)> &job, BusyPointer &busy)
{
    const auto tell = [this, &busy](const QString &text, MessageBoxes::Icon icon) {
        // The pointer is normal again for a message the user must read.
        busy.restore();
        seams_.messages.tell(text, icon);
    };
    // Returns false so that each branch can show the message and give its result in one statement.
    const auto fail = [this, &tell](const QString &path, const QString &reason) {
        tell(sheetPrintFailedMessage(target_, path, reason), MessageBoxes::Icon::Warning);
        return false;
    };
    switch (target_.kind) {
    case PrintTarget::Kind::Queue: {
        const PrintOutcome outcome = job(target_.name, false);
        // A sheet sent to a queue succeeds without a message; fail() runs only when outcome.ok is
        // false.
        return outcome.ok || fail({}, outcome.error);
    }
    case PrintTarget::Kind::PdfFile: {
        const PrintOutcome outcome = job(target_.name, true);
        if (!outcome.ok)
            return fail(target_.name, outcome.error);
        tell(sheetPdfWrittenMessage(target_.name) + pdfCopiesNote(target_), MessageBoxes::Icon::Information);
        return true;
    }
    case PrintTarget::Kind::PdfFolder: {
        QString error;
        const QString folder = folder_.printed();
        // Without a reserved name there is no file to speak of, so the failure message names the
        // folder instead.
        const auto path = reservePdfName(folder, seams_.clock.wallTime(), &error);
        if (!path)
            return fail(folder, error);
        const PrintOutcome outcome = job(*path, true);
        if (!outcome.ok) {
            // A failed job must not leave its reserved file behind in the folder of printed PDFs.
            QFile::remove(*path);
            return fail(*path, outcome.error);
        }
        tell(sheetPdfWrittenMessage(*path) + pdfCopiesNote(target_), MessageBoxes::Icon::Information);
        return true;
    }
    }
    // Reached only if the kind is none of the three above.
    return false;
}

bool UtilityPrintouts::sendDrawing(const Drawing &drawing, const QString &title, BusyPointer &busy)
{
    // Capturing by reference is enough, because send() runs the job before it returns.
    return send(
        [&](const QString &destination, bool pdf) {
            return pdf ? output_.writeDrawingPdf(destination, drawing, title) : output_.printDrawing(destination, drawing, title);
        },
        busy);
}

bool UtilityPrintouts::sendPage(const PageCanvas &page, const QString &title, BusyPointer &busy)
{
    return send(
        [&](const QString &destination, bool pdf) {
            return pdf ? output_.writePdf(destination, {page}, title) : output_.printPages(destination, {page}, title, target_.queue);
        },
        busy);
}

bool UtilityPrintouts::printFontSamples(QWidget *owner)
{
    if (!chooseTarget(owner))
        return false;
    // The end time is set before the fonts are listed and the sheet is built, so that work counts
    // towards the wait: if it all takes 1500 ms, 2500 ms remain.
    const qint64 until = seams_.clock.nowMs() + fontSheetWaitMs;
    BusyPointer busy;
    // When the font list cannot be had, an empty one is used and the sheet holds just its opening
    // line.
    const Drawing sheet =
        fontSampleSheet(sortedFontNames(seams_.printing.fontNames().value_or(QStringList())), measure_);
    const bool printed = sendDrawing(sheet, QStringLiteral("Font samples"), busy);
    seams_.clock.waitUntil(until);
    return printed;
}

bool UtilityPrintouts::printSwatches(QWidget *owner)
{
    if (!chooseTarget(owner))
        return false;
    QImageReader reader(swatchSheetPicturePath(folder_));
    const QImage sheet = reader.read();
    // Checked before the busy pointer goes up, so this message needs no restore().
    if (sheet.isNull()) {
        seams_.messages.tell(QStringLiteral("The swatch sheet picture %1 cannot be read: %2")
                                  .arg(swatchSheetPicturePath(folder_), reader.errorString()),
                              MessageBoxes::Icon::Warning);
        return false;
    }
    BusyPointer busy;
    const bool printed = sendPage(swatchSheetPage(sheet), QStringLiteral("Background swatches"), busy);
    // Counted from the end of the job, so the full 3000 ms follow however long the printing took.
    seams_.clock.waitUntil(seams_.clock.nowMs() + sheetWaitMs);
    return printed;
}

bool UtilityPrintouts::printRollLeader()
{
    if (seams_.messages.ask(rollLeaderPaperMessage(), MessageBoxes::Buttons::OkCancel) != MessageBoxes::Answer::Ok)
        return false;
    BusyPointer busy;
    // Taken before the drawing is made, so making and sending it use up part of the 3000 ms.
    const qint64 until = seams_.clock.nowMs() + sheetWaitMs;
    const bool printed = sendDrawing(rollLeaderTemplate(measure_), QStringLiteral("Roll leader template"), busy);
    seams_.clock.waitUntil(until);
    return printed;
}

bool UtilityPrintouts::printEndCap()
{
    // Sizes out of range, text that is no number and a cancelled prompt end here silently.
    const double width = endCapEntry(seams_.inputs.ask(endCapWidthPrompt()));
    // endCapEntry() gives 0 for a cancelled prompt, which is below the smallest width, so the
    // height is not asked for.
    if (!endCapWidthAccepted(width))
        return false;
    const double height = endCapEntry(seams_.inputs.ask(endCapHeightPrompt()));
    if (!endCapHeightAccepted(height))
        return false;
    if (seams_.messages.ask(endCapPaperMessage(), MessageBoxes::Buttons::OkCancel) != MessageBoxes::Answer::Ok)
        return false;
    BusyPointer busy;
    const bool printed = sendDrawing(boxEndCap(width, height), QStringLiteral("Box end cap"), busy);
    seams_.clock.waitUntil(seams_.clock.nowMs() + sheetWaitMs);
    return printed;
}

} // namespace tw
