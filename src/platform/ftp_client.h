#pragma once

// Uploading to the maker's web site over FTP: log in, change folders, send a file, each an
// operation that runs on its own while the windows keep running; whoever started it follows
// completed() or failed(). One operation at a time; the login and the folder are kept
// between operations, as an FTP connection keeps them.
//
// The password is given with the login and never appears in any text the session produces:
// not in an error, not in a server answer, not in an address.

#include <QObject>
#include <QString>

namespace tw {

struct FtpLogin
{
    QString host;
    int port = 21;
    QString user;
    QString password;
    // Explicit FTP over TLS for the commands and the data, with the server's certificate
    // checked; off only when the maker has switched it off (uploadTls=off).
    bool tls = true;
    // Certificates to trust instead of the system's (a test server's own certificate).
    QString caFile;
    // Nothing heard from the server for this long ends an operation as failed.
    int timeoutMs = 30'000;
};

class FtpSession : public QObject
{
    Q_OBJECT
public:
    enum class Failure {
        None,
        NoConnection,  // the host cannot be reached at all
        LoginRefused,  // the server refused the user name or password
        NoTls,         // the server offers no TLS while it is required
        Certificate,   // the server's certificate is not trusted for this host
        Refused,       // the server refused a command (missing folder, no permission, ...)
        LocalFile,     // the file to send cannot be read
    };

    using QObject::QObject;

    // Connects and logs in; any earlier login and folder are forgotten.
    virtual void login(const FtpLogin &login) = 0;
    // Changes into `folder`, a plain name inside the current folder ("CD labels").
    virtual void changeFolder(const QString &folder) = 0;
    // Sends the local file, streamed, under `remoteName` in the current folder.
    virtual void upload(const QString &localPath, const QString &remoteName) = 0;
    // Ends a running operation as failed.
    virtual void abort() = 0;

    virtual bool running() const = 0;
    virtual bool encrypted() const = 0;

    Failure failure() const { return failure_; }
    // Why the last operation failed, as the maker is told it: the server's answer where
    // there was one ("550 No such file or directory."), else what went wrong.
    const QString &error() const { return error_; }

Q_SIGNALS:
    // Emitted once per operation, from the event loop (never from inside the call).
    void completed();
    void failed(tw::FtpSession::Failure failure, const QString &error);

protected:
    void setOutcome(Failure failure, const QString &error)
    {
        failure_ = failure;
        error_ = error;
    }

private:
    Failure failure_ = Failure::None;
    QString error_;
};

// `text` with every occurrence of `secret` replaced by asterisks; the text itself when the
// secret is empty.
QString withoutSecret(QString text, const QString &secret);

} // namespace tw
