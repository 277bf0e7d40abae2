#include "printing/ui/saved_labels_controller.h"
#include "printing/ui/saved_labels_window.h"
#include "printing/ui/sheet_chooser.h"
#include "printing/stock_catalogue.h"
#include "document/choices_file.h"

#include <QComboBox>
#include <QSpinBox>

#include "document/configuration.h"
#include "document/settings_file.h"
#include "document/template_catalogue.h"
#include "document/value_forms.h"

#include "support/fake_label_links.h"
#include "support/fake_platform.h"
#include "support/template_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace tw;
using A = MessageBoxes::Answer;
using B = MessageBoxes::Buttons;

namespace {

// The separator as it stands in file names; the window shows it as a bar instead.
const QString S = QString::fromLatin1(" \x7f ");

// Builds a label whose texts are "t0", "t1" and so on. Fields 0 and 1 serve as catalogue and
// title, so saving it again names the file after these texts and not after its earlier file name.
SavedLabel labelOfHeight(double heightMm)
{
    SavedLabel label;
    label.boxWidthTwips = twipsFromMm(70);
    label.boxHeightTwips = twipsFromMm(heightMm);
    label.textColor = 255;
    label.backgroundColor = 12632256;
    for (int i = 0; i < fieldCount; ++i) {
        label.fields[i].fontName = QStringLiteral("Arial");
        label.fields[i].top = 100 + 300 * i;
        label.fields[i].text = QStringLiteral("t%1").arg(i);
        label.fields[i].visible = i < 5;
    }
    label.centred[1] = true;
    return label;
}

class SavedLabelsWindowTest : public ::testing::Test
{
protected:
    SavedLabelsWindowTest()
    {
        folder.write("twl.ini", test::settingsFile(5, -1, "T"));
        QString error;
        readSettings(WorkingFolder(folder.path()).settingsFile(), settings);
        catalogue.setNames({"T", "Big"});
        QObject::connect(&controller, &SavedLabelsController::menusEnabledChanged,
                         [this](bool enabled) { menusEnabled.push_back(enabled); });
    }

    // The batch print the controller is made with: records the request, answers as scripted.
    BatchPrintOutcome printed(const BatchPrintRequest &r)
    {
        requests.push_back(r);
        BatchPrintOutcome o = outcome;
        if (o.sheetCompleted.empty() && !o.setupCancelled)
            o.sheetCompleted.assign(size_t(batchSheetCount(r.kind, int(r.paths.size()))), true);
        return o;
    }

    // The kind alone picks the folder and heightMm goes into the label's content; the two are not
    // matched here, so a large label needs its height passed along. Returns the full path.
    QString save(SavedLabelKind kind, const QString &name, double heightMm = 45)
    {
        const QString relative = savedLabelFolderName(kind) + "/" + name;
        folder.write(relative, composeSavedLabel(labelOfHeight(heightMm)));
        return folder.file(relative);
    }

    SavedLabelsWindow &open()
    {
        controller.openWindow();
        // An ASSERT cannot be used here, because it returns without a value and this function
        // returns a reference.
        EXPECT_TRUE(controller.windowOpen());
        return *controller.window();
    }

    // The window active and the box entered, as a click or Tab does.
    static void enter(SavedLabelsWindow &w, QLineEdit &box)
    {
        QApplication::setActiveWindow(&w);
        box.setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(box.hasFocus());
    }

    void click(QListWidget &list, int row, Qt::KeyboardModifiers modifiers = {})
    {
        // Item rectangles are in the viewport's coordinates, so the click has to go to the
        // viewport and not to the list itself.
        const QRect r = list.visualItemRect(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, r.center());
    }

    test::TempFolder folder;
    test::FakePlatform fakes;
    LabelSession session;
    Settings settings;
    Offsets offsets {5, -2};
    TemplateCatalogue catalogue;
    test::FakeLeaveQuestion leave;
    Configuration configuration;
    // The built-in sheets, never the machine's database.
    StockCatalogue stocks {WorkingFolder(folder.path()), {}};
    SavedLabelsController controller {session, settings, offsets, catalogue, fakes.messages, fakes.launcher,
                                      configuration, WorkingFolder(folder.path()), leave,
                                      [this](const BatchPrintRequest &r) { return printed(r); }, stocks, nullptr};
    std::vector<BatchPrintRequest> requests;
    BatchPrintOutcome outcome;
    std::vector<bool> menusEnabled;
};

} // namespace

