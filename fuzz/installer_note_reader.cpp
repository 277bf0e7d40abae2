#include "document/startup_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// Any bytes as the installer's note: both items come out trimmed and without the separators
// that end them, so that neither can name more than one folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copied_from.txt"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            __builtin_trap(); // the fuzzer's own scratch file must be writable
    }
    const auto note = tw::readInstallerNote(path);
    if (!note)
        __builtin_trap(); // a readable file is always a note, if an odd one
    for (const QString &item : {note->installSource, note->installFolder}) {
        if (item != item.trimmed())
            __builtin_trap();
        if (item.contains(QLatin1Char('\n')) || item.contains(QLatin1Char('\r')))
            __builtin_trap();
    }
    if (note->installSource.contains(QLatin1Char(',')) || note->installFolder.contains(QLatin1Char(',')))
        __builtin_trap();
    return 0;
}
