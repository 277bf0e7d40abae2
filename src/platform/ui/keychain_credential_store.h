#pragma once

#include "platform/ui/window_guard.h"

#include "platform/credential_store.h"

namespace tw {

// The real store through QtKeychain, under the service name "Tarnwick". No plain-text
// fallback: when the platform has no store, every request fails.
class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("Tarnwick"));

    void readSecret(const QString &key, ReadDone done) override;
    void writeSecret(const QString &key, const QString &secret, WriteDone done) override;
    void deleteSecret(const QString &key, WriteDone done) override;

private:
    QString service_;
};

} // namespace tw
