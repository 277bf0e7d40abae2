#pragma once

// The start of the program, in its two stages. Stage 1 shows the splash, finds the working
// folder (working_folder_choice.h: the option, the start folder, the remembered one, or
// ~/Tarnwick, made from the installed medium when it is not there yet) and its settings, has
// the composition root make the parts, and counts the start. Stage 2 builds the template list,
// checks that labels can be printed, lets the splash's five seconds run out (with quickStart
// only the start's work: wait_rules.h), runs the first
// start's import (or offers the medium's missing templates again), shows the notices until
// they are agreed to and loads the last template, or the first one that can be shown. A fatal
// stop or a "Disagree" ends the start early, through the root's one end of the program.
//
// The first start's count stays -1 on disk, and the installer's note in place, until its
// import has completed: a first start broken off imports again at the next.

#include "platform/ui/window_guard.h"

#include "platform/program_places.h"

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

    // `places` are where the program was started; `arguments` the command line without the
    // program.
    Startup(Seams seams, Workspace &workspace, Root &root, ProgramPlaces places, QStringList arguments);
    ~Startup();

    // Both stages, up to the first loaded label.
    void run();

    // From the very start until the program ends.
    SplashWindow *splash() { return splash_.get(); }

private:
    bool stageOne();
    void stageTwo();
    bool findWorkingFolder();
    bool makeWorkingFolderAt(const QString &folder);
    bool findSettings();
    void showConfigurationWarnings();
    void firstRun();
    void offerMissingTemplates();
    QString mediumAtHand() const;
    void loadFirstTemplate();
    // The working folder as the title bar names it: nothing for the default one.
    QString shownFolder() const;
    void fatal(const QString &message);

    Seams seams_;
    Workspace &workspace_;
    Root &root_;
    ProgramPlaces places_;
    QStringList arguments_;
    std::unique_ptr<SplashWindow> splash_;
    std::optional<Parts> parts_;
    qint64 splashShownMs_ = 0;
    // Stage 1 read the whole settings file and counted this start.
    bool startCounted_ = false;
    // The settings file says -1: the library is still to be imported.
    bool firstStart_ = false;
};

} // namespace tw
