/*
 * Loads or makes the maker's Ed25519 key and produces the signature files of a release with it. A
 * ReleaseSigningKey comes only from load() or generate(), which return one only once it holds a
 * key. Both kinds of signature file go through signatureFileOver(), which signs the file's bytes,
 * with or without a version prefix, by way of sign() and encodes the result. Failures come back as
 * an empty value, with the reason in `error` where the caller passed one.
 */
#include "online/release_signing.h"

#include "online/signature_check.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/pem.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tw {

// Owns the OpenSSL key. EVP_PKEY_free() accepts null, so a Key whose loading failed can be
// destroyed like any other.
struct ReleaseSigningKey::Key
{
    EVP_PKEY *pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

namespace {

// A private key file is a few hundred bytes.
constexpr qint64 maxKeyFileSize = 16 * 1024;

} // namespace

// The checks run from the path to the file to its access rights, and the first problem found is
// returned. On Unix the owner must be the effective user of this process.
std::optional<QString> signingKeyFileProblem(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("No signing key file is configured (signingKeyFile).");
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("The signing key file %1 does not exist.").arg(path);
#ifdef Q_OS_UNIX
    if (info.ownerId() != uint(::geteuid()))
        return QStringLiteral("The signing key file %1 belongs to another user.").arg(path);
    // Read and write for the owner only: a key that others may read is no longer the maker's alone.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // One bit for group or others is enough to refuse: mode 640 fails, 600 and 400 pass.
    if (info.permissions() & others)
        return QStringLiteral("The signing key file %1 may be read by others than its owner; "
                              "allow its owner alone to read it (chmod 600).")
            .arg(path);
#endif
    return std::nullopt;
}

ReleaseSigningKey::ReleaseSigningKey(std::unique_ptr<Key> key)
    : key_(std::move(key))
{
}

// Defined here because unique_ptr needs the complete Key to delete it, and the header only
// declares that type. A moved-from object has no key, so publicKeyBase64() and sign() must not be
// called on it.
ReleaseSigningKey::~ReleaseSigningKey() = default;
ReleaseSigningKey::ReleaseSigningKey(ReleaseSigningKey &&) noexcept = default;
ReleaseSigningKey &ReleaseSigningKey::operator=(ReleaseSigningKey &&) noexcept = default;

std::optional<ReleaseSigningKey> ReleaseSigningKey::load(const QString &path, QString *error)
{
    if (const std::optional<QString> problem = signingKeyFileProblem(path)) {
        if (error)
            *error = *problem;
        return std::nullopt;
    }
    QFile file(path);
    // The size limit is tested before reading, which also keeps the int conversion of the length
    // below in range.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxKeyFileSize) {
        if (error)
            *error = QStringLiteral("The signing key file %1 cannot be read.").arg(path);
        return std::nullopt;
    }
    QByteArray pem = file.readAll();
    // The BIO reads straight from `pem` without copying it, so `pem` must stay unchanged until the
    // key is parsed.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
    auto key = std::make_unique<Key>();
    if (bio)
        key->pkey = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    // Overwrites the key text once it is parsed, on the failing path as well.
    pem.fill(0);
    // Other key types parse well enough but are refused: the 32-byte and 64-byte buffers below fit
    // Ed25519 alone.
    if (!key->pkey || EVP_PKEY_get_id(key->pkey) != EVP_PKEY_ED25519) {
        if (error)
            *error = QStringLiteral("The signing key file %1 holds no Ed25519 private key.").arg(path);
        return std::nullopt;
    }
    return ReleaseSigningKey(std::move(key));
}

