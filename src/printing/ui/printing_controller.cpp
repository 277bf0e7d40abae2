/*
 * Takes a label from the open print options to finished pages. Opening fills the shared state_
 * from the document, settings and offsets and picks a sheet; the print, strip and preview requests
 * then choose a job and pass it to run(), which composes the pages, sends or previews them and,
 * once printed, stores the choices and closes the panel. The output in target_ is shared by label
 * printing and calibration, and jobRunning_ keeps a second job from starting while the first waits
 * with the window still alive. Corrections saved in the calibration window are stored by output
 * and sheet and read back whenever pages are composed.
 */
#include "printing/ui/printing_controller.h"

#include "document/configuration.h"
#include "document/label_document.h"
#include "document/label_links.h"
#include "document/settings_store.h"
#include "document/wait_rules.h"
#include "document/working_folder.h"
#include "platform/busy_pointer.h"
#include "platform/clock.h"
#include "platform/document_launcher.h"
#include "platform/message_boxes.h"
#include "platform/print_output.h"
#include "printing/calibration_file.h"
#include "printing/printing_links.h"
#include "document/choices_file.h"
#include "printing/calibration_sheet.h"
#include "printing/stock_catalogue.h"
#include "printing/ui/calibration_window.h"
#include "printing/ui/print_options_panel.h"
#include "printing/ui/sheet_chooser.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace tw {

// The writers hold settings and offsets by reference and read them when called, so they write the
// values of that moment; both objects must outlive the returned store. The folder is copied.
PrintingStore PrintingStore::inFolder(Settings &settings, Offsets &offsets, const WorkingFolder &folder)
{
    return PrintingStore{
        settings, offsets,
        [&settings, folder](QString *error) { return tw::writeSettings(folder.settingsFile(), settings, error); },
        [&offsets, folder](QString *error) { return tw::writeOffsets(folder.offsetsFile(), offsets, error); }};
}

PrintingStore PrintingStore::inStore(SettingsStore &store)
{
    // The store tells the user of the first failure of a run itself; a second box for the
    // same file would only repeat it.
    return PrintingStore{store.settings(), store.offsets(), [&store](QString *) {
                             (void)store.saveSettings();
                             // Reported as written whatever the save gave, so exitPrintOptions()
                             // adds no message of its own.
                             return true;
                         },
                         [&store](QString *) {
                             (void)store.saveOffsets();
                             return true;
                         }};
}

PrintingController::PrintingController(LabelSession &session, PrintingStore store,
                                       MessageBoxes &messages, DocumentLauncher &launcher, Clock &clock,
                                       PrintOutput &output, PrintingOptions options,
                                       const Configuration &configuration, const WorkingFolder &folder,
                                       QWidget &editorPanel, SavedLabelChangeCheck &savedLabels, InkReminder &ink,
                                       StockCatalogue &stocks, QObject *parent)
    : QObject(parent), session_(session), store_(std::move(store)), messages_(messages), launcher_(launcher),
      clock_(clock), output_(output), options_(std::move(options)), configuration_(configuration), folder_(folder),
      editorPanel_(&editorPanel), savedLabels_(savedLabels), ink_(ink), stocks_(stocks)
{
    // The starting output. The setup dialogs of run() and of the calibration window replace it
    // later.
    target_ = choosePrintTarget(options_.printer, output_.printers(), output_.defaultPrinter());
}

// Defined here, where the window types are complete, as the unique_ptr members need that to delete
// them.
PrintingController::~PrintingController() = default;

