// The online update against a real HTTP server on 127.0.0.1, through the real client.

#include "online/ui/online_controller.h"
#include "online/ui/update_window.h"

#include "document/label_document.h"
#include "platform/ui/qt_http_client.h"
#include "signing.h"
#include "support/fake_label_links.h"
#include "support/fake_platform.h"
#include "support/fake_program_starter.h"
#include "support/temp_folder.h"
#include "update_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace tw {
namespace {

const QString connectFirst = QStringLiteral("Connect to the Internet then click <OK>\n\n"
                                             "NOTE: If you are using firewall software or other software that\n"
                                             "monitors your internet connection, it may be necessary for you\n"
                                             "to disable that software or make some changes in the settings\n"
                                             "to be able to download updates and new/revised templates.");
const QString completion = QStringLiteral("Download Complete!\n\nYou may disconnect from the internet at\nthis time if you wish.");

class UpdateAgainstServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.write(QStringLiteral("work/templates/ampico.twl"), QByteArray(12345, 'a'));
        folder.write(QStringLiteral("work/templates/ampico.txc"), "old layout");
        folder.write(QStringLiteral("work/templates/ampico.gif"), "old thumb");
        folder.write(QStringLiteral("work/") + names.versionFile, "local\r\n");
        folder.write(QStringLiteral("bin/tarnwick"), "running program");
        serve(QStringLiteral("files.txt"), "ampico.twl,12346\r\n");
        serveVersion(QStringLiteral("7.92"), 0);
        serveTemplate(QStringLiteral("ampico"), QByteArray(12346, 'b'));
        mainWindow.show();
    }

    void serve(const QString &name, const QByteArray &bytes) { folder.write(QStringLiteral("srv/") + name, bytes); }
    void serveVersion(const QString &text, qint64 length)
    {
        serve(names.versionFile, text.toLatin1() + "\r\n " + QByteArray::number(length) + " \r\n");
    }
    void serveTemplate(const QString &base, const QByteArray &picture)
    {
        serve(base + QStringLiteral(".twl"), picture);
        serve(base + QStringLiteral(".txc"), "new layout of " + base.toLatin1());
        serve(base + QStringLiteral(".gif"), "new thumb of " + base.toLatin1());
    }
    void serveProgram(const QByteArray &program)
    {
        serveVersion(QStringLiteral("7.93"), program.size());
        serve(names.program, program);
        serve(names.signature, key.signatureFile(program));
    }

    // Starts the server with these faults; the update folder's address follows it.
    void startServer(const QStringList &faults = {})
    {
        ASSERT_TRUE(server.start(folder.file(QStringLiteral("srv")), faults)) << "the update server did not start";
        updateUrl = server.folderUrl();
    }

    OnlineController &controller()
    {
        if (!controller_) {
            OnlineController::Setup setup;
            setup.folder = WorkingFolder(folder.file(QStringLiteral("work")));
            setup.updateUrl = updateUrl;
            setup.updatePublicKey = publicKey;
            setup.programVersion = QStringLiteral("7.92");
            setup.programFile = folder.file(QStringLiteral("bin/tarnwick"));
            setup.replacerFile = folder.file(QStringLiteral("bin/tarnwick-replace"));
            setup.names = names;
            setup.limits.stallTimeoutMs = 1500;
            controller_ = std::make_unique<OnlineController>(
                session, OnlineController::Seams{platform.messages, platform.clock, http, starter, beeper}, setup,
                leave);
            // As the application wires it.
            QObject::connect(controller_.get(), &OnlineController::mainWindowShown, &mainWindow, [this](bool shown) {
                mainWindow.setVisible(shown);
                if (shown)
                    mainWindow.setEnabled(true);
            });
        }
        return *controller_;
    }

    // Real bytes take real time: runs the events, bounded, until the command rests.
    void settle()
    {
        QTimer heartbeat;
        heartbeat.start(10);
        QElapsedTimer waited;
        waited.start();
        while (controller().running() && !controller().choosing() && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ASSERT_TRUE(!controller().running() || controller().choosing()) << "the update did not come to rest";
    }

    void checkAndDownload()
    {
        controller().openOnlineUpdates();
        settle();
        if (controller().choosing()) {
            controller().window()->beginButton().click();
            settle();
        }
    }

    QString lastMessage() const { return platform.messages.texts().value(platform.messages.texts().size() - 1); }

    void expectEndedWithNothingReplaced()
    {
        EXPECT_FALSE(controller().running());
        EXPECT_FALSE(controller().window()->isVisible());
        EXPECT_TRUE(mainWindow.isVisible());
        EXPECT_EQ(folder.read(QStringLiteral("work/templates/ampico.twl")), QByteArray(12345, 'a'));
        EXPECT_EQ(folder.read(QStringLiteral("work/templates/ampico.txc")), QByteArray("old layout"));
        EXPECT_EQ(folder.read(QStringLiteral("work/templates/ampico.gif")), QByteArray("old thumb"));
        EXPECT_TRUE(starter.started.isEmpty());
    }

    test::FakePlatform platform;
    QtHttpClient http;
    test::FakeProgramStarter starter;
    test::FakeBeeper beeper;
    test::TempFolder folder;
    test::SigningKey key;
    test::UpdateServer server;
    QString publicKey = key.publicKeyBase64();
    QString updateUrl;
    ReleaseNames names = releaseNames(ReleasePlatform::Linux);
    LabelSession session;
    QWidget mainWindow;
    test::FakeLeaveQuestion leave;
    std::unique_ptr<OnlineController> controller_;
};

