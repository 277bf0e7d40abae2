#include "document/template_files.h"

#include <cstddef>
#include <cstdint>

// Whatever a layout holds, reading it, applying it and writing it back must be safe, and a
// document read from a file writes a file that reads again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    tw::readLayoutHeader(bytes, 2);
    if (const auto record = tw::readLayout(bytes)) {
        tw::LabelDocument doc;
        tw::applyLayout(*record, doc);
        const QByteArray written = tw::composeLayout(doc);
        if (!tw::readLayout(written))
            __builtin_trap();
    }
    return 0;
}