// Makes the panel and the wait window together, so wherever panel_ is set run() may use
// pleaseWait_ without a test.
void PrintingController::ensurePanel()
{
    if (panel_)
        return;
    // The "Vardell" button's visibility is settled when the panel is made, once a run.
    const bool vardell = options_.vardellCommand || configuration_.authorMode;
    // The panel becomes a sibling of the editor panel, so the editor panel's geometry can be used
    // for it unchanged.
    QWidget *owner = editorPanel_ ? editorPanel_->parentWidget() : nullptr;
    panel_ = std::make_unique<PrintOptionsPanel>(state_, vardell, owner);
    // Hidden explicitly, so that it does not appear along with a parent that is shown later.
    panel_->hide();
    pleaseWait_ = std::make_unique<PleaseWaitWindow>(editorPanel_ ? editorPanel_->window() : nullptr);
    pleaseWait_->hide();

    connect(panel_.get(), &PrintOptionsPanel::lineChosen, this, [this](bool on) { state_.setLine(on, store_.settings); });
    connect(panel_.get(), &PrintOptionsPanel::printNowRequested, this, &PrintingController::printNow);
    connect(panel_.get(), &PrintOptionsPanel::stripPrintRequested, this, &PrintingController::stripPrint);
    connect(panel_.get(), &PrintOptionsPanel::previewRequested, this, &PrintingController::preview);
    connect(panel_.get(), &PrintOptionsPanel::exitRequested, this, &PrintingController::exitPrintOptions);
    connect(panel_.get(), &PrintOptionsPanel::stockChosen, this, &PrintingController::chooseStock);
    connect(panel_.get(), &PrintOptionsPanel::calibrationRequested, this, &PrintingController::openCalibration);
    // Escape leaves the panel as "Exit" does, unless a job runs.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), panel_.get(), nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    // Works while the focus is in the panel or one of its controls. Events still arrive while
    // run() waits, so without the test Escape could close the panel in the middle of a job.
    connect(escape, &QShortcut::activated, this, [this] {
        if (!jobRunning_)
            exitPrintOptions();
    });
    connect(panel_.get(), &PrintOptionsPanel::helpRequested, this, [this] {
        launcher_.open(folder_.instructions(QStringLiteral("inst3.html")));
    });
}

void PrintingController::openPrintOptions()
{
    if (jobRunning_)
        return;
    // Comes before the test below, so that the test sees the canvas as this check leaves it.
    savedLabels_.checkBeforePrinting();
    // Only a label on the canvas is printed.
    if (session_.editor.currentTemplate.isEmpty())
        return;
    ensurePanel();
    // Undone in exitPrintOptions(). No return lies between here and showing the panel, so editing
    // cannot stay locked without an exit in view.
    Q_EMIT editingLocked(true);
    session_.clearSelection();
    // Must come before sheetKind() is asked, as the state is opened with this label's height here.
    state_.open(session_.document().height.mm, store_.offsets, store_.settings);
    // The sheet: the one last chosen for the label's sheet kind while it takes the label, else
    // the sheet of old of the kind.
    const StockTable &table = stocks_.table();
    const SheetKind kind = state_.sheetKind();
    const SheetStock &stock = table.chosen(readChoices(folder_).value(stockChoiceKey(kind)), kind, labelTwips());
    // The state gets the sheet before the panel is refreshed, because refresh() lays the grid from
    // the state.
    state_.setStock(stock);
    panel_->setStocks(table.fitting(kind, labelTwips()), stock.name);
    panel_->refresh();
    if (editorPanel_) {
        // Over the editor panel from the top; never smaller than its own controls need.
        const QRect cover = editorPanel_->geometry();
        // With an editor panel 200 wide and controls that need 230, the panel is 230 wide from the
        // same left edge. It starts at the parent's top, not the editor panel's.
        const QSize needed = panel_->sizeHint();
        panel_->setGeometry(cover.left(), 0, std::max(cover.width(), needed.width()), std::max(cover.height(), needed.height()));
    }
    panel_->show();
    panel_->raise();
    // With the focus here the space key prints at once.
    panel_->printNowButton().setFocus();
    // Told last, when the panel is already in place behind the box.
    if (const QString problems = stocks_.takeProblemsMessage(); !problems.isEmpty())
        messages_.tell(problems, MessageBoxes::Icon::Warning);
}

// Worked out from the document on each call, so the list of sheets, the stored choice and a new
// choice are all judged by the label's present size.
QSize PrintingController::labelTwips() const
{
    return labelSizeOf(session_.document());
}

// Takes up a sheet picked in the panel, for this print and, through the choices file, for later
// ones.
void PrintingController::chooseStock(const QString &name)
{
    if (!panel_ || jobRunning_)
        return;
    const SheetStock *stock = stocks_.table().find(name);
    // A refusal is a reason in words, so an empty one means the sheet takes the label. Otherwise
    // state and file stay as they were.
    if (!stock || !stockRefusal(*stock, state_.sheetKind(), labelTwips()).isEmpty())
        return;
    state_.setStock(*stock);
    panel_->refresh();
    QString error;
    // Stored under the sheet kind, so each kind remembers its own sheet. A failure here costs only
    // the memory; the sheet is already in use for this print.
    if (!storeChoice(folder_, stockChoiceKey(state_.sheetKind()), name, &error))
        messages_.tell(QStringLiteral("The sheet chosen could not be remembered for the next time: ") + error,
                       MessageBoxes::Icon::Warning);
}

