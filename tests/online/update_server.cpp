/*
 * Runs the Python update server as a child process for the length of a test. start() launches it
 * and waits until it prints its port, and folderUrl() builds the address from that port, so it
 * means something only after start() has returned true. The destructor kills a server that is
 * still running.
 */
#include "update_server.h"

#include <QTcpServer>

namespace tw::test {

bool UpdateServer::start(const QString &folder, const QStringList &faults)
{
    QStringList arguments = {QStringLiteral(TARNWICK_UPDATE_SERVER_SCRIPT), folder, QStringLiteral("--lifetime"),
                             QStringLiteral("120")};
    for (const QString &fault : faults)
        arguments << QStringLiteral("--fault") << fault;
    // Only standard output is captured, so the server's error messages reach the test log and
    // cannot be mistaken for the port line.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("python3"), arguments);
    if (!process_.waitForStarted(5000))
        return false;
    // Output may arrive in pieces, so this waits for a complete line before the port is read.
    while (!process_.canReadLine())
        if (!process_.waitForReadyRead(10000))
            return false;
    port_ = process_.readLine().trimmed().toInt();
    return port_ > 0;
}

UpdateServer::~UpdateServer()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString UpdateServer::folderUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/labels/newfiles/").arg(port_);
}

int refusingPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 9;
    const int port = probe.serverPort();
    // The system chose a free port for the probe; closing it leaves that number with no listener.
    probe.close();
    return port;
}

} // namespace tw::test