TEST_F(UpdateAgainstServer, InstallsAnUpdatedTemplateAndHandsOverACheckedProgram)
{
    serveProgram(QByteArray(200000, 'p'));
    startServer();
    QSignalSpy handOver(&controller(), &OnlineController::programHandOver);
    platform.messages.expect(connectFirst).expect(completion);
    checkAndDownload();
    EXPECT_EQ(folder.read(QStringLiteral("work/templates/ampico.twl")), QByteArray(12346, 'b'));
    EXPECT_EQ(folder.read(QStringLiteral("work/templates/ampico.txc")), QByteArray("new layout of ampico"));
    EXPECT_EQ(folder.read(QStringLiteral("work/templates/ampico.gif")), QByteArray("new thumb of ampico"));
    EXPECT_EQ(folder.read(QStringLiteral("work/") + names.program), QByteArray(200000, 'p'));
    EXPECT_EQ(handOver.count(), 1);
    EXPECT_EQ(starter.started.size(), 1);
    EXPECT_EQ(lastMessage(), completion);
    EXPECT_EQ(controller().window()->overallBar().maximum(), 2);
    // The per-file bar ends on the last file's length (the signature's), under a maximum of
    // that length + 10.
    EXPECT_EQ(controller().window()->fileBar().value(), 90);
    EXPECT_EQ(controller().window()->fileBar().maximum(), 100);
}

TEST_F(UpdateAgainstServer, ASameHostRedirectIsFollowed)
{
    serve(QStringLiteral("moved.txt"), "ampico.twl,12346\r\n");
    startServer({QStringLiteral("files.txt=redirect:/labels/elsewhere/moved.txt")});
    platform.messages.expect(connectFirst).expect(completion);
    checkAndDownload();
    EXPECT_EQ(lastMessage(), completion);
    EXPECT_EQ(folder.read(QStringLiteral("work/templates/ampico.twl")), QByteArray(12346, 'b'));
}

TEST_F(UpdateAgainstServer, ServerFaultsEndWithTheMainWindowBackAndNoTemplateReplaced)
{
    struct Case
    {
        const char *what;
        QStringList faults;
        const char *says;
        QString box;
    };
    const QString listFailed = QStringLiteral("The list of files on the server (files.txt) could not be fetched: ");
    const QString unchanged = QStringLiteral("\n\nNo template has been changed.");
    const QString leftAsTheyWere = QStringLiteral("These templates could not be downloaded and were left as they were:\n\n");
    const Case cases[] = {
        {"files.txt missing", {QStringLiteral("files.txt=status:404")}, "HTTP 404", listFailed + "HTTP 404." + unchanged},
        {"server error", {QStringLiteral("files.txt=status:500")}, "HTTP 500", listFailed + "HTTP 500." + unchanged},
        // The server sends half of the 18 bytes of the list.
        {"truncated list", {QStringLiteral("files.txt=truncate")}, "incomplete",
         listFailed + "the file arrived incomplete (9 of 18 bytes)." + unchanged},
        {"stalled list", {QStringLiteral("files.txt=stall")}, "stopped answering",
         listFailed + "the server stopped answering." + unchanged},
        {"redirect to another host", {QStringLiteral("files.txt=redirect:http://localhost:1/labels/newfiles/files.txt")},
         "another address",
         listFailed + "the server sent the request to another address (http://localhost:1/labels/newfiles/files.txt)."
             + unchanged},
        {"version file missing", {names.versionFile + QStringLiteral("=status:404")}, "version file",
         QStringLiteral("The version file on the server could not be fetched: HTTP 404.") + unchanged},
        {"picture truncated", {QStringLiteral("ampico.twl=truncate")}, "ampico.twl: the file arrived incomplete",
         leftAsTheyWere + "ampico.twl: the file arrived incomplete (6173 of 12346 bytes)"},
        {"layout missing", {QStringLiteral("ampico.txc=status:404")}, "ampico.txc: HTTP 404", leftAsTheyWere + "ampico.txc: HTTP 404"},
        {"thumbnail stalled", {QStringLiteral("ampico.gif=stall")}, "ampico.gif: the server stopped answering",
         leftAsTheyWere + "ampico.gif: the server stopped answering"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        controller_.reset();
        test::UpdateServer faulty;
        ASSERT_TRUE(faulty.start(folder.file(QStringLiteral("srv")), c.faults));
        updateUrl = faulty.folderUrl();
        platform.messages.clear();
        platform.messages.expect(connectFirst).expect(c.box);
        checkAndDownload();
        EXPECT_TRUE(lastMessage().contains(QString::fromLatin1(c.says))) << lastMessage().toStdString();
        expectEndedWithNothingReplaced();
        EXPECT_EQ(folder.read(QStringLiteral("work/") + names.versionFile), QByteArray("local\r\n"));
    }
}

TEST_F(UpdateAgainstServer, RefusedConnection)
{
    updateUrl = QStringLiteral("http://127.0.0.1:%1/labels/newfiles/").arg(test::refusingPort());
    // The failure box carries the system's own words for the refusal.
    platform.messages.expect(connectFirst).script({MessageBoxes::Answer::Ok});
    checkAndDownload();
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("The list of files on the server (files.txt) could not be fetched")))
        << lastMessage().toStdString();
    expectEndedWithNothingReplaced();
}