// The common way out for "Exit", Escape and a finished job. It takes the state into the stored
// values, writes them, and gives the main window back.
void PrintingController::exitPrintOptions()
{
    if (!panel_)
        return;
    Q_EMIT editingLocked(false);
    // Must precede the writers, which write whatever offsets and settings hold when they are
    // called.
    state_.storeOnExit(store_.offsets, store_.settings);
    QStringList failures;
    QString error;
    // A writer may be left unset and is then skipped. Both files are tried, so a failure of one
    // does not cost the other.
    if (store_.writeOffsets && !store_.writeOffsets(&error))
        failures << QStringLiteral("The offsets file could not be written: ") + error;
    // Keeps the first file's reason from turning up in the second file's message.
    error.clear();
    if (store_.writeSettings && !store_.writeSettings(&error))
        failures << QStringLiteral("The settings file could not be written: ") + error;
    panel_->hide();
    // Sent on every exit, locked or not. A printed sheet relies on it, as run() does not unlock
    // the main window itself in that case.
    Q_EMIT mainWindowLocked(false);
    if (editorPanel_)
        editorPanel_->window()->activateWindow();
    // Told only after the window is unlocked, and both failures share one box.
    if (!failures.isEmpty())
        messages_.tell(failures.join(QLatin1Char('\n'))
                           + QStringLiteral("\n\nYour print choices are kept until the program ends."),
                       MessageBoxes::Icon::Warning);
}

LabelParts PrintingController::labelParts() const
{
    return LabelParts {session_.document(), session_.pictures()};
}

// Gathers what the page composers need beyond label and sheet. The correction is looked up for the
// present target_, so this must run after any setup dialog; run() composes only then.
PrintChoices PrintingController::choices() const
{
    PrintChoices c;
    c.offset = state_.offset();
    c.line = state_.line;
    c.foldover = state_.foldover;
    c.shiftedLargeSheet = options_.shiftedLargeSheet || configuration_.authorMode;
    // The correction measured for the output the job goes to, on the sheet it prints on.
    c.calibration = calibrationFor(folder_, target_, state_.stock().name);
    return c;
}

// Each job gives one page. Only a single print uses position; a multiple print takes the whole
// selection, and a strip needs neither sheet nor position.
QList<PageCanvas> PrintingController::compose(Job job, int position) const
{
    const LabelParts parts = labelParts();
    switch (job) {
    case Job::Single:
        return {composeSinglePosition(parts, state_.stock(), state_.sheetKind(), position, choices())};
    case Job::Multi:
        return {composeMultiPosition(parts, state_.stock(), state_.sheetKind(), state_.selection(), choices())};
    case Job::Strip:
        return {composeStrip(parts, choices())};
    }
    // Reached only by a value outside the enumeration.
    return {};
}

QString PrintingController::jobTitle() const
{
    const QString name = session_.editor.currentTemplate;
    return name.isEmpty() ? QStringLiteral("Tarnwick label") : QStringLiteral("Tarnwick label ") + name;
}

void PrintingController::tellFailure(const QString &path, const QString &reason)
{
    messages_.tell(printFailedMessage(target_, path, reason), MessageBoxes::Icon::Warning);
}

