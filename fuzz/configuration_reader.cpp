#include "document/configuration.h"

#include <cstddef>
#include <cstdint>

// Any bytes as tarnwick.conf: nothing crashes, and no value reaches past its own line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    tw::Configuration c;
    tw::applyConfigurationText(c, bytes);
    for (const QString *value : {&c.siteHost, &c.siteName, &c.supportAddress, &c.makerNotice, &c.uploadHost,
                                 &c.compareHost, &c.uploadUser, &c.signingKeyFile, &c.printer, &c.updateUrl,
                                 &c.updatePublicKey, &c.protectedFolder, &c.installerNote})
        if (value->contains(QLatin1Char('\n')))
            __builtin_trap();
    // A malformed line is told by its number only; a file of them gives a few warnings.
    if (c.warnings.size() > bytes.count('\n') + 2)
        __builtin_trap();
    // The same bytes as options: each argument one line's worth.
    tw::Configuration options;
    QStringList arguments;
    for (const QByteArray &line : bytes.split('\n'))
        arguments << QStringLiteral("--") + QString::fromUtf8(line);
    tw::applyConfigurationOptions(options, arguments);
    return 0;
}
