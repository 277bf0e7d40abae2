#pragma once

#include "platform/message_boxes.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <initializer_list>
#include <optional>

namespace tw::test {

// Records every box and answers from a script. A scripted answer the box could not give (Yes
// to an OK box) fails the test: the code asked with other buttons than the test expected.
class FakeMessageBoxes : public MessageBoxes
{
public:
    struct Asked
    {
        QString text;
        Buttons buttons;
        Icon icon;
    };

    Answer ask(const QString &text, Buttons buttons, Icon icon = Icon::None) override;

    // Answers for the next boxes, in order.
    void script(std::initializer_list<Answer> answers) { script_.insert(script_.end(), answers); }
    // The answer once the script has run out; unset, each box gets its first button (Enter).
    void setUnscriptedAnswer(std::optional<Answer> answer) { unscripted_ = answer; }
    int unusedAnswers() const { return int(script_.size()); }

    const QList<Asked> &asked() const { return asked_; }
    QStringList texts() const;
    void clear() { asked_.clear(); }

private:
    std::deque<Answer> script_;
    std::optional<Answer> unscripted_;
    QList<Asked> asked_;
};

} // namespace tw::test
