#pragma once

// The utility sheets as the Utilities window's commands reach them: the font samples, the
// colour swatches and the repair templates, with the printer they go to. The printing
// subsystem's windows provide them (UtilitySheetCommands); the Utilities reach them only
// through this.

#include "printing/print_target.h"

#include <functional>

class QRect;
class QWidget;

namespace tw {

class UtilitySheetPrinting
{
public:
    // Where the next sheet goes; the printer dialog changes it for the rest of the run.
    virtual const PrintTarget &target() const = 0;
    // True when a sheet was printed; false when the user cancelled or the job failed (with
    // its message shown). `owner` is the window the printer dialog belongs to.
    virtual bool printFontSamples(QWidget *owner) = 0;
    virtual bool printSwatches(QWidget *owner) = 0;
    // Shows the repair-template window at the editor panel's left; `exited` runs when its
    // "Exit" (or the system's close) has hidden it again.
    virtual void openRepairTemplates(const QRect &editorPanelGlobal, std::function<void()> exited) = 0;
    virtual void hideWindows() = 0;

protected:
    ~UtilitySheetPrinting() = default;
};

} // namespace tw
