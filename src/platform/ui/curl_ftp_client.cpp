/*
 * Runs one FTP operation at a time from the event loop. login(), changeFolder() and upload() check
 * the state and their arguments, then start() sets up an easy handle and the timer; poll() lets
 * curl work and hands the result to finishOperation(), which signals completed() or failed(). A
 * set easy_ means an operation is running. The login and the folder path are kept between
 * operations, so a successful login() has to come before the other two.
 */
#include "platform/ui/curl_ftp_client.h"

#include <QUrl>

#include <curl/curl.h>

namespace tw {

namespace {

// How often the multi handle is looked at while an operation runs.
constexpr int pollIntervalMs = 5;

// The header holds both handles as void pointers, so that its includers need no curl headers; the
// casts back are kept here.
CURLM *multiOf(void *handle)
{
    return static_cast<CURLM *>(handle);
}

CURL *easyOf(void *handle)
{
    return static_cast<CURL *>(handle);
}

// The three-digit code at the start of a server answer; 0 when there is none.
int answerCode(const QString &answer)
{
    if (answer.size() < 3)
        return 0;
    bool ok = false;
    // "550 No access" gives 550; a line that starts with letters gives 0.
    const int code = answer.first(3).toInt(&ok);
    return ok ? code : 0;
}

// Sorts curl's results into the kinds a caller can tell apart. A result not listed, such as a
// folder the server denies, counts as Refused.
FtpSession::Failure failureOf(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return FtpSession::Failure::NoConnection;
    case CURLE_LOGIN_DENIED:
        return FtpSession::Failure::LoginRefused;
    case CURLE_USE_SSL_FAILED:
        return FtpSession::Failure::NoTls;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        return FtpSession::Failure::Certificate;
    case CURLE_READ_ERROR:
        return FtpSession::Failure::LocalFile;
    default:
        return FtpSession::Failure::Refused;
    }
}

} // namespace

CurlFtpSession::CurlFtpSession(QObject *parent)
    : FtpSession(parent)
{
    // curl counts these calls, so each session matches its own with one curl_global_cleanup() in
    // the destructor.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    timer_.setInterval(pollIntervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &CurlFtpSession::poll);
}

CurlFtpSession::~CurlFtpSession()
{
    // A running operation is dropped here without a signal. The easy handle has to leave the multi
    // handle before either is freed.
    if (easy_) {
        curl_multi_remove_handle(multiOf(multi_), easyOf(easy_));
        curl_easy_cleanup(easyOf(easy_));
        easy_ = nullptr;
    }
    curl_multi_cleanup(multiOf(multi_));
    curl_global_cleanup();
}

void CurlFtpSession::login(const FtpLogin &login)
{
    if (running())
        return failLater(Failure::Refused, QStringLiteral("Another transfer is still running."));
    login_ = login;
    // Cleared before the attempt, so a failed login leaves no old session or folder to go on with.
    loggedIn_ = false;
    folder_.clear();
    start(Kind::Login, {}, {});
}

void CurlFtpSession::changeFolder(const QString &folder)
{
    if (running())
        return failLater(Failure::Refused, QStringLiteral("Another transfer is still running."));
    if (!loggedIn_)
        return failLater(Failure::NoConnection, QStringLiteral("Not logged in."));
    // Only a single step down is taken, which keeps folder_ a plain list of names. The way back up
    // is a new login().
    if (folder.isEmpty() || folder.contains(u'/') || folder.contains(u'\\') || folder == QLatin1String(".")
        || folder == QLatin1String(".."))
        return failLater(Failure::Refused, QStringLiteral("\"%1\" is not a folder name.").arg(folder));
    // folder_ itself changes only on success: if "img" is refused below "shop", the session still
    // stands in "shop".
    pendingFolder_ = folder_;
    pendingFolder_.append(folder);
    start(Kind::Folder, pendingFolder_, {});
}

