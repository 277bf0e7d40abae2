// The Ampico wizard's windows, driven offscreen: its pages, searches, stand-ins, the mail
// asking for a missing label and the hand-back to the loader.

#include "selection_fixture.h"

#include "document/configuration.h"
#include "document/settings_store.h"
#include "document/template_loader.h"
#include "document/working_folder.h"
#include "document/settings_file.h"

#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace tw {
namespace {

using test::SelectionTest;
using A = MessageBoxes::Answer;
using F = AmpicoFamily;

const QStringList ampicoLibrary = {
    QStringLiteral("_generic2"),       QStringLiteral("amp_s1_321"),       QStringLiteral("amp_s3_12111101"),
    QStringLiteral("amp_s3_12111108"), QStringLiteral("amp_s3_12111108g"), QStringLiteral("amp_s3_02000000"),
    QStringLiteral("amp_s3_03000000"), QStringLiteral("amp_s4_1201"),      QStringLiteral("amp_s4_0300"),
    QStringLiteral("amp_s4_blue"),     QStringLiteral("ampico_givens_lg"), QStringLiteral("qrs_100"),
};

// Adds the wizard's own pictures to the shared fixture, plus helpers to open it and to fill in a
// frame.
class Wizard : public SelectionTest
{
protected:
    Wizard()
    {
        // The wizard reports absent pictures when it opens, so all five are written here;
        // otherwise every test would have to expect that message.
        for (const char *picture : {"wizard_style1.gif", "wizard_style2.gif", "wizard_style3.gif", "wizard_ampico_b.gif",
                                    "wizard_logo.gif"})
            folder.write(QStringLiteral("pictures/") + QLatin1String(picture), test::solidGif(30, 20));
    }

    // Writes the library, then opens the wizard on the existing controller or on a new one with
    // the default address. The wizard object is kept when its window closes, so the returned
    // reference stays good across later calls of openWizard() on the same controller.
    AmpicoWizard &open()
    {
        library(ampicoLibrary);
        if (!controller)
            make();
        controller->openWizard();
        // An EXPECT is used because the ASSERT macros need a function that returns void.
        EXPECT_TRUE(controller->wizard() && controller->wizard()->isVisible());
        return *controller->wizard();
    }

    // Ticks the options of a frame, one digit per group; 0 leaves a group as it is.
    static void answer(AmpicoWizard &w, F family, const std::vector<int> &digits)
    {
        // The click on the sample brings up the frame of that family, so this helper also works
        // for a second search.
        QTest::mouseClick(&w.sampleButton(family), Qt::LeftButton);
        // Groups count from 0 and options from 1: {1, 3, 2} clicks option 1 in group 0, option 3
        // in group 1 and option 2 in group 2.
        for (size_t g = 0; g < digits.size(); ++g)
            if (digits[g] > 0)
                w.option(family, int(g), digits[g]).click();
    }
};

TEST_F(Wizard, OpensOnlyWithAmpicoTemplates)
{
    // The name ampico_givens_lg is in the library, yet it does not count as an Ampico template for
    // this check.
    library({QStringLiteral("ampico_givens_lg"), QStringLiteral("qrs_100")});
    make();
    const QString none = QStringLiteral("There are no Ampico templates on your system!");
    // Expected twice: once for the direct opening and once for the browser's button.
    platform.messages.expect(none).expect(none);
    controller->openWizard();
    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("There are no Ampico templates on your system!")});
    // The check comes before the window is built, so there is no wizard object at all.
    EXPECT_EQ(controller->wizard(), nullptr);

    // The browser's "Ampico Wizard" says the same and leaves the browser up.
    TemplateBrowser &b = openBrowser();
    QTest::mouseClick(&b.wizardButton(), Qt::LeftButton);
    // The texts add up, since the messages are not cleared between the two attempts.
    EXPECT_EQ(platform.messages.texts().size(), 2);
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(controller->wizard(), nullptr);
}

