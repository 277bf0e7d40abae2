// The commands of the subsystems as the user reaches them in the running program: each
// editor-panel button and menu item leads to its command, and what crosses subsystems (a
// load from the browser, a saved label edited, a resize reloaded, the menus held shut) works
// through the real windows on the fakes.

#include "app_fixture.h"

#include "document/label_document.h"
#include "editor/ui/field_editor.h"
#include "editor/ui/field_selector_strip.h"
#include "editor/ui/field_text_entry.h"
#include "editor/ui/label_canvas.h"
#include "editor/ui/label_look_buttons.h"
#include "editor/ui/label_look_controller.h"
#include "editor/ui/resize_window.h"
#include "editor/signature_rules.h"
#include "editor/ui/signature_window.h"
#include "editor/ui/size_bar.h"
#include "editor/ui/texture_panel.h"
#include "online/ui/online_controller.h"
#include "printing/batch_rules.h"
#include "printing/ui/calibration_window.h"
#include "printing/ui/print_options_panel.h"
#include "printing/ui/sheet_chooser.h"
#include "printing/ui/printing_controller.h"
#include "printing/ui/saved_labels_controller.h"
#include "printing/ui/saved_labels_window.h"
#include "selection/ui/ampico_wizard.h"
#include "selection/ui/large_preview.h"
#include "selection/ui/selection_controller.h"
#include "selection/ui/template_browser.h"
#include "document/site_links.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTest>

namespace tw::test {
namespace {

using A = MessageBoxes::Answer;

// Starts the whole program on the fakes for each test and gives the helpers that act on its real
// widgets. main(), panel() and setText() reach through `app`, which is empty until a start, so a
// test calls run(), or installed() and start(), before it uses them. The tests then click or
// trigger the real controls and read the result in the session, in the working folder and in what
// the fakes have recorded.
class Attached : public AppTest
{
protected:
    // The working folder is filled first and the program started after that, so whatever the start
    // reads is already there. The returned reference is to the Application held by `app`; it ends
    // with app.reset() or with the next start.
    Application &run(const QByteArray &configuration = {})
    {
        // With its defaults this names qrs_100 as the last template in twl.ini, which is why the
        // check after the start expects that label in the editor. It also writes _generic2 and
        // Aeolian_88, the latter being the second label that several tests change to.
        installed();
        folder.write(QStringLiteral("blank.gif"), solidGif(4, 4, QColor(Qt::white)));
        // The colours and file names matter to the tests: the texture is looked for later as a
        // green pixel on the canvas, and both lists are searched for exactly these names.
        folder.write(QStringLiteral("sigs/joplin.gif"), solidGif(40, 10, QColor(Qt::darkBlue)));
        folder.write(QStringLiteral("bg/texture01.gif"), solidGif(8, 8, QColor(Qt::green)));
        // Without a configuration no tarnwick.conf is written at all, which is the state "no
        // update site" is tested in. A test that passes one gets the file before the program
        // starts.
        if (!configuration.isEmpty())
            folder.write(QStringLiteral("tarnwick.conf"), configuration);
        Application &a = start();
        // EXPECT and not ASSERT, because ASSERT leaves the function with a plain return and this
        // one has to return a reference. A failed start is therefore reported here, but the test
        // goes on.
        EXPECT_FALSE(a.ended());
        EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
        // Drops what the start may have said, so that a test can later demand an empty list of
        // messages, or an exact number of them, for its own steps alone.
        platform.messages.clear();
        return a;
    }

    // True only when File and Tools are both enabled. A check for false therefore passes as soon
    // as one of the two is grey, while a check for true needs both back.
    bool menusEnabled() { return main().menus().file->menuAction()->isEnabled() && main().menus().tools->menuAction()->isEnabled(); }

    // Puts the text straight into the document through the session instead of typing it into the
    // text box. The first edit makes the change without marks; the second changes nothing and
    // carries both marks. `field` is used as an index as it stands, so it has to be one the
    // document has.
    void setText(int field, const QString &text)
    {
        app->session().edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[field].text = text; });
        app->session().edit(EditMarks::both(), nullptr);
    }

    // Types as a user does: the old content is selected first, so that the keys replace it and are
    // not added to it. The closing Tab takes the focus out of the box, so that the end of the
    // editing is reached before the next step reads or applies the value.
    static void type(QLineEdit &box, const QString &text)
    {
        box.setFocus(Qt::TabFocusReason);
        box.selectAll();
        QTest::keyClicks(&box, text);
        QTest::keyClick(&box, Qt::Key_Tab);
    }

    // The name has to match exactly one entry. The ASSERT leaves only this helper, so after a
    // failure the calling test goes on without the click. visualItemRect() is given in the
    // coordinates of the viewport, hence the click goes to the viewport and not to the list;
    // nothing is scrolled, so the entry has to be in view.
    static void clickEntry(QListWidget &list, const QString &name)
    {
        const QList<QListWidgetItem *> found = list.findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.first()).center());
    }

    // Reads the folder anew at each call, sorted by name, so the result shows the files as they
    // are at that moment. A folder that does not exist yet gives an empty list, the same as one
    // without files.
    QStringList savedSmall() const
    {
        return QDir(folder.file(QStringLiteral("small"))).entryList(QDir::Files, QDir::Name);
    }
};

// ---- The editor panel's buttons -----------------------------------------------------------

TEST_F(Attached, ThePanelCarriesTheButtonsWithTheirCaptionsAndTooltips)
{
    run();
    EditorPanel &p = panel();
    // A null tooltip in the table means that the wording is not laid down here: the loop then asks
    // only that the button has some tooltip. The other entries are compared word for word.
    const struct
    {
        QPushButton *button;
        const char *caption;
        const char *tooltip;
    } cases[] = {
        {&p.printLabelButton(), "Print             Label", "Print this label Now."},
        {&p.saveForLaterButton(), "Save to Print Later", "Save this label to be printed at a later time."},
        {&p.savedLabelsButton(), "Print/Edit  Saved Labels", "Print or Edit the labels you have previously saved."},
        {&p.selectTemplateButton(), "Click Here to Select Template", "View All Templates and select one to edit."},
        {&p.onlineUpdatesButton(), "Online Updates", nullptr},
        {&p.ampButton(), "Amp", nullptr},
        {&p.lookButtons().colorButton(), "Color", nullptr},
        {&p.lookButtons().textureButton(), "Texture", "Select a background 'texture' for this label."},
        {&p.lookButtons().textColorButton(), "Text Color", "Select the color for the TEXT"},
        {&p.lookButtons().sigButton(), "Sig", nullptr},
    };
    for (const auto &c : cases) {
        const QString caption = QString::fromLatin1(c.caption);
        EXPECT_EQ(c.button->text(), caption);
        // isHidden() tells whether the button itself was hidden, not whether it can be seen on the
        // screen at this moment, so a covered or hidden parent would not fail this check.
        EXPECT_FALSE(c.button->isHidden()) << c.caption;
        EXPECT_FALSE(c.button->accessibleName().isEmpty()) << c.caption;
        if (c.tooltip)
            EXPECT_EQ(c.button->toolTip(), QString::fromLatin1(c.tooltip)) << c.caption;
        else
            EXPECT_FALSE(c.button->toolTip().isEmpty()) << c.caption;
    }
    // The thirteen and the two spaces are the program's own captions.
    EXPECT_EQ(p.printLabelButton().text().count(QLatin1Char(' ')), 13);
    EXPECT_TRUE(p.savedLabelsButton().text().contains(QStringLiteral("Edit  Saved")));
    // After a load every look command of a label with a background colour is there.
    for (QPushButton *b : {&p.lookButtons().colorButton(), &p.lookButtons().textureButton(),
                           &p.lookButtons().textColorButton(), &p.lookButtons().sigButton(), &p.printLabelButton(),
                           &p.saveForLaterButton()})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    // Nothing has been saved in this run, so the mark has to be off; the tests of saving start
    // from the same state.
    EXPECT_TRUE(p.savedForLaterMark().isHidden());
}

