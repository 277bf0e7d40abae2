/*
 * Logs the prompt and the remember offer before looking at the script, so even an unexpected
 * prompt is on record; each call then uses up one scripted entry.
 */
#include "support/fake_password_box.h"

#include <gtest/gtest.h>

namespace tw::test {

std::optional<PasswordBox::Answer> FakePasswordBox::ask(const QString &prompt, bool offerRemember)
{
    prompts.append(prompt);
    remembersOffered.append(offerRemember);
    if (script_.empty()) {
        ADD_FAILURE() << "a password was asked for that the test did not expect: " << prompt.toStdString();
        return std::nullopt;
    }
    const Scripted next = script_.front();
    script_.pop_front();
    if (next.cancel)
        return std::nullopt;
    return next.answer;
}

} // namespace tw::test
