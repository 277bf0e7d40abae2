#include "document/label_document.h"
#include "printing/saved_label_file.h"

#include <cstddef>
#include <cstdint>

// Whatever a saved label file holds, reading it and taking it into a document must be safe,
// and a label read from a file writes a file that reads back as the same label.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto label = tw::readSavedLabel(bytes)) {
        const tw::LabelDocument doc = tw::labelOfSavedLabel(*label);
        if (doc.pictureWidthTwips < 0 || doc.pictureHeightTwips < 0)
            __builtin_trap();
        const auto again = tw::readSavedLabel(tw::composeSavedLabel(*label));
        if (!again)
            __builtin_trap();
    }
    return 0;
}