TEST_F(SavedLabelsWindowTest, OpensOnMissingFoldersWithEmptyListsAndStoredChoices)
{
    settings.showPrinterSetup = 1;
    settings.lineAroundLabel = QStringLiteral("0");
    SavedLabelsWindow &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Print Previously Saved Labels"));
    EXPECT_EQ(w.smallHeading().text(), QStringLiteral("(0)  Small Labels   (0 selected)"));
    EXPECT_EQ(w.largeHeading().text(), QStringLiteral("(0)  Large Labels   (0 selected)"));
    EXPECT_EQ(w.smallOffset().text(), QStringLiteral("5"));
    EXPECT_EQ(w.largeOffset().text(), QStringLiteral("-2"));
    EXPECT_TRUE(w.lineAround().isChecked());
    EXPECT_TRUE(w.printerSetup().isChecked());
    for (QPushButton *b : {&w.printSmall(), &w.printLarge(), &w.editLabel(), &w.deleteLabels()})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_FALSE(w.samples().isVisible());
    EXPECT_EQ(menusEnabled, std::vector<bool> {false});
    EXPECT_EQ(w.cancel().toolTip(), QStringLiteral("Get me out of here, I didn't want to do this!"));
    EXPECT_EQ(w.printSmall().toolTip(), QStringLiteral("Print the selected \"small\" labels."));
    EXPECT_EQ(w.printLarge().toolTip(), QStringLiteral("Print the selected \"Large\" labels."));
    const QString instructions = QStringLiteral("Select the labels you wish to print, edit, or delete.\n"
                                                "Use Control+click  or   Shift+Click  to multi-select");
    EXPECT_EQ(w.instructions().text(), instructions);
    EXPECT_EQ(w.instructions().accessibleName(), instructions); // what a screen reader reads

    w.printSmall().setEnabled(true);
    fakes.messages.expect(QStringLiteral("You have not selected any labels to be printed."))
        .expect(QStringLiteral("You have not selected any labels to delete."))
        .expect(QStringLiteral("You must select a label"));
    w.printSmall().click();
    EXPECT_EQ(fakes.messages.texts(), QStringList {"You have not selected any labels to be printed."});
    w.deleteLabels().setEnabled(true);
    w.deleteLabels().click();
    EXPECT_EQ(fakes.messages.texts().last(), QStringLiteral("You have not selected any labels to delete."));
    w.editLabel().setEnabled(true);
    w.editLabel().click();
    EXPECT_EQ(fakes.messages.texts().last(), QStringLiteral("You must select a label"));

    w.help().click();
    EXPECT_EQ(fakes.launcher.opened(), QStringList {folder.path() + "/instructions/inst10.html"});

    w.cancel().click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(menusEnabled, (std::vector<bool> {false, true}));
    // The printer set-up choice is written with the settings file.
    Settings reread;
    readSettings(WorkingFolder(folder.path()).settingsFile(), reread);
    EXPECT_EQ(reread.showPrinterSetup, 1);
}

TEST_F(SavedLabelsWindowTest, CountLinesAndButtonsFollowTheClickedList)
{
    // The space after \x7f is needed in these literals: a hex escape takes in every hex digit that
    // follows, so an "a" directly behind it would become part of the number.
    for (const char *n : {"T \x7f 1 \x7f a", "T \x7f 2 \x7f b", "T \x7f 3 \x7f c"})
        save(SavedLabelKind::Small, QString::fromLatin1(n));
    save(SavedLabelKind::Large, "T" + S + "9" + S + "z", 60);
    SavedLabelsWindow &w = open();
    EXPECT_EQ(w.smallHeading().text(), QStringLiteral("(3)  Small Labels   (0 selected)"));
    EXPECT_EQ(w.largeHeading().text(), QStringLiteral("(1)  Large Labels   (0 selected)"));

    click(w.smallList(), 0);
    EXPECT_EQ(w.smallHeading().text(), QStringLiteral("(3)  Small Labels   (1 selected)"));
    EXPECT_TRUE(w.printSmall().isEnabled());
    EXPECT_TRUE(w.editLabel().isEnabled());
    EXPECT_TRUE(w.deleteLabels().isEnabled());
    EXPECT_FALSE(w.printLarge().isEnabled());

    // Control+click adds row 2 to row 0. Editing works on a single label, so its button goes off
    // while two are selected.
    click(w.smallList(), 2, Qt::ControlModifier);
    EXPECT_EQ(w.smallHeading().text(), QStringLiteral("(3)  Small Labels   (2 selected)"));
    EXPECT_FALSE(w.editLabel().isEnabled());
    // The last click set row 2 as the start of the range, so Shift+click on row 0 selects rows 0
    // to 2.
    click(w.smallList(), 0, Qt::ShiftModifier);
    EXPECT_EQ(w.smallHeading().text(), QStringLiteral("(3)  Small Labels   (3 selected)"));
    EXPECT_EQ(w.largeHeading().text(), QStringLiteral("(1)  Large Labels   (0 selected)"));
}

