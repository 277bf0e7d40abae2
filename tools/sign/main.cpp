// tarnwick-sign: the maker's signing of program releases.
//
//   tarnwick-sign keygen --private FILE   makes a key pair; FILE gets the private key, readable
//                                         by its owner only; the public key is printed in
//                                         base64, the value of updatePublicKey
//   tarnwick-sign sign --key FILE --version V PROGRAM
//                                         writes PROGRAM.sig, the signature over the program
//                                         that older installations check, and PROGRAM.vsig,
//                                         the signature over V, CR LF and the program that
//                                         installations from this version on require
//   tarnwick-sign sign --key FILE PROGRAM  writes PROGRAM.sig only

#include "document/startup_files.h"
#include "document/value_forms.h"
#include "online/release_signing.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

int usage()
{
    std::fputs("usage: tarnwick-sign keygen --private FILE\n"
                "       tarnwick-sign sign --key FILE --version V PROGRAM\n",
                stderr);
    return 2;
}

int fail(const QString &text)
{
    std::fprintf(stderr, "tarnwick-sign: %s\n", qPrintable(text));
    return 1;
}

// "sign ... --version V" names the version to sign; everywhere else --version asks for the
// tool's own. The release's version is taken out before the rest is parsed.
std::optional<QString> takeReleaseVersion(QStringList &arguments)
{
    if (!arguments.mid(1).contains(QLatin1String("sign")))
        return std::nullopt;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument.startsWith(QLatin1String("--version="))) {
            const QString version = argument.mid(10);
            arguments.removeAt(i);
            return version;
        }
        if (argument == QLatin1String("--version") && i + 1 < arguments.size()
            && !arguments.at(i + 1).startsWith(u'-')) {
            const QString version = arguments.at(i + 1);
            arguments.remove(i, 2);
            return version;
        }
    }
    return std::nullopt;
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
        "sign --key FILE --version V PROGRAM  writes PROGRAM.sig, the signature over the program's bytes that "
        "older installations check, and PROGRAM.vsig, the signature over V (the release's version, as line 1 of "
        "the version file), CR LF and the program's bytes, which current installations require; without "
        "--version only PROGRAM.sig is written. A key file that others may read is refused."));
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
    QStringList arguments = QCoreApplication::arguments();
    const std::optional<QString> releaseVersion = takeReleaseVersion(arguments);
    if (!parser.parse(arguments)) {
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
        // Both are made before either is written, so a refused version leaves no half-signed release.
        std::optional<QByteArray> versionSignature;
        if (releaseVersion && !(versionSignature = loaded->versionSignatureFileFor(program, *releaseVersion, &error)))
            return fail(error);
        if (!tw::writeFileAtomically(program + QStringLiteral(".sig"), *signature, &error))
            return fail(error);
        if (!versionSignature) {
            std::fputs("tarnwick-sign: no --version given, so no PROGRAM.vsig was written; current installations "
                       "install only a release with one\n",
                       stderr);
            return 0;
        }
        if (!tw::writeFileAtomically(program + QStringLiteral(".vsig"), *versionSignature, &error))
            return fail(error);
        return 0;
    }
    return usage();
}
