// The maker's server tools against a real FTP server with TLS (pyftpdlib) and the real HTTP
// update server on 127.0.0.1, through the real curl session; only the message boxes, the
// password box and the credential store are fakes.

#include "online/ui/server_tools_controller.h"
#include "online/ui/server_tools_window.h"

#include "online/release_signing.h"
#include "online/signature_check.h"
#include "online/update_lists.h"
#include "platform/ui/curl_ftp_client.h"
#include "platform/ui/qt_http_client.h"
#include "ftp_server.h"
#include "signing.h"
#include "support/fake_credential_store.h"
#include "support/fake_password_box.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "update_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace tw {
namespace {

using Answer = MessageBoxes::Answer;
using Icon = MessageBoxes::Icon;

const QString password = QStringLiteral("Pa55-w0rd!");
const QString newfiles = QStringLiteral("home/public_html/labels/newfiles/");

QStringList itemsOf(const QListWidget &list)
{
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names.append(list.item(i)->text());
    return names;
}

class ServerToolsAgainstServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.write(QStringLiteral("home/public_html/labels/newfiles/.keep"), {});
        work(QStringLiteral("templates/ampico.twl"), QByteArray(1200, 'a'));
        work(QStringLiteral("templates/ampico.txc"), "layout");
        work(QStringLiteral("templates/ampico.gif"), "thumb");
        work(QStringLiteral("templates/Case.twl"), QByteArray(30, 'c'));
        work(QStringLiteral("templates/Case.txc"), "layout");
        work(QStringLiteral("templates/same.twl"), QByteArray(40, 's'));
        work(QStringLiteral("templates/same.txc"), "layout");
        work(QStringLiteral("templates/sized.twl"), QByteArray(50, 'z'));
        work(QStringLiteral("templates/sized.gif"), "thumb");
        work(QStringLiteral("templates/amp_s3_01.twl"), QByteArray(60, 'p'));
        work(QStringLiteral("templates/amp_s3_01.txc"), "layout");
        folder.write(QStringLiteral("bin/tarnwick"), QByteArray("the program, release 3.21\n").repeated(40));
        store.secrets.insert(QStringLiteral("uploadPassword:maker"), password);
    }

    void work(const QString &relative, const QByteArray &bytes) { folder.write(QStringLiteral("work/") + relative, bytes); }

    void startFtp(const test::FtpServer::Options &options = {})
    {
        // A fresh server each time, with the certificate the client is to trust.
        ftp = std::make_unique<test::FtpServer>();
        ASSERT_TRUE(ftp->start(folder.file(QStringLiteral("home")), options)) << ftp->error().toStdString();
        host = ftp->hostText();
    }
    void startHttp() { ASSERT_TRUE(http.start(folder.file(newfiles))) << "the update server did not start"; }

    ServerToolsController &controller()
    {
        if (!controller_) {
            ServerToolsController::Setup setup;
            setup.folder = WorkingFolder(folder.file(QStringLiteral("work")));
            setup.uploadHost = host;
            setup.compareHost = compareHost.isEmpty() ? host : compareHost;
            setup.uploadUser = QStringLiteral("maker");
            setup.uploadTls = tls;
            setup.signingKeyFile = keyFile;
            setup.versionText = QStringLiteral("3.21");
            setup.programFile = folder.file(QStringLiteral("bin/tarnwick"));
            setup.updateUrl = http.port() > 0 ? http.folderUrl() : QStringLiteral("http://127.0.0.1:9/labels/newfiles/");
            setup.caFile = ftp ? ftp->trustedCertificates() : QString();
            setup.names = releaseNames(ReleasePlatform::Linux);
            setup.pauseMs = 0;
            setup.ftpTimeoutMs = 10'000;
            controller_ = std::make_unique<ServerToolsController>(
                ServerToolsController::Seams{platform.messages, platform.clock, session, store, passwords, httpClient}, setup);
            controller_->open();
        }
        return *controller_;
    }
    ServerToolsWindow &window() { return *controller().window(); }

    // Real bytes take real time: runs the events, bounded, until the command has ended.
    void settle()
    {
        QTimer heartbeat;
        heartbeat.start(10);
        QElapsedTimer waited;
        waited.start();
        while (controller().running() && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ASSERT_FALSE(controller().running()) << "the command did not end";
    }
    void click(QPushButton &button)
    {
        button.click();
        settle();
    }

    QString makeKey(const QString &name)
    {
        QString error;
        const auto key = ReleaseSigningKey::generate(folder.file(name), &error);
        EXPECT_TRUE(key) << error.toStdString();
        return key ? key->publicKeyBase64() : QString();
    }

    QStringList everyTextShown()
    {
        QStringList texts = platform.messages.texts() + passwords.prompts;
        for (int line = 1; line <= 6; ++line)
            texts.append(window().statusLine(line).text());
        return texts;
    }

    test::FakePlatform platform;
    test::FakeCredentialStore store;
    test::FakePasswordBox passwords;
    CurlFtpSession session;
    QtHttpClient httpClient;
    test::TempFolder folder;
    std::unique_ptr<test::FtpServer> ftp;
    test::UpdateServer http;
    QString host;
    QString compareHost;
    bool tls = true;
    QString keyFile;
    std::unique_ptr<ServerToolsController> controller_;
};

