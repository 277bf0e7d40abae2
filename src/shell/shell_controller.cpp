/*
 * Wires the main window's menus, the editor's exit request and the splash to the commands of the
 * shell, and guards the ways out of the program. A close goes through requestClose, which puts it
 * off while something runs, lets the leave guard ask its questions, and hands over to exitAtOnce
 * to emit endRequested. Choosing another working folder asks the same guard but starts the program
 * anew before it emits that signal itself. closing_, closePending_ and retryHeld_ keep these two
 * paths from overlapping or answering one wait twice.
 */
#include "shell/shell_controller.h"

#include "document/leave_label_guard.h"
#include "document/settings_store.h"
#include "document/working_folder.h"
#include "document/working_folder_choice.h"
#include "editor/ui/editor_controller.h"
#include "editor/ui/editor_panel.h"
#include "platform/platform.h"
#include "platform/program_end.h"
#include "platform/program_starter.h"
#include "platform/screen.h"
#include "document/configuration.h"
#include "shell/main_window.h"
#include "shell/shell_windows.h"
#include "document/site_links.h"

#include <QAction>
#include <QDir>
#include <QPushButton>

namespace tw {

// Everything but startAgain and the parent is kept as a reference, so those objects must outlive
// the controller.
ShellController::ShellController(MainWindow &main, SplashWindow &splash, const Platform &platform, SettingsStore &store,
                                 const Configuration &configuration, const WorkingFolder &folder, LeaveLabelGuard &guard,
                                 const EditorController &editor, const ProgramRun &run, StartAgain startAgain,
                                 QObject *parent)
    : QObject(parent), main_(main), splash_(splash), platform_(platform), store_(store), configuration_(configuration),
      folder_(folder), guard_(guard), editor_(editor), run_(run), startAgain_(std::move(startAgain))
{
    attach();
}

bool ShellController::ended() const
{
    return run_.ended();
}

// Defined here because the header only forward-declares the two windows, and unique_ptr needs
// their complete types to delete them.
ShellController::~ShellController() = default;

void ShellController::attach()
{
    const MainWindow::Menus &m = main_.menus();
    connect(m.exit, &QAction::triggered, this, &ShellController::requestClose);
    connect(m.chooseWorkingFolder, &QAction::triggered, this, &ShellController::chooseWorkingFolder);
    connect(m.localHelp, &QAction::triggered, this, &ShellController::openLocalHelp);
    connect(m.onlineHelp, &QAction::triggered, this, &ShellController::openOnlineHelp);
    connect(m.support, &QAction::triggered, this, &ShellController::showSupport);
    connect(m.visit, &QAction::triggered, this, &ShellController::visitSite);
    connect(m.about, &QAction::triggered, this, &ShellController::showAbout);
    // Without a configured site there is nothing to open.
    attachSiteCommand(*m.onlineHelp, configuration_.siteHost);
    attachSiteCommand(*m.visit, configuration_.siteHost);

    connect(&main_, &MainWindow::closeRequested, this, &ShellController::requestClose);
    connect(&main_.editorPanel(), &EditorPanel::exitRequested, this, &ShellController::requestClose);
    connect(&splash_, &SplashWindow::dismissed, this, [this] {
        // A disabled main window is the sign that the splash was serving as the About box, since
        // showAbout disables it first.
        if (main_.isEnabled())
            return; // the splash of the start, clicked away early
        giveBackMainWindow();
    });
}

SupportWindow &ShellController::supportWindow()
{
    if (!support_) {
        // Disabling the main window would disable its child windows too: this one stands alone.
        support_ = std::make_unique<SupportWindow>(configuration_.siteName, sitePage(configuration_.siteHost).has_value());
        attachSiteCommand(support_->logOnButton(), configuration_.siteHost);
        connect(support_.get(), &SupportWindow::logOnRequested, this, &ShellController::visitSite);
        connect(support_.get(), &SupportWindow::dismissed, this, &ShellController::giveBackMainWindow);
    }
    return *support_;
}

InkWarningWindow &ShellController::inkWarningWindow()
{
    if (!inkWarning_) {
        // The main window is the Qt parent and would delete this child too, so the controller has
        // to be destroyed before the main window.
        inkWarning_ = std::make_unique<InkWarningWindow>(&main_);
        connect(inkWarning_.get(), &InkWarningWindow::dismissed, this, [this](bool dontRemind) {
            if (!dontRemind)
                return;
            store_.settings().inkWarningOff = -1;
            // A failed write is reported by the store; the reminder stays off for this run.
            (void)store_.saveSettings();
        });
    }
    return *inkWarning_;
}

// Hides only windows already made and creates none. Hiding this way emits no dismissed signal, so
// a main window disabled by showSupport stays disabled.
void ShellController::hideWindows()
{
    if (support_)
        support_->hide();
    if (inkWarning_)
        inkWarning_->hide();
}

void ShellController::giveBackMainWindow()
{
    main_.setEnabled(true);
    main_.raise();
    main_.activateWindow();
}

void ShellController::openLocalHelp()
{
    platform_.launcher.open(folder_.instructions(QStringLiteral("main_instructions.html")));
}

void ShellController::openOnlineHelp()
{
    if (const auto page = sitePage(configuration_.siteHost, onlineHelpPath))
        platform_.launcher.open(*page);
}

void ShellController::visitSite()
{
    if (const auto page = sitePage(configuration_.siteHost))
        platform_.launcher.open(*page);
}

void ShellController::showSupport()
{
    SupportWindow &support = supportWindow();
    main_.setEnabled(false);
    centreOnScreen(support, platform_.screen);
    support.show();
    support.raise();
    support.activateWindow();
}

void ShellController::showAbout()
{
    main_.setEnabled(false);
    splash_.showAbout();
    // Centred only now because showAbout fits the splash to its changed contents, and the position
    // depends on the final size.
    centreOnScreen(splash_, platform_.screen);
}

bool ShellController::reminding() const
{
    return inkWarning_ && inkWarning_->isVisible();
}

void ShellController::showInkWarning()
{
    // Zero means the reminder is on; the -1 stored by the dismissed handler, like any other
    // nonzero value, turns it off.
    if (store_.settings().inkWarningOff != 0)
        return;
    InkWarningWindow &warning = inkWarningWindow();
    warning.present();
    centreOnScreen(warning, platform_.screen);
}

void ShellController::exitAtOnce()
{
    if (ended() || !main_.editorPanel().exitButton().isEnabled())
        return;
    Q_EMIT endRequested(0);
}

void ShellController::requestClose()
{
    if (ended())
        return;
    // During the first-run import and the notices the program cannot be closed.
    if (!main_.editorPanel().isEnabled())
        return;
    // A close already asking its questions (or waiting for a save) answers this one too.
    if (closing_)
        return;
    // A command is running (a load, a save for later): the close is answered when it ends,
    // once however often it was asked for meanwhile.
    if (platform_.clock.isWaiting() || editor_.isLoading()) {
        // Three requests during one wait set this flag three times but register one callback, so
        // the questions come once. If the editor is loading and the clock is not waiting, nothing
        // is registered here and the close stays pending until retryPendingClose is called.
        closePending_ = true;
        if (platform_.clock.isWaiting() && !retryHeld_) {
            retryHeld_ = true;
            platform_.clock.whenNotWaiting([this] {
                retryHeld_ = false;
                retryPendingClose();
            });
        }
        return;
    }
    // Set around the guard's questions so that a second close, or a folder choice, arriving while
    // they are open returns without starting another round.
    closing_ = true;
    main_.editorPanel().saveTemplateButton().setFocus();
    const bool mayEnd = guard_.mayLeave(LeaveLabelGuard::Leaving::Program);
    closing_ = false;
    if (mayEnd)
        exitAtOnce();
}

void ShellController::retryPendingClose()
{
    if (!closePending_)
        return;
    // Cleared before the retry, because requestClose sets it again if something new is running by
    // then; clearing it afterwards would lose that request.
    closePending_ = false;
    requestClose();
}

void ShellController::chooseWorkingFolder()
{
    // As a close: not while the first start or a command runs.
    if (ended() || closing_ || !main_.editorPanel().isEnabled() || platform_.clock.isWaiting() || editor_.isLoading())
        return;
    const auto chosen = platform_.inputs.chooseFolder(QStringLiteral("Choose Working Folder"), folder_.root());
    if (!chosen || chosen->isEmpty())
        return;
    // A relative choice is resolved against the current folder and an absolute one is kept: with
    // the root /data/labels, "../rolls/" becomes /data/rolls. Cleaning also drops the trailing
    // slash, so that the comparison below recognises the same folder.
    const QString folder = QDir::cleanPath(QDir(folder_.root()).absoluteFilePath(*chosen));
    if (folder == folder_.root())
        return;
    const FolderState state = folderState(folder);
    if (state != FolderState::Working && !isToBeMade(state)) {
        platform_.messages.tell(folderLeftAloneText(folder, state)
                                    + QStringLiteral("\n\nChoose the working folder of your labels, or a new or empty "
                                                     "folder for a new one."),
                                MessageBoxes::Icon::Warning);
        return;
    }
    closing_ = true;
    const bool mayLeave = guard_.mayLeave(LeaveLabelGuard::Leaving::Program);
    closing_ = false;
    // The end is checked again because the program may have ended while the questions were open.
    if (!mayLeave || ended())
        return;
    QString error;
    // The new program is started before this one ends or the folder is remembered, so a failed
    // start leaves the user here with the old folder still in use.
    if (!platform_.starter.startDetached(startAgain_.programFile, argumentsForFolder(startAgain_.arguments, folder),
                                         folder_.root(), &error)) {
        platform_.messages.tell(QStringLiteral("Tarnwick could not be started again in %1:\n\n%2")
                                    .arg(QDir::toNativeSeparators(folder), error),
                                MessageBoxes::Icon::Warning);
        return;
    }
    // The new start remembers the folder as it uses it; this is for a start without it.
    (void)rememberWorkingFolder(startAgain_.rememberedFile, folder);
    Q_EMIT endRequested(0);
}

} // namespace tw
