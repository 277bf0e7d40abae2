/*
 * Drives the Online Updates command from its first message to its end, with network, message
 * boxes, program starter and leave question replaced by fakes, and real files in a temporary
 * folder. A test sets what the server answers and which boxes are expected, then runs check(),
 * which stops where the user chooses or the command ends, and download(), which presses Begin
 * Download. The controller is built at its first use from the fixture's members, so those must be
 * set before. Afterwards the tests compare requests, boxes and files. A last test looks at the
 * update window alone.
 */
#include "online/ui/online_controller.h"
#include "online/ui/update_window.h"

#include "document/label_document.h"
#include "signing.h"
#include "support/fake_label_links.h"
#include "support/fake_http_client.h"
#include "support/fake_platform.h"
#include "support/fake_program_starter.h"
#include "support/temp_folder.h"
#include "template_bytes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tw {
namespace {

using test::FakeHttpClient;

// The expected texts are spelled out here and not taken from the program, so a changed word in a
// box makes a test fail.
const QString connectFirst = QStringLiteral("Connect to the Internet then click <OK>\n\n"
                                             "NOTE: If you are using firewall software or other software that\n"
                                             "monitors your internet connection, it may be necessary for you\n"
                                             "to disable that software or make some changes in the settings\n"
                                             "to be able to download updates and new/revised templates.");
const QString completion = QStringLiteral("Download Complete!\n\nYou may disconnect from the internet at\nthis time if you wish.");
const QString wrongLength =
    QStringLiteral("It appears there is a problem with the downloaded file.\n\nYou will need ro re-run the program and try again.");
const QString nothingNew = QStringLiteral("No New Files to Download");
// This and the next text are endings, appended to the message that gives the reason.
const QString unchanged = QStringLiteral("\n\nNo template has been changed.");
const QString notInstalled = QStringLiteral("\n\nThe downloaded file has been deleted; Tarnwick goes on running as before.");

QStringList itemTexts(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text());
    return texts;
}

// The default state is one in which there is nothing to fetch: ampico.twl has the 12345 bytes that
// files.txt lists, and the server's version 7.92 is the running one. Tests change just the part
// they are about.
class OnlineUpdate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.write(QStringLiteral("templates/ampico.twl"), QByteArray(12345, 'a'));
        folder.write(QStringLiteral("templates/ampico.txc"), "old layout");
        folder.write(QStringLiteral("templates/ampico.gif"), "old thumb");
        folder.write(QStringLiteral("bin/tarnwick"), "running program");
        http.serve(QStringLiteral("files.txt"), "ampico.twl,12345\r\n");
        serveVersion(QStringLiteral("7.92"), 0);
        mainWindow.show();
    }

    // Writes the two-line form of the version file: the version, then the program's length with a
    // blank on either side. Both lines end in CR LF, so the reader has to cope with blanks and
    // line ends.
    void serveVersion(const QString &text, qint64 length)
    {
        http.serve(names.versionFile, text.toLatin1() + "\r\n " + QByteArray::number(length) + " \r\n");
    }

    // Offers version 7.93 with the true length and both signatures; the version signature is made
    // from the version text as well as the bytes. With signature false nothing is signed, but
    // files served earlier stay on the fake server.
    void serveProgram(const QByteArray &program, bool signature = true)
    {
        serveVersion(QStringLiteral("7.93"), program.size());
        http.serve(names.program, program);
        if (signature) {
            http.serve(names.signature, key.signatureFile(program));
            http.serve(names.versionSignature, key.versionSignatureFile(QStringLiteral("7.93"), program));
        }
    }

    // A template the loader takes, its picture `pictureSize` bytes long.
    test::TemplateBytes serveTemplate(const QString &base, qint64 pictureSize)
    {
        const test::TemplateBytes bytes = test::loadableTemplate(pictureSize);
        http.serve(base + QStringLiteral(".twl"), bytes.picture);
        http.serve(base + QStringLiteral(".txc"), bytes.layout);
        http.serve(base + QStringLiteral(".gif"), bytes.thumbnail);
        return bytes;
    }

    // Builds the controller on first use and then keeps it. publicKey, programFile,
    // restartArguments and names are copied into the setup at that moment, so a later change takes
    // effect only after controller_.reset().
    OnlineController &controller()
    {
        if (!controller_) {
            OnlineController::Setup setup;
            setup.folder = WorkingFolder(folder.path());
            setup.updateUrl = QStringLiteral("http://127.0.0.1:9/labels/newfiles/");
            setup.updatePublicKey = publicKey;
            setup.programVersion = QStringLiteral("7.92");
            setup.programFile = programFile.isEmpty() ? folder.file(QStringLiteral("bin/tarnwick")) : programFile;
            setup.replacerFile = folder.file(QStringLiteral("bin/tarnwick-replace"));
            setup.names = names;
            setup.restartArguments = restartArguments;
            controller_ = std::make_unique<OnlineController>(
                session,
                OnlineController::Seams{platform.messages, platform.clock, http, starter, beeper, platform.programFiles},
                setup, leave);
            // As the application wires them.
            QObject::connect(controller_.get(), &OnlineController::mainWindowShown, &mainWindow, [this](bool shown) {
                mainWindow.setVisible(shown);
                if (shown)
                    mainWindow.setEnabled(true);
            });
            QObject::connect(controller_.get(), &OnlineController::editorPanelEnabled, &editorPanel,
                             &QWidget::setEnabled);
        }
        return *controller_;
    }

    UpdateWindow &window() { return *controller().window(); }

    // Lets the transfers run until the command waits for the user or has ended.
    void settle()
    {
        // The command is at rest when it has ended or when the lists wait for a choice. The 10000
        // turns keep a stuck update from hanging the test run; the ASSERT then ends this function
        // only, and the calling test goes on.
        for (int i = 0; i < 10000 && controller().running() && !controller().choosing(); ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(!controller().running() || controller().choosing()) << "the update did not come to rest";
    }

    void check()
    {
        // The first message box comes up inside this call, so its expected answer must be queued
        // before check().
        controller().openOnlineUpdates();
        settle();
    }

    void download()
    {
        window().beginButton().click();
        settle();
    }

    // With no message yet the index is -1, for which value() gives an empty string instead of
    // asserting as at() would.
    QString lastMessage() const { return platform.messages.texts().value(platform.messages.texts().size() - 1); }

    // The state after a command that leaves the program running, whether it succeeded, failed or
    // was cancelled: the update window hidden, the main window shown and the editor panel enabled
    // again.
    void expectEndedWithMainWindowBack()
    {
        EXPECT_FALSE(controller().running());
        EXPECT_FALSE(window().isVisible());
        EXPECT_TRUE(mainWindow.isVisible());
        EXPECT_TRUE(editorPanel.isEnabled());
    }

    test::FakePlatform platform;
    FakeHttpClient http;
    test::FakeProgramStarter starter;
    test::FakeBeeper beeper;
    test::TempFolder folder;
    test::SigningKey key;
    QString publicKey = key.publicKeyBase64();
    QString programFile;
    QStringList restartArguments;
    // Fixed to the Linux names on whatever system the tests run, since expected texts contain
    // names such as version-linux.txt.
    ReleaseNames names = releaseNames(ReleasePlatform::Linux);
    LabelSession session;
    QWidget mainWindow;
    test::FakeLeaveQuestion leave;
    QWidget editorPanel;
    // Stands last because members are destroyed in reverse order: the controller goes before the
    // fakes, the session and the widgets it works with.
    std::unique_ptr<OnlineController> controller_;
};

