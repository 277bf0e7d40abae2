#include "online/update_lists.h"

#include <cstddef>
#include <cstdint>

// Any bytes as the server's files.txt: every entry taken is one the update may turn into a
// file of its download folder, every other item is counted as passed over, and what the
// maker's tools would write from the entries reads back the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const tw::RemoteList list = tw::readFilesList(bytes);
    for (const tw::FileEntry &entry : list.entries)
        if (tw::updateEntryProblem(entry.name, entry.size))
            __builtin_trap();
    const tw::RemoteList again = tw::readFilesList(tw::writeFilesList(list.entries));
    if (again.entries != list.entries || !again.refused.isEmpty())
        __builtin_trap();
    return 0;
}
