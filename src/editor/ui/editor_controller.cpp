#include "editor/ui/editor_controller.h"

#include "document/configuration.h"
#include "document/label_links.h"
#include "document/template_catalogue.h"
#include "document/template_files.h"
#include "editor/edit_steps.h"
#include "editor/ui/editor_panel.h"
#include "editor/edit_targets.h"
#include "editor/ui/field_editor.h"
#include "editor/ui/field_text_entry.h"
#include "editor/ui/label_canvas.h"
#include "editor/ui/label_look_buttons.h"
#include "editor/ui/label_look_controller.h"
#include "editor/ui/move_pad.h"
#include "editor/ui/size_bar.h"
#include "platform/clock.h"
#include "platform/message_boxes.h"
#include "platform/screen.h"
#include "platform/program_end.h"
#include "printing/saved_label_edits.h"
#include "editor/ui/busy_window.h"
#include "editor/ui/editor_window.h"

#include <QAction>
#include <QPushButton>

namespace tw {

// The signature as the move pad and the size stepper see it while it is selected: each
// event goes to the look controller, which keeps the signature's box.
class SignatureTargets : public MoveTarget, public ScaleTarget
{
public:
    SignatureTargets(LabelSession &session, LabelLookController &look) : session_(session), look_(look) {}

    bool canMove() const override { return session_.editor.signatureSelected && session_.document().signatureShown(); }
    void move(MoveDirection direction, ClickKind kind) override { look_.moveSignature(direction, kind); }
    // Shift or Ctrl with an arrow key moves the signature two steps, and the focus stays on
    // the move pad afterwards: the text box is off while the signature is selected.
    int clicksPerKeyPress() const override { return 2; }
    bool focusReturnsAfterKeys() const override { return false; }

