#pragma once

// A working folder and an application started on the fakes, for the tests that drive the
// real windows offscreen.

#include "editor/ui/busy_window.h"
#include "editor/ui/editor_controller.h"
#include "editor/ui/editor_panel.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/shell_controller.h"
#include "shell/shell_windows.h"
#include "support/fake_platform.h"
#include "support/fake_program_end.h"
#include "support/qt_printers.h"
#include "support/template_fixture.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace tw::test {

class AppTest : public ::testing::Test
{
protected:
    AppTest()
    {
        // Big steps make the five seconds of the splash a few hundred rounds.
        platform.clock.setStepMs(50);
        // Whoever shows the notices has them agreed to, unless a test says otherwise.
        platform.clock.setWaitHook([this] {
            if (!app || !app->notices() || !app->notices()->isVisible())
                return;
            if (noticesAnswer == NoticesAnswer::Agree)
                app->notices()->agreeButton().click();
            else if (noticesAnswer == NoticesAnswer::AgreeForGood) {
                app->notices()->dontShowAgain().setChecked(true);
                app->notices()->agreeButton().click();
            } else if (noticesAnswer == NoticesAnswer::Disagree)
                app->notices()->disagreeButton().click();
        });
    }

    // An installed working folder that has been started before.
    void installed(double runCount = 5, qint64 noticesAccepted = -1, const QString &lastTemplate = QStringLiteral("qrs_100"))
    {
        folder.write(QStringLiteral("twl.ini"), settingsFile(runCount, noticesAccepted, lastTemplate));
        writeTemplate(folder, QStringLiteral("_generic2"));
        writeTemplate(folder, QStringLiteral("qrs_100"), sampleDocument(35, 70));
        writeTemplate(folder, QStringLiteral("Aeolian_88"), sampleDocument(45, 80));
    }

    // Started in `startFolder` (the working folder by default). The installer's note is the
    // fixture's own, unless `notesOfTheirFolders`: then each working folder's own note.
    Application &start(const QString &startFolder = {}, QStringList options = {}, bool notesOfTheirFolders = false)
    {
        QStringList arguments{QStringLiteral("tarnwick")};
        if (!notesOfTheirFolders)
            arguments << QStringLiteral("--installerNote=") + note();
        arguments += options;
        app = std::make_unique<Application>(outside ? *outside : platform.platform(), programEnd,
                                            places(startFolder.isEmpty() ? folder.path() : startFolder), arguments);
        app->start();
        return *app;
    }

    // The places of a program installed into `prefix` (bin/tarnwick), started in `startFolder`,
    // with a home and a configuration folder of its own.
    ProgramPlaces places(const QString &startFolder) const
    {
        return ProgramPlaces{startFolder, home.path(), home.file(QStringLiteral(".config")),
                             prefix.file(QStringLiteral("bin/tarnwick"))};
    }
    // The medium installed beside the program, as share/tarnwick/medium and workfiles, with
    // these templates.
    QString installMedium(const QStringList &templates = {QStringLiteral("_generic2"), QStringLiteral("qrs_100")})
    {
        prefix.write(QStringLiteral("share/tarnwick/workfiles/blank.gif"), "GIF89a blank");
        prefix.write(QStringLiteral("share/tarnwick/workfiles/instructions/main_instructions.html"), "<html></html>");
        prefix.write(QStringLiteral("share/tarnwick/medium/sigs/joplin.gif"), solidGif(4, 2));
        TempFolder drawn;
        for (const QString &name : templates) {
            writeTemplate(drawn, name);
            for (const char *ext : {".txc", ".twl", ".gif"})
                prefix.write(QStringLiteral("share/tarnwick/medium/templates/") + name + QLatin1String(ext),
                             drawn.read(QStringLiteral("templates/") + name + QLatin1String(ext)));
        }
        return prefix.file(QStringLiteral("share/tarnwick/medium"));
    }
    QString rememberedFile() const { return home.file(QStringLiteral(".config/tarnwick/working-folder")); }

    QString note() const { return noteFolder.file(QStringLiteral("copied_from.txt")); }
    Settings settingsOnDisk(const TempFolder &where) const { return settingsOnDisk(where.path()); }
    Settings settingsOnDisk(const QString &where) const
    {
        Settings s;
        readSettings(WorkingFolder(where).settingsFile(), s);
        return s;
    }

    MainWindow &main() { return *app->mainWindow(); }
    EditorPanel &panel() { return *app->editorPanel(); }

    enum class NoticesAnswer { Agree, AgreeForGood, Disagree, None };
    NoticesAnswer noticesAnswer = NoticesAnswer::Agree;

    TempFolder folder;
    TempFolder noteFolder;
    TempFolder home;
    TempFolder prefix;
    FakePlatform platform;
    // The seams the program is started on: the fakes, unless a test puts a real one among them.
    const Platform *outside = nullptr;
    FakeProgramEnd programEnd;
    std::unique_ptr<Application> app;
};

} // namespace tw::test
