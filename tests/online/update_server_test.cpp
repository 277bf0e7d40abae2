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
#include "support/template_fixture.h"
#include "template_bytes.h"
#include "update_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace tw {
namespace {

// The expected boxes are compared word for word and in order, so this text has to stay equal to
// what the update shows. The tests below expect it as the first box of a run.
const QString connectFirst = QStringLiteral("Connect to the Internet then click <OK>\n\n"
                                             "NOTE: If you are using firewall software or other software that\n"
                                             "monitors your internet connection, it may be necessary for you\n"
                                             "to disable that software or make some changes in the settings\n"
                                             "to be able to download updates and new/revised templates.");
// Closes a run whose downloads finished. When a template was refused by the check, the same box
// goes on with further lines, so that test builds its expected text by appending to this one.
const QString completion = QStringLiteral("Download Complete!\n\nYou may disconnect from the internet at\nthis time if you wish.");

// One temporary folder holds both ends: work/ is the program's working folder, bin/ the running
// program, srv/ what the server hands out. A test first arranges srv/, then starts a server, and
// only then calls controller(), which takes over the address and the key as they stand at that
// moment. After that come the expected boxes, the command, and a look at the files in work/.
class UpdateAgainstServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One byte shorter than the 12346 that files.txt lists for ampico below. That difference
        // in size is what makes the template an update in these tests.
        folder.write(QStringLiteral("work/templates/ampico.twl"), QByteArray(12345, 'a'));
        folder.write(QStringLiteral("work/templates/ampico.txc"), "old layout");
        folder.write(QStringLiteral("work/templates/ampico.gif"), "old thumb");
        // A recognisable content that no server file has, so a test can tell that a failed or
        // stopped update left the local version file alone.
        folder.write(QStringLiteral("work/") + names.versionFile, "local\r\n");
        folder.write(QStringLiteral("bin/tarnwick"), "running program");
        // The same version the controller is told it runs (7.92), so a test is concerned with
        // templates alone unless it serves a program itself.
        serveVersion(QStringLiteral("7.92"), 0);
        ampico = serveTemplate(QStringLiteral("ampico"), 12346);
        // Shown before the command starts, so that a visible window at the end means that the
        // update brought it back.
        mainWindow.show();
    }

    void serve(const QString &name, const QByteArray &bytes) { folder.write(QStringLiteral("srv/") + name, bytes); }
    // Writes two lines, the second with blanks around the number: for 7.93 and 200000 bytes that
    // is "7.93", then " 200000 ", both ended by CR LF.
    void serveVersion(const QString &text, qint64 length)
    {
        serve(names.versionFile, text.toLatin1() + "\r\n " + QByteArray::number(length) + " \r\n");
    }
    // A template the loader takes, its picture `pictureSize` bytes long, listed in files.txt
    // with that size (after the entries already listed).
    test::TemplateBytes serveTemplate(const QString &base, qint64 pictureSize)
    {
        // The size listed is that of the picture actually built, so passing 0 still gives a
        // correct entry. Only the .twl is listed; the .txc and .gif are served beside it under the
        // same base name.
        const test::TemplateBytes bytes = test::loadableTemplate(pictureSize);
        serve(base + QStringLiteral(".twl"), bytes.picture);
        serve(base + QStringLiteral(".txc"), bytes.layout);
        serve(base + QStringLiteral(".gif"), bytes.thumbnail);
        // The list grows with each call, and files.txt is written anew from the whole of it. After
        // SetUp it holds "ampico.twl,12346" and CR LF, which is 18 bytes.
        list += base.toLatin1() + ".twl," + QByteArray::number(bytes.picture.size()) + "\r\n";
        serve(QStringLiteral("files.txt"), list);
        return bytes;
    }
    // Serves a complete, correctly signed release: the version file with the true length, the
    // program, a signature over its bytes, and a second one over version and bytes together. A
    // test that wants a broken release calls this first and then overwrites or removes one of the
    // parts.
    void serveProgram(const QByteArray &program, const QString &version = QStringLiteral("7.93"))
    {
        serveVersion(version, program.size());
        serve(names.program, program);
        serve(names.signature, key.signatureFile(program));
        serve(names.versionSignature, key.versionSignatureFile(version, program));
    }

    // Starts the server with these faults; the update folder's address follows it.
    void startServer(const QStringList &faults = {})
    {
        // A failed ASSERT leaves only this helper, not the calling test. The address is known only
        // once the server runs, hence the order of the two lines.
        ASSERT_TRUE(server.start(folder.file(QStringLiteral("srv")), faults)) << "the update server did not start";
        updateUrl = server.folderUrl();
    }

    // Built on the first call and kept until controller_ is reset. A later change to updateUrl or
    // publicKey has no effect on a controller that exists, so tests with several cases reset it
    // before they set these up again.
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
            // Short enough that the stalled cases end well within the 20 seconds settle() allows.
            setup.limits.stallTimeoutMs = 1500;
            controller_ = std::make_unique<OnlineController>(
                session,
                OnlineController::Seams{platform.messages, platform.clock, http, starter, beeper, platform.programFiles},
                setup, leave);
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
        // processEvents below sleeps until some event arrives. Without a timer firing every 10 ms
        // a silent server could keep it asleep, and the time limit in the loop condition would not
        // be looked at.
        QTimer heartbeat;
        heartbeat.start(10);
        QElapsedTimer waited;
        waited.start();
        // There are two ways to come to rest: the command has ended, or it waits in its window for
        // the user to choose. Stopping only on the first would sit out the whole 20 seconds at the
        // choice.
        while (controller().running() && !controller().choosing() && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Looks at the state, not the clock, so a command that came to rest in the last moment
        // still counts.
        ASSERT_TRUE(!controller().running() || controller().choosing()) << "the update did not come to rest";
    }

    // Goes through the command as a user would. If the list fails or offers nothing, the command
    // ends without a choice and the button is not pressed; otherwise the second settle() waits for
    // the downloads and the closing box.
    void checkAndDownload()
    {
        controller().openOnlineUpdates();
        settle();
        if (controller().choosing()) {
            controller().window()->beginButton().click();
            settle();
        }
    }

    // With no box shown yet the index is -1, for which value() gives an empty string where at()
    // would be out of range.
    QString lastMessage() const { return platform.messages.texts().value(platform.messages.texts().size() - 1); }

    // Compares with the three ampico files as SetUp wrote them, so it fits only tests in which
    // that template was not installed. It also wants both windows as they were before the command,
    // and no program started.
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
    // Made from key, which therefore has to be declared above it. Tests may clear it to stand for
    // a program without a configured key.
    QString publicKey = key.publicKeyBase64();
    QString updateUrl;
    // Fixed to the Linux names whatever system the tests run on; the expected boxes spell out
    // newprog-linux.vsig accordingly.
    ReleaseNames names = releaseNames(ReleasePlatform::Linux);
    // The text of files.txt as serveTemplate has built it so far. Tests that write files.txt
    // directly leave this as it is and may still append it.
    QByteArray list;
    test::TemplateBytes ampico;
    LabelSession session;
    QWidget mainWindow;
    test::FakeLeaveQuestion leave;
    // Declared last, so it is destroyed first, while the session, the client, the fakes and the
    // main window that it was given or connected to still exist.
    std::unique_ptr<OnlineController> controller_;
};

