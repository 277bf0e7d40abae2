/*
 * These tests run the program in a temporary-style working folder and drive its main window,
 * menus, template list and helper windows as a user would, with clicks, keys and close requests.
 * Each test calls run() first, then acts and compares window state, session state and files with
 * what is expected. The platform object stands between the program and the outside, recording
 * messages and opened addresses and supplying scripted answers, typed inputs and the time. Files
 * the program reads at start, such as tarnwick.conf, have to be written before run(), and answers
 * have to be scripted before the action that asks for them.
 */
#include "app_fixture.h"
#include "shell/shell_windows.h"

#include "document/template_files.h"
#include "document/value_forms.h"
#include "editor/ui/field_editor.h"
#include "editor/ui/label_canvas.h"
#include "editor/ui/size_bar.h"
#include "printing/ui/saved_labels_controller.h"
#include "printing/ui/saved_labels_window.h"
#include "document/site_links.h"
#include "utilities/ui/utilities_window.h"
#include "selection/ui/selection_controller.h"
#include "selection/ui/template_browser.h"
#include "editor/ui/editor_panel.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QRadioButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace tw::test {
namespace {

using A = MessageBoxes::Answer;
using B = MessageBoxes::Buttons;

// Shared fixture for the window tests. Its helpers work on the running program that the base
// fixture holds, so run() has to come before edit() or typeInList().
class Running : public AppTest
{
protected:
    // Starts the program with the given command-line options and returns it ready for a test. The
    // check that it has not ended is not fatal, so a failed start is reported and the test still
    // goes on.
    Application &run(QStringList options = {})
    {
        installed();
        Application &a = start({}, options);
        EXPECT_FALSE(a.ended());
        // What start-up itself recorded is dropped here, so texts()[0] or asked().size() in a test
        // counts from the test's own first action.
        platform.messages.clear();
        return a;
    }

    // Makes the loaded label count as changed, which the save questions depend on. The first call
    // alters the text of field 0 and passes no marks; the second passes both marks and no
    // function, so it leaves the text as it is.
    void edit(const QString &text)
    {
        app->session().edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].text = text; });
        app->session().edit(EditMarks::both(), nullptr);
    }

    // Reads the layout file from disk on each call, so it shows what was really saved and not what
    // the session holds. Tests look at index 4 + 9 = 13, the fourteenth line, where the text of
    // field 0 is stored.
    QList<QByteArray> layoutLines(const QString &name) const
    {
        return splitLines(folder.read(QStringLiteral("templates/") + name + QStringLiteral(".txc")));
    }

    // Types a name as a user would. Selecting everything first makes the new text replace the
    // current name instead of being inserted into it, and Return is what asks for the load.
    void typeInList(const QString &text)
    {
        QLineEdit *line = panel().templateList().lineEdit();
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    }
};

// ---- Menus ------------------------------------------------------------------------------

