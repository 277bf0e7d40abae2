/*
 * Works out what a batch print does before and after the printer runs, and carries out the file
 * work around it. The planning functions take their stock from batchStock() and hand on the same
 * label count and first position, so that places and sheet count rest on the same input. After the
 * job, printedLabels() lays the outcome over that plan, so both must belong to the same request;
 * printedLabelPaths() turns its positions into files, a form deleteSavedLabels() takes. The
 * functions share no state: what lasts between calls is on the disk.
 */
#include "printing/batch_rules.h"

#include "document/value_forms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tw {

OffsetKey offsetKeyRule(int key, const QString &text)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return OffsetKey::SwallowAndLeave;
    if (key == Qt::Key_Backspace)
        return OffsetKey::Accept;
    // A key that types nothing, or more than one character, falls through to Swallow.
    if (text.size() == 1) {
        const QChar c = text[0];
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('+'))
            return OffsetKey::Accept;
    }
    return OffsetKey::Swallow;
}

qint64 offsetBoxValue(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    // Text that parseWhole() refuses counts as no offset instead of stopping the print.
    return parseWhole(text.toLatin1()).value_or(0);
}

SheetStock batchStock(const BatchPrintRequest &request)
{
    // The name alone decides: a stock with a paper size but no name is still replaced.
    if (!request.stock.name.isEmpty())
        return request.stock;
    return StockTable().legacyFor(request.kind == SavedLabelKind::Small ? SheetKind::Small : SheetKind::Large);
}

std::vector<BatchPlace> planBatch(const BatchPrintRequest &request)
{
    return planBatch(batchStock(request), request.kind, int(request.paths.size()), request.offset, request.firstPosition,
                     request.calibration);
}

BatchPlan batchPlan(const BatchPrintRequest &request)
{
    return BatchPlan(batchStock(request), request.kind, int(request.paths.size()), request.offset, request.firstPosition,
                     request.calibration);
}

int batchSheetCount(const BatchPrintRequest &request)
{
    // Offset and correction are not passed on: they shift labels on a sheet but do not change how
    // many sheets there are.
    return batchSheetCount(batchStock(request), request.kind, int(request.paths.size()), request.firstPosition);
}

QString firstPositionRefusal(const SheetStock &stock, SavedLabelKind kind, int first)
{
    const int count = batchSlotsPerSheet(stock, kind);
    // `first` counts from 1 here, while BatchPrintRequest::firstPosition counts from 0. With ten
    // positions, 1 and 10 pass, 0 and 11 are refused, and 10 stands for a firstPosition of 9.
    if (first >= 1 && first <= count)
        return {};
    return QStringLiteral("The sheet \"%1\" has positions 1 to %2: there is no position %3.")
        .arg(stock.name)
        .arg(count)
        .arg(first);
}

QString keepLabelsQuestion()
{
    return QStringLiteral("Do you wish to save these files so you\ncan print them again in the future?");
}

std::vector<int> printedLabels(const BatchPrintRequest &request, const BatchPrintOutcome &outcome)
{
    std::vector<int> printed;
    if (outcome.setupCancelled)
        return printed;
    const BatchPlan plan = batchPlan(request);
    // Marked once, so that many labels left out cost no more than a few.
    std::vector<bool> leftOut(size_t(plan.size()), false);
    for (const int label : outcome.leftOut) {
        // A position outside the plan is ignored, since it would index past the marks.
        if (label >= 0 && label < plan.size())
            leftOut[size_t(label)] = true;
    }
    for (int i = 0; i < plan.size(); ++i) {
        const size_t sheet = size_t(plan.at(i).sheet);
        // A sheet without an entry counts as not printed. With three sheets planned and
        // sheetCompleted holding {true, false}, only labels of the first sheet are listed.
        if (sheet < outcome.sheetCompleted.size() && outcome.sheetCompleted[sheet] && !leftOut[size_t(i)])
            printed.push_back(i);
    }
    return printed;
}

SavedLabelPaths printedLabelPaths(const BatchPrintRequest &request, const BatchPrintOutcome &outcome)
{
    SavedLabelPaths printed;
    const std::vector<int> labels = printedLabels(request, outcome);
    printed.reserve(qsizetype(labels.size()));
    for (const int i : labels)
        printed.append(request.paths, i);
    return printed;
}

QString leftOutMessage(const BatchPrintOutcome &outcome)
{
    if (outcome.problems.isEmpty())
        return {};
    return QStringLiteral("These labels could not be printed as saved:\n\n") + outcome.problems.join(QLatin1Char('\n'));
}

QStringList pathsToDelete(const WorkingFolder &folder, const QStringList &selectedSmall,
                          const QStringList &selectedLarge)
{
    QStringList paths;
    const QString small = savedLabelFolder(folder, SavedLabelKind::Small);
    const QString large = savedLabelFolder(folder, SavedLabelKind::Large);
    for (const QString &name : selectedSmall)
        paths.append(small + QLatin1Char('/') + name);
    for (const QString &name : selectedLarge)
        paths.append(large + QLatin1Char('/') + name);
    return paths;
}

QStringList deleteSavedLabels(const QStringList &paths)
{
    QStringList failed;
    for (const QString &path : paths) {
        // A failed removal does not end the loop, so the files after it are still tried.
        if (QFileInfo::exists(path) && !QFile::remove(path))
            failed.append(path);
    }
    return failed;
}

QStringList deleteSavedLabels(const SavedLabelPaths &paths)
{
    QStringList failed;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths.path(i);
        if (QFileInfo::exists(path) && !QFile::remove(path))
            failed.append(path);
    }
    return failed;
}

QStringList loadSampleLabels(const WorkingFolder &folder, QString *error)
{
    const QString small = savedLabelFolder(folder, SavedLabelKind::Small);
    const QString samples = folder.file(sampleLabelsFolderName);
    // Emptying comes before copying because QFile::copy() does not overwrite: an old label of the
    // same name would make the copy fail.
    deleteSavedLabels(pathsToDelete(folder, savedLabelNames(small), {}));
    QStringList copied;
    const QStringList names = savedLabelNames(samples).mid(0, sampleLabelCount);
    // mkpath() also succeeds when the folder is already there.
    if (!names.isEmpty() && !QDir().mkpath(small)) {
        if (error)
            *error = QStringLiteral("the folder %1 cannot be made").arg(small);
        return copied;
    }
    for (const QString &name : names) {
        // Copying goes on after a failure, so `error` can be set although names are returned; it
        // then tells of the last failure.
        if (QFile::copy(samples + QLatin1Char('/') + name, small + QLatin1Char('/') + name))
            copied.append(name);
        else if (error)
            *error = QStringLiteral("%1 could not be copied").arg(name);
    }
    return copied;
}

} // namespace tw
