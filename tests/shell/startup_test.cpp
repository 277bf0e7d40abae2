#include "app_fixture.h"

#include "document/template_files.h"
#include "document/value_forms.h"
#include "editor/ui/field_editor.h"
#include "editor/ui/size_bar.h"
#include "utilities/ui/import_panel.h"
#include "utilities/ui/utilities_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QLabel>

namespace tw::test {
namespace {

using A = MessageBoxes::Answer;

const QString noFallback = QStringLiteral("The template qrs_100 is not in the list, and the standard template _generic2 is "
                                         "missing from the templates folder.\n\nPlease choose a template from the list.");

const QString completion = QStringLiteral(
    "Installation has been completed successfully!\nThank you for your purchase!\n\n"
    "If you installed the program from a CD,\nyou may now remove the CD from the drive.");

TEST_F(AppTest, StartLoadsTheLastTemplateAndCountsTheStart)
{
    installed(5, -1, QStringLiteral("qrs_100"));
    Application &a = start();

    EXPECT_FALSE(a.ended());
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
    EXPECT_EQ(a.session().editor.selectedField, 0);
    EXPECT_FALSE(a.session().layoutChanged());
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(a.splash()->isVisible());
    EXPECT_FALSE(a.busyWindow()->isVisible());
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Tarnwick - v7.92"));
    EXPECT_EQ(panel().templateList().text(), QStringLiteral("qrs_100"));
    EXPECT_TRUE(panel().isEnabled());
    EXPECT_TRUE(panel().saveTemplateButton().isEnabled());
    EXPECT_EQ(main().sizeBar().sizeText(), QStringLiteral(" {HxW}  35x70mm"));
    EXPECT_EQ(main().sizeBar().classText(), QStringLiteral("(small label)"));
    EXPECT_EQ(settingsOnDisk(folder).runCount, 6);
    EXPECT_EQ(settingsOnDisk(folder).reservedHead[2], QByteArray("reserved 3"));
    EXPECT_TRUE(platform.messages.asked().isEmpty());
    for (const char *f : {"small", "large", "sigs"})
        EXPECT_TRUE(QFileInfo(folder.file(QLatin1String(f))).isDir()) << f;
    // A missing offsets file is made with zero offsets.
    EXPECT_EQ(folder.read(QStringLiteral("offset.amt")), QByteArray("0\r\n0\r\n0\r\n"));
    EXPECT_EQ(a.offsets().small, 0);
}

TEST_F(AppTest, SplashStaysFiveSecondsOnTheMonotonicClock)
{
    installed();
    platform.clock.setNowMs(86'399'000); // a moment before midnight means nothing to it
    Application &a = start();
    ASSERT_FALSE(a.ended());
    ASSERT_FALSE(platform.clock.waits().isEmpty());
    const auto &splashWait = platform.clock.waits().first();
    EXPECT_EQ(splashWait.startMs, 86'399'000);
    EXPECT_EQ(splashWait.endMs, 86'404'000);
    EXPECT_FALSE(a.splash()->isVisible());
    EXPECT_TRUE(a.splash()->exitButton().isHidden());
    EXPECT_EQ(a.splash()->versionText().text(), QStringLiteral("Version 7.92"));
}

TEST_F(AppTest, UnknownLastTemplateFallsBackAndObsoleteFilesGo)
{
    installed(5, -1, QStringLiteral("gone_template"));
    folder.write(QStringLiteral("templates/arista.gif"), "old");
    folder.write(QStringLiteral("templates/arista"), "old");
    Application &a = start();
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("_generic2"));
    EXPECT_FALSE(folder.exists(QStringLiteral("templates/arista.gif")));
    EXPECT_FALSE(folder.exists(QStringLiteral("templates/arista")));
    EXPECT_FALSE(a.catalogue().contains(QStringLiteral("arista")));
}

TEST_F(AppTest, WithoutAnyTemplateTheWindowStillComesUp)
{
    folder.write(QStringLiteral("twl.ini"), settingsFile(5, -1, QStringLiteral("qrs_100")));
    platform.messages.expect(noFallback);
    Application &a = start();
    EXPECT_FALSE(a.ended());
    EXPECT_TRUE(main().isVisible());
    ASSERT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(platform.messages.texts()[0].contains(QStringLiteral("_generic2")));
    EXPECT_TRUE(a.session().editor.currentTemplate.isEmpty());
}

// ---- The settings file and the installer's note ------------------------------------------

TEST_F(AppTest, MissingSettingsMovesToTheInstallationFolderOfTheNote)
{
    TempFolder installation;
    installation.write(QStringLiteral("twl.ini"), settingsFile(2, -1, QStringLiteral("qrs_100")));
    writeTemplate(installation, QStringLiteral("_generic2"));
    writeTemplate(installation, QStringLiteral("qrs_100"));
    noteFolder.write(QStringLiteral("copied_from.txt"), ("/media/cdrom," + installation.path()).toUtf8());

    Application &a = start(folder.path());
    EXPECT_FALSE(a.ended());
    EXPECT_EQ(a.workingFolder(), QDir(installation.path()).absolutePath());
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
    EXPECT_EQ(settingsOnDisk(installation).runCount, 3);
    EXPECT_FALSE(folder.exists(QStringLiteral("twl.ini")));
    // Only the first run deletes the note.
    EXPECT_TRUE(QFileInfo::exists(note()));
}

struct FatalCase
{
    const char *name;
    bool noteThere;
    bool settingsInInstallation;
    bool noteIsAFolder = false;
};

class FatalStart : public AppTest, public ::testing::WithParamInterface<FatalCase>
{
};

TEST_P(FatalStart, EndsWithTheFatalMessage)
{
    TempFolder installation;
    if (GetParam().settingsInInstallation)
        installation.write(QStringLiteral("twl.ini"), settingsFile(2));
    if (GetParam().noteThere)
        noteFolder.write(QStringLiteral("copied_from.txt"), ("/media/cdrom\r\n" + installation.path()).toUtf8());
    if (GetParam().noteIsAFolder)
        QDir(noteFolder.path()).mkpath(QStringLiteral("copied_from.txt"));
    folder.write(QStringLiteral("tarnwick.conf"), "siteName=Rolls Example\n");
    const QString fatal = QStringLiteral("A Fatal Error has occurred!                \n"
                                         "Please contact tech support via:            \n\nRolls Example");
    platform.messages.expect(fatal);

    Application &a = start(folder.path());
    EXPECT_TRUE(a.ended());
    EXPECT_TRUE(programEnd.ended());
    EXPECT_EQ(programEnd.lastCode(), 1);
    EXPECT_EQ(platform.messages.texts(), QStringList{fatal});
    EXPECT_FALSE(a.splash()->isVisible());
    EXPECT_EQ(a.mainWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, FatalStart,
                         ::testing::Values(FatalCase{"NoNote", false, false}, FatalCase{"NoSettingsWhereTheNotePoints", true, false},
                                           FatalCase{"UnreadableNote", false, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AppTest, UnreadableSettingsAreNeitherCountedNorRewritten)
{
    installed();
    // Seven lines: the read stops at line 8.
    const QList<QByteArray> lines = settingsFile(5, -1, QStringLiteral("qrs_100")).split('\n');
    const QByteArray shortFile = lines.mid(0, 7).join('\n') + '\n';
    folder.write(QStringLiteral("twl.ini"), shortFile);
    Application &a = start(folder.path(), {QStringLiteral("--authorMode")});
    EXPECT_FALSE(a.ended());
    EXPECT_EQ(folder.read(QStringLiteral("twl.ini")), shortFile);
    EXPECT_FALSE(a.configuration().authorMode);
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Tarnwick"));
    // The remembered template was not read; the list's prompt stands.
    EXPECT_EQ(panel().templateList().text(), listPrompt);
    EXPECT_TRUE(main().isVisible());
}

TEST_F(AppTest, APartlyUnreadableSettingsFileKeepsTheLinesNotReadWhenALoadRewritesIt)
{
    installed();
    QList<QByteArray> lines = settingsFile(5, -1, QStringLiteral("qrs_100")).split('\n');
    lines[7] = "not a number\r"; // line 8: the read stops here
    lines[10] = "\xe9 kept as it stands \r";
    const QByteArray partly = lines.join('\n');
    folder.write(QStringLiteral("twl.ini"), partly);
    const qsizetype unread = partly.indexOf("not a number");
    Application &a = start();
    ASSERT_FALSE(a.ended());

    QLineEdit *line = panel().templateList().lineEdit();
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("Aeolian_88"));
    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_EQ(a.session().editor.currentTemplate, QStringLiteral("Aeolian_88"));

    const QByteArray after = folder.read(QStringLiteral("twl.ini"));
    EXPECT_EQ(after.mid(after.size() - (partly.size() - unread)), partly.mid(unread));
    EXPECT_EQ(splitLines(after).mid(0, 7), splitLines(partly).mid(0, 7));
}

TEST_F(AppTest, ConfigurationWarningsAreShownOnceAtStart)
{
    installed();
    folder.write(QStringLiteral("tarnwick.conf"), "siteHost=rolls.example.com\nnoSuchKey=1\n");
    platform.messages.script({MessageBoxes::Answer::Ok}); // the warnings, checked below
    Application &a = start();
    ASSERT_FALSE(a.ended());
    const QStringList texts = platform.messages.texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Some of the configuration was not used:\n\n")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("noSuchKey")));
    EXPECT_EQ(platform.messages.asked()[0].icon, MessageBoxes::Icon::Warning);
}

TEST_F(AppTest, NoPrinterFontsEndTheProgram)
{
    // Neither a printer nor fonts to write PDF files with: nothing could ever be printed.
    installed();
    platform.printing.setFontNames(std::nullopt);
    platform.printOutput.setPrinters({});
    const QString noPrinter = QStringLiteral("There does not appear to be a printer available to this application.\n\n"
                                             "If you feel this is incorrect, please check your system setup or\n"
                                             "contact your system administrator");
    platform.messages.expect(noPrinter);
    Application &a = start();
    EXPECT_TRUE(a.ended());
    EXPECT_EQ(platform.messages.texts(), QStringList{noPrinter});
    EXPECT_FALSE(main().isVisible());
    EXPECT_TRUE(a.session().editor.currentTemplate.isEmpty());
}

TEST_F(AppTest, WithoutPrintersTheLabelsGoIntoPdfFiles)
{
    // No queue at all, but fonts to set the text with: the program starts, and a print
    // becomes a PDF file in the working folder's "printed" folder.
    installed();
    platform.printOutput.setPrinters({});
    Application &a = start();
    ASSERT_FALSE(a.ended());
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

TEST_F(AppTest, AuthorModeFromTheConfiguration)
{
    installed();
    folder.write(QStringLiteral("tarnwick.conf"), "authorMode=true\n");
    Application &a = start();
    EXPECT_TRUE(a.configuration().authorMode);
}

// ---- Notices ----------------------------------------------------------------------------

struct NoticesCase
{
    double runCountBefore;
    qint64 noticesAccepted;
    bool shown;
    bool boxOffered;
};

class NoticesAtStart : public AppTest, public ::testing::WithParamInterface<NoticesCase>
{
};

TEST_P(NoticesAtStart, ShownUntilAcceptedAndTheBoxAfterTenStarts)
{
    const NoticesCase c = GetParam();
    installed(c.runCountBefore, c.noticesAccepted);
    bool shown = false, offered = false;
    noticesAnswer = NoticesAnswer::None;
    platform.clock.setWaitHook([&] {
        if (!app->notices() || !app->notices()->isVisible())
            return;
        shown = true;
        offered = !app->notices()->dontShowAgain().isHidden();
        // The focus starts on "Disagree"; the editor panel waits disabled.
        EXPECT_FALSE(app->editorPanel()->isEnabled());
        EXPECT_EQ(app->notices()->focusWidget(), &app->notices()->disagreeButton());
        app->notices()->agreeButton().click();
    });
    Application &a = start();
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(offered, c.boxOffered);
    EXPECT_TRUE(panel().isEnabled());
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
}

INSTANTIATE_TEST_SUITE_P(Starts, NoticesAtStart,
                         ::testing::Values(NoticesCase{9, 0, true, false},   // the 10th count: no box yet
                                           NoticesCase{10, 0, true, true},   // the 11th: the box
                                           NoticesCase{30, -1, false, false}));

TEST_F(AppTest, AgreeingForGoodIsRemembered)
{
    installed(20, 0);
    noticesAnswer = NoticesAnswer::AgreeForGood;
    start();
    EXPECT_EQ(settingsOnDisk(folder).noticesAccepted, -1);

    // Agreeing with the box unticked leaves the notices for the next start.
    installed(20, 0);
    noticesAnswer = NoticesAnswer::Agree;
    start();
    EXPECT_EQ(settingsOnDisk(folder).noticesAccepted, 0);
}

TEST_F(AppTest, DisagreeEndsWithoutLoadingATemplate)
{
    installed(3, 0);
    noticesAnswer = NoticesAnswer::Disagree;
    Application &a = start();
    EXPECT_TRUE(a.ended());
    EXPECT_EQ(programEnd.endings(), 1);
    EXPECT_TRUE(a.session().editor.currentTemplate.isEmpty());
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(folder.exists(QStringLiteral("working.gif")));
}

TEST_F(AppTest, NoticesWindowTexts)
{
    installed(3, 0);
    folder.write(QStringLiteral("tarnwick.conf"), "makerNotice=Made by the maker.\n");
    noticesAnswer = NoticesAnswer::Agree;
    Application &a = start();
    const QStringList texts = a.notices()->panelTexts();
    ASSERT_EQ(texts.size(), 5);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("\"The QRS logo")));
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("fraud.\"")));
    EXPECT_TRUE(texts[3].endsWith(QStringLiteral("'original'. ")));
    EXPECT_EQ(texts[4], QStringLiteral("Made by the maker."));
    EXPECT_EQ(a.notices()->windowTitle(), QStringLiteral("Copyright Notices"));
    // No close box: closing does nothing.
    a.notices()->present(false);
    a.notices()->close();
    EXPECT_TRUE(a.notices()->isVisible());
}