TEST_F(UpdateAgainstServer, EmptyOrRefusedListsOfferNothing)
{
    struct Case
    {
        const char *what;
        QByteArray list;
        QString says;
    };
    const Case cases[] = {
        {"empty list", "", QStringLiteral("No New Files to Download")},
        {"refused names",
         "../ampico.twl,12346\r\ntemplates/ampico.twl,1\r\ntemplates\\ampico.twl,1\r\nC:ampico.twl,1\r\n"
         "huge.twl,99999999999\r\nampico (old).twl,1\r\n",
         QStringLiteral("No New Files to Download\n\n6 entries of the server's list were passed over: "
                        "their names or sizes are not accepted.")},
    };
    startServer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        controller_.reset();
        serve(QStringLiteral("files.txt"), c.list);
        platform.messages.expect(connectFirst).expect(c.says);
        checkAndDownload();
        EXPECT_EQ(lastMessage(), c.says);
        expectEndedWithNothingReplaced();
        EXPECT_FALSE(folder.exists(QStringLiteral("ampico.twl")));
        EXPECT_FALSE(folder.exists(QStringLiteral("work/templates/templates")));
    }
}

TEST_F(UpdateAgainstServer, ProgramThatFailsItsCheckIsNotInstalled)
{
    const QByteArray program(5000, 'p');
    struct Case
    {
        const char *what;
        std::function<void()> arrange;
        const char *says;
        QString box;
    };
    const QString refused = QStringLiteral("The new program has not been installed: ");
    const QString deleted = QStringLiteral("\n\nThe downloaded file has been deleted; Tarnwick goes on running as before.");
    const Case cases[] = {
        {"tampered", [&] { serve(names.program, QByteArray(5000, 'q')); }, "does not match",
         refused + "The signature of the downloaded program does not match: the file is not the maker's." + deleted},
        {"no signature", [&] { QFile::remove(folder.file(QStringLiteral("srv/") + names.signature)); }, "no signature",
         refused + "The downloaded program has no signature." + deleted},
        {"no key", [&] { publicKey.clear(); }, "updatePublicKey",
         refused + "No update key (updatePublicKey) is configured, so the downloaded program cannot be checked." + deleted},
        {"truncated", [&] { serve(QStringLiteral("files.txt"), ""); }, "incomplete",
         QStringLiteral("The new program could not be downloaded: the file arrived incomplete (2500 of 5000 bytes).\n\n"
                        "It has not been installed; Tarnwick goes on running as before.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        controller_.reset();
        publicKey = key.publicKeyBase64();
        serve(QStringLiteral("files.txt"), "");
        serveProgram(program);
        c.arrange();
        test::UpdateServer s;
        ASSERT_TRUE(s.start(folder.file(QStringLiteral("srv")),
                            std::string_view(c.what) == "truncated" ? QStringList{names.program + QStringLiteral("=truncate")}
                                                                    : QStringList{}));
        updateUrl = s.folderUrl();
        QSignalSpy handOver(&controller(), &OnlineController::programHandOver);
        platform.messages.expect(connectFirst).expect(c.box);
        checkAndDownload();
        EXPECT_TRUE(lastMessage().contains(QString::fromLatin1(c.says))) << lastMessage().toStdString();
        EXPECT_EQ(handOver.count(), 0);
        EXPECT_FALSE(folder.exists(QStringLiteral("work/") + names.program));
        expectEndedWithNothingReplaced();
    }
}

} // namespace
} // namespace tw
