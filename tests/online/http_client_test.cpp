// The real HTTP client against the update server script on 127.0.0.1.

#include "platform/ui/qt_http_client.h"

#include "support/temp_folder.h"
#include "update_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace tw {
namespace {

// In these cases a redirect passes when the whole host name is equal, case ignored, and the scheme
// stays or rises from http to https. A change of port is taken with that rise (8080 to the default
// of https) but not within http (8080 to 8081), and a user name in the new address is refused.
TEST(HttpRedirects, SameHostOnlyAndNeverDownToHttp)
{
    struct Case
    {
        const char *from;
        const char *to;
        bool allowed;
    };
    const Case cases[] = {
        {"http://h.example/a", "http://h.example/b", true},
        {"http://h.example/a", "https://h.example/a", true},
        {"http://h.example:8080/a", "https://h.example/a", true},
        {"https://h.example/a", "http://h.example/a", false},
        {"http://h.example/a", "http://other.example/a", false},
        {"http://h.example/a", "http://h.example.evil/a", false},
        {"http://h.example:8080/a", "http://h.example:8081/a", false},
        {"http://H.Example/a", "http://h.example/b", true},
        {"http://h.example/a", "ftp://h.example/a", false},
        {"http://h.example/a", "http://user@h.example/a", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isAllowedRedirect(QUrl(QString::fromLatin1(c.from)), QUrl(QString::fromLatin1(c.to))), c.allowed)
            << c.from << " -> " << c.to;
}

// Each test gets its own folder, with srv/ as the server's side and work/ as the client's, and
// starts the server itself after writing the files.
class RealClient : public ::testing::Test
{
protected:
    // Fetches `name` into the working folder's "target.bin" and waits, bounded, for the end.
    HttpTransfer::State fetch(const QString &name, HttpClient::Limits limits = {})
    {
        auto transfer = http.get(QUrl(server.folderUrl() + name), folder.file(QStringLiteral("work/target.bin")), limits);
        bool finished = false;
        QObject::connect(transfer.get(), &HttpTransfer::finished, [&] { finished = true; });
        // WaitForMoreEvents sleeps until something happens; the timer wakes it every 10 ms, so the
        // 20 second limit is looked at even when the transfer has gone silent.
        QTimer heartbeat;
        heartbeat.start(10);
        QElapsedTimer waited;
        waited.start();
        while (!finished && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        EXPECT_TRUE(finished);
        // Copied out here because the transfer is destroyed on return.
        error = transfer->error();
        return transfer->state();
    }

    QByteArray target() const { return folder.read(QStringLiteral("work/target.bin")); }

    test::TempFolder folder;
    test::UpdateServer server;
    QtHttpClient http;
    QString error;
};

TEST_F(RealClient, WholeBodyTakesThePlaceOfTheOldFile)
{
    folder.write(QStringLiteral("srv/big.twl"), QByteArray(3'000'000, 'n'));
    folder.write(QStringLiteral("work/target.bin"), "old");
    ASSERT_TRUE(server.start(folder.file(QStringLiteral("srv"))));
    EXPECT_EQ(fetch(QStringLiteral("big.twl")), HttpTransfer::State::Succeeded) << error.toStdString();
    EXPECT_EQ(target(), QByteArray(3'000'000, 'n'));
    // target.bin alone in the folder means that no partial or temporary file is left next to it.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("work"))).entryList(QDir::Files), QStringList{QStringLiteral("target.bin")});
}

TEST_F(RealClient, FailedTransfersLeaveTheOldFileWhole)
{
    folder.write(QStringLiteral("srv/cut.twl"), QByteArray(100'000, 'c'));
    folder.write(QStringLiteral("srv/open.twl"), QByteArray(100'000, 'o'));
    folder.write(QStringLiteral("srv/capped.twl"), QByteArray(100'000, 'p'));
    folder.write(QStringLiteral("srv/slow.twl"), QByteArray(100, 's'));
    ASSERT_TRUE(server.start(folder.file(QStringLiteral("srv")),
                             {QStringLiteral("cut.twl=truncate"), QStringLiteral("open.twl=nolength"),
                              QStringLiteral("slow.twl=stall"), QStringLiteral("gone.twl=status:404")}));
    struct Case
    {
        const char *what;
        const char *name;
        qint64 cap;
        const char *says;
    };
    // Each case has one cause of failure: the cut body of 100,000 bytes stays below its cap of
    // 1,000,000, while the two capped ones exceed 50,000. capped.twl has no fault set and so
    // announces its length; open.twl does not, so its size shows only as the bytes arrive.
    const Case cases[] = {
        {"truncated", "cut.twl", 1'000'000, "incomplete"},
        {"announced length over the cap", "capped.twl", 50'000, "larger than the program accepts"},
        {"unannounced body over the cap", "open.twl", 50'000, "larger than the program accepts"},
        {"stalled", "slow.twl", 1'000'000, "stopped answering"},
        {"missing", "gone.twl", 1'000'000, "HTTP 404"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, so a file damaged by one case cannot affect the next.
        folder.write(QStringLiteral("work/target.bin"), "old");
        HttpClient::Limits limits;
        limits.maxBodyBytes = c.cap;
        // Well under the 20 seconds fetch() waits, so the stall is reported by the client and not
        // by the test's own limit.
        limits.stallTimeoutMs = 1000;
        EXPECT_EQ(fetch(QString::fromLatin1(c.name), limits), HttpTransfer::State::Failed);
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.says))) << error.toStdString();
        EXPECT_EQ(target(), QByteArray("old"));
        EXPECT_EQ(QDir(folder.file(QStringLiteral("work"))).entryList(QDir::Files), QStringList{QStringLiteral("target.bin")});
    }
}

// The counterpart of the capped open.twl: with no announced length there is nothing to compare the
// 70,000 bytes with, and the transfer must still count as complete.
TEST_F(RealClient, BodyWithoutAnnouncedLengthIsKeptWhole)
{
    folder.write(QStringLiteral("srv/open.twl"), QByteArray(70'000, 'o'));
    folder.write(QStringLiteral("work/target.bin"), "old");
    ASSERT_TRUE(server.start(folder.file(QStringLiteral("srv")), {QStringLiteral("open.twl=nolength")}));
    EXPECT_EQ(fetch(QStringLiteral("open.twl")), HttpTransfer::State::Succeeded) << error.toStdString();
    EXPECT_EQ(target(), QByteArray(70'000, 'o'));
}

} // namespace
} // namespace tw