TEST_F(ServerToolsAgainstServer, CompareListsAndSelectsWhatTheServerLacks)
{
    startFtp();
    // The server has "same" at its size, "sized" at another, "case" only in lower case, and one
    // template this library does not have.
    folder.write(newfiles + QStringLiteral("files.txt"), "same.twl,40\r\nsized.twl,51\r\ncase.twl,30\r\nremote.twl,9\r\n");
    startHttp();
    platform.messages.script({Answer::Ok});

    click(window().compareButton());

    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("done comparing local with remote")});
    EXPECT_EQ(itemsOf(window().hereNotOnServerList()), (QStringList{QStringLiteral("Case.twl"), QStringLiteral("ampico.twl")}));
    EXPECT_EQ(itemsOf(window().onServerNotHereList()), (QStringList{QStringLiteral("case.twl"), QStringLiteral("remote.twl")}));
    EXPECT_EQ(itemsOf(window().differInSizeList()), QStringList{QStringLiteral("sized.twl")});
    // Each listed template's files are selected together; amp_s3_0 is never listed.
    EXPECT_EQ(window().selectedFiles(),
              (QStringList{QStringLiteral("Case.twl"), QStringLiteral("Case.txc"), QStringLiteral("ampico.gif"),
                           QStringLiteral("ampico.twl"), QStringLiteral("ampico.txc"), QStringLiteral("sized.gif"),
                           QStringLiteral("sized.twl")}));
    for (QLabel *header : {&window().hereNotOnServerHeader(), &window().onServerNotHereHeader(), &window().differInSizeHeader()})
        EXPECT_FALSE(ServerToolsWindow::isHeaderRed(*header));
    // Nothing on the server is refused by the update: no such list.
    EXPECT_FALSE(window().refusedOnServerHeader().isVisibleTo(&window()));
}

TEST_F(ServerToolsAgainstServer, CompareListsTheServerNamesNoUserWillGetUnderARedHeader)
{
    startFtp();
    folder.write(newfiles + QStringLiteral("files.txt"),
                 "same.twl,40\r\nampico (old).twl,12\r\n../up.twl,3\r\nhuge.twl,99999999999\r\nnotes.txt,5\r\n");
    startHttp();
    platform.messages.script({Answer::Ok});

    click(window().compareButton());

    EXPECT_EQ(itemsOf(window().refusedOnServerList()),
              (QStringList{QStringLiteral("ampico (old).twl: contains \"(\""), QStringLiteral("../up.twl: contains a folder separator"),
                           QStringLiteral("huge.twl: size out of range"),
                           QStringLiteral("notes.txt: not a template picture (.twl)")}));
    EXPECT_TRUE(window().refusedOnServerHeader().isVisibleTo(&window()));
    EXPECT_TRUE(ServerToolsWindow::isHeaderRed(window().refusedOnServerHeader()));
    EXPECT_EQ(window().refusedOnServerHeader().text(),
              QStringLiteral("Files ON SERVER the update passes over (their names are refused)"));
    // They are none of the other lists.
    EXPECT_FALSE(itemsOf(window().onServerNotHereList()).contains(QStringLiteral("ampico (old).twl")));

    // A later comparison with a clean list takes it away again.
    folder.write(newfiles + QStringLiteral("files.txt"), "same.twl,40\r\n");
    platform.messages.script({Answer::Ok});
    click(window().compareButton());
    EXPECT_EQ(window().refusedOnServerList().count(), 0);
    EXPECT_FALSE(window().refusedOnServerHeader().isVisibleTo(&window()));
}

