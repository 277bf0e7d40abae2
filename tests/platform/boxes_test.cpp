/*
 * Runs the real message and input boxes on screen and checks the fakes that stand in for them in
 * other tests. For the real ones a test first queues an action with whenShown, then calls ask(),
 * which blocks in the box's own event loop until that action has read the box and closed it. The
 * fakes answer at once, from a script or from expected texts, and fail the running test when a box
 * does not fit. Those failures are themselves the subject of several tests here, caught with
 * EXPECT_NONFATAL_FAILURE.
 */
#include "support/fake_input_boxes.h"
#include "support/fake_message_boxes.h"
#include "platform/busy_pointer.h"
#include "platform/ui/system_boxes.h"
#include "support/qt_printers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace tw {
namespace {

using Answer = MessageBoxes::Answer;
using Buttons = MessageBoxes::Buttons;

// Runs `act` on the modal box once it is up; the box's own loop delivers the queued call.
template <typename Box>
void whenShown(std::function<void(Box &)> act)
{
    // Has to be queued before ask() is called, because ask() does not return while the box is
    // open. The action is copied into the timer's call; locals it captures by reference stay
    // alive, as the test is waiting inside ask().
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        // Gives null both when no modal window is up and when it is of another type.
        auto *box = qobject_cast<Box *>(modal);
        if (box) {
            act(*box);
            return;
        }
        // After the failure is recorded, a window of the wrong type is closed all the same;
        // otherwise ask() would wait for a user and the test run would hang.
        ADD_FAILURE() << "the box is not shown";
        if (modal)
            modal->close();
    });
}

TEST(SystemMessageBoxesTest, ShowsTheTextUnderTheProgramCaptionAndReportsTheButton)
{
    // Escape must give the mildest answer each box has: Ok where that is the only button, No for
    // Yes/No, and Cancel wherever there is a Cancel button.
    const struct
    {
        Buttons buttons;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton click; // NoButton: press Escape
        Answer answer;
    } cases[] = {
        {Buttons::Ok, QMessageBox::Ok, QMessageBox::Ok, Answer::Ok},
        {Buttons::Ok, QMessageBox::Ok, QMessageBox::NoButton, Answer::Ok},
        {Buttons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
         Answer::Cancel},
        {Buttons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton,
         Answer::Cancel},
        {Buttons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, Answer::Yes},
        {Buttons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, Answer::No},
        {Buttons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::No, Answer::No},
        {Buttons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::NoButton, Answer::Cancel},
    };
    const QString text = "You have made changes to qrs_gold\n\nDo you wish to save the changes?";

    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.buttons));
        QString caption, shownText;
        QMessageBox::StandardButtons shown;
        // The texts and buttons are copied out while the box is up and compared after ask() has
        // returned, when it is closed.
        whenShown<QMessageBox>([&](QMessageBox &box) {
            caption = box.windowTitle();
            shownText = box.text();
            shown = box.standardButtons();
            if (c.click == QMessageBox::NoButton)
                QTest::keyClick(&box, Qt::Key_Escape);
            else
                box.button(c.click)->click();
        });

        EXPECT_EQ(SystemMessageBoxes().ask(text, c.buttons), c.answer);
        EXPECT_EQ(caption, "Tarnwick");
        EXPECT_EQ(shownText, text);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(SystemInputBoxesTest, GivesTheTypedTextOnOkAndNothingOnCancel)
{
    QString caption, prompt, offered;
    // The entry is read before it is overwritten, so "70" shows that the default was offered and
    // "80" that the typed text is what comes back.
    whenShown<QInputDialog>([&](QInputDialog &dialog) {
        caption = dialog.windowTitle();
        prompt = dialog.labelText();
        offered = dialog.textValue();
        dialog.setTextValue("80");
        dialog.accept();
    });
    EXPECT_EQ(SystemInputBoxes().ask("Enter Width in mm", "70"), "80");
    EXPECT_EQ(caption, "Tarnwick");
    EXPECT_EQ(prompt, "Enter Width in mm");
    EXPECT_EQ(offered, "70");

    // A cancelled box gives no value at all, which callers can tell from an empty text confirmed
    // with OK.
    whenShown<QInputDialog>([](QInputDialog &dialog) { dialog.reject(); });
    EXPECT_EQ(SystemInputBoxes().ask("Enter Height in mm"), std::nullopt);
}

