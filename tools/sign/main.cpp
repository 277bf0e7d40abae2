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

#include "document/value_forms.h"
#include "online/release_signing.h"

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    QString error;

    if (arguments.size() == 3 && arguments[0] == QLatin1String("keygen") && arguments[1] == QLatin1String("--private")) {
        const auto key = tw::ReleaseSigningKey::generate(arguments[2], &error);
        if (!key)
            return fail(error);
        std::printf("%s\n", qPrintable(key->publicKeyBase64()));
        return 0;
    }

    const bool versioned = arguments.size() == 6 && arguments[3] == QLatin1String("--version");
    if ((arguments.size() == 4 || versioned) && arguments[0] == QLatin1String("sign")
        && arguments[1] == QLatin1String("--key")) {
        const auto key = tw::ReleaseSigningKey::load(arguments[2], &error);
        if (!key)
            return fail(error);
        const QString program = arguments.last();
        const auto signature = key->signatureFileFor(program, &error);
        if (!signature)
            return fail(error);
        // Both are made before either is written, so a refused version leaves no half-signed release.
        std::optional<QByteArray> versionSignature;
        if (versioned && !(versionSignature = key->versionSignatureFileFor(program, arguments[4], &error)))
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
