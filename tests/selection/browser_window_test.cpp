// The "Select Template" window and its large preview, driven offscreen through the controller.

#include "selection_fixture.h"

#include "document/template_files.h"

#include <QDir>
#include <QFile>
#include <QLabel>

namespace tw {
namespace {

using test::SelectionTest;
using A = MessageBoxes::Answer;

// The numbers are padded to two digits, so that the order by name is the order by number: t02
// comes before t10.
QStringList numbered(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Browser : public SelectionTest
{
};

// A screen has 18 slots, so 40 templates fill two screens and leave four for the third.
TEST_F(Browser, FortyTemplatesOnThreeScreens)
{
    const QStringList all = numbered(40);
    library(all);
    TemplateBrowser &b = openBrowser();
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(b.windowTitle(), QStringLiteral("Select Template"));
    EXPECT_GE(b.width(), pixelsFromTwips(9555));
    EXPECT_GE(b.height(), pixelsFromTwips(7260));
    // The upper bounds are in pixels, the lower ones in twips: the window must hold its layout and
    // still stay within 1000 x 700.
    EXPECT_LE(b.width(), 1000);
    EXPECT_LE(b.height(), 700);
    EXPECT_EQ(captions(), all.mid(0, 18));
    EXPECT_TRUE(b.nextButton().isEnabled());
    EXPECT_FALSE(b.previousButton().isEnabled());
    EXPECT_EQ(b.focusWidget(), &b.nextButton());
    for (int s = 0; s < 18; ++s) {
        EXPECT_EQ(b.slot(s).accessibleName(), all[s]);
        EXPECT_EQ(pictureColour(b.slot(s)), test::thumbnailColour) << s;
        // Colours are stored with red in the lowest byte. 16776960 is 0xFFFF00, so green and blue
        // are full and red is none: cyan.
        EXPECT_EQ(b.slot(s).captionColour(), 16776960) << s;
    }

    QTest::mouseClick(&b.nextButton(), Qt::LeftButton);
    EXPECT_EQ(captions(), all.mid(18, 18));
    QTest::mouseClick(&b.nextButton(), Qt::LeftButton);
    // captions() reports a text for all 18 slots, so the four remaining names are filled up with
    // empty ones before the comparison.
    QStringList third = all.mid(36, 4);
    while (third.size() < 18)
        third << QString();
    EXPECT_EQ(captions(), third);
    for (int s = 4; s < 18; ++s) {
        EXPECT_EQ(pictureColour(b.slot(s)), test::placeholderColour) << s;
        EXPECT_EQ(b.slot(s).accessibleName(), QStringLiteral("empty slot"));
    }
    EXPECT_FALSE(b.nextButton().isEnabled());
    EXPECT_TRUE(b.previousButton().isEnabled());

    QTest::mouseClick(&b.previousButton(), Qt::LeftButton);
    EXPECT_EQ(captions(), all.mid(18, 18));
    EXPECT_TRUE(b.nextButton().isEnabled());
    // Clicking a blank slot does nothing.
    QTest::mouseClick(&b.nextButton(), Qt::LeftButton);
    // On the third screen only slots 0 to 3 are filled, so slot 10 is blank.
    QTest::mouseClick(&b.slot(10), Qt::LeftButton);
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(platform.messages.asked().isEmpty());
}

TEST_F(Browser, HideAmpicoAndHideQrs)
{
    // The names differ in case and in where the maker's letters stand, to pin down what the two
    // boxes match.
    library({QStringLiteral("amp_s1_111"), QStringLiteral("amp_s4_1201"), QStringLiteral("Ampico_x"),
             QStringLiteral("ampico_givens_lg"), QStringLiteral("pianola_1"), QStringLiteral("qrs_100"),
             QStringLiteral("old_qrs_2"), QStringLiteral("QRS_3")});
    TemplateBrowser &b = openBrowser();
    EXPECT_EQ(b.hideAmpico().accessibleName(), QStringLiteral("Hide Ampico"));
    EXPECT_EQ(b.hideQrs().accessibleName(), QStringLiteral("Hide QRS"));

    b.hideAmpico().setChecked(true);
    QStringList shown = captions();
    shown.removeAll(QString());
    // Case counts: the names that begin with a small "amp" are gone while Ampico_x stays. The list
    // itself is ordered without regard to case, so QRS_3 follows qrs_100.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Ampico_x"), QStringLiteral("old_qrs_2"), QStringLiteral("pianola_1"),
                                  QStringLiteral("qrs_100"), QStringLiteral("QRS_3")}));
    b.hideQrs().setChecked(true);
    shown = captions();
    shown.removeAll(QString());
    // The small letters "qrs" hide a name wherever they stand, so old_qrs_2 goes too, and QRS_3
    // stays. The first box is still checked, and both filters apply together.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Ampico_x"), QStringLiteral("pianola_1"), QStringLiteral("QRS_3")}));
}