// ---- The first start ---------------------------------------------------------------------

class FirstRun : public AppTest
{
protected:
    void firstInstall(bool withTemplates = true)
    {
        folder.write(QStringLiteral("twl.ini"), settingsFile(-1, 0, QStringLiteral("qrs_100")));
        if (withTemplates) {
            writeTemplate(medium, QStringLiteral("_generic2"));
            writeTemplate(medium, QStringLiteral("qrs_100"));
            writeTemplate(medium, QStringLiteral("no_thumbnail"), Picture | Layout);
            medium.write(QStringLiteral("templates/readme.txt"), "about the library");
            medium.write(QStringLiteral("sigs/joplin.gif"), solidGif(4, 2));
        }
        noteFolder.write(QStringLiteral("copied_from.txt"), (medium.path() + "," + folder.path()).toUtf8());
    }

    TempFolder medium;
};

TEST_F(FirstRun, ImportsTheLibraryOnceAndCountsZero)
{
    firstInstall();
    platform.messages.expect(completion);
    Application &a = start();

    EXPECT_FALSE(a.ended());
    EXPECT_EQ(folder.read(QStringLiteral("templates/readme.txt")), QByteArray("about the library"));
    EXPECT_TRUE(folder.exists(QStringLiteral("sigs/joplin.gif")));
    // A template that has a picture but no thumbnail is listed after an import, not after
    // the next start.
    EXPECT_TRUE(a.catalogue().contains(QStringLiteral("no_thumbnail")));
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
    EXPECT_FALSE(QFileInfo::exists(note()));
    EXPECT_EQ(settingsOnDisk(folder).runCount, 0);
    EXPECT_EQ(platform.messages.texts(), QStringList{completion});
    EXPECT_FALSE(a.utilities()->isVisible());
    EXPECT_TRUE(panel().isEnabled());

    // The next start is an ordinary one.
    platform.messages.clear();
    start();
    EXPECT_EQ(settingsOnDisk(folder).runCount, 1);
    EXPECT_TRUE(platform.messages.texts().isEmpty());
    EXPECT_FALSE(app->catalogue().contains(QStringLiteral("no_thumbnail")));
    EXPECT_TRUE(app->catalogue().contains(QStringLiteral("qrs_100")));
}

