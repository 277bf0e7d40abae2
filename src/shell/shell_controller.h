#pragma once

// The shell's controller: the Help menu (local and online help, support, the maker's site,
// About), the ink warning, and the ways out of the program ("Exit", the close box). It owns
// the support and ink-warning windows, made on first use, and attaches itself to the menus.
// Every way out asks first, as the close box does.

#include "platform/ui/window_guard.h"

#include <QObject>

#include <functional>
#include <memory>

namespace tw {

class InkWarningWindow;
class LeaveLabelGuard;
class MainWindow;
class SettingsStore;
class SplashWindow;
class SupportWindow;
class WorkingFolder;
struct Configuration;
struct Platform;

class ShellController : public QObject
{
    Q_OBJECT
public:
    // `splash` is the start's window, which doubles as the About box.
    ShellController(MainWindow &main, SplashWindow &splash, const Platform &platform, SettingsStore &store,
                    const Configuration &configuration, const WorkingFolder &folder, LeaveLabelGuard &guard,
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
    // The end itself, once the questions are answered: no questions, only while "Exit" is
    // enabled.
    void exitAtOnce();
    // The close box, the system's request to close, File menu "Exit" and the hidden "Exit"
    // button: the leave guard's questions, then the end. One that comes while a command waits
    // is answered when the wait ends.
    void requestClose();

    // Nothing is done once this holds (the program is ending).
    void setEnded(std::function<bool()> ended) { ended_ = std::move(ended); }
    // A command that must finish before the program may close runs (a load).
    void setBusy(std::function<bool()> busy) { busy_ = std::move(busy); }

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
    bool ended() const { return ended_ && ended_(); }
    void giveBackMainWindow();

    MainWindow &main_;
    SplashWindow &splash_;
    const Platform &platform_;
    SettingsStore &store_;
    const Configuration &configuration_;
    const WorkingFolder &folder_;
    LeaveLabelGuard &guard_;
    std::function<bool()> ended_;
    std::function<bool()> busy_;
    std::unique_ptr<SupportWindow> support_;
    std::unique_ptr<InkWarningWindow> inkWarning_;
    bool closePending_ = false;
    bool retryHeld_ = false;
    bool closing_ = false;
};

} // namespace tw
