#pragma once

#include "platform/password_box.h"

#include <QStringList>

#include <deque>

namespace tw::test {

// Records every prompt and answers from a script; a prompt without a scripted answer fails
// the test and is cancelled.
class FakePasswordBox : public PasswordBox
{
public:
    std::optional<Answer> ask(const QString &prompt, bool offerRemember) override;

    void script(const Answer &answer) { script_.push_back({false, answer}); }
    void scriptCancel() { script_.push_back({true, {}}); }
    int unusedAnswers() const { return int(script_.size()); }

    QStringList prompts;
    QList<bool> remembersOffered;

private:
    struct Scripted
    {
        bool cancel = false;
        Answer answer;
    };
    std::deque<Scripted> script_;
};

} // namespace tw::test
