#pragma once

// The saved label files of a list, held compactly for lists of a hundred thousand: each folder
// once, the file names one after another in one UTF-8 buffer, and per label only where its
// name lies. The folder listing, the batch's request and what it printed are such lists; a
// path is made whole only when it is asked for.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace tw {

class SavedLabelPaths
{
public:
    SavedLabelPaths() = default;
    explicit SavedLabelPaths(const QStringList &paths);

    // A path is split after its last "/": the text before is its folder, kept once for all
    // the labels in it; a path without "/" is a name alone and comes back as given.
    void append(const QString &path);
    // The label at `at` of another list, without making its path.
    void append(const SavedLabelPaths &other, qsizetype at);
    void reserve(qsizetype count);
    // Gives back the room kept for labels still to come.
    void squeeze();

    qsizetype size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }

    QString path(qsizetype at) const;
    QString operator[](qsizetype at) const { return path(at); }
    QString fileName(qsizetype at) const;

    QStringList paths() const;
    QStringList fileNames() const;

    bool operator==(const SavedLabelPaths &other) const;

    // Puts the labels in the saved-label lists' order: by file name as `catalogueOrder` sorts
    // the template list (without regard to case, then by code), whatever their folders.
    void sortInListOrder();
    // The label named exactly `fileName` in a list sorted by sortInListOrder() whose labels
    // are all of one folder; -1 when there is none.
    qsizetype indexOfSortedName(const QString &fileName) const;

private:
    struct Entry
    {
        quint32 start = 0;  // in names_
        quint32 length = 0; // bytes; wideFlag set: the name is held as UTF-16
        quint32 folder = 0; // in folders_
    };
    static constexpr quint32 wideFlag = 0x80000000u;

    struct Name
    {
        QByteArrayView bytes; // UTF-8, or UTF-16 when wide
        bool wide = false;
    };
    Name nameAt(const Entry &entry) const;
    static QString text(Name name);
    static bool inListOrder(Name a, Name b);
    void appendName(QStringView name, quint32 folder);
    quint32 folderIndex(const QString &folder);

    QByteArray names_;
    QList<Entry> entries_;
    QStringList folders_;
    QHash<QString, quint32> folderIndex_;
};

// The saved label files of `folder` (its files, hidden ones too), in the lists' order; none
// when the folder does not exist yet. The entries are taken one at a time, never as a whole
// listing with each entry's file information.
SavedLabelPaths savedLabelList(const QString &folder);

} // namespace tw
