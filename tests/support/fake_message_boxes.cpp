/*
 * Picks an answer for each box and turns surprises into test failures. ask() logs the box, then
 * looks at the queue that expect() and script() fill, at the allowed texts and at the unscripted
 * answer, and checks the result against the buttons. The destructor reports the expect() entries
 * still queued.
 */
#include "support/fake_message_boxes.h"

#include <gtest/gtest.h>

namespace tw::test {

namespace {

const char *buttonsName(MessageBoxes::Buttons buttons)
{
    switch (buttons) {
    case MessageBoxes::Buttons::Ok: return "OK";
    case MessageBoxes::Buttons::OkCancel: return "OK/Cancel";
    case MessageBoxes::Buttons::YesNo: return "Yes/No";
    case MessageBoxes::Buttons::YesNoCancel: return "Yes/No/Cancel";
    }
    return "?";
}

} // namespace

FakeMessageBoxes::~FakeMessageBoxes()
{
    // Entries from script() carry no text, so leftover ones fail nothing here.
    for (const Expected &e : expected_)
        if (e.text)
            ADD_FAILURE() << "an expected box was not shown: \"" << e.text->toStdString() << '"';
}

FakeMessageBoxes &FakeMessageBoxes::expect(const QString &text, std::optional<Answer> answer)
{
    expected_.push_back({text, answer});
    return *this;
}

void FakeMessageBoxes::script(std::initializer_list<Answer> answers)
{
    for (Answer a : answers)
        expected_.push_back({std::nullopt, a});
}

void FakeMessageBoxes::allow(const QString &text, std::optional<Answer> answer)
{
    allowed_.append({text, answer});
}

MessageBoxes::Answer FakeMessageBoxes::ask(const QString &text, Buttons buttons, Icon icon)
{
    asked_.append({text, buttons, icon});

    std::optional<Answer> scripted;
    auto allowedAnswer = [&]() -> const Expected * {
        for (const Expected &a : allowed_)
            if (a.text == text)
                return &a;
        return nullptr;
    };
    // A fitting entry at the front goes before allow(), so a scripted answer is used up even by an
    // allowed text. An allowed text that does not fit the front leaves the queue alone.
    const bool nextMatches = !expected_.empty() && (!expected_.front().text || *expected_.front().text == text);
    if (const Expected *a = nextMatches ? nullptr : allowedAnswer()) {
        scripted = a->answer;
    } else if (!expected_.empty()) {
        // A wrong text uses up the expectation too and gets its answer: with A and B queued, a box
        // showing X fails once and a following B is met. Without a match the entry must have a
        // text, so reading it below is valid.
        const Expected next = expected_.front();
        expected_.pop_front();
        if (!nextMatches)
            ADD_FAILURE() << "a box showed \"" << text.toStdString() << "\" where the test expected \""
                          << next.text->toStdString() << '"';
        scripted = next.answer;
    } else if (unscripted_) {
        scripted = unscripted_;
    } else {
        ADD_FAILURE() << "a box the test did not expect (" << buttonsName(buttons) << "): \""
                      << text.toStdString() << '"';
    }

    // No answer is set when expect() or allow() named none, or when the box was unexpected.
    Answer answer = scripted.value_or(defaultAnswer(buttons));
    if (!canAnswer(buttons, answer)) {
        ADD_FAILURE() << "answer " << int(answer) << " is not on the buttons (" << buttonsName(buttons)
                      << ") of the box: " << text.toStdString();
        answer = defaultAnswer(buttons);
    }
    return answer;
}

QStringList FakeMessageBoxes::texts() const
{
    QStringList result;
    for (const Asked &a : asked_)
        result.append(a.text);
    return result;
}

} // namespace tw::test