void CurlFtpSession::upload(const QString &localPath, const QString &remoteName)
{
    if (running())
        return failLater(Failure::Refused, QStringLiteral("Another transfer is still running."));
    if (!loggedIn_)
        return failLater(Failure::NoConnection, QStringLiteral("Not logged in."));
    if (remoteName.isEmpty() || remoteName.contains(u'/') || remoteName.contains(u'\\'))
        return failLater(Failure::Refused, QStringLiteral("\"%1\" is not a file name.").arg(remoteName));
    // Opened before curl is involved, so an unreadable file is reported without any network
    // traffic. It stays open while readBody() feeds it to curl.
    body_.setFileName(localPath);
    if (!body_.open(QIODevice::ReadOnly))
        return failLater(Failure::LocalFile, QStringLiteral("%1 cannot be read: %2.").arg(localPath, body_.errorString()));
    start(Kind::Upload, folder_, remoteName);
}

void CurlFtpSession::abort()
{
    // With nothing running there is nothing to report, and no signal follows.
    if (!easy_)
        return;
    curl_multi_remove_handle(multiOf(multi_), easyOf(easy_));
    curl_easy_cleanup(easyOf(easy_));
    easy_ = nullptr;
    timer_.stop();
    body_.close();
    failLater(Failure::Refused, QStringLiteral("The transfer was stopped."));
}

// Percent-encodes each name by itself, so that only the separators stay slashes: the folder "my
// shop" and the file "a#1.gif" become "my%20shop/a%231.gif". An empty remoteName leaves the
// closing slash, which curl reads as a folder.
QString CurlFtpSession::address(const QStringList &path, const QString &remoteName) const
{
    QString url = QStringLiteral("ftp://%1:%2/").arg(login_.host).arg(login_.port);
    for (const QString &part : path)
        url += QString::fromLatin1(QUrl::toPercentEncoding(part)) + u'/';
    url += QString::fromLatin1(QUrl::toPercentEncoding(remoteName));
    return url;
}

