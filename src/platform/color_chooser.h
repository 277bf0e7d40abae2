#pragma once

// The platform's colour chooser, opened in its full form with the custom colours shown.
// Colours are 24-bit values, red in the low byte and blue in the high byte.

#include <QtGlobal>

#include <optional>

namespace tw {

class ColorChooser
{
public:
    virtual ~ColorChooser() = default;

    // The colour the user chose, or nothing on Cancel.
    virtual std::optional<qint64> choose(qint64 initialColor) = 0;
};

} // namespace tw
