#pragma once

// The utility sheets of the running program: the printouts (the printer chosen outlives the
// Utilities window) and the repair-template window, made on first use inside the main window.

#include "platform/ui/window_guard.h"

#include "document/working_folder.h"
#include "printing/ui/utility_printouts.h"
#include "printing/utility_sheet_printing.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace tw {

class RepairTemplatesWindow;

class UtilitySheetCommands final : public UtilitySheetPrinting
{
public:
    // `configuredPrinter` is the configuration's `printer`; `windowParent` is the main window,
    // inside which the repair-template window is shown.
    UtilitySheetCommands(UtilityPrintouts::Seams seams, PrintOutput &output, const WorkingFolder &folder,
                         QString configuredPrinter, QWidget *windowParent);
    ~UtilitySheetCommands();

    UtilityPrintouts &printouts() { return printouts_; }
    // Made on first use.
    RepairTemplatesWindow *repairWindow() { return repair_.get(); }

    const PrintTarget &target() const override { return printouts_.target(); }
    bool printFontSamples(QWidget *owner) override { return printouts_.printFontSamples(owner); }
    bool printSwatches(QWidget *owner) override { return printouts_.printSwatches(owner); }
    void openRepairTemplates(const QRect &editorPanelGlobal, std::function<void()> exited) override;
    void hideWindows() override;

private:
    UtilityPrintouts printouts_;
    WorkingFolder folder_;
    QPointer<QWidget> windowParent_;
    std::unique_ptr<RepairTemplatesWindow> repair_;
    std::function<void()> repairExited_;
};

} // namespace tw
