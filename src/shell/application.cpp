#include "shell/application.h"

#include "document/template_files.h"
#include "editor/ui/editor_controller.h"
#include "editor/ui/editor_panel.h"
#include "editor/ui/field_editor.h"
#include "editor/ui/label_canvas.h"
#include "editor/ui/label_look_controller.h"
#include "editor/ui/size_bar.h"
#include "online/ui/update_window.h"
#include "printing/ui/saved_labels_window.h"
#include "selection/ui/ampico_wizard.h"
#include "selection/ui/large_preview.h"
#include "selection/ui/template_browser.h"
#include "online/ui/online_controller.h"
#include "platform/platform.h"
#include "platform/print_output.h"
#include "platform/program_end.h"
#include "printing/ui/batch_print.h"
#include "printing/ui/printing_controller.h"
#include "printing/ui/saved_labels_controller.h"
#include "selection/ui/selection_controller.h"
#include "shell/main_window.h"
#include "shell/shell_controller.h"
#include "shell/shell_windows.h"
#include "document/site_links.h"
#include "document/startup_files.h"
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

constexpr qint64 splashMs = 5000;

} // namespace

Application::Application(const Platform &platform, ProgramEnd &programEnd, QString startFolder, QStringList arguments)
    : platform_(platform), programEnd_(programEnd), startFolder_(QDir(startFolder).absolutePath()),
      arguments_(std::move(arguments)),
      guard_(std::make_unique<LeaveLabelGuard>(workspace_.session(), workspace_.folder(), platform.messages, platform.clock))
{
    if (!arguments_.isEmpty())
        arguments_.removeFirst();
    guard_->setStopWaiting([this] { return ended_; });
    // One box for a run of failed writes; the commands go on with the values they have.
    connect(&workspace_.store(), &SettingsStore::writeFailed, this,
            [this](const QString &message) { platform_.messages.tell(message, MessageBoxes::Icon::Warning); });
}

Application::~Application() = default;

EditorPanel *Application::editorPanel() { return main_ ? &main_->editorPanel() : nullptr; }
InkWarningWindow *Application::inkWarning() { return shell_ ? &shell_->inkWarningWindow() : nullptr; }
SupportWindow *Application::support() { return shell_ ? &shell_->supportWindow() : nullptr; }
UtilitiesWindow *Application::utilities() { return utilities_ ? &utilities_->window() : nullptr; }
BusyWindow *Application::busyWindow() { return editor_ ? &editor_->busyWindow() : nullptr; }

// ---- Start-up ----------------------------------------------------------------------------

void Application::start()
{
    if (!stageOne() || ended_)
        return;
    stageTwo();
}

bool Application::findSettings()
{
    workspace_.moveTo(startFolder_);
    Configuration &configuration = workspace_.configuration();
    configuration = loadConfiguration(workingFolder(), arguments_);
    SettingsReadResult read = store().readSettings();
    if (read.status == SettingsReadStatus::Missing) {
        // The first start may come from another folder: the installer's note names the
        // installation folder, which is the working folder from now on.
        const QString startSiteName = configuration.siteName;
        const auto note = readInstallerNote(configuration.installerNote);
        if (note && !note->installFolder.isEmpty()) {
            workspace_.moveTo(QDir::fromNativeSeparators(note->installFolder));
            configuration = loadConfiguration(workingFolder(), arguments_);
            read = store().readSettings();
        }
        if (!note || read.status == SettingsReadStatus::Missing) {
            fatal(QStringLiteral("A Fatal Error has occurred!                \n"
                                 "Please contact tech support via:            \n\n")
                  + (configuration.siteName.isEmpty() ? startSiteName : configuration.siteName));
            return false;
        }
    }
    startCounted_ = read.status == SettingsReadStatus::Ok;
    return true;
}

