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

    Application &start(const QString &startFolder = {}, QStringList options = {})
    {
        QStringList arguments{QStringLiteral("tarnwick"), QStringLiteral("--installerNote=") + note()};
        arguments += options;
        app = std::make_unique<Application>(platform.platform(), programEnd,
                                            startFolder.isEmpty() ? folder.path() : startFolder, arguments);
        app->start();
        return *app;
    }

    QString note() const { return noteFolder.file(QStringLiteral("copied_from.txt")); }
    Settings settingsOnDisk(const TempFolder &where) const
    {
        Settings s;
        readSettings(WorkingFolder(where.path()).settingsFile(), s);
        return s;
    }

    MainWindow &main() { return *app->mainWindow(); }
    EditorPanel &panel() { return *app->editorPanel(); }

    enum class NoticesAnswer { Agree, AgreeForGood, Disagree, None };
    NoticesAnswer noticesAnswer = NoticesAnswer::Agree;

    TempFolder folder;
    TempFolder noteFolder;
    FakePlatform platform;
    FakeProgramEnd programEnd;
    std::unique_ptr<Application> app;
};

} // namespace tw::test
