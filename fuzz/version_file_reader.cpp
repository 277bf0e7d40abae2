#include "online/update_lists.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

// Any bytes as the server's version file: a file that reads gives a finite version and a
// program length in range (never a number beyond what an integer holds), and the version file
// the maker's tools write from it reads back the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<tw::VersionFile> version = tw::readVersionFile(bytes);
    if (!version)
        return 0;
    if (!std::isfinite(version->version) || version->programLength < 0
        || version->programLength >= tw::maxVersionFileLength)
        __builtin_trap();
    (void)tw::isNewerVersion(version->version, QStringLiteral("7.92"));
    const std::optional<tw::VersionFile> again = tw::readVersionFile(tw::writeVersionFile(version->versionText, version->programLength));
    if (!again || again->programLength != version->programLength || again->versionText != version->versionText)
        __builtin_trap();
    return 0;
}