bool Application::stageOne()
{
    splash_ = std::make_unique<SplashWindow>();
    splash_->showStarting();
    centreOnScreen(*splash_, platform_.screen);
    splashDeadline_ = platform_.clock.nowMs() + splashMs;
    platform_.clock.letEventsRun();

    if (!findSettings())
        return false;
    createWindows();
    main_->setOuterSizeTwips(9870, 4095);
    showConfigurationWarnings();

    if (!startCounted_) {
        // A settings file that cannot be read whole is not counted or rewritten, so that
        // what it held is not lost; the run goes on without the maker's commands.
        workspace_.configuration().authorMode = false;
        return true;
    }
    settings().runCount += 1;
    // A failed write is reported by the store; the start goes on.
    (void)store().saveSettings();
    main_->setWindowTitle(mainWindowCaption());
    return true;
}

void Application::showConfigurationWarnings()
{
    const QStringList &warnings = configuration().warnings;
    if (warnings.isEmpty())
        return;
    platform_.messages.tell(QStringLiteral("Some of the configuration was not used:\n\n") + warnings.join(QLatin1Char('\n')),
                            MessageBoxes::Icon::Warning);
}

void Application::createWindows()
{
    const WorkingFolder &folder = workspace_.folder();
    const Configuration &config = configuration();
    main_ = std::make_unique<MainWindow>(session(), platform_, folder.root(), config.siteName);
    EditorPanel &panel = main_->editorPanel();
    notices_ = std::make_unique<NoticesWindow>(config.makerNotice, main_.get());
    shell_ = std::make_unique<ShellController>(*main_, *splash_, platform_, store(), config, folder, *guard_);
    editor_ = std::make_unique<EditorController>(*main_, session(), store(), catalogue(), folder, platform_, config,
                                                 *guard_);
    utilities_ = std::make_unique<UtilitiesController>(*main_, catalogue(), folder, platform_, config, *guard_,
                                                       [this](int exitCode) { endProgram(exitCode); });

    const QString siteHost = config.siteHost;
    look_ = std::make_unique<LabelLookController>(
        session(), platform_, platform_.colors, config, folder.root(),
        [siteHost](const QString &path) { return sitePage(siteHost, path).value_or(QString()); }, main_.get(), &panel);
    printing_ = std::make_unique<PrintingController>(
        session(), PrintingStore::inStore(store()), platform_, platform_.printOutput,
        PrintingOptions{config.vardellCommand, config.shiftedLargeSheet, config.printer}, config, folder.root(), panel);
    savedLabels_ = std::make_unique<SavedLabelsController>(session(), settings(), offsets(), catalogue(), platform_,
                                                           config, folder.root());
    savedLabels_->setMainWindow(main_.get());
    selection_ = std::make_unique<SelectionController>(catalogue(), session(), platform_, folder.root(),
                                                       config.supportAddress);

    OnlineController::Setup setup;
    setup.workingFolder = folder.root();
    setup.siteHost = config.siteHost;
    setup.updateUrl = config.updateUrl;
    setup.updatePublicKey = config.updatePublicKey;
    setup.programVersion = versionNumberText();
    setup.programFile = QCoreApplication::applicationFilePath();
    setup.replacerFile = replacerBeside(setup.programFile);
    online_ = std::make_unique<OnlineController>(
        session(),
        OnlineController::Seams{platform_.messages, platform_.clock, platform_.http, platform_.starter, platform_.beeper},
        setup);
    online_->setMainWindow(main_.get());
    online_->setEditorPanel(&panel);

    connectParts();
    Q_EMIT mainWindowCreated(main_.get());
}

