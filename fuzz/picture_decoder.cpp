#include "document/template_files.h"

#include <cstddef>
#include <cstdint>

// Decoding keeps the length, and the picture reader takes whatever the decoder gives it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto decoded = tw::unscramble(bytes)) {
        if (decoded->size() != bytes.size())
            __builtin_trap();
        if (size < 4096)
            tw::imageFromPictureBytes(*decoded);
    }
    return 0;
}