TEST_F(ServerToolsAgainstServer, CompareWithoutAConnectionSaysSo)
{
    startFtp();
    compareHost = QStringLiteral("127.0.0.1:%1").arg(test::refusingPort());
    startHttp();
    platform.messages.script({Answer::Ok});

    click(window().compareButton());

    ASSERT_EQ(platform.messages.asked().size(), 1);
    EXPECT_EQ(platform.messages.asked()[0].text, QStringLiteral("Unable to find internet connection!"));
    EXPECT_EQ(platform.messages.asked()[0].icon, Icon::Critical);
}

TEST_F(ServerToolsAgainstServer, CompareStopsWhenTheListCannotBeFetched)
{
    startFtp();
    startHttp(); // files.txt is not there: 404
    platform.messages.script({Answer::Ok});

    click(window().compareButton());

    ASSERT_EQ(platform.messages.texts().size(), 1);
    const QString text = platform.messages.texts()[0];
    EXPECT_TRUE(text.startsWith(QStringLiteral("Fetching files.txt from the update folder failed."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("404"))) << text.toStdString();
    EXPECT_EQ(window().hereNotOnServerList().count(), 0);
    EXPECT_TRUE(window().selectedFiles().isEmpty());
}

TEST_F(ServerToolsAgainstServer, SendsTwoFilesThenAFileListTheUpdateReads)
{
    startFtp();
    work(QStringLiteral("templates/bad(name).twl"), "x");
    controller();
    window().selectFiles({QStringLiteral("ampico.twl"), QStringLiteral("ampico.txc")});
    platform.messages.script({Answer::Ok, Answer::Ok, Answer::Ok});

    click(window().sendFilesButton());

    const QStringList texts = platform.messages.texts();
    ASSERT_EQ(texts.size(), 3) << texts.join(u'|').toStdString();
    EXPECT_EQ(texts[0], QStringLiteral("The FILES have been sent...."));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("bad(name).twl"))) << texts[1].toStdString();
    EXPECT_EQ(texts[2], QStringLiteral("files.txt has been sent..."));
    EXPECT_EQ(folder.read(newfiles + QStringLiteral("ampico.twl")), QByteArray(1200, 'a'));
    EXPECT_EQ(folder.read(newfiles + QStringLiteral("ampico.txc")), QByteArray("layout"));
    EXPECT_FALSE(folder.exists(newfiles + QStringLiteral("ampico.gif")));

    // What the server holds is what the update's own reader takes, without amp_s3_0.
    const QByteArray sent = folder.read(newfiles + QStringLiteral("files.txt"));
    EXPECT_EQ(sent, folder.read(QStringLiteral("work/files.txt")));
    EXPECT_FALSE(sent.contains("amp_s3_0"));
    const RemoteList list = readFilesList(sent);
    EXPECT_EQ(list.entries, (QList<FileEntry>{{QStringLiteral("Case.twl"), 30},
                                              {QStringLiteral("ampico.twl"), 1200},
                                              {QStringLiteral("same.twl"), 40},
                                              {QStringLiteral("sized.twl"), 50}}));
    EXPECT_EQ(list.refused.size(), 1);
    EXPECT_EQ(window().statusLine(1).text(), QStringLiteral("8"));
    EXPECT_TRUE(window().selectedFiles().isEmpty());
}