TEST_F(Browser, LetterButtons)
{
    library({QStringLiteral("aeolian"), QStringLiteral("pianola_1"), QStringLiteral("qrs_100"), QStringLiteral("rythmodik")});
    TemplateBrowser &b = openBrowser();
    QStringList letters;
    for (int i = 0; i < letterButtonCount; ++i) {
        letters << b.letterButton(i).text();
        EXPECT_EQ(b.letterButton(i).accessibleName(), b.letterButton(i).text());
    }
    EXPECT_EQ(letters.join(QString()), QStringLiteral("_ABCDEFGHIJKLMNOPQRSTUVW"));
    // Looks through every push button of the window, not only the letter row, for the three
    // letters that have none.
    for (QPushButton *button : b.findChildren<QPushButton *>())
        for (const char *missing : {"X", "Y", "Z"})
            EXPECT_NE(button->text(), QLatin1String(missing));

    // The button moves the list and does not filter it: qrs_100 comes to the first slot and
    // rythmodik still follows it. The capital Q finds a name in small letters.
    QTest::mouseClick(&b.letterButton(letters.indexOf(QStringLiteral("Q"))), Qt::LeftButton);
    EXPECT_EQ(b.slot(0).caption(), QStringLiteral("qrs_100"));
    EXPECT_EQ(b.slot(1).caption(), QStringLiteral("rythmodik"));
    // The first button, "_", goes back to the start of the list.
    QTest::mouseClick(&b.letterButton(0), Qt::LeftButton);
    EXPECT_EQ(b.slot(0).caption(), QStringLiteral("aeolian"));
}

TEST_F(Browser, AClickShowsRedForHalfASecondThenChooses)
{
    library(numbered(20));
    TemplateBrowser &b = openBrowser();
    qint64 colourDuringWait = 0;
    // The red caption exists only while the click is being handled, so it has to be read from
    // inside the wait; after mouseClick returns it would be too late.
    platform.clock.duringWait([&] { colourDuringWait = b.slot(3).captionColour(); });
    QTest::mouseClick(&b.slot(3), Qt::LeftButton, {}, b.slot(3).rect().center());

    // 255 is red alone, the lowest byte.
    EXPECT_EQ(colourDuringWait, 255);
    ASSERT_FALSE(platform.clock.waits().isEmpty());
    const auto wait = platform.clock.waits().back();
    // The times are those of the fake clock, so the half second is checked exactly.
    EXPECT_EQ(wait.endMs - wait.startMs, 500);
    EXPECT_EQ(chosen, QStringList{QStringLiteral("t03")});
    EXPECT_FALSE(b.isVisible());
    EXPECT_TRUE(controller->browserKeepsScreen());
    // Only a choice through the browser's wizard sets the last template beforehand.
    EXPECT_EQ(lastTemplateWhenChosen, QStringList{QString()});
}

