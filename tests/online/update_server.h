#pragma once

// The update server script, started for one test on 127.0.0.1 and stopped with it.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace tw::test {

class UpdateServer
{
public:
    // Serves `folder`; each fault is "name=kind[:argument]" (see update_server.py). False
    // when the server did not come up within a few seconds.
    bool start(const QString &folder, const QStringList &faults = {});
    ~UpdateServer();

    int port() const { return port_; }
    // The update folder's address on this server.
    QString folderUrl() const;

private:
    QProcess process_;
    int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens.
int refusingPort();

} // namespace tw::test
