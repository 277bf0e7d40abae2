/*
 * Prints the utility sheets by one route: a public method asks its questions, builds the sheet,
 * sends it and holds the busy pointer for a fixed time. sendDrawing() and sendPage() turn the
 * sheet into a job that takes a destination and a PDF flag, and send() supplies both from target_.
 * Only the font samples and the swatches can change target_, through the printer dialog; the other
 * two sheets go wherever it points. The questions, messages and waits go through platform_.
 */
#include "printing/utility_printouts.h"

#include "editor/field_rules.h"
#include "platform/busy_pointer.h"
#include "platform/platform.h"
#include "platform/print_output.h"
#include "printing/utility_sheets.h"

#include <QFile>
#include <QImageReader>

namespace tw {

namespace {

// How long the busy pointer stays after a sheet has gone to the printer, so that the user
// sees that something happened.
constexpr qint64 fontSheetWaitMs = 4000;
constexpr qint64 sheetWaitMs = 3000;

} // namespace

// The font list and the wall clock are kept as functions, so each is read when a sheet needs it
// and not once at construction. The font list's function captures `this`, so it is tied to this
// very object.
UtilityPrintouts::UtilityPrintouts(const Platform &platform, PrintOutput &output, QString workingFolder,
                                   QString configuredPrinter)
    : platform_(platform), output_(output), workingFolder_(std::move(workingFolder)),
      target_(choosePrintTarget(configuredPrinter, output.printers(), output.defaultPrinter())),
      fontList_([this] { return sortedFontNames(platform_.printing.fontNames().value_or(QStringList())); }),
      wallClock_([] { return QDateTime::currentDateTime(); })
{
}

bool UtilityPrintouts::chooseTarget(QWidget *owner)
{
    // Only a queue or folder target needs a suggested file; a PDF file target already has its own
    // path in target_.name.
    QString suggested;
    if (target_.kind != PrintTarget::Kind::PdfFile)
        suggested = printedFolder(workingFolder_) + QStringLiteral("/utility-sheet.pdf");
    const auto chosen = output_.setUpPrinter(owner, target_, suggested);
    if (!chosen)
        return false;
    // Stored only after the dialog was accepted, and kept for the sheets that follow, those
    // without a dialog included.
    target_ = *chosen;
    return true;
}

// Runs the job at most once and returns true only if it succeeded. The job's flag is false for a
// queue, where the destination is the printer's name, and true for a PDF, where it is a path.
bool UtilityPrintouts::send(const std::function<PrintOutcome(const QString &, bool)> &job)
{
    const auto fail = [this](const QString &path, const QString &reason) {
        platform_.messages.tell(printFailedMessage(target_, path, reason), MessageBoxes::Icon::Warning);
        return false;
    };
    switch (target_.kind) {
    case PrintTarget::Kind::Queue: {
        const PrintOutcome outcome = job(target_.name, false);
        // Success on a queue is silent; the empty path tells that no file was involved.
        return outcome.ok || fail({}, outcome.error);
    }
    case PrintTarget::Kind::PdfFile: {
        const PrintOutcome outcome = job(target_.name, true);
        if (!outcome.ok)
            return fail(target_.name, outcome.error);
        platform_.messages.tell(pdfWrittenMessage(target_.name), MessageBoxes::Icon::Information);
        return true;
    }
    case PrintTarget::Kind::PdfFolder: {
        QString error;
        const QString folder = printedFolder(workingFolder_);
        // The wall clock's time goes into reserving the name, and the job runs only when a name
        // was obtained.
        const auto path = reservePdfName(folder, wallClock_(), &error);
        if (!path)
            return fail(folder, error);
        const PrintOutcome outcome = job(*path, true);
        if (!outcome.ok) {
            // Removes the reserved file, so that a failed job leaves nothing under that name.
            QFile::remove(*path);
            return fail(*path, outcome.error);
        }
        platform_.messages.tell(pdfWrittenMessage(*path), MessageBoxes::Icon::Information);
        return true;
    }
    }
    return false;
}

bool UtilityPrintouts::sendDrawing(const Drawing &drawing, const QString &title)
{
    // The job refers to the caller's drawing and title, which live on because send() calls it
    // before returning.
    return send([&](const QString &destination, bool pdf) {
        return pdf ? output_.writeDrawingPdf(destination, drawing, title) : output_.printDrawing(destination, drawing, title);
    });
}

bool UtilityPrintouts::sendPage(const PageCanvas &page, const QString &title)
{
    return send([&](const QString &destination, bool pdf) {
        return pdf ? output_.writePdf(destination, {page}, title) : output_.printPages(destination, {page}, title);
    });
}

bool UtilityPrintouts::printFontSamples(QWidget *owner)
{
    if (!chooseTarget(owner))
        return false;
    // Started before the sheet is built: listing and measuring many fonts is part of the 4000 ms,
    // not added to it.
    const qint64 until = platform_.clock.nowMs() + fontSheetWaitMs;
    BusyPointer busy;
    const Drawing sheet = fontSampleSheet(fontList_(), measure_);
    const bool printed = sendDrawing(sheet, QStringLiteral("Font samples"));
    platform_.clock.waitUntil(until);
    return printed;
}

bool UtilityPrintouts::printSwatches(QWidget *owner)
{
    if (!chooseTarget(owner))
        return false;
    QImageReader reader(swatchSheetPicturePath(workingFolder_));
    // Read only once a target is chosen, so a cancelled dialog costs no file access.
    const QImage sheet = reader.read();
    if (sheet.isNull()) {
        platform_.messages.tell(QStringLiteral("The swatch sheet picture %1 cannot be read: %2")
                                    .arg(swatchSheetPicturePath(workingFolder_), reader.errorString()),
                                MessageBoxes::Icon::Warning);
        return false;
    }
    BusyPointer busy;
    const bool printed = sendPage(swatchSheetPage(sheet), QStringLiteral("Background swatches"));
    // The clock is read again after the job, so these 3000 ms come on top of the printing time.
    platform_.clock.waitUntil(platform_.clock.nowMs() + sheetWaitMs);
    return printed;
}

bool UtilityPrintouts::printRollLeader()
{
    // Only Ok goes on; any other answer ends here before a drawing is made.
    if (platform_.messages.ask(rollLeaderPaperMessage(), MessageBoxes::Buttons::OkCancel) != MessageBoxes::Answer::Ok)
        return false;
    BusyPointer busy;
    const qint64 until = platform_.clock.nowMs() + sheetWaitMs;
    const bool printed = sendDrawing(rollLeaderTemplate(measure_), QStringLiteral("Roll leader template"));
    platform_.clock.waitUntil(until);
    return printed;
}

bool UtilityPrintouts::printEndCap()
{
    // Sizes out of range, text that is no number and a cancelled prompt end here silently.
    const double width = endCapEntry(platform_.inputs.ask(endCapWidthPrompt()));
    if (!endCapWidthAccepted(width))
        return false;
    const double height = endCapEntry(platform_.inputs.ask(endCapHeightPrompt()));
    // A width of 60 with a height of 30 stops here, before the paper message, as the height must
    // be at least 35.
    if (!endCapHeightAccepted(height))
        return false;
    if (platform_.messages.ask(endCapPaperMessage(), MessageBoxes::Buttons::OkCancel) != MessageBoxes::Answer::Ok)
        return false;
    BusyPointer busy;
    const bool printed = sendDrawing(boxEndCap(width, height), QStringLiteral("Box end cap"));
    platform_.clock.waitUntil(platform_.clock.nowMs() + sheetWaitMs);
    return printed;
}

} // namespace tw
