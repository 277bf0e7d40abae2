/*
 * Runs the window of labels saved for printing later: saving to it, listing, printing in a batch,
 * deleting, and loading one back into the editor. openWindow() asks about the label on screen,
 * then makes the window on first use and fills it; the slots behind its buttons and lists work
 * from the current selection. Menus are disabled while the window is open and come back through
 * leaveWindow() or a successful finishEdit(). Editing takes two steps: editSelected() emits a
 * request, and whoever loads the template must then call finishEdit() with the outcome. Offsets
 * are written as soon as a box is left, the printer set-up choice when the window is closed or a
 * batch is done.
 */
#include "printing/ui/saved_labels_controller.h"

#include "document/choices_file.h"
#include "printing/stock_catalogue.h"
#include "printing/ui/sheet_chooser.h"

#include <QSpinBox>
#include <algorithm>

#include "printing/ui/saved_labels_window.h"

#include "document/configuration.h"
#include "document/label_document.h"
#include "document/settings_file.h"
#include "document/template_catalogue.h"
#include "document/working_folder.h"
#include "platform/busy_pointer.h"
#include "platform/document_launcher.h"
#include "platform/message_boxes.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tw {

namespace {

using A = MessageBoxes::Answer;
using B = MessageBoxes::Buttons;

} // namespace

// The session, settings, offsets and the other services taken by reference are kept as references,
// so they must outlive the controller. The batch printer may be empty; printBatch() then says that
// printing is not available.
SavedLabelsController::SavedLabelsController(LabelSession &session, Settings &settings, Offsets &offsets,
                                             const TemplateCatalogue &catalogue, MessageBoxes &messages,
                                             DocumentLauncher &launcher, const Configuration &configuration,
                                             const WorkingFolder &folder, LeaveQuestion &leave, BatchPrinter printBatch,
                                             StockCatalogue &stocks, QWidget *mainWindow, QObject *parent)
    : QObject(parent), session_(session), settings_(settings), offsets_(offsets), catalogue_(catalogue),
      messages_(messages), launcher_(launcher), configuration_(configuration), folder_(folder), leave_(leave),
      mainWindow_(mainWindow), printBatch_(std::move(printBatch)), stocks_(stocks)
{
    // Registered so that editRequested can also carry the request through a queued connection.
    qRegisterMetaType<SavedLabelEditRequest>();
}

SavedLabelsController::~SavedLabelsController()
{
    // Deleting a null pointer does nothing, so this also covers a run in which the window was
    // never made.
    delete window_.data();
}

// Saves the label on screen among the saved labels. On failure it shows the path and the reason,
// emits nothing and returns false; on success labelSaved comes first, then the texture note if
// there is one.
bool SavedLabelsController::saveToPrintLater()
{
    // Taken before the save, so the note describes the document as it stood when the save began.
    const QString textureNote = savedWithoutTextureNote(session_.document());
    const SaveForLaterResult r = saveForLater(session_, folder_);
    if (!r.saved) {
        messages_.tell(QStringLiteral("The label could not be saved for printing later:\n\n%1\n\n%2")
                           .arg(QDir::toNativeSeparators(r.path), r.error),
                       MessageBoxes::Icon::Warning);
        return false;
    }
    Q_EMIT labelSaved(r.path);
    if (!textureNote.isEmpty())
        Q_EMIT editorNote(textureNote);
    return true;
}

bool SavedLabelsController::changeCheck(ChangeCheckForm form)
{
    // saveToPrintLater() shows its own failure message, so its result is dropped here.
    return runSavedLabelChangeCheck(session_, messages_, form, [this] { (void)saveToPrintLater(); });
}

