#include "online/program_replacement.h"

#include "signing.h"
#include "support/temp_folder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace tw {
namespace {

using Outcome = ReplacementResult::Outcome;

QByteArray builtProgram()
{
    QFile file(QStringLiteral(TARNWICK_PROGRAM));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << TARNWICK_PROGRAM;
    return file.readAll();
}

QByteArray script(const QByteArray &body)
{
    return "#!/bin/sh\n" + body + "\n";
}

// The companion run as Tarnwick runs it, on files in a temporary folder.
class ProgramReplacement : public ::testing::Test
{
protected:
    void SetUp() override { folder.write(QStringLiteral("work/templates/keep.txt"), "x"); }

    QString path(const QString &relative) const { return folder.file(relative); }

    void install(const QByteArray &program)
    {
        folder.write(QStringLiteral("bin/tarnwick"), program);
        QFile::setPermissions(path(QStringLiteral("bin/tarnwick")), QFile::permissions(path(QStringLiteral("bin/tarnwick")))
                                                                         | QFileDevice::ExeOwner);
    }

    void download(const QByteArray &program, const QByteArray &versionSignatureFile)
    {
        folder.write(QStringLiteral("work/newprog-linux"), program);
        folder.write(QStringLiteral("work/newprog-linux.vsig"), versionSignatureFile);
    }
    QByteArray signedAs(const QByteArray &program, const QString &version = QStringLiteral("7.93")) const
    {
        return key.versionSignatureFile(version, program);
    }

    int run(QStringList extra = {QStringLiteral("--no-restart")}, QString programFile = {})
    {
        QProcess replacer;
        QStringList arguments = {QStringLiteral("--program"), programFile.isEmpty() ? path(QStringLiteral("bin/tarnwick")) : programFile,
                                 QStringLiteral("--new"), path(QStringLiteral("work/newprog-linux")),
                                 QStringLiteral("--signature"), path(QStringLiteral("work/newprog-linux.vsig")),
                                 QStringLiteral("--signed-version"), QStringLiteral("7.93"),
                                 QStringLiteral("--key"), key.publicKeyBase64(),
                                 QStringLiteral("--working-folder"), path(QStringLiteral("work"))};
        replacer.start(QStringLiteral(TARNWICK_REPLACE_PROGRAM), arguments + extra);
        EXPECT_TRUE(replacer.waitForFinished(60000));
        stderrText = QString::fromLocal8Bit(replacer.readAllStandardError());
        return replacer.exitCode();
    }

    QByteArray program() const { return folder.read(QStringLiteral("bin/tarnwick")); }
    QString note() const { return QString::fromLatin1(folder.read(QStringLiteral("work/") + replacementNoteName)); }

    test::TempFolder folder;
    test::SigningKey key;
    QString stderrText;
};

TEST_F(ProgramReplacement, PutsACheckedBuiltProgramInPlaceAndKeepsTheOldOne)
{
    const QByteArray old = builtProgram();
    // The built program with bytes behind it still runs, and differs from the old one.
    const QByteArray fresh = old + QByteArray("new release");
    install(old);
    download(fresh, signedAs(fresh));
    EXPECT_EQ(run(), int(Outcome::Replaced)) << stderrText.toStdString();
    EXPECT_EQ(program(), fresh);
    EXPECT_EQ(folder.read(QStringLiteral("bin/tarnwick.old")), old);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("bin/tarnwick"))).isExecutable());
    EXPECT_FALSE(folder.exists(QStringLiteral("work/newprog-linux")));
    EXPECT_FALSE(folder.exists(QStringLiteral("work/newprog-linux.vsig")));
    EXPECT_TRUE(note().startsWith(QStringLiteral("Tarnwick has been updated."))) << note().toStdString();
}

TEST_F(ProgramReplacement, RollsBackAProgramThatDoesNotStart)
{
    const QByteArray old = builtProgram();
    const QByteArray broken = script("exit 3");
    install(old);
    download(broken, signedAs(broken));
    EXPECT_EQ(run(), int(Outcome::RolledBack)) << stderrText.toStdString();
    EXPECT_EQ(program(), old);
    QProcess check;
    check.start(path(QStringLiteral("bin/tarnwick")), {QStringLiteral("--version")});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0);
    EXPECT_TRUE(note().contains(QStringLiteral("put back"))) << note().toStdString();
}