TEST_F(SavedLabelsWindowTest, NamesShowTheirSeparatorsAsBarsAndActOnTheFileNames)
{
    // DEL has no glyph: drawn as it is, every name would carry two empty boxes.
    const QString name = "T" + S + "1" + S + "Blue Skies";
    save(SavedLabelKind::Small, name);
    SavedLabelsWindow &w = open();
    QListWidget &list = w.smallList();
    ASSERT_EQ(list.count(), 1);
    // The bars are made by the delegate when the text is drawn; the item keeps the real name.
    auto *delegate = qobject_cast<QStyledItemDelegate *>(list.itemDelegate());
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->displayText(list.item(0)->text(), QLocale()), QStringLiteral("T | 1 | Blue Skies"));
    // A screen reader does not go through the painted text, so the name it gets is checked
    // separately.
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(access, nullptr);
    ASSERT_GE(access->childCount(), 1);
    EXPECT_EQ(access->child(0)->text(QAccessible::Name), QStringLiteral("T | 1 | Blue Skies"));
    // The commands still find the file.
    EXPECT_EQ(list.item(0)->text(), name);
}

TEST_F(SavedLabelsWindowTest, DeleteKeyDeletesOneSmallAndOneLargeAfterOneQuestion)
{
    const QString small = save(SavedLabelKind::Small, "T" + S + "1" + S + "a");
    const QString keep = save(SavedLabelKind::Small, "T" + S + "2" + S + "b");
    const QString large = save(SavedLabelKind::Large, "T" + S + "3" + S + "c", 60);
    SavedLabelsWindow &w = open();
    click(w.smallList(), 0);
    // A selection in one list does not clear the other, so both labels are selected when the key
    // comes.
    click(w.largeList(), 0);

    fakes.messages.script({A::No});
    // The key acts on release, and from either list. After No both files must still be there.
    QTest::keyRelease(&w.smallList(), Qt::Key_Delete);
    EXPECT_TRUE(QFileInfo::exists(small));
    EXPECT_TRUE(QFileInfo::exists(large));

    fakes.messages.script({A::Yes});
    QTest::keyRelease(&w.largeList(), Qt::Key_Delete);
    // Two key releases, two questions: one question covers the selections of both lists.
    ASSERT_EQ(fakes.messages.asked().size(), 2);
    EXPECT_EQ(fakes.messages.asked()[1].text, QStringLiteral("Are you sure you wish to DELETE the selected labels?"));
    EXPECT_EQ(fakes.messages.asked()[1].buttons, B::YesNo);
    EXPECT_FALSE(QFileInfo::exists(small));
    EXPECT_FALSE(QFileInfo::exists(large));
    EXPECT_TRUE(QFileInfo::exists(keep));
    // The lists are read again after the deletion and nothing stays selected, which also switches
    // the buttons off.
    EXPECT_EQ(w.smallHeading().text(), QStringLiteral("(1)  Small Labels   (0 selected)"));
    EXPECT_EQ(w.largeHeading().text(), QStringLiteral("(0)  Large Labels   (0 selected)"));
    for (QPushButton *b : {&w.printSmall(), &w.printLarge(), &w.editLabel(), &w.deleteLabels()})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
}

