#pragma once

// The editor's controller: the commands on the loaded label (load, save, revert, Select
// Template, save for later) and the loader's windows (the editor panel, the canvas, the size
// bar and the Busy window, which it makes on first use). It attaches itself to the File menu
// and to the editor panel's buttons; the application only makes it and connects its end.

#include "document/template_loader.h"

#include <QObject>

#include <functional>
#include <memory>

namespace tw {

class BusyWindow;
class LabelSession;
class LeaveLabelGuard;
class MainWindow;
class SettingsStore;
class TemplateCatalogue;
class WorkingFolder;
struct Platform;

class EditorController : public QObject, private LoaderView
{
    Q_OBJECT
public:
    EditorController(MainWindow &main, LabelSession &session, SettingsStore &store, const TemplateCatalogue &catalogue,
                     const WorkingFolder &folder, const Platform &platform, LeaveLabelGuard &guard,
                     QObject *parent = nullptr);
    ~EditorController() override;

    // ---- Commands --------------------------------------------------------------------------
    // Every load goes through here; the other subsystems (browser, resize, saved labels)
    // build their request and call it.
    TemplateLoader::Result load(const LoadRequest &request);
    // Enter in the template list, or a choice from its open list: the name it shows.
    TemplateLoader::Result loadFromList();
    void saveTemplate();
    void revert();
    // Select Template's questions; true when the label may be left for the browser.
    bool selectTemplate();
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
    void attach();
    void setLabelCommandsEnabled(bool enabled);

    // LoaderView
    void setListText(const QString &text) override;
    void showBusy(const QString &text) override;
    void abandonBusy() override;
    void applyGeometry(const LoaderGeometry &geometry, const QString &sizeText, const QString &classText) override;
    void setPictures(const QImage &picture, const QImage &texture) override;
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
    LeaveLabelGuard &guard_;
    TemplateLoader loader_;
    std::unique_ptr<BusyWindow> busy_;
    std::function<bool()> ended_;
    bool frameMeasuredShown_ = false;
};

} // namespace tw