TEST_F(OnlineUpdate, FirstMessageAndCancelOnIt)
{
    platform.messages.expect(connectFirst, MessageBoxes::Answer::Cancel);
    // Called without settle(): Cancel on the first box ends the command within this call, before a
    // request is made.
    controller().openOnlineUpdates();
    ASSERT_EQ(platform.messages.asked().size(), 1);
    EXPECT_EQ(platform.messages.asked().at(0).text,
              QStringLiteral("Connect to the Internet then click <OK>\n\n"
                             "NOTE: If you are using firewall software or other software that\n"
                             "monitors your internet connection, it may be necessary for you\n"
                             "to disable that software or make some changes in the settings\n"
                             "to be able to download updates and new/revised templates."));
    EXPECT_EQ(platform.messages.asked().at(0).buttons, MessageBoxes::Buttons::OkCancel);
    EXPECT_TRUE(http.requested().isEmpty());
    EXPECT_TRUE(mainWindow.isVisible());
}

// ampico has 12345 bytes here and 12346 on the server, so it is an update; qrs is absent here, so
// it is new; welte has 999 on both sides and is listed nowhere. Ampico.twl repeats a name in other
// letter case and is dropped, the first entry counting.
TEST_F(OnlineUpdate, ListsFollowTheComparisonRules)
{
    http.serve(QStringLiteral("files.txt"), "ampico.twl,12346\r\nqrs.twl,12346\r\nAmpico.twl,5\r\nwelte.twl,999\r\n");
    folder.write(QStringLiteral("templates/welte.twl"), QByteArray(999, 'w'));
    platform.messages.expect(connectFirst);
    check();
    ASSERT_TRUE(controller().choosing());
    // The size shown depends on the list as well as on the server's number: the same 12346 bytes
    // read 14k among the updated templates and 15k among the new ones.
    EXPECT_EQ(itemTexts(window().updatedList()), QStringList{QStringLiteral("ampico (14k)")});
    EXPECT_EQ(itemTexts(window().newList()), QStringList{QStringLiteral("qrs (15k)")});
    EXPECT_EQ(window().updatedList().item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(window().statusLine().text(), QStringLiteral("Select the files you wish to receive,\nthen click <Begin Download>."));
    EXPECT_FALSE(mainWindow.isVisible());
    EXPECT_FALSE(editorPanel.isEnabled());
    EXPECT_EQ(beeper.beeps, 1);
    // The list comes before the version file, and no template is requested until the user has
    // chosen.
    EXPECT_EQ(http.requested(), (QStringList{QStringLiteral("files.txt"), names.versionFile}));
    EXPECT_EQ(http.urls().at(0).toString(), QStringLiteral("http://127.0.0.1:9/labels/newfiles/files.txt"));
}

TEST_F(OnlineUpdate, NothingNewEndsWithTheMessageAndTheFetchedVersionFileKept)
{
    folder.write(names.versionFile, "local\r\n");
    platform.messages.expect(connectFirst).expect(nothingNew);
    check();
    EXPECT_EQ(lastMessage(), QStringLiteral("No New Files to Download"));
    expectEndedWithMainWindowBack();
    // isVisibleTo() asks whether the control would show if its window did; plain isVisible() would
    // be false for both, as the window is hidden again by now.
    EXPECT_TRUE(window().currentNotice().isVisibleTo(&window()));
    EXPECT_FALSE(window().programBox().isVisibleTo(&window()));
    // On this path the server's version file stays in place and the earlier one is kept under the
    // saved name; after a cancel or a fault the local file is put back instead.
    EXPECT_EQ(folder.read(names.savedVersionFile), QByteArray("local\r\n"));
    EXPECT_EQ(folder.read(names.versionFile), QByteArray("7.92\r\n 0 \r\n"));
}

TEST_F(OnlineUpdate, NewerProgramTicksTheBoxAndBeginFollowsTheTicks)
{
    serveVersion(QStringLiteral("7.93"), 10);
    platform.messages.expect(connectFirst);
    check();
    ASSERT_TRUE(controller().choosing());
    // The server's 7.93 is above the running 7.92, so the box comes ticked. It is the only thing
    // on offer, which ties Begin Download to this one tick.
    EXPECT_TRUE(window().programBox().isChecked());
    EXPECT_TRUE(window().programBox().isEnabled());
    EXPECT_FALSE(window().currentNotice().isVisibleTo(&window()));
    EXPECT_TRUE(window().beginButton().isEnabled());
    window().programBox().click();
    EXPECT_FALSE(window().beginButton().isEnabled());
    window().programBox().click();
    EXPECT_TRUE(window().beginButton().isEnabled());
}

TEST_F(OnlineUpdate, ClearListsAndAnUntickedBoxDisableBegin)
{
    http.serve(QStringLiteral("files.txt"), "ampico.twl,1\r\nqrs.twl,2\r\n");
    serveVersion(QStringLiteral("7.93"), 10);
    platform.messages.expect(connectFirst);
    check();
    // Three things are ticked at first: ampico as updated, qrs as new, and the program. Begin
    // Download stays enabled as long as one of them is left, and a single tick brings it back at
    // the end.
    window().clearUpdatedButton().click();
    EXPECT_TRUE(window().beginButton().isEnabled());
    window().clearNewButton().click();
    EXPECT_TRUE(window().beginButton().isEnabled());
    window().programBox().click();
    EXPECT_FALSE(window().beginButton().isEnabled());
    window().newList().item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(window().beginButton().isEnabled());
}

TEST_F(OnlineUpdate, CancelRestoresTheVersionFileAndChangesNoTemplate)
{
    folder.write(names.versionFile, "local\r\n");
    http.serve(QStringLiteral("files.txt"), "ampico.twl,1\r\n");
    platform.messages.expect(connectFirst);
    check();
    window().cancelButton().click();
    expectEndedWithMainWindowBack();
    // The check fetched the server's version file over the local one, so Cancel has to put the
    // saved copy back under its own name.
    EXPECT_EQ(folder.read(names.versionFile), QByteArray("local\r\n"));
    EXPECT_FALSE(folder.exists(names.savedVersionFile));
    EXPECT_EQ(folder.read(QStringLiteral("templates/ampico.txc")), QByteArray("old layout"));
    EXPECT_EQ(window().updatedList().count(), 0);
    EXPECT_TRUE(window().programBox().isEnabled());

    // Escape is Cancel too.
    platform.messages.clear();
    platform.messages.expect(connectFirst);
    check();
    ASSERT_TRUE(window().isVisible());
    // The key goes to the list, not to the window, so the list must let Escape through.
    QTest::keyClick(&window().updatedList(), Qt::Key_Escape);
    expectEndedWithMainWindowBack();
    EXPECT_EQ(folder.read(names.versionFile), QByteArray("local\r\n"));
    EXPECT_FALSE(folder.exists(names.savedVersionFile));
    EXPECT_EQ(http.requested().count(QStringLiteral("ampico.twl")), 0);
}

TEST_F(OnlineUpdate, TwoUpdatedAndOneNewTemplateMoveNineFiles)
{
    folder.write(QStringLiteral("templates/qrs.twl"), "q");
    folder.write(QStringLiteral("templates/qrs.txc"), "q");
    folder.write(QStringLiteral("templates/qrs.gif"), "q");
    folder.write(names.versionFile, "local\r\n");
    // ampico shrinks from 12345 to 300 bytes and still counts as updated: a different size
    // decides, not a larger one. The blank and the & in the third name must survive the way into
    // the request and the file name.
    http.serve(QStringLiteral("files.txt"), "ampico.twl,300\r\nqrs.twl,400\r\nwelte & co.twl,500\r\n");
    const test::TemplateBytes ampico = serveTemplate(QStringLiteral("ampico"), 300);
    const test::TemplateBytes qrs = serveTemplate(QStringLiteral("qrs"), 400);
    const test::TemplateBytes welte = serveTemplate(QStringLiteral("welte & co"), 500);
    QSignalSpy changed(&controller(), &OnlineController::templatesChanged);
    platform.messages.expect(connectFirst).expect(completion);
    check();
    // Once "Begin Download" is pressed nothing of the window but Cancel, and nothing of the
    // editor panel, takes a click until the downloads are done.
    window().beginButton().click();
    // Looked at before settle() runs the events, so the download has started but not finished.
    EXPECT_TRUE(window().cancelButton().isEnabled());
    for (QWidget *control : std::initializer_list<QWidget *>{&window().beginButton(), &window().updatedList(), &window().newList(),
                                                             &window().clearUpdatedButton(), &window().clearNewButton(),
                                                             &window().programBox()})
        EXPECT_FALSE(control->isEnabled()) << control->accessibleName().toStdString();
    EXPECT_FALSE(editorPanel.isEnabled());
    EXPECT_FALSE(mainWindow.isVisible());
    settle();
    // The updated templates first, in the order of the server's list, then the new one; each
    // as picture, layout, thumbnail.
    QStringList order = {QStringLiteral("files.txt"), names.versionFile};
    for (const QString &base : {QStringLiteral("ampico"), QStringLiteral("qrs"), QStringLiteral("welte & co")})
        for (const QString &ext : {QStringLiteral(".twl"), QStringLiteral(".txc"), QStringLiteral(".gif")})
            order.append(base + ext);
    EXPECT_EQ(http.requested(), order);
    // The bar counts templates, not files: three steps for nine transfers.
    EXPECT_EQ(window().overallBar().maximum(), 3);
    EXPECT_EQ(window().overallBar().value(), 3);
    // A file counts as moved when it was requested, lies in templates/ and is not in the working
    // folder itself; three templates of three files make 9.
    int moved = 0;
    for (const QString &base : {QStringLiteral("ampico"), QStringLiteral("qrs"), QStringLiteral("welte & co")})
        for (const QString &ext : {QStringLiteral(".twl"), QStringLiteral(".txc"), QStringLiteral(".gif")})
            moved += folder.exists(QStringLiteral("templates/") + base + ext) && !folder.exists(base + ext)
                && http.requested().contains(base + ext);
    EXPECT_EQ(moved, 9);
    EXPECT_EQ(folder.read(QStringLiteral("templates/ampico.twl")), ampico.picture);
    EXPECT_EQ(folder.read(QStringLiteral("templates/qrs.gif")), qrs.thumbnail);
    EXPECT_EQ(folder.read(QStringLiteral("templates/welte & co.txc")), welte.layout);
    EXPECT_EQ(folder.read(QStringLiteral("templates/welte & co.twl")).size(), 500);
    // Nothing is left where the downloads were staged.
    EXPECT_FALSE(folder.exists(QStringLiteral("update_downloads")));
    EXPECT_EQ(lastMessage(), completion);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(folder.read(names.versionFile), QByteArray("local\r\n"));
    EXPECT_FALSE(folder.exists(names.savedVersionFile));
    expectEndedWithMainWindowBack();
    EXPECT_EQ(window().extensionIndicator().text(), QStringLiteral("(.gif)"));
}

TEST_F(OnlineUpdate, TemplateMissingAFileIsNotInstalledAndIsListedAtTheEnd)
{
    http.serve(QStringLiteral("files.txt"), "ampico.twl,300\r\nqrs.twl,400\r\n");
    serveTemplate(QStringLiteral("ampico"), 300);
    http.remove(QStringLiteral("ampico.gif"));
    serveTemplate(QStringLiteral("qrs"), 400);
    // Announces 100 bytes but carries the 5 of "trunc", so this transfer fails by length although
    // its status is 200.
    http.serve(QStringLiteral("qrs.txc"), FakeHttpClient::Answer{200, "trunc", {}, 100});
    folder.write(QStringLiteral("qrs.gif"), "the user's own file");
    // One box lists both failures; nothing was installed, so no completion follows.
    platform.messages.expect(connectFirst)
        .expect(QStringLiteral("These templates could not be downloaded and were left as they were:\n\n"
                               "ampico.gif: HTTP 404\n"
                               "qrs.txc: the file arrived incomplete (5 of 100 bytes)"));
    check();
    download();
    // The failed layout ends qrs, and its thumbnail is no longer asked for. The qrs.gif in the
    // working folder belongs to the user, and cleaning up after the failure must not take it.
    EXPECT_FALSE(http.requested().contains(QStringLiteral("qrs.gif")));
    EXPECT_EQ(folder.read(QStringLiteral("qrs.gif")), QByteArray("the user's own file"));
    // Only the thumbnail of ampico was missing, yet its picture and layout are not installed
    // either: a template is replaced as a set or not at all.
    EXPECT_EQ(folder.read(QStringLiteral("templates/ampico.twl")), QByteArray(12345, 'a'));
    EXPECT_EQ(folder.read(QStringLiteral("templates/ampico.txc")), QByteArray("old layout"));
    EXPECT_FALSE(folder.exists(QStringLiteral("templates/qrs.twl")));
    EXPECT_FALSE(folder.exists(QStringLiteral("ampico.twl")));
    const QString failures = platform.messages.texts().value(platform.messages.texts().size() - 1);
    EXPECT_TRUE(failures.startsWith(QStringLiteral("These templates could not be downloaded"))) << failures.toStdString();
    EXPECT_TRUE(failures.contains(QStringLiteral("ampico.gif: HTTP 404"))) << failures.toStdString();
    EXPECT_TRUE(failures.contains(QStringLiteral("qrs.txc"))) << failures.toStdString();
    EXPECT_FALSE(platform.messages.texts().contains(completion));
    expectEndedWithMainWindowBack();
}

TEST_F(OnlineUpdate, ServerFaultsEndTheCheckWithAMessage)
{
    struct Case
    {
        const char *what;
        QString file;
        FakeHttpClient::Answer answer;
        const char *says;
        QString box;
    };
    const QString listFailed = QStringLiteral("The list of files on the server (files.txt) could not be fetched: ");
    // An answer is status, body, failure text and announced length; the stalled one has 3 of 50
    // bytes and its own text, which the box repeats.
    const Case cases[] = {
        {"files.txt missing", QStringLiteral("files.txt"), {404, {}, {}, -1}, "files.txt", listFailed + QStringLiteral("HTTP 404.")},
        {"files.txt error", QStringLiteral("files.txt"), {500, {}, {}, -1}, "HTTP 500", listFailed + QStringLiteral("HTTP 500.")},
        {"files.txt stalled", QStringLiteral("files.txt"), {200, "amp", QStringLiteral("the server stopped answering"), 50}, "stopped answering",
         listFailed + QStringLiteral("the server stopped answering.")},
        {"version file missing", names.versionFile, {404, {}, {}, -1}, "version file",
         QStringLiteral("The version file on the server could not be fetched: HTTP 404.")},
        {"version file is a web page", names.versionFile, {200, "<html>", {}, -1}, "cannot be read",
         QStringLiteral("The version file on the server (version-linux.txt) cannot be read.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        http.serve(QStringLiteral("files.txt"), "ampico.twl,1\r\n");
        serveVersion(QStringLiteral("7.93"), 1);
        // Laid over the good answers set just before, so each case has one fault and nothing of
        // the previous case remains.
        http.serve(c.file, c.answer);
        folder.write(names.versionFile, "local\r\n");
        platform.messages.clear();
        platform.messages.expect(connectFirst).expect(c.box + unchanged);
        check();
        EXPECT_TRUE(lastMessage().contains(QString::fromLatin1(c.says))) << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("No template has been changed.")));
        expectEndedWithMainWindowBack();
        EXPECT_EQ(folder.read(names.versionFile), QByteArray("local\r\n"));
        EXPECT_EQ(folder.read(QStringLiteral("templates/ampico.txc")), QByteArray("old layout"));
    }
}

TEST_F(OnlineUpdate, RefusedServerNamesAreSkippedAndCounted)
{
    // Six of the seven entries are refused: paths upward or into a subfolder with either slash, a
    // drive letter, a size of 67108864 bytes (64 * 1024 * 1024), and brackets in the name. ok.twl
    // alone is left.
    http.serve(QStringLiteral("files.txt"), "../etc/x.twl,1\r\nsub/x.twl,1\r\nsub\\x.twl,1\r\nC:x.twl,1\r\n"
                                             "big.twl,67108864\r\nbracket (1).twl,1\r\nok.twl,2\r\n");
    // Names passed over are only told about when nothing is offered.
    platform.messages.expect(connectFirst);
    check();
    EXPECT_EQ(itemTexts(window().newList()), QStringList{QStringLiteral("ok (3k)")});
    window().cancelButton().click();

    // With both entries refused the lists are empty, and the count of 2 joins the usual message.
    http.serve(QStringLiteral("files.txt"), "../etc/x.twl,1\r\nbracket (1).twl,1\r\n");
    platform.messages.expect(connectFirst)
        .expect(QStringLiteral("No New Files to Download\n\n2 entries of the server's list were passed over: "
                               "their names or sizes are not accepted."));
    check();
    EXPECT_EQ(lastMessage(), QStringLiteral("No New Files to Download\n\n2 entries of the server's list were passed over: "
                                            "their names or sizes are not accepted."));
    expectEndedWithMainWindowBack();
}

TEST_F(OnlineUpdate, VerifiedProgramIsHandedOverAfterTheLeaveQuestion)
{
    const QByteArray program = "new program bytes";
    serveProgram(program);
    folder.write(names.versionFile, "local\r\n");
    // Set before the controller is first used, since the setup copies them.
    restartArguments = {QStringLiteral("--authorMode"), QStringLiteral("--working=/home/u/rolls")};
    // A changed label: the guard offers to save it before the program ends.
    session.edit(EditMarks::layoutOnly(), nullptr);
    int asked = 0;
    // The comma counts the question first and then gives the answer: yes, but only if the question
    // is about leaving the program.
    leave.answer = [&](LeaveQuestion::Leaving leaving) { return ++asked, leaving == LeaveQuestion::Leaving::Program; };
    QSignalSpy handOver(&controller(), &OnlineController::programHandOver);
    platform.messages.expect(connectFirst).expect(completion);
    check();
    download();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(handOver.count(), 1);
    EXPECT_EQ(handOver.at(0).at(0).toString(), folder.path());
    ASSERT_EQ(starter.started.size(), 1);
    const auto &started = starter.started.at(0);
    EXPECT_EQ(started.program, folder.file(QStringLiteral("bin/tarnwick-replace")));
    EXPECT_EQ(started.workingFolder, folder.path());
    // The companion gets the full path of the download and the public key, so it has what it needs
    // to check the file itself.
    EXPECT_TRUE(started.arguments.contains(folder.file(names.program)));
    EXPECT_TRUE(started.arguments.contains(publicKey));
    // The companion checks the version signature for the version it was offered under, and
    // starts the program again with the options of this run.
    const auto valueOf = [&](const QString &option) { return started.arguments.value(started.arguments.indexOf(option) + 1); };
    // valueOf takes the argument after the option. For an absent option indexOf() gives -1 and the
    // first argument comes back, which fails the comparison. The path must be that of the version
    // signature, not of the plain one.
    EXPECT_EQ(valueOf(QStringLiteral("--signature")), folder.file(names.versionSignature));
    EXPECT_EQ(valueOf(QStringLiteral("--signed-version")), QStringLiteral("7.93"));
    const qsizetype handed = started.arguments.indexOf(QStringLiteral("--"));
    // Without "--" the index would be -1, and mid(0) would compare the whole argument list.
    ASSERT_GE(handed, 0);
    EXPECT_EQ(started.arguments.mid(handed + 1), restartArguments);
    // The program file stays on disk for the companion; in the failing cases of the next test it
    // is deleted.
    EXPECT_EQ(folder.read(names.program), program);
    EXPECT_FALSE(folder.exists(names.savedVersionFile));
    // The server's version file is kept this time; 17 is the length of "new program bytes".
    EXPECT_EQ(folder.read(names.versionFile), QByteArray("7.93\r\n 17 \r\n"));
    EXPECT_EQ(lastMessage(), completion);
    EXPECT_EQ(window().overallBar().maximum(), 1);
}

TEST_F(OnlineUpdate, ProgramThatFailsItsChecksIsDeletedAndTheProgramGoesOn)
{
    const QByteArray program = "new program bytes";
    struct Case
    {
        const char *what;
        std::function<void()> arrange;
        const char *says;
        QString box;
    };
    const QString refused = QStringLiteral("The new program has not been installed: ");
    // The cases share one fake server, so each arranges its files anew with serveProgram() before
    // it spoils one. Wrong length announces 99 for 17 bytes; tampered keeps the length of 17, so
    // only the signature can tell; the oversized signature has 5002 bytes against a limit of 4 KB.
    const Case cases[] = {
        {"wrong length", [&] { serveProgram(program); serveVersion(QStringLiteral("7.93"), 99); }, nullptr, wrongLength},
        {"tampered", [&] { serveProgram(program); http.serve(names.program, QByteArray("NEW program bytes")); }, "does not match",
         refused + QStringLiteral("The version signature of the downloaded program does not match: the file is not the "
                                  "maker's release of version 7.93.") + notInstalled},
        {"no version signature", [&] { serveProgram(program, false); http.remove(names.versionSignature); }, "signed again",
         refused + QStringLiteral("The release on the server carries no version signature (newprog-linux.vsig), which this "
                                  "version of Tarnwick needs before it installs a program: the release must be signed "
                                  "again (tarnwick-sign sign --version) and sent to the server again.") + notInstalled},
        {"only the old signature", [&] { serveProgram(program); http.remove(names.versionSignature); }, "signed again",
         refused + QStringLiteral("The release on the server carries no version signature (newprog-linux.vsig), which this "
                                  "version of Tarnwick needs before it installs a program: the release must be signed "
                                  "again (tarnwick-sign sign --version) and sent to the server again.") + notInstalled},
        {"signature too large",
         [&] { serveProgram(program); http.serve(names.versionSignature, QByteArray(5000, 'A') + "\r\n"); }, "too large",
         refused + QStringLiteral("The signature file of the downloaded program is too large (over 4 KB); a signature is "
                                  "one short line.") + notInstalled},
        {"signature stalls",
         [&] {
             serveProgram(program);
             http.serve(names.versionSignature, FakeHttpClient::Answer{500, {}, {}, -1});
         },
         "HTTP 500",
         QStringLiteral("The version signature of the new program (newprog-linux.vsig) could not be downloaded: HTTP 500.\n\n"
                        "It has not been installed; Tarnwick goes on running as before.")},
        {"no key", [&] { serveProgram(program); publicKey.clear(); }, "updatePublicKey",
         refused + QStringLiteral("No update key (updatePublicKey) is configured, so the downloaded program cannot be checked.")
             + notInstalled},
        {"program cannot be fetched", [&] { serveProgram(program); http.remove(names.program); }, "HTTP 404",
         QStringLiteral("The new program could not be downloaded: HTTP 404.\n\n"
                        "It has not been installed; Tarnwick goes on running as before.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The key is copied when the controller is built, and one case clears it, so each round
        // needs a new controller. arrange() must come before the spy below, whose controller()
        // call does the building.
        controller_.reset();
        publicKey = key.publicKeyBase64();
        c.arrange();
        folder.write(names.versionFile, "local\r\n");
        // With a changed label the hand-over would raise the leave question, so asked staying
        // false shows that the checks come before it.
        session.edit(EditMarks::layoutOnly(), nullptr);
        bool asked = false;
        leave.answer = [&](LeaveQuestion::Leaving) { return asked = true; };
        QSignalSpy handOver(&controller(), &OnlineController::programHandOver);
        platform.messages.clear();
        // No completion: nothing was installed.
        platform.messages.expect(connectFirst).expect(c.box);
        check();
        download();
        EXPECT_EQ(handOver.count(), 0);
        EXPECT_TRUE(starter.started.isEmpty());
        EXPECT_FALSE(asked);
        EXPECT_TRUE(session.layoutChanged());
        // The program and both signature files go, so a refused download is not there for a later
        // run to pick up.
        EXPECT_FALSE(folder.exists(names.program));
        EXPECT_FALSE(folder.exists(names.signature));
        EXPECT_FALSE(folder.exists(names.versionSignature));
        EXPECT_EQ(folder.read(names.versionFile), QByteArray("local\r\n"));
        // A null text marks the wrong length case, whose box has a fixed text with no reason in
        // it.
        if (c.says)
            EXPECT_TRUE(lastMessage().contains(QString::fromLatin1(c.says))) << lastMessage().toStdString();
        else
            EXPECT_EQ(lastMessage(), wrongLength);
        expectEndedWithMainWindowBack();
    }
}

TEST_F(OnlineUpdate, ProgramIsNotHandedOverWhenTheLabelIsNotLeftOrTheFileIsNotWritable)
{
    serveProgram("new program bytes");
    // The user declines to leave the label, a question that comes after the checks and the
    // completion message. The downloaded program is then thrown away, and a new run has to fetch
    // it again.
    leave.answer = [](LeaveQuestion::Leaving) { return false; };
    // The download is complete before the label is asked to be left.
    platform.messages.expect(connectFirst)
        .expect(completion)
        .expect(QStringLiteral("The new program has not been installed, since the label was not left.\n\n"
                               "Run Online Updates again to install it."));
    check();
    download();
    EXPECT_TRUE(starter.started.isEmpty());
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("has not been installed"))) << lastMessage().toStdString();
    EXPECT_FALSE(folder.exists(names.program));
    expectEndedWithMainWindowBack();

    // A program file that this user can no longer change once it has arrived.
    controller_.reset();
    // Set while no controller exists, so the next one is built with this path.
    programFile = folder.file(QStringLiteral("system/tarnwick"));
    platform.messages.expect(connectFirst)
        .expect(QStringLiteral("The new program has been checked, but it cannot be put in place: %1 cannot be changed by "
                               "this user.\n\nNothing has been changed; ask whoever installed Tarnwick to install the new "
                               "version.")
                    .arg(QDir::toNativeSeparators(programFile)));
    check();
    // Changed between check() and download(): the program had to look replaceable for its box to
    // be offered, and is found unwritable after the transfer. leave still answers no, so getting
    // the box about the program file shows that this check comes before the label question.
    platform.programFiles.programReplaceable = false;
    download();
    EXPECT_TRUE(starter.started.isEmpty());
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("cannot be put in place"))) << lastMessage().toStdString();
    expectEndedWithMainWindowBack();
}

