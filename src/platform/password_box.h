#pragma once

// Asks the maker for a password: the entry shows no characters, and a tick offers to keep
// it in the credential store. Nothing typed here is written anywhere by the box itself.

#include <QPointer>
#include <QString>
#include <QWidget>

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

class SystemPasswordBox : public PasswordBox
{
public:
    explicit SystemPasswordBox(QWidget *parent = nullptr) : parent_(parent) {}
    void setParentWindow(QWidget *parent) { parent_ = parent; }

    std::optional<Answer> ask(const QString &prompt, bool offerRemember) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace tw