TEST_F(ServerToolsAgainstServer, NothingSelectedSendsNothing)
{
    startFtp();
    controller();
    platform.messages.script({Answer::Ok});

    click(window().sendFilesButton());

    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("NO Files selected to send")});
    EXPECT_EQ(store.reads, 0);
}

TEST_F(ServerToolsAgainstServer, SendsASignedProgramAndItsVersionFile)
{
    startFtp();
    keyFile = QStringLiteral("maker.key");
    const QString publicKey = makeKey(keyFile);
    keyFile = folder.file(keyFile);
    platform.messages.script({Answer::Ok, Answer::Ok});

    click(window().sendProgramButton());

    EXPECT_EQ(platform.messages.texts(), (QStringList{QStringLiteral("Transfer Done"), QStringLiteral("Transfer Done!")}));
    const QByteArray program = folder.read(QStringLiteral("bin/tarnwick"));
    EXPECT_EQ(folder.read(newfiles + QStringLiteral("newprog-linux")), program);
    // The version file: "3.21", then the length between blanks.
    const QByteArray version = folder.read(newfiles + QStringLiteral("version-linux.txt"));
    EXPECT_EQ(version, "3.21\r\n " + QByteArray::number(program.size()) + " \r\n");
    const std::optional<VersionFile> read = readVersionFile(version);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->versionText, QStringLiteral("3.21"));
    EXPECT_EQ(read->programLength, program.size());

    // The update accepts the release with the maker's key and refuses it with any other.
    const QString sentProgram = folder.file(newfiles + QStringLiteral("newprog-linux"));
    const QByteArray sentSignature = folder.read(newfiles + QStringLiteral("newprog-linux.sig"));
    EXPECT_TRUE(test::signatureFileHolds(publicKey, sentSignature, program));
    test::SigningKey otherKey;
    EXPECT_FALSE(test::signatureFileHolds(otherKey.publicKeyBase64(), sentSignature, program));
    // The key itself never leaves the maker's machine.
    EXPECT_FALSE(folder.read(newfiles + QStringLiteral("newprog-linux.sig")).contains("PRIVATE"));
    // The version signature binds the version file's version to the program: the update of
    // this version accepts it for 3.21 and for nothing else.
    const QString sentVersionSignature = folder.file(newfiles + QStringLiteral("newprog-linux.vsig"));
    EXPECT_EQ(versionedProgramProblem(sentProgram, sentVersionSignature, read->versionText, publicKey), std::nullopt);
    EXPECT_TRUE(versionedProgramProblem(sentProgram, sentVersionSignature, QStringLiteral("99.0"), publicKey));
}

