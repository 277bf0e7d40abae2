#pragma once

// The editor's controller: the commands on the loaded label (load, save, revert, the question
// before the label is left, save for later, editing a saved label, the reload of a resize) and the
// loader's windows (the editor panel, the canvas, the size bar and the Busy window, which it
// makes on first use). It attaches itself to the File menu and to the editor panel's buttons,
// and the look controller and the saved labels to the canvas and the loader; the application
// only makes them and hands them over.

#include "platform/ui/window_guard.h"

#include "document/template_loader.h"

#include <QObject>

#include <functional>
#include <memory>

namespace tw {

class BusyWindow;
class LabelLookController;
class LabelSession;
class LeaveLabelGuard;
class MainWindow;
class SavedLabelsController;
class SettingsStore;
class SignatureTargets;
class TemplateCatalogue;
class WorkingFolder;
struct Configuration;
struct Platform;
struct ResizeReload;
struct SavedLabelEditRequest;

class EditorController : public QObject, private LoaderView
{
    Q_OBJECT
public:
    EditorController(MainWindow &main, LabelSession &session, SettingsStore &store, const TemplateCatalogue &catalogue,
                     const WorkingFolder &folder, const Platform &platform, const Configuration &configuration,
                     LeaveLabelGuard &guard, QObject *parent = nullptr);
    ~EditorController() override;

    // ---- The subsystems on the label -------------------------------------------------------
    // The look commands: their buttons on the panel and the size bar, the canvas's texture
    // and signature, the signature's moves and steps, and the resize's reload.
    void attachLook(LabelLookController &look);
    // The saved labels' "Edit Selected Label" asks mayLeaveLabel() and loads through here.
    void attachSavedLabels(SavedLabelsController &savedLabels);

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
    // "Edit Selected Label": the saved label's template is loaded and the saved label put
    // into it.
    void editSavedLabel(const SavedLabelEditRequest &request);
    // The resize window's "Apply" or "2/3": the template again at the new size, then the
    // fields are put back.
    void reloadResized(const ResizeReload &request);
    // The save for later of saved labels, once that subsystem is there: starts the save and
    // tells whether it started. File menu "Save Label to Print Later" is enabled with it.
    void setSaveForLater(std::function<bool()> saveForLater);
    void saveLabelForLater();

    // Loads are refused once this holds (the program is ending).
    void setEnded(std::function<bool()> ended) { ended_ = std::move(ended); }
    bool isLoading() const { return loader_.isLoading(); }

    BusyWindow &busyWindow();
    void hideWindows();

Q_SIGNALS:
    // A picture that only the maker may see was loaded outside author mode.
    void endRequested(int exitCode);
    // A load has come to its end, however it ended.
    void loadFinished(TemplateLoader::Result result);

private:
    // Select Template and revert take the signature off the label.
    void takeSignatureOff();
    void attach();
    void setLabelCommandsEnabled(bool enabled);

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
    void endProgram() override;

    MainWindow &main_;
    LabelSession &session_;
    const TemplateCatalogue &catalogue_;
    const WorkingFolder &folder_;
    const Platform &platform_;
    const Configuration &configuration_;
    LeaveLabelGuard &guard_;
    TemplateLoader loader_;
    LabelLookController *look_ = nullptr;
    SavedLabelsController *savedLabels_ = nullptr;
    // What the move pad and the size stepper act on while the signature is selected.
    std::unique_ptr<SignatureTargets> signatureTargets_;
    std::unique_ptr<BusyWindow> busy_;
    std::function<bool()> ended_;
    bool frameMeasuredShown_ = false;
};

} // namespace tw