TEST_F(Running, MenuCaptionsAsTheProgramHasThem)
{
    run();
    QStringList menus;
    for (QAction *a : main().menuBar()->actions())
        menus << a->text();
    // The trailing blanks are part of the captions, and comparing whole lists checks number and
    // order as well as wording.
    EXPECT_EQ(menus, (QStringList{QStringLiteral("File   "), QStringLiteral("Edit   "), QStringLiteral("Tools   "),
                                  QStringLiteral("Help")}));
    // Collects the captions of a menu in order. The dividers appear in the result because they are
    // ordinary actions with underscores for text; a real Qt separator would normally give an empty
    // string.
    auto items = [](QMenu *m) {
        QStringList t;
        for (QAction *a : m->actions())
            t << a->text();
        return t;
    };
    const MainWindow::Menus &m = main().menus();
    // text() returns the raw caption, so the access-key mark in "&Later" has to be in the expected
    // string.
    EXPECT_EQ(items(m.file), (QStringList{QStringLiteral("Open a Template"), QStringLiteral("Save Template"),
                                          QStringLiteral("Revert (undo)"), QStringLiteral("______________"),
                                          QStringLiteral("Print Label Now"), QStringLiteral("Save Label to Print &Later"),
                                          QStringLiteral("______________"), QStringLiteral("Choose Working Folder\u2026"),
                                          QStringLiteral("Exit")}));
    EXPECT_EQ(items(m.edit), (QStringList{QStringLiteral("Undo"), QStringLiteral("Redo")}));
    EXPECT_EQ(items(m.tools), (QStringList{QStringLiteral("Online Updates"), QStringLiteral("Utilities"),
                                           QStringLiteral("Printer Calibration")}));
    // "Visit " ends in a blank because the site's name is put after it: with siteName=Rolls
    // Example it reads "Visit Rolls Example", and here no name is set.
    EXPECT_EQ(items(m.help), (QStringList{QStringLiteral("Help (local help files)"),
                                          QStringLiteral("Online Help Files (the most current help files)"),
                                          QStringLiteral("Send Email to Customer Support"), QStringLiteral("Visit "),
                                          QStringLiteral("About")}));
    // The browser opens from both; the online update needs an update folder, and none is
    // configured here.
    EXPECT_TRUE(m.openTemplate->isEnabled());
    // isHidden() looks at the button's own state and not at whether its parents are on screen, so
    // this holds however the windows are shown at the moment.
    EXPECT_FALSE(panel().selectTemplateButton().isHidden());
    EXPECT_FALSE(m.onlineUpdates->isEnabled());
    EXPECT_EQ(m.onlineUpdates->toolTip(), noSiteTip);
    // The dividers do nothing.
    for (QAction *inert : {m.divider, m.secondDivider})
        inert->trigger();
    EXPECT_FALSE(app->ended());
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

// The standard keys, as the menus show them beside their items.
TEST_F(Running, TheMenusShowTheirKeys)
{
    run();
    const MainWindow::Menus &m = main().menus();
    // Several keys for one item are joined with "; " in their order, so "Ctrl+Shift+Z; Ctrl+Y"
    // means two shortcuts with Ctrl+Shift+Z first. The list uses Qt's portable key names, which
    // keeps the expected strings the same on each system.
    const struct
    {
        QAction *item;
        const char *keys;
    } cases[] = {
        {m.openTemplate, "Ctrl+O"}, {m.saveTemplate, "Ctrl+S"}, {m.printNow, "Ctrl+P"},
        {m.saveForLater, "Ctrl+Shift+S"}, {m.exit, "Ctrl+Q"}, {m.undo, "Ctrl+Z"},
        {m.redo, "Ctrl+Shift+Z; Ctrl+Y"}, {m.localHelp, "F1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item->text().toStdString());
        EXPECT_EQ(QKeySequence::listToString(c.item->shortcuts()), QString::fromLatin1(c.keys));
    }
}

// The Edit menu is grey whenever File and Tools are, and its keys and theirs do nothing then.
TEST_F(Running, TheEditMenuAndTheKeysFollowTheMenuLocks)
{
    run();
    const MainWindow::Menus &m = main().menus();
    // The first string names the step to undo and the second the step to redo. An empty one leaves
    // the bare caption and disables the item, as "Redo" shows below.
    main().setEditSteps({QStringLiteral("Typing"), QString()});
    EXPECT_EQ(m.undo->text(), QStringLiteral("Undo Typing"));
    EXPECT_TRUE(m.undo->isEnabled());
    EXPECT_EQ(m.redo->text(), QStringLiteral("Redo"));
    EXPECT_FALSE(m.redo->isEnabled());

    // Locking has to take the shortcuts away as well as grey the menu titles, so the test looks at
    // both the actions' state and their key lists.
    main().setMenusLocked(MainWindow::MenuLock::PrintOptions, true);
    EXPECT_FALSE(m.edit->menuAction()->isEnabled());
    EXPECT_FALSE(m.file->menuAction()->isEnabled());
    EXPECT_FALSE(m.undo->isEnabled());
    EXPECT_TRUE(m.undo->shortcuts().isEmpty());
    EXPECT_TRUE(m.saveTemplate->shortcuts().isEmpty());
    // Steps that arrive during a lock must not enable the items, but they must not be lost either:
    // after the unlock the captions read "Undo Move Field" and "Redo Typing".
    main().setEditSteps({QStringLiteral("Move Field"), QStringLiteral("Typing")});
    EXPECT_FALSE(m.undo->isEnabled());
    EXPECT_FALSE(m.redo->isEnabled());

    // Unlocking brings back the keys and applies the latest steps, not those that were current
    // when the lock began.
    main().setMenusLocked(MainWindow::MenuLock::PrintOptions, false);
    EXPECT_TRUE(m.edit->menuAction()->isEnabled());
    EXPECT_EQ(m.undo->text(), QStringLiteral("Undo Move Field"));
    EXPECT_EQ(m.redo->text(), QStringLiteral("Redo Typing"));
    EXPECT_TRUE(m.redo->isEnabled());
    EXPECT_EQ(m.undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(m.saveTemplate->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

TEST_F(Running, SaveForLaterFromTheFileMenu)
{
    Application &a = run();
    QAction *item = main().menus().saveForLater;
    // The saved labels' save for later is attached from the start.
    ASSERT_TRUE(item->isEnabled());
    QSignalSpy saves(&a.savedLabels(), &SavedLabelsController::labelSaved);
    item->trigger();
    // Fatal, because the next line takes the first signal out of the spy and would have nothing to
    // read if none had come.
    ASSERT_EQ(saves.count(), 1);
    // The first argument of the signal is the path of the saved label, so this checks that the
    // file is really there when the save is announced.
    EXPECT_TRUE(QFile::exists(saves.at(0).at(0).toString()));
    EXPECT_TRUE(platform.messages.texts().isEmpty());
    EXPECT_FALSE(a.ended());
}

TEST_F(Running, MenusOpenFromTheKeyboard)
{
    run();
    // Qt matches access keys and shortcuts against the active window, so the window is activated
    // before any key is sent.
    main().activateWindow();
    // The key goes to the template list and not to the menu bar, so the test covers the case where
    // an editable box has the focus and might keep the key for itself.
    QTest::keyClick(&panel().templateList(), Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(main().menus().help->isVisible());
    main().menus().help->hide();
    QTest::keyClick(&panel().templateList(), Qt::Key_F10);
    EXPECT_TRUE(main().menus().file->isVisible());
    main().menus().file->hide();
}

TEST_F(Running, HelpAndSiteLinks)
{
    // siteHost makes up the addresses and siteName goes into the caption. Local help needs
    // neither: it opens a file inside the working folder.
    folder.write(QStringLiteral("tarnwick.conf"), "siteHost=rolls.example.com\nsiteName=Rolls Example\n");
    run();
    const MainWindow::Menus &m = main().menus();
    EXPECT_EQ(m.visit->text(), QStringLiteral("Visit Rolls Example"));
    m.localHelp->trigger();
    m.onlineHelp->trigger();
    m.visit->trigger();
    // The launcher keeps the addresses in the order they were opened, so the expected list follows
    // the three triggers above.
    EXPECT_EQ(platform.launcher.opened(),
              (QStringList{QDir(folder.path()).filePath(QStringLiteral("instructions/main_instructions.html")),
                           QStringLiteral("https://rolls.example.com/labels/help/main_instructions.html"),
                           QStringLiteral("https://rolls.example.com/")}));
}

TEST_F(Running, AnAmpersandInTheSiteNameIsShownAsItIs)
{
    folder.write(QStringLiteral("tarnwick.conf"), "siteHost=rolls.example.com\nsiteName=Rolls & Sons\n");
    run();
    // The text the menu shows, access-key marks taken out.
    EXPECT_EQ(main().menus().visit->iconText(), QStringLiteral("Visit Rolls & Sons"));
}

// Runs the program once for each configuration: none, a host with a path and query in it, and a
// plain host. The two online menu items and the support window's log-on button must agree in each
// case.
TEST_F(Running, EverySiteCommandIsDisabledWithAReasonWhenNoSiteIsConfigured)
{
    const struct
    {
        const char *conf;
        bool usable;
    } cases[] = {{"", false}, {"siteHost=\"evil.example.com/x?y\"\n", false}, {"siteHost=rolls.example.com\n", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.conf);
        // The file has to be in place before run(), because each pass starts a new program that is
        // meant to pick up this configuration.
        folder.write(QStringLiteral("tarnwick.conf"), c.conf);
        Application &a = run();
        const MainWindow::Menus &m = main().menus();
        QPushButton &logOn = a.support()->logOnButton();
        for (const auto &[enabled, tip] : {std::pair(m.onlineHelp->isEnabled(), m.onlineHelp->toolTip()),
                                           std::pair(m.visit->isEnabled(), m.visit->toolTip()),
                                           std::pair(logOn.isEnabled(), logOn.toolTip())}) {
            EXPECT_EQ(enabled, c.usable);
            // The left side is true when the tooltip gives the reason, so the reason must be there
            // when the command is unusable and must be absent when it is usable.
            EXPECT_EQ(tip == QStringLiteral("No web site is configured for this installation."), !c.usable) << tip.toStdString();
        }
        // Ends this pass's program before the next one starts. The references to its menus and
        // button are dead from here on.
        app.reset();
    }
}

TEST_F(Running, SiteLinksNeedAPlainHostName)
{
    folder.write(QStringLiteral("tarnwick.conf"), "siteHost=\"evil.example.com/x?y\"\n");
    run();
    EXPECT_FALSE(main().menus().onlineHelp->isEnabled());
    EXPECT_FALSE(main().menus().visit->isEnabled());
    // The shell's functions are called directly because a disabled menu item would not pass a
    // trigger on. They have to refuse by themselves when there is no usable host.
    app->shell().openOnlineHelp();
    app->shell().visitSite();
    EXPECT_TRUE(platform.launcher.opened().isEmpty());
}

TEST_F(Running, AboutDisablesTheMainWindowUntilItsExit)
{
    Application &a = run();
    main().menus().about->trigger();
    EXPECT_TRUE(a.splash()->isVisible());
    // The splash window also serves as the About window; in that role it offers its exit button
    // and hides the status line.
    EXPECT_FALSE(a.splash()->exitButton().isHidden());
    EXPECT_TRUE(a.splash()->statusLine().isHidden());
    // The main window is disabled while About is open and has to be enabled again by each way of
    // closing it, or the user could not go on working.
    EXPECT_FALSE(main().isEnabled());
    // Keys do nothing on it.
    QTest::keyClick(a.splash(), Qt::Key_Escape);
    EXPECT_TRUE(a.splash()->isVisible());
    // Nor does the system's close.
    a.splash()->close();
    EXPECT_TRUE(a.splash()->isVisible());
    EXPECT_FALSE(main().isEnabled());
    a.splash()->exitButton().click();
    EXPECT_FALSE(a.splash()->isVisible());
    EXPECT_TRUE(main().isEnabled());

    // A click on its body closes it as well.
    main().menus().about->trigger();
    // The event is delivered to the splash widget itself at a point near its corner, so the exit
    // button plays no part in this close.
    QTest::mouseClick(a.splash(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(a.splash()->isVisible());
    EXPECT_TRUE(main().isEnabled());
}

TEST_F(Running, SupportWindow)
{
    folder.write(QStringLiteral("tarnwick.conf"), "siteHost=rolls.example.com\nsiteName=Rolls Example\n");
    Application &a = run();
    main().menus().support->trigger();
    EXPECT_TRUE(a.support()->isVisible());
    EXPECT_FALSE(main().isEnabled());
    EXPECT_EQ(a.support()->windowTitle(), QStringLiteral("Email Customer Support"));
    // The site's name from the configuration appears in brackets in the middle of the sentence, so
    // the text depends on the file written above.
    EXPECT_EQ(a.support()->contactText(),
              QStringLiteral("If you wish to contact Customer Support, please log onto the web site (Rolls Example) and "
                             "use the link there to leave me a message.  You may do this by clicking the [Log On] "
                             "button below."));
    a.support()->logOnButton().click();
    EXPECT_EQ(platform.launcher.opened(), QStringList{QStringLiteral("https://rolls.example.com/")});
    // Its close box does what "Exit" does.
    a.support()->close();
    EXPECT_FALSE(a.support()->isVisible());
    EXPECT_TRUE(main().isEnabled());
}

TEST_F(Running, InkWarningDontRemindIsRemembered)
{
    Application &a = run();
    a.shell().showInkWarning();
    ASSERT_TRUE(a.inkWarning()->isVisible());
    a.inkWarning()->close(); // no close box
    EXPECT_TRUE(a.inkWarning()->isVisible());
    a.inkWarning()->dontRemind().setChecked(true);
    a.inkWarning()->okButton().click();
    EXPECT_FALSE(a.inkWarning()->isVisible());
    // The setting is looked up while the program is still running, so the choice has to be stored
    // when "OK" is clicked and not at the program's end. A ticked box is stored as -1.
    EXPECT_EQ(settingsOnDisk(folder).inkWarningOff, -1);
    // A further request to show the warning must now do nothing.
    a.shell().showInkWarning();
    EXPECT_FALSE(a.inkWarning()->isVisible());
}

TEST_F(Running, UtilitiesOpenOverTheEditorPanel)
{
    Application &a = run();
    panel().utilitiesButton().click();
    // The same window object is hidden and shown again through the test, so this reference stays
    // good when the menu reopens it.
    UtilitiesWindow &u = *a.utilities();
    EXPECT_TRUE(u.isVisible());
    EXPECT_EQ(u.windowTitle(), QStringLiteral("Utilities"));
    // It takes the panel's size so that it covers the panel it opens over.
    EXPECT_EQ(u.size(), panel().size());
    platform.messages.expect(QStringLiteral("This option currently not implemented."));
    u.importTemplateButton().click();
    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("This option currently not implemented.")});
    u.close(); // refused, does what "Exit" does
    EXPECT_FALSE(u.isVisible());
    main().menus().utilities->trigger();
    EXPECT_TRUE(u.isVisible());
    u.exitButton().click();
    EXPECT_FALSE(u.isVisible());
}

// ---- Ending -----------------------------------------------------------------------------

TEST_F(Running, ExitWithoutChangesAsksNothingAndDeletesTheWorkingPicture)
{
    Application &a = run();
    // The working picture must exist while the program runs; otherwise the check at the end that
    // it is gone would prove nothing.
    ASSERT_TRUE(folder.exists(QStringLiteral("working.gif")));
    main().menus().exit->trigger();
    EXPECT_TRUE(a.ended());
    EXPECT_EQ(programEnd.lastCode(), 0);
    EXPECT_TRUE(platform.messages.asked().isEmpty());
    EXPECT_FALSE(folder.exists(QStringLiteral("working.gif")));
}

TEST_F(Running, CloseWithoutChangesEndsAtOnce)
{
    Application &a = run();
    main().close();
    EXPECT_TRUE(a.ended());
    EXPECT_TRUE(platform.messages.asked().isEmpty());
}

// File "Exit" and the close box end the program the same way: a changed label is asked
// about first.
enum class Way { CloseBox, FileExit };

// One way of closing with one answer. "ends" says whether the program must end, and "saved"
// whether the new text must have reached the layout file.
struct CloseCase
{
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique and made of
    // letters, digits and underscores.
    const char *name;
    Way way;
    A answer;
    bool ends;
    bool saved;
};

// Adds the parameter to the existing fixture. WithParamInterface is used because Running is
// already a GoogleTest fixture, and TestWithParam would bring in a second test base class.
class ClosePrompt : public Running, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(ClosePrompt, AsksToSaveChangedLayout)
{
    Application &a = run();
    edit(QStringLiteral("New Title"));
    platform.messages.script({GetParam().answer});
    if (GetParam().way == Way::CloseBox)
        main().close();
    else
        main().menus().exit->trigger();
    // Fatal, since the lines below read element 0.
    ASSERT_EQ(platform.messages.asked().size(), 1);
    EXPECT_EQ(platform.messages.texts()[0], QStringLiteral("You have made changes to qrs_100\n\nDo you wish to save the changes?"));
    EXPECT_EQ(platform.messages.asked()[0].buttons, B::YesNoCancel);
    EXPECT_EQ(a.ended(), GetParam().ends);
    EXPECT_EQ(layoutLines(QStringLiteral("qrs_100"))[4 + 9] == QByteArray("New Title"), GetParam().saved);
    // The working picture goes when the program ends and has to stay after Cancel, when the label
    // is still being edited.
    EXPECT_EQ(folder.exists(QStringLiteral("working.gif")), !GetParam().ends);
    if (!GetParam().ends) {
        EXPECT_TRUE(a.session().layoutChanged());
        EXPECT_EQ(a.session().document().fields[0].text, QStringLiteral("New Title"));
        EXPECT_TRUE(main().isVisible());
    }
}

// Both ways of closing with all three answers make six cases. Yes ends and saves, No ends without
// saving, and Cancel does neither.
INSTANTIATE_TEST_SUITE_P(Answers, ClosePrompt,
                         ::testing::Values(CloseCase{"CloseBoxYes", Way::CloseBox, A::Yes, true, true},
                                           CloseCase{"CloseBoxNo", Way::CloseBox, A::No, true, false},
                                           CloseCase{"CloseBoxCancel", Way::CloseBox, A::Cancel, false, false},
                                           CloseCase{"FileExitYes", Way::FileExit, A::Yes, true, true},
                                           CloseCase{"FileExitNo", Way::FileExit, A::No, true, false},
                                           CloseCase{"FileExitCancel", Way::FileExit, A::Cancel, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Running, CloseDoesNotEndWhenTheSaveFails)
{
    Application &a = run();
    edit(QStringLiteral("New Title"));
    // A folder where the layout file should be makes the save fail.
    QFile::remove(folder.file(QStringLiteral("templates/qrs_100.txc")));
    // The file had to be removed first, as a folder cannot be made under a name that a file
    // already has.
    QDir(folder.path()).mkpath(QStringLiteral("templates/qrs_100.txc"));
    platform.messages.script({A::Yes, A::Ok}); // the save prompt, then the failure with the system's reason
    main().close();
    // A failed save has to stop the close, or the changes would be lost with the program. The
    // label also stays marked as changed, so the user can try again.
    EXPECT_FALSE(a.ended());
    ASSERT_EQ(platform.messages.texts().size(), 2);
    EXPECT_TRUE(platform.messages.texts()[1].startsWith(QStringLiteral("The changes to qrs_100 could not be saved")));
    EXPECT_TRUE(a.session().layoutChanged());
}

TEST_F(Running, ChangedSavedLabelAsksYesOrNoAndWaitsForTheSave)
{
    Application &a = run();
    // Set directly, without going through the saved labels window. It selects the other question,
    // which has no Cancel and its own wording.
    a.session().editor.editingSavedLabel = true;
    edit(QStringLiteral("saved label text"));
    // The saved labels' own save, which sets the mark the close waits for.
    QSignalSpy saves(&a.savedLabels(), &SavedLabelsController::labelSaved);
    platform.messages.script({A::Yes});
    main().close();
    ASSERT_EQ(platform.messages.asked().size(), 1);
    EXPECT_EQ(platform.messages.asked()[0].buttons, B::YesNo);
    EXPECT_EQ(platform.messages.texts()[0],
              QStringLiteral("You have made change to a label you previously saved for\nprinting at a later time.\n\n"
                             "Do you wish to save your changes to this label"));
    EXPECT_EQ(saves.count(), 1);
    // The close goes on only with this mark set, so the order is question, save, mark, end.
    EXPECT_TRUE(a.session().savedForLaterMark());
    EXPECT_TRUE(a.ended());
    EXPECT_FALSE(a.session().editor.editingSavedLabel);
}

TEST_F(Running, ACloseAskedForDuringALoadIsAnsweredWhenTheLoadEnds)
{
    Application &a = run();
    // The close box is clicked, twice, while the Busy window waits out its second (a load
    // that begins at x.6 s waits until the next whole second).
    platform.clock.setNowMs((platform.clock.nowMs() / 1000 + 1) * 1000 + 600);
    // The callback has to be registered before the load is started, because typeInList() returns
    // only after the load is over.
    platform.clock.duringWait([&] {
        main().close();
        main().close();
    });
    typeInList(QStringLiteral("Aeolian_88"));
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("Aeolian_88"));
    EXPECT_TRUE(a.ended());
    // Two close requests must lead to one ending, and the load that was under way is finished
    // first, as the template's name above shows.
    EXPECT_EQ(programEnd.endings(), 1);
    EXPECT_EQ(programEnd.lastCode(), 0);
}

TEST_F(Running, CloseIsRefusedWhileTheEditorPanelIsDisabled)
{
    Application &a = run();
    edit(QStringLiteral("x"));
    panel().setEnabled(false);
    main().close();
    EXPECT_FALSE(a.ended());
    // The label was changed, yet no question may appear: the refusal comes before the save
    // question.
    EXPECT_TRUE(platform.messages.asked().isEmpty());
    // Nor does "Exit" work then.
    main().menus().exit->trigger();
    EXPECT_FALSE(a.ended());
}

// ---- Loading through the windows ---------------------------------------------------------

TEST_F(Running, EnterInTheListLoadsTheTypedNameExactly)
{
    Application &a = run();
    typeInList(QStringLiteral("Aeolian_88"));
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("Aeolian_88"));
    // Height comes first: this label is 45 mm high and 80 mm wide.
    EXPECT_EQ(main().sizeBar().sizeText(), QStringLiteral(" {HxW}  45x80mm"));

    // Differs from the listed name only in case, and that is enough not to match. An unmatched
    // name loads _generic2, and the list's text changes to it too.
    typeInList(QStringLiteral("aeolian_88"));
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("_generic2"));
    EXPECT_EQ(panel().templateList().text(), QStringLiteral("_generic2"));

    typeInList(QStringLiteral("no such label"));
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("_generic2"));
    EXPECT_TRUE(platform.messages.asked().isEmpty());
}

TEST_F(Running, ChoosingAnEntryLoadsIt)
{
    Application &a = run();
    TemplateList &list = panel().templateList();
    EXPECT_EQ(list.count(), 3);
    // Sorted without regard to case.
    EXPECT_EQ(list.itemText(0), QStringLiteral("_generic2"));
    EXPECT_EQ(list.itemText(1), QStringLiteral("Aeolian_88"));
    EXPECT_EQ(list.itemText(2), QStringLiteral("qrs_100"));
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Up); // the entry before qrs_100
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("Aeolian_88"));
    EXPECT_EQ(list.toolTip(), QStringLiteral("Select Label from List"));
}

TEST_F(Running, TheMouseWheelOverTheListLeavesTheLabelAndItsFileAlone)
{
    Application &a = run();
    edit(QStringLiteral("unsaved title"));
    // Read after the edit and before the wheel turns, so any save caused by the wheel would show
    // as a difference.
    const QByteArray layout = folder.read(QStringLiteral("templates/qrs_100.txc"));
    TemplateList &list = panel().templateList();
    // One notch is 120 units, and the sign gives the direction. qrs_100 is the last entry, so a
    // notch up could leave it and the next one down could come back; the unsaved title and the
    // file are checked because the name alone would not show that.
    for (int notch : {-120, 120, -120}) {
        const QPointF at(list.width() / 2.0, list.height() / 2.0);
        QWheelEvent wheel(at, list.mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&list, &wheel);
    }
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
    EXPECT_EQ(list.text(), QStringLiteral("qrs_100"));
    EXPECT_EQ(a.session().document().fields[0].text, QStringLiteral("unsaved title"));
    EXPECT_TRUE(a.session().layoutChanged());
    EXPECT_EQ(folder.read(QStringLiteral("templates/qrs_100.txc")), layout);
    EXPECT_TRUE(platform.messages.asked().isEmpty());
}

TEST_F(Running, LeavingTheListDoesNotLoad)
{
    Application &a = run();
    QLineEdit *line = panel().templateList().lineEdit();
    line->setText(QStringLiteral("Aeolian_88"));
    // QLineEdit emits this signal on leaving the field as well as on Return. Emitting it by hand
    // shows that the signal alone starts no load, so a half-typed name does no harm when the focus
    // moves away.
    Q_EMIT line->editingFinished();
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
}

TEST_F(Running, TheWindowsFollowTheLabelSizeAndFitTheScreen)
{
    Application &a = run();
    const LoaderGeometry &g = main().loaderGeometry();
    // Sizes here are in twips, 1440 to the inch or about 56.7 to the millimetre, so 3969 by 1984
    // is roughly 70 by 35 mm.
    EXPECT_EQ(g.pictureWidth, 3969);
    EXPECT_EQ(g.pictureHeight, 1984);
    EXPECT_EQ(a.session().document().pictureWidthTwips, 3969);
    // The canvas has to hold its caption as well as the whole picture, with the panel to its right
    // and the size bar below.
    EXPECT_GE(main().canvas().height(), LabelCanvas::captionHeight() + pixelsFromTwips(1984));
    EXPECT_GE(panel().x(), main().canvas().geometry().right());
    EXPECT_GT(main().sizeBar().y(), main().canvas().geometry().bottom());
    EXPECT_TRUE(main().sizeBar().isVisible());
    EXPECT_FALSE(main().sizeBar().resizeButton().isHidden());
    EXPECT_EQ(main().sizeBar().resizeButton().toolTip(), QStringLiteral("Change the size of the Label."));

    // A label much larger than the screen scrolls inside a window that fits.
    writeTemplate(folder, QStringLiteral("huge"), sampleDocument(400, 900));
    // The template was written after the start, so the catalogue and the list have to be refreshed
    // by hand. Otherwise the typed name would be unknown and _generic2 would load.
    a.catalogue().buildFromThumbnails(WorkingFolder(folder.path()).templates());
    panel().templateList().setNames(a.catalogue().names());
    typeInList(QStringLiteral("huge"));
    ASSERT_EQ(a.session().editor.currentTemplate, QStringLiteral("huge"));
    EXPECT_LE(main().width(), platform.screen.sizePixels().width());
    EXPECT_LE(main().height(), platform.screen.sizePixels().height());
    // The stage keeps the label's full width and is wider than the window, which is what makes
    // scrolling necessary.
    EXPECT_GT(main().stage().width(), main().width());
}

TEST_F(Running, MissingLayoutThroughTheWindows)
{
    Application &a = run();
    // Writes the picture and the thumbnail but no layout, so the label's size is unknown and has
    // to be asked for.
    writeTemplate(folder, QStringLiteral("bare"), Picture | Thumbnail);
    a.catalogue().buildFromThumbnails(WorkingFolder(folder.path()).templates());
    panel().templateList().setNames(a.catalogue().names());
    // "abc" is refused with a message and the question comes again. 60 is then the width and 30
    // the height, which the size bar shows height first as 30x60mm.
    platform.inputs.script({QStringLiteral("abc"), QStringLiteral("60"), QStringLiteral("30")});
    platform.messages.expect(QStringLiteral("Please enter the size as a number of millimetres, more than 0 and at most 1000."));
    typeInList(QStringLiteral("bare"));
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("bare"));
    EXPECT_EQ(main().sizeBar().sizeText(), QStringLiteral(" {HxW}  30x60mm"));
    EXPECT_EQ(platform.messages.asked().size(), 1);
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(a.busyWindow()->isVisible());
}

TEST_F(Running, BusyWindowShowsDuringTheLoad)
{
    Application &a = run();
    // At 12,700 ms there are 300 ms left to the next whole second, so the load has to wait and the
    // callback can look at the windows meanwhile.
    platform.clock.setNowMs(12'700);
    QString busyText;
    bool mainHidden = false;
    // The state is copied out during the wait because it is gone by the time typeInList() returns,
    // with the busy window hidden again.
    platform.clock.duringWait([&] {
        busyText = a.busyWindow()->isVisible() ? a.busyWindow()->text() : QString();
        mainHidden = !main().isVisible();
    });
    typeInList(QStringLiteral("Aeolian_88"));
    EXPECT_EQ(busyText, QStringLiteral("Loading Aeolian_88"));
    EXPECT_TRUE(mainHidden);
    EXPECT_FALSE(a.busyWindow()->isVisible());
}

TEST_F(Running, SetAsideMarkerInAuthorMode)
{
    // Names the template that is loaded at the start, and is written before run() so that it is
    // there when that load happens.
    folder.write(QStringLiteral("setaside"), QByteArray("qrs_100\r\n"));
    Application &a = run({QStringLiteral("--authorMode")});
    EXPECT_TRUE(a.configuration().authorMode);
    // The marker is the field editor's; the plain-picture marker stays hidden for a
    // scrambled picture.
    EXPECT_TRUE(panel().plainPictureMarker().isHidden());
}

TEST_F(Running, SaveTemplateAlwaysWrites)
{
    Application &a = run();
    // Nothing has been edited, so a save that skipped unchanged labels would leave the file
    // missing. Its return proves that it was written.
    QFile::remove(folder.file(QStringLiteral("templates/qrs_100.txc")));
    panel().saveTemplateButton().click();
    EXPECT_TRUE(folder.exists(QStringLiteral("templates/qrs_100.txc")));
    EXPECT_FALSE(a.session().layoutChanged());
}

TEST_F(Running, RevertReloadsTheStoredLayoutWithoutAskingToSave)
{
    Application &a = run();
    const QString stored = a.session().document().fields[0].text;
    edit(QStringLiteral("edited"));

    // Answering No must leave the edited text untouched.
    platform.messages.script({A::No});
    main().menus().revert->trigger();
    EXPECT_EQ(a.session().document().fields[0].text, QStringLiteral("edited"));

    platform.messages.script({A::Yes});
    main().menus().revert->trigger();
    EXPECT_EQ(platform.messages.texts().last(), QStringLiteral("Verify you wish to revert to the last saved copy of this label"));
    EXPECT_EQ(platform.messages.asked().last().buttons, B::YesNo);
    // One question for each trigger and none besides, so the reload does not ask whether to save
    // the changes that are being thrown away.
    EXPECT_EQ(platform.messages.asked().size(), 2);
    EXPECT_EQ(a.session().document().fields[0].text, stored);
    EXPECT_FALSE(a.session().layoutChanged());
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
}

TEST_F(Running, RevertOfATemplateNoLongerListedLoadsNothing)
{
    Application &a = run();
    // Takes the name out of the catalogue while its label is still open, so the revert has nothing
    // to look up.
    a.catalogue().remove(QStringLiteral("qrs_100"));
    platform.messages.script({A::Yes});
    a.editor().revert();
    // The list falls back to its prompt text, while the session still holds the template it had.
    EXPECT_EQ(panel().templateList().text(), listPrompt);
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
}

// The question every command that puts another label in place of the one on screen asks
// (Select Template, "Amp", the template list, "Edit Selected Label").
TEST_F(Running, TheQuestionsBeforeTheLabelIsLeft)
{
    Application &a = run();
    EXPECT_TRUE(a.editor().mayLeaveLabel()); // nothing changed: nothing asked
    EXPECT_TRUE(platform.messages.asked().isEmpty());

    const QByteArray before = folder.read(QStringLiteral("templates/qrs_100.txc"));
    edit(QStringLiteral("changed"));
    // Cancel is the answer that keeps the label on screen, so the caller gets false and must not
    // load anything.
    platform.messages.script({A::Cancel});
    EXPECT_FALSE(a.editor().mayLeaveLabel());
    EXPECT_TRUE(a.session().layoutChanged());

    platform.messages.script({A::No});
    EXPECT_TRUE(a.editor().mayLeaveLabel());
    EXPECT_EQ(folder.read(QStringLiteral("templates/qrs_100.txc")), before);
    // Answering No permits leaving but clears nothing. Were the caller not to load after all, the
    // edit would still count as unsaved.
    EXPECT_TRUE(a.session().layoutChanged()); // until the next load

    platform.messages.script({A::Yes});
    EXPECT_TRUE(a.editor().mayLeaveLabel());
    EXPECT_EQ(layoutLines(QStringLiteral("qrs_100"))[4 + 9], QByteArray("changed"));
    EXPECT_EQ(platform.messages.texts()[0], QStringLiteral("You have made changes to qrs_100\n\nDo you wish to save the changes?"));
}

// ---- Every control of these windows can be named by a screen reader ----------------------

TEST_F(Running, EveryControlHasAName)
{
    Application &a = run();
    a.shell().showInkWarning();
    // findChildren() also returns hidden widgets at any depth, so these windows can be checked
    // without opening each of them.
    QList<QWidget *> windows{&main(), a.splash(), a.notices(), a.inkWarning(), a.support(), a.utilities(), a.busyWindow()};
    for (QWidget *w : windows) {
        for (QWidget *child : w->findChildren<QWidget *>()) {
            const bool control = qobject_cast<QAbstractButton *>(child) || qobject_cast<QComboBox *>(child);
            // The menu bar's own overflow button belongs to Qt.
            if (!control || child->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const auto *button = qobject_cast<QAbstractButton *>(child);
            // A button may be named by its caption, but a combo box has none that counts here and
            // needs an accessible name of its own.
            const bool named = !child->accessibleName().isEmpty() || (button && !button->text().isEmpty());
            EXPECT_TRUE(named) << qPrintable(w->accessibleName()) << ": " << child->metaObject()->className() << " "
                               << qPrintable(child->objectName());
        }
    }
}

// The ink warning is a dialog to a screen reader; only its "OK" ends it, never Escape.
TEST_F(Running, TheInkWarningIsADialogThatOnlyOkEnds)
{
    Application &a = run();
    a.shell().showInkWarning();
    InkWarningWindow &ink = *a.inkWarning();
    ASSERT_TRUE(ink.isVisible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&ink)->role(), QAccessible::Dialog);
    QSignalSpy dismissed(&ink, &InkWarningWindow::dismissed);
    QTest::keyClick(&ink, Qt::Key_Escape);
    // Sent to the button as well, since it may hold the focus and an Escape it does not use passes
    // up to the window.
    QTest::keyClick(&ink.okButton(), Qt::Key_Escape);
    EXPECT_TRUE(ink.isVisible());
    EXPECT_TRUE(dismissed.isEmpty());
    ink.okButton().click();
    EXPECT_FALSE(ink.isVisible());
    ASSERT_EQ(dismissed.size(), 1);
    // The signal carries the state of the "don't remind" box, which was left unticked here.
    EXPECT_FALSE(dismissed.front().front().toBool());
}

// A screen reader names every control a user types into or sets, in the main window and in
// "Select Template": the box a template's name is typed into too, apart from its list.
TEST_F(Running, EveryInputControlIsNamedForAScreenReader)
{
    Application &a = run();
    // Checks one window's inputs. A fatal assertion inside leaves this lambda and not the test, so
    // the second window is still checked after a failure in the first.
    const auto expectNamed = [](QWidget &window) {
        int inputs = 0;
        for (QWidget *child : window.findChildren<QWidget *>()) {
            const bool input = qobject_cast<QLineEdit *>(child) || qobject_cast<QAbstractSpinBox *>(child)
                || qobject_cast<QComboBox *>(child) || qobject_cast<QCheckBox *>(child) || qobject_cast<QRadioButton *>(child);
            // The text line inside a spin box is the spin box itself to a screen reader.
            if (!input || !child->isVisibleTo(&window) || qobject_cast<QAbstractSpinBox *>(child->parentWidget()))
                continue;
            ++inputs;
            QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(child);
            ASSERT_NE(heard, nullptr);
            // The name is taken from the accessibility interface and not from the widget's
            // property, so it is the one a screen reader is given.
            EXPECT_FALSE(heard->text(QAccessible::Name).isEmpty())
                << qPrintable(window.accessibleName()) << ": " << child->metaObject()->className() << " in "
                << child->parentWidget()->metaObject()->className();
        }
        // Without this a window in which no input was found would pass with nothing checked.
        EXPECT_GT(inputs, 0) << qPrintable(window.accessibleName());
    };
    expectNamed(main());
    EXPECT_EQ(panel().templateList().lineEdit()->accessibleName(), QStringLiteral("template name"));

    QTest::mouseClick(&panel().selectTemplateButton(), Qt::LeftButton);
    // The browser is reached through a pointer, so both checks are fatal: going on without an open
    // window would fail in the lines below.
    ASSERT_NE(a.selection().browser(), nullptr);
    ASSERT_TRUE(a.selection().browser()->isVisible());
    expectNamed(*a.selection().browser());
    a.selection().browser()->exitButton().click();
}

} // namespace
} // namespace tw::test
