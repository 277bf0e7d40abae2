#pragma once

// The platform's protected store for secrets (the upload password): the Secret Service on
// Linux, the Windows credential manager, the macOS keychain. Each request answers later,
// through its callback on the event loop; nothing is ever kept in a file of the program.

#include <QString>

#include <functional>

namespace tw {

class CredentialStore
{
public:
    enum class Status { Found, NotFound, Failed };

    struct ReadResult
    {
        Status status = Status::NotFound;
        QString secret;
        // Why the store could not answer (Failed only).
        QString error;
    };

    using ReadDone = std::function<void(const ReadResult &)>;
    // True when done; otherwise the store's reason.
    using WriteDone = std::function<void(bool succeeded, const QString &error)>;

    virtual ~CredentialStore() = default;

    virtual void readSecret(const QString &key, ReadDone done) = 0;
    virtual void writeSecret(const QString &key, const QString &secret, WriteDone done) = 0;
    // Removing a key that is not there succeeds.
    virtual void deleteSecret(const QString &key, WriteDone done) = 0;
};

} // namespace tw
