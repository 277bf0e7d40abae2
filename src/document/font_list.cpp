#include "document/font_list.h"

#include <algorithm>

namespace tw {

QStringList sortedFontNames(const QStringList &printerFonts)
{
    QStringList names;
    names.reserve(printerFonts.size());
    for (const QString &name : printerFonts)
        if (!name.isEmpty())
            names.append(name);
    // Names equal but for case are ordered among themselves too, so that the exact
    // duplicates meet and one of each survives.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace tw
