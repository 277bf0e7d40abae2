/*
 * Makes an Ed25519 key pair with OpenSSL, signs messages with it and puts the results into the
 * forms the updater's own code reads. Both file forms go through sign and then
 * encodeSignatureFile; they differ only in the bytes signed.
 */
#include "signing.h"

#include "online/signature_check.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

namespace tw::test {

SigningKey::SigningKey()
{
    key_ = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    // ADD_FAILURE records the failure without returning, so the constructor finishes with a null
    // key_ and publicKeyBase64 then gives an empty string.
    if (!key_)
        ADD_FAILURE() << "no Ed25519 key could be made";
}

SigningKey::~SigningKey()
{
    EVP_PKEY_free(static_cast<EVP_PKEY *>(key_));
}

QString SigningKey::publicKeyBase64() const
{
    unsigned char raw[32];
    size_t length = sizeof raw;
    if (!key_ || EVP_PKEY_get_raw_public_key(static_cast<EVP_PKEY *>(key_), raw, &length) != 1)
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(raw), qsizetype(length)).toBase64());
}

QByteArray SigningKey::sign(const QByteArray &message) const
{
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    unsigned char signature[64];
    size_t length = sizeof signature;
    // No digest is named because Ed25519 hashes internally, and OpenSSL signs with it in one call
    // over the whole message, not in pieces.
    const bool ok = context && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, static_cast<EVP_PKEY *>(key_)) == 1
        && EVP_DigestSign(context, signature, &length, reinterpret_cast<const unsigned char *>(message.constData()),
                          size_t(message.size()))
            == 1;
    EVP_MD_CTX_free(context);
    if (!ok)
        return {};
    return QByteArray(reinterpret_cast<const char *>(signature), qsizetype(length));
}

QByteArray SigningKey::signatureFile(const QByteArray &message) const
{
    return encodeSignatureFile(sign(message));
}

QByteArray SigningKey::versionSignatureFile(const QString &version, const QByteArray &program) const
{
    // The version is part of the signed bytes, so a signature made for 7.93 doesn't hold for the
    // same program under another version.
    return encodeSignatureFile(sign(version.toLatin1() + "\r\n" + program));
}

bool signatureFileHolds(const QString &publicKeyBase64, const QByteArray &signatureFile, const QByteArray &message)
{
    const std::optional<QByteArray> key = decodePublicKey(publicKeyBase64);
    const std::optional<QByteArray> signature = decodeSignatureFile(signatureFile);
    return key && signature && verifyEd25519(*key, message, *signature);
}

} // namespace tw::test