TEST_F(SavedLabelsWindowTest, OffsetBoxesTakeDigitsAndSignsAndWriteAtOnce)
{
    SavedLabelsWindow &w = open();
    QLineEdit &box = w.smallOffset();
    enter(w, box);
    EXPECT_EQ(box.selectedText(), QStringLiteral("5")); // entering selects the whole text

    QTest::keyClick(&box, Qt::Key_A);
    QTest::keyClick(&box, Qt::Key_Period);
    EXPECT_EQ(box.text(), QStringLiteral("5")); // swallowed; the selection stays
    QTest::keyClick(&box, Qt::Key_Minus);
    QTest::keyClick(&box, Qt::Key_3);
    QTest::keyClick(&box, Qt::Key_4); // two characters at most
    EXPECT_EQ(box.text(), QStringLiteral("-3"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_TRUE(w.cancel().hasFocus());
    EXPECT_EQ(offsets.small, -3);
    EXPECT_EQ(offsets.large, -2);
    EXPECT_EQ(folder.read("offset.amt"), formatWhole(-3) + "\r\n" + formatWhole(-2) + "\r\n");

    // Text that is no number stores 0.
    w.largeOffset().setFocus();
    QApplication::processEvents();
    w.largeOffset().setText(QStringLiteral("+"));
    w.cancel().setFocus();
    EXPECT_EQ(offsets.large, 0);
}

// Escape is "Cancel" in an offset box too: the window closes and keeps the offset typed, as a
// click on "Cancel" does.
TEST_F(SavedLabelsWindowTest, EscapeInAnOffsetBoxClosesTheWindowKeepingTheOffset)
{
    SavedLabelsWindow &w = open();
    QLineEdit &box = w.smallOffset();
    enter(w, box);
    QTest::keyClick(&box, Qt::Key_7);
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(controller.windowOpen());
    EXPECT_EQ(offsets.small, 7);
    EXPECT_EQ(folder.read("offset.amt"), formatWhole(7) + "\r\n" + formatWhole(-2) + "\r\n");
}

TEST_F(SavedLabelsWindowTest, BatchPrintKeepsOrDeletesOnlyWhatWasPrinted)
{
    QStringList paths;
    for (int i = 0; i < 12; ++i)
        paths.append(save(SavedLabelKind::Small, QStringLiteral("T") + S + QString::number(10 + i) + S + "x"));

    // Yes keeps every file; the request carries the list order, the box's offset and the line.
    SavedLabelsWindow &w = open();
    w.smallOffset().setText(QStringLiteral("7"));
    w.lineAround().setChecked(true);
    w.smallList().selectAll();
    fakes.messages.script({A::Yes});
    w.printSmall().click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].paths.paths(), paths);
    EXPECT_EQ(requests[0].kind, SavedLabelKind::Small);
    EXPECT_EQ(requests[0].offset, 7);
    EXPECT_TRUE(requests[0].line);
    EXPECT_EQ(fakes.messages.texts().last(),
              QStringLiteral("Do you wish to save these files so you\ncan print them again in the future?"));
    EXPECT_FALSE(controller.windowOpen());
    EXPECT_EQ(menusEnabled.back(), true);
    for (const QString &p : paths)
        EXPECT_TRUE(QFileInfo::exists(p));

    // No deletes only the labels of the sheet that printed, and not the one left out.
    outcome.sheetCompleted = {true, false};
    outcome.leftOut = {3};
    outcome.problems = {QStringLiteral("T 13: the template picture cannot be read")};
    open();
    w.smallList().selectAll();
    fakes.messages.script({A::Ok, A::No});
    w.printSmall().click();
    EXPECT_TRUE(fakes.messages.texts().contains(QStringLiteral(
        "These labels could not be printed as saved:\n\nT 13: the template picture cannot be read")));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(QFileInfo::exists(paths[i]), i == 3 || i >= 10) << i;

    // A cancelled printer set-up closes the window and deletes nothing, with no question.
    outcome = BatchPrintOutcome {};
    outcome.setupCancelled = true;
    fakes.messages.clear();
    open();
    w.smallList().selectAll();
    w.printSmall().click();
    EXPECT_TRUE(fakes.messages.texts().isEmpty());
    EXPECT_FALSE(controller.windowOpen());
    EXPECT_EQ(savedLabelNames(folder.file("small")).size(), 3);
}

// A batch of which not one label could be placed printed nothing: the window stays open with
// its choices, to print on another sheet, and no question about keeping the labels is asked.
TEST_F(SavedLabelsWindowTest, ABatchWithEveryLabelLeftOutKeepsTheWindowOpen)
{
    save(SavedLabelKind::Small, "T" + S + "1" + S + "x");
    save(SavedLabelKind::Small, "T" + S + "2" + S + "x");
    outcome.leftOut = {0, 1};
    outcome.problems = {QStringLiteral("T 1: too large for the sheet"), QStringLiteral("T 2: too large for the sheet")};
    SavedLabelsWindow &w = open();
    w.smallStart().setValue(3);
    w.smallList().selectAll();
    fakes.messages.script({A::Ok});
    w.printSmall().click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fakes.messages.texts(), QStringList {QStringLiteral("These labels could not be printed as saved:\n\n"
                                                                  "T 1: too large for the sheet\nT 2: too large for the sheet")});
    EXPECT_TRUE(controller.windowOpen());
    EXPECT_EQ(w.smallStart().value(), 3);
    EXPECT_EQ(w.smallList().selectedItems().size(), 2);
    EXPECT_EQ(savedLabelNames(folder.file("small")).size(), 2);
}