TEST_F(Browser, DoubleClickOnlyPreviewsAndSelectThenLoads)
{
    // Written before library() is called, because the list is made from what the folder holds by
    // then. The arguments are height and width: 35 mm high, 70 mm wide.
    writeTemplate(folder, QStringLiteral("wide"), test::sampleDocument(35, 70));
    library(numbered(3));
    TemplateBrowser &b = openBrowser();
    const int slot = captions().indexOf(QStringLiteral("wide"));
    ASSERT_GE(slot, 0);
    doubleClick(b.slot(slot));

    EXPECT_TRUE(chosen.isEmpty());
    LargePreview *p = controller->preview();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isVisible());
    // The browser is locked while the preview is open, and must be unlocked on each way out of it.
    EXPECT_FALSE(b.isEnabled());
    EXPECT_TRUE(b.doubleClickPending());
    EXPECT_EQ(p->windowTitle(), QStringLiteral("wide   70mm (w) X 35mm (h)"));
    // 100 twips a millimetre: 4500 twips high and 7400 wide.
    EXPECT_EQ(p->geometry().window, QSize(7400, 4500));
    EXPECT_EQ(p->size(), QSize(pixelsFromTwips(7400), pixelsFromTwips(4500)));
    EXPECT_EQ(p->pictureArea().size(), QSize(pixelsFromTwips(7000), pixelsFromTwips(3500)));
    EXPECT_TRUE(p->deleteButton().isVisible());
    EXPECT_EQ(p->exitButton().y(), pixelsFromTwips(3700));
    // A look at the preview must not replace the picture of the label being edited.
    EXPECT_EQ(folder.read(QStringLiteral("working.gif")), workingPicture);

    QTest::mouseClick(&p->selectButton(), Qt::LeftButton);
    EXPECT_EQ(chosen, QStringList{QStringLiteral("wide")});
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(b.isVisible());
    EXPECT_TRUE(b.isEnabled());
    // The pending mark of the double-click has to be gone as well, not just the windows.
    EXPECT_FALSE(b.doubleClickPending());
}

TEST_F(Browser, PreviewExitAndTheKeyboard)
{
    library(numbered(20));
    TemplateBrowser &b = openBrowser();
    // A widget has the focus only in the active window, so without this the hasFocus checks below
    // could not succeed.
    QApplication::setActiveWindow(&b);

    // Arrow keys between slots, Shift+Enter for the preview, Enter for the click.
    b.slot(0).setFocus();
    QTest::keyClick(&b.slot(0), Qt::Key_Right);
    EXPECT_TRUE(b.slot(1).hasFocus());
    // Down goes from slot 1 to slot 7: the 18 slots stand in rows of six.
    QTest::keyClick(&b.slot(1), Qt::Key_Down);
    EXPECT_TRUE(b.slot(7).hasFocus());
    QTest::keyClick(&b.slot(7), Qt::Key_Up);
    QTest::keyClick(&b.slot(1), Qt::Key_Up); // the top row: stays
    EXPECT_TRUE(b.slot(1).hasFocus());

    QTest::keyClick(&b.slot(1), Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_TRUE(controller->preview() && controller->preview()->isVisible());
    EXPECT_TRUE(chosen.isEmpty());
    QTest::mouseClick(&controller->preview()->exitButton(), Qt::LeftButton);
    EXPECT_FALSE(controller->preview()->isVisible());
    EXPECT_TRUE(b.isVisible());
    EXPECT_TRUE(b.isEnabled());

    // The menu key is a second way to the preview.
    QTest::keyClick(&b.slot(1), Qt::Key_Menu);
    ASSERT_TRUE(controller->preview()->isVisible());
    controller->preview()->close(); // the close box is Exit
    EXPECT_FALSE(controller->preview()->isVisible());
    EXPECT_TRUE(b.isEnabled());
    EXPECT_TRUE(chosen.isEmpty());

    QTest::keyClick(&b.slot(1), Qt::Key_Return);
    // Just one name: neither of the two previews before left a choice behind.
    EXPECT_EQ(chosen, QStringList{QStringLiteral("t01")});
}

TEST_F(Browser, DeleteTemplateRemovesTheFilesAndTheEntry)
{
    library(numbered(5));
    // Another template than the one to be deleted is the loaded one; otherwise the deletion would
    // be refused.
    session.editor.currentTemplate = QStringLiteral("t00");
    session.replace(test::sampleDocument(40, 60));
    const LabelDocument before = session.document();
    TemplateBrowser &b = openBrowser();
    doubleClick(b.slot(2));
    ASSERT_TRUE(controller->preview()->isVisible());

    const QString sure = QStringLiteral("Are you sure you want to delete this template from your harddrive?");
    // "No" keeps everything.
    platform.messages.expect(sure, A::No);
    QTest::mouseClick(&controller->preview()->deleteButton(), Qt::LeftButton);
    EXPECT_TRUE(folder.exists(QStringLiteral("templates/t02.twl")));
    EXPECT_TRUE(controller->preview()->isVisible());

    // Forgets the first question, so that the texts compared below come from the second try alone.
    platform.messages.clear();
    platform.messages.expect(sure, A::Yes);
    QTest::mouseClick(&controller->preview()->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("Are you sure you want to delete this template from your harddrive?")});
    // A template is three files of one name, and all of them have to go.
    for (const char *ext : {".twl", ".txc", ".gif"})
        EXPECT_FALSE(folder.exists(QStringLiteral("templates/t02") + QLatin1String(ext))) << ext;
    EXPECT_FALSE(catalogue.contains(QStringLiteral("t02")));
    EXPECT_EQ(catalogueChanges, 1);
    EXPECT_FALSE(controller->preview()->isVisible());
    EXPECT_TRUE(b.isEnabled());
    // The slot stays where it is with a mark in place of its name, so the templates after it do
    // not move up. 65280 is 0x00FF00, green.
    EXPECT_EQ(b.slot(2).caption(), QStringLiteral("--DELETED--"));
    EXPECT_EQ(b.slot(2).captionColour(), 65280);
    EXPECT_TRUE(chosen.isEmpty());

    // The loaded label is untouched: its working picture and its document.
    EXPECT_EQ(folder.read(QStringLiteral("working.gif")), workingPicture);
    EXPECT_EQ(session.document(), before);

    platform.messages.clear();
    platform.messages.expect(QStringLiteral("This Template is no longer available"));
    QTest::mouseClick(&b.slot(2), Qt::LeftButton, {}, b.slot(2).rect().center());
    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("This Template is no longer available")});
    EXPECT_TRUE(chosen.isEmpty());
    // The caption is still green after the click; the red of a choice does not stay behind.
    EXPECT_EQ(b.slot(2).captionColour(), 65280);
}

