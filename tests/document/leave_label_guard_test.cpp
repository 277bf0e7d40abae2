/*
 * Checks when leaving a label or the program raises a question, what each answer does and what a
 * refusal leaves as it was. A table row sets up a session over a written template, scripts the
 * answer the user would give, calls mayLeave once, then compares the questions asked, the layout
 * file's bytes, the saves for later and the session's marks. The guard works on the same session,
 * folder and fakes as the test, so these must be primed before the call. A separate test makes the
 * layout write fail.
 */
#include "document/leave_label_guard.h"

#include "document/template_files.h"
#include "support/fake_clock.h"
#include "support/fake_label_links.h"
#include "support/fake_message_boxes.h"
#include "support/temp_folder.h"
#include "support/template_fixture.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using A = MessageBoxes::Answer;
using B = MessageBoxes::Buttons;
using Leaving = LeaveLabelGuard::Leaving;

// One row: the state before leaving, the scripted answer, and what must follow. The answer and the
// buttons are either both given or both empty, since the answer is scripted from one and the count
// of questions is expected from the other.
struct GuardCase
{
    const char *name;
    Leaving leaving;
    bool savedLabel;
    bool changed;
    std::optional<A> answer; // none: nothing may be asked
    std::optional<B> buttons;
    bool mayLeave;
    bool layoutWritten;
    int savesForLater;
};

// Members are built in the order they are declared, so the folder needs the temporary directory
// above it and the guard comes last, after all it is given.
class Guard : public ::testing::TestWithParam<GuardCase>
{
protected:
    test::TempFolder dir;
    WorkingFolder folder{dir.path()};
    LabelSession session;
    test::FakeMessageBoxes messages;
    test::FakeClock clock;
    test::FakeSaveForLater saveForLater;
    test::FakeProgramRun run;
    LeaveLabelGuard guard{session, folder, messages, clock, saveForLater, run};
};

TEST_P(Guard, AsksWhatTheLeavingNeeds)
{
    const GuardCase &c = GetParam();
    test::writeTemplate(dir, QStringLiteral("qrs_100"));
    const QByteArray before = dir.read(QStringLiteral("templates/qrs_100.txc"));
    session.editor.currentTemplate = QStringLiteral("qrs_100");
    session.editor.editingSavedLabel = c.savedLabel;
    // These two edits carry no marks. In the unchanged rows the text therefore differs from the
    // file on disk and still no question is expected: the mark decides, not a comparison of
    // contents.
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.signatureFile = QStringLiteral("sigs/signature.gif"); });
    session.edit(EditMarks::none(), [&](LabelDocument &d) { d.fields[0].text = QStringLiteral("changed text"); });
    if (c.changed)
        session.edit(EditMarks::layoutOnly(), nullptr);
    // The save itself only reports success; the saved-for-later mark is left to be set during a
    // wait on the clock, so the guard meets the mark arriving late.
    saveForLater.answer = [&] {
        clock.duringWait([&] { session.setSavedForLaterMark(true); });
        return true;
    };
    if (c.answer)
        messages.script({*c.answer});

    EXPECT_EQ(guard.mayLeave(c.leaving), c.mayLeave);
    // Stops the test on a wrong count, because the lines below index the first question.
    ASSERT_EQ(messages.asked().size(), c.buttons ? 1 : 0);
    if (c.buttons) {
        EXPECT_EQ(messages.asked()[0].buttons, *c.buttons);
        EXPECT_EQ(messages.texts()[0], c.savedLabel ? LeaveLabelGuard::savedLabelQuestion()
                                                    : QStringLiteral("You have made changes to qrs_100\n\nDo you wish to save the changes?"));
    }
    // The write is recognised by changed bytes. That works because the text of field 0 was altered
    // after the template was read into `before`.
    EXPECT_EQ(dir.read(QStringLiteral("templates/qrs_100.txc")) != before, c.layoutWritten);
    EXPECT_EQ(saveForLater.saves, c.savesForLater);
    // Leaving for another label takes the saved-label state with it; the signature is not
    // the guard's to take (a label loaded from the list keeps it). A refusal changes nothing.
    EXPECT_TRUE(session.document().signatureShown());
    if (c.mayLeave && c.leaving == Leaving::Label) {
        EXPECT_FALSE(session.editor.editingSavedLabel);
    }
    // The rows that refuse are all changed ones, so the unsaved mark must still be there.
    if (!c.mayLeave) {
        EXPECT_EQ(session.editor.editingSavedLabel, c.savedLabel);
        EXPECT_TRUE(session.layoutChanged());
    }
}

// Leaving the program with a saved label offers no Cancel, so both of its answers let the user go;
// leaving that label for another one does offer it. Yes on a saved label saves for later and
// leaves the layout file alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Guard,
    ::testing::Values(GuardCase{"ProgramUnchanged", Leaving::Program, false, false, {}, {}, true, false, 0},
                      GuardCase{"ProgramChangedYes", Leaving::Program, false, true, A::Yes, B::YesNoCancel, true, true, 0},
                      GuardCase{"ProgramChangedNo", Leaving::Program, false, true, A::No, B::YesNoCancel, true, false, 0},
                      GuardCase{"ProgramChangedCancel", Leaving::Program, false, true, A::Cancel, B::YesNoCancel, false, false, 0},
                      GuardCase{"ProgramSavedLabelYes", Leaving::Program, true, true, A::Yes, B::YesNo, true, false, 1},
                      GuardCase{"ProgramSavedLabelNo", Leaving::Program, true, true, A::No, B::YesNo, true, false, 0},
                      GuardCase{"LabelUnchanged", Leaving::Label, false, false, {}, {}, true, false, 0},
                      GuardCase{"LabelChangedYes", Leaving::Label, false, true, A::Yes, B::YesNoCancel, true, true, 0},
                      GuardCase{"LabelChangedCancel", Leaving::Label, false, true, A::Cancel, B::YesNoCancel, false, false, 0},
                      GuardCase{"LabelSavedLabelYes", Leaving::Label, true, true, A::Yes, B::YesNoCancel, true, false, 1},
                      GuardCase{"LabelSavedLabelCancel", Leaving::Label, true, true, A::Cancel, B::YesNoCancel, false, false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// A Yes whose save fails must act like a refusal: mayLeave returns false and the layout still
// counts as changed, so the edits are not lost.
TEST(GuardSave, AFailedSaveKeepsTheLabelAndSaysWhy)
{
    test::TempFolder dir;
    const WorkingFolder folder(dir.path());
    LabelSession session;
    test::FakeMessageBoxes messages;
    test::FakeClock clock;
    test::FakeSaveForLater saveForLater;
    test::FakeProgramRun run;
    LeaveLabelGuard guard(session, folder, messages, clock, saveForLater, run);
    // A folder where the layout file should be.
    ASSERT_TRUE(QDir().mkpath(folder.layout(QStringLiteral("qrs_100"))));
    session.editor.currentTemplate = QStringLiteral("qrs_100");
    session.edit(EditMarks::layoutOnly(), nullptr);
    messages.script({A::Yes, A::Ok}); // the question, then the failure with its reason
    EXPECT_FALSE(guard.mayLeave(Leaving::Label));
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[1].startsWith(QStringLiteral("The changes to qrs_100 could not be saved")));
    EXPECT_TRUE(session.layoutChanged());
}

} // namespace
} // namespace tw