// The full successful run: one changed template and one newer program (7.93 against 7.92). All
// three template files have to be replaced together, and the program has to lie in the working
// folder when it is handed over.
TEST_F(UpdateAgainstServer, InstallsAnUpdatedTemplateAndHandsOverACheckedProgram)
{
    serveProgram(QByteArray(200000, 'p'));
    startServer();
    // The spy has to be in place before the command runs, or the signal would be missed. This is
    // also the call that builds the controller, so the server must already be started.
    QSignalSpy handOver(&controller(), &OnlineController::programHandOver);
    platform.messages.expect(connectFirst).expect(completion);
    checkAndDownload();
    EXPECT_EQ(folder.read(QStringLiteral("work/templates/ampico.twl")), ampico.picture);
    EXPECT_EQ(folder.read(QStringLiteral("work/templates/ampico.txc")), ampico.layout);
    EXPECT_EQ(folder.read(QStringLiteral("work/templates/ampico.gif")), ampico.thumbnail);
    EXPECT_EQ(folder.read(QStringLiteral("work/") + names.program), QByteArray(200000, 'p'));
    EXPECT_EQ(handOver.count(), 1);
    EXPECT_EQ(starter.started.size(), 1);
    EXPECT_EQ(lastMessage(), completion);
    // Two things are fetched here as far as this bar is concerned, the ampico template and the
    // program, although they consist of more files than that.
    EXPECT_EQ(controller().window()->overallBar().maximum(), 2);
    // The per-file bar ends on the last file's length (the signature's), under a maximum of
    // that length + 10.
    EXPECT_EQ(controller().window()->fileBar().value(), 90);
    EXPECT_EQ(controller().window()->fileBar().maximum(), 100);
}

