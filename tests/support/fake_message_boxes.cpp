#include "support/fake_message_boxes.h"

#include <gtest/gtest.h>

namespace tw::test {

MessageBoxes::Answer FakeMessageBoxes::ask(const QString &text, Buttons buttons, Icon icon)
{
    asked_.append({text, buttons, icon});

    Answer answer = defaultAnswer(buttons);
    if (!script_.empty()) {
        answer = script_.front();
        script_.pop_front();
    } else if (unscripted_) {
        answer = *unscripted_;
    }
    if (!canAnswer(buttons, answer)) {
        ADD_FAILURE() << "answer " << int(answer) << " is not on the buttons (" << int(buttons)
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
