#pragma once

// The start of the program, in its two stages. Stage 1 shows the splash, finds the working
// folder (the start folder, or the installation folder named by the installer's note) and its
// settings, has the composition root make the parts, and counts the start. Stage 2 builds the
// template list, checks that labels can be printed, lets the splash's five seconds run out,
// runs the first start's import, shows the notices until they are agreed to and loads the
// last template. A fatal stop or a "Disagree" ends the start early, through the root's one
// end of the program.

#include "platform/ui/window_guard.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tw {

class Clock;
class EditorController;
class MainWindow;
class MessageBoxes;
class NoticesWindow;
class PrintOutput;
class PrintingService;
class Screen;
class SplashWindow;
class UtilitiesController;
class Workspace;

class Startup
{
public:
    // The parts the start shows and drives.
    struct Parts
    {
        MainWindow &main;
        NoticesWindow &notices;
        EditorController &editor;
        UtilitiesController &utilities;
    };

    // What the start asks of the composition root.
    class Root
    {
    public:
        // The working folder and its configuration are known: the windows and controllers
        // are made now, the splash handed over to the shell.
        virtual Parts makeParts(SplashWindow &splash) = 0;
        virtual bool ended() const = 0;
        virtual void endProgram(int exitCode) = 0;

    protected:
        ~Root() = default;
    };

    // The seams the start uses.
    struct Seams
    {
        MessageBoxes &messages;
        Clock &clock;
        const Screen &screen;
        PrintingService &printing;
        PrintOutput &printOutput;
    };

    // `startFolder` is the folder current at launch; `arguments` the command line without
    // the program.
    Startup(Seams seams, Workspace &workspace, Root &root, QString startFolder, QStringList arguments);
    ~Startup();

    // Both stages, up to the first loaded label.
    void run();

    // From the very start until the program ends.
    SplashWindow *splash() { return splash_.get(); }

private:
    bool stageOne();
    void stageTwo();
    bool findSettings();
    void showConfigurationWarnings();
    void firstRun();
    void fatal(const QString &message);

    Seams seams_;
    Workspace &workspace_;
    Root &root_;
    QString startFolder_;
    QStringList arguments_;
    std::unique_ptr<SplashWindow> splash_;
    std::optional<Parts> parts_;
    qint64 splashDeadline_ = 0;
    // Stage 1 read the whole settings file and counted this start.
    bool startCounted_ = false;
};

} // namespace tw