void CurlFtpSession::start(Kind kind, const QStringList &path, const QString &remoteName)
{
    // Kept for finishOperation(), which acts on the kind; the old answer and error text are
    // cleared so that they cannot explain a new failure.
    kind_ = kind;
    lastAnswer_.clear();
    errorBuffer_[0] = 0;
    CURL *easy = curl_easy_init();
    if (!easy)
        return failLater(Failure::Refused, QStringLiteral("The FTP client could not be started."));

    // curl copies these strings as the options are set, so the arrays may end with this function.
    // errorBuffer_ is not copied and must stay in place as long as the handle.
    const QByteArray url = address(path, remoteName).toUtf8();
    const QByteArray user = login_.user.toUtf8();
    const QByteArray password = login_.password.toUtf8();
    const QByteArray caFile = login_.caFile.toLocal8Bit();
    // Whole seconds, rounded down: 2500 ms gives 2. The least is 1, because curl takes 0 as "use
    // the default" or "no limit".
    const long timeoutSeconds = std::max(1L, long(login_.timeoutMs / 1000));

    // The login goes in these options and never into the address, so no error text that
    // names the address can carry it.
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, password.constData());
    // CURLUSESSL_ALL demands TLS for commands and data alike; a server without it ends the
    // operation as NoTls instead of going on unencrypted.
    curl_easy_setopt(easy, CURLOPT_USE_SSL, long(login_.tls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl require that the certificate names this host.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlFtpSession::serverLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(login_.timeoutMs));
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeoutSeconds);
    // Under one byte a second for that time ends the operation. The whole transfer has no limit,
    // so a long upload may run while data flows.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
    // A missing folder is an error and is not created, so changeFolder() also tells whether the
    // folder exists.
    curl_easy_setopt(easy, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
    switch (kind) {
    case Kind::Login:
        // A new login is a new connection, whatever the cache holds.
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        break;
    case Kind::Folder:
        // A folder address without a transfer: curl changes into it and stops.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        break;
    case Kind::Upload:
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &CurlFtpSession::readBody);
        curl_easy_setopt(easy, CURLOPT_READDATA, this);
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(body_.size()));
        break;
    }

    // easy_ is set only once the handle is in, so a failure here leaves running() false.
    if (curl_multi_add_handle(multiOf(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        body_.close();
        return failLater(Failure::Refused, QStringLiteral("The FTP client could not be started."));
    }
    easy_ = easy;
    timer_.start();
}

void CurlFtpSession::poll()
{
    if (!easy_) {
        timer_.stop();
        return;
    }
    int stillRunning = 0;
    curl_multi_perform(multiOf(multi_), &stillRunning);
    int queued = 0;
    // The result is passed on by value because finishOperation() frees the handle behind the
    // message. The loop is left at once, since a slot may already have started the next operation.
    while (CURLMsg *message = curl_multi_info_read(multiOf(multi_), &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy_) {
            finishOperation(int(message->data.result));
            return;
        }
    }
}

void CurlFtpSession::finishOperation(int curlCode)
{
    const auto code = CURLcode(curlCode);
    // All is cleared away before a signal goes out, so that slots see running() false and can
    // start the next operation directly.
    curl_multi_remove_handle(multiOf(multi_), easyOf(easy_));
    curl_easy_cleanup(easyOf(easy_));
    easy_ = nullptr;
    timer_.stop();
    body_.close();

    if (code == CURLE_OK) {
        if (kind_ == Kind::Login)
            loggedIn_ = true;
        else if (kind_ == Kind::Folder)
            folder_ = pendingFolder_;
        setOutcome(Failure::None, {});
        Q_EMIT completed();
        return;
    }

    const Failure failure = failureOf(code);
    // FTP refusals start at 400: a last line "550 No access" is shown, while "250 OK" leaves the
    // word to curl.
    QString error;
    // The server's own refusal says most; a connection or TLS failure has no answer worth
    // showing, so curl's reason is given instead.
    if (answerCode(lastAnswer_) >= 400 && failure != Failure::NoConnection && failure != Failure::Certificate)
        error = QStringLiteral("The server answered: %1").arg(lastAnswer_);
    else if (errorBuffer_[0])
        error = QString::fromLocal8Bit(errorBuffer_).trimmed();
    else
        error = QString::fromLatin1(curl_easy_strerror(code));
    // After these a new login() is needed; a plain refusal keeps the login and the folder.
    if (failure == Failure::NoConnection || failure == Failure::LoginRefused || failure == Failure::NoTls
        || failure == Failure::Certificate)
        loggedIn_ = false;
    error = withoutSecret(error, login_.password);
    setOutcome(failure, error);
    Q_EMIT failed(failure, error);
}

void CurlFtpSession::failLater(Failure failure, const QString &error)
{
    const QString text = withoutSecret(error, login_.password);
    setOutcome(failure, text);
    // Queued, so the caller hears failed() only after its own call has returned; if the session is
    // destroyed first, the signal is dropped.
    QMetaObject::invokeMethod(
        this, [this, failure, text] { Q_EMIT failed(failure, text); }, Qt::QueuedConnection);
}

size_t CurlFtpSession::readBody(char *buffer, size_t size, size_t count, void *self)
{
    auto *session = static_cast<CurlFtpSession *>(self);
    const qint64 read = session->body_.read(buffer, qint64(size * count));
    if (read < 0)
        return CURL_READFUNC_ABORT;
    // Zero tells curl that the file has ended.
    return size_t(read);
}

size_t CurlFtpSession::serverLine(char *buffer, size_t size, size_t count, void *self)
{
    auto *session = static_cast<CurlFtpSession *>(self);
    const size_t length = size * count;
    const QString line = QString::fromUtf8(buffer, qsizetype(length)).trimmed();
    // Each line replaces the one before, so the last non-blank one remains for the error text, cut
    // to 300 characters.
    if (!line.isEmpty())
        session->lastAnswer_ = line.left(300);
    // Any other count would make curl end the transfer with an error.
    return length;
}

} // namespace tw
