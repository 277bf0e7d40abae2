#pragma once

// The Utilities subsystem's controller: opens the Utilities window (made on first use, and
// afresh after the swatch sheet unloads it) from the Tools menu and the editor panel, runs its
// import at the first start, rebuilds the template list when templates have been copied in,
// and owns what outlives the window: the utility commands (the printer chosen, the repair
// window) and the maker's server tools ("Sysop   Utilities", made on first use).

#include "platform/ui/window_guard.h"

#include "platform/program_end.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>

namespace tw {

class LeaveLabelGuard;
class MainWindow;
class ServerToolsController;
class UtilitiesWindow;
class UtilityCommands;
class TemplateCatalogue;
class WorkingFolder;
struct Configuration;
struct Platform;

class UtilitiesController : public QObject
{
    Q_OBJECT
public:
    // `endProgram` is the program's one way to end; Uninstall ends the program through it.
    // `guard` offers a changed label for saving before Uninstall deletes anything.
    UtilitiesController(MainWindow &main, TemplateCatalogue &catalogue,
                        const WorkingFolder &folder, const Platform &platform, const Configuration &configuration,
                        LeaveLabelGuard &guard, std::function<void(int exitCode)> endProgram,
                        QObject *parent = nullptr);
    ~UtilitiesController() override;

    // "Utilities": the window opens over the editor panel.
    void openUtilities();
    // The first start: the import runs at once from the install source, at `corner`.
    void runFirstRun(const QString &sourceRoot, const QPoint &corner);
    void rebuildListFromPictures();

    // Made on first use, and again after the swatch sheet has unloaded it.
    UtilitiesWindow &window();
    UtilityCommands &commands() { return *commands_; }
    // Made by the first "Sysop   Utilities".
    ServerToolsController &serverTools();
    ServerToolsController *serverToolsIfMade() { return serverTools_.get(); }
    void hideWindows();

private:
    // Uninstall asks the program to end through this, so that it ends the way every exit does.
    class EndThroughProgram : public ProgramEnd
    {
    public:
        explicit EndThroughProgram(std::function<void(int)> end) : end_(std::move(end)) {}
        void end(int exitCode) override { end_(exitCode); }

    private:
        std::function<void(int)> end_;
    };

    void openServerTools();
    void unloadWindow();

    MainWindow &main_;
    TemplateCatalogue &catalogue_;
    const WorkingFolder &folder_;
    const Platform &platform_;
    const Configuration &configuration_;
    EndThroughProgram programEnd_;
    std::unique_ptr<UtilityCommands> commands_;
    std::unique_ptr<ServerToolsController> serverTools_;
    std::unique_ptr<UtilitiesWindow> window_;
};

} // namespace tw