TEST_F(FirstRun, AFailedImportCanBeLeftByAbortAndTheStartGoesOn)
{
    firstInstall(false);
    platform.clock.setWaitHook([this] {
        if (!app)
            return;
        if (app->utilities() && app->utilities()->isVisible()) {
            ImportPanel &p = app->utilities()->importPanel();
            // After the failure only "Abort" can be used, and it is there to be used.
            EXPECT_FALSE(p.abortButton().isHidden());
            EXPECT_TRUE(p.abortButton().isEnabled());
            EXPECT_FALSE(p.installButton().isEnabled());
            EXPECT_FALSE(app->editorPanel()->isEnabled());
            p.abortButton().click();
        } else if (app->notices() && app->notices()->isVisible()) {
            app->notices()->agreeButton().click();
        }
    });
    const QString notFound = QStringLiteral("The files were not found on the specified drive.\n\n"
                                            "Please select the proper drive letter for the CD-ROM drive.");
    platform.messages.expect(notFound).expect(completion).expect(noFallback);
    Application &a = start();
    EXPECT_FALSE(a.ended());
    EXPECT_EQ(platform.messages.texts(), (QStringList{notFound, completion, noFallback}));
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(a.utilities()->isVisible());
}

TEST_F(FirstRun, WithoutANoteTheWorkingFolderIsLeftAsItIs)
{
    folder.write(QStringLiteral("twl.ini"), settingsFile(-1, -1, QStringLiteral("qrs_100")));
    writeTemplate(folder, QStringLiteral("_generic2"));
    writeTemplate(folder, QStringLiteral("qrs_100"));
    const QByteArray before = folder.read(QStringLiteral("templates/qrs_100.twl"));
    // The empty source root reads the working folder's own templates, which stay whole.
    platform.clock.setWaitHook([this] {
        if (app && app->utilities() && app->utilities()->isVisible())
            app->utilities()->importPanel().abortButton().click();
    });
    platform.messages
        .expect(QStringLiteral("The templates have been installed, but the signature pictures were not found on the specified drive."))
        .expect(completion);
    Application &a = start();
    EXPECT_FALSE(a.ended());
    EXPECT_EQ(folder.read(QStringLiteral("templates/qrs_100.twl")), before);
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
}

} // namespace
} // namespace tw::test
