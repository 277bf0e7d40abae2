/*
 * Turns the server's two text files into checked values and back, and compares the server's
 * templates with those on disk. A list's bytes are decoded, split into items and paired as name
 * and size; a pair becomes an entry only after passing the name and size rules, otherwise it is
 * kept with its reason. The comparison sets those entries against the local pictures and yields
 * display items, from which the base name can be recovered. No state is kept between calls.
 */
#include "online/update_lists.h"

#include "document/value_forms.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace tw {

namespace {

const QString pictureExtension = QStringLiteral(".twl");

bool isAllowedNameCharacter(QChar c)
{
    // Letters and digits are Unicode ones, so "Ä" passes; half of a surrogate pair is neither and
    // is refused.
    if (c.isDigit() || c.isLetter())
        return true;
    return c == u'_' || c == u'-' || c == u'.' || c == u'&' || c == u' ';
}

// The names Windows keeps for devices, whatever extension follows them.
bool isDeviceName(QStringView name)
{
    // Cutting at the first dot, not the last, makes "con.labels.twl" give "CON"; trimming catches
    // "nul .twl" too.
    const qsizetype dot = name.indexOf(u'.');
    const QString stem = name.left(dot < 0 ? name.size() : dot).trimmed().toString().toUpper();
    static const QStringList plain = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                      QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (plain.contains(stem))
        return true;
    // Exactly four characters: "COM1" is a device, while "COM10" is an ordinary name.
    if (stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        return stem.at(3) >= u'0' && stem.at(3) <= u'9';
    return false;
}

} // namespace

// The first rule broken gives the reason. The separator, drive and bracket tests come before the
// character loop, which would refuse those characters too, so that "C:a.twl" is reported as naming
// a drive. The ".." test has no such backup, since the loop accepts dots.
std::optional<QString> updateNameProblem(QStringView name)
{
    if (!name.endsWith(pictureExtension))
        return QStringLiteral("not a template picture (.twl)");
    if (name.size() <= pictureExtension.size())
        return QStringLiteral("no name before .twl");
    // A quoted item keeps its blanks; one before the name would not survive the maker's list.
    if (name.front() == u' ')
        return QStringLiteral("begins with a blank");
    if (name.contains(u'/') || name.contains(u'\\'))
        return QStringLiteral("contains a folder separator");
    if (name.size() >= 2 && name.at(1) == u':')
        return QStringLiteral("names a drive");
    if (name.contains(QLatin1String("..")))
        return QStringLiteral("contains \"..\"");
    if (name.contains(u'('))
        return QStringLiteral("contains \"(\"");
    for (QChar c : name) {
        // Tested before the allowed set, so that the message below never has to quote an
        // unprintable character.
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("contains a control character");
        if (!isAllowedNameCharacter(c))
            return QStringLiteral("contains the character \"%1\"").arg(c);
    }
    if (isDeviceName(name))
        return QStringLiteral("is a device name");
    return std::nullopt;
}

std::optional<QString> updateEntryProblem(QStringView name, qint64 size)
{
    if (auto problem = updateNameProblem(name))
        return problem;
    if (size < 0 || size >= maxUpdateFileSize)
        return QStringLiteral("size out of range");
    return std::nullopt;
}

namespace {

// The items of a list file in order: separated by commas or line ends, blanks trimmed, a
// quoted item without its quotes. Blank lines hold no item.
QStringList listItems(QByteArrayView bytes)
{
    QStringList items;
    const QString text = decodeText(bytes);
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto isLineEnd = [](QChar c) { return c == u'\r' || c == u'\n'; };
    while (i < n) {
        while (i < n && (text.at(i) == u' ' || text.at(i) == u'\t'))
            ++i;
        // A line end where an item would start is skipped, so CR LF and blank lines add nothing. A
        // comma there does add an empty item: "a.twl,,5" gives three items.
        if (i < n && isLineEnd(text.at(i))) {
            ++i;
            continue;
        }
        if (i >= n)
            break;
        QString item;
        if (text.at(i) == u'"') {
            // Without a closing quote the item runs to the end of the text, line ends included.
            const qsizetype close = text.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            item = text.mid(i + 1, end - i - 1);
            i = close < 0 ? n : close + 1;
            // Whatever stands between the closing quote and the next separator is dropped.
            while (i < n && text.at(i) != u',' && !isLineEnd(text.at(i)))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text.at(i) != u',' && !isLineEnd(text.at(i)))
                ++i;
            item = text.mid(start, i - start).trimmed();
        }
        items.append(item);
        // Only a comma is stepped over here; a line end is left for the top of the loop.
        if (i < n && text.at(i) == u',')
            ++i;
    }
    return items;
}

std::optional<qint64> digitsValue(const QString &text)
{
    // Eighteen digits always fit a qint64, so the conversion below cannot overflow. Signs, blanks
    // and non-ASCII digits are refused as well.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return text.toLongLong();
}

} // namespace