TEST_F(ServerToolsAgainstServer, ProgramIsNotSentWithoutAUsableKey)
{
    startFtp();
    makeKey(QStringLiteral("open.key"));
    QFile::setPermissions(folder.file(QStringLiteral("open.key")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    struct Case
    {
        QString keyFile;
        QString says;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("signingKeyFile")},
        {folder.file(QStringLiteral("missing.key")), QStringLiteral("does not exist")},
        {folder.file(QStringLiteral("open.key")), QStringLiteral("may be read by others")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says.toStdString());
        controller_.reset();
        platform.messages.clear();
        keyFile = c.keyFile;
        platform.messages.script({Answer::Ok});

        click(window().sendProgramButton());

        ASSERT_EQ(platform.messages.texts().size(), 1);
        EXPECT_TRUE(platform.messages.texts()[0].startsWith(QStringLiteral("The program was not sent: ")));
        EXPECT_TRUE(platform.messages.texts()[0].contains(c.says)) << platform.messages.texts()[0].toStdString();
        EXPECT_FALSE(folder.exists(newfiles + QStringLiteral("newprog-linux")));
        EXPECT_FALSE(folder.exists(newfiles + QStringLiteral("version-linux.txt")));
    }
}

TEST_F(ServerToolsAgainstServer, RefusedLoginNeverShowsThePassword)
{
    startFtp();
    const QString wrong = QStringLiteral("wrong-Secret-77");
    store.secrets.insert(QStringLiteral("uploadPassword:maker"), wrong);
    platform.messages.script({Answer::Ok});

    click(window().versionButton());

    ASSERT_EQ(platform.messages.texts().size(), 1);
    const QString text = platform.messages.texts()[0];
    EXPECT_TRUE(text.startsWith(QStringLiteral("Logging in to ") + host + QStringLiteral(" as maker failed"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("530"))) << text.toStdString();
    EXPECT_FALSE(folder.exists(newfiles + QStringLiteral("version-linux.txt")));

    // The next command asks again rather than trying the refused password; the right one,
    // remembered, replaces it in the store.
    passwords.script(PasswordBox::Answer{password, true});
    platform.messages.script({Answer::Ok});
    click(window().versionButton());
    EXPECT_EQ(passwords.prompts.size(), 1);
    EXPECT_EQ(platform.messages.texts().value(1), QStringLiteral("Transfer Done!"));
    EXPECT_EQ(store.secrets.value(QStringLiteral("uploadPassword:maker")), password);

    for (const QString &shown : everyTextShown()) {
        EXPECT_FALSE(shown.contains(wrong)) << shown.toStdString();
        EXPECT_FALSE(shown.contains(password)) << shown.toStdString();
    }
}

TEST_F(ServerToolsAgainstServer, AsksForThePasswordOnceWhenTheStoreHasNone)
{
    startFtp();
    store.secrets.clear();
    passwords.script(PasswordBox::Answer{password, false});
    platform.messages.script({Answer::Ok, Answer::Ok});

    click(window().versionButton());
    click(window().versionButton());

    EXPECT_EQ(passwords.prompts.size(), 1);
    EXPECT_EQ(passwords.remembersOffered, QList<bool>{true});
    EXPECT_EQ(platform.messages.texts(), (QStringList{QStringLiteral("Transfer Done!"), QStringLiteral("Transfer Done!")}));
    // Not ticked: not kept.
    EXPECT_TRUE(store.secrets.isEmpty());
}

TEST_F(ServerToolsAgainstServer, StopsAtAMissingFolderOrARefusedUpload)
{
    struct Case
    {
        QString name;
        QStringList readOnly;
        bool removeNewfiles;
        QString step;
    };
    const Case cases[] = {
        {QStringLiteral("missing folder"), {}, true, QStringLiteral("\"CD newfiles\" failed")},
        {QStringLiteral("no permission"), {QStringLiteral("public_html/labels/newfiles")}, false,
         QStringLiteral("\"PUT templates/ampico.twl ampico.twl\" failed")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QDir().mkpath(folder.file(newfiles));
        if (c.removeNewfiles)
            QDir(folder.file(newfiles)).removeRecursively();
        test::FtpServer::Options options;
        options.readOnly = c.readOnly;
        startFtp(options);
        controller_.reset();
        platform.messages.clear();
        controller();
        controller_->window()->selectFiles({QStringLiteral("ampico.twl")});
        platform.messages.script({Answer::Ok});

        click(window().sendFilesButton());

        ASSERT_EQ(platform.messages.texts().size(), 1);
        const QString text = platform.messages.texts()[0];
        EXPECT_TRUE(text.startsWith(c.step)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("550"))) << text.toStdString();
        EXPECT_EQ(platform.messages.asked()[0].icon, Icon::Critical);
        EXPECT_FALSE(folder.exists(newfiles + QStringLiteral("ampico.twl")));
        EXPECT_FALSE(folder.exists(newfiles + QStringLiteral("files.txt")));
    }
}

TEST_F(ServerToolsAgainstServer, PlainServerIsRefusedUnlessTlsIsSwitchedOff)
{
    test::FtpServer::Options plain;
    plain.tls = false;
    startFtp(plain);
    platform.messages.script({Answer::Ok});

    click(window().versionButton());

    ASSERT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(platform.messages.texts()[0].contains(QStringLiteral("uploadTls=off"))) << platform.messages.texts()[0].toStdString();
    EXPECT_FALSE(folder.exists(newfiles + QStringLiteral("version-linux.txt")));
    EXPECT_FALSE(window().unencryptedNotice().isVisibleTo(&window()));

    controller_.reset();
    platform.messages.clear();
    tls = false;
    platform.messages.script({Answer::Ok});
    click(window().versionButton());
    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("Transfer Done!")});
    EXPECT_TRUE(folder.exists(newfiles + QStringLiteral("version-linux.txt")));
    EXPECT_TRUE(window().unencryptedNotice().isVisibleTo(&window()));
}

