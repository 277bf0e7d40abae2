#pragma once

// `tarnwick-batch print`: the saved labels of "small" or "large" onto sheets, printed by the
// same code and geometry as the saved-label window's batch print, into a PDF file or on a
// printer queue.

#include "document/working_folder.h"
#include "printing/saved_label_file.h"
#include "printing/saved_label_list.h"

#include <QString>
#include <QStringList>

namespace tw::batch {

struct LabelChoice
{
    SavedLabelPaths chosen; // in list order, each once
    QStringList unmatched;  // the names and patterns no saved label answered
};

// The saved labels among `labels` (savedLabelList() of `folder`) that `wanted` asks for: a
// saved label's own name, or a shell pattern ("qrs_100*", "*Rag*"). A path into `folder`, as
// the shell expands a pattern typed with the folder before it, counts as its file name. No
// wanted names: all of them.
LabelChoice chooseSavedLabels(const SavedLabelPaths &labels, const QStringList &wanted, const QString &folder);

struct StoredBatchChoices
{
    qint64 offset = 0;
    bool line = false;
};

// The vertical offset of the list ("offset.amt") and the line choice ("twl.ini") as the
// saved-label window shows them. Read only: a missing or damaged file gives 0 and no line,
// and nothing is written.
StoredBatchChoices storedBatchChoices(const WorkingFolder &folder, SavedLabelKind kind);

extern const char *const printUsageText;

// Runs the command on its arguments (the program name first, the command taken off); the
// result is the exit code.
int runPrint(const QStringList &arguments);

} // namespace tw::batch