TEST_F(UpdateAgainstServer, ASameHostRedirectIsFollowed)
{
    // The same list under another name. The request for files.txt is answered with a redirect to
    // it, on the same host but in another folder of the address.
    serve(QStringLiteral("moved.txt"), list);
    startServer({QStringLiteral("files.txt=redirect:/labels/elsewhere/moved.txt")});
    platform.messages.expect(connectFirst).expect(completion);
    checkAndDownload();
    EXPECT_EQ(lastMessage(), completion);
    // The list being accepted is not enough: the template it names must still be fetched from the
    // update folder and installed.
    EXPECT_EQ(folder.read(QStringLiteral("work/templates/ampico.twl")), ampico.picture);
}

// Runs the same update against one fault at a time. A fault is written as the file's name, "=",
// and what the server does with it. Whatever goes wrong, in the list, the version file or one of
// the three files of a template, the local template must remain complete.
TEST_F(UpdateAgainstServer, ServerFaultsEndWithTheMainWindowBackAndNoTemplateReplaced)
{
    struct Case
    {
        // Names the case in a failure's output. Of the two texts below, box is the whole message,
        // compared exactly, and says the fragment that tells this fault from the others.
        const char *what;
        QStringList faults;
        const char *says;
        QString box;
    };
    // A fault in the list or the version file ends the update before anything is chosen, and its
    // box closes with the "unchanged" line. A fault in a template's own file comes later and is
    // reported by file name under "leftAsTheyWere".
    const QString listFailed = QStringLiteral("The list of files on the server (files.txt) could not be fetched: ");
    const QString unchanged = QStringLiteral("\n\nNo template has been changed.");
    const QString leftAsTheyWere = QStringLiteral("These templates could not be downloaded and were left as they were:\n\n");
    const Case cases[] = {
        {"files.txt missing", {QStringLiteral("files.txt=status:404")}, "HTTP 404", listFailed + "HTTP 404." + unchanged},
        {"server error", {QStringLiteral("files.txt=status:500")}, "HTTP 500", listFailed + "HTTP 500." + unchanged},
        // The server sends half of the 18 bytes of the list.
        {"truncated list", {QStringLiteral("files.txt=truncate")}, "incomplete",
         listFailed + "the file arrived incomplete (9 of 18 bytes)." + unchanged},
        // The redirect is followed, and the answer it leads to is cut short all the same.
        {"truncated list after a redirect",
         {QStringLiteral("files.txt=redirect:/labels/elsewhere/moved.txt"), QStringLiteral("moved.txt=truncate")},
         "incomplete", listFailed + "the file arrived incomplete (9 of 18 bytes)." + unchanged},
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
    // Asked for only by the case that redirects to it; lying there does no harm to the others.
    serve(QStringLiteral("moved.txt"), list);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The previous controller still has the address of the previous server. Dropping it makes
        // the next controller() call read the new updateUrl.
        controller_.reset();
        test::UpdateServer faulty;
        ASSERT_TRUE(faulty.start(folder.file(QStringLiteral("srv")), c.faults));
        updateUrl = faulty.folderUrl();
        // Forgets the boxes of the case before, so that lastMessage() cannot answer with one of
        // them.
        platform.messages.clear();
        platform.messages.expect(connectFirst).expect(c.box);
        checkAndDownload();
        EXPECT_TRUE(lastMessage().contains(QString::fromLatin1(c.says))) << lastMessage().toStdString();
        expectEndedWithNothingReplaced();
        // The local version file stays as it was even in the cases where the server's version file
        // arrived and only a template failed.
        EXPECT_EQ(folder.read(QStringLiteral("work/") + names.versionFile), QByteArray("local\r\n"));
    }
}

// No server is started at all; the address points to a port that refuses connections, which is a
// different failure from an answer with an error status.
TEST_F(UpdateAgainstServer, RefusedConnection)
{
    updateUrl = QStringLiteral("http://127.0.0.1:%1/labels/newfiles/").arg(test::refusingPort());
    // The failure box carries the system's own words for the refusal.
    platform.messages.expect(connectFirst).script({MessageBoxes::Answer::Ok});
    checkAndDownload();
    // Only the beginning is fixed. What follows it comes from the system and differs from one to
    // another, which is also why the box is scripted with an answer and not expected by text.
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("The list of files on the server (files.txt) could not be fetched")))
        << lastMessage().toStdString();
    expectEndedWithNothingReplaced();
}