void Application::connectParts()
{
    const auto ended = [this] { return ended_; };
    shell_->setEnded(ended);
    editor_->setEnded(ended);
    shell_->setBusy([this] { return editor_->isLoading(); });
    connect(editor_.get(), &EditorController::loadFinished, shell_.get(), &ShellController::retryPendingClose);
    connect(shell_.get(), &ShellController::endRequested, this, &Application::endProgram);
    connect(editor_.get(), &EditorController::endRequested, this, &Application::endProgram);

    connect(notices_.get(), &NoticesWindow::agreed, this, [this](bool dontShowAgain) {
        if (dontShowAgain) {
            settings().noticesAccepted = -1;
            // A failed write is reported by the store; the notices come again next time.
            (void)store().saveSettings();
        }
        main_->editorPanel().setEnabled(true);
    });
    connect(notices_.get(), &NoticesWindow::disagreed, this, [this] { endProgram(0); });

    connectLook();
    connectPrinting();
    connectSavedLabels();
    connectSelection();
    connectOnline();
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
    connect(&printing, &PrintingController::editingLocked, this, [this](bool locked) {
        main_->editorPanel().setEnabled(!locked);
        main_->canvas().setEnabled(!locked);
        main_->sizeBar().setEnabled(!locked); // no resize under the print options
        main_->setMenusLocked(MainWindow::MenuLock::PrintOptions, locked);
        // Back from the print options the typing goes on in the text box.
        if (!locked)
            main_->editorPanel().fieldEditor().focusTextBox();
    });
    connect(&printing, &PrintingController::mainWindowLocked, main_.get(), [this](bool locked) { main_->setEnabled(!locked); });
    connect(&printing, &PrintingController::inkWarningWanted, shell_.get(), &ShellController::showInkWarning);
    printing.setInkWarningShown([this] { return shell_->inkWarningWindow().isVisible(); });
    printing.setSavedLabelCheck([this] { (void)savedLabels_->changeCheck(ChangeCheckForm::YesNo); });
}

void Application::connectSavedLabels()
{
    EditorPanel &panel = main_->editorPanel();
    SavedLabelsController &saved = *savedLabels_;
    editor_->setSaveForLater([this] { return savedLabels_->saveToPrintLater(); });
    connect(&panel, &EditorPanel::savedLabelsRequested, &saved, &SavedLabelsController::openWindow);
    connect(&saved, &SavedLabelsController::menusEnabledChanged, this,
            [this](bool enabled) { main_->setMenusLocked(MainWindow::MenuLock::SavedLabels, !enabled); });
    editor_->attachSavedLabels(saved);
    // The batch print goes where the print options print: their printer, or PDF files.
    saved.setBatchPrinter(makeBatchPrinter(platform_.printOutput, platform_, workspace_.folder().root(),
                                           [this] { return printing_->target(); }, main_.get()));
}

void Application::connectSelection()
{
    EditorPanel &panel = main_->editorPanel();
    SelectionController &selection = *selection_;
    // Select Template asks before its browser opens, "Amp" before its choice is loaded; only
    // the browser's opening greys its button and takes the signature off.
    selection.setLeaveGuard([this] { return editor_->mayLeaveLabel(); });
    selection.setMainWindow(main_.get());
    connect(&panel, &EditorPanel::selectTemplateRequested, &selection, &SelectionController::openBrowser);
    connect(main_->menus().openTemplate, &QAction::triggered, &selection, &SelectionController::openBrowser);
    connect(&panel, &EditorPanel::ampRequested, &selection, &SelectionController::openWizard);
    connect(&selection, &SelectionController::templateChosen, this, [this](const QString &name) {
        main_->editorPanel().templateList().setText(name);
        editor_->load(LoadRequest::templateNamed(name));
    });
    connect(&selection, &SelectionController::browserOpened, main_.get(), &QWidget::hide);
    connect(&selection, &SelectionController::browserOpened, editor_.get(), &EditorController::templateBrowserOpened);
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
    online.setLeaveGuard([this] { return guard_->mayLeave(LeaveLabelGuard::Leaving::Program); });
    QAction *item = main_->menus().onlineUpdates;
    QPushButton &button = panel.onlineUpdatesButton();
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
    utilities_->rebuildListFromPictures();
    selection_->catalogueRebuilt();
}

