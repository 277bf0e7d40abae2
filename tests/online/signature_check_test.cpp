/*
 * Checks the decoding of configured public keys and one-line signature files, then the verdict on
 * a downloaded program file. The later tests write a program and its signature file into a
 * temporary folder, sign with key pairs made on the spot, and pass both paths, a version text and
 * a key to versionedProgramProblem. That call yields nothing when the program is accepted and a
 * message otherwise.
 */
#include "online/signature_check.h"

#include "signing.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(SignatureCheck, KeyAndSignatureForms)
{
    // 31 and 32 bytes both encode to 44 base64 characters, so only the decoded byte count can tell
    // these two keys apart.
    EXPECT_TRUE(decodePublicKey(QString::fromLatin1(QByteArray(32, 'k').toBase64())));
    EXPECT_FALSE(decodePublicKey(QString::fromLatin1(QByteArray(31, 'k').toBase64())));
    EXPECT_FALSE(decodePublicKey(QStringLiteral("not base64 at all!")));
    EXPECT_FALSE(decodePublicKey({}));
    const QByteArray sig(64, 's');
    EXPECT_EQ(encodeSignatureFile(sig), sig.toBase64() + "\r\n");
    EXPECT_EQ(decodeSignatureFile(encodeSignatureFile(sig)), sig);
    EXPECT_EQ(decodeSignatureFile(sig.toBase64()), sig);
    // The line end is optional, but a second line makes the file unreadable as a signature.
    EXPECT_FALSE(decodeSignatureFile(sig.toBase64() + "\r\nmore\r\n"));
    EXPECT_FALSE(decodeSignatureFile(QByteArray(63, 's').toBase64() + "\r\n"));
}

TEST(SignatureCheck, ProgramFilePassesOnlyWithTheMakersSignature)
{
    test::SigningKey maker;
    test::SigningKey other;
    test::TempFolder folder;
    // The literal is split after \x7f because E is a hex digit and would otherwise be read as part
    // of the escape.
    const QByteArray program = QByteArray("\x7f" "ELF program bytes ") + QByteArray(100000, 'x');
    folder.write(QStringLiteral("newprog-linux"), program);
    const QString programPath = folder.file(QStringLiteral("newprog-linux"));
    const QString sigPath = folder.file(QStringLiteral("newprog-linux.vsig"));

    struct Case
    {
        const char *what;
        QByteArray signatureFile; // empty: no signature file
        QString key;
        bool passes;
    };
    const QString version = QStringLiteral("7.93");
    QByteArray tampered = program;
    // Index 5 is the 'p' of "program", after \x7f, E, L, F and a blank, so one byte changes while
    // the length stays the same.
    tampered[5] = 'X';
    const Case cases[] = {
        {"signed by the maker", maker.versionSignatureFile(version, program), maker.publicKeyBase64(), true},
        {"signed by someone else", other.versionSignatureFile(version, program), maker.publicKeyBase64(), false},
        {"signature over another file", maker.versionSignatureFile(version, tampered), maker.publicKeyBase64(), false},
        {"no signature file", {}, maker.publicKeyBase64(), false},
        {"garbled signature", "AAAA\r\n", maker.publicKeyBase64(), false},
        {"no key configured", maker.versionSignatureFile(version, program), QString(), false},
        {"a key of the wrong length", maker.versionSignatureFile(version, program), QStringLiteral("AAAA"), false},
    };
    for (const Case &c : cases) {
        // Each round starts without a signature file; otherwise the "no signature file" case would
        // read the one left by the round before.
        QFile::remove(sigPath);
        if (!c.signatureFile.isEmpty())
            folder.write(QStringLiteral("newprog-linux.vsig"), c.signatureFile);
        const auto problem = versionedProgramProblem(programPath, sigPath, version, c.key);
        EXPECT_EQ(!problem, c.passes) << c.what << ": " << (problem ? problem->toStdString() : "");
    }
}

// The signature line takes 90 bytes (88 base64 characters and CR LF), so with 4100 blanks the file
// has 4190, above 4096. The signature is genuine, which leaves size as the reason expected.
TEST(SignatureCheck, AnOversizedSignatureFileIsSaidToBeTooLarge)
{
    test::SigningKey maker;
    test::TempFolder folder;
    folder.write(QStringLiteral("newprog-linux"), "program");
    // A valid signature line followed by padding beyond 4 KB.
    folder.write(QStringLiteral("newprog-linux.vsig"),
                 maker.versionSignatureFile(QStringLiteral("7.93"), "program") + QByteArray(4100, ' '));
    const QString tooLarge = QStringLiteral("The signature file of the downloaded program is too large (over 4 KB); a "
                                            "signature is one short line.");
    EXPECT_EQ(versionedProgramProblem(folder.file(QStringLiteral("newprog-linux")), folder.file(QStringLiteral("newprog-linux.vsig")),
                                      QStringLiteral("7.93"), maker.publicKeyBase64()),
              tooLarge);
}

} // namespace
} // namespace tw
