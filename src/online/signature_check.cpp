/*
 * Checks a downloaded program against its Ed25519 signature and converts keys and signatures to
 * and from Base64. programSignatureProblem is the full path: it decodes the key, reads the
 * signature file, maps the program and hands all three to verifyEd25519. Each stage that fails
 * ends the check with its own message, and no value means that the signature matches.
 */
#include "online/signature_check.h"

#include <QFile>

#include <openssl/evp.h>

#include <memory>

namespace tw {

namespace {

// Raw lengths in bytes; as padded Base64 they take 44 and 88 characters.
constexpr qsizetype keyLength = 32;
constexpr qsizetype signatureLength = 64;

std::optional<QByteArray> strictBase64(QByteArrayView text, qsizetype expectedLength)
{
    // The default decoding skips characters outside the alphabet; with this option they make it
    // fail, so callers trim surrounding blanks first.
    const auto decoded = QByteArray::fromBase64Encoding(text.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != expectedLength)
        return std::nullopt;
    return decoded.decoded;
}

} // namespace

std::optional<QByteArray> decodePublicKey(const QString &base64)
{
    return strictBase64(base64.trimmed().toLatin1(), keyLength);
}

std::optional<QByteArray> decodeSignatureFile(QByteArrayView fileBytes)
{
    QByteArrayView text = fileBytes;
    // One line: whatever follows the first line end must be blank.
    const qsizetype end = text.indexOf('\n');
    if (end >= 0) {
        if (!text.sliced(end + 1).trimmed().isEmpty())
            return std::nullopt;
        // A "\r" before the line end stays in the text and goes with the trim below. A file from
        // encodeSignatureFile has "\n" at index 89, which leaves 88 characters and the "\r".
        text = text.first(end);
    }
    return strictBase64(text.trimmed(), signatureLength);
}

QByteArray encodeSignatureFile(QByteArrayView signature)
{
    return signature.toByteArray().toBase64() + "\r\n";
}

bool verifyEd25519(QByteArrayView publicKey, QByteArrayView message, QByteArrayView signature)
{
    // OpenSSL receives bare pointers with lengths, so wrong sizes are turned away before any call.
    if (publicKey.size() != keyLength || signature.size() != signatureLength)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(publicKey.data()),
                                    size_t(publicKey.size())),
        &EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The digest argument is null because Ed25519 does its own hashing and OpenSSL accepts no
    // separate digest for it.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Ed25519 signs the message in one piece; there is no streaming form.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.data()), size_t(signature.size()),
                            reinterpret_cast<const unsigned char *>(message.data()), size_t(message.size()))
        == 1;
}

std::optional<QString> programSignatureProblem(const QString &programPath, const QString &signaturePath,
                                               const QString &publicKeyBase64)
{
    // A missing key is a failure, not a reason to skip the check.
    if (publicKeyBase64.trimmed().isEmpty())
        return QStringLiteral("No update key (updatePublicKey) is configured, so the downloaded program cannot be checked.");
    const std::optional<QByteArray> key = decodePublicKey(publicKeyBase64);
    if (!key)
        return QStringLiteral("The configured update key (updatePublicKey) is not a valid key.");

    QFile signatureFile(signaturePath);
    if (!signatureFile.open(QIODevice::ReadOnly))
        return QStringLiteral("The downloaded program has no signature.");
    // A valid file needs about 90 bytes, so the limit keeps a large wrong file from being read
    // whole.
    const std::optional<QByteArray> signature = decodeSignatureFile(signatureFile.read(4096));
    if (!signature)
        return QStringLiteral("The signature of the downloaded program cannot be read.");

    QFile program(programPath);
    if (!program.open(QIODevice::ReadOnly))
        return QStringLiteral("The downloaded program cannot be read.");
    // Mapped rather than read, so that a large program is not copied into memory.
    const qint64 size = program.size();
    // An empty file cannot be mapped, so a null pointer means failure only when the size is above
    // zero.
    const uchar *bytes = size > 0 ? program.map(0, size) : nullptr;
    if (size > 0 && !bytes)
        return QStringLiteral("The downloaded program cannot be read.");
    static const char empty = 0;
    // An empty program still gets a valid pointer, with length 0. The mapping lasts only as long
    // as the QFile, which therefore has to outlive the verification.
    const QByteArrayView message(size > 0 ? reinterpret_cast<const char *>(bytes) : &empty, size);
    if (!verifyEd25519(*key, message, *signature))
        return QStringLiteral("The signature of the downloaded program does not match: the file is not the maker's.");
    return std::nullopt;
}

} // namespace tw