// Key and PEM text are made in memory first, so a failure there leaves no file behind.
std::optional<ReleaseSigningKey> ReleaseSigningKey::generate(const QString &path, QString *error)
{
    auto key = std::make_unique<Key>();
    key->pkey = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    // The null cipher means that the PEM text is written without a passphrase; the file's
    // permissions are what protects it.
    if (!key->pkey || !bio || PEM_write_bio_PrivateKey(bio.get(), key->pkey, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        if (error)
            *error = QStringLiteral("No key could be made.");
        return std::nullopt;
    }
    // `data` points into the BIO's own memory, so `bio` must live until the file is written.
    char *data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);

    // Made with owner-only permissions from the start, so the key is never readable by others,
    // not even for a moment; NewOnly keeps an existing key from being replaced.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (error)
            *error = QFileInfo::exists(path) ? QStringLiteral("%1 already exists; it is not replaced.").arg(path)
                                             : QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // flush() is part of the test because write() may only fill Qt's buffer, and a full disk would
    // show up later.
    const bool written = file.write(data, length) == length && file.flush();
    file.close();
    if (!written) {
        // Removes the partial file, which NewOnly would otherwise take for an existing key on the
        // next try. It was created by this call, so no older key is lost.
        QFile::remove(path);
        if (error)
            *error = QStringLiteral("%1 cannot be written.").arg(path);
        return std::nullopt;
    }
    return ReleaseSigningKey(std::move(key));
}

// The 32 raw bytes give 44 base64 characters; the result is empty if OpenSSL cannot supply them.
QString ReleaseSigningKey::publicKeyBase64() const
{
    unsigned char raw[32];
    size_t length = sizeof raw;
    if (EVP_PKEY_get_raw_public_key(key_->pkey, raw, &length) != 1)
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(raw), qsizetype(length)).toBase64());
}

// Returns an empty array on failure, which signatureFileOver() recognises by its size.
QByteArray ReleaseSigningKey::sign(QByteArrayView message) const
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char signature[64];
    size_t length = sizeof signature;
    // An empty view may hold a null pointer; this gives OpenSSL a valid address to go with the
    // length 0.
    static const char empty = 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(message.isEmpty() ? &empty : message.data());
    // The digest stays null because Ed25519 does its own hashing, and it needs the one-shot
    // EVP_DigestSign() rather than piecewise updates.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_->pkey) != 1
        || EVP_DigestSign(context.get(), signature, &length, bytes, size_t(message.size())) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char *>(signature), qsizetype(length));
}

std::optional<QByteArray> ReleaseSigningKey::signatureFileFor(const QString &path, QString *error) const
{
    return signatureFileOver(path, {}, error);
}

// The version text is checked before the file is opened, so a text that cannot be signed never
// reaches a signature.
std::optional<QByteArray> ReleaseSigningKey::versionSignatureFileFor(const QString &path, const QString &versionText,
                                                                     QString *error) const
{
    if (!isSignableVersionText(versionText)) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a version that can be signed: a decimal number such as 7.93 is needed.")
                         .arg(versionText);
        return std::nullopt;
    }
    return signatureFileOver(path, versionedMessagePrefix(versionText), error);
}

// An empty prefix selects the plain signature over the file alone; otherwise the prefix comes
// directly before the file's bytes.
std::optional<QByteArray> ReleaseSigningKey::signatureFileOver(const QString &path, const QByteArray &prefix,
                                                               QString *error) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Mapped rather than read: Ed25519 signs the whole file in one piece.
    const qint64 size = file.size();
    // An empty file cannot be mapped, so null is an error only when the size is above 0. The
    // mapping ends with `file`, which therefore has to outlive the signing.
    const uchar *bytes = size > 0 ? file.map(0, size) : nullptr;
    if (size > 0 && !bytes) {
        if (error)
            *error = QStringLiteral("%1 cannot be read.").arg(path);
        return std::nullopt;
    }
    const QByteArrayView fileBytes(reinterpret_cast<const char *>(bytes), size);
    QByteArray signature;
    if (prefix.isEmpty()) {
        signature = sign(fileBytes);
    } else {
        // The message must be one continuous block, so the versioned form copies the whole file
        // into memory behind the prefix.
        QByteArray message;
        message.reserve(prefix.size() + size);
        message.append(prefix).append(fileBytes);
        signature = sign(message);
    }
    if (signature.size() != 64) {
        if (error)
            *error = QStringLiteral("%1 could not be signed.").arg(path);
        return std::nullopt;
    }
    return encodeSignatureFile(signature);
}

} // namespace tw
