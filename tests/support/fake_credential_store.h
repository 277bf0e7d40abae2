#pragma once

#include "platform/credential_store.h"

#include <QMap>

namespace tw::test {

// A credential store in memory. Answers at once (through the callback, before the call
// returns), or fails every request when told the store cannot be reached.
class FakeCredentialStore : public CredentialStore
{
public:
    void readSecret(const QString &key, ReadDone done) override
    {
        ++reads;
        if (unavailable)
            return done({Status::Failed, {}, QStringLiteral("no key store")});
        if (!secrets.contains(key))
            return done({Status::NotFound, {}, {}});
        done({Status::Found, secrets.value(key), {}});
    }
    void writeSecret(const QString &key, const QString &secret, WriteDone done) override
    {
        if (unavailable)
            return done(false, QStringLiteral("no key store"));
        secrets.insert(key, secret);
        done(true, {});
    }
    void deleteSecret(const QString &key, WriteDone done) override
    {
        if (unavailable)
            return done(false, QStringLiteral("no key store"));
        secrets.remove(key);
        done(true, {});
    }

    QMap<QString, QString> secrets;
    bool unavailable = false;
    int reads = 0;
};

} // namespace tw::test