TEST_F(Wizard, FirstScreenAndTheRefusedClose)
{
    AmpicoWizard &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Ampico Wizard"));
    // Every page fits a screen of 1024 x 768 with room for the frame and the task bar.
    EXPECT_LE(w.width(), 1000);
    EXPECT_LE(w.height(), 700);
    EXPECT_EQ(w.instructionLine().text(), QStringLiteral("Select the label most resembling the one you wish to find."));
    EXPECT_EQ(w.instructionLine().palette().color(QPalette::Window), QColor(192, 255, 255));
    EXPECT_FALSE(w.previewBox().isVisible());
    EXPECT_FALSE(w.useThisLabelButton().isVisible());
    EXPECT_FALSE(w.notFoundTexts().isVisible());
    // Before a search the preview box has its opening size, even though it is hidden.
    EXPECT_EQ(w.previewSize(), openingPreviewBox());
    EXPECT_FALSE(w.sampleButton(F::Style1).icon().isNull());
    EXPECT_EQ(w.sampleButton(F::AmpicoB).accessibleName(), QStringLiteral("Ampico B"));
    EXPECT_TRUE(platform.messages.texts().isEmpty());

    // Closing the window by its frame is refused; the user has to leave through a button.
    w.close();
    EXPECT_TRUE(w.isVisible());

    QTest::mouseClick(&w.sampleButton(F::Style2), Qt::LeftButton);
    EXPECT_TRUE(w.frame(F::Style2).isVisible());
    EXPECT_EQ(w.instructionLine().text(), QStringLiteral("Select one option from each set the click <Find Label>"));
    EXPECT_EQ(w.instructionLine().palette().color(QPalette::Window), QColor(Qt::white));
    // Abort in a style frame ends the whole wizard, unlike Abort in the frame of the other
    // producers, which only goes back to the first screen.
    QTest::mouseClick(&w.frameAbortButton(F::Style2), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(chosen.isEmpty());

    // The next opening is back on the first screen.
    controller->openWizard();
    EXPECT_FALSE(w.frame(F::Style2).isVisible());
    QTest::mouseClick(&w.otherProducersButton(), Qt::LeftButton);
    EXPECT_TRUE(w.othersFrame().isVisible());
    EXPECT_EQ(w.instructionLine().text(), QStringLiteral("Select one option from each set then click <Find Label>"));
    QTest::mouseClick(&w.othersAbortButton(), Qt::LeftButton);
    // Still open, with the sample buttons back; the Abort of the first screen is what closes it.
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.othersFrame().isVisible());
    EXPECT_TRUE(w.sampleButton(F::Style1).isVisible());
    QTest::mouseClick(&w.abortButton(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(chosen.isEmpty());
}

// One run through the real windows to the loader: company 1, Square, black border, no
// stars, "Recording", with logo, no special wording.
TEST_F(Wizard, Style3FindsTheLabelAndTheLoaderLoadsIt)
{
    // Must be on disk before readSettings() runs below.
    folder.write(QStringLiteral("twl.ini"), test::settingsFile(3));
    const WorkingFolder working(folder.path());
    SettingsStore store(working);
    store.readSettings();
    // The loader needs a view, but this test looks only at the session, so the calls do nothing
    // apart from keeping the list text.
    struct View : LoaderView
    {
        QString text;
        void setListText(const QString &t) override { text = t; }
        void showBusy(const QString &) override {}
        void abandonBusy() override {}
        void applyGeometry(const LoaderGeometry &, const QString &, const QString &) override {}
        int frameExtraHeight() const override { return 0; }
        void setPlainPictureMarker(bool) override {}
        void labelLoaded() override {}
        void showLoadedLabel() override {}
        void setAuthorMarker(const QString &) override {}
        void focusResize() override {}
        void focusTextBox() override {}
    } view;
    const Configuration configuration;
    // Works on the same session and catalogue as the controller, so the effect of the load can be
    // read from the session afterwards.
    TemplateLoader loader(session, store, catalogue,
                          TemplateLoader::Seams{platform.messages, platform.inputs, platform.clock, platform.screen,
                                                platform.printing},
                          view, working, configuration);
    // The controller is made before the connection below and open() then keeps it; a later make()
    // would drop the connection.
    make();
    // Qt calls slots in the order they were connected, so the fixture records the name before the
    // loader starts on it.
    QObject::connect(controller.get(), &SelectionController::templateChosen, [&](const QString &name) {
        LoadRequest request;
        request.name = name;
        loader.load(request);
    });

    AmpicoWizard &w = open();
    // The digits form the name: the first six are written as they are and the last as two digits,
    // so 1, 2, 1, 1, 1, 1, 1 becomes amp_s3_12111101.
    answer(w, F::Style3, {1, 2, 1, 1, 1, 1, 1});
    QTest::mouseClick(&w.findButton(F::Style3), Qt::LeftButton);
    EXPECT_TRUE(platform.messages.texts().isEmpty()) << platform.messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w.previewBox().isVisible());
    EXPECT_TRUE(w.useThisLabelButton().isVisible());
    EXPECT_FALSE(w.notFoundTexts().isVisible());
    EXPECT_EQ(w.backingColour(), lightYellowBacking);
    EXPECT_EQ(w.previewSize().box, QSize(3615, 3615));
    // The preview is decoded in memory: the label being edited keeps its working picture.
    EXPECT_EQ(folder.read(QStringLiteral("working.gif")), workingPicture);

    QTest::mouseClick(&w.useThisLabelButton(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(chosen, QStringList{QStringLiteral("amp_s3_12111101")});
    // The signal alone would fill the list of choices; the session's current template shows that
    // the load went through as well.
    EXPECT_EQ(session.editor.currentTemplate, QStringLiteral("amp_s3_12111101"));
    EXPECT_EQ(session.editor.lastTemplate, QStringLiteral("amp_s3_12111101"));
}

TEST_F(Wizard, TheFavoriteFiftyCollectionAsksForGold)
{
    AmpicoWizard &w = open();
    // The last group is 8, giving 12111108. That is the choice that brings up the question about
    // gold.
    answer(w, F::Style3, {1, 2, 1, 1, 1, 1, 8});
    const QString gold = QStringLiteral("With 'Gold' Background?");
    // Answers must be queued before the click, because the question is asked while the search
    // runs.
    platform.messages.expect(gold, A::Yes);
    QTest::mouseClick(&w.findButton(F::Style3), Qt::LeftButton);
    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("With 'Gold' Background?")});
    EXPECT_EQ(platform.messages.asked().front().buttons, MessageBoxes::Buttons::YesNo);
    EXPECT_EQ(w.backingColour(), goldBacking);
    EXPECT_EQ(w.backingSquare().palette().color(QPalette::Window), QColor(194, 159, 37));
    // Yes appends g to the name and changes the backing to gold.
    EXPECT_EQ(w.result(), QStringLiteral("amp_s3_12111108g"));

    // Each search asks again, so the earlier Yes is not remembered: No leads to the plain name and
    // the light yellow backing.
    platform.messages.expect(gold, A::No);
    QTest::mouseClick(&w.findButton(F::Style3), Qt::LeftButton);
    EXPECT_EQ(w.backingColour(), lightYellowBacking);
    EXPECT_EQ(w.result(), QStringLiteral("amp_s3_12111108"));
    QTest::mouseClick(&w.useThisLabelButton(), Qt::LeftButton);
    EXPECT_EQ(chosen, QStringList{QStringLiteral("amp_s3_12111108")});
}

TEST_F(Wizard, AMissingTallStyle3ShowsTheGenericAndItsCode)
{
    AmpicoWizard &w = open();
    // The 3 in the second group means the tall shape. The code becomes 13211102, which is not in
    // the library, so the tall generic is shown in its place.
    answer(w, F::Style3, {1, 3, 2, 1, 1, 1, 2});
    QTest::mouseClick(&w.findButton(F::Style3), Qt::LeftButton);
    EXPECT_TRUE(platform.messages.texts().isEmpty());
    EXPECT_TRUE(w.notFoundTexts().isVisible());
    // The code shown is that of the label asked for, not of the generic in the preview, because it
    // is what the mail must name.
    EXPECT_EQ(w.codeText().text(), QStringLiteral("amp_s3_13211102"));
    EXPECT_TRUE(w.previewBox().isVisible());
    EXPECT_EQ(w.previewSize().box.width(), 2500);
    EXPECT_EQ(w.previewSize().backing.width(), 2500);
    EXPECT_FALSE(w.useThisLabelButton().isVisible());
    EXPECT_TRUE(w.useGenericButton().isVisible());
    EXPECT_TRUE(w.sendEmailButton().isEnabled());

    QTest::mouseClick(&w.sendEmailButton(), Qt::LeftButton);
    // The subject is percent-encoded, so its spaces become %20, and it carries the code; the
    // address is the default of make().
    EXPECT_EQ(platform.launcher.opened(),
              QStringList{QStringLiteral("mailto:labels@tarnwick.example?subject=New%20Ampico%20Label%20Needed.%20(amp_s3_13211102)")});
    // Sending the mail does not end the wizard, so the user can still take the generic.
    EXPECT_TRUE(w.isVisible());

    QTest::mouseClick(&w.useGenericButton(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(chosen, QStringList{QStringLiteral("amp_s3_03000000")});
}

TEST_F(Wizard, SendEmailNeedsASupportAddress)
{
    // Called before open(), which would otherwise make a controller with the default address.
    make(QString());
    AmpicoWizard &w = open();
    EXPECT_FALSE(w.sendEmailButton().isEnabled());
    // The tool tip names the setting to fill in, so a disabled button explains itself.
    EXPECT_TRUE(w.sendEmailButton().toolTip().contains(QStringLiteral("supportAddress")));
    EXPECT_EQ(w.sendEmailButton().accessibleName(), QStringLiteral("Send Email"));
}

// The families differ in when they complain: Style 3 refuses to search until each group has an
// answer, while Style 1 searches and gives its message when no template matches.
TEST_F(Wizard, Style3AndAmpicoBWantEveryGroupStyle1SaysIncomplete)
{
    AmpicoWizard &w = open();
    // Only two of the seven groups are answered, so no search is made and no preview appears.
    answer(w, F::Style3, {4, 2});
    platform.messages.expect(QStringLiteral("You must select one item from each catagory!"));
    QTest::mouseClick(&w.findButton(F::Style3), Qt::LeftButton);
    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("You must select one item from each catagory!")});
    EXPECT_FALSE(w.previewBox().isVisible());
    QTest::mouseClick(&w.frameAbortButton(F::Style3), Qt::LeftButton);

    // Cleared so that texts() below holds just the message of the Style 1 search.
    platform.messages.clear();
    controller->openWizard();
    answer(w, F::Style1, {3, 1, 2}); // amp_s1_312 is not in the library
    platform.messages.expect(QStringLiteral("You have not entered complete information. Try again."));
    QTest::mouseClick(&w.findButton(F::Style1), Qt::LeftButton);
    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("You have not entered complete information. Try again.")});
    EXPECT_FALSE(w.useThisLabelButton().isVisible());
    // Style 1 sizes the box as a square for its size, found or not.
    EXPECT_EQ(w.previewSize().box, QSize(3615, 3615));
    // The frame stays open after a failed search, so changed answers can be tried at once; the
    // digits 3, 2, 1 go straight into amp_s1_321.
    answer(w, F::Style1, {3, 2, 1});
    QTest::mouseClick(&w.findButton(F::Style1), Qt::LeftButton);
    EXPECT_TRUE(w.useThisLabelButton().isVisible());
    EXPECT_EQ(w.result(), QStringLiteral("amp_s1_321"));
}