// A box that comes while a command shows the hourglass is answered with the ordinary pointer;
// the hourglass comes back for the rest of the command.
TEST(SystemBoxesTest, ShowTheOrdinaryPointerWhileTheHourglassIsUp)
{
    // Keeps the hourglass up until the end of the test, so both boxes below open under it.
    const BusyPointer busy;
    // Empty when no override pointer is set, which the checks thereby tell apart from an arrow set
    // on purpose.
    std::optional<Qt::CursorShape> overBox;
    const auto shape = [] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
    };
    whenShown<QMessageBox>([&](QMessageBox &box) {
        overBox = shape();
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(SystemMessageBoxes().ask("The label was printed into the PDF file", Buttons::Ok), Answer::Ok);
    EXPECT_EQ(overBox, std::optional<Qt::CursorShape>(Qt::ArrowCursor));
    EXPECT_EQ(shape(), std::optional<Qt::CursorShape>(Qt::WaitCursor));

    // Forgets the first box's pointer; otherwise the check below could pass on the old value even
    // if the action never ran.
    overBox.reset();
    whenShown<QInputDialog>([&](QInputDialog &dialog) {
        overBox = shape();
        dialog.reject();
    });
    EXPECT_EQ(SystemInputBoxes().ask("Enter Width in mm"), std::nullopt);
    EXPECT_EQ(overBox, std::optional<Qt::CursorShape>(Qt::ArrowCursor));
    EXPECT_EQ(shape(), std::optional<Qt::CursorShape>(Qt::WaitCursor));
}

TEST(FakeMessageBoxesTest, AnswersFromTheScriptThenWithTheFirstButton)
{
    test::FakeMessageBoxes boxes;
    boxes.script({Answer::No, Answer::Cancel});

    EXPECT_EQ(boxes.ask("first", Buttons::YesNo), Answer::No);
    EXPECT_EQ(boxes.ask("second\nline", Buttons::YesNoCancel), Answer::Cancel);
    // Past the script a box is one the test did not expect: it fails the test, and is
    // answered with its first button all the same.
    Answer third{}, fourth{};
    // The macro catches the failure the fake reports, and the answer is stored outside it so that
    // it can be checked afterwards.
    EXPECT_NONFATAL_FAILURE(third = boxes.ask("third", Buttons::YesNoCancel), "did not expect (Yes/No/Cancel): \"third\"");
    EXPECT_NONFATAL_FAILURE(fourth = boxes.ask("fourth", Buttons::OkCancel), "\"fourth\"");
    EXPECT_EQ(third, Answer::Yes);
    EXPECT_EQ(fourth, Answer::Ok);
    // From here on a box beyond the script is allowed: the fifth is asked without a failure being
    // caught, and gets Cancel instead of its first button.
    boxes.setUnscriptedAnswer(Answer::Cancel);
    EXPECT_EQ(boxes.ask("fifth", Buttons::OkCancel), Answer::Cancel);

    // Boxes that failed the test are recorded like the others, in the order asked.
    EXPECT_EQ(boxes.texts(), (QStringList{"first", "second\nline", "third", "fourth", "fifth"}));
    EXPECT_EQ(boxes.asked()[1].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(boxes.unusedAnswers(), 0);
}

TEST(FakeMessageBoxesTest, ExpectedTextsInOrderAndAllowedOnesAnywhere)
{
    test::FakeMessageBoxes boxes;
    boxes.expect("Save changes?", Answer::No).expect("Done.");
    // An allowed box stands outside the order. It comes twice here, before and between the
    // expected ones, and uses up neither of them.
    boxes.allow("Low ink", Answer::Ok);

    EXPECT_EQ(boxes.ask("Low ink", Buttons::Ok), Answer::Ok);
    EXPECT_EQ(boxes.ask("Save changes?", Buttons::YesNoCancel), Answer::No);
    EXPECT_EQ(boxes.ask("Low ink", Buttons::Ok), Answer::Ok);
    EXPECT_EQ(boxes.ask("Done.", Buttons::Ok), Answer::Ok);
    EXPECT_EQ(boxes.unusedAnswers(), 0);
}

TEST(FakeMessageBoxesTest, AnotherTextThanExpectedFailsTheTest)
{
    test::FakeMessageBoxes boxes;
    boxes.expect("You cannot use black as a background color.");
    EXPECT_NONFATAL_FAILURE(boxes.ask("Something else", Buttons::Ok),
                            "showed \"Something else\" where the test expected \"You cannot use black");
    // The wrong box has used up the expectation, so the same mistake is not reported a second time
    // as a box that never came.
    EXPECT_EQ(boxes.unusedAnswers(), 0);
}

TEST(FakeMessageBoxesTest, AnExpectedBoxThatNeverCameFailsTheTest)
{
    // The fake reports unshown boxes when it is destroyed. The inner block makes that happen
    // within the macro, where the failure can be caught.
    EXPECT_NONFATAL_FAILURE(
        {
            test::FakeMessageBoxes boxes;
            boxes.expect("Installation has been completed successfully!");
        },
        "an expected box was not shown: \"Installation has been completed successfully!\"");
}

TEST(FakeMessageBoxesTest, AnAnswerTheBoxCannotGiveFailsTheTest)
{
    test::FakeMessageBoxes boxes;
    // Cancel is a valid answer in itself, but a Yes/No box has no such button. Giving it anyway
    // would test a path no user can take.
    boxes.script({Answer::Cancel});
    // The code under test asked Yes/No where the test expected a Cancel button.
    EXPECT_NONFATAL_FAILURE(boxes.ask("Do you wish to save your changes to this label",
                                      Buttons::YesNo),
                            "not on the buttons");
}

TEST(FakeInputBoxesTest, AnswersFromTheScriptThenCancels)
{
    test::FakeInputBoxes inputs;
    inputs.script({"80", ""});

    EXPECT_EQ(inputs.ask("Enter Width in mm"), "80");
    EXPECT_EQ(inputs.ask("Enter Height in mm", "40"), ""); // OK on an emptied entry
    // Past the script the entry counts as cancelled. Unlike an unexpected message box, this does
    // not fail the test.
    EXPECT_EQ(inputs.ask("Enter Height in mm"), std::nullopt);

    EXPECT_EQ(inputs.prompts(),
              (QStringList{"Enter Width in mm", "Enter Height in mm", "Enter Height in mm"}));
    // The default is recorded even though the scripted answer ignores it, so tests can check what
    // the user would have been offered.
    EXPECT_EQ(inputs.asked()[1].defaultText, "40");
}

} // namespace
} // namespace tw
