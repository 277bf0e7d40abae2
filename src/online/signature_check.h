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

// The largest signature file read; one line of base64 is under a hundred bytes.
inline constexpr qint64 maxSignatureFileSize = 4096;

// The version signature (the program's name + ".vsig") binds the release's version to its
// bytes, so that an older signed program cannot be served as a newer one: the same one-line
// file form, the signature over the version text, CR LF, then the program's bytes.
QByteArray versionedMessagePrefix(const QString &versionText);
// A version text that may be signed: a decimal number as the version file holds it, nothing
// else (no blanks, no line breaks).
bool isSignableVersionText(const QString &versionText);

// Checks the program against its version signature for `versionText` (line 1 of the version
// file). No value when it passes; a missing file says that the release must be signed again.
std::optional<QString> versionedProgramProblem(const QString &programPath, const QString &versionSignaturePath,
                                               const QString &versionText, const QString &publicKeyBase64);

} // namespace tw
