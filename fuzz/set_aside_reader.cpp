#include "document/set_aside.h"

#include "document/value_forms.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// Any bytes as the set-aside list: a name added afterwards is found, and a name that was set
// aside before the addition still is, whatever the list's line ends were.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static const tw::WorkingFolder folder(dir.path());
    {
        QFile f(folder.setAsideFile());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            __builtin_trap(); // the fuzzer's own scratch file must be writable
    }
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The first line of the list; lines end at a CR (alone or before an LF), as the old
    // program read them.
    const qsizetype end = bytes.indexOf('\r');
    const QString first = tw::decodeText(end < 0 ? bytes : bytes.left(end));
    const bool firstBefore = tw::templateSetAside(folder, first);

    const QString added = QStringLiteral("qrs_added_by_fuzz");
    if (!tw::setTemplateAside(folder, added))
        __builtin_trap();
    if (!tw::templateSetAside(folder, added))
        __builtin_trap();
    if (first != added && tw::templateSetAside(folder, first) != firstBefore)
        __builtin_trap();
    return 0;
}