// ---- Printing ------------------------------------------------------------------------------

TEST_F(Attached, PrintLabelAndTheMenuOpenThePanelAndAPrintMakesAPage)
{
    Application &a = run();
    PrintingController &printing = a.printing();

    // The first round goes through the menu item and is left with Exit, the second through the
    // button and ends with a print. Both ways have to reach the same panel, and both ends have to
    // give back what opening it took away.
    main().menus().printNow->trigger();
    ASSERT_TRUE(printing.panel());
    EXPECT_TRUE(printing.panel()->isVisible());
    // Opening the print options takes away the menus, the editor panel and the resize button. Each
    // of them is looked at again after Exit, since one left disabled would lock the user out of
    // it.
    EXPECT_FALSE(menusEnabled());
    EXPECT_FALSE(panel().isEnabled());
    EXPECT_FALSE(main().sizeBar().resizeButton().isEnabled());
    // Tab goes round the panel's controls, not into the label's view behind it.
    EXPECT_FALSE(main().canvas().isEnabled());
    EXPECT_EQ(main().labelArea().focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(&printing.panel()->exitButton(), Qt::LeftButton);
    EXPECT_TRUE(main().sizeBar().resizeButton().isEnabled());
    EXPECT_TRUE(main().canvas().isEnabled());
    EXPECT_NE(main().labelArea().focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(printing.panel()->isVisible());
    EXPECT_TRUE(menusEnabled());
    EXPECT_TRUE(panel().isEnabled());

    QTest::mouseClick(&panel().printLabelButton(), Qt::LeftButton);
    ASSERT_TRUE(printing.panel()->isVisible());
    // One marked position is enough for one page; the page count below relies on it.
    QTest::mouseClick(&printing.panel()->cell(3), Qt::LeftButton);
    // The ink warning comes after the print, and the print waits for its "OK".
    bool inkWarned = false;
    platform.clock.setWaitHook([&] {
        // This hook has to be set before the click on Print Now. The click does not come back
        // until the warning is answered, so a press on OK written after it would not be reached.
        // The hook runs while the program waits and presses OK from inside.
        InkWarningWindow *ink = app->inkWarning();
        if (ink && ink->isVisible()) {
            inkWarned = true;
            ink->okButton().click();
        }
    });
    QTest::mouseClick(&printing.panel()->printNowButton(), Qt::LeftButton);
    // ASSERT, because first() on an empty list must not be called; the checks below read that one
    // job.
    ASSERT_EQ(platform.printOutput.jobs().size(), 1);
    EXPECT_EQ(platform.printOutput.jobs().first().destination, QStringLiteral("Office"));
    EXPECT_EQ(platform.printOutput.jobs().first().pages.size(), 1);
    // Shows that the warning did come up. Without this check the test would also pass if the print
    // went through with no warning at all.
    EXPECT_TRUE(inkWarned);
    EXPECT_FALSE(printing.panel()->isVisible());
    EXPECT_TRUE(menusEnabled());
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

// About, and a preview of several positions, grey the whole main window while they show;
// closing them gives it back, but the menus stay grey as long as the print options cover the
// editor, or a template opened from the File menu would land under the grid of another sheet.
TEST_F(Attached, MenusStayGreyUnderThePrintOptionsThroughAboutAndAPreview)
{
    Application &a = run();
    // The print options have to be open before About and the preview, since the test is about what
    // is given back when something closes on top of them.
    main().menus().printNow->trigger();
    ASSERT_TRUE(a.printing().panel()->isVisible());
    ASSERT_FALSE(menusEnabled());

    main().menus().about->trigger();
    a.splash()->exitButton().click();
    // Two separate states are compared here: isEnabled() is the main window as a whole, which is
    // given back, and menusEnabled() looks at the File and Tools actions, which the print options
    // still hold.
    EXPECT_TRUE(main().isEnabled());
    EXPECT_FALSE(menusEnabled());

    PrintOptionsPanel &options = *a.printing().panel();
    QTest::mouseClick(&options.cell(1), Qt::LeftButton);
    QTest::mouseClick(&options.cell(2), Qt::LeftButton);
    // The preview is to end by being closed, without a print, so that the print options stay open
    // behind it. It has to be told so before the click, because the preview runs within that
    // click.
    platform.printOutput.setPreviewEnd(PrintOutput::PreviewEnd::Closed);
    QTest::mouseClick(&options.previewButton(), Qt::LeftButton);
    // Makes sure that a preview took place; otherwise the two checks after it would pass without
    // having tested anything.
    ASSERT_EQ(platform.printOutput.previews().size(), 1);
    EXPECT_TRUE(main().isEnabled());
    EXPECT_FALSE(menusEnabled());

    // Only the end of the print options themselves gives the menus back, which is the last part of
    // the rule.
    QTest::mouseClick(&options.exitButton(), Qt::LeftButton);
    EXPECT_TRUE(menusEnabled());
}

// "Sending Labels to Printer... Please Wait....." is for a sheet on its way: read whole, from
// its first letter, while a sheet prints, and not shown while a preview only shows the sheet.
TEST_F(Attached, ThePleaseWaitWindowShowsItsWholeTextForASheetAndNotForAPreview)
{
    Application &a = run();
    QTest::mouseClick(&panel().printLabelButton(), Qt::LeftButton);
    PrintOptionsPanel &options = *a.printing().panel();
    QTest::mouseClick(&options.cell(1), Qt::LeftButton);
    QTest::mouseClick(&options.cell(2), Qt::LeftButton);

    // Once the window has been seen this stays true, because each look is joined to the earlier
    // ones with "or". The hook goes through all top-level windows and knows this one by its
    // accessible name, so it does not depend on the controller to name it.
    bool shownDuringPreview = false;
    platform.printOutput.setPreviewHook([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            shownDuringPreview = shownDuringPreview || (w->isVisible() && w->accessibleName() == PleaseWaitWindow::text());
    });
    QTest::mouseClick(&options.previewButton(), Qt::LeftButton);
    ASSERT_EQ(platform.printOutput.previews().size(), 1);
    EXPECT_FALSE(shownDuringPreview);

    // The sheet printed: the text lies whole inside the window, its first letter too.
    bool seen = false;
    QRect textBox;
    int textNeeds = 0;
    QRect window;
    // The window is up only while the sheet is on its way, so it has to be measured from inside
    // the wait. The hook may run many times; `seen` lets only the first sight of the window count.
    platform.clock.setWaitHook([&] {
        PleaseWaitWindow *wait = a.printing().pleaseWait();
        if (seen || !wait || !wait->isVisible())
            return;
        seen = true;
        // The ASSERT leaves only the hook. The measures then keep their empty values, and the test
        // is already marked as failed.
        auto *label = wait->findChild<QLabel *>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QStringLiteral("Sending Labels to Printer... Please Wait....."));
        // contentsRect() counts from the label's own corner; adding the label's position turns it
        // into the window's coordinates, so that it can be compared with wait->rect(), which
        // starts at 0. A label at x = -5 would give a box that starts at -5 and so lies outside,
        // with its first letter cut off.
        textBox = label->contentsRect().translated(label->pos());
        // The width the text takes on a single line in the label's own font.
        textNeeds = label->fontMetrics().horizontalAdvance(label->text());
        window = wait->rect();
    });
    QTest::mouseClick(&options.printNowButton(), Qt::LeftButton);
    ASSERT_TRUE(seen);
    ASSERT_EQ(platform.printOutput.jobs().size(), 1);
    // Both checks are needed. A box wide enough for the text may still stick out of the window,
    // and a box that lies inside the window may still be too narrow for the text.
    EXPECT_GE(textBox.width(), textNeeds);
    EXPECT_TRUE(window.contains(textBox)) << textBox.x() << "," << textBox.width() << " in " << window.width();
}

// A PDF file uses no ink: no reminder follows a print into one, from the print options or
// from their preview; a printer queue still gets it.
TEST_F(Attached, NoInkWarningAfterAPrintIntoAPdfFile)
{
    // The printers are taken away before start(), so the program comes up without a queue and a
    // print goes into a PDF file. This test does its own start instead of calling run(), so it has
    // neither the signature nor the texture, which it does not use.
    installed();
    platform.printOutput.setPrinters({});
    Application &a = start();
    ASSERT_FALSE(a.ended());
    // Counts the warnings and still presses OK on each. A warning that should not come then shows
    // as a wrong number instead of holding the print up for ever.
    int inkWarnings = 0;
    platform.clock.setWaitHook([&] {
        if (app->inkWarning() && app->inkWarning()->isVisible()) {
            ++inkWarnings;
            app->inkWarning()->okButton().click();
        }
    });
    QTest::mouseClick(&panel().printLabelButton(), Qt::LeftButton);
    QTest::mouseClick(&a.printing().panel()->cell(1), Qt::LeftButton);
    platform.messages.script({A::Ok}); // where the file went
    QTest::mouseClick(&a.printing().panel()->printNowButton(), Qt::LeftButton);
    // The list of jobs grows through the whole test: one after this print, two after the print
    // from the preview below.
    ASSERT_EQ(platform.printOutput.jobs().size(), 1);
    EXPECT_EQ(platform.printOutput.jobs().first().kind, FakePrintOutput::Job::Kind::Pdf);
    EXPECT_EQ(inkWarnings, 0);
    EXPECT_FALSE(a.printing().panel()->isVisible());

    QTest::mouseClick(&panel().printLabelButton(), Qt::LeftButton);
    QTest::mouseClick(&a.printing().panel()->cell(4), Qt::LeftButton);
    // This time the preview ends with a print, the second way into a PDF file. The answer to the
    // message about the file is scripted again, since the first one was used up by the first
    // print.
    platform.printOutput.setPreviewEnd(PrintOutput::PreviewEnd::Printed);
    platform.messages.script({A::Ok});
    QTest::mouseClick(&a.printing().panel()->previewButton(), Qt::LeftButton);
    ASSERT_EQ(platform.printOutput.jobs().size(), 2);
    EXPECT_EQ(inkWarnings, 0);
}

// Tools "Printer Calibration" opens the calibration window in the running program, over the
// main window and inside it; Escape closes it.
TEST_F(Attached, PrinterCalibrationOpensFromTheToolsMenu)
{
    Application &a = run();
    main().menus().printerCalibration->trigger();
    CalibrationWindow *window = a.printing().calibrationWindow();
    // The window is made by the menu item, so the pointer is checked before it is used.
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Printer Calibration"));
    EXPECT_EQ(window->sheetChooser().chosen(), QStringLiteral("Avery 8253"));
    // sizeHint() is the size the layout asks for. Checking it, and not the size at the moment,
    // keeps the window within 1024 by 768 however the offscreen platform places it.
    EXPECT_LE(window->sizeHint().width(), 1024);
    EXPECT_LE(window->sizeHint().height(), 768);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Attached, WithoutAnyPrinterAPrintBecomesAPdfInThePrintedFolder)
{
    // The same start without printers as in the test before, but here the subject is where the
    // file goes and what the user is told about it.
    installed();
    platform.printOutput.setPrinters({});
    Application &a = start();
    ASSERT_FALSE(a.ended());
    // The hook only clears a warning away if one comes, so that the print cannot get stuck.
    // Whether one comes is not judged here.
    platform.clock.setWaitHook([&] {
        if (app->inkWarning() && app->inkWarning()->isVisible())
            app->inkWarning()->okButton().click();
    });
    QTest::mouseClick(&panel().printLabelButton(), Qt::LeftButton);
    QTest::mouseClick(&a.printing().panel()->cell(1), Qt::LeftButton);
    // Where the file went is told.
    platform.messages.script({A::Ok});
    QTest::mouseClick(&a.printing().panel()->printNowButton(), Qt::LeftButton);
    ASSERT_EQ(platform.printOutput.jobs().size(), 1);
    const FakePrintOutput::Job &job = platform.printOutput.jobs().first();
    EXPECT_EQ(job.kind, FakePrintOutput::Job::Kind::Pdf);
    // Only the beginning of the path is compared: the file has to lie under "printed" in the
    // working folder, while its name is left open.
    EXPECT_TRUE(job.destination.startsWith(QDir(folder.file(QStringLiteral("printed"))).absolutePath()))
        << job.destination.toStdString();
    // The messages are not cleared after the start in this test, so the count of one covers the
    // start as well. The message has to carry the file's name, though not necessarily its whole
    // path.
    ASSERT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(platform.messages.texts().first().contains(QFileInfo(job.destination).fileName()));
}

// ---- Saved labels ------------------------------------------------------------------------

TEST_F(Attached, SaveToPrintLaterFromTheButtonAndTheMenuShowsTheMark)
{
    run();
    // The texts are set before the save because they go into the name of the saved file, as the
    // second save below shows.
    setText(0, QStringLiteral("1234"));
    setText(1, QStringLiteral("Maple Leaf Rag"));
    EXPECT_TRUE(panel().savedForLaterMark().isHidden());
    QTest::mouseClick(&panel().saveForLaterButton(), Qt::LeftButton);
    ASSERT_EQ(savedSmall().size(), 1);
    EXPECT_TRUE(savedSmall().first().startsWith(QStringLiteral("qrs_100")));
    EXPECT_FALSE(panel().savedForLaterMark().isHidden());
    EXPECT_EQ(panel().savedForLaterMark().text(), QStringLiteral("*"));

    // An edit takes the mark away; the menu item saves again under the new name.
    setText(1, QStringLiteral("The Entertainer"));
    EXPECT_TRUE(panel().savedForLaterMark().isHidden());
    main().menus().saveForLater->trigger();
    // The changed title makes a second file instead of replacing the first. A save with the same
    // texts goes to the same file, as the test with the texture shows, where three saves leave one
    // file.
    EXPECT_EQ(savedSmall().size(), 2);
    EXPECT_FALSE(panel().savedForLaterMark().isHidden());
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

TEST_F(Attached, EditSelectedLabelLoadsTheSavedLabelWithItsTexts)
{
    Application &a = run();
    // These two texts make the round trip: saved to a file, pushed out of the editor by another
    // template, and read back at the end.
    setText(0, QStringLiteral("1234"));
    setText(1, QStringLiteral("Maple Leaf Rag"));
    QTest::mouseClick(&panel().saveForLaterButton(), Qt::LeftButton);
    ASSERT_EQ(savedSmall().size(), 1);
    // Another label takes its place in the editor; the template's own layout keeps its texts.
    platform.messages.expect(LeaveLabelGuard::changesQuestion(QStringLiteral("qrs_100")), A::No);
    // The name is only put into the list here; loadFromList() then does the loading. The question
    // about the changed qrs_100 comes up during that call, so its answer has to be laid down
    // before it.
    panel().templateList().setText(QStringLiteral("Aeolian_88"));
    a.editor().loadFromList();
    ASSERT_EQ(a.session().editor.currentTemplate, QStringLiteral("Aeolian_88"));
    // From here on no question may come: Aeolian_88 has just been loaded and not changed, so
    // loading the saved label over it has nothing to ask. The empty list at the end of the test
    // checks this.
    platform.messages.clear();

    QTest::mouseClick(&panel().savedLabelsButton(), Qt::LeftButton);
    SavedLabelsWindow *w = a.savedLabels().window();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(menusEnabled());
    clickEntry(w->smallList(), savedSmall().first());
    QTest::mouseClick(&w->editLabel(), Qt::LeftButton);

    const LabelSession &s = a.session();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(s.editor.currentTemplate, QStringLiteral("qrs_100"));
    EXPECT_EQ(panel().templateList().text(), QStringLiteral("qrs_100"));
    EXPECT_TRUE(s.editor.editingSavedLabel);
    // Loading a saved label is not an edit, so the layout counts as unchanged, although the texts
    // differ from those of the template.
    EXPECT_FALSE(s.layoutChanged());
    EXPECT_EQ(s.document().fields[0].text, QStringLiteral("1234"));
    EXPECT_EQ(s.document().fields[1].text, QStringLiteral("Maple Leaf Rag"));
    // The first field is selected after the load, and the text box has to show that field's text;
    // the document alone being right would not be enough.
    EXPECT_EQ(s.editor.selectedField, 0);
    EXPECT_EQ(panel().fieldEditor().textEntry().textBox()->toPlainText(), QStringLiteral("1234"));
    EXPECT_TRUE(menusEnabled());
    EXPECT_TRUE(main().isVisible());
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

TEST_F(Attached, SavedLabelsPrintFromTheirWindowOntoOneSheetAndAreKeptOrDeleted)
{
    Application &a = run();
    // Only the title differs between the two rounds, and that is enough to give each label a file
    // of its own.
    for (const char *title : {"Maple Leaf Rag", "The Entertainer"}) {
        setText(0, QStringLiteral("1234"));
        setText(1, QString::fromLatin1(title));
        QTest::mouseClick(&panel().saveForLaterButton(), Qt::LeftButton);
    }
    ASSERT_EQ(savedSmall().size(), 2);

    QTest::mouseClick(&panel().savedLabelsButton(), Qt::LeftButton);
    SavedLabelsWindow &w = *a.savedLabels().window();
    // Both labels are selected, and one click prints them together: one job with one page, not a
    // job for each label.
    w.smallList().selectAll();
    // Kept at the first print, deleted at the second.
    platform.messages.expect(keepLabelsQuestion(), A::Yes);
    QTest::mouseClick(&w.printSmall(), Qt::LeftButton);
    ASSERT_EQ(platform.printOutput.jobs().size(), 1);
    EXPECT_EQ(platform.printOutput.jobs().first().destination, QStringLiteral("Office"));
    ASSERT_EQ(platform.printOutput.jobs().first().pages.size(), 1);
    EXPECT_EQ(savedSmall().size(), 2);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(menusEnabled());

    QTest::mouseClick(&panel().savedLabelsButton(), Qt::LeftButton);
    // The selection is made again for the second print. `w` is still the reference from the first
    // time, so the test counts on the controller showing the same window object again.
    w.smallList().selectAll();
    platform.messages.expect(keepLabelsQuestion(), A::No);
    QTest::mouseClick(&w.printSmall(), Qt::LeftButton);
    EXPECT_EQ(platform.printOutput.jobs().size(), 2);
    // "No" to keeping them removes the files, but only once the labels have been printed: the
    // count of jobs has gone from one to two.
    EXPECT_TRUE(savedSmall().isEmpty());
}

TEST_F(Attached, PrintLabelOnAChangedSavedLabelAsksToSaveItFirst)
{
    Application &a = run();
    // The label is saved just as it was loaded, so it is unchanged when the saved one is opened
    // and no question has to be expected for that step.
    QTest::mouseClick(&panel().saveForLaterButton(), Qt::LeftButton);
    QTest::mouseClick(&panel().savedLabelsButton(), Qt::LeftButton);
    SavedLabelsWindow &w = *a.savedLabels().window();
    clickEntry(w.smallList(), savedSmall().first());
    QTest::mouseClick(&w.editLabel(), Qt::LeftButton);
    ASSERT_TRUE(a.session().editor.editingSavedLabel);
    // This edit is what makes the question appear at the print; the saved label now differs from
    // its file.
    setText(2, QStringLiteral("Scott Joplin"));

    platform.messages.expect(LeaveLabelGuard::savedLabelQuestion(), A::No);
    QTest::mouseClick(&panel().printLabelButton(), Qt::LeftButton);
    EXPECT_TRUE(a.printing().panel()->isVisible());
    // "No" lets the print go on without saving. The label then no longer counts as the saved one,
    // so the file in "small" keeps its old content.
    EXPECT_FALSE(a.session().editor.editingSavedLabel);
    QTest::mouseClick(&a.printing().panel()->exitButton(), Qt::LeftButton);
}

// ---- Choosing a template -------------------------------------------------------------------

TEST_F(Attached, SelectTemplateThenAThumbnailClickLoadsIt)
{
    Application &a = run();
    QTest::mouseClick(&panel().selectTemplateButton(), Qt::LeftButton);
    TemplateBrowser *b = a.selection().browser();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(main().isVisible());
    // The place of a template in the browser is not taken for granted: the slot is found by its
    // accessible name. -1 stands for "not found" and is caught by the ASSERT before it could be
    // used as an index.
    int slot = -1;
    for (int s = 0; s < browserSlotCount; ++s)
        if (b->slot(s).accessibleName() == QStringLiteral("Aeolian_88"))
            slot = s;
    ASSERT_GE(slot, 0);
    // A single click both loads the template and closes the browser; the main window, hidden while
    // the browser was up, has to come back.
    QTest::mouseClick(&b->slot(slot), Qt::LeftButton, {}, b->slot(slot).rect().center());
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("Aeolian_88"));
    EXPECT_EQ(panel().templateList().text(), QStringLiteral("Aeolian_88"));

    // The File menu opens it too; a changed label is asked about first, and Exit gives the
    // editor back.
    setText(0, QStringLiteral("changed"));
    // The question names the label that is loaded now, no longer qrs_100. "No" goes on to the
    // browser without saving.
    platform.messages.expect(LeaveLabelGuard::changesQuestion(QStringLiteral("Aeolian_88")), A::No);
    main().menus().openTemplate->trigger();
    EXPECT_TRUE(b->isVisible());
    QTest::mouseClick(&b->exitButton(), Qt::LeftButton);
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("Aeolian_88"));
}

TEST_F(Attached, AmpWithoutAmpicoTemplatesSaysSo)
{
    // None of the three templates written by installed() is an Ampico one, so the button can only
    // give its message. The test further down adds two and gets the wizard.
    run();
    platform.messages.expect(QStringLiteral("There are no Ampico templates on your system!"));
    QTest::mouseClick(&panel().ampButton(), Qt::LeftButton);
    EXPECT_EQ(platform.messages.texts().size(), 1);
}

TEST_F(Attached, PreviewsAndADeleteLeaveTheLoadedLabelItsCanvasAndItsPrint)
{
    Application &a = run();
    // Two Ampico templates whose pictures differ from the loaded label's (plain GIF pictures,
    // which the previews read as they are).
    for (const QString &name : {QStringLiteral("amp_s1_321"), QStringLiteral("amp_s4_1201")}) {
        // The order counts: writeTemplate() makes a picture of its own, which the red GIF then has
        // to replace. The other way round the red one would be lost, and these pictures are what
        // tells a stray change of the loaded label apart.
        writeTemplate(folder, name);
        folder.write(QStringLiteral("templates/") + name + QStringLiteral(".twl"), solidGif(30, 30, QColor(Qt::red)));
    }
    for (const char *picture : {"wizard_style1.gif", "wizard_style2.gif", "wizard_style3.gif", "wizard_ampico_b.gif", "wizard_logo.gif"})
        folder.write(QStringLiteral("pictures/") + QLatin1String(picture), solidGif(30, 20));
    Q_EMIT a.online().templatesChanged(); // the list is built again with them
    // The working picture, the canvas, the document and a print are all recorded before a preview
    // is opened. The same four are compared at the end, since each could be overwritten without
    // the others showing it.
    const QByteArray workingBefore = folder.read(QStringLiteral("working.gif"));
    const QImage canvasBefore = main().canvas().pictures().picture;
    ASSERT_FALSE(canvasBefore.isNull());
    const LabelDocument documentBefore = a.session().document();

    // Runs a whole print through the panel and gives back the first picture on the first page. It
    // gives a null image when the click did not add exactly one job, or when the page has no
    // picture.
    auto printedPicture = [&]() -> QImage {
        platform.clock.setWaitHook([&] {
            InkWarningWindow *ink = app->inkWarning();
            if (ink && ink->isVisible())
                ink->okButton().click();
        });
        // The count is compared with the one before the click because this runs twice: from 0 to 1
        // the first time, from 1 to 2 the second.
        const qsizetype jobs = platform.printOutput.jobs().size();
        QTest::mouseClick(&panel().printLabelButton(), Qt::LeftButton);
        QTest::mouseClick(&a.printing().panel()->cell(3), Qt::LeftButton);
        QTest::mouseClick(&a.printing().panel()->printNowButton(), Qt::LeftButton);
        // The hook is taken off again, so that it is in place only while this print runs.
        platform.clock.setWaitHook({});
        if (platform.printOutput.jobs().size() != jobs + 1)
            return {};
        const QList<PageItem> pictures = platform.printOutput.jobs().last().pages.first().itemsOf(PageItemKind::Picture);
        return pictures.isEmpty() ? QImage() : pictures.first().image;
    };
    const QImage printBefore = printedPicture();
    // Needed for the comparison at the end: two failed prints would give two null images, and
    // these would be equal.
    ASSERT_FALSE(printBefore.isNull());

    // The browser's large preview, then its "Delete Template".
    QTest::mouseClick(&panel().selectTemplateButton(), Qt::LeftButton);
    TemplateBrowser *b = a.selection().browser();
    ASSERT_TRUE(b && b->isVisible());
    int slot = -1;
    for (int s = 0; s < browserSlotCount; ++s)
        if (b->slot(s).accessibleName() == QStringLiteral("amp_s4_1201"))
            slot = s;
    ASSERT_GE(slot, 0);
    // The double-click opens the large preview, whereas a single click would load the template and
    // close the browser.
    QTest::mouseDClick(&b->slot(slot), Qt::LeftButton, {}, b->slot(slot).rect().center());
    ASSERT_TRUE(a.selection().preview() && a.selection().preview()->isVisible());
    platform.messages.expect(QStringLiteral("Are you sure you want to delete this template from your harddrive?"), A::Yes);
    QTest::mouseClick(&a.selection().preview()->deleteButton(), Qt::LeftButton);
    // Only amp_s4_1201 is deleted. amp_s1_321 has to stay, or there would be no Ampico template
    // left for the wizard.
    EXPECT_FALSE(folder.exists(QStringLiteral("templates/amp_s4_1201.twl")));
    QTest::mouseClick(&b->exitButton(), Qt::LeftButton);
    ASSERT_TRUE(main().isVisible());

    // "Amp" opens the wizard now that Ampico templates exist; its preview of amp_s1_321, then
    // "Abort", loads nothing.
    platform.messages.clear();
    QTest::mouseClick(&panel().ampButton(), Qt::LeftButton);
    AmpicoWizard *w = a.selection().wizard();
    ASSERT_TRUE(w && w->isVisible());
    QTest::mouseClick(&w->sampleButton(AmpicoFamily::Style1), Qt::LeftButton);
    // The second number is the group and the third the choice within it: 3, 2 and 1 in the groups
    // 0, 1 and 2 lead to amp_s1_321.
    w->option(AmpicoFamily::Style1, 0, 3).click();
    w->option(AmpicoFamily::Style1, 1, 2).click();
    w->option(AmpicoFamily::Style1, 2, 1).click();
    QTest::mouseClick(&w->findButton(AmpicoFamily::Style1), Qt::LeftButton);
    // Shows that the search found the template. Without it the "Abort" below would prove nothing
    // about a preview.
    EXPECT_TRUE(w->useThisLabelButton().isVisible());
    QTest::mouseClick(&w->frameAbortButton(AmpicoFamily::Style1), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(platform.messages.texts().isEmpty());

    // What was recorded at the beginning is compared now: neither the large preview, nor the
    // delete, nor the aborted wizard may have touched the loaded label.
    EXPECT_EQ(a.session().editor.currentTemplate, QStringLiteral("qrs_100"));
    EXPECT_EQ(a.session().document(), documentBefore);
    EXPECT_EQ(folder.read(QStringLiteral("working.gif")), workingBefore);
    EXPECT_EQ(main().canvas().pictures().picture, canvasBefore);
    EXPECT_EQ(printedPicture(), printBefore);
}

// ---- Online updates ------------------------------------------------------------------------

TEST_F(Attached, OnlineUpdatesIsOffWithoutASiteAndStartsWithOne)
{
    {
        // The first program runs without a configuration, so both ways to the update have to be
        // off, and both have to say why in the same words.
        run();
        EXPECT_FALSE(panel().onlineUpdatesButton().isEnabled());
        EXPECT_FALSE(main().menus().onlineUpdates->isEnabled());
        EXPECT_EQ(panel().onlineUpdatesButton().toolTip(), noSiteTip);
        EXPECT_EQ(main().menus().onlineUpdates->toolTip(), noSiteTip);
    }
    // The first program is ended before the second is built. Otherwise the new Application would
    // be made while the old one was still alive, since the pointer is replaced only after that.
    app.reset();
    Application &a = run("updateUrl=http://127.0.0.1:9/labels/newfiles/\n");
    ASSERT_TRUE(a.online().available());
    EXPECT_TRUE(panel().onlineUpdatesButton().isEnabled());
    EXPECT_TRUE(main().menus().onlineUpdates->isEnabled());
    // The first question comes from the button and from the menu; Cancel asks the server nothing.
    platform.messages.script({A::Cancel, A::Cancel});
    QTest::mouseClick(&panel().onlineUpdatesButton(), Qt::LeftButton);
    main().menus().onlineUpdates->trigger();
    // Two answers were scripted and two questions were asked, so the button and the menu item each
    // asked once.
    EXPECT_EQ(platform.messages.texts().size(), 2);
    EXPECT_TRUE(platform.http.requested().isEmpty());
}

TEST_F(Attached, NewTemplatesFromTheUpdateReachTheListAndTheBrowser)
{
    Application &a = run();
    // The files are written after the start, so the program cannot know of this template yet; the
    // signal is what makes it look again.
    writeTemplate(folder, QStringLiteral("meliora_1"));
    // What the update announces once it has moved the files into the templates folder.
    Q_EMIT a.online().templatesChanged();
    // findText() gives -1 when the entry is not there, so any index from 0 up means that it was
    // added.
    EXPECT_GE(panel().templateList().findText(QStringLiteral("meliora_1")), 0);
    EXPECT_TRUE(a.catalogue().contains(QStringLiteral("meliora_1")));
}

TEST_F(Attached, TheProgramHandOverEndsTheProgramWithoutQuestions)
{
    Application &a = run();
    // Changes the label on purpose: this is the state in which leaving it elsewhere brings up a
    // question, and the handover has to end the program without one.
    setText(0, QStringLiteral("changed"));
    // The update asked its questions before it started the companion.
    Q_EMIT a.online().programHandOver(folder.path());
    EXPECT_TRUE(a.ended());
    // The handover is an ordinary end and not a failure, hence the exit code 0.
    EXPECT_EQ(a.exitCode(), 0);
    EXPECT_FALSE(main().isVisible());
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

// ---- The label's look ----------------------------------------------------------------------

TEST_F(Attached, ColorTextureAndSigAreReachedFromTheirButtons)
{
    Application &a = run();
    LabelLookButtons &look = panel().lookButtons();

    // The dialog is cancelled the first time, since only its opening colour is of interest: it has
    // to start from the label's present background. The answer given afterwards is for the text
    // colour.
    const qint64 before = a.session().document().backgroundColor;
    platform.colors.cancel();
    QTest::mouseClick(&look.colorButton(), Qt::LeftButton);
    ASSERT_EQ(platform.colors.initialColors().size(), 1);
    EXPECT_EQ(platform.colors.initialColors().first(), before);
    platform.colors.answer(0x00FF00);
    QTest::mouseClick(&look.textColorButton(), Qt::LeftButton);
    EXPECT_EQ(a.session().document().textColor, 0x00FF00);

    QTest::mouseClick(&look.textureButton(), Qt::LeftButton);
    ASSERT_TRUE(a.look().texturePanel());
    EXPECT_TRUE(a.look().texturePanel()->isVisible());
    clickEntry(a.look().texturePanel()->list(), QStringLiteral("texture01.gif"));
    // Green is the colour run() gave texture01.gif, so this pixel shows that the file's own
    // picture has reached the canvas and not merely its name.
    EXPECT_EQ(main().canvas().pictures().texture.pixelColor(0, 0), QColor(Qt::green));
    QTest::mouseClick(&a.look().texturePanel()->exitButton(), Qt::LeftButton);

    // "Sig" lays the signature on the canvas; a click on it there selects it, and the move
    // pad and the size buttons then act on it.
    QTest::mouseClick(&look.sigButton(), Qt::LeftButton);
    ASSERT_TRUE(a.look().signatureWindow());
    clickEntry(a.look().signatureWindow()->list(), QStringLiteral("joplin.gif"));
    EXPECT_FALSE(main().canvas().pictures().signature.isNull());
    a.session().selectField(1);
    // A copy, so that the place of the signature before the move is still known when the document
    // has changed.
    const SignatureBox box = a.session().document().signatureBox;
    LabelCanvas &canvas = main().canvas();
    // The middle of the signature, worked out in twips and turned into pixels: a box with left 300
    // and width 600 gives 600 twips. The canvas has a caption above the label, so its height is
    // added to y; without it the click would land too high.
    const QPoint on(pixelsFromTwips(box.left + box.width / 2), LabelCanvas::captionHeight() + pixelsFromTwips(box.top + box.height / 2));
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, on);
    EXPECT_TRUE(a.session().editor.signatureSelected);
    FieldEditor &fields = panel().fieldEditor();
    EXPECT_FALSE(fields.textEntry().textBox()->isEnabled());
    // The hint line and the size caption say what the keys and the size buttons now act on, in red.
    for (const auto &[objectName, text] : {std::pair {"hintLine", "Control + Arrow Keys to move Signature"},
                                           std::pair {"sizeCaption", "Signature Size"}}) {
        auto *label = fields.findChild<QLabel *>(QLatin1String(objectName));
        ASSERT_TRUE(label) << objectName;
        EXPECT_EQ(label->text(), QLatin1String(text));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red)) << objectName;
    }
    // Sets the step so that the distance below is fixed: a step of 10 moves 20 twips a click, and
    // the key runs two clicks, which makes 40.
    a.session().editor.moveStepTwips = 10;
    // Ctrl + an arrow key runs the left button's click twice: 20 twips each.
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_TRUE(fields.isAncestorOf(QApplication::focusWidget()));
    // The key goes to the widget that has the focus, as it would for a user. That also tests that
    // the click on the canvas left the focus where the move keys work.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(a.session().document().signatureBox.left, box.left - 40);
    EXPECT_EQ(a.session().document().signatureBox.top, box.top);
}

// After a signature is chosen, or clicked on the canvas, the focus stands on a control the
// user sees and a screen reader names, and the move keys work from there.
TEST_F(Attached, AChosenSignatureLeavesTheFocusOnAVisibleMoveControl)
{
    Application &a = run();
    FieldEditor &fields = panel().fieldEditor();
    // The order of the two rounds is needed: the first chooses the signature, and only then is
    // there one on the canvas for the second to click.
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "clicked on the canvas" : "chosen in Signature options");
        if (byClick) {
            // Selects a field first, so that the signature is no longer selected and the click has
            // to select it again.
            a.session().selectField(1);
            const SignatureBox box = a.session().document().signatureBox;
            const QPoint on(pixelsFromTwips(box.left + box.width / 2),
                            LabelCanvas::captionHeight() + pixelsFromTwips(box.top + box.height / 2));
            QTest::mouseClick(&main().canvas(), Qt::LeftButton, {}, on);
        } else {
            QTest::mouseClick(&panel().lookButtons().sigButton(), Qt::LeftButton);
            ASSERT_TRUE(a.look().signatureWindow());
            clickEntry(a.look().signatureWindow()->list(), QStringLiteral("joplin.gif"));
        }
        ASSERT_TRUE(a.session().editor.signatureSelected);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        // Having the focus is not enough: the control must also be on the screen and have some
        // width, or the user could not see where the keys go.
        EXPECT_TRUE(focus->isVisible());
        EXPECT_GT(focus->width(), 0);
        EXPECT_NE(focus->accessibleName(), QStringLiteral("move focus holder"));
        EXPECT_EQ(focus->accessibleName(), QStringLiteral("up button"));
        EXPECT_TRUE(fields.isAncestorOf(focus));

        // Read again in each round, because the first round has already moved the signature by 40.
        const int left = a.session().document().signatureBox.left;
        QTest::keyClick(focus, Qt::Key_Left, Qt::ControlModifier);
        // No step is set in this test, so the distance of 40 also holds for the step the program
        // starts with.
        EXPECT_EQ(a.session().document().signatureBox.left, left - 40);
    }
}

