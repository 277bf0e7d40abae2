/*
 * Builds the parts of the program, joins them with Qt signals and takes them down at the end. The
 * constructor prepares the workspace, the leave guard and the start sequence; `start()` then runs
 * `Startup`, which calls back into `makeParts()` for the main window and the controllers. From
 * there on the connections carry the work: a button or menu item reaches a controller, and the
 * controller's signals come back to lock, hide or refresh the main window. The part pointers are
 * null until `makeParts()` has run, so code that can run earlier, `endProgram()` above all, tests
 * them first.
 */
#include "shell/application.h"

#include "document/template_files.h"
#include "editor/ui/editor_controller.h"
#include "editor/ui/editor_panel.h"
#include "editor/ui/field_editor.h"
#include "editor/ui/field_text_entry.h"
#include "editor/ui/label_canvas.h"
#include "editor/ui/label_look_controller.h"
#include "editor/ui/size_bar.h"
#include "online/ui/update_window.h"
#include "online/program_replacement.h"
#include "printing/ui/saved_labels_window.h"
#include "selection/ui/ampico_wizard.h"
#include "selection/ui/large_preview.h"
#include "selection/ui/template_browser.h"
#include "online/ui/online_controller.h"
#include "online/ui/server_tools_controller.h"
#include "online/ui/server_tools_window.h"
#include "platform/platform.h"
#include "platform/print_output.h"
#include "platform/program_end.h"
#include "printing/ui/batch_print.h"
#include "printing/page_canvas.h"
#include "printing/stock_catalogue.h"
#include "printing/ui/printing_controller.h"
#include "printing/ui/saved_labels_controller.h"
#include "printing/ui/utility_sheet_commands.h"
#include "selection/ui/selection_controller.h"
#include "shell/main_window.h"
#include "shell/shell_controller.h"
#include "shell/shell_windows.h"
#include "document/site_links.h"
#include "document/startup_files.h"
#include "document/working_folder_choice.h"
#include "utilities/ui/utilities_controller.h"
#include "utilities/ui/utilities_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>

