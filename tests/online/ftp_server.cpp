/*
 * Runs a Python FTP script as a child process and makes the self-signed certificate for it.
 * start() gets the certificate first, then launches the script and waits for one line on its
 * output, the port number that port() and hostText() report afterwards. The destructor kills a
 * server that is still running.
 */
#include "ftp_server.h"

#include <QFileInfo>

namespace tw::test {

FtpServer::FtpServer() = default;

FtpServer::~FtpServer()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool FtpServer::makeCertificate()
{
    // A second start() of the same object keeps its certificate, so a client told to trust it need
    // not be told again.
    if (QFileInfo::exists(certificateFile()))
        return true;
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    // The key is left without a passphrase, so the script can load it unattended. The address is
    // also given as subjectAltName, since TLS clients match an IP address against that.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                   dir_.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"), certificateFile()});
    if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0) {
        error_ = QStringLiteral("openssl: ") + QString::fromLocal8Bit(openssl.readAll());
        return false;
    }
    return true;
}

bool FtpServer::start(const QString &home, const Options &options)
{
    if (!makeCertificate())
        return false;
    QStringList arguments = {QStringLiteral(TARNWICK_FTP_SERVER_SCRIPT), home, QStringLiteral("--user"), options.user,
                             QStringLiteral("--password"), options.password, QStringLiteral("--lifetime"), QStringLiteral("120")};
    if (options.tls)
        arguments << QStringLiteral("--cert") << certificateFile() << QStringLiteral("--key")
                  << dir_.filePath(QStringLiteral("key.pem"));
    for (const QString &folder : options.readOnly)
        arguments << QStringLiteral("--readonly") << folder;
    // The script's errors go straight to the test's own error output, while its standard output
    // stays readable here for the port line.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The system's Python, where the Debian packages put pyftpdlib, ahead of any other on the path.
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    process_.start(python, arguments);
    if (!process_.waitForStarted(5000)) {
        error_ = QStringLiteral("python3 did not start");
        return false;
    }
    // Waits for a whole line, since a partly arrived one could give a shortened port number.
    while (!process_.canReadLine())
        if (!process_.waitForReadyRead(10000)) {
            error_ = QStringLiteral("the FTP server did not come up");
            return false;
        }
    // toInt() gives 0 for text that is not a number, so such a line counts as a failed start.
    port_ = process_.readLine().trimmed().toInt();
    return port_ > 0;
}

} // namespace tw::test
