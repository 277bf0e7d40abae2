// tarnwick-sign: the maker's signing of program releases.
//
//   tarnwick-sign keygen --private FILE   makes a key pair; FILE gets the private key, readable
//                                         by its owner only; the public key is printed in
//                                         base64, the value of updatePublicKey
//   tarnwick-sign sign --key FILE PROGRAM  writes PROGRAM.sig, the signature file the online
//                                         update checks

#include "document/value_forms.h"
#include "online/release_signing.h"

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
    const QStringList arguments = app.arguments().mid(1);
    QString error;

    if (arguments.size() == 3 && arguments[0] == QLatin1String("keygen") && arguments[1] == QLatin1String("--private")) {
        const auto key = tw::ReleaseSigningKey::generate(arguments[2], &error);
        if (!key)
            return fail(error);
        std::printf("%s\n", qPrintable(key->publicKeyBase64()));
        return 0;
    }

    if (arguments.size() == 4 && arguments[0] == QLatin1String("sign") && arguments[1] == QLatin1String("--key")) {
        const auto key = tw::ReleaseSigningKey::load(arguments[2], &error);
        if (!key)
            return fail(error);
        const QString program = arguments[3];
        const auto signature = key->signatureFileFor(program, &error);
        if (!signature)
            return fail(error);
        if (!tw::writeFileAtomically(program + QStringLiteral(".sig"), *signature, &error))
            return fail(error);
        return 0;
    }
    return usage();
}
