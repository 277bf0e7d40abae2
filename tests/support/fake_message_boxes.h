#pragma once

#include "platform/message_boxes.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <initializer_list>
#include <optional>

namespace tw::test {

// Records every box and answers as the test said. A box the test did not expect fails the
// test with the box's text, so a new message (or a message shown twice) cannot slip through
// a test that only looked at the label:
//   platform.messages.expect(QStringLiteral("You cannot use black as a background color."));
//   platform.messages.expect(savePrompt, MessageBoxes::Answer::No);
//   platform.messages.script({A::Yes});          // the next box, whatever its text
//   platform.messages.allow(notice);             // this text any number of times
// Expectations are met in order; each expect() that no box met fails the test when the fake
// goes (at the end of the test). A scripted answer the box could not give (Yes to an OK box)
// fails too: the code asked with other buttons than the test expected.
class FakeMessageBoxes : public MessageBoxes
{
public:
    struct Asked
    {
        QString text;
        Buttons buttons;
        Icon icon;
    };

    FakeMessageBoxes() = default;
    FakeMessageBoxes(const FakeMessageBoxes &) = delete;
    FakeMessageBoxes &operator=(const FakeMessageBoxes &) = delete;
    ~FakeMessageBoxes() override;

    Answer ask(const QString &text, Buttons buttons, Icon icon = Icon::None) override;

    // The next box shows exactly this text and gets this answer; without one, its first
    // button (what Enter gives). Calls queue up, in order.
    FakeMessageBoxes &expect(const QString &text, std::optional<Answer> answer = std::nullopt);
    // Answers for the next boxes, in order, whatever their texts (read them with texts()).
    void script(std::initializer_list<Answer> answers);
    // A box with this text may come any number of times, at any point, answered so.
    void allow(const QString &text, std::optional<Answer> answer = std::nullopt);
    // Every box that nothing above expects gets this answer and fails nothing; for the few
    // tests that only count boxes. Unset (the default), such a box fails the test.
    void setUnscriptedAnswer(std::optional<Answer> answer) { unscripted_ = answer; }
    // Expectations and scripted answers not used yet.
    int unusedAnswers() const { return int(expected_.size()); }

    const QList<Asked> &asked() const { return asked_; }
    QStringList texts() const;
    // Forgets the boxes shown so far (not the expectations).
    void clear() { asked_.clear(); }

private:
    struct Expected
    {
        std::optional<QString> text; // unset: any text (a scripted answer)
        std::optional<Answer> answer;
    };
    std::deque<Expected> expected_;
    QList<Expected> allowed_;
    std::optional<Answer> unscripted_;
    QList<Asked> asked_;
};

} // namespace tw::test
