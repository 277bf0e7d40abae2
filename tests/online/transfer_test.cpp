/*
 * Tests the download of one file without a network: which names earn a status text, when a
 * response completes a command, and how the progress bar moves. A scripted client hands the
 * download a transfer whose length, bytes and success the test sends by hand. Time comes from a
 * fake clock, so the bar's 10 ms limit and the pause after a file are checked exactly.
 */
#include "online/transfer.h"

#include "support/fake_clock.h"
#include "support/fake_http_client.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(TransferStatus, EachEndpointNamesPicturesAndPrograms)
{
    struct Case
    {
        const char *name;
        TransferEndpoint endpoint;
        std::optional<QString> text;
    };
    const auto p = TransferEndpoint::EditorPanel;
    const auto s = TransferEndpoint::ServerTools;
    // The editor panel drops the extension of a picture or program name, while the server tools
    // show the name whole. Lists, layouts and thumbnails give no text, and ".TWL" shows that the
    // match is case-sensitive.
    const Case cases[] = {
        {"newprog.exe", p, QStringLiteral("Downloading newprog")},
        {"newprog.exe", s, QStringLiteral("Downloading newprog.exe")},
        {"ampico.twl", p, QStringLiteral("Downloading ampico")},
        {"ampico.twl", s, QStringLiteral("Downloading ampico.twl")},
        {"newprog-linux", p, QStringLiteral("Downloading newprog-linux")},
        {"files.txt", p, std::nullopt},
        {"version.txt", s, std::nullopt},
        {"ampico.txc", p, std::nullopt},
        {"ampico.gif", p, std::nullopt},
        {"ampico.TWL", p, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(downloadStatusText(QString::fromLatin1(c.name), c.endpoint, QStringLiteral("newprog-linux")), c.text) << c.name;
}

TEST(TransferFlags, OnlyAResponseOutsideDownloadModeCompletesACommand)
{
    // The first completion arrives in download mode and must leave commandDone unset; the same
    // call after the mode ends sets it.
    TransferFlags flags;
    flags.downloadMode = true;
    noteResponseCompleted(flags);
    EXPECT_FALSE(flags.commandDone);
    flags.downloadMode = false;
    noteResponseCompleted(flags);
    EXPECT_TRUE(flags.commandDone);
}

// A transfer whose bytes arrive when the test says, at the fake clock's times.
class ScriptedTransfer : public HttpTransfer
{
public:
    // Bytes flow only when a test sends them, so there is nothing to stop.
    void abort() override {}
    void announce(qint64 length)
    {
        // The length is stored before the signal goes out, so a slot that asks the transfer
        // already sees it.
        setAnnounced(length);
        Q_EMIT started(length);
    }
    void receive(qint64 bytes)
    {
        setReceived(received() + bytes);
        Q_EMIT progress(received());
    }
    void succeed() { finish(State::Succeeded); }
};

class ScriptedClient : public HttpClient
{
public:
    std::unique_ptr<HttpTransfer> get(const QUrl &, const QString &, const Limits &) override
    {
        auto t = std::make_unique<ScriptedTransfer>();
        // The caller takes ownership of the transfer, so this plain pointer is good only while the
        // caller keeps it alive.
        last = t.get();
        return t;
    }
    ScriptedTransfer *last = nullptr;
};

TEST(FileDownload, BarFollowsTheAnnouncedLengthAtMostEveryHundredthOfASecond)
{
    test::FakeClock clock;
    ScriptedClient client;
    TransferFlags flags;
    test::TempFolder folder;
    FileDownload download(client, clock, flags, {QUrl(QStringLiteral("http://h/f/")), folder.path(), TransferEndpoint::EditorPanel, {}, {}, 200});
    QList<qint64> maxima;
    QList<qint64> values;
    QObject::connect(&download, &FileDownload::barMaximum, [&](qint64 m) { maxima.append(m); });
    QObject::connect(&download, &FileDownload::barValue, [&](qint64 v) { values.append(v); });
    QSignalSpy finished(&download, &FileDownload::finished);

    download.start(QStringLiteral("ampico.twl"));
    EXPECT_TRUE(flags.downloadMode);
    ASSERT_NE(client.last, nullptr);
    client.last->announce(1000);
    // The bar's maximum is the announced length plus 10, here 1000 + 10.
    EXPECT_EQ(maxima.last(), 1010);
    // Drops what the announcement itself showed, so that only the values caused by received bytes
    // are counted.
    values.clear();
    client.last->receive(100); // at once: not shown
    clock.advance(5);
    client.last->receive(100); // 5 ms later: not shown
    clock.advance(6);
    client.last->receive(100); // 11 ms after the last show
    clock.advance(10);
    client.last->receive(100); // exactly 10 ms: not shown
    // Four lots of 100 arrived, but only the third came more than 10 ms after the last show, so
    // the single value is 300. The total of 400 is held back because exactly 10 ms is not enough.
    EXPECT_EQ(values, QList<qint64>{300});
    // The clock has not moved since the 400 was held back, so the 1000 expected below has to come
    // with the end of the transfer.
    client.last->receive(600);
    client.last->succeed();
    // The loop is bounded, so a signal that never comes fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 100 && finished.isEmpty(); ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(download.succeeded());
    EXPECT_EQ(values.last(), 1000);
    // The short pause after each file ran on the clock, not on the wall.
    ASSERT_FALSE(clock.waits().isEmpty());
    EXPECT_EQ(clock.waits().last().endMs - clock.waits().last().startMs, 200);
}

TEST(FileDownload, WithoutAnAnnouncedLengthTheBarRunsToTen)
{
    test::FakeClock clock;
    ScriptedClient client;
    TransferFlags flags;
    test::TempFolder folder;
    FileDownload download(client, clock, flags, {QUrl(QStringLiteral("http://h/f/")), folder.path(), TransferEndpoint::EditorPanel, {}, {}, 200});
    QList<qint64> maxima;
    QObject::connect(&download, &FileDownload::barMaximum, [&](qint64 m) { maxima.append(m); });
    download.start(QStringLiteral("files.txt"));
    // A length of -1 means none was announced; the maximum is then 0 + 10.
    client.last->announce(-1);
    EXPECT_EQ(maxima.last(), 10);
}

} // namespace
} // namespace tw