// A list that yields nothing to fetch must end in a plain notice, with the count of refused
// entries if there are some, and without a file written outside the templates folder.
TEST_F(UpdateAgainstServer, EmptyOrRefusedListsOfferNothing)
{
    struct Case
    {
        const char *what;
        QByteArray list;
        QString says;
    };
    // Six entries, all refused. Five have names that are not plain file names: a parent folder, a
    // subfolder with either slash, a drive, and one with a blank and brackets. The sixth,
    // huge.twl, has an ordinary name but declares 99999999999 bytes.
    const Case cases[] = {
        {"empty list", "", QStringLiteral("No New Files to Download")},
        {"refused names",
         "../ampico.twl,12346\r\ntemplates/ampico.twl,1\r\ntemplates\\ampico.twl,1\r\nC:ampico.twl,1\r\n"
         "huge.twl,99999999999\r\nampico (old).twl,1\r\n",
         QStringLiteral("No New Files to Download\n\n6 entries of the server's list were passed over: "
                        "their names or sizes are not accepted.")},
    };
    // One server does for both cases, since it hands out files.txt as it lies in srv/ when asked;
    // the loop rewrites it in between.
    startServer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        controller_.reset();
        serve(QStringLiteral("files.txt"), c.list);
        platform.messages.expect(connectFirst).expect(c.says);
        checkAndDownload();
        EXPECT_EQ(lastMessage(), c.says);
        expectEndedWithNothingReplaced();
        // Where "../ampico.twl" would land if it were taken from the working folder. The next line
        // looks for the subfolder that "templates/ampico.twl" would create inside the templates
        // folder.
        EXPECT_FALSE(folder.exists(QStringLiteral("ampico.twl")));
        EXPECT_FALSE(folder.exists(QStringLiteral("work/templates/templates")));
    }
}