// Delivers the pages to the present output and tells the user of failure, or of the PDF written.
// True means the output reported success; run() closes the panel only then.
bool PrintingController::send(const QList<PageCanvas> &pages, bool targetChosenNow, const QString &what)
{
    switch (target_.kind) {
    case PrintTarget::Kind::Queue: {
        const PrintOutcome outcome = output_.printPages(target_.name, pages, jobTitle(), target_.queue);
        if (!outcome.ok)
            tellFailure({}, outcome.error);
        return outcome.ok;
    }
    case PrintTarget::Kind::PdfFile: {
        // The file chosen just now is written (the dialog asked before it let an existing one
        // be overwritten); a later print of the run goes beside it.
        QString error;
        // After choosing label.pdf in the dialog, this print writes label.pdf itself. The next
        // print without the dialog gets a name beside it and leaves the first file alone.
        const auto path = targetChosenNow ? std::optional<QString>(target_.name) : pdfBesideChosen(target_.name, &error);
        if (!path) {
            tellFailure(target_.name, error);
            return false;
        }
        // Tells a file made for this job from the one the user named. After a failure only the
        // former is removed, as the named file may have existed before.
        const bool beside = *path != target_.name;
        const PrintOutcome outcome = output_.writePdf(*path, pages, jobTitle());
        if (!outcome.ok) {
            if (beside)
                QFile::remove(*path);
            tellFailure(*path, outcome.error);
            return false;
        }
        messages_.tell(pdfWrittenReport(target_, *path, what), MessageBoxes::Icon::Information);
        return true;
    }
    case PrintTarget::Kind::PdfFolder: {
        QString error;
        const QString folder = folder_.printed();
        // The name is made from the time of printing and reserved in the folder for printed files.
        const auto path = reservePdfName(folder, clock_.wallTime(), &error);
        if (!path) {
            tellFailure(folder, error);
            return false;
        }
        const PrintOutcome outcome = output_.writePdf(*path, pages, jobTitle());
        if (!outcome.ok) {
            // The name was reserved for this job alone, so what is left of it can go without a
            // further test.
            QFile::remove(*path);
            tellFailure(*path, outcome.error);
            return false;
        }
        messages_.tell(pdfWrittenMessage(*path, what) + pdfCopiesNote(target_), MessageBoxes::Icon::Information);
        return true;
    }
    }
    // Counts as not printed, for a kind outside the enumeration.
    return false;
}

// Decides from sheet, kind and selection which job to run. Without a selection it says so and
// leaves the panel open.
void PrintingController::printNow()
{
    if (!panel_ || jobRunning_)
        return;
    const PrintJobChoice choice = choosePrintJob(state_.stock(), state_.sheetKind(), state_.selection());
    switch (choice.kind) {
    case PrintJobKind::NoSelection:
        messages_.tell(noLocationMessage());
        return;
    case PrintJobKind::Multi:
        // The 0 is a filler, as compose() ignores the position for this job.
        run(Job::Multi, 0, false);
        return;
    case PrintJobKind::Single:
        run(Job::Single, choice.position, false);
        return;
    }
}

// Runs whatever positions are selected, since a strip does not use them.
void PrintingController::stripPrint()
{
    if (!panel_ || jobRunning_)
        return;
    run(Job::Strip, 0, false);
}

// Makes the same choice of job as printNow(), so the preview shows the page that printing would
// send.
void PrintingController::preview()
{
    if (!panel_ || jobRunning_)
        return;
    const PrintJobChoice choice = choosePrintJob(state_.stock(), state_.sheetKind(), state_.selection());
    if (choice.kind == PrintJobKind::NoSelection) {
        messages_.tell(noLocationMessage());
        return;
    }
    run(choice.kind == PrintJobKind::Multi ? Job::Multi : Job::Single, choice.position, true);
}

