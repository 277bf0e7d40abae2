#pragma once

// The font lists: the editor's font box and the font sample sheet show the printer's fonts
// in one order.

#include <QStringList>

namespace tw {

// The printer's font names in the order the font lists show them: alphabetical without
// regard to case (names that differ only in case stand together, upper case first), each
// name once. Empty names are dropped; no font is called that.
QStringList sortedFontNames(const QStringList &printerFonts);

} // namespace tw
