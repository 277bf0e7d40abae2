/*
 * Brings the program from launch to its first loaded label, in two passes that share one set of
 * members. The first settles the working folder, then reads its configuration and settings, and
 * only then has the root make the windows, so parts_ is empty until the folder is known. The
 * second works through parts_, with startCounted_ and firstStart_ telling it what the settings
 * file said. Both waits for a window to close also end when the root does, and root_.ended() is
 * asked again after them before any further step.
 */
#include "shell/startup.h"

#include "document/startup_files.h"
#include "document/template_catalogue.h"
#include "document/wait_rules.h"
#include "document/working_folder_choice.h"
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
#include "utilities/template_import.h"
#include "utilities/ui/import_panel.h"
#include "utilities/ui/utilities_window.h"
#include "utilities/working_folder_setup.h"
#include "workspace/workspace.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace tw {

// The seams, the workspace and the root are kept as references and must outlive this object; the
// places and the arguments are its own copies.
Startup::Startup(Seams seams, Workspace &workspace, Root &root, ProgramPlaces places, QStringList arguments)
    : seams_(seams), workspace_(workspace), root_(root), places_(std::move(places)), arguments_(std::move(arguments))
{
}

// Defined here because the header only declares SplashWindow, and the unique_ptr needs the full
// type to delete it.
Startup::~Startup() = default;

void Startup::run()
{
    // False means a fatal stop inside stageOne(). The second test covers an end that came another
    // way, while stageOne() let events run or had a message open.
    if (!stageOne() || root_.ended())
        return;
    stageTwo();
}

// Chooses the folder, looks at its state, makes it if need be and only then moves the workspace
// there, so a start that stops here leaves the workspace where it was. Before false is returned
// the user has been told why.
bool Startup::findWorkingFolder()
{
    const WorkingFolderOption option = workingFolderOption(arguments_);
    // A given option with a blank folder, such as --working "  ", stops the start instead of
    // falling through to some other folder.
    if (option.given && option.folder.trimmed().isEmpty()) {
        fatal(QStringLiteral("The option --working needs the folder to work in:\n    tarnwick --working FOLDER"));
        return false;
    }
    const WorkingFolderChoice choice = chooseWorkingFolder(option, places_);
    const QString remembered = rememberedFolderFile(places_.configFolder);
    const FolderState state = folderState(choice.folder);
    // Tested before the step that makes a folder, so nothing is written into a folder in either of
    // these states.
    if (state == FolderState::NotAWorkingFolder || state == FolderState::NotAFile) {
        fatal(folderLeftAloneMessage(choice, state, remembered));
        return false;
    }
    if (isToBeMade(state) && !makeWorkingFolderAt(choice.folder))
        return false;
    // Must come before findSettings() goes on: it loads the configuration from
    // workspace_.folder().
    workspace_.moveTo(choice.folder);
    // Not being able to remember the folder costs only the next start's finding it again.
    if (readRememberedFolder(remembered) != choice.folder)
        (void)rememberWorkingFolder(remembered, choice.folder);
    return true;
}

