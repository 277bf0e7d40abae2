#pragma once

// The editor's controller: the commands on the loaded label (load, save, revert, the question
// before the label is left, save for later, editing a saved label, the reload of a resize) and the
// loader's windows (the editor panel, the canvas, the size bar and the Busy window, which it
// makes on first use). It attaches itself to the File menu and to the editor panel's buttons,
// and the look controller to the canvas and the loader; it reaches the saved labels only
// through the leave question, the save for later and SavedLabelEdits, which the application
// hands over.

#include "platform/ui/window_guard.h"

#include "document/template_loader.h"

#include <QObject>

#include <memory>

namespace tw {

class BusyWindow;
class EditorWindow;
class LabelLookController;
class LabelSession;
class LeaveQuestion;
class ProgramRun;
class SaveForLater;
class SavedLabelEdits;
class SettingsStore;
class SignatureTargets;
class TemplateCatalogue;
class WorkingFolder;
struct Configuration;
struct ResizeReload;
struct SavedLabelEditRequest;

class EditorController : public QObject, private LoaderView
{
    Q_OBJECT
public:
    // Loads are refused once `run` has ended (the program is ending). `seams` are the
    // loader's; the controller's own questions and waits use the same.
    EditorController(EditorWindow &window, LabelSession &session, SettingsStore &store,
                     const TemplateCatalogue &catalogue, const WorkingFolder &folder, TemplateLoader::Seams seams,
                     const Configuration &configuration, LeaveQuestion &leave, SaveForLater &saveForLater,
                     SavedLabelEdits &savedLabels, const ProgramRun &run, QObject *parent = nullptr);
    ~EditorController() override;

    // ---- The subsystems on the label -------------------------------------------------------
    // The look commands: their buttons on the panel and the size bar, the canvas's texture
    // and signature, the signature's moves and steps, and the resize's reload.
    void attachLook(LabelLookController &look);

    // ---- Commands --------------------------------------------------------------------------
    // Every load goes through here; the other subsystems (browser, resize, saved labels)
    // build their request and call it.
    TemplateLoader::Result load(const LoadRequest &request);
    // Enter in the template list, or a choice from its open list: the name it shows, once
    // mayLeaveLabel() said yes. Cancelled (the list shows the loaded label's name again) when
    // it said no.
    TemplateLoader::Result loadFromList();
    void saveTemplate();
    void revert();
    // The one question before another label, or this one afresh, takes the place of the
    // label on screen (the leave guard's): the template list, Select Template, "Amp" and "Edit
    // Selected Label" all ask it. True when the label may be left; false keeps the label,
    // its edits and its marks as they were.
    bool mayLeaveLabel();
    // Select Template has left the label and its browser is open: the button shows that it
    // was used, and the signature goes with the label that was left.
    void templateBrowserOpened();
    // "Edit Selected Label" (which asked the leave question): the saved label's template is
    // loaded and the saved labels put the saved label into it.
    void editSavedLabel(const SavedLabelEditRequest &request);
    // The resize window's "Apply" or "2/3": the template again at the new size, then the
    // fields are put back.
    void reloadResized(const ResizeReload &request);
    // "Save to Print Later" and File "Save Label to Print Later", through the saved labels.
    void saveLabelForLater();

    bool isLoading() const { return loader_.isLoading(); }

    BusyWindow &busyWindow();
    void hideWindows();

Q_SIGNALS:
    // A load has come to its end, however it ended.
    void loadFinished(TemplateLoader::Result result);

private:
    // Select Template and revert take the signature off the label.
    void takeSignatureOff();
    void attach();
    void setLabelCommandsEnabled(bool enabled);
    void showSteppedLabel();

    // LoaderView
    void setListText(const QString &text) override;
    void showBusy(const QString &text) override;
    void abandonBusy() override;
    void applyGeometry(const LoaderGeometry &geometry, const QString &sizeText, const QString &classText) override;
    int frameExtraHeight() const override;
    void setPlainPictureMarker(bool shown) override;
    void labelLoaded() override;
    void showLoadedLabel() override;
    void setAuthorMarker(const QString &caption) override;
    void focusResize() override;
    void focusTextBox() override;

    bool ended() const;

    EditorWindow &main_;
    LabelSession &session_;
    const TemplateCatalogue &catalogue_;
    const WorkingFolder &folder_;
    TemplateLoader::Seams seams_;
    const Configuration &configuration_;
    LeaveQuestion &leave_;
    SaveForLater &saveForLater_;
    SavedLabelEdits &savedLabels_;
    const ProgramRun &run_;
    TemplateLoader loader_;
    LabelLookController *look_ = nullptr;
    // What the move pad and the size stepper act on while the signature is selected.
    std::unique_ptr<SignatureTargets> signatureTargets_;
    std::unique_ptr<BusyWindow> busy_;
    bool frameMeasuredShown_ = false;
    // The geometry the windows were last laid out with.
    LoaderGeometry shownGeometry_;
};

} // namespace tw
