// tarnwick-sign, run as the maker runs it, and the online update's check of what it signs.

#include "online/release_signing.h"
#include "online/signature_check.h"

#include "signing.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace tw {
namespace {

struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun sign(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(TARNWICK_SIGN_PROGRAM), arguments);
    ToolRun run;
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

class SigningTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.write(QStringLiteral("newprog-linux"), QByteArray("a release of the program\n").repeated(500));
        const ToolRun made = sign({QStringLiteral("keygen"), QStringLiteral("--private"), keyFile()});
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        publicKey = made.out.trimmed();
    }

    QString keyFile() const { return folder.file(QStringLiteral("maker.key")); }
    QString program() const { return folder.file(QStringLiteral("newprog-linux")); }
    QString signature() const { return program() + QStringLiteral(".sig"); }
    // The plain signature file holds the key's signature over the program as it now is.
    bool holds(const QString &key) const
    {
        return test::signatureFileHolds(key, folder.read(QStringLiteral("newprog-linux.sig")),
                                        folder.read(QStringLiteral("newprog-linux")));
    }

    test::TempFolder folder;
    QString publicKey;
};

TEST_F(SigningTool, KeygenWritesAnOwnerOnlyKeyAndPrintsThePublicKey)
{
    EXPECT_TRUE(decodePublicKey(publicKey)) << publicKey.toStdString();
    EXPECT_EQ(QFileInfo(keyFile()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(signingKeyFileProblem(keyFile()), std::nullopt);
    // An existing key is never replaced.
    const QByteArray before = folder.read(QStringLiteral("maker.key"));
    const ToolRun again = sign({QStringLiteral("keygen"), QStringLiteral("--private"), keyFile()});
    EXPECT_NE(again.exitCode, 0);
    EXPECT_EQ(folder.read(QStringLiteral("maker.key")), before);
}

TEST_F(SigningTool, TheUpdateAcceptsWhatItSignsAndNothingElse)
{
    const ToolRun signed_ = sign({QStringLiteral("sign"), QStringLiteral("--key"), keyFile(), program()});
    ASSERT_EQ(signed_.exitCode, 0) << signed_.err.toStdString();
    // One line of base64 of 64 bytes, ended CR LF.
    const QByteArray line = folder.read(QStringLiteral("newprog-linux.sig"));
    EXPECT_TRUE(line.endsWith("\r\n"));
    EXPECT_EQ(line.count('\n'), 1);
    EXPECT_EQ(QByteArray::fromBase64(line.trimmed()).size(), 64);

    EXPECT_TRUE(holds(publicKey));

    test::SigningKey otherKey;
    EXPECT_FALSE(holds(otherKey.publicKeyBase64())) << "another maker's key accepted the release";

    // One changed byte of the program.
    QByteArray tampered = folder.read(QStringLiteral("newprog-linux"));
    tampered[100] = char(tampered[100] ^ 1);
    folder.write(QStringLiteral("newprog-linux"), tampered);
    EXPECT_FALSE(holds(publicKey)) << "a tampered release was accepted";

    // A signature made with another key over the same file.
    folder.write(QStringLiteral("newprog-linux.sig"), otherKey.signatureFile(tampered));
    EXPECT_FALSE(holds(publicKey)) << "another key's signature was accepted";
}

TEST_F(SigningTool, WithAVersionItWritesBothSignaturesAndTheVersionIsBoundToTheBytes)
{
    const ToolRun signed_ = sign({QStringLiteral("sign"), QStringLiteral("--key"), keyFile(), QStringLiteral("--version"),
                                  QStringLiteral("7.93"), program()});
    ASSERT_EQ(signed_.exitCode, 0) << signed_.err.toStdString();
    // The old signature, exactly as before, for the installations already in use.
    EXPECT_TRUE(holds(publicKey));
    const QByteArray line = folder.read(QStringLiteral("newprog-linux.vsig"));
    EXPECT_TRUE(line.endsWith("\r\n"));
    EXPECT_EQ(line.count('\n'), 1);
    const QByteArray signature = QByteArray::fromBase64(line.trimmed());
    ASSERT_EQ(signature.size(), 64);
    // The message signed is the version, CR LF, then the program's bytes.
    const QByteArray message = "7.93\r\n" + folder.read(QStringLiteral("newprog-linux"));
    EXPECT_TRUE(verifyEd25519(*decodePublicKey(publicKey), message, signature));

    const QString vsig = program() + QStringLiteral(".vsig");
    EXPECT_EQ(versionedProgramProblem(program(), vsig, QStringLiteral("7.93"), publicKey), std::nullopt);
    // The same signed release offered under any other version is refused.
    for (const char *version : {"99.0", "7.930", "7.94", "7.92"})
        EXPECT_TRUE(versionedProgramProblem(program(), vsig, QString::fromLatin1(version), publicKey)) << version;
}

TEST_F(SigningTool, RefusesAVersionThatCannotBeSignedAndWritesNothing)
{
    for (const char *version : {"", "7.93 ", "7.93\r\n", "v7.93", "7,93", "7.9.3"}) {
        SCOPED_TRACE(version);
        const ToolRun run = sign({QStringLiteral("sign"), QStringLiteral("--key"), keyFile(), QStringLiteral("--version"),
                                  QString::fromLatin1(version), program()});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_FALSE(folder.exists(QStringLiteral("newprog-linux.sig")));
        EXPECT_FALSE(folder.exists(QStringLiteral("newprog-linux.vsig")));
    }
    // Without a version only the old signature is made, and the maker is told so.
    const ToolRun old = sign({QStringLiteral("sign"), QStringLiteral("--key"), keyFile(), program()});
    EXPECT_EQ(old.exitCode, 0);
    EXPECT_TRUE(folder.exists(QStringLiteral("newprog-linux.sig")));
    EXPECT_FALSE(folder.exists(QStringLiteral("newprog-linux.vsig")));
    EXPECT_TRUE(old.err.contains(QStringLiteral("no --version"))) << old.err.toStdString();
}

TEST_F(SigningTool, RefusesAKeyOthersMayRead)
{
    for (const QFileDevice::Permissions extra : {QFileDevice::Permissions(QFileDevice::ReadGroup),
                                                 QFileDevice::Permissions(QFileDevice::ReadOther),
                                                 QFileDevice::Permissions(QFileDevice::WriteOther)}) {
        ASSERT_TRUE(QFile::setPermissions(keyFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | extra));
        const ToolRun signed_ = sign({QStringLiteral("sign"), QStringLiteral("--key"), keyFile(), program()});
        EXPECT_EQ(signed_.exitCode, 1);
        EXPECT_TRUE(signed_.err.contains(QStringLiteral("may be read by others"))) << signed_.err.toStdString();
        EXPECT_FALSE(folder.exists(QStringLiteral("newprog-linux.sig")));
    }
}

TEST_F(SigningTool, RefusesAFileThatHoldsNoKey)
{
    const QString notAKey = folder.file(QStringLiteral("notes.txt"));
    folder.write(QStringLiteral("notes.txt"), "not a key");
    ASSERT_TRUE(QFile::setPermissions(notAKey, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const ToolRun signed_ = sign({QStringLiteral("sign"), QStringLiteral("--key"), notAKey, program()});
    EXPECT_EQ(signed_.exitCode, 1);
    EXPECT_TRUE(signed_.err.contains(QStringLiteral("no Ed25519 private key"))) << signed_.err.toStdString();
    EXPECT_EQ(sign({QStringLiteral("sign"), program()}).exitCode, 2);
}

} // namespace
} // namespace tw