TEST_F(OnlineUpdate, APackagedProgramIsLeftToThePackageManagerAndOnlyTemplatesAreOffered)
{
    // Asked during the check, so the answer must be set before it; the newer 7.93 on the server
    // then has no effect.
    platform.programFiles.programReplaceable = false;
    serveProgram("new program bytes");
    folder.write(names.versionFile, "local\r\n");
    http.serve(QStringLiteral("files.txt"), "ampico.twl,12345\r\nqrs.twl,400\r\n");
    const test::TemplateBytes qrs = serveTemplate(QStringLiteral("qrs"), 400);
    platform.messages.expect(connectFirst).expect(completion);
    check();
    ASSERT_TRUE(controller().choosing());
    EXPECT_EQ(platform.programFiles.asked, QStringList{folder.file(QStringLiteral("bin/tarnwick"))});
    EXPECT_FALSE(window().programBox().isVisibleTo(&window()));
    EXPECT_FALSE(window().programBox().isChecked());
    EXPECT_TRUE(window().currentNotice().isVisibleTo(&window()));
    EXPECT_EQ(window().currentNotice().text(), QStringLiteral("This installation is updated by the system's package manager."));
    EXPECT_EQ(itemTexts(window().newList()), QStringList{QStringLiteral("qrs (3k)")});
    download();
    // The server's version is never asked and no program is fetched.
    EXPECT_EQ(http.requested(), (QStringList{QStringLiteral("files.txt"), QStringLiteral("qrs.twl"), QStringLiteral("qrs.txc"),
                                             QStringLiteral("qrs.gif")}));
    EXPECT_EQ(folder.read(QStringLiteral("templates/qrs.twl")), qrs.picture);
    EXPECT_TRUE(starter.started.isEmpty());
    // The version file was not fetched on this path, so there is nothing to save or put back.
    EXPECT_EQ(folder.read(names.versionFile), QByteArray("local\r\n"));
    EXPECT_FALSE(folder.exists(names.savedVersionFile));
    expectEndedWithMainWindowBack();

    // Nothing new: the same notice, and the version file stays as it was.
    http.serve(QStringLiteral("files.txt"), "ampico.twl,12345\r\n");
    platform.messages.expect(connectFirst).expect(nothingNew);
    check();
    EXPECT_EQ(window().currentNotice().text(), QStringLiteral("This installation is updated by the system's package manager."));
    EXPECT_EQ(folder.read(names.versionFile), QByteArray("local\r\n"));
    expectEndedWithMainWindowBack();

    // A program the user may replace shows the usual notice again.
    platform.programFiles.programReplaceable = true;
    // serveProgram() left 7.93 on the server; with the program replaceable again, it would be
    // offered and the usual notice would not show.
    serveVersion(QStringLiteral("7.92"), 0);
    platform.messages.expect(connectFirst).expect(nothingNew);
    check();
    EXPECT_EQ(window().currentNotice().text(), QStringLiteral("You have the most current version of the program."));
}

