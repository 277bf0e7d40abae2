#pragma once

// Text input boxes (the size asked for a template without a layout, and the like), and the
// folder dialog.

#include <QString>

#include <optional>

namespace tw {

class InputBoxes
{
public:
    virtual ~InputBoxes() = default;

    // Shows `prompt` with `defaultText` in the entry; the text as typed on OK, nothing on
    // Cancel. An OK with an empty entry gives an empty text, which is not a Cancel.
    virtual std::optional<QString> ask(const QString &prompt, const QString &defaultText = {}) = 0;

    // A folder dialog titled `title`, opened at `startFolder`: the folder chosen, nothing on
    // Cancel. A seam that has no dialog chooses nothing.
    virtual std::optional<QString> chooseFolder(const QString & /*title*/, const QString & /*startFolder*/)
    {
        return std::nullopt;
    }
};

} // namespace tw