namespace tw {

namespace {

// Works on its own copy of the list, so the caller's arguments stay as they were. A command line
// of three items comes back as the last two.
QStringList withoutProgram(QStringList arguments)
{
    // `removeFirst()` must not be called on an empty list, and a caller may pass one without even
    // the program name.
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments;
}

} // namespace

// Members are initialised in the order the header declares them, and that order matters here:
// `places_` and `arguments_` have to be ready before `startup_` and `restartArguments_` read them.
// The parameter `arguments` has been moved from by then, so the later initialisers use the member.
// The casts of `*this` are needed because the bases are private and `make_unique` could not do the
// conversion itself.
Application::Application(const Platform &platform, ProgramEnd &programEnd, ProgramPlaces places, QStringList arguments)
    : platform_(platform), programEnd_(programEnd), places_(std::move(places)), arguments_(withoutProgram(std::move(arguments))),
      guard_(std::make_unique<LeaveLabelGuard>(workspace_.session(), workspace_.folder(), platform.messages,
                                               platform.clock, static_cast<SaveForLater &>(*this),
                                               static_cast<ProgramRun &>(*this))),
      windowFit_(platform.screen),
      startup_(
          Startup::Seams{platform.messages, platform.clock, platform.screen, platform.printing, platform.printOutput},
          workspace_, *this, places_, arguments_),
      restartArguments_(restartArguments(arguments_, places_.currentFolder))
{
    // Every window the program opens fits the screen it opens on.
    windowFit_.watchApplication();
    // One box for a run of failed writes; the commands go on with the values they have.
    connect(&workspace_.store(), &SettingsStore::writeFailed, this,
            [this](const QString &message) { platform_.messages.tell(message, MessageBoxes::Icon::Warning); });
}

// Defined here and not in the header because the `unique_ptr` members need the complete types of
// the parts to delete them, and the header only declares those types. Members go in reverse order
// of declaration, so the controllers are destroyed before the main window and the workspace.
Application::~Application() = default;

// This and the next four accessors give null until the part that owns the window has been made, so
// callers have to test the result.
EditorPanel *Application::editorPanel() { return main_ ? &main_->editorPanel() : nullptr; }
InkWarningWindow *Application::inkWarning() { return shell_ ? &shell_->inkWarningWindow() : nullptr; }
SupportWindow *Application::support() { return shell_ ? &shell_->supportWindow() : nullptr; }
UtilitiesWindow *Application::utilities() { return utilities_ ? &utilities_->window() : nullptr; }
BusyWindow *Application::busyWindow() { return editor_ ? &editor_->busyWindow() : nullptr; }

void Application::start()
{
    startup_.run();
}

// The order of the statements is a rule, not a habit: a constructor that takes `*savedLabels_`,
// `*editor_` or `*shell_` dereferences that pointer at once, so the part must already exist.
// Moving a statement up past one it depends on would dereference null. A new part belongs after
// those it refers to, here and in the header's member list.
Startup::Parts Application::makeParts(SplashWindow &splash)
{
    const WorkingFolder &folder = workspace_.folder();
    const Configuration &config = configuration();
    main_ = std::make_unique<MainWindow>(session(), platform_, folder, config.siteName);
    EditorPanel &panel = main_->editorPanel();
    notices_ = std::make_unique<NoticesWindow>(config.makerNotice, main_.get());
    // The conversion to the private base has to happen inside a member function; `make_unique`
    // then only passes the finished reference on. Through it the editor and the shell can ask
    // `ended()`.
    const ProgramRun &run = *this;
    // The sheets the print options and the saved-label window offer, read once a run.
    stocks_ = std::make_unique<StockCatalogue>(folder);
    // The batch print goes where the print options print: their printer, or PDF files.
    savedLabels_ = std::make_unique<SavedLabelsController>(
        session(), settings(), offsets(), catalogue(), platform_.messages, platform_.launcher, config, folder, *guard_,
        makeBatchPrinter(platform_.printOutput, platform_.messages, platform_.clock, folder,
                         [this] { return printing_->target(); }, main_.get()),
        *stocks_, main_.get());
    editor_ = std::make_unique<EditorController>(
        *main_, session(), store(), catalogue(), folder,
        TemplateLoader::Seams{platform_.messages, platform_.inputs, platform_.clock, platform_.screen,
                              platform_.printing},
        config, *guard_, static_cast<SaveForLater &>(*this), *savedLabels_, run);
    shell_ = std::make_unique<ShellController>(
        *main_, splash, platform_, store(), config, folder, *guard_, *editor_, run,
        ShellController::StartAgain{places_.programFile, restartArguments_, rememberedFolderFile(places_.configFolder)});
    // Comes after the saved labels although their batch print needs its target. That circle is
    // broken by the lambda given to `makeBatchPrinter`, which looks at `printing_` only when it is
    // called; it must not be called before this statement is done.
    printing_ = std::make_unique<PrintingController>(
        session(), PrintingStore::inStore(store()), platform_.messages, platform_.launcher, platform_.clock,
        platform_.printOutput,
        PrintingOptions{config.vardellCommand, config.shiftedLargeSheet, config.printer}, config, folder, panel,
        *savedLabels_, *shell_, *stocks_);
    utilitySheets_ = std::make_unique<UtilitySheetCommands>(
        UtilityPrintouts::Seams{platform_.messages, platform_.inputs, platform_.clock, platform_.printing},
        platform_.printOutput, folder, config.printer, main_.get());
    // The utilities are given this object as their `ProgramEnd`, not `programEnd_`. An end they
    // ask for therefore goes through `endProgram()`, which removes the working picture and hides
    // the windows before the real end.
    utilities_ = std::make_unique<UtilitiesController>(
        *main_, catalogue(), folder,
        UtilitiesController::Seams{platform_.messages, platform_.launcher, platform_.starter, platform_.clock}, config,
        *utilitySheets_, *guard_, static_cast<ProgramEnd &>(*this));

    // A copy for the lambda below to own, so that it does not depend on the lifetime of the
    // configuration. When `sitePage` has no page to give, the lambda answers with an empty string.
    const QString siteHost = config.siteHost;
    look_ = std::make_unique<LabelLookController>(
        session(), platform_.messages, platform_.launcher, platform_.screen, platform_.colors, config, folder,
        [siteHost](const QString &path) { return sitePage(siteHost, path).value_or(QString()); }, main_.get());
    selection_ = std::make_unique<SelectionController>(
        catalogue(), session(),
        SelectionController::Seams{platform_.messages, platform_.clock, platform_.screen, platform_.launcher}, folder,
        config.supportAddress, *guard_);

    OnlineController::Setup setup;
    setup.folder = folder;
    setup.siteHost = config.siteHost;
    setup.updateUrl = config.updateUrl;
    setup.updatePublicKey = config.updatePublicKey;
    setup.programVersion = versionNumberText();
    // Must be set before `replacerFile`, which is worked out from it.
    setup.programFile = QCoreApplication::applicationFilePath();
    setup.replacerFile = replacerBeside(setup.programFile);
    setup.restartArguments = restartArguments_;
    online_ = std::make_unique<OnlineController>(
        session(),
        OnlineController::Seams{platform_.messages, platform_.clock, platform_.http, platform_.starter, platform_.beeper,
                                platform_.programFiles},
        setup, *guard_);

    // Dereferences all the controllers made above, so it has to come after the last of them. The
    // signal that follows is sent once the wiring is complete, and its receivers can already use
    // every one of these parts.
    connectParts();
    Q_EMIT mainWindowCreated(main_.get());
    // The returned parts are references; ownership stays with this object.
    return Startup::Parts{*main_, *notices_, *editor_, *utilities_};
}

// Needs `utilities_`, so it may be called only after `makeParts()`. Later calls return the
// controller made by the first one, with the setup read at that time.
ServerToolsController &Application::serverTools()
{
    if (!serverTools_) {
        const Configuration &config = configuration();
        ServerToolsController::Setup setup;
        setup.folder = workspace_.folder();
        setup.uploadHost = config.uploadHost;
        setup.compareHost = config.compareHost;
        setup.uploadUser = config.uploadUser;
        setup.uploadTls = config.uploadTls;
        setup.signingKeyFile = config.signingKeyFile;
        setup.versionText = versionNumberText();
        setup.programFile = QCoreApplication::applicationFilePath();
        setup.siteHost = config.siteHost;
        setup.updateUrl = config.updateUrl;
        serverTools_ = std::make_unique<ServerToolsController>(
            ServerToolsController::Seams{platform_.messages, platform_.clock, platform_.ftp, platform_.credentials,
                                         platform_.passwords, platform_.http},
            std::move(setup));
        // Connected inside the `if` so that it happens once; a second connection would bring the
        // utilities window forward twice for one close.
        connect(serverTools_.get(), &ServerToolsController::closed, utilities_.get(),
                &UtilitiesController::bringWindowToFront);
    }
    return *serverTools_;
}

bool Application::saveForLater()
{
    // The leave guard holds this object from the constructor on, before there are saved labels to
    // save to. Until then the answer is false, meaning nothing was saved.
    return savedLabels_ && savedLabels_->saveToPrintLater();
}

void Application::connectParts()
{
    connect(editor_.get(), &EditorController::loadFinished, shell_.get(), &ShellController::retryPendingClose);
    connect(shell_.get(), &ShellController::endRequested, this, &Application::endProgram);

    connect(notices_.get(), &NoticesWindow::agreed, this, [this](bool dontShowAgain) {
        if (dontShowAgain) {
            settings().noticesAccepted = -1;
            // A failed write is reported by the store; the notices come again next time.
            (void)store().saveSettings();
        }
        // Done for either value of `dontShowAgain`, and also when the settings could not be
        // written: agreeing is enough to start editing.
        main_->editorPanel().setEnabled(true);
    });
    connect(notices_.get(), &NoticesWindow::disagreed, this, [this] { endProgram(0); });

    connectUtilities();
    connectLook();
    connectPrinting();
    connectSavedLabels();
    connectEdgeNote();
    connectSelection();
    connectOnline();
}

void Application::connectUtilities()
{
    UtilitiesController &utilities = *utilities_;
    connect(main_->menus().utilities, &QAction::triggered, &utilities, &UtilitiesController::openUtilities);
    connect(&main_->editorPanel(), &EditorPanel::utilitiesRequested, &utilities, &UtilitiesController::openUtilities);
    // A lambda rather than a direct connection, because connecting to the controller itself would
    // mean making it now. This way it is made when the signal first arrives.
    connect(&utilities, &UtilitiesController::serverToolsRequested, this, [this] { serverTools().open(); });
}

void Application::connectLook()
{
    editor_->attachLook(*look_);
}

void Application::connectPrinting()
{
    EditorPanel &panel = main_->editorPanel();
    PrintingController &printing = *printing_;
    connect(&panel, &EditorPanel::printLabelRequested, &printing, &PrintingController::openPrintOptions);
    connect(main_->menus().printNow, &QAction::triggered, &printing, &PrintingController::openPrintOptions);
    connect(main_->menus().printerCalibration, &QAction::triggered, &printing, &PrintingController::openCalibration);
    // One signal both locks and unlocks, so whatever is switched off for `true` has to be switched
    // back on for `false` in the same place. The menus are locked under `MenuLock::PrintOptions`,
    // a different reason from the one the saved labels use.
    connect(&printing, &PrintingController::editingLocked, this, [this](bool locked) {
        main_->editorPanel().setEnabled(!locked);
        main_->setLabelLocked(locked);
        main_->sizeBar().setEnabled(!locked); // no resize under the print options
        main_->setMenusLocked(MainWindow::MenuLock::PrintOptions, locked);
        // Back from the print options the typing goes on in the text box.
        if (!locked)
            main_->editorPanel().fieldEditor().focusTextBox();
    });
    connect(&printing, &PrintingController::mainWindowLocked, main_.get(), [this](bool locked) { main_->setEnabled(!locked); });
}

void Application::connectSavedLabels()
{
    EditorPanel &panel = main_->editorPanel();
    SavedLabelsController &saved = *savedLabels_;
    connect(&panel, &EditorPanel::savedLabelsRequested, &saved, &SavedLabelsController::openWindow);
    // The signal says whether the menus are enabled while `setMenusLocked` wants to know whether
    // they are locked, hence the negation.
    connect(&saved, &SavedLabelsController::menusEnabledChanged, this,
            [this](bool enabled) { main_->setMenusLocked(MainWindow::MenuLock::SavedLabels, !enabled); });
    connect(&saved, &SavedLabelsController::editRequested, editor_.get(), &EditorController::editSavedLabel);
    connect(&saved, &SavedLabelsController::editorNote, &panel.fieldEditor().textEntry(), &FieldTextEntry::showNote);
}

// A field whose text runs past the label's edge is named in the hint line as the label
// changes, so the user knows before printing that the part outside is cut off.
void Application::connectEdgeNote()
{
    FieldTextEntry &entry = main_->editorPanel().fieldEditor().textEntry();
    const auto check = [this, &entry] {
        // The optional itself is tested, not the number in it, so a field numbered 0 would still
        // be named. With no field past the edge the empty text replaces an earlier note.
        const std::optional<int> field = fieldPastLabelEdge(session().document());
        entry.showEdgeNote(field ? pastLabelEdgeHint(*field) : QString());
    };
    connect(&session(), &LabelSession::fieldsChanged, &entry, check);
    // The same check runs when the whole document is exchanged, so a note about the previous label
    // does not depend on a field edit to be brought up to date.
    connect(&session(), &LabelSession::documentReplaced, &entry, check);
}

void Application::connectSelection()
{
    EditorPanel &panel = main_->editorPanel();
    SelectionController &selection = *selection_;
    // Select Template asks before its browser opens, "Amp" before its choice is loaded; only
    // the browser's opening greys its button and takes the signature off.
    connect(&selection, &SelectionController::editorWizardOpen, main_.get(), [this](bool open) {
        if (open)
            main_->setCursor(Qt::WaitCursor);
        else
            main_->unsetCursor();
    });
    connect(&panel, &EditorPanel::selectTemplateRequested, &selection, &SelectionController::openBrowser);
    connect(main_->menus().openTemplate, &QAction::triggered, &selection, &SelectionController::openBrowser);
    connect(&panel, &EditorPanel::ampRequested, &selection, &SelectionController::openWizard);
    // Both ways of choosing, the browser and the wizard, end in this signal. The name goes into
    // the panel's list before the load is requested.
    connect(&selection, &SelectionController::templateChosen, this, [this](const QString &name) {
        main_->editorPanel().templateList().setText(name);
        editor_->load(LoadRequest::templateNamed(name));
    });
    connect(&selection, &SelectionController::browserOpened, main_.get(), &QWidget::hide);
    connect(&selection, &SelectionController::browserOpened, editor_.get(), &EditorController::templateBrowserOpened);
    // Undoes the hiding done on `browserOpened`. The window is shown first, since a hidden window
    // can be neither raised nor activated to any effect.
    connect(&selection, &SelectionController::browserExited, main_.get(), [this] {
        main_->show();
        main_->raise();
        main_->activateWindow();
    });
    connect(&selection, &SelectionController::catalogueChanged, this,
            [this] { main_->editorPanel().templateList().setNames(catalogue().names()); });
}

void Application::connectOnline()
{
    EditorPanel &panel = main_->editorPanel();
    OnlineController &online = *online_;
    connect(&online, &OnlineController::mainWindowShown, main_.get(), [this](bool shown) {
        main_->setVisible(shown);
        // Hiding leaves the enabled state alone, but showing always enables, so the window cannot
        // come back visible and still locked.
        if (shown)
            main_->setEnabled(true);
    });
    connect(&online, &OnlineController::editorPanelEnabled, &panel, &QWidget::setEnabled);
    QAction *item = main_->menus().onlineUpdates;
    QPushButton &button = panel.onlineUpdatesButton();
    // `QAction` and `QPushButton` have only `QObject` in common, so the loop holds them as that
    // and casts back to reach `setEnabled` and `setToolTip`. Availability is read here, once, when
    // the parts are connected.
    for (QObject *command : {static_cast<QObject *>(item), static_cast<QObject *>(&button)}) {
        if (auto *action = qobject_cast<QAction *>(command)) {
            action->setEnabled(online.available());
            if (!online.available())
                action->setToolTip(noSiteTip);
        } else if (auto *widget = qobject_cast<QWidget *>(command)) {
            widget->setEnabled(online.available());
            if (!online.available())
                widget->setToolTip(noSiteTip);
        }
    }
    connect(item, &QAction::triggered, &online, &OnlineController::openOnlineUpdates);
    connect(&panel, &EditorPanel::onlineUpdatesRequested, &online, &OnlineController::openOnlineUpdates);
    connect(&online, &OnlineController::templatesChanged, this, &Application::rebuildTemplateList);
    // The companion puts the new program in place once this one has gone; the questions
    // were asked before the download.
    connect(&online, &OnlineController::programHandOver, this, [this] { endProgram(0); });
}

void Application::rebuildTemplateList()
{
    // The list is rebuilt before the selection is told of it, so that the selection does not act
    // on the old one.
    utilities_->rebuildListFromPictures();
    selection_->catalogueRebuilt();
}

void Application::endProgram(int exitCode)
{
    // Several paths lead here: the shell, "Disagree", the program hand-over, the utilities and the
    // start sequence. The first call wins; with `endProgram(0)` followed by `endProgram(1)` the
    // exit code stays 0.
    if (ended_)
        return;
    // Set before any window is hidden, so that parts asking `ended()` during the steps below
    // already get true.
    ended_ = true;
    exitCode_ = exitCode;
    // Without a working folder there is no working picture to name. The result of the removal is
    // ignored, as a file that is not there needs no removing.
    if (!workspace_.folder().isEmpty())
        QFile::remove(workspace_.folder().workingPicture());
    if (shell_)
        shell_->hideWindows();
    if (editor_)
        editor_->hideWindows();
    if (utilities_)
        utilities_->hideWindows();
    if (utilitySheets_)
        utilitySheets_->hideWindows();
    if (serverTools_ && serverTools_->window())
        serverTools_->window()->hide();
    // The windows of the subsystems that stand on their own; the others are children of the
    // main window and go with it.
    QList<QWidget *> own;
    if (selection_)
        own << selection_->browser() << selection_->preview() << selection_->wizard();
    if (savedLabels_)
        own << savedLabels_->window();
    if (online_)
        own << online_->window();
    for (QWidget *w : own)
        if (w)
            w->hide();
    // The casts give the list one element type, which the braces need. `notices_` and `main_` are
    // null when the program ends before `makeParts()`.
    for (QWidget *w : {static_cast<QWidget *>(startup_.splash()), static_cast<QWidget *>(notices_.get()),
                       static_cast<QWidget *>(main_.get())}) {
        if (w)
            w->hide();
    }
    // This is the object handed to the constructor. Calling this class's own `end()` instead would
    // lead back to `endProgram()` and return at the `ended_` test without ending anything.
    programEnd_.end(exitCode);
}

} // namespace tw
