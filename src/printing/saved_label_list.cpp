#include "printing/saved_label_list.h"

#include "document/template_catalogue.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>

namespace tw {

namespace {

// UTF-8 keeps every text but one with an unpaired surrogate (which Windows allows in a file
// name); such a name is held as it is.
bool keepsInUtf8(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate())
            ++i;
        else
            return false;
    }
    return true;
}

char foldedAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

SavedLabelPaths::SavedLabelPaths(const QStringList &paths)
{
    reserve(paths.size());
    for (const QString &path : paths)
        append(path);
}

quint32 SavedLabelPaths::folderIndex(const QString &folder)
{
    // Most lists are of one folder: the last one is asked first.
    if (!folders_.isEmpty() && folders_.constLast() == folder)
        return quint32(folders_.size() - 1);
    if (const auto found = folderIndex_.constFind(folder); found != folderIndex_.constEnd())
        return *found;
    const quint32 index = quint32(folders_.size());
    folders_.append(folder);
    folderIndex_.insert(folder, index);
    return index;
}

void SavedLabelPaths::appendName(QStringView name, quint32 folder)
{
    Entry entry;
    entry.start = quint32(names_.size());
    entry.folder = folder;
    if (keepsInUtf8(name)) {
        names_.append(name.toUtf8());
        entry.length = quint32(names_.size()) - entry.start;
    } else {
        names_.append(reinterpret_cast<const char *>(name.utf16()), name.size() * qsizetype(sizeof(char16_t)));
        entry.length = (quint32(names_.size()) - entry.start) | wideFlag;
    }
    entries_.append(entry);
}

void SavedLabelPaths::append(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    appendName(QStringView(path).mid(slash + 1), folderIndex(path.left(slash + 1)));
}

void SavedLabelPaths::append(const SavedLabelPaths &other, qsizetype at)
{
    const Entry &from = other.entries_[at];
    Entry entry = from;
    entry.start = quint32(names_.size());
    entry.folder = folderIndex(other.folders_[from.folder]);
    names_.append(other.nameAt(from).bytes);
    entries_.append(entry);
}

void SavedLabelPaths::reserve(qsizetype count)
{
    entries_.reserve(count);
}

void SavedLabelPaths::squeeze()
{
    names_.squeeze();
    entries_.squeeze();
}

SavedLabelPaths::Name SavedLabelPaths::nameAt(const Entry &entry) const
{
    return {QByteArrayView(names_).sliced(entry.start, entry.length & ~wideFlag), (entry.length & wideFlag) != 0};
}

QString SavedLabelPaths::text(Name name)
{
    if (name.wide)
        return QString(reinterpret_cast<const QChar *>(name.bytes.data()), name.bytes.size() / qsizetype(sizeof(char16_t)));
    return QString::fromUtf8(name.bytes);
}

QString SavedLabelPaths::path(qsizetype at) const
{
    const Entry &entry = entries_[at];
    return folders_[entry.folder] + text(nameAt(entry));
}

QString SavedLabelPaths::fileName(qsizetype at) const
{
    return text(nameAt(entries_[at]));
}

QStringList SavedLabelPaths::paths() const
{
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(path(i));
    return out;
}

QStringList SavedLabelPaths::fileNames() const
{
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(fileName(i));
    return out;
}

bool SavedLabelPaths::operator==(const SavedLabelPaths &other) const
{
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < size(); ++i) {
        if (path(i) != other.path(i))
            return false;
    }
    return true;
}

bool SavedLabelPaths::inListOrder(Name a, Name b)
{
    // The names are compared where they lie while both are plain ASCII, which folds by
    // letters A to Z alone; from the first other character on, the template list's own rule
    // decides on the whole names.
    if (!a.wide && !b.wide) {
        const qsizetype common = std::min(a.bytes.size(), b.bytes.size());
        qsizetype i = 0;
        for (; i < common; ++i) {
            const char x = a.bytes[i];
            const char y = b.bytes[i];
            if ((x | y) & 0x80)
                break;
            const char fx = foldedAscii(x);
            const char fy = foldedAscii(y);
            if (fx != fy)
                return fx < fy;
        }
        if (i == common) {
            if (a.bytes.size() != b.bytes.size())
                return a.bytes.size() < b.bytes.size();
            // Equal but for case: by code, which for ASCII is by byte.
            return std::lexicographical_compare(a.bytes.begin(), a.bytes.end(), b.bytes.begin(), b.bytes.end(),
                                                [](char x, char y) { return uchar(x) < uchar(y); });
        }
    }
    return catalogueOrder(text(a), text(b));
}

void SavedLabelPaths::sortInListOrder()
{
    std::sort(entries_.begin(), entries_.end(),
              [this](const Entry &a, const Entry &b) { return inListOrder(nameAt(a), nameAt(b)); });
}

qsizetype SavedLabelPaths::indexOfSortedName(const QString &fileName) const
{
    const bool wide = !keepsInUtf8(fileName);
    const QByteArray utf8 = wide ? QByteArray() : fileName.toUtf8();
    const Name wanted = wide ? Name {QByteArrayView(reinterpret_cast<const char *>(fileName.utf16()),
                                                    fileName.size() * qsizetype(sizeof(char16_t))),
                                     true}
                             : Name {QByteArrayView(utf8), false};
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), wanted,
                                        [this](const Entry &e, Name n) { return inListOrder(nameAt(e), n); });
    if (found == entries_.end() || inListOrder(wanted, nameAt(*found)))
        return -1;
    return qsizetype(found - entries_.begin());
}

SavedLabelPaths savedLabelList(const QString &folder)
{
    // In the template list's order, without regard to case: the folder's own listing is by
    // code on some systems ("Zeta" before "alpha"), and the window, the batch and the sample
    // copies must agree with the list a user sees on every system.
    SavedLabelPaths list;
    const QString prefix = folder + QLatin1Char('/');
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        list.append(prefix + entries.fileName());
    }
    list.squeeze();
    list.sortInListOrder();
    return list;
}

} // namespace tw
