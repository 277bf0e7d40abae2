#pragma once

// A fresh Ed25519 key pair for a test, and signatures made with it, as the maker's signing
// tool makes them.

#include <QByteArray>
#include <QString>

namespace tw::test {

class SigningKey
{
public:
    SigningKey();
    ~SigningKey();
    SigningKey(const SigningKey &) = delete;
    SigningKey &operator=(const SigningKey &) = delete;

    // The configuration value: base64 of the 32-byte public key.
    QString publicKeyBase64() const;
    QByteArray sign(const QByteArray &message) const;
    // The signature file's bytes for `message`.
    QByteArray signatureFile(const QByteArray &message) const;
    // The version signature file's bytes: over the version text, CR LF and the program.
    QByteArray versionSignatureFile(const QString &version, const QByteArray &program) const;

private:
    void *key_ = nullptr; // EVP_PKEY
};

// True when `signatureFile` (the one-line file form) holds the signature of `message` by the
// key configured as `publicKeyBase64`.
bool signatureFileHolds(const QString &publicKeyBase64, const QByteArray &signatureFile, const QByteArray &message);

} // namespace tw::test
