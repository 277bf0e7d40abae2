#pragma once

// The check a downloaded program must pass before it is put in place: an Ed25519 signature
// by the maker over the whole file. The key is configured (`updatePublicKey`, the base64 of
// the 32-byte public key); the signature file beside the program holds one line, the base64
// of the 64-byte signature, ended CR LF.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tw {

// The 32 key bytes; no value when the text is not base64 of exactly 32 bytes.
std::optional<QByteArray> decodePublicKey(const QString &base64);
// The 64 signature bytes from the signature file's text; no value when malformed.
std::optional<QByteArray> decodeSignatureFile(QByteArrayView fileBytes);
// The signature file's text for 64 signature bytes.
QByteArray encodeSignatureFile(QByteArrayView signature);

// True when `signature` is the key's signature over `message`.
bool verifyEd25519(QByteArrayView publicKey, QByteArrayView message, QByteArrayView signature);

// Checks the program file against its signature file and the configured key. No value when
// it passes; otherwise the reason, as the user is told it.
std::optional<QString> programSignatureProblem(const QString &programPath, const QString &signaturePath,
                                               const QString &publicKeyBase64);

} // namespace tw