// Whatever is wrong with the program or its signatures, it must not be handed over, and the
// downloaded file must be gone from the working folder afterwards.
TEST_F(UpdateAgainstServer, ProgramThatFailsItsCheckIsNotInstalled)
{
    const QByteArray program(5000, 'p');
    struct Case
    {
        const char *what;
        // Called after a complete, correct release has been served, so each case has to state only
        // what it spoils.
        std::function<void()> arrange;
        const char *says;
        QString box;
    };
    const QString refused = QStringLiteral("The new program has not been installed: ");
    const QString deleted = QStringLiteral("\n\nThe downloaded file has been deleted; Tarnwick goes on running as before.");
    // The tampered program keeps its length of 5000 bytes, so its size cannot give it away and the
    // signature has to. The truncated case changes nothing here, as its list is empty already; its
    // fault is given to the server below, which then sends 2500 of the 5000 bytes.
    const Case cases[] = {
        {"tampered", [&] { serve(names.program, QByteArray(5000, 'q')); }, "does not match",
         refused + "The version signature of the downloaded program does not match: the file is not the maker's release "
                   "of version 7.93." + deleted},
        {"no signature",
         [&] {
             QFile::remove(folder.file(QStringLiteral("srv/") + names.signature));
             QFile::remove(folder.file(QStringLiteral("srv/") + names.versionSignature));
         },
         "signed again",
         refused + "The release on the server carries no version signature (newprog-linux.vsig), which this version of "
                   "Tarnwick needs before it installs a program: the release must be signed again (tarnwick-sign sign "
                   "--version) and sent to the server again." + deleted},
        {"no key", [&] { publicKey.clear(); }, "updatePublicKey",
         refused + "No update key (updatePublicKey) is configured, so the downloaded program cannot be checked." + deleted},
        {"truncated", [&] { serve(QStringLiteral("files.txt"), ""); }, "incomplete",
         QStringLiteral("The new program could not be downloaded: the file arrived incomplete (2500 of 5000 bytes).\n\n"
                        "It has not been installed; Tarnwick goes on running as before.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        controller_.reset();
        // Undoes the "no key" case, which clears the key for the fixture and not just for itself.
        publicKey = key.publicKeyBase64();
        // An empty list leaves the program as the only thing to download, so the ampico files can
        // be checked as untouched.
        serve(QStringLiteral("files.txt"), "");
        serveProgram(program);
        c.arrange();
        test::UpdateServer s;
        // The comparison goes through string_view because c.what is a char pointer, and == on two
        // of those would compare addresses.
        ASSERT_TRUE(s.start(folder.file(QStringLiteral("srv")),
                            std::string_view(c.what) == "truncated" ? QStringList{names.program + QStringLiteral("=truncate")}
                                                                    : QStringList{}));
        updateUrl = s.folderUrl();
        // Builds the controller, so it has to follow both arrange(), which may clear the key, and
        // the new updateUrl.
        QSignalSpy handOver(&controller(), &OnlineController::programHandOver);
        platform.messages.expect(connectFirst).expect(c.box);
        checkAndDownload();
        EXPECT_TRUE(lastMessage().contains(QString::fromLatin1(c.says))) << lastMessage().toStdString();
        EXPECT_EQ(handOver.count(), 0);
        EXPECT_FALSE(folder.exists(QStringLiteral("work/") + names.program));
        expectEndedWithNothingReplaced();
    }
}

TEST_F(UpdateAgainstServer, ATemplateTheLoaderWouldRefuseIsNotInstalledAndIsNamedAtTheEnd)
{
    // The fallback template, which the start loads when the last one is missing: it must
    // never be replaced by something that cannot be loaded.
    const test::TemplateBytes generic = test::loadableTemplate(0, 40, 80);
    // A local template that loads. The comparisons at the end of each case want these very bytes
    // back.
    folder.write(QStringLiteral("work/templates/_generic2.twl"), generic.picture);
    folder.write(QStringLiteral("work/templates/_generic2.txc"), generic.layout);
    folder.write(QStringLiteral("work/templates/_generic2.gif"), generic.thumbnail);
    const test::TemplateBytes good = test::loadableTemplate(4925);
    // The text is padded to 416 characters and closed by 14 more, 430 in all, as the assertion
    // below confirms. Served with its true size in the list, it can be told from a template only
    // by its content.
    const QByteArray errorPage =
        QByteArray("<html><head><title>500 Internal Server Error</title></head><body>").leftJustified(416, ' ') + "</body></html>";
    ASSERT_EQ(errorPage.size(), 430);
    struct Case
    {
        const char *what;
        QByteArray picture;
        qint64 listed; // the size files.txt declares; -1: the picture's own
        QByteArray layout;
        QByteArray thumbnail;
        QString reason;
    };
    // 1e12 mm is a million kilometres. The layout itself is well formed, so the refusal has to
    // come from the size it gives.
    const test::TemplateBytes huge = test::loadableTemplate(0, 1e12, 70);
    // Each case spoils one of the three files and takes the other two from the good template. The
    // listed size is the true one except in the third case, where 4925 bytes arrive against 10
    // listed.
    const Case cases[] = {
        {"an error page as the picture", errorPage, -1, good.layout, good.thumbnail,
         QStringLiteral("the picture is not in the template picture format")},
        {"a plain GIF as the picture", test::solidGif(12, 6), -1, good.layout, good.thumbnail,
         QStringLiteral("the picture is not in the template picture format")},
        {"a picture of another length than listed", good.picture, 10, good.layout, good.thumbnail,
         QStringLiteral("the picture is 4925 bytes long, but the server's list says 10")},
        {"an error page as the layout", good.picture, -1, errorPage, good.thumbnail, QStringLiteral("the layout cannot be read")},
        {"a layout of a label a million kilometres high", good.picture, -1, huge.layout, good.thumbnail,
         QStringLiteral("the layout's label size (1e+12 x 70 mm) is not one a label can have")},
        {"an error page as the thumbnail", good.picture, -1, good.layout, errorPage, QStringLiteral("the thumbnail is not a picture")},
    };
    startServer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        controller_.reset();
        serve(QStringLiteral("_generic2.twl"), c.picture);
        serve(QStringLiteral("_generic2.txc"), c.layout);
        serve(QStringLiteral("_generic2.gif"), c.thumbnail);
        // Beside it a template that passes, which is installed.
        serve(QStringLiteral("files.txt"), "_generic2.twl," + QByteArray::number(c.listed < 0 ? c.picture.size() : c.listed)
                                               + "\r\n" + list);
        platform.messages.clear();
        // The update as a whole counts as completed, so the box begins with the usual text and
        // then names the template that was held back, with its reason.
        const QString closing = completion
            + QStringLiteral("\n\nThese templates arrived but were not installed, since the program could not load them; "
                             "the templates folder keeps what it had:\n\n_generic2: ")
            + c.reason;
        platform.messages.expect(connectFirst).expect(closing);
        checkAndDownload();
        EXPECT_EQ(lastMessage(), closing) << lastMessage().toStdString();
        // All three files are compared, because a mixture of old and new ones would be as bad as a
        // full replacement.
        EXPECT_EQ(folder.read(QStringLiteral("work/templates/_generic2.twl")), generic.picture);
        EXPECT_EQ(folder.read(QStringLiteral("work/templates/_generic2.txc")), generic.layout);
        EXPECT_EQ(folder.read(QStringLiteral("work/templates/_generic2.gif")), generic.thumbnail);
        // One refused template must not hold up the others: ampico, listed after it, is installed
        // in the same run.
        EXPECT_EQ(folder.read(QStringLiteral("work/templates/ampico.twl")), ampico.picture);
        EXPECT_FALSE(folder.exists(QStringLiteral("work/update_downloads")));
        EXPECT_FALSE(controller().running());
        EXPECT_TRUE(mainWindow.isVisible());
        // Put back for the next case.
        folder.write(QStringLiteral("work/templates/ampico.twl"), QByteArray(12345, 'a'));
    }
}

TEST_F(UpdateAgainstServer, DownloadsNeverTouchAFileOfTheWorkingFolder)
{
    // The working folder's own pictures, named as templates the server offers.
    const QStringList own = {QStringLiteral("blank.gif"), QStringLiteral("bg3.gif"), QStringLiteral("working.gif"),
                             QStringLiteral("blank_white.gif")};
    // Each file gets a content with its own name in it, so that a swap between them would show as
    // well as an overwrite.
    for (const QString &name : own)
        folder.write(QStringLiteral("work/") + name, "the working folder's own " + name.toLatin1());
    // bg3 is an updated template, the others are new; blank_white arrives without its
    // thumbnail, working fails the check.
    folder.write(QStringLiteral("work/templates/bg3.twl"), "old bg3");
    folder.write(QStringLiteral("work/templates/bg3.txc"), "old bg3 layout");
    folder.write(QStringLiteral("work/templates/bg3.gif"), "old bg3 thumb");
    const test::TemplateBytes blank = serveTemplate(QStringLiteral("blank"), 0);
    const test::TemplateBytes bg3 = serveTemplate(QStringLiteral("bg3"), 0);
    serveTemplate(QStringLiteral("blank_white"), 0);
    // Removed after serving, so files.txt still offers the template and its picture and layout
    // arrive; only the request for the thumbnail ends in 404.
    QFile::remove(folder.file(QStringLiteral("srv/blank_white.gif")));
    serveTemplate(QStringLiteral("working"), 0);
    // Overwrites the good layout. The download of this template succeeds and the refusal comes
    // from the check after it.
    serve(QStringLiteral("working.txc"), "not a layout");
    // A link where the downloads are staged, left to lead them into the working folder.
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("work")), folder.file(QStringLiteral("work/update_downloads"))));
    // Names of everything directly in the working folder. QDir::System is included so that a link
    // leading nowhere would be listed too.
    const auto listing = [&] {
        return QDir(folder.file(QStringLiteral("work"))).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    };
    QStringList before = listing();
    // Taken out of the first listing only. The second one is compared with the name still in it,
    // so a link or folder left behind under that name fails the test.
    before.removeAll(QStringLiteral("update_downloads"));
    startServer();
    platform.messages.expect(connectFirst).script({MessageBoxes::Answer::Ok});
    checkAndDownload();
    for (const QString &name : own)
        EXPECT_EQ(folder.read(QStringLiteral("work/") + name), "the working folder's own " + name.toLatin1()) << name.toStdString();
    // The files of the update itself (the list and the kept version file) come and go as before.
    QStringList after = listing();
    after.removeAll(QStringLiteral("files.txt"));
    before.removeAll(QStringLiteral("files.txt"));
    EXPECT_EQ(after, before);
    // Shows that the test is not passing for want of downloads: the template's blank.gif did
    // arrive, in templates/, while the file of the same name one level up kept its content.
    EXPECT_EQ(folder.read(QStringLiteral("work/templates/blank.gif")), blank.thumbnail);
    EXPECT_EQ(folder.read(QStringLiteral("work/templates/bg3.twl")), bg3.picture);
    // The picture of blank_white did arrive, but a template goes in complete or not at all.
    EXPECT_FALSE(folder.exists(QStringLiteral("work/templates/blank_white.twl")));
    EXPECT_FALSE(folder.exists(QStringLiteral("work/templates/working.twl")));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("blank_white.gif: HTTP 404"))) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("working: the layout cannot be read"))) << lastMessage().toStdString();
}