TEST_F(Wizard, AmpicoB)
{
    AmpicoWizard &w = open();
    QTest::mouseClick(&w.sampleButton(F::AmpicoB), Qt::LeftButton);
    EXPECT_FALSE(w.option(F::AmpicoB, 1, 1).isEnabled()); // Jumbo
    // As in Style 3, the last digit is written as two, so 1, 2, 1 becomes amp_s4_1201.
    answer(w, F::AmpicoB, {1, 2, 1});
    QTest::mouseClick(&w.findButton(F::AmpicoB), Qt::LeftButton);
    EXPECT_EQ(w.result(), QStringLiteral("amp_s4_1201"));
    EXPECT_TRUE(w.useThisLabelButton().isVisible());

    // Small with a wording not on file: the small stand-in and the code of the one asked for.
    answer(w, F::AmpicoB, {2, 3, 4});
    QTest::mouseClick(&w.findButton(F::AmpicoB), Qt::LeftButton);
    EXPECT_EQ(w.result(), QStringLiteral("amp_s4_0300"));
    EXPECT_EQ(w.codeText().text(), QStringLiteral("amp_s4_2304"));
    EXPECT_TRUE(w.notFoundTexts().isVisible());

    QTest::mouseClick(&w.bluesButton(), Qt::LeftButton);
    EXPECT_EQ(w.bluesButton().text(), QStringLiteral("Click Here for \"Melodies in Blues\""));
    EXPECT_EQ(w.result(), QStringLiteral("amp_s4_blue"));
    EXPECT_TRUE(w.useThisLabelButton().isVisible());
    QTest::mouseClick(&w.useThisLabelButton(), Qt::LeftButton);
    EXPECT_EQ(chosen, QStringList{QStringLiteral("amp_s4_blue")});
}

