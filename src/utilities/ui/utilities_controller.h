#pragma once

// The Utilities subsystem's controller: opens the Utilities window (made on first use, and
// afresh after the swatch sheet unloads it) over the editor panel, runs its import at the
// first start, rebuilds the template list when templates have been copied in, and owns what
// outlives the window: the utility commands. It reaches the main window through
// UtilitiesHost, the utility sheets through UtilitySheetPrinting, and asks for the maker's
// server tools ("Sysop   Utilities") by a signal; the application connects the Tools menu's
// "Utilities" and the editor panel's button to openUtilities().

#include "platform/ui/window_guard.h"

#include <QObject>
#include <QPoint>

#include <memory>

namespace tw {

class LeaveQuestion;
class ProgramEnd;
class UtilitiesHost;
class UtilitiesWindow;
class UtilityCommands;
class UtilitySheetPrinting;
class TemplateCatalogue;
class WorkingFolder;
struct Configuration;
class Clock;
class DocumentLauncher;
class MessageBoxes;
class ProgramStarter;

class UtilitiesController : public QObject
{
    Q_OBJECT
public:
    // The seams the utility commands and the Utilities window use.
    struct Seams
    {
        MessageBoxes &messages;
        DocumentLauncher &launcher;
        ProgramStarter &starter;
        Clock &clock;
    };

    // `programEnd` is the program's one way to end; Uninstall ends the program through it.
    // `leave` offers a changed label for saving before Uninstall deletes anything.
    UtilitiesController(UtilitiesHost &host, TemplateCatalogue &catalogue,
                        const WorkingFolder &folder, Seams seams, const Configuration &configuration,
                        UtilitySheetPrinting &sheets, LeaveQuestion &leave, ProgramEnd &programEnd,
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
    void hideWindows();
    // The server tools have closed: the Utilities window, when it shows, comes to the front.
    void bringWindowToFront();

Q_SIGNALS:
    // "Sysop   Utilities", in author mode only.
    void serverToolsRequested();

private:
    void openServerTools();
    void unloadWindow();

    UtilitiesHost &host_;
    TemplateCatalogue &catalogue_;
    const WorkingFolder &folder_;
    Seams seams_;
    const Configuration &configuration_;
    std::unique_ptr<UtilityCommands> commands_;
    std::unique_ptr<UtilitiesWindow> window_;
};

} // namespace tw
