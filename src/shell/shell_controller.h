#pragma once

// The shell's controller: the Help menu (local and online help, support, the maker's site,
// About), the ink warning, and the ways out of the program ("Exit", the close box). It owns
// the support and ink-warning windows, made on first use, and attaches itself to the menus.
// Every way out asks first, as the close box does.

#include "platform/ui/window_guard.h"

#include "printing/printing_links.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace tw {

class EditorController;
class InkWarningWindow;
class LeaveLabelGuard;
class ProgramRun;
class MainWindow;
class SettingsStore;
class SplashWindow;
class SupportWindow;
class WorkingFolder;
struct Configuration;
struct Platform;

class ShellController : public QObject, public InkReminder
{
    Q_OBJECT
public:
    // What "Choose Working Folder..." starts again: the program with the options it was
    // started with (their paths absolute: see restartArguments), and the file the folder is
    // remembered in.
    struct StartAgain
    {
        QString programFile;
        QStringList arguments;
        QString rememberedFile;
    };

    // `splash` is the start's window, which doubles as the About box. Nothing is done once
    // `run` has ended (the program is ending); a close waits while the editor loads.
    ShellController(MainWindow &main, SplashWindow &splash, const Platform &platform, SettingsStore &store,
                    const Configuration &configuration, const WorkingFolder &folder, LeaveLabelGuard &guard,
                    const EditorController &editor, const ProgramRun &run, StartAgain startAgain,
                    QObject *parent = nullptr);
    ~ShellController() override;

    // ---- Commands --------------------------------------------------------------------------
    void openLocalHelp();
    void openOnlineHelp();
    void visitSite();
    void showSupport();
    void showAbout();
    // After printing, unless the user asked not to be reminded.
    void showInkWarning();
    // InkReminder: the ink warning after a print.
    void remind() override { showInkWarning(); }
    bool reminding() const override;
    // The end itself, once the questions are answered: no questions, only while "Exit" is
    // enabled.
    void exitAtOnce();
    // The close box, the system's request to close, File menu "Exit" and the hidden "Exit"
    // button: the leave guard's questions, then the end. One that comes while a command waits
    // is answered when the wait ends.
    void requestClose();
    // File menu "Choose Working Folder...": a folder dialog; a working folder, or a new or
    // empty folder to make one in, is remembered after the leave guard's questions, and the
    // program starts again there. Any other folder is refused with the reason.
    void chooseWorkingFolder();

public Q_SLOTS:
    // A close asked for while something ran is answered now, when nothing runs any more.
    void retryPendingClose();

public:

    SupportWindow &supportWindow();
    InkWarningWindow &inkWarningWindow();
    void hideWindows();

Q_SIGNALS:
    void endRequested(int exitCode);

private:
    void attach();
    bool ended() const;
    void giveBackMainWindow();

    MainWindow &main_;
    SplashWindow &splash_;
    const Platform &platform_;
    SettingsStore &store_;
    const Configuration &configuration_;
    const WorkingFolder &folder_;
    LeaveLabelGuard &guard_;
    const EditorController &editor_;
    const ProgramRun &run_;
    StartAgain startAgain_;
    std::unique_ptr<SupportWindow> support_;
    std::unique_ptr<InkWarningWindow> inkWarning_;
    bool closePending_ = false;
    bool retryHeld_ = false;
    bool closing_ = false;
};

} // namespace tw