// Gives the position of a producer in otherProducers(), which is the number otherCompany() takes.
// The whole caption must match, so "Klavier" does not find "Klavier - Powell". An unknown caption
// gives -1, which is not a valid position.
int companyIndex(const char *caption)
{
    const auto &producers = otherProducers();
    for (size_t i = 0; i < producers.size(); ++i)
        if (producers[i].caption == QString::fromUtf8(caption))
            return int(i);
    return -1;
}

TEST_F(Wizard, OtherProducersOfferOnlyTheirSizes)
{
    AmpicoWizard &w = open();
    QTest::mouseClick(&w.otherProducersButton(), Qt::LeftButton);
    // The company is checked before the size: neither is chosen here, and only the company is
    // asked for.
    platform.messages.expect(QStringLiteral("You must select a company/brand"));
    QTest::mouseClick(&w.othersFindButton(), Qt::LeftButton);
    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("You must select a company/brand")});

    w.otherCompany(companyIndex("Klavier")).click();
    EXPECT_TRUE(w.otherSize(OtherSize::Jumbo).isEnabled());
    w.otherSize(OtherSize::Jumbo).click();
    w.otherCompany(companyIndex("Klavier - Powell")).click();
    // Changing the company clears a size the new one does not offer. Without this, Jumbo would
    // stay chosen for a company that has none, and the question for a size below would not come.
    EXPECT_FALSE(w.otherSize(OtherSize::Jumbo).isChecked());
    EXPECT_FALSE(w.otherSize(OtherSize::Jumbo).isEnabled());
    EXPECT_TRUE(w.otherSize(OtherSize::Large).isEnabled());
    EXPECT_FALSE(w.otherSize(OtherSize::Small).isEnabled());
    platform.messages.clear();
    platform.messages.expect(QStringLiteral("You must selecte a SIZE."));
    QTest::mouseClick(&w.othersFindButton(), Qt::LeftButton);
    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("You must selecte a SIZE.")});

    // Not in the library: the wizard closes without looking, and the user is told.
    w.otherSize(OtherSize::Large).click();
    platform.messages.clear();
    // The size adds the ending, so Large gives _lg.
    platform.messages.expect(QStringLiteral("There is no template ampico_klavier_powell_lg on your system."));
    QTest::mouseClick(&w.othersFindButton(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(platform.messages.texts().size(), 1);

    // The wizard can be opened again after a failed choice, and the frame is then filled in from
    // the start.
    controller->openWizard();
    QTest::mouseClick(&w.otherProducersButton(), Qt::LeftButton);
    w.otherCompany(companyIndex("Givens")).click();
    EXPECT_FALSE(w.otherSize(OtherSize::Jumbo).isEnabled());
    EXPECT_TRUE(w.otherSize(OtherSize::Large).isEnabled());
    EXPECT_FALSE(w.otherSize(OtherSize::Small).isEnabled());
    // Large is the only size offered, but it still has to be clicked; it is not chosen by itself.
    w.otherSize(OtherSize::Large).click();
    QTest::mouseClick(&w.othersFindButton(), Qt::LeftButton);
    EXPECT_EQ(chosen, QStringList{QStringLiteral("ampico_givens_lg")});
}

// No group is answered and Find is not pressed: the button hands over the generic directly. The
// second digit of its name is the shape, 2 for square as in the groups.
TEST_F(Wizard, TheGenericButtonsEndAtOnce)
{
    AmpicoWizard &w = open();
    QTest::mouseClick(&w.sampleButton(F::Style3), Qt::LeftButton);
    QTest::mouseClick(&w.genericSquareButton(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(chosen, QStringList{QStringLiteral("amp_s3_02000000")});
}

TEST_F(Wizard, FromTheBrowserTheLastTemplateIsSetBeforeTheLoad)
{
    library(ampicoLibrary);
    make();
    int guardAsked = 0;
    // Counts the questions as well as answering them, since the test is about when the user is
    // asked and not only about the result.
    leave.answer = [&](LeaveQuestion::Leaving) {
        ++guardAsked;
        return true;
    };
    TemplateBrowser &b = openBrowser();
    EXPECT_EQ(guardAsked, 1);
    QTest::mouseClick(&b.wizardButton(), Qt::LeftButton);
    // Fetched only after the click, because the wizard does not exist until it is first opened.
    AmpicoWizard &w = *controller->wizard();
    ASSERT_TRUE(w.isVisible());
    QTest::mouseClick(&w.sampleButton(F::Style3), Qt::LeftButton);
    QTest::mouseClick(&w.genericTallButton(), Qt::LeftButton);
    EXPECT_EQ(chosen, QStringList{QStringLiteral("amp_s3_03000000")});
    // Recorded inside the signal, so this shows that the session already named the new template
    // when the choice was announced.
    EXPECT_EQ(lastTemplateWhenChosen, QStringList{QStringLiteral("amp_s3_03000000")});
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(guardAsked, 1); // asked when the browser opened, not again

    // "Amp" asks before its choice is handed on; a refusal keeps the label.
    leave.answer = [&](LeaveQuestion::Leaving) {
        ++guardAsked;
        return false;
    };
    // Opened directly this time, with no browser that has already asked.
    controller->openWizard();
    QTest::mouseClick(&w.sampleButton(F::Style3), Qt::LeftButton);
    QTest::mouseClick(&w.genericTallButton(), Qt::LeftButton);
    EXPECT_EQ(guardAsked, 2);
    // Still the one choice from before: after the refusal no second name was handed on.
    EXPECT_EQ(chosen.size(), 1);
}

TEST_F(Wizard, MissingPicturesAreNamedAndTheWizardStillWorks)
{
    QFile::remove(folder.file(QStringLiteral("pictures/wizard_style2.gif")));
    // Set before open(), because the message appears during the opening; it lists just the file
    // that is gone.
    platform.messages.expect(
        QStringLiteral("These pictures of the Ampico Wizard are missing from the folder \"pictures\":\n\nwizard_style2.gif"));
    AmpicoWizard &w = open();
    ASSERT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(platform.messages.texts()[0].contains(QStringLiteral("wizard_style2.gif")));
    QTest::mouseClick(&w.sampleButton(F::Style2), Qt::LeftButton);
    // A missing picture costs only the image on the button, and its frame can still be reached.
    EXPECT_TRUE(w.frame(F::Style2).isVisible());

    // A stand-in that is missing is named too.
    QFile::remove(WorkingFolder(folder.path()).picture(QStringLiteral("amp_s4_0300")));
    QTest::mouseClick(&w.frameAbortButton(F::Style2), Qt::LeftButton);
    // Reopened through the controller and not with open(), which would write the library again and
    // restore the removed file.
    controller->openWizard();
    answer(w, F::AmpicoB, {2, 3, 4});
    platform.messages.clear();
    platform.messages.expect(QStringLiteral("The generic template amp_s4_0300 is missing from the templates folder."));
    QTest::mouseClick(&w.findButton(F::AmpicoB), Qt::LeftButton);
    ASSERT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(platform.messages.texts()[0].contains(QStringLiteral("amp_s4_0300")));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.useGenericButton().isVisible());
}

} // namespace
} // namespace tw
