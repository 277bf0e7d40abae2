// The server tools' command sequences over a fake FTP session: where a failing step stops a
// command, and what the maker is told.

#include "online/ui/server_tools_controller.h"
#include "online/ui/server_tools_window.h"

#include "support/fake_credential_store.h"
#include "support/fake_ftp_session.h"
#include "support/fake_http_client.h"
#include "support/fake_password_box.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tw {
namespace {

using Answer = MessageBoxes::Answer;
using Failure = FtpSession::Failure;

class ServerToolsSequences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.write(QStringLiteral("templates/ampico.twl"), "picture");
        folder.write(QStringLiteral("templates/ampico.txc"), "layout");
        folder.write(QStringLiteral("tarnwick"), "program");
        store.secrets.insert(QStringLiteral("uploadPassword:maker"), QStringLiteral("Secret-Pw-9"));
    }

    ServerToolsController &controller()
    {
        if (!controller_) {
            ServerToolsController::Setup setup;
            setup.folder = WorkingFolder(folder.path());
            setup.uploadHost = QStringLiteral("upload.example");
            setup.compareHost = QStringLiteral("compare.example:2121");
            setup.uploadUser = QStringLiteral("maker");
            setup.versionText = QStringLiteral("3.21");
            setup.programFile = folder.file(QStringLiteral("tarnwick"));
            setup.siteHost = QStringLiteral("site.example");
            setup.names = releaseNames(ReleasePlatform::Linux);
            setup.pauseMs = 0;
            controller_ = std::make_unique<ServerToolsController>(
                ServerToolsController::Seams{platform.messages, platform.clock, ftp, store, passwords, http}, setup);
            controller_->open();
        }
        return *controller_;
    }

    void settle()
    {
        QElapsedTimer waited;
        waited.start();
        while (controller().running() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(controller().running());
    }

    test::FakePlatform platform;
    test::FakeFtpSession ftp;
    test::FakeCredentialStore store;
    test::FakePasswordBox passwords;
    test::FakeHttpClient http;
    test::TempFolder folder;
    std::unique_ptr<ServerToolsController> controller_;
};

TEST_F(ServerToolsSequences, SendTheseFilesStopsAtTheFirstFailingStep)
{
    const QString dir = folder.path();
    const QStringList all = {
        QStringLiteral("LOGIN upload.example:21 maker"),
        QStringLiteral("CD public_html"),
        QStringLiteral("CD labels"),
        QStringLiteral("CD newfiles"),
        QStringLiteral("PUT %1/templates/ampico.twl ampico.twl").arg(dir),
        QStringLiteral("PUT %1/templates/ampico.txc ampico.txc").arg(dir),
        QStringLiteral("PUT %1/files.txt files.txt").arg(dir),
    };
    const QStringList titles = {
        QStringLiteral("Logging in to upload.example as maker failed."),
        QStringLiteral("\"CD public_html\" failed."),
        QStringLiteral("\"CD labels\" failed."),
        QStringLiteral("\"CD newfiles\" failed."),
        QStringLiteral("\"PUT templates/ampico.twl ampico.twl\" failed."),
        QStringLiteral("\"PUT templates/ampico.txc ampico.txc\" failed."),
        QStringLiteral("\"PUT files.txt files.txt\" failed."),
    };
    for (int failing = 0; failing < int(all.size()); ++failing) {
        SCOPED_TRACE(all[failing].toStdString());
        controller_.reset();
        ftp.commands.clear();
        platform.messages.clear();
        ftp.failAt(failing, Failure::Refused, QStringLiteral("The server answered: 550 Refused."));
        controller();
        controller_->window()->selectFiles({QStringLiteral("ampico.twl"), QStringLiteral("ampico.txc")});
        // "The FILES have been sent...." comes only before the file list's upload fails.
        if (failing == 6)
            platform.messages.script({Answer::Ok});
        platform.messages.script({Answer::Ok});

        controller_->window()->sendFilesButton().click();
        settle();

        EXPECT_EQ(ftp.commands, all.mid(0, failing + 1));
        const QStringList texts = platform.messages.texts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.last(), titles[failing] + QStringLiteral("\nThe server answered: 550 Refused.\nThe command stopped here."));
        EXPECT_EQ(texts.contains(QStringLiteral("The FILES have been sent....")), failing == 6);
        EXPECT_FALSE(texts.contains(QStringLiteral("files.txt has been sent...")));
        EXPECT_EQ(platform.messages.unusedAnswers(), 0);
        EXPECT_TRUE(controller_->window()->sendFilesButton().isEnabled());
        EXPECT_EQ(ftp.lastLogin.password, QStringLiteral("Secret-Pw-9"));
        EXPECT_TRUE(ftp.lastLogin.tls);
    }
}

TEST_F(ServerToolsSequences, CompareTellsOfAMissingConnectionOnlyWhenTheHostCannotBeReached)
{
    const struct
    {
        int failing;
        Failure failure;
        QString message;
    } cases[] = {
        {0, Failure::NoConnection, QStringLiteral("Unable to find internet connection!")},
        {0, Failure::LoginRefused,
         QStringLiteral("Logging in to compare.example:2121 as maker failed.\n530 no.\n"
                        "The user name or password was not accepted; the next command asks for the password again.\n"
                        "The command stopped here.")},
        {2, Failure::NoConnection, QStringLiteral("\"CD labels\" failed.\n530 no.\nThe command stopped here.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        controller_.reset();
        ftp.commands.clear();
        platform.messages.clear();
        ftp.failAt(c.failing, c.failure, QStringLiteral("530 no."));
        platform.messages.script({Answer::Ok});

        controller().compareWithServer();
        settle();

        EXPECT_EQ(platform.messages.texts(), QStringList{c.message});
        EXPECT_EQ(ftp.commands.size(), c.failing + 1);
        EXPECT_TRUE(http.requested().isEmpty());
    }
}

TEST_F(ServerToolsSequences, MissingConfigurationSendsNothing)
{
    ServerToolsController::Setup setup;
    setup.folder = WorkingFolder(folder.path());
    setup.uploadHost = QStringLiteral("ftp://upload.example/");
    setup.compareHost = QStringLiteral("upload.example");
    setup.uploadUser = QStringLiteral("maker");
    ServerToolsController bad(ServerToolsController::Seams{platform.messages, platform.clock, ftp, store, passwords, http}, setup);
    bad.open();
    platform.messages.script({Answer::Ok});

    bad.sendVersion();

    ASSERT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(platform.messages.texts()[0].contains(QStringLiteral("uploadHost")));
    EXPECT_TRUE(ftp.commands.isEmpty());
    EXPECT_EQ(store.reads, 0);
}

} // namespace
} // namespace tw
