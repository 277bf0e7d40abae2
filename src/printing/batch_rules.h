#pragma once

// The rules of the saved-label window's commands that need no window: the offset boxes' key
// filter and value, which files a batch print may delete, the gathering of the files the
// delete command removes, and the author's sample labels.

#include "document/working_folder.h"
#include "printing/batch_geometry.h"
#include "printing/saved_label_list.h"
#include "printing/sheet_stock.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tw {

// ---- Offset boxes ------------------------------------------------------------------------

inline constexpr int offsetBoxMaxLength = 2;

enum class OffsetKey { Accept, Swallow, SwallowAndLeave };

// Digits, "-", "+" and Backspace go into the box; Enter is swallowed and moves on to
// "Cancel"; every other key is swallowed. `key` is a Qt::Key, `text` what it types.
OffsetKey offsetKeyRule(int key, const QString &text);
// The box's numeric value; 0 when the text is no number ("", "-", "3-").
qint64 offsetBoxValue(const QString &text);

// ---- Batch print -------------------------------------------------------------------------

struct BatchPrintRequest
{
    SavedLabelPaths paths; // the saved label files, in list order
    SavedLabelKind kind = SavedLabelKind::Small;
    qint64 offset = 0;
    bool line = false;             // "Print Line Around Labels"
    bool showPrinterSetup = false; // "Show Printer Setup Dialog"
    // The stock the labels go on; a stock without a name is the sheet of old of the kind.
    SheetStock stock;
    // The first sheet is filled from this position (from 0, as the stock numbers them), the
    // next ones from their first.
    int firstPosition = 0;
    // The output's measured correction for the stock, in twips right and down; sendBatch()
    // (printing/ui/batch_print.h) sets it from calibration.txt for the output it prints on.
    QPoint calibration;
};

struct BatchPrintOutcome
{
    // The printer set-up dialog was cancelled: nothing printed.
    bool setupCancelled = false;
    // One entry per sheet of planBatch(): the sheet's job reached the printer whole.
    std::vector<bool> sheetCompleted;
    // Labels (positions in paths) that could not be composed and left their slot empty.
    std::vector<int> leftOut;
    // Labels (positions in paths) printed without the signature they were saved with.
    std::vector<int> withoutSignature;
    // One line per label left out or printed without its signature, for the message at the
    // end of the job.
    QStringList problems;
};

// The stock the request prints on: its own, or the sheet of old of its kind when it names none.
SheetStock batchStock(const BatchPrintRequest &request);
// Every label's place for the request: its stock, first position, offset and correction.
std::vector<BatchPlace> planBatch(const BatchPrintRequest &request);
// The same places one at a time.
BatchPlan batchPlan(const BatchPrintRequest &request);
int batchSheetCount(const BatchPrintRequest &request);
// The message that refuses a start position the stock does not have (1 to its count, as the
// user counts them); empty when `first` (from 1) is one of them.
QString firstPositionRefusal(const SheetStock &stock, SavedLabelKind kind, int first);

// The renderer's side of a batch print, connected by whoever owns the printer.
using BatchPrinter = std::function<BatchPrintOutcome(const BatchPrintRequest &)>;

QString keepLabelsQuestion();

// The saved labels that went onto a sheet whose job completed, in list order; a label left
// out, or on a sheet that failed or never printed, is not among them. By position in the
// request's paths, and as the paths themselves.
std::vector<int> printedLabels(const BatchPrintRequest &request, const BatchPrintOutcome &outcome);
SavedLabelPaths printedLabelPaths(const BatchPrintRequest &request, const BatchPrintOutcome &outcome);

// The one message listing what was left out, or an empty text when nothing was.
QString leftOutMessage(const BatchPrintOutcome &outcome);

// ---- Delete ------------------------------------------------------------------------------

// The files of the selected names: the small list's first, then the large list's.
QStringList pathsToDelete(const WorkingFolder &folder, const QStringList &selectedSmall,
                          const QStringList &selectedLarge);
// Deletes the files; a file already gone is no failure. Returns the ones that could not be
// deleted.
QStringList deleteSavedLabels(const QStringList &paths);
QStringList deleteSavedLabels(const SavedLabelPaths &paths);

// ---- Sample labels (author mode) ---------------------------------------------------------

inline const QString sampleLabelsFolderName = QStringLiteral("sample_labels_2_send_w_prog");
inline constexpr int sampleLabelCount = 11;

// Empties "small" and copies the first eleven files of the sample folder into it. Returns
// the names copied, in list order.
QStringList loadSampleLabels(const WorkingFolder &folder, QString *error = nullptr);

} // namespace tw