TEST_F(Browser, TheLoadedTemplateIsNotDeleted)
{
    library(numbered(3));
    session.editor.currentTemplate = QStringLiteral("t01");
    TemplateBrowser &b = openBrowser();
    doubleClick(b.slot(1));
    // Refused at once: no question first.
    platform.messages.expect(QStringLiteral("t01 is the template being edited and cannot be deleted.\n"
                                            "Load another template first, then delete this one."));
    QTest::mouseClick(&controller->preview()->deleteButton(), Qt::LeftButton);
    // One message only: the refusal, with no question before or after it. The files and the entry
    // are checked next.
    ASSERT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(folder.exists(QStringLiteral("templates/t01.txc")));
    EXPECT_TRUE(catalogue.contains(QStringLiteral("t01")));
    EXPECT_EQ(b.slot(1).caption(), QStringLiteral("t01"));
}

TEST_F(Browser, APreviewWithoutLayoutIsRefusedWithAMessage)
{
    // Only the picture and the thumbnail are written, so the template is listed but has no layout
    // to take its size from.
    writeTemplate(folder, QStringLiteral("bare"), test::Picture | test::Thumbnail);
    library({});
    TemplateBrowser &b = openBrowser();
    ASSERT_EQ(b.slot(0).caption(), QStringLiteral("bare"));
    platform.messages.expect(QStringLiteral("There is no preview of bare: its layout file cannot be read."));
    doubleClick(b.slot(0));
    EXPECT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(platform.messages.texts().value(0).contains(QStringLiteral("bare")));
    // The preview window may not have been made at all, so a null pointer is as good as a hidden
    // window.
    EXPECT_TRUE(!controller->preview() || !controller->preview()->isVisible());
    EXPECT_TRUE(chosen.isEmpty()); // the click of the double-click does not load either
    EXPECT_TRUE(b.isEnabled());
    // The refusal has to clear the mark too, although no preview opened that could do it on
    // closing.
    EXPECT_FALSE(b.doubleClickPending());
}