// A sheet file of the working folder that cannot be read is named when the window first offers
// the sheets, once a run; the built-in sheets are offered all the same.
TEST_F(SavedLabelsWindowTest, AnUnreadableSheetFileIsNamedOnceWhenTheSheetsAreFirstOffered)
{
    folder.write(QStringLiteral("sheets/broken.xml"), "<Glabels-templates><Template");
    fakes.messages.script({A::Ok});
    SavedLabelsWindow &w = open();
    ASSERT_EQ(fakes.messages.texts().size(), 1);
    const QString told = fakes.messages.texts().front();
    EXPECT_TRUE(told.startsWith(QStringLiteral("These sheet files could not be read; the other sheets are offered:\n\n")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("broken.xml"))) << told.toStdString();
    EXPECT_GE(w.smallSheet().list().findData(QStringLiteral("Avery L7165")), 0);
    w.cancel().click();
    open();
    EXPECT_EQ(fakes.messages.texts().size(), 1);
}

TEST_F(SavedLabelsWindowTest, EditSelectedLabelAsksTheLoaderWithTheLabelsOwnSize)
{
    // A 45 mm label made from the 60 mm template "Big".
    save(SavedLabelKind::Small, "Big" + S + "5" + S + "Fox", 45);
    save(SavedLabelKind::Small, "Gone" + S + "6" + S + "x", 45);
    folder.write("small/T" + S + "7" + S + "broken", "not a label\r\n");
    QSignalSpy edits(&controller, &SavedLabelsController::editRequested);
    SavedLabelsWindow &w = open();

    fakes.messages.expect(QStringLiteral("The template \"Gone\" of this label is no longer in the template list."));
    fakes.messages.script({MessageBoxes::Answer::Ok}); // the unreadable label below, with its reason
    click(w.smallList(), 1); // "Gone": no such template any more
    w.editLabel().click();
    EXPECT_EQ(fakes.messages.texts().last(),
              QStringLiteral("The template \"Gone\" of this label is no longer in the template list."));
    click(w.smallList(), 2); // cannot be read
    w.editLabel().click();
    EXPECT_TRUE(fakes.messages.texts().last().startsWith(QStringLiteral("The saved label \"T")));
    EXPECT_EQ(edits.count(), 0);
    EXPECT_TRUE(w.isVisible());

    SavedLabelEditRequest request;
    QObject::connect(&controller, &SavedLabelsController::editRequested,
                     [&](const SavedLabelEditRequest &r) { request = r; });
    // A double-click comes after the click of its first press.
    click(w.smallList(), 0);
    QTest::mouseDClick(w.smallList().viewport(), Qt::LeftButton, {}, w.smallList().visualItemRect(w.smallList().item(0)).center());
    ASSERT_GE(edits.count(), 1);
    EXPECT_EQ(request.templateName, QStringLiteral("Big"));
    EXPECT_EQ(request.path, folder.file("small/Big" + S + "5" + S + "Fox"));
    EXPECT_NEAR(request.heightMm, 45, 0.1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(session.editor.editingSavedLabel);
    EXPECT_EQ(session.editor.savedLabelPath, request.path);

    // The loader has put the 60 mm template in place.
    session.replace(test::sampleDocument(60, 70));
    session.editor.currentTemplate = QStringLiteral("Big");
    session.edit(EditMarks::layoutOnly(), nullptr);
    controller.finishEdit(request, true);
    EXPECT_FALSE(session.layoutChanged());
    EXPECT_EQ(session.document().fields[0].text, QStringLiteral("t0"));
    EXPECT_EQ(menusEnabled.back(), true);

    // Changed and saved again: it goes back into "small", and the change check has nothing
    // left to ask.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[1].text = QStringLiteral("Fox Trot"); });
    session.edit(EditMarks::both(), nullptr);
    fakes.messages.clear();
    ASSERT_TRUE(controller.saveToPrintLater());
    EXPECT_TRUE(session.savedForLaterMark());
    EXPECT_TRUE(folder.exists("small/Big" + S + "t0" + S + "Fox Trot"));
    EXPECT_FALSE(folder.exists("large"));
    EXPECT_TRUE(controller.changeCheck(ChangeCheckForm::YesNo));
    EXPECT_TRUE(fakes.messages.asked().isEmpty());
}

TEST_F(SavedLabelsWindowTest, ChangeCheckCancelKeepsTheEditorAndTheMenus)
{
    session.editor.editingSavedLabel = true;
    session.edit(EditMarks::layoutOnly(), nullptr);
    fakes.messages.script({A::Cancel});
    controller.openWindow();
    EXPECT_FALSE(controller.windowOpen());
    EXPECT_EQ(menusEnabled, (std::vector<bool> {false, true}));
    EXPECT_TRUE(session.editor.editingSavedLabel);
    EXPECT_EQ(fakes.messages.asked().at(0).buttons, B::YesNoCancel);
}

TEST_F(SavedLabelsWindowTest, SaveThatCannotBeWrittenTellsAndLeavesTheMarkHidden)
{
    session.replace(test::sampleDocument(45, 70));
    session.editor.currentTemplate = QStringLiteral("T");
    folder.write("small", "a file where the folder should be");
    fakes.messages.script({MessageBoxes::Answer::Ok}); // the reason comes from the system
    EXPECT_FALSE(controller.saveToPrintLater());
    EXPECT_FALSE(session.savedForLaterMark());
    ASSERT_EQ(fakes.messages.asked().size(), 1);
    EXPECT_TRUE(fakes.messages.asked()[0].text.startsWith(QStringLiteral("The label could not be saved for printing later")));
}

TEST_F(SavedLabelsWindowTest, SampleLabelsInAuthorMode)
{
    configuration.authorMode = true;
    save(SavedLabelKind::Small, "old");
    for (int i = 0; i < 3; ++i)
        folder.write(QStringLiteral("sample_labels_2_send_w_prog/T") + S + QString::number(i) + S + "s",
                     composeSavedLabel(labelOfHeight(40)));
    SavedLabelsWindow &w = open();
    ASSERT_TRUE(w.samples().isVisible());
    w.samples().click();
    EXPECT_FALSE(folder.exists("small/old"));
    EXPECT_EQ(w.smallList().count(), 3);
    EXPECT_EQ(w.smallList().selectedItems().size(), 3);
    EXPECT_EQ(w.smallHeading().text(), QStringLiteral("(3)  Small Labels   (3 selected)"));
    EXPECT_TRUE(w.printSmall().isEnabled());
}

// The names as a case-sensitive folder listing gives them, and the template list's order.
const QStringList byCode = {"Beta", "QRS_100 b", "Zeta", "_x", "alpha", "qrs_100 a"};
const QStringList caseBlind = {"_x", "alpha", "Beta", "qrs_100 a", "QRS_100 b", "Zeta"};

TEST_F(SavedLabelsWindowTest, ListsBatchAndSampleCopiesFollowTheTemplateListsCaseBlindOrder)
{
    TemplateCatalogue templates;
    templates.setNames(byCode);
    ASSERT_EQ(templates.names(), caseBlind);

    QStringList smallPaths;
    for (const QString &name : caseBlind)
        smallPaths.append(folder.file("small/" + name));
    for (const QString &name : byCode) {
        save(SavedLabelKind::Small, name);
        save(SavedLabelKind::Large, name, 70);
    }
    SavedLabelsWindow &w = open();
    for (QListWidget *list : {&w.smallList(), &w.largeList()}) {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown.append(list->item(i)->text());
        EXPECT_EQ(shown, caseBlind);
    }
    w.smallList().selectAll();
    fakes.messages.script({A::Yes});
    w.printSmall().click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].paths.paths(), smallPaths);

    // "qtm" copies the first eleven of the sample folder in that order too: of thirteen, the
    // two that sort last by case are the two left out.
    configuration.authorMode = true;
    QStringList samples = byCode;
    for (const char *more : {"b2", "B3", "z9", "Z8", "a1", "A0", "y7"})
        samples.append(QString::fromLatin1(more));
    for (const QString &name : samples)
        folder.write("sample_labels_2_send_w_prog/" + name, composeSavedLabel(labelOfHeight(40)));
    open();
    w.samples().click();
    QStringList copied;
    for (int i = 0; i < w.smallList().count(); ++i)
        copied.append(w.smallList().item(i)->text());
    EXPECT_EQ(copied, (QStringList {"_x", "A0", "a1", "alpha", "b2", "B3", "Beta", "qrs_100 a", "QRS_100 b", "y7",
                                    "Z8"}));
    EXPECT_EQ(savedLabelNames(folder.file("small")), copied);
}