// Carries one job through: lock and wait window for a sheet, setup dialog, composing, sending or
// previewing, then the closing waits. Each early return leaves the panel open with nothing stored,
// so the user can try again.
void PrintingController::run(Job job, int position, bool fromPreview)
{
    // Set before anything that lets events in, so a click during a dialog or wait starts no second
    // job.
    jobRunning_ = true;
    struct Done
    {
        bool &flag;
        // Clears the flag on every way out, including the early returns.
        ~Done() { flag = false; }
    } done{jobRunning_};
    Clock &clock = clock_;
    QWidget *mainWindow = editorPanel_ ? editorPanel_->window() : nullptr;

    qint64 deadline = 0;
    // Undoes the wait window and the lock when a sheet job stops early. A finished one is unlocked
    // by exitPrintOptions().
    const auto sheetEnded = [&] {
        pleaseWait_->hide();
        Q_EMIT mainWindowLocked(false);
    };
    // A preview sends nothing until its own print button does, and then says so itself.
    const bool sheetPrint = job == Job::Multi && !fromPreview;
    if (job == Job::Multi) {
        if (sheetPrint)
            pleaseWait_->present(mainWindow);
        // Counted from the start of the job, so time spent in the setup dialog and in composing is
        // part of the wait and not added to it.
        deadline = sheetPrintDeadline(configuration_, clock.nowMs());
        Q_EMIT mainWindowLocked(true);
    }

    // The preview's own print button asks for the printer itself.
    bool targetChosenNow = false;
    // Asked before composing, because the pages carry the correction of the output they go to.
    if (!fromPreview && state_.showPrinterSetup) {
        QString suggested;
        // A target that is already a file brings its own name, so nothing is suggested then.
        if (target_.kind != PrintTarget::Kind::PdfFile)
            suggested = QDir(folder_.printed()).filePath(QStringLiteral("label.pdf"));
        const auto chosen = output_.setUpPrinter(panel_.get(), target_, suggested);
        // The dialog was cancelled: the former output stays and nothing is printed.
        if (!chosen) {
            if (job == Job::Multi)
                sheetEnded();
            return;
        }
        // Kept for later jobs too, while targetChosenNow holds for this one only and lets send()
        // write the chosen file itself.
        target_ = *chosen;
        targetChosenNow = true;
    }

    // Started after the dialog, which needs the normal pointer; restored by hand before each
    // message or wait for the user.
    BusyPointer busy;
    const QList<PageCanvas> pages = compose(job, position);
    bool printed = false;
    // Right for a direct print. A preview can end up on another output, so it is judged again
    // below by the file.
    bool intoPdf = target_.kind != PrintTarget::Kind::Queue;
    if (fromPreview) {
        // The preview's PDF goes beside the chosen file or into the PDF folder; when no such file
        // can be made, nothing is previewed: the chosen file is never written over unasked.
        std::optional<QString> reserved;
        QString error;
        if (target_.kind == PrintTarget::Kind::PdfFile)
            reserved = pdfBesideChosen(target_.name, &error);
        else if (target_.kind == PrintTarget::Kind::PdfFolder)
            reserved = reservePdfName(folder_.printed(), clock_.wallTime(), &error);
        // A print queue needs no file, so only the two PDF kinds can fail here.
        if (target_.kind != PrintTarget::Kind::Queue && !reserved) {
            busy.restore();
            tellFailure(target_.kind == PrintTarget::Kind::PdfFile ? target_.name : folder_.printed(), error);
            if (job == Job::Multi)
                sheetEnded();
            return;
        }
        // Stays empty for a print queue.
        const QString pdfPath = reserved.value_or(QString());
        busy.restore();
        PrintOutcome outcome;
        const PrintOutput::PreviewEnd end = output_.preview(panel_.get(), target_, pdfPath, pages, jobTitle(), &outcome);
        // A file of the PDF folder, or one beside the chosen file, is the preview's own.
        const bool ownFile = !pdfPath.isEmpty()
                             && (target_.kind == PrintTarget::Kind::PdfFolder
                                 || (target_.kind == PrintTarget::Kind::PdfFile && pdfPath != target_.name));
        if (end == PrintOutput::PreviewEnd::Printed) {
            printed = true;
            // Judged by the file and not by the target: a reserved file still at 0 bytes means the
            // pages went elsewhere. Then no PDF is reported, and the ink reminder may come.
            intoPdf = target_.kind != PrintTarget::Kind::Queue && !pdfPath.isEmpty() && QFile::exists(pdfPath)
                      && QFileInfo(pdfPath).size() > 0;
            if (intoPdf)
                messages_.tell(pdfWrittenReport(target_, pdfPath), MessageBoxes::Icon::Information);
            else if (ownFile)
                QFile::remove(pdfPath); // printed elsewhere from the preview
        } else {
            // Nothing was printed, so the name reserved for the preview is given up again.
            if (ownFile)
                QFile::remove(pdfPath);
            // A preview that was simply closed needs no message.
            if (end == PrintOutput::PreviewEnd::Failed)
                tellFailure(pdfPath, outcome.error);
        }
    } else {
        printed = send(pages, targetChosenNow);
    }
    // send() or the preview has already told the user why, where there was something to tell.
    if (!printed) {
        if (job == Job::Multi)
            sheetEnded();
        return;
    }

    if (job == Job::Multi) {
        // The sheet stays "being sent" for a while whatever the printer does; the window
        // keeps running. A sheet printed from its preview was seen going already.
        if (sheetPrint)
            clock.waitUntil(deadline);
        pleaseWait_->hide();
        // A sheet job ends here, without the ink reminder or storePrintChoices() below.
        busy.restore();
        exitPrintOptions();
        return;
    }

    // Counted from now, after the pages have gone, unlike the sheet's deadline.
    clock.waitUntil(inkWarningDeadline(configuration_, clock.nowMs()));
    busy.restore();
    // A PDF file takes no ink.
    if (store_.settings.inkWarningOff == 0 && !intoPdf) {
        ink_.remind();
        // Holds the job open until the reminder is gone; jobRunning_ is still set, so no other
        // print starts meanwhile.
        clock.waitFor([this] { return !ink_.reminding(); });
    }
    // Must come before the exit, which writes the settings file.
    state_.storePrintChoices(store_.settings);
    exitPrintOptions();
}