    bool canScale() const override { return canMove(); }
    void scale(int direction) override { look_.scaleSignature(direction); }
    SizeCaption sizeCaption() const override { return {signatureSizeCaption, SizeCaption::Ink::Red}; }
    std::optional<QString> sizeText() const override { return std::nullopt; }

private:
    LabelSession &session_;
    LabelLookController &look_;
};

EditorController::EditorController(EditorWindow &window, LabelSession &session, SettingsStore &store,
                                   const TemplateCatalogue &catalogue, const WorkingFolder &folder,
                                   TemplateLoader::Seams seams, const Configuration &configuration,
                                   LeaveQuestion &leave, SaveForLater &saveForLater, SavedLabelEdits &savedLabels,
                                   const ProgramRun &run, QObject *parent)
    : QObject(parent), main_(window), session_(session), catalogue_(catalogue), folder_(folder), seams_(seams),
      configuration_(configuration), leave_(leave), saveForLater_(saveForLater), savedLabels_(savedLabels), run_(run),
      loader_(session, store, catalogue, seams, *this, folder, configuration)
{
    attach();
}

EditorController::~EditorController() = default;

void EditorController::attach()
{
    const EditorWindow::MenuItems m = main_.editorMenuItems();
    EditorPanel &panel = main_.editorPanel();
    connect(m.saveTemplate, &QAction::triggered, this, &EditorController::saveTemplate);
    connect(m.revert, &QAction::triggered, this, &EditorController::revert);
    connect(m.saveForLater, &QAction::triggered, this, &EditorController::saveLabelForLater);
    m.saveForLater->setEnabled(true);
    connect(&panel, &EditorPanel::loadRequested, this, [this] { loadFromList(); });
    connect(&panel, &EditorPanel::saveTemplateRequested, this, &EditorController::saveTemplate);
    connect(&panel, &EditorPanel::saveForLaterRequested, this, &EditorController::saveLabelForLater);

    connect(m.undo, &QAction::triggered, &session_, &LabelSession::undo);
    connect(m.redo, &QAction::triggered, &session_, &LabelSession::redo);
    connect(&session_, &LabelSession::historyChanged, this, [this] {
        main_.setEditSteps({session_.undoName(), session_.redoName()});
    });
    connect(&session_, &LabelSession::historyStepped, this, &EditorController::showSteppedLabel);
    main_.setEditSteps({session_.undoName(), session_.redoName()});
}

void EditorController::showSteppedLabel()
{
    // An undone or redone resize or revert brings back a label of another size: the canvas
    // and the windows around it follow as a load lays them out.
    const LabelDocument &doc = session_.document();
    if (doc.pictureWidthTwips == shownGeometry_.pictureWidth && doc.pictureHeightTwips == shownGeometry_.pictureHeight)
        return;
    LoaderGeometry geometry = tw::loaderGeometry(doc.height.mm, doc.width.mm, main_.frameExtraHeight());
    if (geometry.pictureWidth != doc.pictureWidthTwips || geometry.pictureHeight != doc.pictureHeightTwips)
        geometry = loaderGeometryForPicture(doc.pictureWidthTwips, doc.pictureHeightTwips, main_.frameExtraHeight());
    applyGeometry(geometry, sizeBarText(doc.height.mm, doc.width.mm), labelClassText(doc.height.mm));
}

void EditorController::attachLook(LabelLookController &look)
{
    look_ = &look;
    EditorPanel &panel = main_.editorPanel();
    LabelLookButtons &buttons = panel.lookButtons();
    LabelCanvas &canvas = main_.canvas();
    FieldEditor &fields = panel.fieldEditor();
    SizeBar &sizeBar = main_.sizeBar();

    connect(&look, &LabelLookController::commandsChanged, &buttons, &LabelLookButtons::setCommands);
    connect(&buttons, &LabelLookButtons::colorRequested, &look, &LabelLookController::chooseBackgroundColor);
    connect(&buttons, &LabelLookButtons::textureRequested, &look, &LabelLookController::openTextures);
    connect(&buttons, &LabelLookButtons::textColorRequested, &look, &LabelLookController::chooseTextColor);
    connect(&buttons, &LabelLookButtons::sigRequested, &look, &LabelLookController::openSignatures);

    connect(&sizeBar, &SizeBar::resizeRequested, &look, &LabelLookController::openResize);
    connect(&look, &LabelLookController::resizeEnabled, &sizeBar.resizeButton(), &QPushButton::setEnabled);
    connect(&look, &LabelLookController::menusEnabled, this,
            [this](bool enabled) { main_.holdMenusForResize(!enabled); });
    connect(&look, &LabelLookController::reloadWanted, this, &EditorController::reloadResized);

    connect(&canvas, &LabelCanvas::signatureClicked, &look, &LabelLookController::signatureClicked);
    connect(&canvas, &LabelCanvas::signatureDragged, &look, &LabelLookController::dragSignature);

    signatureTargets_ = std::make_unique<SignatureTargets>(session_, look);
    fields.setSignatureTargets(signatureTargets_.get(), signatureTargets_.get());
    connect(&look, &LabelLookController::signatureCommandEnded, this, [this, &fields] {
        fields.textEntry().textBox()->setEnabled(false);
        // The signature window has gone: the keys go to the main window's move pad again.
        main_.widget().activateWindow();
        fields.movePad().takeKeyFocus();
    });
    connect(&look, &LabelLookController::editorPanelRaised, &panel, [&panel] {
        panel.raise();
        panel.activateWindow();
    });
}

BusyWindow &EditorController::busyWindow()
{
    if (!busy_)
        busy_ = std::make_unique<BusyWindow>(&main_.widget());
    return *busy_;
}

void EditorController::hideWindows()
{
    if (busy_)
        busy_->hide();
}

// ---- Commands ----------------------------------------------------------------------------

TemplateLoader::Result EditorController::load(const LoadRequest &request)
{
    if (ended())
        return TemplateLoader::Result::NothingToLoad;
    const TemplateLoader::Result result = loader_.load(request);
    // A load asked for during another is dropped; only the outer one's end is told.
    if (result != TemplateLoader::Result::Busy)
        Q_EMIT loadFinished(result);
    return result;
}

TemplateLoader::Result EditorController::loadFromList()
{
    TemplateList &list = main_.editorPanel().templateList();
    // A second Enter while a load waits is dropped by the loader, and asks nothing.
    const bool dropped = loader_.isLoading() || ended();
    if (!dropped && !mayLeaveLabel()) {
        // The label stays, and the list names it again instead of the name typed or chosen.
        list.setText(session_.editor.currentTemplate);
        return TemplateLoader::Result::Cancelled;
    }
    return load(LoadRequest::templateNamed(list.text()));
}

void EditorController::saveTemplate()
{
    if (session_.editor.currentTemplate.isEmpty())
        return;
    // "Save Template" writes the layout whether or not it was changed.
    session_.edit(EditMarks::layoutOnly(), nullptr);
    QString error;
    if (!saveit(session_, folder_, &error))
        seams_.messages.tell(
            QStringLiteral("The template %1 could not be saved:\n\n%2").arg(session_.editor.currentTemplate, error),
            MessageBoxes::Icon::Warning);
}

void EditorController::revert()
{
    if (seams_.messages.ask(QStringLiteral("Verify you wish to revert to the last saved copy of this label"),
                            MessageBoxes::Buttons::YesNo)
        != MessageBoxes::Answer::Yes)
        return;
    // The label as it was before the revert is one undo away.
    const StepScope step(session_, steps::revert);
    const int index = catalogue_.indexOf(session_.editor.currentTemplate);
    // The label comes back as its layout has it, without a signature.
    takeSignatureOff();
    // A template no longer listed loads nothing: the list then shows its prompt.
    const QString name = index >= 0 ? catalogue_.at(index) : QString();
    main_.editorPanel().templateList().setText(name);
    load(LoadRequest::templateNamed(name));
}

bool EditorController::mayLeaveLabel()
{
    return leave_.mayLeave(LeaveQuestion::Leaving::Label);
}

bool EditorController::ended() const
{
    return run_.ended();
}

void EditorController::templateBrowserOpened()
{
    main_.editorPanel().selectTemplateButton().setStyleSheet(QStringLiteral("background-color: rgb(208, 208, 208);"));
    takeSignatureOff();
}

void EditorController::takeSignatureOff()
{
    if (look_)
        look_->clearSignature();
    else
        session_.edit(EditMarks::none(), [](LabelDocument &doc) { doc.signatureFile.clear(); });
}

void EditorController::editSavedLabel(const SavedLabelEditRequest &request)
{
    EditorState &ed = session_.editor;
    LoadRequest load = LoadRequest::templateNamed(request.templateName);
    load.kind = LoadRequest::Kind::SavedLabel;
    load.savedLabelPath = request.path;
    ed.savedLabelLoadPending = true;
    main_.editorPanel().templateList().setText(request.templateName);
    const bool loaded = this->load(load) == TemplateLoader::Result::Loaded;
    ed.savedLabelLoadPending = false;

    const AppliedSavedLabel applied = savedLabels_.finishEdit(request, loaded);
    if (!loaded)
        return;
    if (look_) {
        // A signature file that is no picture is not laid; the label then has none.
        const LabelDocument &doc = session_.document();
        if (!applied.signatureRestored || !look_->laySignature(doc.signatureFile, doc.signatureBox))
            look_->clearSignature();
    }
    if (configuration_.authorMode)
        setAuthorMarker(setAsideMarker(folder_, ed.currentTemplate));
    EditorPanel &panel = main_.editorPanel();
    panel.fieldEditor().refreshFromDocument();
    session_.selectField(0);
    panel.fieldEditor().focusTextBox();
}

void EditorController::reloadResized(const ResizeReload &request)
{
    LoadRequest load = LoadRequest::templateNamed(request.templateName);
    load.kind = LoadRequest::Kind::Resize;
    load.heightMm = request.heightMm;
    load.widthMm = request.widthMm;
    load.twoThirds = request.twoThirds;
    load.savedLabelResize = request.savedLabel;
    load.savedLabelPath = session_.editor.savedLabelPath;
    const bool reloaded = this->load(load) == TemplateLoader::Result::Loaded;
    if (look_)
        look_->finishResize(reloaded);
}

void EditorController::saveLabelForLater()
{
    // Only a label on the canvas can be saved.
    if (!ended() && !session_.editor.currentTemplate.isEmpty())
        (void)saveForLater_.saveForLater();
}

void EditorController::setLabelCommandsEnabled(bool enabled)
{
    main_.editorPanel().fieldEditor().setLabelLoaded(enabled);
    main_.editorPanel().setLabelCommandsEnabled(enabled);
    main_.editorMenuItems().revert->setEnabled(enabled);
    main_.editorMenuItems().printNow->setEnabled(enabled);
    // While the resize window is open its button stays off; the window's end enables it.
    main_.sizeBar().resizeButton().setEnabled(enabled && !(look_ && look_->resizeInProgress()));
}

// ---- The loader's windows ----------------------------------------------------------------

void EditorController::setListText(const QString &text)
{
    main_.editorPanel().templateList().setText(text);
}

void EditorController::showBusy(const QString &text)
{
    main_.widget().hide();
    BusyWindow &busy = busyWindow();
    busy.setText(text);
    busy.show();
    centreOnScreen(busy, seams_.screen);
    busy.raise();
}

void EditorController::abandonBusy()
{
    busyWindow().hide();
    main_.widget().show();
}

void EditorController::applyGeometry(const LoaderGeometry &geometry, const QString &sizeText, const QString &classText)
{
    shownGeometry_ = geometry;
    main_.sizeBar().setTexts(sizeText, classText);
    main_.applyLoaderGeometry(geometry, main_.frameExtraHeight());
}

int EditorController::frameExtraHeight() const
{
    return main_.frameExtraHeight();
}

void EditorController::setPlainPictureMarker(bool shown)
{
    main_.editorPanel().setPlainPictureMarkerShown(shown);
}

void EditorController::labelLoaded()
{
    main_.editorPanel().fieldEditor().refreshFromDocument();
    setLabelCommandsEnabled(true);
    if (look_)
        look_->labelLoaded();
}

void EditorController::showLoadedLabel()
{
    EditorPanel &panel = main_.editorPanel();
    panel.show();
    main_.sizeBar().show();
    busyWindow().hide();
    main_.widget().show();
    main_.widget().raise();
    main_.widget().activateWindow();
    panel.saveTemplateButton().setEnabled(true);
    main_.editorMenuItems().saveTemplate->setEnabled(true);
    if (!frameMeasuredShown_) {
        // Only a window on the screen has its real frame; the first load measures it again
        // and lays the windows out anew when it differs from the guess before.
        frameMeasuredShown_ = true;
        seams_.clock.letEventsRun();
        const int measured = main_.measureFrameExtraHeight();
        if (measured != main_.frameExtraHeight()) {
            main_.setFrameExtraHeight(measured);
            const LabelDocument &doc = session_.document();
            main_.applyLoaderGeometry(tw::loaderGeometry(doc.height.mm, doc.width.mm, measured), measured);
        }
    }
}

void EditorController::setAuthorMarker(const QString &caption)
{
    main_.editorPanel().fieldEditor().setAuthorMarker(caption);
}

void EditorController::focusResize()
{
    main_.sizeBar().resizeButton().setFocus();
}

void EditorController::focusTextBox()
{
    main_.editorPanel().fieldEditor().focusTextBox();
}

} // namespace tw
