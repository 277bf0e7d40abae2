#include "document/set_aside.h"

#include "document/value_forms.h"
#include "document/working_folder.h"

#include <QDir>
#include <QFileInfo>

namespace tw {

bool setTemplateAside(const WorkingFolder &folder, const QString &templateName, QString *error)
{
    const QString path = folder.setAsideFile();
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        const auto old = readWholeFile(path, error);
        if (!old)
            return false;
        bytes = *old;
    }
    // A list whose last line lost its line end (edited by hand) must not swallow the new name.
    // Lines end at a CR, so a lone LF at the end is no line end.
    if (!bytes.isEmpty() && !bytes.endsWith('\r') && !bytes.endsWith("\r\n"))
        bytes += lineEnd.toByteArray();
    bytes += encodeText(templateName);
    bytes += lineEnd.toByteArray();
    return writeFileAtomically(path, bytes, error);
}

bool templateSetAside(const WorkingFolder &folder, const QString &templateName)
{
    const auto bytes = readWholeFile(folder.setAsideFile());
    if (!bytes)
        return false;
    for (const QByteArray &line : splitLines(*bytes))
        if (decodeText(line) == templateName)
            return true;
    return false;
}

} // namespace tw