void Application::stageTwo()
{
    EditorState &ed = session().editor;
    EditorPanel &panel = main_->editorPanel();
    FieldEditor &fields = panel.fieldEditor();
    const WorkingFolder &folder = workspace_.folder();

    main_->winId(); // the frame can only be asked of a window the system knows
    main_->setFrameExtraHeight(main_->measureFrameExtraHeight());

    removeObsoleteTemplateFiles(folder.templates());
    platform_.clock.letEventsRun();
    workspace_.rebuildCatalogueFromThumbnails();
    panel.templateList().setNames(catalogue().names());

    store().readOffsets();
    main_->applyEmptyLayout(main_->frameExtraHeight());

    // Labels print to a printer of the system or into PDF files, which need only the fonts
    // the system has; the program cannot print at all only when it has neither.
    const auto fonts = platform_.printing.fontNames();
    const bool pdfWorks = fonts && !fonts->isEmpty();
    if (!pdfWorks && platform_.printOutput.printers().isEmpty()) {
        fatal(QStringLiteral("There does not appear to be a printer available to this application.\n\n"
                             "If you feel this is incorrect, please check your system setup or\n"
                             "contact your system administrator"));
        return;
    }
    fields.setFontNames(FieldEditor::dofonts(fonts.value_or(QStringList())));

    platform_.clock.waitUntil(splashDeadline_);
    splash_->hide();

    if (startCounted_ && settings().runCount == 0) {
        firstRun();
        if (ended_)
            return;
    }

    if (!ensureDataFolders(folder.root()))
        platform_.messages.tell(QStringLiteral("The folders for saved labels and signatures (small, large, sigs) could not "
                                               "all be made in %1.\n\nLabels and signatures cannot be saved there.")
                                    .arg(QDir::toNativeSeparators(folder.root())),
                                MessageBoxes::Icon::Warning);

    panel.setEnabled(false);
    if (settings().noticesAccepted != 0) {
        panel.setEnabled(true);
    } else {
        centreOnScreen(*notices_, platform_.screen);
        notices_->present(settings().runCount > 10);
        centreOnScreen(*notices_, platform_.screen);
        platform_.clock.waitFor([this] { return ended_ || !notices_->isVisible(); });
        if (ended_)
            return;
    }

    fields.fillSpecialCharacters();
    panel.saveTemplateButton().setEnabled(false);
    main_->menus().saveTemplate->setEnabled(false);
    panel.utilitiesButton().setEnabled(true);
    fields.setAuthorMode(configuration().authorMode);
    if (configuration().authorMode)
        fields.setAuthorMarker(QStringLiteral("???"));

    session().edit(EditMarks::none(), [](LabelDocument &doc) {
        doc.signatureFile.clear();
        doc.textureShown = false;
    });
    ed.selectedField = -1;
    panel.templateList().setText(settings().lastTemplate);
    editor_->load(LoadRequest::templateNamed(settings().lastTemplate));
    // Nothing could be loaded (no template at all): the window comes up empty rather than
    // leaving the program running unseen.
    if (!ended_ && !main_->isVisible()) {
        main_->show();
        main_->centre();
    }
}

void Application::firstRun()
{
    EditorPanel &panel = main_->editorPanel();
    panel.setEnabled(false);
    const auto note = readInstallerNote(configuration().installerNote);
    const QString source = note ? QDir::fromNativeSeparators(note->installSource) : QString();
    QFile::remove(configuration().installerNote);

    const QPoint corner = main_->mapToGlobal(main_->centralWidget() ? main_->centralWidget()->geometry().topLeft() : QPoint());
    utilities_->runFirstRun(sourceRootOf(source), corner);
    UtilitiesWindow &window = utilities_->window();
    platform_.clock.waitFor([this, &window] { return ended_ || !window.isVisible(); });
    if (ended_)
        return;
    platform_.messages.tell(QStringLiteral("Installation has been completed successfully!\n"
                                           "Thank you for your purchase!\n\n"
                                           "If you installed the program from a CD,\n"
                                           "you may now remove the CD from the drive."));
}

void Application::fatal(const QString &message)
{
    if (splash_)
        splash_->hide();
    platform_.messages.tell(message, MessageBoxes::Icon::Critical);
    endProgram(1);
}

void Application::endProgram(int exitCode)
{
    if (ended_)
        return;
    ended_ = true;
    exitCode_ = exitCode;
    if (!workspace_.folder().isEmpty())
        QFile::remove(workspace_.folder().workingPicture());
    if (shell_)
        shell_->hideWindows();
    if (editor_)
        editor_->hideWindows();
    if (utilities_)
        utilities_->hideWindows();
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
    for (QWidget *w : {static_cast<QWidget *>(splash_.get()), static_cast<QWidget *>(notices_.get()),
                       static_cast<QWidget *>(main_.get())}) {
        if (w)
            w->hide();
    }
    programEnd_.end(exitCode);
}

} // namespace tw