TEST_F(SavedLabelsWindowTest, WindowGoesWithTheMainWindowAndComesBackOnTheNextOpening)
{
    auto main = std::make_unique<QWidget>();
    SavedLabelsController over {session, settings, offsets, catalogue, fakes.messages, fakes.launcher,
                                configuration, WorkingFolder(folder.path()), leave, {}, stocks, main.get()};
    over.openWindow();
    ASSERT_NE(over.window(), nullptr);
    EXPECT_EQ(over.window()->parentWidget(), main.get());
    main.reset();
    EXPECT_EQ(over.window(), nullptr);
    over.openWindow();
    EXPECT_NE(over.window(), nullptr);
}

// Each list prints on the sheet chosen for it, the one of old for its kind unless another was
// chosen before (as the print options keep it, per sheet kind), from "Start at label" N: the
// batch fills from position N - 1, and N runs from 1 to the sheet's count.
TEST_F(SavedLabelsWindowTest, EachListPrintsOnItsSheetFromTheLabelItStartsAt)
{
    ASSERT_TRUE(storeChoice(WorkingFolder(folder.path()), QStringLiteral("largeSheetStock"), QStringLiteral("Avery L7169")));
    save(SavedLabelKind::Small, "T" + S + "1" + S + "x");
    controller.openWindow();
    SavedLabelsWindow &w = *controller.window();
    EXPECT_EQ(w.smallSheet().chosen(), QStringLiteral("Avery 8253"));
    EXPECT_EQ(w.largeSheet().chosen(), QStringLiteral("Avery L7169"));
    EXPECT_EQ(w.smallStart().value(), 1);
    EXPECT_EQ(w.smallStart().maximum(), 10);
    EXPECT_EQ(w.largeStart().maximum(), 4);
    EXPECT_EQ(w.smallSheet().list().accessibleName(), QStringLiteral("Sheet for small labels"));
    EXPECT_EQ(w.smallStart().accessibleName(), QStringLiteral("Start at small label"));

    // The A4 sheet of eight for the small list, chosen by the keyboard, from its fifth label.
    const int a4 = w.smallSheet().list().findData(QStringLiteral("Avery L7165"));
    ASSERT_GE(a4, 0);
    w.smallSheet().list().setFocus();
    for (int i = 0; i < a4; ++i)
        QTest::keyClick(&w.smallSheet().list(), Qt::Key_Down);
    EXPECT_EQ(w.smallStart().maximum(), 8);
    EXPECT_EQ(readChoices(WorkingFolder(folder.path())).value(QStringLiteral("smallSheetStock")), QStringLiteral("Avery L7165"));
    w.smallStart().setValue(5);
    w.smallList().selectAll();
    outcome.sheetCompleted = {true};
    fakes.messages.script({MessageBoxes::Answer::Yes}); // keep the labels
    w.printSmall().click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].stock.name, QStringLiteral("Avery L7165"));
    EXPECT_EQ(requests[0].firstPosition, 4);
}