// ---- Printer calibration -------------------------------------------------------------------

namespace {

// Both PDF kinds read the same to the user; only a print queue is named.
QString outputForUser(const PrintTarget &target)
{
    if (target.kind == PrintTarget::Kind::Queue)
        return QStringLiteral("the printer \"%1\"").arg(target.name);
    return QStringLiteral("PDF files");
}

} // namespace

// Makes the calibration window once and connects it. The handlers share a rule: a typed correction
// is settled while calibrationStock_ and target_ still name what it was typed for.
void PrintingController::ensureCalibration()
{
    if (calibration_)
        return;
    QWidget *owner = editorPanel_ ? editorPanel_->window() : nullptr;
    calibration_ = std::make_unique<CalibrationWindow>(owner);
    calibration_->hide();
    connect(calibration_.get(), &CalibrationWindow::stockChosen, this, [this](const QString &name) {
        (void)settleTypedCorrection(false);
        // Changed only after the question about the typed values, which would otherwise be saved
        // for the new sheet. The answer cannot hold back the change, so the result is ignored.
        calibrationStock_ = name;
        showCalibration();
    });
    connect(calibration_.get(), &CalibrationWindow::setupRequested, this, [this] {
        QString suggested;
        if (target_.kind != PrintTarget::Kind::PdfFile)
            suggested = QDir(folder_.printed()).filePath(QStringLiteral("calibration.pdf"));
        if (const auto chosen = output_.setUpPrinter(calibration_.get(), target_, suggested)) {
            // Another output has corrections of its own; the same one keeps what was typed.
            const bool otherOutput = calibrationOutputName(*chosen) != calibrationOutputName(target_);
            // Asked before target_ changes, for the same reason: saving uses the output current at
            // that moment.
            if (otherOutput)
                (void)settleTypedCorrection(false);
            // The label's next print goes to this output as well.
            target_ = *chosen;
            // showCalibration() would replace the typed values with the stored ones, so for the
            // same output only the name is shown again.
            if (otherOutput)
                showCalibration();
            else
                calibration_->showOutput(outputForUser(target_));
        }
    });
    connect(calibration_.get(), &CalibrationWindow::printRequested, this, &PrintingController::printCalibrationSheet);
    connect(calibration_.get(), &CalibrationWindow::saveRequested, this, [this] { (void)saveCalibration(); });
    // The sheet is printed with the stored correction, so the typed one must be saved first; if
    // that fails, nothing is printed.
    connect(calibration_.get(), &CalibrationWindow::checkRequested, this, [this] {
        if (saveCalibration())
            printCalibrationSheet();
    });
    // Cancel, or a save that fails, keeps the window open with the typed values in it.
    connect(calibration_.get(), &CalibrationWindow::closeRequested, this, [this] {
        if (!settleTypedCorrection(true))
            return;
        calibration_->hide();
        if (panel_ && panel_->isVisible())
            panel_->activateWindow();
    });
}

// Can be opened with or without the print options showing; only a running job prevents it.
void PrintingController::openCalibration()
{
    if (jobRunning_)
        return;
    ensureCalibration();
    // The sheet the print options show, else the one last measured.
    const StockTable &table = stocks_.table();
    if (panel_ && panel_->isVisible())
        calibrationStock_ = state_.stock().name;
    // Covers both a name not yet set and one the table no longer has.
    if (!table.find(calibrationStock_))
        calibrationStock_ = table.legacyFor(SheetKind::Small).name;
    // Lists the whole table and not just the sheets that take the present label, as a sheet is
    // measured independently of any label.
    QList<const SheetStock *> all;
    for (const SheetStock &stock : table.stocks())
        all.append(&stock);
    calibration_->setStocks(all, calibrationStock_);
    showCalibration();
    // Centres on the owner: a centre at (800, 500) and a hinted size of 400 x 300 put the top left
    // corner at (600, 350).
    if (QWidget *owner = calibration_->parentWidget())
        calibration_->move(owner->geometry().center() - QPoint(calibration_->sizeHint().width() / 2, calibration_->sizeHint().height() / 2));
    calibration_->show();
    calibration_->raise();
    calibration_->activateWindow();
    calibration_->printButton().setFocus();
}