TEST_F(ProgramReplacement, RefusesWhatTheMakerDidNotSign)
{
    const QByteArray old = script("echo 1.0");
    const QByteArray fresh = script("echo 2.0");
    test::SigningKey stranger;
    install(old);
    struct Case
    {
        const char *what;
        QByteArray signatureFile;
    };
    const Case cases[] = {
        {"another key", stranger.versionSignatureFile(QStringLiteral("7.93"), fresh)},
        // An older release signed for its own version, handed over as 7.93.
        {"another version", signedAs(fresh, QStringLiteral("7.91"))},
        // The signature over the bytes alone, as older installations check it.
        {"the bytes alone", key.signatureFile(fresh)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        download(fresh, c.signatureFile);
        EXPECT_EQ(run(), int(Outcome::NotSigned)) << stderrText.toStdString();
        EXPECT_EQ(program(), old);
        EXPECT_FALSE(folder.exists(QStringLiteral("work/newprog-linux")));
        EXPECT_FALSE(folder.exists(QStringLiteral("bin/tarnwick.old")));
    }
}

TEST_F(ProgramReplacement, LeavesEverythingWhenTheProgramFileCannotBeChanged)
{
    const QByteArray fresh = script("echo 2.0");
    download(fresh, signedAs(fresh));
    // A test run as root may write any file; a program file that is not there cannot be
    // changed by anyone.
    EXPECT_EQ(run({QStringLiteral("--no-restart")}, path(QStringLiteral("system/tarnwick"))), int(Outcome::NotWritable));
    EXPECT_TRUE(folder.exists(QStringLiteral("work/newprog-linux")));
    EXPECT_FALSE(folder.exists(QStringLiteral("system")));
    EXPECT_TRUE(note().contains(QStringLiteral("cannot be changed"))) << note().toStdString();
}

TEST_F(ProgramReplacement, WaitsForTheRunningProgramButNotForEver)
{
    const QByteArray old = script("echo 1.0");
    const QByteArray fresh = script("echo 2.0");
    install(old);
    download(fresh, signedAs(fresh));
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(running.waitForStarted());
    EXPECT_EQ(run({QStringLiteral("--no-restart"), QStringLiteral("--wait-pid"), QString::number(running.processId()),
                   QStringLiteral("--wait-seconds"), QStringLiteral("1")}),
              int(Outcome::StillRunning));
    EXPECT_EQ(program(), old);
    running.kill();
    running.waitForFinished();
    EXPECT_EQ(run({QStringLiteral("--no-restart"), QStringLiteral("--wait-pid"), QString::number(running.processId())}),
              int(Outcome::Replaced)) << stderrText.toStdString();
    EXPECT_EQ(program(), fresh);
}

TEST_F(ProgramReplacement, StartsTheNewProgramAgainInTheWorkingFolderWithItsOptions)
{
    const QByteArray old = script("echo 1.0");
    // The new program notes where it started and with what, one argument a line.
    const QByteArray fresh = script("[ \"$1\" = --version ] && { echo 2.0; exit 0; }\n"
                                    "printf '%s\\n' \"$@\" > started_with\npwd > started_in");
    install(old);
    download(fresh, signedAs(fresh));
    const QStringList options = {QStringLiteral("--authorMode"), QStringLiteral("--printer=Label Writer"),
                                 QStringLiteral("--installerNote=/media/cd/copied_from.txt"),
                                 QStringLiteral("--working"), QStringLiteral("/home/u/rolls two"),
                                 QStringLiteral("--siteHost=example.org")};
    EXPECT_EQ(run(QStringList{QStringLiteral("--")} + options), int(Outcome::Replaced)) << stderrText.toStdString();
    QElapsedTimer waited;
    waited.start();
    while (!folder.exists(QStringLiteral("work/started_in")) && waited.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_EQ(folder.read(QStringLiteral("work/started_in")).trimmed(), QFileInfo(path(QStringLiteral("work"))).canonicalFilePath().toLocal8Bit());
    EXPECT_EQ(QString::fromLocal8Bit(folder.read(QStringLiteral("work/started_with"))).split(u'\n', Qt::SkipEmptyParts), options);
}

} // namespace
} // namespace tw