// Makes the window and its connections once; later calls return at once, which keeps a click from
// being connected, and so handled, twice. The handlers use window_ without a check, since they run
// from its own widgets.
void SavedLabelsController::makeWindow()
{
    if (window_)
        return;
    window_ = new SavedLabelsWindow(mainWindow_.data());
    SavedLabelsWindow &w = *window_;
    // Selection changes are followed rather than clicks, so keyboard selection and the selectAll()
    // in loadSamples() update the buttons and headings too.
    connect(&w.smallList(), &QListWidget::itemSelectionChanged, this, [this] { listClicked(&window_->smallList()); });
    connect(&w.largeList(), &QListWidget::itemSelectionChanged, this, [this] { listClicked(&window_->largeList()); });
    connect(&w.smallList(), &QListWidget::itemDoubleClicked, this, [this] { editSelected(); });
    connect(&w.largeList(), &QListWidget::itemDoubleClicked, this, [this] { editSelected(); });
    connect(&w.smallSheet(), &SheetChooser::chosenChanged, this,
            [this](const QString &name) { sheetChosen(SavedLabelKind::Small, name); });
    connect(&w.largeSheet(), &SheetChooser::chosenChanged, this,
            [this](const QString &name) { sheetChosen(SavedLabelKind::Large, name); });
    connect(&w.printSmall(), &QPushButton::clicked, this, [this] { printBatch(SavedLabelKind::Small); });
    connect(&w.printLarge(), &QPushButton::clicked, this, [this] { printBatch(SavedLabelKind::Large); });
    connect(&w.editLabel(), &QPushButton::clicked, this, [this] { editSelected(); });
    connect(&w.deleteLabels(), &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(&w, &SavedLabelsWindow::deleteKeyReleased, this, [this] { deleteSelected(); });
    connect(&w.cancel(), &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(&w, &SavedLabelsWindow::closeRequested, this, [this] { closeWindow(); });
    connect(&w.help(), &QPushButton::clicked, this, [this] {
        launcher_.open(folder_.instructions(QStringLiteral("inst10.html")));
    });
    connect(&w.samples(), &QPushButton::clicked, this, [this] { loadSamples(); });
    connect(&w, &SavedLabelsWindow::offsetBoxLeft, this, [this](QLineEdit *box) { storeOffset(box); });
}

// Opens the window in a fresh state each time: selection buttons off, lists read again from the
// folders, and boxes set from the stored offsets and settings.
void SavedLabelsController::openWindow()
{
    // Disabled before the change check, so the menus cannot be used while its question is open; a
    // refusal must enable them again, because leaveWindow() will not run.
    Q_EMIT menusEnabledChanged(false);
    if (!changeCheck(ChangeCheckForm::YesNoCancel)) {
        Q_EMIT menusEnabledChanged(true);
        return;
    }
    makeWindow();
    SavedLabelsWindow &w = *window_;
    w.samples().setVisible(configuration_.authorMode);
    // These wait for a selection. refreshLists() below fills the lists with their signals blocked,
    // so it does not switch them on again.
    w.printSmall().setEnabled(false);
    w.printLarge().setEnabled(false);
    w.editLabel().setEnabled(false);
    w.deleteLabels().setEnabled(false);
    refreshLists();
    setCountLines();
    w.smallOffset().setText(QString::number(offsets_.small));
    w.largeOffset().setText(QString::number(offsets_.large));
    w.lineAround().setChecked(settings_.lineAroundLabelOn());
    w.printerSetup().setChecked(settings_.showPrinterSetup != 0);
    // Read once and used for both kinds, so the two sheet lists come from the same state of the
    // choices.
    const Choices choices = readChoices(folder_);
    showSheets(SavedLabelKind::Small, choices);
    showSheets(SavedLabelKind::Large, choices);
    if (mainWindow_)
        w.move(mainWindow_->mapToGlobal(QPoint(0, 0)));
    // Set before showing. It stays true while the window is hidden for an edit, which is how
    // finishEdit() knows to bring it back after a failed load.
    open_ = true;
    w.show();
    w.raise();
    w.activateWindow();
    // The sheet lists were filled just now: sheet files that could not be read are named once,
    // by whichever window offered the sheets first.
    if (const QString problems = stocks_.takeProblemsMessage(); !problems.isEmpty())
        messages_.tell(problems, MessageBoxes::Icon::Warning);
}

namespace {

SheetKind sheetKindOf(SavedLabelKind kind)
{
    return kind == SavedLabelKind::Small ? SheetKind::Small : SheetKind::Large;
}


// Saved labels differ in size: the list offers every sheet for the kind, and a label its
// sticker cannot hold is left out of the batch with a word.
const QSize anyLabel(1, 1);

} // namespace

// Fills the sheet list of one kind, with the remembered sheet selected, and sets the start box to
// suit that sheet.
void SavedLabelsController::showSheets(SavedLabelKind kind, const Choices &choices)
{
    const StockTable &table = stocks_.table();
    const SheetKind sheetKind = sheetKindOf(kind);
    const SheetStock &chosen = table.chosen(choices.value(stockChoiceKey(sheetKind)), sheetKind, anyLabel);
    (kind == SavedLabelKind::Small ? window_->smallSheet() : window_->largeSheet())
        .setStocks(table.fitting(sheetKind, anyLabel), chosen.name);
    resetStart(kind, chosen);
}

// The start box counts from 1, up to the number the sheet holds: a count of 6 allows 1 to 6. A
// count of 0 still gives the range 1 to 1, so the box keeps a valid value. The start returns to 1
// because a position picked for one sheet may not exist on another.
void SavedLabelsController::resetStart(SavedLabelKind kind, const SheetStock &stock)
{
    QSpinBox &start = kind == SavedLabelKind::Small ? window_->smallStart() : window_->largeStart();
    start.setRange(1, std::max(1, stock.count()));
    start.setValue(1);
}

// A failed write is told but does not undo the choice: printBatch() reads the sheet from the
// chooser, so the next batch still uses it.
void SavedLabelsController::sheetChosen(SavedLabelKind kind, const QString &name)
{
    const SheetKind sheetKind = sheetKindOf(kind);
    QString error;
    if (!storeChoice(folder_, stockChoiceKey(sheetKind), name, &error))
        messages_.tell(QStringLiteral("The sheet chosen could not be remembered for the next time: ") + error,
                       MessageBoxes::Icon::Warning);
    // The list shows the choice already; only the labels it starts at follow it.
    resetStart(kind, stocks_.table().chosen(name, sheetKind, anyLabel));
}

// Reads both folders again and replaces the list contents, which also drops the selection. The
// item text stays the plain file name, because printing, deleting and editing build their paths
// from it; the friendlier form goes into the accessible text alone.
void SavedLabelsController::refreshLists()
{
    SavedLabelsWindow &w = *window_;
    const auto fill = [](QListWidget &list, const QStringList &names) {
        // Keeps listClicked() from running during the refill, where it could enable the print and
        // delete buttons. Callers therefore set the buttons and count lines themselves.
        const QSignalBlocker quiet(list);
        list.clear();
        list.addItems(names);
        for (int i = 0; i < list.count(); ++i)
            list.item(i)->setData(Qt::AccessibleTextRole, shownSavedLabelName(names[i]));
    };
    fill(w.smallList(), savedLabelNames(savedLabelFolder(folder_, SavedLabelKind::Small)));
    fill(w.largeList(), savedLabelNames(savedLabelFolder(folder_, SavedLabelKind::Large)));
}

QStringList SavedLabelsController::selectedNames(QListWidget &list) const
{
    // In list order, whatever order the user picked them in.
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected())
            names.append(list.item(i)->text());
    return names;
}

// Rewrites both headings from the present totals and selections; needed after a refill, which
// sends no selection signal.
void SavedLabelsController::setCountLines()
{
    SavedLabelsWindow &w = *window_;
    w.smallHeading().setText(
        savedLabelCountLine(SavedLabelKind::Small, w.smallList().count(), int(selectedNames(w.smallList()).size())));
    w.largeHeading().setText(
        savedLabelCountLine(SavedLabelKind::Large, w.largeList().count(), int(selectedNames(w.largeList()).size())));
}

// Updates the heading of the list that changed and the buttons. Print and Delete are switched on
// even when the change cleared the selection; printBatch() and deleteSelected() answer an empty
// one with a message. Edit needs exactly one label in this list.
void SavedLabelsController::listClicked(QListWidget *list)
{
    SavedLabelsWindow &w = *window_;
    const bool small = list == &w.smallList();
    const int selected = int(selectedNames(*list).size());
    (small ? w.smallHeading() : w.largeHeading())
        .setText(savedLabelCountLine(small ? SavedLabelKind::Small : SavedLabelKind::Large, list->count(), selected));
    (small ? w.printSmall() : w.printLarge()).setEnabled(true);
    w.deleteLabels().setEnabled(true);
    w.editLabel().setEnabled(selected == 1);
}

// Gathers the selected labels and the choices for their kind into one request, runs the batch
// printer, then reports what was left out and offers to delete what was printed. Nothing selected
// or no batch printer ends it with a message, before the pointer turns busy.
void SavedLabelsController::printBatch(SavedLabelKind kind)
{
    SavedLabelsWindow &w = *window_;
    const bool small = kind == SavedLabelKind::Small;
    const QStringList names = selectedNames(small ? w.smallList() : w.largeList());
    if (names.isEmpty()) {
        messages_.tell(QStringLiteral("You have not selected any labels to be printed."));
        return;
    }
    if (!printBatch_) {
        messages_.tell(QStringLiteral("Printing is not available."), MessageBoxes::Icon::Warning);
        return;
    }
    BatchPrintRequest request;
    request.kind = kind;
    const QString folder = savedLabelFolder(folder_, kind);
    for (const QString &name : names)
        request.paths.append(folder + QLatin1Char('/') + name);
    // Read from the box itself, so the batch uses what the box shows now.
    request.offset = offsetBoxValue((small ? w.smallOffset() : w.largeOffset()).text());
    request.line = w.lineAround().isChecked();
    request.showPrinterSetup = w.printerSetup().isChecked();
    // An unknown sheet name leaves the request's stock as it was made.
    if (const SheetStock *stock = stocks_.table().find((small ? w.smallSheet() : w.largeSheet()).chosen()))
        request.stock = *stock;
    // The box counts from 1 and the request from 0: a start of 3 is sent as 2.
    request.firstPosition = (small ? w.smallStart() : w.largeStart()).value() - 1;

    BusyPointer busy;
    const BatchPrintOutcome outcome = printBatch_(request);
    // A cancelled set-up closes the window without asking about deletion and without writing the
    // settings.
    if (outcome.setupCancelled) {
        busy.restore();
        leaveWindow();
        return;
    }
    // The pointer goes back to normal before the message boxes below wait for the user.
    busy.restore();
    if (const QString problems = leftOutMessage(outcome); !problems.isEmpty())
        messages_.tell(problems, MessageBoxes::Icon::Warning);
    // Not one label could be placed (each too large for the chosen sheet, or unreadable):
    // nothing went to the printer, so the window stays as it is for another sheet or choice.
    if (std::ssize(outcome.leftOut) == request.paths.size())
        return;
    // Only what reached the printer may go: a failed or cancelled job deletes nothing.
    const SavedLabelPaths printed = printedLabelPaths(request, outcome);
    // The question is about keeping the labels, so No is the answer that deletes. The question is
    // skipped when nothing was printed.
    if (!printed.isEmpty() && messages_.ask(keepLabelsQuestion(), B::YesNo) == A::No) {
        const QStringList failed = deleteSavedLabels(printed);
        if (!failed.isEmpty())
            messages_.tell(QStringLiteral("These labels could not be deleted:\n\n") + failed.join(QLatin1Char('\n')),
                           MessageBoxes::Icon::Warning);
    }
    storePrinterSetupChoice();
    writeSettingsFile();
    leaveWindow();
}

// Deletes the selected labels of both lists after one question; an answer other than Yes leaves
// them alone. It serves both the button and the Delete key.
void SavedLabelsController::deleteSelected()
{
    SavedLabelsWindow &w = *window_;
    const QStringList small = selectedNames(w.smallList());
    const QStringList large = selectedNames(w.largeList());
    if (small.isEmpty() && large.isEmpty()) {
        messages_.tell(QStringLiteral("You have not selected any labels to delete."));
        return;
    }
    if (messages_.ask(QStringLiteral("Are you sure you wish to DELETE the selected labels?"), B::YesNo) != A::Yes)
        return;
    const QStringList failed = deleteSavedLabels(pathsToDelete(folder_, small, large));
    if (!failed.isEmpty())
        messages_.tell(QStringLiteral("These labels could not be deleted:\n\n") + failed.join(QLatin1Char('\n')),
                       MessageBoxes::Icon::Warning);
    // Read from the folders again, so labels that could not be deleted stay listed. The refill
    // leaves nothing selected and sends no signal, which is why the buttons and count lines are
    // set by hand below.
    refreshLists();
    const bool smallSelected = !selectedNames(w.smallList()).isEmpty();
    const bool largeSelected = !selectedNames(w.largeList()).isEmpty();
    if (!smallSelected)
        w.printSmall().setEnabled(false);
    if (!largeSelected)
        w.printLarge().setEnabled(false);
    w.editLabel().setEnabled(false);
    if (!smallSelected && !largeSelected)
        w.deleteLabels().setEnabled(false);
    setCountLines();
}

// Checks that the one selected label can be loaded, asks about leaving the label on screen, and
// emits editRequested. An early return before the window is hidden leaves the editor's saved-label
// state as it was.
void SavedLabelsController::editSelected()
{
    SavedLabelsWindow &w = *window_;
    const QStringList small = selectedNames(w.smallList());
    const QStringList large = selectedNames(w.largeList());
    // Counted over both lists, since each keeps its own selection: one label picked in each makes
    // 2, and the call ends without a message.
    const qsizetype count = small.size() + large.size();
    if (count == 0) {
        messages_.tell(QStringLiteral("You must select a label"));
        return;
    }
    if (count > 1)
        return;
    // Exactly one label is selected here, so an empty small list means it is in the large one.
    const SavedLabelKind kind = small.isEmpty() ? SavedLabelKind::Large : SavedLabelKind::Small;
    const QString name = small.isEmpty() ? large.front() : small.front();
    SavedLabelEditRequest request;
    request.templateName = templateOfSavedLabel(name);
    request.path = savedLabelFolder(folder_, kind) + QLatin1Char('/') + name;
    // The loader would wait for a template it cannot find; say so instead.
    if (!catalogue_.contains(request.templateName)) {
        messages_.tell(QStringLiteral("The template \"%1\" of this label is no longer in the template list.")
                           .arg(request.templateName),
                       MessageBoxes::Icon::Warning);
        return;
    }
    QString error;
    const auto label = readSavedLabelFile(request.path, &error);
    if (!label) {
        messages_.tell(QStringLiteral("The saved label \"%1\" cannot be read:\n\n%2").arg(name, error),
                       MessageBoxes::Icon::Warning);
        return;
    }
    request.label = *label;
    // Twips divided by twips per millimetre: 1440 twips, one inch, come to about 25.4 mm.
    request.heightMm = label->boxHeightTwips / twipsPerMm;
    request.widthMm = label->boxWidthTwips / twipsPerMm;
    // The label on screen is asked about only once the saved label is known to be loadable.
    if (!leave_.mayLeave(LeaveQuestion::Leaving::Label))
        return;

    w.hide();
    // Set before the signal, so the receiver already finds the editor marked as editing this saved
    // label; finishEdit() takes the mark back if the template does not load.
    EditorState &ed = session_.editor;
    ed.savedLabelPath = request.path;
    ed.editingSavedLabel = true;
    Q_EMIT editRequested(request);
}

// The second half of an edit, called once the template has been loaded or has failed to. On
// failure the saved-labels window returns if it was open, the menus stay disabled and an empty
// result is returned.
AppliedSavedLabel SavedLabelsController::finishEdit(const SavedLabelEditRequest &request, bool loaded)
{
    EditorState &ed = session_.editor;
    if (!loaded) {
        ed.editingSavedLabel = false;
        messages_.tell(QStringLiteral("The template \"%1\" could not be loaded.").arg(request.templateName),
                       MessageBoxes::Icon::Warning);
        if (window_ && open_)
            window_->show();
        return {};
    }
    const AppliedSavedLabel applied = applySavedLabel(request.label, session_, folder_, configuration_.authorMode);
    // Must follow applySavedLabel(), so that filling in the saved label is not itself counted as a
    // change by the user.
    session_.setLayoutUnchanged();
    Q_EMIT menusEnabledChanged(true);
    return applied;
}

// Stores the value of the box just left and writes the offsets file at once. A box other than the
// small one is taken as the large.
void SavedLabelsController::storeOffset(QLineEdit *box)
{
    SavedLabelsWindow &w = *window_;
    const qint64 value = offsetBoxValue(box->text());
    if (box == &w.smallOffset())
        offsets_.small = value;
    else
        offsets_.large = value;
    writeOffsetsFile();
}

// Changes the settings in memory alone; callers follow it with writeSettingsFile().
void SavedLabelsController::storePrinterSetupChoice()
{
    settings_.showPrinterSetup = window_->printerSetup().isChecked() ? 1 : 0;
}

void SavedLabelsController::writeSettingsFile()
{
    QString error;
    if (!writeSettings(folder_.settingsFile(), settings_, &error))
        messages_.tell(QStringLiteral("The settings file could not be written:\n\n") + error,
                       MessageBoxes::Icon::Warning);
}

void SavedLabelsController::writeOffsetsFile()
{
    QString error;
    if (!writeOffsets(folder_.offsetsFile(), offsets_, &error))
        messages_.tell(QStringLiteral("The offsets file could not be written:\n\n") + error,
                       MessageBoxes::Icon::Warning);
}

// Cancel and a close request both end here. The check on open_ makes a second request harmless:
// after leaveWindow() nothing is stored or signalled again.
void SavedLabelsController::closeWindow()
{
    if (!open_)
        return;
    session_.editor.editingSavedLabel = false;
    storePrinterSetupChoice();
    writeSettingsFile();
    leaveWindow();
}

// The common way out after closing, a finished batch or a cancelled set-up. open_ is cleared
// before hiding, so a close request arriving meanwhile finds nothing left to do.
void SavedLabelsController::leaveWindow()
{
    open_ = false;
    if (window_)
        window_->hide();
    // The keys go back to the main window.
    if (mainWindow_)
        mainWindow_->activateWindow();
    Q_EMIT menusEnabledChanged(true);
}

// Author mode alone: copies the sample labels and selects the whole small list, ready to print. An
// error is shown, yet the list is still refreshed, so it matches what the folder holds.
void SavedLabelsController::loadSamples()
{
    if (!configuration_.authorMode)
        return;
    SavedLabelsWindow &w = *window_;
    QString error;
    loadSampleLabels(folder_, &error);
    if (!error.isEmpty())
        messages_.tell(error, MessageBoxes::Icon::Warning);
    // The list shows the copies in "small", which bear the sample names: what it shows is
    // what the print button prints, even when the sample folder holds more than eleven.
    refreshLists();
    // The lists' signals work again by now, so selecting runs listClicked(), which enables Print
    // and Delete.
    w.smallList().selectAll();
    setCountLines();
}

} // namespace tw
