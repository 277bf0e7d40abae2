#include "utilities/ui/utilities_controller.h"

#include "document/label_document.h"
#include "document/leave_label_guard.h"
#include "document/template_catalogue.h"
#include "document/working_folder.h"
#include "editor/ui/editor_panel.h"
#include "online/ui/server_tools_controller.h"
#include "online/ui/server_tools_window.h"
#include "platform/platform.h"
#include "printing/ui/repair_templates_window.h"
#include "document/configuration.h"
#include "shell/main_window.h"
#include "document/startup_files.h"
#include "utilities/ui/utilities_window.h"
#include "utilities/ui/utility_commands.h"

#include <QAction>
#include <QCoreApplication>

namespace tw {

UtilitiesController::UtilitiesController(MainWindow &main, TemplateCatalogue &catalogue,
                                         const WorkingFolder &folder, const Platform &platform,
                                         const Configuration &configuration, LeaveLabelGuard &guard,
                                         std::function<void(int)> endProgram, QObject *parent)
    : QObject(parent), main_(main), catalogue_(catalogue), folder_(folder), platform_(platform),
      configuration_(configuration), programEnd_(std::move(endProgram))
{
    commands_ = std::make_unique<UtilityCommands>(
        UtilitySeams{platform_, platform_.printOutput, platform_.starter, programEnd_},
        UtilitySetup{folder_.root(), configuration_.supportAddress, configuration_.siteName,
                     configuration_.protectedFolder, /*previewsProgram: beside the program*/ {}, configuration_.printer},
        &main_);
    commands_->setLeaveLabelGuard([&guard] { return guard.mayLeave(LeaveLabelGuard::Leaving::Program); });
    connect(commands_.get(), &UtilityCommands::editorPanelLocked, this,
            [this](bool locked) { main_.editorPanel().setEnabled(!locked); });

    connect(main_.menus().utilities, &QAction::triggered, this, &UtilitiesController::openUtilities);
    connect(&main_.editorPanel(), &EditorPanel::utilitiesRequested, this, &UtilitiesController::openUtilities);
}

UtilitiesController::~UtilitiesController() = default;

UtilitiesWindow &UtilitiesController::window()
{
    if (!window_) {
        window_ = std::make_unique<UtilitiesWindow>(platform_, folder_.root(), &main_);
        UtilitiesWindow *w = window_.get();
        w->setCommands(commands_.get());
        connect(w, &UtilitiesWindow::exited, this, [this] { main_.editorPanel().raise(); });
        connect(w, &UtilitiesWindow::importAborted, this, [this] { main_.editorPanel().setEnabled(true); });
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
    main_.editorPanel().raise();
}

ServerToolsController &UtilitiesController::serverTools()
{
    if (!serverTools_) {
        ServerToolsController::Setup setup;
        setup.workingFolder = folder_.root();
        setup.uploadHost = configuration_.uploadHost;
        setup.compareHost = configuration_.compareHost;
        setup.uploadUser = configuration_.uploadUser;
        setup.uploadTls = configuration_.uploadTls;
        setup.signingKeyFile = configuration_.signingKeyFile;
        setup.versionText = versionNumberText();
        setup.programFile = QCoreApplication::applicationFilePath();
        setup.siteHost = configuration_.siteHost;
        setup.updateUrl = configuration_.updateUrl;
        serverTools_ = std::make_unique<ServerToolsController>(
            ServerToolsController::Seams{platform_.messages, platform_.clock, platform_.ftp, platform_.credentials,
                                         platform_.passwords, platform_.http},
            std::move(setup));
        connect(serverTools_.get(), &ServerToolsController::closed, this, [this] {
            if (window_ && window_->isVisible()) {
                window_->raise();
                window_->activateWindow();
            }
        });
    }
    return *serverTools_;
}

void UtilitiesController::openServerTools()
{
    // The button shows only in author mode; a settings file that could not be read turns the
    // mode off for the run, and the tools with it.
    if (!configuration_.authorMode)
        return;
    serverTools().open();
}

void UtilitiesController::hideWindows()
{
    if (window_)
        window_->hide();
    if (RepairTemplatesWindow *repair = commands_->repairWindow())
        repair->hide();
    if (serverTools_ && serverTools_->window())
        serverTools_->window()->hide();
}

void UtilitiesController::openUtilities()
{
    EditorPanel &panel = main_.editorPanel();
    const QRect over(panel.mapToGlobal(QPoint(0, 0)), panel.size());
    window().openOver(main_.isVisible() ? over : QRect(), configuration_.authorMode);
}

void UtilitiesController::runFirstRun(const QString &sourceRoot, const QPoint &corner)
{
    window().runFirstRun(sourceRoot, corner);
}

void UtilitiesController::rebuildListFromPictures()
{
    catalogue_.buildFromPictures(folder_.templates());
    main_.editorPanel().templateList().setNames(catalogue_.names());
}

} // namespace tw