RemoteList readFilesList(QByteArrayView bytes)
{
    RemoteList list;
    const QStringList items = listItems(bytes);
    // Items are taken in twos whether or not the pair is accepted, so one refused entry does not
    // shift the names and sizes after it.
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        const std::optional<qint64> size = digitsValue(items.at(i + 1));
        // The size comes first: it is dereferenced only when it was read as a number.
        const std::optional<QString> problem =
            size ? updateEntryProblem(items.at(i), *size) : std::optional<QString>(QStringLiteral("size is not a whole number"));
        if (problem) {
            list.refused.append(items.at(i) + QStringLiteral(": ") + *problem);
            continue;
        }
        list.entries.append({items.at(i), *size});
    }
    if (items.size() % 2 != 0) {
        list.refused.append(items.last() + QStringLiteral(": no size follows the name"));
    }
    return list;
}

QByteArray writeFilesList(const QList<FileEntry> &entries)
{
    QByteArray bytes;
    // A name that keeps the name rule holds no comma or quote, so it is written without quotes;
    // the rule is not checked here.
    for (const FileEntry &entry : entries)
        bytes += encodeText(entry.name) + ',' + QByteArray::number(entry.size) + lineEnd.toByteArray();
    return bytes;
}

std::optional<VersionFile> readVersionFile(QByteArrayView bytes)
{
    const QList<QByteArrayView> lines = splitLineViews(bytes);
    if (lines.size() < 2)
        return std::nullopt;
    const QByteArrayView first = lines.at(0).trimmed();
    const QByteArrayView second = lines.at(1).trimmed();
    if (first.isEmpty() || second.isEmpty())
        return std::nullopt;
    const std::optional<double> version = parseNumber(first);
    const std::optional<double> length = parseNumber(second);
    if (!version || !length)
        return std::nullopt;
    const double v = *version;
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    const double l = *length;
    // Range first: converting a double beyond qint64 to an integer is undefined.
    if (!std::isfinite(v) || !(l >= 0 && l < double(maxVersionFileLength)) || l != std::floor(l))
        return std::nullopt;
    return VersionFile{decodeText(first), v, qint64(l)};
}

QByteArray writeVersionFile(const QString &versionText, qint64 programLength)
{
    return LineWriter().text(versionText).whole(programLength).bytes();
}

bool isNewerVersion(double serverVersion, const QString &programVersion)
{
    // A program version that is not a number makes nothing newer; equal versions are not newer
    // either.
    const std::optional<double> own = parseNumber(programVersion.toLatin1());
    return own && serverVersion > *own;
}

QList<FileEntry> localPictures(const QString &templatesFolder)
{
    QList<FileEntry> pictures;
    // Hidden files are listed too, otherwise a hidden picture would be taken for missing and
    // offered as new.
    const QFileInfoList files = QDir(templatesFolder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &file : files)
        if (file.fileName().contains(pictureExtension))
            pictures.append({file.fileName(), file.size()});
    return pictures;
}

QString displayItem(const QString &fileName, qint64 n)
{
    // "Address.twl" with 15 gives "Address (15k)".
    return fileName.left(fileName.size() - 4) + QStringLiteral(" (") + QString::number(n) + QStringLiteral("k)");
}

QString itemBaseName(const QString &item)
{
    // Accepted server names hold no "(", so the first one is the bracket that displayItem added.
    const qsizetype bracket = item.indexOf(u'(');
    return (bracket < 0 ? item : item.left(bracket)).trimmed();
}

TemplateOffer compareTemplates(const QList<FileEntry> &local, const QList<FileEntry> &remote)
{
    TemplateOffer offer;
    for (const FileEntry &entry : remote) {
        const QString upper = entry.name.toUpper();
        // Ignoring case here keeps "Labels.twl" from being offered as new beside a local
        // "labels.twl".
        const bool known = std::any_of(local.begin(), local.end(),
                                       [&](const FileEntry &l) { return l.name.toUpper() == upper; });
        // Integer division: 12345 bytes give 12 + 3, shown as "(15k)".
        if (!known)
            offer.added.append(displayItem(entry.name, entry.size / 1000 + 3));
    }
    for (const FileEntry &entry : remote) {
        const auto same = std::find_if(local.begin(), local.end(), [&](const FileEntry &l) { return l.name == entry.name; });
        // The figure shown is from the local file: 9800 bytes there give 9 + 2, "(11k)", whatever
        // the server's size.
        if (same != local.end() && same->size != entry.size)
            offer.updated.append(displayItem(entry.name, same->size / 1000 + 2));
    }
    return offer;
}

} // namespace tw
