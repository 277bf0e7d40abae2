#pragma once

// Choosing a template by picture or by question. The controller owns the template browser,
// its large preview and the Ampico wizard (each made when first needed), runs what their
// buttons lead to (preview, delete, the wizard's hand-back) and announces the chosen name;
// the application puts that name into the template list and runs the loader.

#include "platform/ui/window_guard.h"

#include "document/working_folder.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace tw {

class AmpicoWizard;
class LabelSession;
class LeaveQuestion;
class LargePreview;
class TemplateBrowser;
class TemplateCatalogue;
class ThumbnailCache;
class Clock;
class DocumentLauncher;
class MessageBoxes;
class Screen;

class SelectionController : public QObject
{
    Q_OBJECT
public:
    // The seams the browser, the preview and the wizard use.
    struct Seams
    {
        MessageBoxes &messages;
        Clock &clock;
        const Screen &screen;
        DocumentLauncher &launcher;
    };

    // `leave` is asked before the current label is left: by Select Template before the
    // browser opens, and by the wizard of the editor's "Amp" before its choice is handed on.
    // False keeps the label (a Cancel in the save questions).
    SelectionController(TemplateCatalogue &catalogue, LabelSession &session, Seams seams, const WorkingFolder &folder,
                        QString supportAddress, LeaveQuestion &leave, QObject *parent = nullptr);
    ~SelectionController() override;

    // Made on first use; null before.
    TemplateBrowser *browser() { return browser_.get(); }
    LargePreview *preview() { return preview_.get(); }
    AmpicoWizard *wizard() { return wizard_.get(); }
    ThumbnailCache &thumbnails() { return *thumbnails_; }
    // The browser's next opening shows the screen it was left at.
    bool browserKeepsScreen() const { return browserKeepsScreen_; }

public Q_SLOTS:
    // Select Template: "Click Here to Select Template" and File "Open a Template".
    void openBrowser();
    // The editor panel's "Amp".
    void openWizard();
    // The template list was built again (an import, an update): the browser's next visit
    // starts at the beginning instead of showing a screen of names that may have gone.
    void catalogueRebuilt();

Q_SIGNALS:
    // Put the name into the template list and load it. For a choice made through the
    // browser's "Ampico Wizard", `lastTemplate` has been set already.
    void templateChosen(const QString &name);
    // The browser has come up, the label having been left for it: the main window goes out
    // of the way, and Select Template's marks of the leaving follow (its button greyed, the
    // signature taken off). "Amp" leaves the label without them.
    void browserOpened();
    // "Exit" (or the system's close) left the browser without a choice: the editor panel
    // comes back in the main window.
    void browserExited();
    // A template was deleted and its name has left the catalogue: the template list shows
    // the catalogue's names again.
    void catalogueChanged();
    // The editor panel's "Amp" wizard is open (true) or has gone (false): the main window
    // shows the busy pointer meanwhile.
    void editorWizardOpen(bool open);

private:
    enum class WizardOpener { EditorPanel, Browser };

    TemplateBrowser &ensureBrowser();
    LargePreview &ensurePreview();
    AmpicoWizard &ensureWizard();

    void browserExit();
    void chooseFromBrowser(int slot, const QString &name);
    void showPreview(int slot, const QString &name);
    void closePreview();
    void selectFromPreview();
    void deleteFromPreview();
    void startWizard(WizardOpener opener);
    void wizardFinished(const QString &result);
    bool mayLeaveLabel();

    TemplateCatalogue &catalogue_;
    LabelSession &session_;
    Seams seams_;
    WorkingFolder folder_;
    QString supportAddress_;
    LeaveQuestion &leave_;

    std::unique_ptr<ThumbnailCache> thumbnails_;
    std::unique_ptr<TemplateBrowser> browser_;
    std::unique_ptr<LargePreview> preview_;
    std::unique_ptr<AmpicoWizard> wizard_;
    bool browserPlaced_ = false;
    // The browser was left by Exit or a choice: its next opening shows the same screen.
    bool browserKeepsScreen_ = false;

    int previewSlot_ = -1;
    QString previewName_;
    WizardOpener wizardOpener_ = WizardOpener::EditorPanel;
};

} // namespace tw