TEST_F(ServerToolsAgainstServer, UntrustedCertificateIsRefused)
{
    startFtp();
    // Only the system's certificates: the test server's own is not among them.
    ftp->clearTrust();
    platform.messages.script({Answer::Ok});

    click(window().versionButton());

    ASSERT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(platform.messages.texts()[0].contains(QStringLiteral("certificate is not trusted")))
        << platform.messages.texts()[0].toStdString();
    EXPECT_FALSE(folder.exists(newfiles + QStringLiteral("version-linux.txt")));
}

TEST_F(ServerToolsAgainstServer, WithoutAKeyStoreThePasswordIsUsedForTheSessionOnly)
{
    startFtp();
    store.secrets.clear();
    store.unavailable = true;
    passwords.script(PasswordBox::Answer{password, false});
    platform.messages.script({Answer::Ok});

    click(window().versionButton());

    ASSERT_EQ(passwords.prompts.size(), 1);
    EXPECT_EQ(passwords.remembersOffered, QList<bool>{false});
    EXPECT_TRUE(passwords.prompts[0].contains(QStringLiteral("not remembered")));
    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("Transfer Done!")});
    EXPECT_TRUE(store.secrets.isEmpty());
}

TEST_F(ServerToolsAgainstServer, CancelledPasswordSendsNothing)
{
    startFtp();
    store.secrets.clear();
    passwords.scriptCancel();

    click(window().versionButton());

    EXPECT_TRUE(platform.messages.texts().isEmpty());
    EXPECT_FALSE(folder.exists(newfiles + QStringLiteral("version-linux.txt")));
    EXPECT_TRUE(window().versionButton().isEnabled());
}

TEST_F(ServerToolsAgainstServer, SendsTheInstallerWhenThereIsOne)
{
    startFtp();
    platform.messages.script({Answer::Ok});
    click(window().sendTarnButton());
    ASSERT_EQ(platform.messages.texts().size(), 1);
    EXPECT_TRUE(platform.messages.texts()[0].contains(QStringLiteral("install_4_web/tarn.exe")));
    EXPECT_EQ(store.reads, 0);

    work(QStringLiteral("install_4_web/tarn.exe"), "installer bytes");
    platform.messages.clear();
    platform.messages.script({Answer::Ok});
    click(window().sendTarnButton());
    EXPECT_EQ(platform.messages.texts(), QStringList{QStringLiteral("Transfer Done")});
    EXPECT_EQ(folder.read(QStringLiteral("home/public_html/labels/tarn.exe")), QByteArray("installer bytes"));
    EXPECT_TRUE(window().statusLine(1).text().isEmpty());
}

TEST_F(ServerToolsAgainstServer, EdcListPreselectsOnce)
{
    work(QStringLiteral("edc.txt"), "AMPICO.TWL\r\nsized.GIF\r\n");
    controller();
    EXPECT_EQ(window().selectedFiles(), (QStringList{QStringLiteral("ampico.twl"), QStringLiteral("sized.gif")}));
    EXPECT_FALSE(folder.exists(QStringLiteral("work/edc.txt")));

    window().hide();
    controller().open();
    EXPECT_TRUE(window().selectedFiles().isEmpty());
    EXPECT_TRUE(window().isVisible());
}

} // namespace
} // namespace tw