// A sheet chosen when the choice cannot be remembered (its file is a folder) still holds for
// this window: the list keeps it and "Start at label" runs to its count, with a word that the
// next time will not know it.
TEST_F(SavedLabelsWindowTest, ASheetChosenThatCannotBeRememberedStillHoldsInTheWindow)
{
    ASSERT_TRUE(QDir().mkpath(WorkingFolder(folder.path()).choicesFile()));
    save(SavedLabelKind::Small, "T" + S + "1" + S + "x");
    controller.openWindow();
    SavedLabelsWindow &w = *controller.window();
    EXPECT_EQ(w.smallSheet().chosen(), QStringLiteral("Avery 8253"));
    const int a4 = w.smallSheet().list().findData(QStringLiteral("Avery L7165"));
    ASSERT_GE(a4, 0);
    // (each sheet passed on the way is chosen in turn, and each says so)
    fakes.messages.setUnscriptedAnswer(MessageBoxes::Answer::Ok);
    w.smallSheet().list().setFocus();
    for (int i = 0; i < a4; ++i)
        QTest::keyClick(&w.smallSheet().list(), Qt::Key_Down);
    fakes.messages.setUnscriptedAnswer(std::nullopt);
    ASSERT_EQ(fakes.messages.texts().size(), a4);
    for (const QString &text : fakes.messages.texts())
        EXPECT_TRUE(text.startsWith(QStringLiteral("The sheet chosen could not be remembered for the next time: ")))
            << text.toStdString();
    EXPECT_EQ(w.smallSheet().chosen(), QStringLiteral("Avery L7165"));
    EXPECT_EQ(w.smallStart().maximum(), 8);
    w.smallList().selectAll();
    outcome.sheetCompleted = {true};
    fakes.messages.script({MessageBoxes::Answer::Yes}); // keep the labels
    w.printSmall().click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].stock.name, QStringLiteral("Avery L7165"));
}

