#include "document/settings_file.h"

#include <cstddef>
#include <cstdint>

// A settings file read whole is written back with its fourteen lines, and reads again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    tw::Settings settings;
    if (tw::parseSettings(bytes, settings).status == tw::SettingsReadStatus::Ok) {
        tw::Settings again;
        if (tw::parseSettings(tw::composeSettings(settings), again).status != tw::SettingsReadStatus::Ok)
            __builtin_trap();
    }
    return 0;
}
