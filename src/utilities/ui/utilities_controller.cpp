/*
 * Connects the Utilities window with the main window and the utility commands. The commands are
 * made at once and kept, while the window is made by the first call that needs it and wired to the
 * host in the same step. Signals from the window then end in host calls: the editor panel is
 * raised or enabled, or the template list is rebuilt. After an unload the window pointer is empty,
 * and the next opening repeats the creation and the wiring.
 */
#include "utilities/ui/utilities_controller.h"

#include "document/configuration.h"
#include "document/label_document.h"
#include "document/template_catalogue.h"
#include "document/working_folder.h"
#include "utilities/ui/utilities_host.h"
#include "utilities/ui/utilities_window.h"
#include "utilities/ui/utility_commands.h"

namespace tw {

UtilitiesController::UtilitiesController(UtilitiesHost &host, TemplateCatalogue &catalogue,
                                         const WorkingFolder &folder, Seams seams,
                                         const Configuration &configuration, UtilitySheetPrinting &sheets,
                                         LeaveQuestion &leave, ProgramEnd &programEnd, QObject *parent)
    : QObject(parent), host_(host), catalogue_(catalogue), folder_(folder), seams_(seams),
      configuration_(configuration)
{
    // The empty program path makes UtilityCommands look for the previews program in the running
    // program's own folder.
    commands_ = std::make_unique<UtilityCommands>(
        UtilitySeams{seams_.messages, seams_.launcher, seams_.starter, programEnd}, sheets, leave,
        UtilitySetup{folder_, configuration.supportAddress, configuration.siteName, configuration.protectedFolder,
                     /*previewsProgram: beside the program*/ {}, configuration.printer,
                     /*removeFile: the file system's*/ {}});
    // The signal says "locked" and the host takes "enabled", hence the negation. Repair templates
    // and Uninstall both send it in pairs, true and then false.
    connect(commands_.get(), &UtilityCommands::editorPanelLocked, this,
            [this](bool locked) { host_.setEditorPanelEnabled(!locked); });
}

// Defined here because the unique_ptr members need the complete types to delete them, and the
// header only declares those.
UtilitiesController::~UtilitiesController() = default;

UtilitiesWindow &UtilitiesController::window()
{
    // The connections belong to one window object, so they are made inside this branch: once for
    // each window, never twice for the same one.
    if (!window_) {
        window_ = std::make_unique<UtilitiesWindow>(seams_.messages, seams_.launcher, seams_.clock, folder_,
                                                    &host_.widget());
        UtilitiesWindow *w = window_.get();
        w->setCommands(commands_.get());
        connect(w, &UtilitiesWindow::exited, this, [this] { host_.raiseEditorPanel(); });
        connect(w, &UtilitiesWindow::importAborted, this, [this] { host_.setEditorPanelEnabled(true); });
        connect(w, &UtilitiesWindow::templatesCopied, this, &UtilitiesController::rebuildListFromPictures);
        connect(w, &UtilitiesWindow::sysopRequested, this, &UtilitiesController::openServerTools);
        connect(w, &UtilitiesWindow::unloadRequested, this, &UtilitiesController::unloadWindow);
    }
    return *window_;
}

void UtilitiesController::unloadWindow()
{
    // Asked from inside the window's own click handler: it goes once that has returned, and
    // the next opening makes it afresh.
    if (window_)
        window_.release()->deleteLater();
    // The swatch command hides the window without emitting exited(), so the editor panel has to be
    // raised here.
    host_.raiseEditorPanel();
}

void UtilitiesController::openServerTools()
{
    // The button shows only in author mode; a settings file that could not be read turns the
    // mode off for the run, and the tools with it.
    if (!configuration_.authorMode)
        return;
    Q_EMIT serverToolsRequested();
}

void UtilitiesController::bringWindowToFront()
{
    // Tests the pointer itself, since calling window() would create a window merely to find it
    // hidden.
    if (window_ && window_->isVisible()) {
        window_->raise();
        window_->activateWindow();
    }
}

void UtilitiesController::hideWindows()
{
    if (window_)
        window_->hide();
}

void UtilitiesController::openUtilities()
{
    // The panel's area and the author mode are read at each opening, so the window follows a main
    // window that has moved.
    window().openOver(host_.editorPanelArea(), configuration_.authorMode);
}

void UtilitiesController::runFirstRun(const QString &sourceRoot, const QPoint &corner)
{
    window().runFirstRun(sourceRoot, corner);
}

void UtilitiesController::rebuildListFromPictures()
{
    // The catalogue is rebuilt first, because the host is given the names it holds afterwards.
    catalogue_.buildFromPictures(folder_.templates());
    host_.showTemplateNames(catalogue_.names());
}

} // namespace tw
