#pragma once

// The maker's side of signed releases: the Ed25519 private key in a file of its own (PEM,
// PKCS #8), readable by its owner only, and the signature over a program file that the
// online update checks (see signature_check.h). The key is never kept by the program.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

namespace tw {

// Why the key file may not be used: missing, not the user's own, or readable or writable by
// others than its owner. No value when it may.
std::optional<QString> signingKeyFileProblem(const QString &path);

class ReleaseSigningKey
{
public:
    ~ReleaseSigningKey();
    ReleaseSigningKey(ReleaseSigningKey &&) noexcept;
    ReleaseSigningKey &operator=(ReleaseSigningKey &&) noexcept;

    // Reads the key after signingKeyFileProblem() has passed; no value, and the reason in
    // `error`, otherwise.
    static std::optional<ReleaseSigningKey> load(const QString &path, QString *error);
    // Makes a new key pair and writes the private key to `path` with owner-only permissions;
    // an existing file is never overwritten.
    static std::optional<ReleaseSigningKey> generate(const QString &path, QString *error);

    // The value of updatePublicKey: base64 of the 32-byte public key.
    QString publicKeyBase64() const;
    // The 64-byte signature over `message`.
    QByteArray sign(QByteArrayView message) const;
    // The signature file's text ("base64" CR LF) for a whole file; no value when it cannot
    // be read.
    std::optional<QByteArray> signatureFileFor(const QString &path, QString *error) const;
    // The version signature file's text: the same form, over the version text, CR LF and the
    // whole file (see versionedProgramProblem).
    std::optional<QByteArray> versionSignatureFileFor(const QString &path, const QString &versionText,
                                                      QString *error) const;

private:
    struct Key;
    explicit ReleaseSigningKey(std::unique_ptr<Key> key);
    std::optional<QByteArray> signatureFileOver(const QString &path, const QByteArray &prefix, QString *error) const;
    std::unique_ptr<Key> key_;
};

} // namespace tw
