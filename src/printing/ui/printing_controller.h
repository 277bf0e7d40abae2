#pragma once

// Printing the label on the canvas: owns the print-options panel (made on first use) and the
// please-wait window, runs "Print Now", the strip print and the preview, and keeps the print
// choices in the settings and offsets files.
//
// Attaching it: connect the editor panel's "Print             Label" button and the File
// menu's "Print Label Now" to openPrintOptions(); connect editingLocked(bool) to disabling the
// editor panel, the label canvas and the "File   " and "Tools   " menus, and mainWindowLocked(bool)
// to disabling the main window. The ink warning after a print is the InkReminder it is made
// with; the print waits while it is open.

#include "platform/ui/window_guard.h"

#include "document/working_folder.h"
#include "document/settings_file.h"
#include "printing/print_jobs.h"
#include "printing/print_options.h"
#include "printing/print_target.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>

class QWidget;

namespace tw {

class CalibrationWindow;
class Clock;
class DocumentLauncher;
class MessageBoxes;
class InkReminder;
class LabelSession;
class SavedLabelChangeCheck;
class PleaseWaitWindow;
class PrintOptionsPanel;
class PrintOutput;
class SettingsStore;
class StockCatalogue;
struct Configuration;

// The stored choices printing reads and writes, and how both files are written. The one
// place that knows where the settings live.
struct PrintingStore
{
    Settings &settings;
    Offsets &offsets;
    std::function<bool(QString *error)> writeSettings;
    std::function<bool(QString *error)> writeOffsets;

    // Writes "twl.ini" and "offset.amt" in `folder`.
    static PrintingStore inFolder(Settings &settings, Offsets &offsets, const WorkingFolder &folder);
    // The running program's store, which reports a failed write itself.
    static PrintingStore inStore(SettingsStore &store);
};

struct PrintingOptions
{
    bool vardellCommand = false;
    bool shiftedLargeSheet = false;
    // The configuration's `printer`: a queue name, "pdf", or empty for the system's default.
    QString printer;
};

class PrintingController : public QObject
{
    Q_OBJECT
public:
    // `editorPanel` is the window the panel covers (the panel becomes a child of its parent,
    // at its left edge, top 0 and size). Author mode (the configuration's) shows the Vardell
    // command and shifts the large sheet. `savedLabels` runs its change check at every
    // opening; `ink` is reminded after a single or strip print. The names of PDF files take
    // the clock's date and time.
    PrintingController(LabelSession &session, PrintingStore store, MessageBoxes &messages, DocumentLauncher &launcher,
                       Clock &clock, PrintOutput &output, PrintingOptions options, const Configuration &configuration,
                       const WorkingFolder &folder, QWidget &editorPanel, SavedLabelChangeCheck &savedLabels,
                       InkReminder &ink, StockCatalogue &stocks, QObject *parent = nullptr);
    ~PrintingController() override;

    // Made on first use.
    PrintOptionsPanel *panel() { return panel_.get(); }
    PleaseWaitWindow *pleaseWait() { return pleaseWait_.get(); }
    CalibrationWindow *calibrationWindow() { return calibration_.get(); }
    const PrintOptionsState &state() const { return state_; }
    // Where the next job goes; the set-up dialog changes it for the rest of the run.
    const PrintTarget &target() const { return target_; }
    bool jobRunning() const { return jobRunning_; }

public Q_SLOTS:
    void openPrintOptions();
    void printNow();
    void stripPrint();
    void preview();
    void exitPrintOptions();
    // The "Sheet" chooser: the stock the label prints on, remembered for its sheet kind.
    void chooseStock(const QString &name);
    // "Printer Calibration", from the print options and the Tools menu.
    void openCalibration();

Q_SIGNALS:
    // The editor panel, the label canvas and the "File   " and "Tools   " menus are to be
    // disabled (true) while the panel is shown, and enabled again (false).
    void editingLocked(bool locked);
    // The whole main window is to be disabled during a sheet print, and enabled again.
    void mainWindowLocked(bool locked);

private:
    enum class Job { Single, Multi, Strip };

    void ensurePanel();
    LabelParts labelParts() const;
    PrintChoices choices() const;
    QList<PageCanvas> compose(Job job, int position) const;
    void run(Job job, int position, bool fromPreview);
    // Sends the pages where the target says; false (with the message shown) when nothing
    // was printed. `targetChosenNow`: the set-up dialog chose the target for this print.
    // `what` names the pages in the message that says where a PDF went.
    bool send(const QList<PageCanvas> &pages, bool targetChosenNow, const QString &what = QStringLiteral("label"));
    QString jobTitle() const;
    void tellFailure(const QString &path, const QString &reason);
    QSize labelTwips() const;
    void ensureCalibration();
    void showCalibration();
    // Prints the calibration sheet of the window's stock with the stored correction.
    void printCalibrationSheet();
    bool saveCalibration();
    // Before the window leaves a correction typed but not saved (closing, another sheet or
    // printer): asks whether to save it for the printer and sheet it was typed for. False when
    // the user stays (Cancel, where `cancellable`) or the save failed.
    bool settleTypedCorrection(bool cancellable);

    LabelSession &session_;
    PrintingStore store_;
    MessageBoxes &messages_;
    DocumentLauncher &launcher_;
    Clock &clock_;
    PrintOutput &output_;
    PrintingOptions options_;
    const Configuration &configuration_;
    WorkingFolder folder_;
    QPointer<QWidget> editorPanel_;

    SavedLabelChangeCheck &savedLabels_;
    InkReminder &ink_;
    StockCatalogue &stocks_;

    PrintOptionsState state_;
    PrintTarget target_;
    std::unique_ptr<PrintOptionsPanel> panel_;
    std::unique_ptr<PleaseWaitWindow> pleaseWait_;
    std::unique_ptr<CalibrationWindow> calibration_;
    QString calibrationStock_;
    bool jobRunning_ = false;
};

} // namespace tw
