#pragma once

// Printing the label on the canvas: owns the print-options panel (made on first use) and the
// please-wait window, runs "Print Now", the strip print and the preview, and keeps the print
// choices in the settings and offsets files.
//
// Attaching it: connect the editor panel's "Print             Label" button and the File
// menu's "Print Label Now" to openPrintOptions(); connect editingLocked(bool) to disabling the
// editor panel, the label canvas and the "File   " and "Tools   " menus, mainWindowLocked(bool)
// to disabling the main window, and inkWarningWanted() to showing the ink warning (hand its
// visibility to setInkWarningShown so the print waits for it).

#include "platform/ui/window_guard.h"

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

class LabelSession;
class PleaseWaitWindow;
class PrintOptionsPanel;
class PrintOutput;
class SettingsStore;
struct Configuration;
struct Platform;

// The stored choices printing reads and writes, and how both files are written. The one
// place that knows where the settings live.
struct PrintingStore
{
    Settings &settings;
    Offsets &offsets;
    std::function<bool(QString *error)> writeSettings;
    std::function<bool(QString *error)> writeOffsets;

    // Writes "twl.ini" and "offset.amt" in `workingFolder`.
    static PrintingStore inFolder(Settings &settings, Offsets &offsets, const QString &workingFolder);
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
    // at its left edge, top 0 and size).
    // Author mode (the configuration's) shows the Vardell command and shifts the large sheet.
    PrintingController(LabelSession &session, PrintingStore store, const Platform &platform, PrintOutput &output,
                       PrintingOptions options, const Configuration &configuration, QString workingFolder,
                       QWidget &editorPanel, QObject *parent = nullptr);
    ~PrintingController() override;

    // The saved-label change check run at every opening (until saved labels exist, nothing).
    void setSavedLabelCheck(std::function<void()> check) { savedLabelCheck_ = std::move(check); }
    // Whether a label is shown on the canvas; by default, whether a template is loaded.
    void setLabelShown(std::function<bool()> shown) { labelShown_ = std::move(shown); }
    // Whether the ink warning asked for by inkWarningWanted() is still open.
    void setInkWarningShown(std::function<bool()> shown) { inkWarningShown_ = std::move(shown); }
    // Date and time for the names of PDF files.
    void setWallClock(std::function<QDateTime()> now) { wallClock_ = std::move(now); }

    // Made on first use.
    PrintOptionsPanel *panel() { return panel_.get(); }
    PleaseWaitWindow *pleaseWait() { return pleaseWait_.get(); }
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

Q_SIGNALS:
    // The editor panel, the label canvas and the "File   " and "Tools   " menus are to be
    // disabled (true) while the panel is shown, and enabled again (false).
    void editingLocked(bool locked);
    // The whole main window is to be disabled during a sheet print, and enabled again.
    void mainWindowLocked(bool locked);
    // A single or strip print has finished and the ink warning is due.
    void inkWarningWanted();

private:
    enum class Job { Single, Multi, Strip };

    void ensurePanel();
    LabelParts labelParts() const;
    PrintChoices choices() const;
    QList<PageCanvas> compose(Job job, int position) const;
    void run(Job job, int position, bool fromPreview);
    // Sends the pages where the target says; false (with the message shown) when nothing
    // was printed.
    bool send(const QList<PageCanvas> &pages);
    QString jobTitle() const;
    void tellFailure(const QString &path, const QString &reason);

    LabelSession &session_;
    PrintingStore store_;
    const Platform &platform_;
    PrintOutput &output_;
    PrintingOptions options_;
    const Configuration &configuration_;
    QString workingFolder_;
    QPointer<QWidget> editorPanel_;

    std::function<void()> savedLabelCheck_;
    std::function<bool()> labelShown_;
    std::function<bool()> inkWarningShown_;
    std::function<QDateTime()> wallClock_;

    PrintOptionsState state_;
    PrintTarget target_;
    std::unique_ptr<PrintOptionsPanel> panel_;
    std::unique_ptr<PleaseWaitWindow> pleaseWait_;
    bool jobRunning_ = false;
};

} // namespace tw
