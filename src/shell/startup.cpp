#include "shell/startup.h"

#include "document/startup_files.h"
#include "editor/ui/editor_controller.h"
#include "editor/ui/editor_panel.h"
#include "editor/ui/field_editor.h"
#include "platform/clock.h"
#include "platform/message_boxes.h"
#include "platform/print_output.h"
#include "platform/printing_service.h"
#include "platform/screen.h"
#include "shell/main_window.h"
#include "shell/shell_windows.h"
#include "utilities/ui/utilities_controller.h"
#include "utilities/ui/utilities_window.h"
#include "workspace/workspace.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace tw {

namespace {

constexpr qint64 splashMs = 5000;

} // namespace

Startup::Startup(Seams seams, Workspace &workspace, Root &root, QString startFolder, QStringList arguments)
    : seams_(seams), workspace_(workspace), root_(root), startFolder_(QDir(startFolder).absolutePath()),
      arguments_(std::move(arguments))
{
}

Startup::~Startup() = default;

void Startup::run()
{
    if (!stageOne() || root_.ended())
        return;
    stageTwo();
}

bool Startup::findSettings()
{
    workspace_.moveTo(startFolder_);
    Configuration &configuration = workspace_.configuration();
    configuration = loadConfiguration(workspace_.folder(), arguments_);
    SettingsReadResult read = workspace_.store().readSettings();
    if (read.status == SettingsReadStatus::Missing) {
        // The first start may come from another folder: the installer's note names the
        // installation folder, which is the working folder from now on.
        const QString startSiteName = configuration.siteName;
        const auto note = readInstallerNote(configuration.installerNote);
        if (note && !note->installFolder.isEmpty()) {
            workspace_.moveTo(QDir::fromNativeSeparators(note->installFolder));
            configuration = loadConfiguration(workspace_.folder(), arguments_);
            read = workspace_.store().readSettings();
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

bool Startup::stageOne()
{
    splash_ = std::make_unique<SplashWindow>();
    splash_->showStarting();
    centreOnScreen(*splash_, seams_.screen);
    splashDeadline_ = seams_.clock.nowMs() + splashMs;
    seams_.clock.letEventsRun();

    if (!findSettings())
        return false;
    parts_.emplace(root_.makeParts(*splash_));
    MainWindow &main = parts_->main;
    main.setOuterSizeTwips(9870, 4095);
    showConfigurationWarnings();

    if (!startCounted_) {
        // A settings file that cannot be read whole is not counted or rewritten, so that
        // what it held is not lost; the run goes on without the maker's commands.
        workspace_.configuration().authorMode = false;
        return true;
    }
    workspace_.store().settings().runCount += 1;
    // A failed write is reported by the store; the start goes on.
    (void)workspace_.store().saveSettings();
    main.setWindowTitle(mainWindowCaption());
    return true;
}

void Startup::showConfigurationWarnings()
{
    const QStringList &warnings = workspace_.configuration().warnings;
    if (warnings.isEmpty())
        return;
    seams_.messages.tell(QStringLiteral("Some of the configuration was not used:\n\n")
                             + warnings.join(QLatin1Char('\n')),
                         MessageBoxes::Icon::Warning);
}

void Startup::stageTwo()
{
    EditorState &ed = workspace_.session().editor;
    MainWindow &main = parts_->main;
    EditorPanel &panel = main.editorPanel();
    FieldEditor &fields = panel.fieldEditor();
    const WorkingFolder &folder = workspace_.folder();
    Settings &settings = workspace_.store().settings();

    main.winId(); // the frame can only be asked of a window the system knows
    main.setFrameExtraHeight(main.measureFrameExtraHeight());

    removeObsoleteTemplateFiles(folder.templates());
    seams_.clock.letEventsRun();
    workspace_.rebuildCatalogueFromThumbnails();
    panel.templateList().setNames(workspace_.catalogue().names());

    workspace_.store().readOffsets();
    main.applyEmptyLayout(main.frameExtraHeight());

    // Labels print to a printer of the system or into PDF files, which need only the fonts
    // the system has; the program cannot print at all only when it has neither.
    const auto fonts = seams_.printing.fontNames();
    const bool pdfWorks = fonts && !fonts->isEmpty();
    if (!pdfWorks && seams_.printOutput.printers().isEmpty()) {
        fatal(QStringLiteral("There does not appear to be a printer available to this application.\n\n"
                             "If you feel this is incorrect, please check your system setup or\n"
                             "contact your system administrator"));
        return;
    }
    fields.setFontNames(FieldEditor::dofonts(fonts.value_or(QStringList())));

    seams_.clock.waitUntil(splashDeadline_);
    splash_->hide();

    if (startCounted_ && settings.runCount == 0) {
        firstRun();
        if (root_.ended())
            return;
    }

    if (!ensureDataFolders(folder))
        seams_.messages.tell(
            QStringLiteral("The folders for saved labels and signatures (small, large, sigs) could not "
                           "all be made in %1.\n\nLabels and signatures cannot be saved there.")
                .arg(QDir::toNativeSeparators(folder.root())),
            MessageBoxes::Icon::Warning);

    panel.setEnabled(false);
    if (settings.noticesAccepted != 0) {
        panel.setEnabled(true);
    } else {
        NoticesWindow &notices = parts_->notices;
        centreOnScreen(notices, seams_.screen);
        notices.present(settings.runCount > 10);
        centreOnScreen(notices, seams_.screen);
        seams_.clock.waitFor([this, &notices] { return root_.ended() || !notices.isVisible(); });
        if (root_.ended())
            return;
    }

    fields.fillSpecialCharacters();
    panel.saveTemplateButton().setEnabled(false);
    main.menus().saveTemplate->setEnabled(false);
    panel.utilitiesButton().setEnabled(true);
    fields.setAuthorMode(workspace_.configuration().authorMode);
    if (workspace_.configuration().authorMode)
        fields.setAuthorMarker(QStringLiteral("???"));

    workspace_.session().edit(EditMarks::none(), [](LabelDocument &doc) {
        doc.signatureFile.clear();
        doc.textureShown = false;
    });
    ed.selectedField = -1;
    panel.templateList().setText(settings.lastTemplate);
    parts_->editor.load(LoadRequest::templateNamed(settings.lastTemplate));
    // Nothing could be loaded (no template at all): the window comes up empty rather than
    // leaving the program running unseen.
    if (!root_.ended() && !main.isVisible()) {
        main.show();
        main.centre();
    }
}

void Startup::firstRun()
{
    MainWindow &main = parts_->main;
    main.editorPanel().setEnabled(false);
    const Configuration &configuration = workspace_.configuration();
    const auto note = readInstallerNote(configuration.installerNote);
    const QString source = note ? QDir::fromNativeSeparators(note->installSource) : QString();
    QFile::remove(configuration.installerNote);

    const QPoint corner =
        main.mapToGlobal(main.centralWidget() ? main.centralWidget()->geometry().topLeft() : QPoint());
    UtilitiesController &utilities = parts_->utilities;
    utilities.runFirstRun(sourceRootOf(source), corner);
    UtilitiesWindow &window = utilities.window();
    seams_.clock.waitFor([this, &window] { return root_.ended() || !window.isVisible(); });
    if (root_.ended())
        return;
    seams_.messages.tell(QStringLiteral("Installation has been completed successfully!\n"
                                        "Thank you for your purchase!\n\n"
                                        "If you installed the program from a CD,\n"
                                        "you may now remove the CD from the drive."));
}

void Startup::fatal(const QString &message)
{
    if (splash_)
        splash_->hide();
    seams_.messages.tell(message, MessageBoxes::Icon::Critical);
    root_.endProgram(1);
}

} // namespace tw
