#pragma once

// Asks the maker for a password: the entry shows no characters, and a tick offers to keep
// it in the credential store. Nothing typed here is written anywhere by the box itself.

#include <QString>

#include <optional>

namespace tw {

class PasswordBox
{
public:
    struct Answer
    {
        QString password;
        bool remember = false;
    };

    virtual ~PasswordBox() = default;

    // No value on Cancel. `offerRemember` false hides the tick (no store to keep it in).
    virtual std::optional<Answer> ask(const QString &prompt, bool offerRemember) = 0;
};

inline QString rememberPasswordCaption()
{
    return QStringLiteral("Remember the password in the system's key store");
}

} // namespace tw
