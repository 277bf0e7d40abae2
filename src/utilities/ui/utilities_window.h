#pragma once

// The Utilities window: the commands that are not label editing, each with its tooltip and
// its "?" (a help page or a note panel), the three link areas, and the import panel, which
// the first start runs by itself. The commands that reach outside the window run in
// UtilityCommands, handed over with setCommands.

#include "platform/ui/window_guard.h"

#include "document/working_folder.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QGridLayout;
class QPushButton;
class QLabel;

namespace tw {

class ImportPanel;
class NotePanel;
class UtilityCommands;
enum class NoteKind;
class Clock;
class DocumentLauncher;
class MessageBoxes;

class UtilitiesWindow : public QWidget
{
    Q_OBJECT
public:
    UtilitiesWindow(MessageBoxes &messages, DocumentLauncher &launcher, Clock &clock, const WorkingFolder &folder,
                    QWidget *parent = nullptr);

    // Opened by "Utilities": over the editor panel, in its place and size.
    void openOver(const QRect &editorPanelGlobal, bool authorMode);
    // The first start: at the given corner, the import runs from the install source at once.
    void runFirstRun(const QString &installSource, const QPoint &globalTopLeft);

    // The commands that print, start the previews, send the e-mail and uninstall; until it
    // is set those commands do nothing.
    void setCommands(UtilityCommands *commands);

    ImportPanel &importPanel() { return *importPanel_; }
    // The command with this caption ("Sysop   Utilities" included), or null.
    QPushButton *command(const QString &caption) const;
    // The "?" beside the command with this caption, or null.
    QLabel *helpMark(const QString &caption) const;
    NotePanel &notePanel(NoteKind kind) const;
    QList<QLabel *> linkAreas() const { return links_; }
    QPushButton &importTemplateButton() { return *importTemplate_; }
    QPushButton &exitButton() { return *exit_; }

Q_SIGNALS:
    // "Exit": the editor panel comes to the front again.
    void exited();
    // The import panel's "Abort": the editor panel is enabled again.
    void importAborted();
    void templatesCopied();
    // "Sysop   Utilities" (author mode only): the maker's server tools are to open.
    void sysopRequested();
    // The swatch sheet has been printed: the window is hidden and is to be unloaded, so
    // that the next opening makes it afresh.
    void unloadRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void load(const QString &installSource);
    QPushButton *addCommand(const QString &caption, const QString &tooltip, int row, int column);
    void addHelpPage(QPushButton *command, const QString &page);
    void addHelpPanel(QPushButton *command, NoteKind kind);
    void showNote(NoteKind kind);
    void updateEmailCommand();
    void runCommand(const std::function<void(UtilityCommands &)> &run);

    MessageBoxes &messages_;
    DocumentLauncher &launcher_;
    Clock &clock_;
    WorkingFolder folder_;
    ImportPanel *importPanel_ = nullptr;
    QPushButton *importTemplate_ = nullptr;
    QLabel *importHelp_ = nullptr;
    QPushButton *exit_ = nullptr;
    QWidget *commands_ = nullptr;
    QGridLayout *grid_ = nullptr;
    QPushButton *sysop_ = nullptr;
    QPushButton *email_ = nullptr;
    QMap<QPushButton *, QLabel *> helpMarks_;
    QList<NotePanel *> notes_;
    QList<QLabel *> links_;
    QPointer<UtilityCommands> commandsObject_;
    QRect editorPanel_;
};

} // namespace tw