// Overwrites the boxes with the stored correction for the present output and sheet, so anything
// typed must be settled before the call.
void PrintingController::showCalibration()
{
    calibration_->showOutput(outputForUser(target_));
    calibration_->showCorrection(readCalibration(folder_).lookup(calibrationOutputName(target_), calibrationStock_));
}

// Stores the typed correction for the present output and sheet. Returns false, after telling the
// user, when the values are refused or the file cannot be written.
bool PrintingController::saveCalibration()
{
    const Calibration entered = calibration_->correction();
    // One string serves both failures: a refusal fills it and skips the storing, else
    // storeCalibration() fills it.
    QString error = calibrationRefusal(entered);
    if (error.isEmpty() && storeCalibration(folder_, calibrationOutputName(target_), calibrationStock_, entered, &error)) {
        calibration_->showSaved(QStringLiteral("Saved for %1 on %2: %3 mm right, %4 mm down.")
                                    .arg(calibrationStock_, outputForUser(target_), QString::number(entered.rightMm, 'f', 1),
                                         QString::number(entered.downMm, 'f', 1)));
        return true;
    }
    // Clears an earlier "Saved" line, which would contradict the message.
    calibration_->showSaved({});
    messages_.tell(QStringLiteral("The correction could not be saved.\n\n") + error, MessageBoxes::Icon::Warning);
    return false;
}

// Asks about typed values that differ from the stored ones. True means the caller may go on;
// callers that cannot stop pass false and ignore the result.
bool PrintingController::settleTypedCorrection(bool cancellable)
{
    const Calibration typed = calibration_->correction();
    const Calibration stored = readCalibration(folder_).lookup(calibrationOutputName(target_), calibrationStock_);
    // The boxes hold tenths of a millimetre.
    const auto tenths = [](double mm) { return qRound(mm * 10); };
    // Compared as whole tenths, as that is all the boxes can show. A stored 1.24 appears as 1.2
    // and both give 12, so no question is asked; 1.3 gives 13 and is a change.
    if (tenths(typed.rightMm) == tenths(stored.rightMm) && tenths(typed.downMm) == tenths(stored.downMm))
        return true;
    const QString question = QStringLiteral("The correction typed for %1 on %2 (%3 mm right, %4 mm down) is not saved.\n\n"
                                            "Save it?")
                                 .arg(calibrationStock_, outputForUser(target_), QString::number(typed.rightMm, 'f', 1),
                                      QString::number(typed.downMm, 'f', 1));
    switch (messages_.ask(question, cancellable ? MessageBoxes::Buttons::YesNoCancel : MessageBoxes::Buttons::YesNo,
                          MessageBoxes::Icon::Question)) {
    case MessageBoxes::Answer::Yes:
        // A failed save has already been told. It holds the window open when the user could
        // cancel, but does not stop a change of sheet or output.
        return saveCalibration() || !cancellable;
    case MessageBoxes::Answer::No:
        return true;
    default:
        return false;
    }
}

// Prints the measuring sheet for the sheet shown in the calibration window, through the same
// send() as a label. The print options and their stored choices are not touched.
void PrintingController::printCalibrationSheet()
{
    const SheetStock *stock = stocks_.table().find(calibrationStock_);
    if (!stock || jobRunning_)
        return;
    // Shares the flag with run(), so a label and a calibration sheet cannot be sent at the same
    // time.
    jobRunning_ = true;
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done{jobRunning_};
    const QString output = calibrationOutputName(target_);
    // Uses the correction on file, not the boxes, so values typed but not saved have no effect on
    // the page.
    const PageCanvas sheet = composeCalibrationSheet(*stock, output, readCalibration(folder_).lookup(output, stock->name));
    // The false passed to send() below marks the output as not chosen just now, so with a PDF file
    // as target the sheet goes beside that file and does not replace it.
    BusyPointer busy;
    (void)send({sheet}, false, QStringLiteral("calibration sheet"));
}

} // namespace tw
