// The real credential store (QtKeychain over the Secret Service) against a gnome-keyring
// started for this test on a private session bus, with a fresh keyring in a temporary home.

#include "platform/credential_store.h"

#include "support/temp_folder.h"
#include "platform/ui/keychain_credential_store.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace tw {
namespace {

// Runs a private dbus-daemon and a gnome-keyring-daemon that is its client. Both live as long as
// this object, so it must outlive the programs that use the returned address.
class SecretService
{
public:
    ~SecretService()
    {
        // The keyring goes before the bus it is connected to. kill() only sends the signal; the
        // wait, of up to five seconds, lets each process end before the home folder is removed.
        for (QProcess *process : {&keyring_, &bus_})
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
    }

    // The bus address once both run; empty, with the reason in error, otherwise.
    QString start(const QString &home)
    {
        // --nofork keeps the daemon this object's direct child, so that kill() reaches it, and
        // --print-address=1 puts the address on standard output, which is what waitForReadyRead()
        // waits for.
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                    QStringLiteral("--address=unix:path=") + home + QStringLiteral("/bus")});
        if (!bus_.waitForStarted(5000) || !bus_.waitForReadyRead(10000)) {
            error = QStringLiteral("dbus-daemon did not start");
            return {};
        }
        // The printed line is used, not the path passed above, since the daemon adds its own
        // identifier to the address; trimmed() drops the line end.
        const QString address = QString::fromLocal8Bit(bus_.readLine()).trimmed();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        // With these folders below the temporary home the daemon makes a fresh keyring there and
        // leaves the one of the user who runs the test alone.
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        keyring_.setProcessEnvironment(environment);
        keyring_.start(QStringLiteral("gnome-keyring-daemon"),
                       {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
        if (!keyring_.waitForStarted(5000)) {
            error = QStringLiteral("gnome-keyring-daemon did not start");
            return {};
        }
        // The new login keyring's password, on standard input.
        keyring_.write("test-keyring-password");
        keyring_.waitForBytesWritten(5000);
        // With --unlock the daemon reads the password up to the end of its input, so it would go
        // on waiting if the channel stayed open.
        keyring_.closeWriteChannel();
        // It prints nothing in the foreground; it is up once it owns the Secret Service's name.
        QElapsedTimer waited;
        waited.start();
        while (!ownsSecretService(address)) {
            // Stops early when the daemon has ended, since the name will then not appear. The ten
            // seconds are looked at between polls, and one poll may itself take up to five.
            if (waited.elapsed() > 10000 || keyring_.state() == QProcess::NotRunning) {
                error = QStringLiteral("gnome-keyring-daemon did not come up: ")
                    + QString::fromLocal8Bit(keyring_.readAllStandardError());
                return {};
            }
            QThread::msleep(50);
        }
        return address;
    }

    QString error;

private:
    // Asks the bus itself through dbus-send whether anyone owns the name. A failed start, a
    // timeout or an error reply all count as not yet, so the caller simply asks again.
    static bool ownsSecretService(const QString &address)
    {
        QProcess ask;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        ask.setProcessEnvironment(environment);
        ask.start(QStringLiteral("dbus-send"),
                  {QStringLiteral("--session"), QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("--print-reply"),
                   QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                   QStringLiteral("string:org.freedesktop.secrets")});
        return ask.waitForFinished(5000) && ask.readAllStandardOutput().contains("boolean true");
    }

    QProcess bus_;
    QProcess keyring_;
};

// Runs the event loop until done() holds or 20 seconds have passed, as the store's callbacks
// arrive through it. done() is asked once more at the end, so a result that came in the last turn
// still counts.
template <typename Done>
bool waitFor(const Done &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The store's bus connection ends the program when its bus goes away (GLib's rule for the
// session bus), so the store runs in a child test program that ends while the bus still
// runs; this test owns the bus and the keyring and stops them afterwards.
TEST(KeychainCredentialStore, KeepsReadsAndForgetsTheUploadPassword)
{
    const bool ci = qEnvironmentVariable("CI") == QLatin1String("true");
    if (QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
        // With CI set to "true" a missing daemon fails the test, so it cannot drop out there
        // unnoticed; elsewhere it is skipped.
        if (ci)
            FAIL() << "gnome-keyring-daemon and dbus-daemon are needed (scripts/install-deps.sh installs them)";
        GTEST_SKIP() << "no gnome-keyring-daemon or dbus-daemon on this machine";
    }
    // Declared before the service, so it is destroyed after it: the daemons are stopped before
    // their folder is removed.
    test::TempFolder home;
    SecretService service;
    const QString address = service.start(home.path());
    ASSERT_FALSE(address.isEmpty()) << service.error.toStdString();

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    environment.insert(QStringLiteral("TARNWICK_SECRET_HOME"), home.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Starts this same executable again with a filter for the one test below. Its DISABLED_ prefix
    // keeps it out of ordinary runs, hence the extra flag.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=KeychainCredentialStoreOnTheBus.DISABLED_*")});
    ASSERT_TRUE(child.waitForFinished(60000)) << "the store's test program did not end";
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // gtest also ends with 0 when the filter matches nothing, so the exit code alone would not
    // prove that the test ran.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();

    // Nothing of it landed in a plain file of the home but the keyring's own encrypted one.
    QDirIterator files(home.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(file.readAll().contains("Pa55-w0rd!")) << path.toStdString();
        }
    }
}

// Run only by the test above, on its bus.
TEST(KeychainCredentialStoreOnTheBus, DISABLED_WritesReadsAndDeletes)
{
    // The parent test sets TARNWICK_SECRET_HOME; without this check the test could write to the
    // real keyring of whoever runs it.
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("TARNWICK_SECRET_HOME")) << "run by KeychainCredentialStore only";
    KeychainCredentialStore store(QStringLiteral("Tarnwick test"));
    const QString key = QStringLiteral("uploadPassword:maker");

    std::optional<CredentialStore::ReadResult> read;
    store.readSecret(key, [&](const CredentialStore::ReadResult &r) { read = r; });
    ASSERT_TRUE(waitFor([&] { return read.has_value(); }));
    EXPECT_EQ(read->status, CredentialStore::Status::NotFound) << read->error.toStdString();

    std::optional<bool> written;
    QString writeError;
    store.writeSecret(key, QStringLiteral("Pa55-w0rd!"), [&](bool ok, const QString &error) {
        written = ok;
        writeError = error;
    });
    ASSERT_TRUE(waitFor([&] { return written.has_value(); }));
    ASSERT_TRUE(*written) << writeError.toStdString();

    // Without the reset has_value() would still be true from the first read, and the checks would
    // look at that old result.
    read.reset();
    store.readSecret(key, [&](const CredentialStore::ReadResult &r) { read = r; });
    ASSERT_TRUE(waitFor([&] { return read.has_value(); }));
    EXPECT_EQ(read->status, CredentialStore::Status::Found) << read->error.toStdString();
    EXPECT_EQ(read->secret, QStringLiteral("Pa55-w0rd!"));

    std::optional<bool> deleted;
    store.deleteSecret(key, [&](bool ok, const QString &) { deleted = ok; });
    ASSERT_TRUE(waitFor([&] { return deleted.has_value(); }));
    EXPECT_TRUE(*deleted);
    read.reset();
    store.readSecret(key, [&](const CredentialStore::ReadResult &r) { read = r; });
    ASSERT_TRUE(waitFor([&] { return read.has_value(); }));
    EXPECT_EQ(read->status, CredentialStore::Status::NotFound);
}

} // namespace
} // namespace tw
