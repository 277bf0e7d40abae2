#include "roll_list_import.h"

#include "document/value_forms.h"
#include "printing/saved_label_file.h"

#include <cstddef>
#include <cstdint>

// Whatever a roll list holds, parsing it must be safe, and every text it lets through must
// go into a saved label file that reads back the same: no "~", no lone CR, nothing the code
// page cannot hold.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const tw::batch::RollList list = tw::batch::parseRollList(bytes);
    if (!list.errors.isEmpty())
        return 0;
    for (const tw::batch::RollListRow &row : list.rows) {
        tw::SavedLabel label;
        // A 70 x 45 mm label: the reader refuses a box no label could have.
        label.boxWidthTwips = 3969;
        label.boxHeightTwips = 2552;
        for (int i = 0; i < tw::fieldCount; ++i)
            label.fields[i].text = row.texts[i];
        const auto back = tw::readSavedLabel(tw::composeSavedLabel(label));
        if (!back || back->fields != label.fields)
            __builtin_trap();
        const QString name = tw::savedLabelFileName(QStringLiteral("T"), row.texts[0], row.texts[1]);
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\r')))
            __builtin_trap();
    }
    return 0;
}