// Tab goes through the window as it reads: the two lists and their offsets, each list's sheet,
// search and first label, the print choices, then the commands.
TEST_F(SavedLabelsWindowTest, TabGoesFromTheListsThroughEachSheetToTheCommands)
{
    SavedLabelsWindow &w = open();
    QStringList names;
    QWidget *start = &w.smallList();
    QWidget *widget = start;
    do {
        // (the text line inside a spin box is the box's own)
        if (widget->isVisibleTo(&w) && (widget->focusPolicy() & Qt::TabFocus) && w.isAncestorOf(widget)
            && !qobject_cast<QAbstractSpinBox *>(widget->parentWidget()))
            names << widget->accessibleName();
        widget = widget->nextInFocusChain();
    } while (widget != start);
    EXPECT_EQ(names.join(QStringLiteral(" | ")).toStdString(),
              "small labels list | large labels list | Vertical Offset Small | Vertical Offset Large"
              " | Sheet for small labels | Search sheets for small labels | Start at small label"
              " | Sheet for large labels | Search sheets for large labels | Start at large label"
              " | Print Line Around Labels | Show Printer Setup Dialog | Print Selected Small Labels"
              " | Print Selected Large Labels | Edit Selected Label | Delete Selected Labels | Cancel | help");
    w.cancel().click();
}

// Each closed sheet list shows the whole of every entry it offers, "Avery 8253 (US-Letter,
// 101.6 x 50.8 mm, 10 labels)" and its neighbours, and its tooltip reads the chosen one whole
// as the choice moves.
TEST_F(SavedLabelsWindowTest, EachClosedSheetListShowsItsEntriesWhole)
{
    SavedLabelsWindow &w = open();
    w.layout()->activate();
    EXPECT_EQ(w.smallSheet().list().toolTip(),
              QStringLiteral("Avery 8253 (US-Letter, 101.6 x 50.8 mm, 10 labels)\nThe sheet of labels to print on."));
    for (SheetChooser *sheets : {&w.smallSheet(), &w.largeSheet()}) {
        QComboBox &list = sheets->list();
        SCOPED_TRACE(list.accessibleName().toStdString());
        ASSERT_GT(list.count(), 1);
        QStyleOptionComboBox option;
        option.initFrom(&list);
        const int room = list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list).width();
        for (int i = 0; i < list.count(); ++i)
            EXPECT_LE(list.fontMetrics().horizontalAdvance(list.itemText(i)), room) << list.itemText(i).toStdString();

        const QString about = QStringLiteral("The sheet of labels to print on.");
        EXPECT_EQ(list.toolTip(), list.currentText() + QLatin1Char('\n') + about);
        list.setFocus();
        const QString before = list.currentText();
        QTest::keyClick(&list, list.currentIndex() + 1 < list.count() ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(list.currentText(), before);
        EXPECT_EQ(list.toolTip(), list.currentText() + QLatin1Char('\n') + about);
    }
    w.cancel().click();
}

// A screen reader names each list's sheet by the caption it reads beside it: the two captions
// tell the small labels' sheet from the large ones'.
TEST_F(SavedLabelsWindowTest, EachSheetListIsReadWithTheLabelsItPrints)
{
    SavedLabelsWindow &w = open();
    const auto captionOf = [](QWidget &list) {
        QAccessibleInterface *combo = QAccessible::queryAccessibleInterface(&list);
        for (const auto &[other, relation] : combo->relations(QAccessible::Label))
            return other->text(QAccessible::Name);
        return QString();
    };
    EXPECT_EQ(captionOf(w.smallSheet().list()), QStringLiteral("Sheet for small labels"));
    EXPECT_EQ(captionOf(w.largeSheet().list()), QStringLiteral("Sheet for large labels"));
    w.cancel().click();
}
