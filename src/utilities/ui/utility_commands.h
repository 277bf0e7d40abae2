#pragma once

// The commands of the Utilities window that reach outside it: the utility sheets and the
// repair-template window (through the printing subsystem's UtilitySheetPrinting), the template
// preview sheets (the companion program), the e-mail to the author and the uninstall. It
// lives as long as the program, so that the printer chosen and the repair-template window
// outlast the Utilities window, which the swatch sheet unloads.
//
// Attaching it: make it once with the seams, the utility sheets, the leave question and the
// configuration values, hand it to each Utilities window with UtilitiesWindow::setCommands,
// and connect editorPanelLocked(bool) to disabling the editor panel.

#include "platform/ui/window_guard.h"

#include "document/label_links.h"
#include "document/working_folder.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace tw {

class DocumentLauncher;
class MessageBoxes;
class ProgramEnd;
class ProgramStarter;
class UtilitySheetPrinting;

// The companion that prints the template preview sheets, beside the program file:
// "tarnwick-previews", "print_all.exe" on Windows.
QString previewsProgramBeside(const QString &programFile);

struct UtilitySeams
{
    MessageBoxes &messages;
    DocumentLauncher &launcher;
    ProgramStarter &starter;
    ProgramEnd &programEnd;
};

struct UtilitySetup
{
    WorkingFolder folder;
    QString supportAddress; // the author's e-mail address
    QString siteName;       // in the e-mail's subject
    // The configuration's `protectedFolder`: Uninstall does not run there. On Windows the
    // folder is always "C:\Tarnwick".
    QString protectedFolder;
    QString previewsProgram; // empty: beside the running program
    QString printer;         // the configuration's `printer`
    // How Uninstall deletes one file; empty: the file system's own remove (tests make a file
    // undeletable).
    std::function<bool(const QString &path)> removeFile;
};

class UtilityCommands : public QObject
{
    Q_OBJECT
public:
    // `leave` is asked (the program is left) after the two questions of Uninstall and before
    // the first file is deleted, so that a changed label can be saved while "small" and the
    // templates are still there; false (the user cancelled) stops the uninstall.
    UtilityCommands(UtilitySeams seams, UtilitySheetPrinting &sheets, LeaveQuestion &leave, UtilitySetup setup,
                    QObject *parent = nullptr);
    ~UtilityCommands() override;


    UtilitySheetPrinting &sheets() { return sheets_; }
    const UtilitySetup &setup() const { return setup_; }

    // Why "Email file to author" cannot be used (for its tooltip); empty when it can.
    QString mailUnavailableReason() const;
    void emailAuthor();
    // Starts the companion that prints the preview sheets; false, with a message, when it
    // could not be started.
    bool startPreviews();
    // Shows the repair-template window and locks the editor panel until its "Exit".
    void openRepairTemplates(const QRect &editorPanelGlobal);
    bool printFontSamples(QWidget *owner);
    bool printSwatches(QWidget *owner);
    // The two questions, the label's save, the deletion, the closing message and the end of
    // the program. True when files were deleted (the program is then ending).
    bool uninstall();

Q_SIGNALS:
    // The editor panel is to be disabled (true) while the repair-template window shows and
    // while Uninstall deletes, and enabled again (false).
    void editorPanelLocked(bool locked);

private:
    UtilitySeams seams_;
    UtilitySheetPrinting &sheets_;
    LeaveQuestion &leave_;
    UtilitySetup setup_;
};

} // namespace tw
