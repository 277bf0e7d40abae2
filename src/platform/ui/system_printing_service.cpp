#include "platform/ui/system_printing_service.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace tw {

namespace {

QString resolvedFamily(const QString &family, QFont::StyleHint hint)
{
    QFont font(family);
    font.setStyleHint(hint);
    return QFontInfo(font).family();
}

} // namespace

std::optional<QStringList> SystemPrintingService::fontNames() const
{
    const QStringList installed = QFontDatabase::families();
    if (installed.isEmpty())
        return std::nullopt;
    // A family that several foundries supply is listed as "Name [Foundry]"; a layout must
    // name the family alone, or it would not read back on another system.
    QStringList families;
    for (const QString &family : installed) {
        const qsizetype bracket = family.indexOf(QLatin1String(" ["));
        families << (bracket > 0 && family.endsWith(QLatin1Char(']')) ? family.left(bracket) : family);
    }
    // The stored layouts name the Windows faces; where the system maps them to a
    // metric-compatible substitute, they are offered under their own names.
    for (const char *windowsFace : {"Arial", "Times New Roman", "Courier New"}) {
        const QString name = QString::fromLatin1(windowsFace);
        if (!families.contains(name) && fontAvailable(name))
            families << name;
    }
    families.removeDuplicates();
    return families;
}

bool SystemPrintingService::fontAvailable(const QString &family) const
{
    if (family.trimmed().isEmpty())
        return false;
    if (QFontDatabase::hasFamily(family))
        return true;

    // A name the system does not know falls back along the generic family asked for: sans
    // to one face, serif to another. A metric-compatible alias is bound more tightly than
    // that fallback and comes out the same whatever is asked for. So a name is missing when,
    // for every generic family, it resolves just as a name nobody has.
    static const QString unknown = QStringLiteral("Tarnwick No Such Font");
    for (QFont::StyleHint hint : {QFont::SansSerif, QFont::Serif, QFont::Monospace}) {
        if (resolvedFamily(family, hint) != resolvedFamily(unknown, hint))
            return true;
    }
    return false;
}

} // namespace tw