TEST_F(OnlineUpdate, ReplacerThatCannotStartLeavesTheProgramRunning)
{
    serveProgram("new program bytes");
    // The fake starter then refuses the start with this text, which the last box quotes.
    starter.failure = QStringLiteral("no such program");
    QSignalSpy handOver(&controller(), &OnlineController::programHandOver);
    platform.messages.expect(connectFirst)
        .expect(completion)
        .expect(QStringLiteral("The program that puts the new program in place could not be started: no such program.\n\n"
                               "The new program has not been installed; Tarnwick goes on running as before."));
    check();
    download();
    // No companion runs, so the program must not be told that it has been handed over.
    EXPECT_EQ(handOver.count(), 0);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("no such program")));
    expectEndedWithMainWindowBack();
}

TEST_F(OnlineUpdate, NoUpdateFolderConfigured)
{
    // Left without an update address, unlike the setup in controller(). The bare controller then
    // asks neither the first question nor the server.
    OnlineController::Setup setup;
    setup.folder = WorkingFolder(folder.path());
    OnlineController bare(
        session, OnlineController::Seams{platform.messages, platform.clock, http, starter, beeper, platform.programFiles},
        setup, leave);
    EXPECT_FALSE(bare.available());
    platform.messages.expect(QStringLiteral("Online Updates needs the address of the update server: "
                                            "set siteHost (or updateUrl) in tarnwick.conf."));
    bare.openOnlineUpdates();
    EXPECT_TRUE(http.requested().isEmpty());
    ASSERT_EQ(platform.messages.asked().size(), 1);
    EXPECT_TRUE(platform.messages.asked().at(0).text.contains(QStringLiteral("siteHost")));
}

} // namespace
} // namespace tw

namespace tw {
namespace {

TEST(UpdateWindowLook, EveryControlIsNamedAndTheWindowHasNoCloseBox)
{
    UpdateWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Online Updates"));
    // The window is left by Cancel or Escape, both of which end the command and put the version
    // file back; a close box would be a third way out.
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    // findChildren() goes through the whole tree, so a control added later is covered too.
    // Controls that take the focus need a name for screen readers; progress bars take none by
    // default and are therefore picked out by type.
    for (QWidget *control : window.findChildren<QWidget *>()) {
        if (control->focusPolicy() != Qt::NoFocus || qobject_cast<QProgressBar *>(control)) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
        }
    }
    EXPECT_EQ(window.beginButton().accessibleName(), QStringLiteral("Begin Download"));
    EXPECT_EQ(window.programBox().accessibleName(), QStringLiteral("Download Updated Program"));
    EXPECT_EQ(window.updatedList().accessibleName(), QStringLiteral("Updated Templates"));
    // The design items before the first check.
    EXPECT_EQ(window.newList().item(0)->text(), QStringLiteral("ampico_powell_malone_jumbo (1477k)"));
}

} // namespace
} // namespace tw