// The arrow keys in the texture list show the texture under the highlight, as a click does.
TEST_F(Attached, TheArrowKeysInTheTextureListShowTheTextureUnderTheHighlight)
{
    // Written before run(), so that both textures are there when the program starts; run() adds
    // texture01.gif.
    folder.write(QStringLiteral("bg/texture02.gif"), solidGif(8, 8, QColor(Qt::yellow)));
    Application &a = run();
    QTest::mouseClick(&panel().lookButtons().textureButton(), Qt::LeftButton);
    TexturePanel *textures = a.look().texturePanel();
    ASSERT_TRUE(textures);
    QListWidget &list = textures->list();
    ASSERT_EQ(list.count(), 2);
    // Opening the panel shows nothing yet.
    EXPECT_TRUE(a.session().texturePreview().isEmpty());
    EXPECT_TRUE(textures->exitButton().isEnabled());

    // The click puts the highlight on the first row, the starting point the steps below count
    // from.
    clickEntry(list, QStringLiteral("texture01.gif"));
    EXPECT_EQ(main().canvas().pictures().texture.pixelColor(0, 0), QColor(Qt::green));
    struct Step
    {
        Qt::Key key;
        const char *texture;
        QColor shown;
    };
    // With two rows the path is 0, Down to 1, Up to 0, End to 1, Home to 0. Each key changes the
    // row, so no step can pass on the picture left by the one before.
    const Step steps[] = {
        {Qt::Key_Down, "texture02.gif", QColor(Qt::yellow)},
        {Qt::Key_Up, "texture01.gif", QColor(Qt::green)},
        {Qt::Key_End, "texture02.gif", QColor(Qt::yellow)},
        {Qt::Key_Home, "texture01.gif", QColor(Qt::green)},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.texture);
        QTest::keyClick(&list, step.key);
        // The name in the session and the pixel on the canvas are both checked, since one could
        // follow the key without the other.
        EXPECT_EQ(a.session().texturePreview(), QString::fromLatin1(step.texture));
        EXPECT_EQ(main().canvas().pictures().texture.pixelColor(0, 0), step.shown);
        // Looking, as after a click: "Apply" and "Remove Texture" on, "Exit" off.
        EXPECT_TRUE(textures->applyButton().isEnabled());
        EXPECT_TRUE(textures->removeButton().isEnabled());
        EXPECT_FALSE(textures->exitButton().isEnabled());
    }
    // Removed, then the keys show one again.
    QTest::mouseClick(&textures->removeButton(), Qt::LeftButton);
    // Removing empties the preview but leaves the highlight on the first row, where Home had put
    // it; that is why the next Down arrives at texture02.gif.
    EXPECT_TRUE(a.session().texturePreview().isEmpty());
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(a.session().texturePreview(), QStringLiteral("texture02.gif"));
    QTest::mouseClick(&textures->applyButton(), Qt::LeftButton);
    // Until "Apply" the texture is only a preview held by the session; this is the first step
    // after which the test looks for the name in the document.
    EXPECT_EQ(a.session().document().textureName, QStringLiteral("texture02.gif"));
}