// Makes the folder from "medium" and "workfiles" under the data root, which is looked for from the
// program's own folder. Both failures go through fatal() here, so the caller only passes the false
// on.
bool Startup::makeWorkingFolderAt(const QString &folder)
{
    const QString dataRoot = findDataRoot(places_.programFolder());
    if (dataRoot.isEmpty()) {
        fatal(QStringLiteral("A working folder cannot be made in %1: the template library it is made from "
                             "(share/tarnwick/medium beside the program's folder) is not there.\n\n"
                             "Start Tarnwick with a working folder that exists:\n    tarnwick --working FOLDER")
                  .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    // The new folder holds no configuration yet: only the options can move its note.
    const Configuration options = loadConfiguration(WorkingFolder(folder), arguments_);
    SetupRequest request;
    request.medium = dataRoot + QStringLiteral("/medium");
    request.workfiles = dataRoot + QStringLiteral("/workfiles");
    request.working = folder;
    request.note = options.installerNote;
    const SetupResult made = makeWorkingFolder(request);
    if (!made.ok) {
        fatal(QStringLiteral("A working folder could not be made in %1:\n\n%2")
                  .arg(QDir::toNativeSeparators(folder), made.error));
        return false;
    }
    return true;
}

// Each step reads from the place the one before it settled: the folder, then the configuration in
// it, then the settings.
bool Startup::findSettings()
{
    if (!findWorkingFolder())
        return false;
    // A reference, so that the assignment fills the workspace's own configuration, which later
    // steps ask for again.
    Configuration &configuration = workspace_.configuration();
    configuration = loadConfiguration(workspace_.folder(), arguments_);
    const SettingsReadResult read = workspace_.store().readSettings();
    // Only a missing file ends the start. Any other status but Ok goes on with startCounted_
    // false, and stageOne() then leaves the count alone.
    if (read.status == SettingsReadStatus::Missing) {
        fatal(QStringLiteral("A Fatal Error has occurred!                \n"
                             "Please contact tech support via:            \n\n")
              + configuration.siteName);
        return false;
    }
    startCounted_ = read.status == SettingsReadStatus::Ok;
    return true;
}

bool Startup::stageOne()
{
    splash_ = std::make_unique<SplashWindow>();
    splash_->showStarting();
    centreOnScreen(*splash_, seams_.screen);
    // stageTwo() reckons the splash's deadline from this moment, so the time spent on finding the
    // folder and making the windows counts towards it.
    splashShownMs_ = seams_.clock.nowMs();
    // Gives the splash a chance to paint before the work on the folder holds up the event loop.
    seams_.clock.letEventsRun();

    if (!findSettings())
        return false;
    // Parts is made of references and cannot exist before the windows do, hence the optional.
    // Nothing may go through parts_ above this line, which is why fatal() uses only the splash,
    // the seams and the root.
    parts_.emplace(root_.makeParts(*splash_));
    MainWindow &main = parts_->main;
    // A twip is 1/1440 inch, so this is about 6.85 by 2.84 inches.
    main.setOuterSizeTwips(9870, 4095);
    showConfigurationWarnings();

    if (!startCounted_) {
        // A settings file that cannot be read whole is not counted or rewritten, so that
        // what it held is not lost; the run goes on without the maker's commands.
        workspace_.configuration().authorMode = false;
        main.setWindowTitle(plainCaption(shownFolder()));
        return true;
    }
    Settings &settings = workspace_.store().settings();
    // Adding one to -1 would give 0, the very value firstRun() stores after a completed import,
    // and the next start would skip the import.
    if (settings.runCount == -1) {
        // Counted once the import has completed; until then every start is the first.
        firstStart_ = true;
    } else {
        // The 0 left by a completed first start becomes 1 at the next one.
        settings.runCount += 1;
        // A failed write is reported by the store; the start goes on.
        (void)workspace_.store().saveSettings();
    }
    main.setWindowTitle(mainWindowCaption(shownFolder()));
    return true;
}

// Puts all warnings into one box, one to a line, so that several bad entries cost the user a
// single click.
void Startup::showConfigurationWarnings()
{
    const QStringList &warnings = workspace_.configuration().warnings;
    if (warnings.isEmpty())
        return;
    seams_.messages.tell(QStringLiteral("Some of the configuration was not used:\n\n")
                             + warnings.join(QLatin1Char('\n')),
                         MessageBoxes::Icon::Warning);
}

// Each return before the end follows a fatal stop or an ended root. The order matters: the
// template list is filled before the import step, which may fill it anew, and the first template
// is loaded last, when the editor has its fonts and its mode.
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

    // Done before the rebuild below, so that the catalogue is made from a folder already rid of
    // these files.
    removeObsoleteTemplateFiles(folder.templates());
    seams_.clock.letEventsRun();
    workspace_.rebuildCatalogueFromThumbnails();
    panel.templateList().setNames(workspace_.catalogue().names());

    workspace_.store().readOffsets();
    main.applyEmptyLayout(main.frameExtraHeight());

    // Labels print to a printer of the system or into PDF files, which need only the fonts
    // the system has; the program cannot print at all only when it has neither.
    const auto fonts = seams_.printing.fontNames();
    // No answer about fonts and an empty list count alike. With no fonts but one printer the start
    // goes on; with no fonts and no printer it stops.
    const bool pdfWorks = fonts && !fonts->isEmpty();
    if (!pdfWorks && seams_.printOutput.printers().isEmpty()) {
        fatal(QStringLiteral("There does not appear to be a printer available to this application.\n\n"
                             "If you feel this is incorrect, please check your system setup or\n"
                             "contact your system administrator"));
        return;
    }
    // A start that has a printer but got no answer about fonts also comes through here, hence the
    // empty list to fall back on.
    fields.setFontNames(FieldEditor::dofonts(fonts.value_or(QStringList())));

    // The deadline counts from when the splash was shown, so the work done since then comes off
    // the wait.
    seams_.clock.waitUntil(splashDeadline(workspace_.configuration(), splashShownMs_));
    splash_->hide();

    // After a settings file that could not be read whole neither branch runs. firstRun() in
    // particular ends by saving the settings, which would overwrite that file.
    if (startCounted_ && firstStart_)
        firstRun();
    else if (startCounted_)
        offerMissingTemplates();
    if (root_.ended())
        return;

    // Not fatal: only saving is lost, so the user is told and the start goes on.
    if (!ensureDataFolders(folder))
        seams_.messages.tell(
            QStringLiteral("The folders for saved labels and signatures (small, large, sigs) could not "
                           "all be made in %1.\n\nLabels and signatures cannot be saved there.")
                .arg(QDir::toNativeSeparators(folder.root())),
            MessageBoxes::Icon::Warning);

    // The editor panel stays off while the notices are open.
    panel.setEnabled(false);
    if (settings.noticesAccepted != 0) {
        panel.setEnabled(true);
    } else {
        NoticesWindow &notices = parts_->notices;
        centreOnScreen(notices, seams_.screen);
        // True from a count of 11 on; at 10 it is still false.
        notices.present(settings.runCount > 10);
        centreOnScreen(notices, seams_.screen);
        // The window's closing does not tell whether the notices were agreed to or the program was
        // ended, so ended() is asked once more below.
        seams_.clock.waitFor([this, &notices] { return root_.ended() || !notices.isVisible(); });
        if (root_.ended())
            return;
    }

    fields.fillSpecialCharacters();
    panel.saveTemplateButton().setEnabled(false);
    main.menus().saveTemplate->setEnabled(false);
    panel.utilitiesButton().setEnabled(true);
    // Read from the workspace at this point because stageOne() may have cleared it.
    fields.setAuthorMode(workspace_.configuration().authorMode);
    if (workspace_.configuration().authorMode)
        fields.setAuthorMarker(QStringLiteral("???"));

    workspace_.session().edit(EditMarks::none(), [](LabelDocument &doc) {
        doc.signatureFile.clear();
        doc.textureShown = false;
    });
    ed.selectedField = -1;
    loadFirstTemplate();
    // Nothing could be loaded (no template at all): the window comes up empty rather than
    // leaving the program running unseen.
    if (!root_.ended() && !main.isVisible()) {
        main.show();
        main.centre();
    }
}

// Has the utilities window run the import, waits for that window to close, then judges by the
// outcome its import panel kept. Only a completed import turns the count from -1 to 0.
void Startup::firstRun()
{
    MainWindow &main = parts_->main;
    main.editorPanel().setEnabled(false);
    const Configuration &configuration = workspace_.configuration();
    const auto note = readInstallerNote(configuration.installerNote);
    const QString source = note ? QDir::fromNativeSeparators(note->installSource) : QString();

    // The top left corner of the window's content in screen coordinates, or the window's own
    // origin when it has no central widget.
    const QPoint corner =
        main.mapToGlobal(main.centralWidget() ? main.centralWidget()->geometry().topLeft() : QPoint());
    UtilitiesController &utilities = parts_->utilities;
    utilities.runFirstRun(sourceRootOf(source), corner);
    UtilitiesWindow &window = utilities.window();
    seams_.clock.waitFor([this, &window] { return root_.ended() || !window.isVisible(); });
    if (root_.ended())
        return;
    if (!importCompleted(window.importPanel().lastOutcome())) {
        // The count stays -1 and the note where it is: the next start imports again.
        seams_.messages.tell(QStringLiteral("The template library was not imported completely.\n\n"
                                            "Tarnwick imports it again at its next start."),
                             MessageBoxes::Icon::Warning);
        return;
    }
    Settings &settings = workspace_.store().settings();
    // Saved before the note is removed: if the note went first and the write failed, the next
    // start would import again without knowing the source.
    settings.runCount = 0;
    // A failed write is reported by the store; the next start then imports once more.
    if (workspace_.store().saveSettings())
        QFile::remove(configuration.installerNote);
    firstStart_ = false;
    seams_.messages.tell(QStringLiteral("Installation has been completed successfully!\n"
                                        "Thank you for your purchase!\n\n"
                                        "If you installed the program from a CD,\n"
                                        "you may now remove the CD from the drive."));
}

// Tries the source in the installer's note first, then the library installed with the program;
// empty when there is neither. The note's source counts only if its templates folder can be seen
// now, since a CD may have left the drive.
QString Startup::mediumAtHand() const
{
    const auto note = readInstallerNote(workspace_.configuration().installerNote);
    if (note && !note->installSource.isEmpty()) {
        const QString root = sourceRootOf(QDir::fromNativeSeparators(note->installSource));
        if (QFileInfo(QDir(root).filePath(WorkingFolder::templatesName())).isDir())
            return root;
    }
    const QString dataRoot = findDataRoot(places_.programFolder());
    return dataRoot.isEmpty() ? QString() : dataRoot + QStringLiteral("/medium");
}

// Says nothing when no medium is at hand, nothing is missing or these templates were declined
// before.
void Startup::offerMissingTemplates()
{
    const QString medium = mediumAtHand();
    if (medium.isEmpty())
        return;
    const WorkingFolder &folder = workspace_.folder();
    const QStringList missing = missingTemplates(medium, folder);
    if (missing.isEmpty() || missingTemplatesDeclined(folder, missing))
        return;
    // Any answer other than Yes is kept as a refusal.
    if (seams_.messages.ask(missingTemplatesQuestion(missing, medium), MessageBoxes::Buttons::YesNo)
        != MessageBoxes::Answer::Yes) {
        // Not asked again at every start for the same templates; a choice that cannot be kept
        // only means the question comes again.
        (void)rememberDeclinedTemplates(folder, missing);
        return;
    }
    (void)forgetDeclinedTemplates(folder);
    // The run goes on to the signatures folder, so lacking signature pictures come back as well.
    // The old refusal is already forgotten, so templates that a failed copy leaves out are offered
    // again.
    const ImportOutcome outcome = TemplateImport(medium, folder, TemplateImport::Copy::MissingOnly).run();
    // Done after a failed copy too: the files copied before it are in the folder and belong in the
    // list.
    workspace_.rebuildCatalogueFromPictures();
    parts_->main.editorPanel().templateList().setNames(workspace_.catalogue().names());
    if (outcome.status == ImportOutcome::Status::CopyFailed)
        seams_.messages.tell(QStringLiteral("The file %1 could not be copied:\n\n%2").arg(outcome.failedFile, outcome.error),
                             MessageBoxes::Icon::Warning);
}

// With no broken templates the remembered name is loaded as it stands. Otherwise the user is told
// first and start.name takes its place: if "Rose" was last and is broken and "Lily" is the one
// found, the list shows "Lily" and that is loaded.
void Startup::loadFirstTemplate()
{
    Settings &settings = workspace_.store().settings();
    TemplateList &list = parts_->main.editorPanel().templateList();
    const StartTemplate start = startTemplate(workspace_.folder(), workspace_.catalogue(), settings.lastTemplate,
                                              workspace_.configuration().authorMode);
    if (start.broken.isEmpty()) {
        list.setText(settings.lastTemplate);
        parts_->editor.load(LoadRequest::templateNamed(settings.lastTemplate));
        return;
    }
    seams_.messages.tell(brokenTemplatesMessage(start), MessageBoxes::Icon::Warning);
    // With no name left the list shows its prompt and no load is asked for; stageTwo() then brings
    // up the empty window.
    list.setText(start.name.isEmpty() ? listPrompt : start.name);
    if (!start.name.isEmpty())
        parts_->editor.load(LoadRequest::templateNamed(start.name));
}

// Compares the two paths as text, so the title leaves the folder out only when both are spelled
// alike.
QString Startup::shownFolder() const
{
    const QString root = workspace_.folder().root();
    return root == defaultWorkingFolder(places_.homeFolder) ? QString() : root;
}

// Takes the splash away before the message so that it cannot cover the box, then asks the root to
// end with exit code 1. The splash is hidden, not deleted, because makeParts() may have handed it
// on. This returns to its caller, which must stop by itself.
void Startup::fatal(const QString &message)
{
    if (splash_)
        splash_->hide();
    seams_.messages.tell(message, MessageBoxes::Icon::Critical);
    root_.endProgram(1);
}

} // namespace tw
