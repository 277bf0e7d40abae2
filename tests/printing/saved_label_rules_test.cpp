/*
 * Checks two rules around saved labels: the wording of the count line above a list, and the
 * question asked before a changed saved label is left. The second is run against scripted message
 * boxes and a fresh session for each case, and the result, the save callback, the session's flag
 * and the question itself are compared.
 */
#include "printing/saved_label_rules.h"

#include "support/fake_message_boxes.h"

#include <gtest/gtest.h>

using namespace tw;
using A = MessageBoxes::Answer;
using B = MessageBoxes::Buttons;

TEST(SavedLabelCountLine, SpacesAsTheWindowShowsThem)
{
    EXPECT_EQ(savedLabelCountLine(SavedLabelKind::Small, 12, 0), QStringLiteral("(12)  Small Labels   (0 selected)"));
    EXPECT_EQ(savedLabelCountLine(SavedLabelKind::Large, 3, 2), QStringLiteral("(3)  Large Labels   (2 selected)"));
}

TEST(SavedLabelChangeCheck, AsksOnlyForAChangedSavedLabel)
{
    struct Case
    {
        bool editing, changed;
        ChangeCheckForm form;
        std::optional<A> answer; // none: nothing is asked
        bool goesOn, saved, stillEditing;
    };
    // Only a label that is both a saved one and changed leads to a question. Cancel alone stops
    // the caller and keeps the editing flag; Yes and No both clear it, but only Yes calls the
    // save. An unchanged saved label goes on with its flag still set.
    const Case cases[] = {
        {false, true, ChangeCheckForm::YesNoCancel, std::nullopt, true, false, false},
        {true, false, ChangeCheckForm::YesNoCancel, std::nullopt, true, false, true},
        {true, true, ChangeCheckForm::YesNoCancel, A::Cancel, false, false, true},
        {true, true, ChangeCheckForm::YesNoCancel, A::Yes, true, true, false},
        {true, true, ChangeCheckForm::YesNoCancel, A::No, true, false, false},
        {true, true, ChangeCheckForm::YesNo, A::Yes, true, true, false},
        {true, true, ChangeCheckForm::YesNo, A::No, true, false, false},
    };
    for (const Case &c : cases) {
        test::FakeMessageBoxes messages;
        if (c.answer)
            messages.script({*c.answer});
        LabelSession session;
        session.editor.editingSavedLabel = c.editing;
        // No edit function is passed: the marks alone make the session count as changed.
        session.edit(c.changed ? EditMarks::layoutOnly() : EditMarks::none(), nullptr);
        bool saved = false;
        EXPECT_EQ(runSavedLabelChangeCheck(session, messages, c.form, [&] { saved = true; }), c.goesOn);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(session.editor.editingSavedLabel, c.stillEditing);
        ASSERT_EQ(messages.asked().size(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(messages.asked()[0].text,
                      QStringLiteral("You have made change to a label you previously saved for\nprinting at a later time.\n\n"
                                     "Do you wish to save your changes to this label"));
            EXPECT_EQ(messages.asked()[0].buttons, c.form == ChangeCheckForm::YesNo ? B::YesNo : B::YesNoCancel);
        }
    }
}