TEST_F(Browser, ExitKeepsTheScreenForTheNextVisit)
{
    library(numbered(40));
    TemplateBrowser &b = openBrowser();
    QTest::mouseClick(&b.nextButton(), Qt::LeftButton);
    const QStringList second = captions();
    // The count of thumbnail files read so far; it must be the same after the browser is opened
    // again.
    const int reads = controller->thumbnails().fileReads();

    QTest::mouseClick(&b.exitButton(), Qt::LeftButton);
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(controller->browserKeepsScreen());

    // The thumbnails are not read again: even gone from the disk, they still show.
    for (const QString &name : second)
        QFile::remove(WorkingFolder(folder.path()).thumbnail(name));
    controller->openBrowser();
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(captions(), second);
    EXPECT_EQ(controller->thumbnails().fileReads(), reads);
    EXPECT_EQ(pictureColour(b.slot(0)), test::thumbnailColour);
    // The mark serves for one opening: showing the kept screen uses it up.
    EXPECT_FALSE(controller->browserKeepsScreen());

    // The system's close is Exit too, and so is Escape; then, without the flag, the list
    // starts again.
    b.close();
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(exits, 2);
    controller->openBrowser();
    ASSERT_TRUE(b.isVisible());
    b.slot(0).setFocus();
    QTest::keyClick(&b.slot(0), Qt::Key_Escape);
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(exits, 3);
    EXPECT_TRUE(chosen.isEmpty());
    // A catalogue built afresh (new templates downloaded) starts the list again too.
    controller->catalogueRebuilt();
    // The rebuild must clear the mark that the last Exit set, or the browser would open on a
    // screen of the old list.
    EXPECT_FALSE(controller->browserKeepsScreen());
    controller->openBrowser();
    EXPECT_EQ(b.slot(0).caption(), QStringLiteral("t00"));
}

TEST_F(Browser, ANarrowLabelsPreviewKeepsItsButtonsApartAndItsColour)
{
    // 60 mm high and only 15 mm wide, so that the three buttons have little room beside each
    // other.
    LabelDocument narrow = test::sampleDocument(60, 15);
    narrow.backgroundColor = 255; // red, as stored
    writeTemplate(folder, QStringLiteral("narrow"), narrow);
    library({});
    TemplateBrowser &b = openBrowser();
    QTest::keyClick(&b.slot(0), Qt::Key_Menu);
    LargePreview &p = *controller->preview();
    ASSERT_TRUE(p.isVisible());
    // The same sums as for a wide label: 15 x 100 + 400 = 1900 and 60 x 100 + 1000 = 7000.
    EXPECT_EQ(p.geometry().window, QSize(1900, 7000));
    // In Qt the right edge of a rectangle is its last pixel, x + width - 1, so this holds exactly
    // when the buttons do not overlap.
    EXPECT_LE(p.exitButton().geometry().right(), p.selectButton().x());
    EXPECT_LE(p.selectButton().geometry().right(), p.deleteButton().x());
    EXPECT_LE(p.deleteButton().geometry().right(), p.width());
    EXPECT_EQ(p.palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(Browser, AfterTheListIsBuiltAgainTheBrowserStartsAtTheBeginning)
{
    library(numbered(40));
    TemplateBrowser &b = openBrowser();
    QTest::mouseClick(&b.nextButton(), Qt::LeftButton);
    // The first slot of the second screen is the 19th template, t18.
    QTest::mouseClick(&b.slot(0), Qt::LeftButton, {}, b.slot(0).rect().center());
    EXPECT_EQ(chosen, QStringList{QStringLiteral("t18")});
    controller->openBrowser();
    EXPECT_EQ(b.slot(0).caption(), QStringLiteral("t18")); // a choice keeps the screen too

    QTest::mouseClick(&b.exitButton(), Qt::LeftButton);
    // Comes after Exit on purpose: Exit asks for the screen to be kept, and the rebuild has to
    // overrule that.
    controller->catalogueRebuilt();
    controller->openBrowser();
    EXPECT_EQ(b.slot(0).caption(), QStringLiteral("t00"));
}

TEST_F(Browser, TheLeaveGuardIsAskedBeforeTheBrowserOpens)
{
    library(numbered(3));
    // Only makes the controller, so that the answer can be set before anything tries to open the
    // browser.
    make();
    int asked = 0;
    bool allow = false;
    leave.answer = [&](LeaveQuestion::Leaving) {
        ++asked;
        // Captured by reference: the same function refuses at first and agrees once allow is set
        // below.
        return allow;
    };
    controller->openBrowser();
    EXPECT_EQ(asked, 1);
    // After a refusal the browser may never have been made, so both no window and a hidden one
    // pass.
    EXPECT_TRUE(!controller->browser() || !controller->browser()->isVisible());
    allow = true;
    controller->openBrowser();
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(controller->browser());
    EXPECT_TRUE(controller->browser()->isVisible());
    // A choice in the browser asks nothing more: the label was left when it opened.
    QTest::mouseClick(&controller->browser()->slot(0), Qt::LeftButton, {}, controller->browser()->slot(0).rect().center());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(chosen, QStringList{QStringLiteral("t00")});
}

} // namespace
} // namespace tw
