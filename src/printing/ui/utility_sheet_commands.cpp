/*
 * Keeps one printout runner and one repair-template window for the whole run, the window being
 * made at the first openRepairTemplates().
 */
#include "printing/ui/utility_sheet_commands.h"

#include "printing/ui/repair_templates_window.h"

namespace tw {

UtilitySheetCommands::UtilitySheetCommands(UtilityPrintouts::Seams seams, PrintOutput &output,
                                           const WorkingFolder &folder, QString configuredPrinter,
                                           QWidget *windowParent)
    : printouts_(seams, output, folder, std::move(configuredPrinter)),
      folder_(folder), windowParent_(windowParent)
{
}

// Defined here, where RepairTemplatesWindow is a complete type, as the unique_ptr needs to delete
// it.
UtilitySheetCommands::~UtilitySheetCommands() = default;

void UtilitySheetCommands::openRepairTemplates(const QRect &editorPanelGlobal, std::function<void()> exited)
{
    // Replaced at each call; the connection below is made once and reads this member when the
    // window exits, so the latest callback runs.
    repairExited_ = std::move(exited);
    if (!repair_) {
        repair_ = std::make_unique<RepairTemplatesWindow>(printouts_, folder_, windowParent_.data());
        QObject::connect(repair_.get(), &RepairTemplatesWindow::exited, repair_.get(), [this] {
            if (repairExited_)
                repairExited_();
        });
    }
    repair_->openAt(editorPanelGlobal);
}

void UtilitySheetCommands::hideWindows()
{
    if (repair_)
        repair_->hide();
}

} // namespace tw
