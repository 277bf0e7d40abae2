/*
 * Decides whether a downloaded program may be installed, by an Ed25519 signature over the version
 * text, CR LF and the program's bytes. The final check goes through the key, the signature file,
 * the version text and the program in that order, and returns the first problem as text for the
 * user, or no value when all pass. Key and signature go through one strict base64 step that fixes
 * their decoded length. The message prefix must stay byte for byte as it was signed, or existing
 * signatures stop matching.
 */
#include "online/signature_check.h"

#include "document/value_forms.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>

#include <memory>

namespace tw {

namespace {

constexpr qsizetype keyLength = 32;
constexpr qsizetype signatureLength = 64;

// The length is tested on the decoded bytes, so a well-formed text of another size is refused too.
// 32 bytes take 44 base64 characters with padding, 64 bytes take 88.
std::optional<QByteArray> strictBase64(QByteArrayView text, qsizetype expectedLength)
{
    // By default Qt skips characters outside the base64 alphabet, so a damaged text could still
    // decode; this option makes it fail instead.
    const auto decoded = QByteArray::fromBase64Encoding(text.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != expectedLength)
        return std::nullopt;
    return decoded.decoded;
}

} // namespace

std::optional<QByteArray> decodePublicKey(const QString &base64)
{
    // Trimmed first, since strict decoding would refuse a blank around the configured text.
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
        text = text.first(end);
    }
    // The trim also takes the CR that the cut at the line feed leaves behind; strict decoding
    // would refuse it.
    return strictBase64(text.trimmed(), signatureLength);
}

QByteArray encodeSignatureFile(QByteArrayView signature)
{
    // 64 signature bytes give 88 characters plus CR LF, 90 bytes in all. The length is not tested
    // here, so the caller must pass a whole signature.
    return signature.toByteArray().toBase64() + "\r\n";
}

// Gives true just when OpenSSL returns exactly 1. It can also return a negative number on an
// error, which a plain truth test would take for success. The smart pointers free key and context
// on every return.
bool verifyEd25519(QByteArrayView publicKey, QByteArrayView message, QByteArrayView signature)
{
    if (publicKey.size() != keyLength || signature.size() != signatureLength)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(publicKey.data()),
                                    size_t(publicKey.size())),
        &EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The digest argument stays null because Ed25519 does its own hashing; OpenSSL refuses a
    // digest named here.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Ed25519 signs the message in one piece; there is no streaming form.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.data()), size_t(signature.size()),
                            reinterpret_cast<const unsigned char *>(message.data()), size_t(message.size()))
        == 1;
}

namespace {

std::optional<QString> keyProblem(const QString &publicKeyBase64, QByteArray *key)
{
    // A blank key is told apart from a malformed one, so that the user learns whether to set the
    // key or to correct it.
    if (publicKeyBase64.trimmed().isEmpty())
        return QStringLiteral("No update key (updatePublicKey) is configured, so the downloaded program cannot be checked.");
    const std::optional<QByteArray> decoded = decodePublicKey(publicKeyBase64);
    if (!decoded)
        return QStringLiteral("The configured update key (updatePublicKey) is not a valid key.");
    *key = *decoded;
    return std::nullopt;
}

// The signature of a signature file that is there; the reason when it cannot be read.
std::optional<QString> signatureProblem(QFile &file, QByteArray *signature)
{
    if (file.size() > maxSignatureFileSize)
        return QStringLiteral("The signature file of the downloaded program is too large (over 4 KB); "
                              "a signature is one short line.");
    // Reads at most 4097 bytes, so the read stays bounded even if the file has grown since its
    // size was tested.
    const std::optional<QByteArray> decoded = decodeSignatureFile(file.read(maxSignatureFileSize + 1));
    if (!decoded)
        return QStringLiteral("The signature of the downloaded program cannot be read.");
    *signature = *decoded;
    return std::nullopt;
}

// Verifies `prefix` followed by the program file's bytes; `mismatch` is the reason given when
// the signature is not over them.
std::optional<QString> verifyProgram(const QString &programPath, const QByteArray &prefix, const QByteArray &key,
                                     const QByteArray &signature, const QString &mismatch)
{
    QFile program(programPath);
    if (!program.open(QIODevice::ReadOnly))
        return QStringLiteral("The downloaded program cannot be read.");
    // Mapped rather than read, so that a large program is not copied into memory more than once.
    const qint64 size = program.size();
    // A mapping of zero bytes fails, so an empty file is not mapped and a null pointer means an
    // error just for a file with content.
    const uchar *bytes = size > 0 ? program.map(0, size) : nullptr;
    if (size > 0 && !bytes)
        return QStringLiteral("The downloaded program cannot be read.");
    static const char empty = 0;
    const QByteArrayView programBytes(size > 0 ? reinterpret_cast<const char *>(bytes) : &empty, size);
    // Ed25519 takes its message in one piece.
    QByteArray message;
    // Reserving the whole length first keeps the appends from growing the buffer and copying a
    // large program again.
    message.reserve(prefix.size() + size);
    message.append(prefix).append(programBytes);
    if (!verifyEd25519(key, message, signature))
        return mismatch;
    return std::nullopt;
}

} // namespace

QByteArray versionedMessagePrefix(const QString &versionText)
{
    // "2.5" becomes the five bytes 2, ., 5, CR, LF. A text that isSignableVersionText() accepts
    // holds no CR or LF, so the first CR LF marks where the version ends and the program begins.
    return versionText.toLatin1() + "\r\n";
}

bool isSignableVersionText(const QString &versionText)
{
    if (versionText.isEmpty() || versionText.size() > 32)
        return false;
    // isDigit() also accepts digits of other scripts, which Latin-1 cannot hold; the limit of 128
    // leaves 0 to 9. Dots pass here in any number, and parseNumber() has the last word on them.
    for (QChar c : versionText)
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.')
            return false;
    return parseNumber(versionText.toLatin1()).has_value();
}

std::optional<QString> versionedProgramProblem(const QString &programPath, const QString &versionSignaturePath,
                                               const QString &versionText, const QString &publicKeyBase64)
{
    QByteArray key;
    if (auto problem = keyProblem(publicKeyBase64, &key))
        return problem;
    QFile signatureFile(versionSignaturePath);
    if (!signatureFile.open(QIODevice::ReadOnly))
        return QStringLiteral("The release on the server carries no version signature (%1), which this version of "
                              "Tarnwick needs before it installs a program: the release must be signed again "
                              "(tarnwick-sign sign --version) and sent to the server again.")
            .arg(QFileInfo(versionSignaturePath).fileName());
    QByteArray signature;
    if (auto problem = signatureProblem(signatureFile, &signature))
        return problem;
    // Must come before the prefix is built, since the prefix relies on a text without line breaks.
    if (!isSignableVersionText(versionText))
        return QStringLiteral("The version file names no version that can be checked (%1).").arg(versionText);
    return verifyProgram(programPath, versionedMessagePrefix(versionText), key, signature,
                         QStringLiteral("The version signature of the downloaded program does not match: the file is "
                                        "not the maker's release of version %1.")
                             .arg(versionText));
}

} // namespace tw
