#pragma once

// The commands of the Utilities window that reach outside it: the utility printouts and the
// repair-template window, the template preview sheets (the companion program), the e-mail to
// the author and the uninstall. It lives as long as the program, so that the printer chosen
// and the repair-template window outlast the Utilities window, which the swatch sheet
// unloads.
//
// Attaching it: make it once with the seams and the configuration values, hand it to each
// Utilities window with UtilitiesWindow::setCommands, connect editorPanelLocked(bool) to
// disabling the editor panel, and set the leave-the-label guard (setLeaveLabelGuard) to the
// program's one guard that offers a changed label for saving.

#include "platform/ui/window_guard.h"

#include "printing/ui/utility_printouts.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace tw {

class PrintOutput;
class ProgramEnd;
class ProgramStarter;
class RepairTemplatesWindow;
struct Platform;

// The companion that prints the template preview sheets, beside the program file:
// "tarnwick-previews", "print_all.exe" on Windows.
QString previewsProgramBeside(const QString &programFile);

struct UtilitySeams
{
    const Platform &platform;
    PrintOutput &output;
    ProgramStarter &starter;
    ProgramEnd &programEnd;
};

struct UtilitySetup
{
    QString workingFolder;
    QString supportAddress; // the author's e-mail address
    QString siteName;       // in the e-mail's subject
    // The configuration's `protectedFolder`: Uninstall does not run there. On Windows the
    // folder is always "C:\Tarnwick".
    QString protectedFolder;
    QString previewsProgram; // empty: beside the running program
    QString printer;         // the configuration's `printer`
};

class UtilityCommands : public QObject
{
    Q_OBJECT
public:
    // `windowParent` is the main window: the repair-template window is shown inside it.
    UtilityCommands(UtilitySeams seams, UtilitySetup setup, QWidget *windowParent, QObject *parent = nullptr);
    ~UtilityCommands() override;

    // Asked after the two questions of Uninstall and before the first file is deleted, so
    // that a changed label can be saved while "small" and the templates are still there.
    // False (the user cancelled) stops the uninstall. By default there is nothing to save.
    void setLeaveLabelGuard(std::function<bool()> guard) { leaveLabelGuard_ = std::move(guard); }
    // How Uninstall deletes one file (tests make a file undeletable).
    void setFileRemover(std::function<bool(const QString &path)> remove) { remover_ = std::move(remove); }

    UtilityPrintouts &printouts() { return printouts_; }
    // Made on first use.
    RepairTemplatesWindow *repairWindow() { return repair_.get(); }
    const UtilitySetup &setup() const { return setup_; }

    // Why "Email file to author" cannot be used (for its tooltip); empty when it can.
    QString mailUnavailableReason() const;
    void emailAuthor();
    // Starts the companion that prints the preview sheets; false, with a message, when it
    // could not be started.
    bool startPreviews();
    // Shows the repair-template window and locks the editor panel until its "Exit".
    void openRepairTemplates(const QRect &editorPanelGlobal);
    bool printFontSamples(QWidget *owner) { return printouts_.printFontSamples(owner); }
    bool printSwatches(QWidget *owner) { return printouts_.printSwatches(owner); }
    // The two questions, the label's save, the deletion, the closing message and the end of
    // the program. True when files were deleted (the program is then ending).
    bool uninstall();

Q_SIGNALS:
    // The editor panel is to be disabled (true) while the repair-template window shows and
    // while Uninstall deletes, and enabled again (false).
    void editorPanelLocked(bool locked);

private:
    UtilitySeams seams_;
    UtilitySetup setup_;
    QPointer<QWidget> windowParent_;
    UtilityPrintouts printouts_;
    std::unique_ptr<RepairTemplatesWindow> repair_;
    std::function<bool()> leaveLabelGuard_;
    std::function<bool(const QString &)> remover_;
};

} // namespace tw
