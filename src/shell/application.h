#pragma once

// The application object: owns the one label session, the settings and offsets, the
// configuration, the template catalogue and every window, and hands them on by reference.
// It runs the two stages of start-up, the loader's window choreography and the commands of
// the main window's menus, and it is the only place the program ends.

#include "document/label_document.h"
#include "document/template_catalogue.h"
#include "document/template_loader.h"
#include "shell/configuration.h"
#include "shell/settings_file.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace tw {

class BusyWindow;
class EditorPanel;
class InkWarningWindow;
class MainWindow;
class NoticesWindow;
class ProgramEnd;
class SplashWindow;
class SupportWindow;
class UtilitiesWindow;
struct Platform;

class Application : public QObject, private LoaderView
{
    Q_OBJECT
public:
    // `startFolder` is the folder current at launch; `arguments` the command line (the first
    // item, the program, is passed over).
    Application(const Platform &platform, ProgramEnd &programEnd, QString startFolder, QStringList arguments);
    ~Application() override;

    // Both stages of start-up, up to the first loaded label. Returns early when the program
    // ended on the way (a fatal stop, "Disagree").
    void start();
    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }

    // ---- Commands --------------------------------------------------------------------------
    // The loader on the template list's text.
    TemplateLoader::Result loadTemplate();
    // File menu "Exit" and the hidden "Exit" button: no questions, only while "Exit" is enabled.
    void exitAtOnce();
    // The main window's close box and the system's request to close.
    void requestClose();
    void saveTemplate();
    void revert();
    // Select Template's questions; true when the label may be left for the browser.
    bool selectTemplate();
    void openUtilities();
    void openLocalHelp();
    void openOnlineHelp();
    void visitSite();
    void showSupport();
    void showAbout();
    void showInkWarning();

    // The save for later of saved labels, once it exists: starts the save and tells whether
    // it started. The close and select-template questions wait for its mark.
    // File menu "Save Label to Print Later" runs it too, and is enabled once it is there.
    void setSaveForLater(std::function<bool()> saveForLater);
    void saveLabelForLater();

    // ---- What the windows and tests reach -----------------------------------------------
    LabelSession &session() { return session_; }
    Settings &settings() { return settings_; }
    Offsets &offsets() { return offsets_; }
    const Configuration &configuration() const { return configuration_; }
    TemplateCatalogue &catalogue() { return catalogue_; }
    const QString &workingFolder() const { return workingFolder_; }

    // The windows exist from stage 1 on (the splash from the very start).
    MainWindow *mainWindow() { return main_.get(); }
    EditorPanel *editorPanel();
    SplashWindow *splash() { return splash_.get(); }
    NoticesWindow *notices() { return notices_.get(); }
    InkWarningWindow *inkWarning() { return inkWarning_.get(); }
    SupportWindow *support() { return support_.get(); }
    UtilitiesWindow *utilities() { return utilities_.get(); }
    BusyWindow *busyWindow() { return busy_.get(); }

Q_SIGNALS:
    // The main window exists: message boxes may be made modal to it.
    void mainWindowCreated(QWidget *window);

private:
    bool stageOne();
    void stageTwo();
    bool findSettings();
    void createWindows();
    void connectCommands();
    void firstRun();
    void fatal(const QString &message);
    void endProgram(int exitCode);
    void rebuildListFromPictures();
    void setLabelCommandsEnabled(bool enabled);

    // LoaderView
    QString listText() const override;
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

    const Platform &platform_;
    ProgramEnd &programEnd_;
    QString startFolder_;
    QStringList arguments_;
    QString workingFolder_;

    LabelSession session_;
    Settings settings_;
    Offsets offsets_;
    Configuration configuration_;
    TemplateCatalogue catalogue_;
    std::unique_ptr<TemplateLoader> loader_;
    std::function<bool()> saveForLater_;

    std::unique_ptr<SplashWindow> splash_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<BusyWindow> busy_;
    std::unique_ptr<NoticesWindow> notices_;
    std::unique_ptr<InkWarningWindow> inkWarning_;
    std::unique_ptr<SupportWindow> support_;
    std::unique_ptr<UtilitiesWindow> utilities_;

    qint64 splashDeadline_ = 0;
    // Stage 1 read the whole settings file and counted this start.
    bool startCounted_ = false;
    bool frameMeasuredShown_ = false;
    bool ended_ = false;
    int exitCode_ = 0;
};

} // namespace tw
