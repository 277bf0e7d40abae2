// tarnwick-sign: the maker's signing of program releases.
//
//   tarnwick-sign keygen --private FILE   makes a key pair; FILE gets the private key, readable
//                                         by its owner only; the public key is printed in
//                                         base64, the value of updatePublicKey
//   tarnwick-sign sign --key FILE PROGRAM  writes PROGRAM.sig, the signature file the online
//                                         update checks

#include "document/startup_files.h"
#include "document/value_forms.h"
#include "online/release_signing.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage: tarnwick-sign keygen --private FILE\n"
                "       tarnwick-sign sign --key FILE PROGRAM\n",
                stderr);
    return 2;
}

int fail(const QString &text)
{
    std::fprintf(stderr, "tarnwick-sign: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(tw::versionNumberText());
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Signs Tarnwick program releases with the maker's Ed25519 key, kept offline.\n"
        "\n"
        "keygen --private FILE    makes a key pair: FILE gets the private key, readable by its owner only, and "
        "the public key is printed in base64, the users' updatePublicKey.\n"
        "sign --key FILE PROGRAM  writes PROGRAM.sig, the signature file the online update checks; a key file "
        "that others may read is refused."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption privateKey(QStringLiteral("private"), QStringLiteral("keygen: the private key file to make."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("sign: the private key file to sign with."),
                                 QStringLiteral("FILE"));
    parser.addOptions({privateKey, key});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("keygen or sign."), QStringLiteral("keygen|sign"));
    parser.addPositionalArgument(QStringLiteral("PROGRAM"), QStringLiteral("sign: the program file to sign."),
                                 QStringLiteral("[PROGRAM]"));
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "tarnwick-sign: %s\n", qPrintable(parser.errorText()));
        return usage();
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    const QStringList positional = parser.positionalArguments();
    QString error;
    if (positional == QStringList{QStringLiteral("keygen")} && parser.isSet(privateKey) && !parser.isSet(key)) {
        const auto made = tw::ReleaseSigningKey::generate(parser.value(privateKey), &error);
        if (!made)
            return fail(error);
        std::printf("%s\n", qPrintable(made->publicKeyBase64()));
        return 0;
    }
    if (positional.size() == 2 && positional[0] == QLatin1String("sign") && parser.isSet(key) && !parser.isSet(privateKey)) {
        const auto loaded = tw::ReleaseSigningKey::load(parser.value(key), &error);
        if (!loaded)
            return fail(error);
        const QString program = positional[1];
        const auto signature = loaded->signatureFileFor(program, &error);
        if (!signature)
            return fail(error);
        if (!tw::writeFileAtomically(program + QStringLiteral(".sig"), *signature, &error))
            return fail(error);
        return 0;
    }
    return usage();
}
