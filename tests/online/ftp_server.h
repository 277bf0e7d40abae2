#pragma once

// The FTP test server (pyftpdlib), started for one test on 127.0.0.1 and stopped with it,
// with a certificate for 127.0.0.1 that the test makes.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tw::test {

class FtpServer
{
public:
    struct Options
    {
        bool tls = true;
        QString user = QStringLiteral("maker");
        QString password = QStringLiteral("Pa55-w0rd!");
        // Folders below the home where the user may read but not write.
        QStringList readOnly;
    };

    FtpServer();
    ~FtpServer();

    // Serves `home`. False when the certificate or the server could not be made within a few
    // seconds; error() says why.
    bool start(const QString &home, const Options &options);
    bool start(const QString &home) { return start(home, Options()); }
    int port() const { return port_; }
    QString hostText() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    // The server's certificate, the only one the client is to trust.
    QString certificateFile() const { return dir_.filePath(QStringLiteral("cert.pem")); }
    // What the client is told to trust: the certificate, or nothing after clearTrust() (the
    // system's certificates alone, which do not know it).
    QString trustedCertificates() const { return trusted_ ? certificateFile() : QString(); }
    void clearTrust() { trusted_ = false; }
    const QString &error() const { return error_; }

private:
    bool makeCertificate();

    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
    bool trusted_ = true;
    QString error_;
};

} // namespace tw::test