// The three cases stop at different depths of one fixed order, qrs, then welte, then the program.
// What was complete before the stop stays installed, and the closing text depends on whether there
// was such a thing.
TEST_F(UpdateAgainstServer, CancelStopsADownloadThatTricklesAndInstallsNothingOfIt)
{
    struct Case
    {
        const char *what;
        QString trickling;
        // Whether a newer program is served. It also stands for "both templates arrived before the
        // stop" in the checks at the end.
        bool program;
        QString says;
    };
    const Case cases[] = {
        {"the first template", QStringLiteral("qrs.twl"), false,
         QStringLiteral("The download has been stopped. Nothing has been changed.")},
        {"the second template's picture", QStringLiteral("welte.twl"), false,
         QStringLiteral("The download has been stopped. The templates that arrived before it are installed; nothing else "
                        "has been changed.")},
        {"the program", names.program, true,
         QStringLiteral("The download has been stopped. The templates that arrived before it are installed; nothing else "
                        "has been changed.")},
    };
    QFile::remove(folder.file(QStringLiteral("srv/files.txt")));
    // Drops ampico, which SetUp had listed, so that qrs is really the first file to be fetched.
    list.clear();
    // The two pictures have different lengths, 3000 and 3500 bytes, so the maximum of the file bar
    // tells which of them is arriving.
    const test::TemplateBytes qrs = serveTemplate(QStringLiteral("qrs"), 3000);
    const test::TemplateBytes welte = serveTemplate(QStringLiteral("welte"), 3500);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        controller_.reset();
        // Earlier cases install some of these. Without the removal they would no longer be
        // offered, and the checks for existing files would see leftovers.
        for (const QString &base : {QStringLiteral("qrs"), QStringLiteral("welte")})
            for (const QString &ext : {QStringLiteral(".twl"), QStringLiteral(".txc"), QStringLiteral(".gif")})
                QFile::remove(folder.file(QStringLiteral("work/templates/") + base + ext));
        // Nothing withdraws this release again; the case that serves it is the last one.
        if (c.program)
            serveProgram(QByteArray(20000, 'p'));
        test::UpdateServer trickling;
        ASSERT_TRUE(trickling.start(folder.file(QStringLiteral("srv")), {c.trickling + QStringLiteral("=trickle")}));
        updateUrl = trickling.folderUrl();
        platform.messages.clear();
        platform.messages.expect(connectFirst).expect(c.says);
        QSignalSpy handOver(&controller(), &OnlineController::programHandOver);
        // The steps of checkAndDownload() are written out here, since its second settle() would
        // wait for the end of the download and leave no moment to press Cancel.
        controller().openOnlineUpdates();
        settle();
        ASSERT_TRUE(controller().choosing());
        controller().window()->beginButton().click();
        // Until the trickling file has begun to arrive: its bar stands on its own length.
        const qint64 length = QFileInfo(folder.file(QStringLiteral("srv/") + c.trickling)).size();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000 && controller().window()->fileBar().maximum() != length + 10)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Separates a download that never reached the file from a cancel that did not work.
        ASSERT_LT(waited.elapsed(), 10000) << "the trickling file never began to arrive";
        // A few of its bytes.
        for (QElapsedTimer trickled; !trickled.isValid() || trickled.elapsed() < 300;) {
            // A QElapsedTimer is not valid until started, so the first pass starts it and the loop
            // then runs for about 300 ms.
            if (!trickled.isValid())
                trickled.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // Still running after that time, so the click below really falls into the middle of the
        // file.
        ASSERT_TRUE(controller().running());
        ASSERT_TRUE(controller().window()->cancelButton().isEnabled());
        QElapsedTimer stopped;
        stopped.start();
        controller().window()->cancelButton().click();
        settle();
        // The trickle would take minutes; the stop takes no longer than the file's pause.
        EXPECT_LT(stopped.elapsed(), 3000);
        EXPECT_FALSE(controller().running());
        EXPECT_TRUE(mainWindow.isVisible());
        EXPECT_FALSE(controller().window()->isVisible());
        EXPECT_EQ(lastMessage(), c.says);
        EXPECT_EQ(handOver.count(), 0);
        EXPECT_TRUE(starter.started.isEmpty());
        EXPECT_FALSE(folder.exists(QStringLiteral("work/update_downloads")));
        EXPECT_FALSE(folder.exists(QStringLiteral("work/") + names.program));
        // What arrived whole before the stop is installed; nothing of the file stopped, nor of
        // what would have followed.
        EXPECT_EQ(folder.exists(QStringLiteral("work/templates/qrs.twl")), c.trickling != QStringLiteral("qrs.twl"));
        // The layout of welte may be there only if the whole template was complete, which is so in
        // the program case. When its picture is the file that trickles, nothing of it may appear.
        EXPECT_EQ(folder.exists(QStringLiteral("work/templates/welte.txc")), c.program);
        if (c.trickling != QStringLiteral("qrs.twl")) {
            EXPECT_EQ(folder.read(QStringLiteral("work/templates/qrs.twl")), qrs.picture);
        }
        if (c.program) {
            EXPECT_EQ(folder.read(QStringLiteral("work/templates/welte.twl")), welte.picture);
        }
        EXPECT_EQ(folder.read(QStringLiteral("work/") + names.versionFile), QByteArray("local\r\n"));
        // No partial file: the staged templates' folder is gone, and no piece of the program
        // is left in the working folder.
        EXPECT_EQ(QDir(folder.file(QStringLiteral("work"))).entryList({names.program + u'*'}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

// A genuine signature on an old program is not enough. The version announced by the server has to
// be the one that was signed together with the bytes, or the update could be used to go back to an
// older release.
TEST_F(UpdateAgainstServer, AnOlderSignedReleaseServedAsNewerIsNotInstalled)
{
    const QByteArray oldRelease(30000, 'o');
    const QString refused = QStringLiteral("The new program has not been installed: ");
    const QString deleted = QStringLiteral("\n\nThe downloaded file has been deleted; Tarnwick goes on running as before.");
    struct Case
    {
        const char *what;
        std::function<void()> arrange;
        QString box;
    };
    // In the first case the version signature covers 7.91, and the second call then replaces just
    // the version file, with the same length of 30000 bytes. The check is made for 99.0 and fails.
    // The oversized signature file has 6002 bytes, above the limit of 4 KB.
    const Case cases[] = {
        // Correctly signed by the maker, both ways, for 7.91; the version file says 99.0.
        {"old release under a higher version",
         [&] {
             serveProgram(oldRelease, QStringLiteral("7.91"));
             serveVersion(QStringLiteral("99.0"), oldRelease.size());
         },
         refused + QStringLiteral("The version signature of the downloaded program does not match: the file is not the "
                                  "maker's release of version 99.0.") + deleted},
        // Signed the old way only: the bytes, no version.
        {"no version signature",
         [&] {
             serveProgram(oldRelease, QStringLiteral("99.0"));
             QFile::remove(folder.file(QStringLiteral("srv/") + names.versionSignature));
         },
         refused + QStringLiteral("The release on the server carries no version signature (newprog-linux.vsig), which this "
                                  "version of Tarnwick needs before it installs a program: the release must be signed "
                                  "again (tarnwick-sign sign --version) and sent to the server again.") + deleted},
        {"version signature over 4 KB",
         [&] {
             serveProgram(oldRelease, QStringLiteral("99.0"));
             serve(names.versionSignature, QByteArray(6000, 'A') + "\r\n");
         },
         refused + QStringLiteral("The signature file of the downloaded program is too large (over 4 KB); a signature is "
                                  "one short line.") + deleted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        controller_.reset();
        serve(QStringLiteral("files.txt"), "");
        // Here arrange() serves the whole release itself, so what the case before removed or
        // overwrote is written again.
        c.arrange();
        test::UpdateServer s;
        ASSERT_TRUE(s.start(folder.file(QStringLiteral("srv"))));
        updateUrl = s.folderUrl();
        QSignalSpy handOver(&controller(), &OnlineController::programHandOver);
        platform.messages.clear();
        platform.messages.expect(connectFirst).expect(c.box);
        checkAndDownload();
        EXPECT_EQ(lastMessage(), c.box);
        EXPECT_EQ(handOver.count(), 0);
        EXPECT_FALSE(folder.exists(QStringLiteral("work/") + names.program));
        // The downloaded signature must not be left in the working folder either, nor may the
        // version file record the refused version.
        EXPECT_FALSE(folder.exists(QStringLiteral("work/") + names.versionSignature));
        EXPECT_EQ(folder.read(QStringLiteral("work/") + names.versionFile), QByteArray("local\r\n"));
        expectEndedWithNothingReplaced();
    }
}

} // namespace
} // namespace tw