// A saved label keeps no texture: saving a label that shows one says so in the hint line,
// and the file keeps its form.
TEST_F(Attached, SavingALabelThatShowsATextureSaysItPrintsWithout)
{
    Application &a = run();
    FieldTextEntry &entry = panel().fieldEditor().textEntry();
    setText(0, QStringLiteral("1234"));
    setText(1, QStringLiteral("Rag"));
    // The hint as it normally stands, kept for comparison. The first save has no texture and must
    // leave it alone.
    const QString usual = entry.hintText();
    QTest::mouseClick(&panel().saveForLaterButton(), Qt::LeftButton);
    ASSERT_EQ(savedSmall().size(), 1);
    EXPECT_EQ(entry.hintText(), usual);

    QTest::mouseClick(&panel().lookButtons().textureButton(), Qt::LeftButton);
    clickEntry(a.look().texturePanel()->list(), QStringLiteral("texture01.gif"));
    QTest::mouseClick(&a.look().texturePanel()->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(a.session().document().textureShown);
    // The null pointer stands for the button and the action for the menu item. The cast is needed
    // because the entries of the braced list must have one type.
    for (QAction *save : {static_cast<QAction *>(nullptr), main().menus().saveForLater}) {
        SCOPED_TRACE(save ? "menu" : "button");
        // Choosing a field brings the usual hint back. Without this the second round could pass on
        // the message left there by the first.
        a.session().selectField(2);
        EXPECT_EQ(entry.hintText(), usual);
        if (save)
            save->trigger();
        else
            QTest::mouseClick(&panel().saveForLaterButton(), Qt::LeftButton);
        EXPECT_EQ(entry.hintText(),
                  QStringLiteral("Saved without its texture: the saved label prints on its background color."));
        auto *hint = panel().fieldEditor().findChild<QLabel *>(QStringLiteral("hintLine"));
        ASSERT_TRUE(hint);
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->palette().color(QPalette::WindowText), QColor(Qt::red));
    }
    // Three saves with the same texts go to the same name, so one file is left, and the last save
    // was made with the texture on.
    ASSERT_EQ(savedSmall().size(), 1);
    const QByteArray bytes = folder.read(QStringLiteral("small/") + savedSmall().first());
    // The number of line ends stays as the format has it, so the texture has not added a line, and
    // its name does not appear in the file either.
    EXPECT_EQ(bytes.count("\r\n"), 121);
    EXPECT_FALSE(bytes.contains("texture01"));
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

// "Sig" then "Cancel": the text box stays off until a field is chosen, and the label is as
// it was.
TEST_F(Attached, SigThenCancelLeavesTheTextBoxOffUntilAFieldIsChosen)
{
    Application &a = run();
    FieldEditor &fields = panel().fieldEditor();
    // The box has to be on at the start, or its being off after "Cancel" would say nothing.
    ASSERT_TRUE(fields.textEntry().textBox()->isEnabled());
    QTest::mouseClick(&panel().lookButtons().sigButton(), Qt::LeftButton);
    ASSERT_TRUE(a.look().signatureWindow());
    QTest::mouseClick(&a.look().signatureWindow()->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(a.look().signatureWindow()->isVisible());
    EXPECT_FALSE(fields.textEntry().textBox()->isEnabled());
    // "Cancel" must leave no signature behind and must not count as a change, or the user would be
    // asked about a label nobody touched.
    EXPECT_FALSE(a.session().document().signatureShown());
    EXPECT_FALSE(a.session().layoutChanged());

    QList<QWidget *> selectors = fields.selectorStrip().tabOrder();
    // The list is checked before at(1) is used. The second selector in the tab order is expected
    // to be the one for field 1.
    ASSERT_GT(selectors.size(), 1);
    QTest::mouseClick(selectors.at(1), Qt::LeftButton);
    EXPECT_EQ(a.session().editor.selectedField, 1);
    EXPECT_TRUE(fields.textEntry().textBox()->isEnabled());
}

TEST_F(Attached, ResizeReloadsAtTheNewSizeKeepingTheTextsAndHoldsTheMenusMeanwhile)
{
    Application &a = run();
    setText(0, QStringLiteral("1234"));
    setText(1, QStringLiteral("Maple Leaf Rag"));
    QTest::mouseClick(&main().sizeBar().resizeButton(), Qt::LeftButton);
    ResizeWindow *w = a.look().resizeWindow();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(menusEnabled());
    EXPECT_FALSE(main().sizeBar().resizeButton().isEnabled());

    // 30 by 60 has the same ratio as the 35 and 70 that installed() gives qrs_100, so a width that
    // follows the height comes to 60 as well.
    type(w->heightBox(), QStringLiteral("30"));
    type(w->widthBox(), QStringLiteral("60"));
    w->aspectBox().setChecked(false);
    // Typed once more with the ratio released, so that the box holds 60 whatever the coupling did
    // to it before.
    type(w->widthBox(), QStringLiteral("60"));
    QTest::mouseClick(&w->applyButton(), Qt::LeftButton);

    const LabelSession &s = a.session();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(s.editor.currentTemplate, QStringLiteral("qrs_100"));
    EXPECT_EQ(s.document().height.mm, 30);
    EXPECT_EQ(s.document().width.mm, 60);
    EXPECT_EQ(main().sizeBar().sizeText(), sizeBarText(30, 60));
    // The label is loaded again at the new size, which could bring back the texts of the template;
    // the typed ones have to come through.
    EXPECT_EQ(s.document().fields[0].text, QStringLiteral("1234"));
    EXPECT_EQ(s.document().fields[1].text, QStringLiteral("Maple Leaf Rag"));
    // The new size is a change of the layout, unlike the loading of a saved label, so the label
    // now counts as changed.
    EXPECT_TRUE(s.layoutChanged());
    EXPECT_TRUE(menusEnabled());
    EXPECT_TRUE(main().sizeBar().resizeButton().isEnabled());
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

TEST_F(Attached, ASavedLabelBeingEditedIsResizedWithItsTextsKept)
{
    Application &a = run();
    setText(0, QStringLiteral("1234"));
    // The line break has to survive two passages: into the saved file and back, and then the
    // reload at the new size.
    setText(1, QStringLiteral("Maple Leaf\r\nRag"));
    QTest::mouseClick(&panel().saveForLaterButton(), Qt::LeftButton);
    QTest::mouseClick(&panel().savedLabelsButton(), Qt::LeftButton);
    SavedLabelsWindow &saved = *a.savedLabels().window();
    clickEntry(saved.smallList(), savedSmall().first());
    // The label on screen is still the changed template; its layout keeps its own texts.
    platform.messages.expect(LeaveLabelGuard::changesQuestion(QStringLiteral("qrs_100")), A::No);
    QTest::mouseClick(&saved.editLabel(), Qt::LeftButton);
    ASSERT_TRUE(a.session().editor.editingSavedLabel);
    platform.messages.clear();

    QTest::mouseClick(&main().sizeBar().resizeButton(), Qt::LeftButton);
    ResizeWindow &w = *a.look().resizeWindow();
    // The ratio is released before the first number is typed, so neither box can change the other
    // and each needs typing only once.
    w.aspectBox().setChecked(false);
    type(w.heightBox(), QStringLiteral("30"));
    type(w.widthBox(), QStringLiteral("60"));
    QTest::mouseClick(&w.applyButton(), Qt::LeftButton);

    const LabelSession &s = a.session();
    EXPECT_EQ(s.document().height.mm, 30);
    EXPECT_EQ(s.document().width.mm, 60);
    // The width of the picture has to follow the new size too. The conversion cuts the fraction
    // off and does not round it.
    EXPECT_EQ(s.document().pictureWidthTwips, int(60 * twipsPerMm));
    EXPECT_EQ(s.document().fields[0].text, QStringLiteral("1234"));
    EXPECT_EQ(s.document().fields[1].text, QStringLiteral("Maple Leaf\r\nRag"));
    // After the reload the label must still count as the saved one, although it has been loaded
    // again for the resize.
    EXPECT_TRUE(s.editor.editingSavedLabel);
    EXPECT_TRUE(s.layoutChanged());
    EXPECT_TRUE(menusEnabled());
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

TEST_F(Attached, EachWindowHoldsTheMenusShutUntilItsOwnEnd)
{
    Application &a = run();
    // The saved-label window shuts them; so does the resize window, opened meanwhile.
    QTest::mouseClick(&panel().savedLabelsButton(), Qt::LeftButton);
    // Both windows hold the menus at once from the next step on, so the menus may open only when
    // the last hold is gone, not at the first window that closes.
    EXPECT_FALSE(menusEnabled());
    QTest::mouseClick(&main().sizeBar().resizeButton(), Qt::LeftButton);
    ASSERT_TRUE(a.look().resizeWindow()->isVisible());
    // Closing the saved-label window leaves them shut: the resize still holds them.
    QTest::mouseClick(&a.savedLabels().window()->cancel(), Qt::LeftButton);
    EXPECT_FALSE(a.savedLabels().window()->isVisible());
    EXPECT_FALSE(menusEnabled());
    QTest::mouseClick(&a.look().resizeWindow()->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(menusEnabled());
    // A shut menu does not open from the keyboard either.
    QTest::mouseClick(&panel().savedLabelsButton(), Qt::LeftButton);
    // Alt+F would open the File menu if it were enabled. The menu is shut here by the saved-label
    // window alone.
    QTest::keyClick(&main(), Qt::Key_F, Qt::AltModifier);
    EXPECT_FALSE(main().menus().file->isVisible());
    QTest::mouseClick(&a.savedLabels().window()->cancel(), Qt::LeftButton);
    EXPECT_TRUE(menusEnabled());
}

TEST_F(Attached, EscapeLeavesThePrintOptionsAndTheSavedLabelWindowAndTheTypingGoesOn)
{
    Application &a = run();
    QTest::mouseClick(&panel().printLabelButton(), Qt::LeftButton);
    PrintOptionsPanel &options = *a.printing().panel();
    ASSERT_TRUE(options.isVisible());
    // The key is sent to a button inside the panel, not to the panel itself, since that is where
    // the focus of a user would be; Escape has to work from there.
    QTest::keyClick(&options.printNowButton(), Qt::Key_Escape);
    EXPECT_FALSE(options.isVisible());
    EXPECT_TRUE(menusEnabled());
    // The focus goes back to the text box, so that the user can type on without a click.
    EXPECT_EQ(QApplication::focusWidget(), panel().fieldEditor().textEntry().textBox());

    QTest::mouseClick(&panel().savedLabelsButton(), Qt::LeftButton);
    SavedLabelsWindow &w = *a.savedLabels().window();
    ASSERT_TRUE(w.isVisible());
    // Here too the key starts at a control within the window, the list, which must not keep Escape
    // for itself.
    QTest::keyClick(&w.smallList(), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(menusEnabled());
    EXPECT_TRUE(platform.messages.texts().isEmpty());
}

} // namespace
} // namespace tw::test
