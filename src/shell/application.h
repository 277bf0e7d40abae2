#pragma once

// The composition root: makes the workspace (working folder, settings store, configuration,
// catalogue, label session), the main window and one controller per subsystem, and connects
// them; the start sequence (`Startup`) asks it for the parts once the working folder is
// known. It holds no command: each command lives in the controller of its subsystem. It is
// the only place the program ends.

#include "platform/ui/window_guard.h"

#include "document/label_links.h"
#include "document/leave_label_guard.h"
#include "document/template_loader.h"
#include "platform/program_end.h"
#include "platform/ui/window_fit.h"
#include "shell/startup.h"
#include "workspace/workspace.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace tw {

class EditorController;
class EditorPanel;
class LabelLookController;
class OnlineController;
class PrintingController;
class StockCatalogue;
class SavedLabelsController;
class SelectionController;
class ServerToolsController;
class BusyWindow;
class InkWarningWindow;
class MainWindow;
class NoticesWindow;
class ProgramEnd;
class ShellController;
class SplashWindow;
class SupportWindow;
class UtilitiesController;
class UtilitiesWindow;
class UtilitySheetCommands;
struct Platform;

// Besides making the parts, it answers the links that run both ways between them (the save
// for later the leave guard uses, whether the program is ending, the end Uninstall asks for)
// by handing each question to the part that knows, so that no part needs another made before
// it.
class Application : public QObject, private Startup::Root, private SaveForLater, private ProgramRun,
                    private ProgramEnd
{
    Q_OBJECT
public:
    // `places` are where the program was started (the folder current at launch, the home and
    // configuration folders, the program file); `arguments` the command line (the first item,
    // the program, is passed over).
    Application(const Platform &platform, ProgramEnd &programEnd, ProgramPlaces places, QStringList arguments);
    ~Application() override;

    // Both stages of start-up (`Startup::run`), up to the first loaded label. Returns early
    // when the program ended on the way (a fatal stop, "Disagree").
    void start();
    bool ended() const override { return ended_; }
    int exitCode() const { return exitCode_; }

    // ---- The parts, for wiring the coming subsystems and for tests --------------------------
    Workspace &workspace() { return workspace_; }
    LabelSession &session() { return workspace_.session(); }
    SettingsStore &store() { return workspace_.store(); }
    Settings &settings() { return workspace_.store().settings(); }
    Offsets &offsets() { return workspace_.store().offsets(); }
    const Configuration &configuration() const { return workspace_.configuration(); }
    TemplateCatalogue &catalogue() { return workspace_.catalogue(); }
    const QString &workingFolder() const { return workspace_.folder().root(); }
    LeaveLabelGuard &leaveGuard() { return *guard_; }

    // The controllers exist from stage 1 on, with the main window.
    ShellController &shell() { return *shell_; }
    EditorController &editor() { return *editor_; }
    UtilitiesController &utilitiesController() { return *utilities_; }
    LabelLookController &look() { return *look_; }
    PrintingController &printing() { return *printing_; }
    SavedLabelsController &savedLabels() { return *savedLabels_; }
    SelectionController &selection() { return *selection_; }
    OnlineController &online() { return *online_; }
    // The utility sheets and their repair-template window, for the Utilities.
    UtilitySheetCommands &utilitySheets() { return *utilitySheets_; }
    // The maker's server tools, made by the first "Sysop   Utilities".
    ServerToolsController &serverTools();
    ServerToolsController *serverToolsIfMade() { return serverTools_.get(); }

    // The windows: the splash from the very start, the main window and notices from stage 1;
    // the others are made by their controllers on first use.
    MainWindow *mainWindow() { return main_.get(); }
    EditorPanel *editorPanel();
    SplashWindow *splash() { return startup_.splash(); }
    NoticesWindow *notices() { return notices_.get(); }
    InkWarningWindow *inkWarning();
    SupportWindow *support();
    UtilitiesWindow *utilities();
    BusyWindow *busyWindow();

Q_SIGNALS:
    // The main window exists: message boxes may be made modal to it.
    void mainWindowCreated(QWidget *window);

private:
    // Startup::Root
    Startup::Parts makeParts(SplashWindow &splash) override;
    void endProgram(int exitCode) override;
    // SaveForLater: the saved labels' save.
    bool saveForLater() override;
    // ProgramEnd: Uninstall ends the program the way every exit does.
    void end(int exitCode) override { endProgram(exitCode); }
    void connectUtilities();

    void connectParts();
    void connectLook();
    void connectPrinting();
    void connectSavedLabels();
    void connectEdgeNote();
    void connectSelection();
    void connectOnline();
    void rebuildTemplateList();

    const Platform &platform_;
    ProgramEnd &programEnd_;
    const ProgramPlaces places_;
    // Without the program.
    const QStringList arguments_;

    Workspace workspace_;
    std::unique_ptr<LeaveLabelGuard> guard_;
    // Before the first window (the splash) is shown.
    WindowFit windowFit_;
    Startup startup_;
    // The options of this run, for the program started again after an update or in another
    // working folder.
    QStringList restartArguments_;

    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<NoticesWindow> notices_;
    // In the order they are made: each refers only to those made before it, and goes first.
    std::unique_ptr<StockCatalogue> stocks_;
    std::unique_ptr<SavedLabelsController> savedLabels_;
    std::unique_ptr<EditorController> editor_;
    std::unique_ptr<ShellController> shell_;
    std::unique_ptr<PrintingController> printing_;
    std::unique_ptr<UtilitySheetCommands> utilitySheets_;
    std::unique_ptr<UtilitiesController> utilities_;
    std::unique_ptr<LabelLookController> look_;
    std::unique_ptr<SelectionController> selection_;
    std::unique_ptr<OnlineController> online_;
    std::unique_ptr<ServerToolsController> serverTools_;

    bool ended_ = false;
    int exitCode_ = 0;
};

} // namespace tw
