/*
 * Decides where a print job goes, finds file names for jobs that end as PDF files, and words what
 * the user is told afterwards. Both name finders share one helper, which claims a name by creating
 * the empty file at once, so that two jobs cannot be given the same one. The finders return no
 * value on failure and put the reason in `error` when the caller passed one. The report is built
 * from the target and the path really used, so it must be given the path a finder returned.
 */
#include "printing/print_target.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace tw {

namespace {

// Makes the first file of the names `nameOf(first)`, `nameOf(first + 1)`, ... up to number 9999
// that does not exist yet, empty, and gives its path; a name taken meanwhile is passed over, a
// file that cannot be made for another reason ends the search with the reason in `lastError`.
std::optional<QString> makeFirstFreeFile(int first, const std::function<QString(int)> &nameOf, QString *lastError)
{
    // `lastError` is written without a null check, so the callers pass a local string and look at
    // their own optional `error` later.
    for (int counter = first; counter <= 9999; ++counter) {
        const QString path = nameOf(counter);
        if (QFileInfo::exists(path))
            continue;
        QFile file(path);
        // NewOnly: a file made by someone else in the meantime is never taken over.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // The empty file stays on disk after closing; its presence is what makes the next
            // search skip this number.
            file.close();
            return path;
        }
        *lastError = file.errorString();
        if (!QFileInfo::exists(path))
            break; // not a name taken meanwhile: the folder cannot be written
    }
    return std::nullopt;
}

} // namespace

PrintTarget choosePrintTarget(const QString &configured, const QStringList &printers, const QString &defaultPrinter)
{
    // A value of blanks alone counts as not set, and " PDF " means the same as "pdf".
    const QString name = configured.trimmed();
    if (name.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return {PrintTarget::Kind::PdfFolder, {}};
    if (!name.isEmpty())
        return {PrintTarget::Kind::Queue, name};
    if (!defaultPrinter.isEmpty())
        return {PrintTarget::Kind::Queue, defaultPrinter};
    if (!printers.isEmpty())
        return {PrintTarget::Kind::Queue, printers.front()};
    return {PrintTarget::Kind::PdfFolder, {}};
}

std::optional<QString> reservePdfName(const QString &folder, const QDateTime &when, QString *error)
{
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(folder));
        return std::nullopt;
    }
    // Two prints in the same second share this stem: the first gets the ending "-1.pdf", the
    // second finds that file and gets "-2.pdf".
    const QString stem = QStringLiteral("label-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QLatin1Char('-');
    QString lastError;
    if (auto path = makeFirstFreeFile(
            1, [&](int counter) { return QDir(folder).filePath(stem + QString::number(counter) + QStringLiteral(".pdf")); },
            &lastError))
        return path;
    if (error)
        *error = QStringLiteral("No file could be made in %1: %2").arg(QDir::toNativeSeparators(folder), lastError);
    return std::nullopt;
}

std::optional<QString> pdfBesideChosen(const QString &chosen, QString *error)
{
    // The chosen path is handed back unchanged and, unlike the numbered names below, no file is
    // made for it. pdfWrittenReport relies on the unchanged text to tell this case from a print
    // beside the file.
    if (!QFileInfo::exists(chosen))
        return chosen;
    const QFileInfo file(chosen);
    const bool pdf = file.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    // The number goes before a PDF ending and the ending keeps its case: "a.b.PDF" gives
    // "a.b-2.PDF". Any other name is kept whole with the number at its end, so "a.txt" gives
    // "a.txt-2".
    const QString stem = pdf ? file.completeBaseName() : file.fileName();
    const QString ending = pdf ? QLatin1Char('.') + file.suffix() : QString();
    const QDir folder = file.absoluteDir();
    QString lastError;
    if (auto path = makeFirstFreeFile(
            2, [&](int counter) { return folder.filePath(stem + QLatin1Char('-') + QString::number(counter) + ending); },
            &lastError))
        return path;
    if (error)
        *error = QStringLiteral("No file could be made beside %1: %2").arg(QDir::toNativeSeparators(chosen), lastError);
    return std::nullopt;
}

QString pdfWrittenMessage(const QString &path, const QString &what, const QString &verb)
{
    // One `arg` call with all the values fills the places in a single pass, so a "%1" inside a
    // path is not taken for a place to fill.
    return QStringLiteral("The %1 %2 printed into the PDF file\n\n%3").arg(what, verb, QDir::toNativeSeparators(path));
}

QString pdfWrittenBesideMessage(const QString &chosen, const QString &path, const QString &what, const QString &verb)
{
    return QStringLiteral("The file %1 is there already and was kept: the %2 %3 printed into the PDF file "
                          "beside it\n\n%4")
        .arg(QFileInfo(chosen).fileName(), what, verb, QDir::toNativeSeparators(path));
}

QString pdfCopiesNote(const PrintTarget &target)
{
    if (target.kind == PrintTarget::Kind::Queue || target.queue.copies <= 1)
        return {};
    return QStringLiteral("\n\nThe PDF file holds one copy: print it %1 times for the %1 copies set in the printer dialog.")
        .arg(target.queue.copies);
}

QString pdfWrittenReport(const PrintTarget &target, const QString &path, const QString &what, const QString &verb)
{
    // Only a file chosen by the user can have a print beside it; for a PdfFolder target the plain
    // message is used whatever the path is.
    const bool beside = target.kind == PrintTarget::Kind::PdfFile && path != target.name;
    return (beside ? pdfWrittenBesideMessage(target.name, path, what, verb) : pdfWrittenMessage(path, what, verb))
        + pdfCopiesNote(target);
}

QString printFailedMessage(const PrintTarget &target, const QString &path, const QString &reason)
{
    if (target.kind == PrintTarget::Kind::Queue)
        return QStringLiteral("The label could not be printed on the printer \"%1\".\n\n%2\n\nNothing was printed.")
            .arg(target.name, reason);
    return QStringLiteral("The PDF file %1 could not be written.\n\n%2\n\nNothing was printed.")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace tw
