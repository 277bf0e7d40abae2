#include "shell/application.h"

#include "document/template_files.h"
#include "editor/editor_panel.h"
#include "editor/field_editor.h"
#include "editor/label_canvas.h"
#include "editor/size_bar.h"
#include "platform/busy_pointer.h"
#include "platform/platform.h"
#include "platform/program_end.h"
#include "shell/main_window.h"
#include "shell/shell_windows.h"
#include "shell/site_links.h"
#include "shell/startup_files.h"
#include "utilities/utilities_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

namespace tw {

namespace {

constexpr qint64 splashMs = 5000;

QString changesQuestion(const QString &templateName)
{
    return QStringLiteral("You have made changes to ") + templateName + QStringLiteral("\n\nDo you wish to save the changes?");
}

QString savedLabelQuestion()
{
    return QStringLiteral("You have made change to a label you previously saved for\nprinting at a later time.\n\n"
                          "Do you wish to save your changes to this label");
}

} // namespace

Application::Application(const Platform &platform, ProgramEnd &programEnd, QString startFolder, QStringList arguments)
    : platform_(platform), programEnd_(programEnd), startFolder_(QDir(startFolder).absolutePath()),
      arguments_(std::move(arguments))
{
    if (!arguments_.isEmpty())
        arguments_.removeFirst();
}

Application::~Application() = default;

EditorPanel *Application::editorPanel()
{
    return main_ ? &main_->editorPanel() : nullptr;
}

// ---- Start-up ----------------------------------------------------------------------------

void Application::start()
{
    if (!stageOne() || ended_)
        return;
    stageTwo();
}

bool Application::findSettings()
{
    workingFolder_ = startFolder_;
    configuration_ = loadConfiguration(workingFolder_, arguments_);
    SettingsReadResult read = readSettings(settingsPath(workingFolder_), settings_);
    if (read.status == SettingsReadStatus::Missing) {
        // The first start may come from another folder: the installer's note names the
        // installation folder, which is the working folder from now on.
        const QString startSiteName = configuration_.siteName;
        const auto note = readInstallerNote(configuration_.installerNote);
        if (note && !note->installFolder.isEmpty()) {
            workingFolder_ = QDir(QDir::fromNativeSeparators(note->installFolder)).absolutePath();
            configuration_ = loadConfiguration(workingFolder_, arguments_);
            read = readSettings(settingsPath(workingFolder_), settings_);
        }
        if (!note || read.status == SettingsReadStatus::Missing) {
            fatal(QStringLiteral("A Fatal Error has occurred!                \n"
                                 "Please contact tech support via:            \n\n")
                  + (configuration_.siteName.isEmpty() ? startSiteName : configuration_.siteName));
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

    if (!startCounted_) {
        // A settings file that cannot be read whole is not counted or rewritten, so that
        // what it held is not lost; the run goes on without the maker's commands.
        configuration_.authorMode = false;
        return true;
    }
    settings_.runCount += 1;
    writeSettings(settingsPath(workingFolder_), settings_);
    session_.editor.authorMode = configuration_.authorMode;
    main_->setWindowTitle(mainWindowCaption());
    return true;
}

void Application::createWindows()
{
    const bool siteKnown = sitePage(configuration_.siteHost).has_value();
    main_ = std::make_unique<MainWindow>(session_, platform_, workingFolder_, configuration_.siteName);
    busy_ = std::make_unique<BusyWindow>(main_.get());
    notices_ = std::make_unique<NoticesWindow>(configuration_.makerNotice, main_.get());
    inkWarning_ = std::make_unique<InkWarningWindow>(main_.get());
    // Disabling the main window would disable its child windows too: these stand alone.
    support_ = std::make_unique<SupportWindow>(configuration_.siteName, siteKnown);
    utilities_ = std::make_unique<UtilitiesWindow>(platform_, workingFolder_, main_.get());
    LoaderView &view = *this;
    loader_ = std::make_unique<TemplateLoader>(session_, settings_, catalogue_, platform_, view, workingFolder_);
    connectCommands();
    Q_EMIT mainWindowCreated(main_.get());
}

void Application::connectCommands()
{
    const MainWindow::Menus &m = main_->menus();
    EditorPanel &panel = main_->editorPanel();
    const bool siteKnown = sitePage(configuration_.siteHost).has_value();

    connect(m.saveTemplate, &QAction::triggered, this, &Application::saveTemplate);
    connect(m.revert, &QAction::triggered, this, &Application::revert);
    connect(m.saveForLater, &QAction::triggered, this, &Application::saveLabelForLater);
    m.saveForLater->setEnabled(bool(saveForLater_));
    connect(m.exit, &QAction::triggered, this, &Application::exitAtOnce);
    connect(m.utilities, &QAction::triggered, this, &Application::openUtilities);
    connect(m.localHelp, &QAction::triggered, this, &Application::openLocalHelp);
    connect(m.onlineHelp, &QAction::triggered, this, &Application::openOnlineHelp);
    connect(m.support, &QAction::triggered, this, &Application::showSupport);
    connect(m.visit, &QAction::triggered, this, &Application::visitSite);
    connect(m.about, &QAction::triggered, this, &Application::showAbout);
    // Without a configured site there is nothing to open.
    m.onlineHelp->setEnabled(siteKnown);
    m.visit->setEnabled(siteKnown);

    connect(main_.get(), &MainWindow::closeRequested, this, &Application::requestClose);
    connect(&panel, &EditorPanel::loadRequested, this, [this] { loadTemplate(); });
    connect(&panel, &EditorPanel::saveTemplateRequested, this, &Application::saveTemplate);
    connect(&panel, &EditorPanel::utilitiesRequested, this, &Application::openUtilities);
    connect(&panel, &EditorPanel::exitRequested, this, &Application::exitAtOnce);
    connect(&panel, &EditorPanel::selectTemplateRequested, this, &Application::selectTemplate);

    connect(notices_.get(), &NoticesWindow::agreed, this, [this](bool dontShowAgain) {
        if (dontShowAgain) {
            settings_.noticesAccepted = -1;
            writeSettings(settingsPath(workingFolder_), settings_);
        }
        main_->editorPanel().setEnabled(true);
    });
    connect(notices_.get(), &NoticesWindow::disagreed, this, [this] { endProgram(0); });
    connect(inkWarning_.get(), &InkWarningWindow::dismissed, this, [this](bool dontRemind) {
        if (dontRemind) {
            settings_.inkWarningOff = -1;
            writeSettings(settingsPath(workingFolder_), settings_);
        }
    });
    connect(support_.get(), &SupportWindow::logOnRequested, this, &Application::visitSite);
    connect(support_.get(), &SupportWindow::dismissed, this, [this] {
        main_->setEnabled(true);
        main_->raise();
        main_->activateWindow();
    });
    connect(splash_.get(), &SplashWindow::dismissed, this, [this] {
        if (main_->isEnabled())
            return; // the splash of the start, clicked away early
        main_->setEnabled(true);
        main_->raise();
        main_->activateWindow();
    });
    connect(utilities_.get(), &UtilitiesWindow::exited, this, [this] { main_->editorPanel().raise(); });
    connect(utilities_.get(), &UtilitiesWindow::importAborted, this, [this] { main_->editorPanel().setEnabled(true); });
    connect(utilities_.get(), &UtilitiesWindow::templatesCopied, this, &Application::rebuildListFromPictures);
}

void Application::stageTwo()
{
    EditorState &ed = session_.editor;
    EditorPanel &panel = main_->editorPanel();
    FieldEditor &fields = panel.fieldEditor();

    main_->winId(); // the frame can only be asked of a window the system knows
    ed.frameExtraHeight = main_->measureFrameExtraHeight();

    removeObsoleteTemplateFiles(templatesFolder(workingFolder_));
    platform_.clock.letEventsRun();
    catalogue_.buildFromThumbnails(templatesFolder(workingFolder_));
    panel.templateList().setNames(catalogue_.names());

    offsets_ = readOffsets(offsetsPath(workingFolder_));
    main_->applyEmptyLayout(ed.frameExtraHeight);

    const auto fonts = platform_.printing.fontNames();
    if (!fonts || fonts->isEmpty()) {
        fatal(QStringLiteral("There does not appear to be a printer available to this application.\n\n"
                             "If you feel this is incorrect, please check your system setup or\n"
                             "contact your system administrator"));
        return;
    }
    fields.setFontNames(FieldEditor::dofonts(*fonts));

    platform_.clock.waitUntil(splashDeadline_);
    splash_->hide();

    if (startCounted_ && settings_.runCount == 0) {
        firstRun();
        if (ended_)
            return;
    }

    ensureDataFolders(workingFolder_);

    panel.setEnabled(false);
    if (settings_.noticesAccepted != 0) {
        panel.setEnabled(true);
    } else {
        centreOnScreen(*notices_, platform_.screen);
        notices_->present(settings_.runCount > 10);
        centreOnScreen(*notices_, platform_.screen);
        platform_.clock.waitFor([this] { return ended_ || !notices_->isVisible(); });
        if (ended_)
            return;
    }

    fields.fillSpecialCharacters();
    panel.saveTemplateButton().setEnabled(false);
    main_->menus().saveTemplate->setEnabled(false);
    panel.utilitiesButton().setEnabled(true);
    fields.setAuthorMode(ed.authorMode);
    if (ed.authorMode)
        fields.setAuthorMarker(QStringLiteral("???"));

    ed.signatureShown = false;
    ed.textureShown = false;
    ed.selectedField = -1;
    panel.templateList().setText(settings_.lastTemplate);
    loadTemplate();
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
    const auto note = readInstallerNote(configuration_.installerNote);
    const QString source = note ? QDir::fromNativeSeparators(note->installSource) : QString();
    QFile::remove(configuration_.installerNote);

    const QPoint corner = main_->mapToGlobal(main_->centralWidget() ? main_->centralWidget()->geometry().topLeft() : QPoint());
    utilities_->runFirstRun(sourceRootOf(source), corner);
    platform_.clock.waitFor([this] { return ended_ || !utilities_->isVisible(); });
    if (ended_)
        return;
    platform_.messages.tell(QStringLiteral("Installation has been completed successfully!\n"
                                           "Thank you for your purchase!\n\n"
                                           "If you installed the program from a CD,\n"
                                           "you may now remove the CD from the drive."));
}

void Application::rebuildListFromPictures()
{
    catalogue_.buildFromPictures(templatesFolder(workingFolder_));
    main_->editorPanel().templateList().setNames(catalogue_.names());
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
    if (!workingFolder_.isEmpty())
        QFile::remove(workingPicturePath(workingFolder_));
    for (QWidget *w : {static_cast<QWidget *>(splash_.get()), static_cast<QWidget *>(busy_.get()),
                       static_cast<QWidget *>(notices_.get()), static_cast<QWidget *>(inkWarning_.get()),
                       static_cast<QWidget *>(support_.get()), static_cast<QWidget *>(utilities_.get()),
                       static_cast<QWidget *>(main_.get())}) {
        if (w)
            w->hide();
    }
    programEnd_.end(exitCode);
}

// ---- Commands ----------------------------------------------------------------------------

TemplateLoader::Result Application::loadTemplate()
{
    if (!loader_ || ended_)
        return TemplateLoader::Result::NothingToLoad;
    return loader_->load();
}

void Application::exitAtOnce()
{
    if (!main_ || !main_->editorPanel().exitButton().isEnabled())
        return;
    endProgram(0);
}

void Application::requestClose()
{
    if (!main_ || ended_)
        return;
    EditorPanel &panel = main_->editorPanel();
    // During the first-run import and the notices the program cannot be closed.
    if (!panel.isEnabled())
        return;
    // A second close asked for while a question below waits for a save is dropped.
    if (platform_.clock.isWaiting())
        return;
    panel.saveTemplateButton().setFocus();
    EditorState &ed = session_.editor;
    MessageBoxes &messages = platform_.messages;

    if (ed.editingSavedLabel && ed.layoutChanged) {
        ed.layoutChanged = false;
        if (messages.ask(savedLabelQuestion(), MessageBoxes::Buttons::YesNo) == MessageBoxes::Answer::Yes && saveForLater_) {
            BusyPointer busy;
            if (saveForLater_())
                platform_.clock.waitFor([&] { return ended_ || ed.savedForLaterMark; });
        }
        ed.editingSavedLabel = false;
    } else if (ed.layoutChanged) {
        const auto answer = messages.ask(changesQuestion(ed.currentTemplate), MessageBoxes::Buttons::YesNoCancel);
        if (answer == MessageBoxes::Answer::Cancel)
            return;
        if (answer == MessageBoxes::Answer::Yes) {
            QString error;
            if (!saveit(session_, workingFolder_, &error)) {
                // Ending now would throw the changes away.
                messages.tell(QStringLiteral("The changes to %1 could not be saved:\n\n%2").arg(ed.currentTemplate, error),
                              MessageBoxes::Icon::Warning);
                return;
            }
        }
        ed.layoutChanged = false;
    }
    exitAtOnce();
}

void Application::setSaveForLater(std::function<bool()> saveForLater)
{
    saveForLater_ = std::move(saveForLater);
    if (main_)
        main_->menus().saveForLater->setEnabled(bool(saveForLater_));
}

void Application::saveLabelForLater()
{
    if (saveForLater_ && !ended_)
        saveForLater_();
}

void Application::saveTemplate()
{
    if (!main_ || session_.editor.currentTemplate.isEmpty())
        return;
    session_.editor.layoutChanged = true;
    QString error;
    if (!saveit(session_, workingFolder_, &error))
        platform_.messages.tell(QStringLiteral("The template %1 could not be saved:\n\n%2").arg(session_.editor.currentTemplate, error),
                                MessageBoxes::Icon::Warning);
}

void Application::revert()
{
    if (!main_)
        return;
    if (platform_.messages.ask(QStringLiteral("Verify you wish to revert to the last saved copy of this label"),
                               MessageBoxes::Buttons::YesNo)
        != MessageBoxes::Answer::Yes)
        return;
    const int index = catalogue_.indexOf(session_.editor.currentTemplate);
    main_->canvas().setSignatureRect(QRectF());
    main_->editorPanel().templateList().setText(index >= 0 ? catalogue_.at(index) : QString());
    loadTemplate();
}

bool Application::selectTemplate()
{
    EditorState &ed = session_.editor;
    MessageBoxes &messages = platform_.messages;
    using A = MessageBoxes::Answer;
    if (ed.editingSavedLabel && ed.layoutChanged) {
        const A answer = messages.ask(savedLabelQuestion(), MessageBoxes::Buttons::YesNoCancel);
        if (answer == A::Cancel)
            return false;
        ed.layoutChanged = false;
        if (answer == A::Yes && saveForLater_) {
            BusyPointer busy;
            if (saveForLater_())
                platform_.clock.waitFor([&] { return ended_ || ed.savedForLaterMark; });
        }
        ed.editingSavedLabel = false;
    } else if (ed.layoutChanged) {
        const A answer = messages.ask(changesQuestion(ed.currentTemplate), MessageBoxes::Buttons::YesNoCancel);
        if (answer == A::Cancel)
            return false;
        if (answer == A::Yes) {
            QString error;
            if (!saveit(session_, workingFolder_, &error)) {
                messages.tell(QStringLiteral("The changes to %1 could not be saved:\n\n%2").arg(ed.currentTemplate, error),
                              MessageBoxes::Icon::Warning);
                return false;
            }
        }
    }
    ed.editingSavedLabel = false;
    ed.signatureShown = false;
    ed.signatureFile.clear();
    return true;
}

void Application::openUtilities()
{
    if (!main_)
        return;
    EditorPanel &panel = main_->editorPanel();
    const QRect over(panel.mapToGlobal(QPoint(0, 0)), panel.size());
    utilities_->openOver(main_->isVisible() ? over : QRect(), session_.editor.authorMode);
}

void Application::openLocalHelp()
{
    platform_.launcher.open(QDir(workingFolder_).filePath(QStringLiteral("instructions/main_instructions.html")));
}

void Application::openOnlineHelp()
{
    if (const auto page = sitePage(configuration_.siteHost, onlineHelpPath))
        platform_.launcher.open(*page);
}

void Application::visitSite()
{
    if (const auto page = sitePage(configuration_.siteHost))
        platform_.launcher.open(*page);
}

void Application::showSupport()
{
    if (!main_)
        return;
    main_->setEnabled(false);
    centreOnScreen(*support_, platform_.screen);
    support_->show();
    support_->raise();
    support_->activateWindow();
}

void Application::showAbout()
{
    if (!main_)
        return;
    main_->setEnabled(false);
    splash_->showAbout();
    centreOnScreen(*splash_, platform_.screen);
}

void Application::showInkWarning()
{
    if (!inkWarning_ || settings_.inkWarningOff != 0)
        return;
    inkWarning_->present();
    centreOnScreen(*inkWarning_, platform_.screen);
}

void Application::setLabelCommandsEnabled(bool enabled)
{
    main_->editorPanel().fieldEditor().setLabelLoaded(enabled);
    main_->menus().revert->setEnabled(enabled);
}

// ---- The loader's windows ----------------------------------------------------------------

QString Application::listText() const
{
    return main_->editorPanel().templateList().text();
}

void Application::setListText(const QString &text)
{
    main_->editorPanel().templateList().setText(text);
}

void Application::showBusy(const QString &text)
{
    main_->hide();
    main_->canvas().setTexture(QImage());
    busy_->setText(text);
    busy_->show();
    centreOnScreen(*busy_, platform_.screen);
    busy_->raise();
}

void Application::abandonBusy()
{
    busy_->hide();
    main_->show();
}

void Application::applyGeometry(const LoaderGeometry &geometry, const QString &sizeText, const QString &classText)
{
    main_->sizeBar().setTexts(sizeText, classText);
    main_->applyLoaderGeometry(geometry, session_.editor.frameExtraHeight);
}

void Application::setPictures(const QImage &picture, const QImage &texture)
{
    main_->canvas().setPicture(picture);
    main_->canvas().setTexture(texture);
    main_->canvas().setOutlineShown(true);
}

void Application::setPlainPictureMarker(bool shown)
{
    main_->editorPanel().setPlainPictureMarkerShown(shown);
}

void Application::labelLoaded()
{
    main_->editorPanel().fieldEditor().refreshFromDocument();
    setLabelCommandsEnabled(true);
}

void Application::showLoadedLabel()
{
    EditorPanel &panel = main_->editorPanel();
    panel.show();
    main_->sizeBar().show();
    busy_->hide();
    main_->show();
    main_->raise();
    main_->activateWindow();
    panel.saveTemplateButton().setEnabled(true);
    main_->menus().saveTemplate->setEnabled(true);
    if (!frameMeasuredShown_) {
        // Only a window on the screen has its real frame; the first load measures it again
        // and lays the windows out anew when it differs from the guess before.
        frameMeasuredShown_ = true;
        platform_.clock.letEventsRun();
        const int measured = main_->measureFrameExtraHeight();
        if (measured != session_.editor.frameExtraHeight) {
            session_.editor.frameExtraHeight = measured;
            const LabelDocument &doc = session_.document;
            main_->applyLoaderGeometry(tw::loaderGeometry(doc.height.mm, doc.width.mm, measured), measured);
        }
    }
}

void Application::setAuthorMarker(const QString &caption)
{
    main_->editorPanel().fieldEditor().setAuthorMarker(caption);
}

void Application::focusResize()
{
    main_->sizeBar().resizeButton().setFocus();
}

void Application::focusTextBox()
{
    main_->editorPanel().fieldEditor().focusTextBox();
}

void Application::endProgram()
{
    endProgram(1);
}

} // namespace tw
