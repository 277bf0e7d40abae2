/*
 * Lays out the command buttons with their help marks and turns clicks into calls on
 * UtilityCommands or into signals for the owner. The buttons sit in a grid inside one child
 * widget; the notes and the import panel lie outside every layout and float above it. openOver()
 * shows the commands and hides those panels, while runFirstRun() hides the commands and starts the
 * import, so each must undo what the other left. The commands object is handed over after
 * construction, and until then the commands that need it do nothing.
 */
#include "utilities/ui/utilities_window.h"

#include "document/working_folder.h"
#include "platform/units.h"
#include "platform/clock.h"
#include "platform/document_launcher.h"
#include "platform/message_boxes.h"
#include "utilities/ui/import_panel.h"
#include "utilities/ui/note_panel.h"
#include "utilities/ui/utility_commands.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace tw {

namespace {

// The small "?" beside a command that opens its help page. It takes the focus and Space or
// Enter too, so that the page can be reached without a mouse.
class HelpMark : public QLabel
{
public:
    HelpMark(std::function<void()> open, QWidget *parent) : QLabel(QStringLiteral("?"), parent), open_(std::move(open))
    {
        setAccessibleName(QStringLiteral("help"));
        setToolTip(QStringLiteral("Open 'help' file for printing."));
        setFrameShape(QFrame::Box);
        setAlignment(Qt::AlignCenter);
        setStyleSheet(QStringLiteral("color: blue; font-weight: bold; background: rgb(240, 240, 255);"));
        setFixedSize(20, 20);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Acts on the press, not the release, and for whichever mouse button was used.
    void mousePressEvent(QMouseEvent *) override { open_(); }
    // Keys that do not open the help go on to QLabel, so its normal key handling still applies.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            open_();
        else
            QLabel::keyPressEvent(event);
    }

private:
    std::function<void()> open_;
};

} // namespace

// With CustomizeWindowHint only the hints named here apply: a title bar, but no close button or
// system menu. A close request from the window system can still arrive and is dealt with in
// closeEvent().
UtilitiesWindow::UtilitiesWindow(MessageBoxes &messages, DocumentLauncher &launcher, Clock &clock,
                                 const WorkingFolder &folder, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), messages_(messages),
      launcher_(launcher), clock_(clock), folder_(folder)
{
    setWindowTitle(QStringLiteral("Utilities"));
    setAccessibleName(QStringLiteral("Utilities"));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);
    resize(pixelsFromTwips(9435), pixelsFromTwips(6045));

    commands_ = new QWidget(this);
    // Commands stand in columns 0 and 3 with their help marks in 1 and 4. Column 2 is the gap
    // between the groups, row 6 holds the links, and the stretch in column 5 and row 7 takes up
    // spare room so the buttons stay at the top left.
    grid_ = new QGridLayout(commands_);

    QPushButton *previews = addCommand(QStringLiteral("Print template previews"),
                                       QStringLiteral("Print template sheets showing all templates"), 0, 0);
    addHelpPage(previews, QStringLiteral("inst4.html"));
    QPushButton *repair = addCommand(QStringLiteral("Print repair templates"),
                                     QStringLiteral("Print template for use in repairing boxes."), 1, 0);
    addHelpPage(repair, QStringLiteral("inst5.html"));
    QPushButton *fonts = addCommand(QStringLiteral("Printout all available Fonts"), {}, 2, 0);
    addHelpPanel(fonts, NoteKind::Fonts);
    QPushButton *swatches = addCommand(QStringLiteral("Print Background Swatches"), {}, 3, 0);
    addHelpPage(swatches, QStringLiteral("inst8.html"));

    email_ = addCommand(QStringLiteral("Email file to author"), {}, 0, 3);
    addHelpPanel(email_, NoteKind::Email);
    QPushButton *uninstall = addCommand(QStringLiteral("Uninstall"), {}, 1, 3);
    addHelpPanel(uninstall, NoteKind::Uninstall);
    importTemplate_ = addCommand(QStringLiteral("Import Template"), {}, 2, 3);
    // Made here rather than by addHelpPage() so that the pointer can be kept. It takes the same
    // place that function would choose, one column right of the button at (2, 3), and must be
    // entered in helpMarks_ by hand for helpMark() to find it.
    importHelp_ = new HelpMark(
        [this] { launcher_.open(folder_.instructions(QStringLiteral("inst9.html"))); },
        commands_);
    grid_->addWidget(importHelp_, 2, 4);
    importHelp_->setAccessibleName(QStringLiteral("help for Import Template"));
    helpMarks_.insert(importTemplate_, importHelp_);
    // The whole library's import is the first start's; as a command it is never shown.
    addCommand(QStringLiteral("Import Templates"), {}, 3, 3)->hide();
    sysop_ = addCommand(QStringLiteral("Sysop   Utilities"), {}, 4, 3);
    // Stays hidden until openOver() is called with author mode on.
    sysop_->hide();
    exit_ = addCommand(QStringLiteral("Exit"), {}, 5, 3);

    // The link areas have no action; their tooltips say where they would lead.
    const std::pair<const char *, const char *> links[] = {
        {"Discussion Board", "Go to the Online Discussion Board."},
        {"Upload File(s)", "Upload file(s) to Author."},
        {"Web Site", "Visit the author's web site."},
    };
    auto *linkRow = new QHBoxLayout;
    for (const auto &[caption, tooltip] : links) {
        auto *link = new QLabel(QString::fromLatin1(caption), commands_);
        link->setAccessibleName(link->text());
        link->setToolTip(QString::fromLatin1(tooltip));
        link->setStyleSheet(QStringLiteral("color: blue;"));
        linkRow->addWidget(link);
        links_.append(link);
    }
    grid_->addLayout(linkRow, 6, 0, 1, 5);
    grid_->setColumnMinimumWidth(2, pixelsFromTwips(400));
    grid_->setColumnStretch(5, 1);
    grid_->setRowStretch(7, 1);

    // Created after the command widget and given no layout, so these panels can be placed freely
    // over it; showNote() sets their position.
    for (NoteKind kind : {NoteKind::Fonts, NoteKind::Email, NoteKind::Uninstall})
        notes_.append(new NotePanel(kind, this));

    importPanel_ = new ImportPanel(messages, clock, folder, this);
    importPanel_->move(pixelsFromTwips(390), pixelsFromTwips(75));
    importPanel_->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(commands_);

    connect(importTemplate_, &QPushButton::clicked, this, [this] {
        messages_.tell(QStringLiteral("This option currently not implemented."));
    });
    // Hidden before the signal, so that the window is already out of the way when the owner raises
    // the editor panel.
    connect(exit_, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT exited();
    });
    connect(sysop_, &QPushButton::clicked, this, &UtilitiesWindow::sysopRequested);
    connect(previews, &QPushButton::clicked, this, [this] {
        runCommand([this](UtilityCommands &c) {
            // When the previews could not be started, the user has been told why and the window
            // stays open for another try.
            if (!c.startPreviews())
                return;
            hide();
            Q_EMIT exited();
        });
    });
    connect(repair, &QPushButton::clicked, this, [this] {
        runCommand([this](UtilityCommands &c) {
            // The area remembered by openOver() is passed on. exited() is not emitted, because the
            // editor panel is locked while the repair templates are open and should not be brought
            // forward.
            hide();
            c.openRepairTemplates(editorPanel_);
        });
    });
    // The result is not used: the window stays open whether or not the samples were printed.
    connect(fonts, &QPushButton::clicked, this, [this] { runCommand([this](UtilityCommands &c) { c.printFontSamples(this); }); });
    connect(swatches, &QPushButton::clicked, this, [this] {
        runCommand([this](UtilityCommands &c) {
            // A false result keeps the window as it is; only a successful print leads to the
            // unload.
            if (!c.printSwatches(this))
                return;
            hide();
            Q_EMIT unloadRequested();
        });
    });
    connect(email_, &QPushButton::clicked, this, [this] { runCommand([](UtilityCommands &c) { c.emailAuthor(); }); });
    connect(uninstall, &QPushButton::clicked, this, [this] { runCommand([](UtilityCommands &c) { c.uninstall(); }); });
    connect(importPanel_, &ImportPanel::templatesCopied, this, &UtilitiesWindow::templatesCopied);
    // Hides the whole window, not just the panel, since in the first run the commands behind it
    // are hidden too.
    connect(importPanel_, &ImportPanel::aborted, this, [this] {
        hide();
        Q_EMIT importAborted();
    });
    // No commands object is set yet, so the e-mail button starts disabled with the reason as its
    // tooltip.
    updateEmailCommand();
}

QPushButton *UtilitiesWindow::addCommand(const QString &caption, const QString &tooltip, int row, int column)
{
    auto *button = new QPushButton(caption, commands_);
    button->setAccessibleName(caption);
    if (!tooltip.isEmpty())
        button->setToolTip(tooltip);
    grid_->addWidget(button, row, column);
    return button;
}

// The command must already be in the grid, because the mark's place is worked out from it: "Print
// repair templates" at row 1, column 0 puts its mark at row 1, column 1. The spans are only read
// because getItemPosition() demands them; a command wider than one column would be overlapped by
// its mark.
void UtilitiesWindow::addHelpPage(QPushButton *command, const QString &page)
{
    // The page name is captured by value, as the mark outlives this call; the path is formed at
    // each click.
    auto *mark = new HelpMark(
        [this, page] { launcher_.open(folder_.instructions(page)); },
        commands_);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid_->getItemPosition(grid_->indexOf(command), &row, &column, &rowSpan, &columnSpan);
    grid_->addWidget(mark, row, column + 1);
    mark->setAccessibleName(QStringLiteral("help for ") + command->text());
    helpMarks_.insert(command, mark);
}

// Places and registers the mark as addHelpPage() does, so "Uninstall" at (1, 3) gets its mark at
// (1, 4), but the mark opens a note inside the window instead of a document.
void UtilitiesWindow::addHelpPanel(QPushButton *command, NoteKind kind)
{
    auto *mark = new HelpMark([this, kind] { showNote(kind); }, commands_);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid_->getItemPosition(grid_->indexOf(command), &row, &column, &rowSpan, &columnSpan);
    grid_->addWidget(mark, row, column + 1);
    mark->setAccessibleName(QStringLiteral("help for ") + command->text());
    helpMarks_.insert(command, mark);
}

void UtilitiesWindow::showNote(NoteKind kind)
{
    NotePanel &panel = notePanel(kind);
    // The e-mail note takes the window's whole height, so that all of it and its OK show.
    if (kind == NoteKind::Email)
        panel.setGeometry(pixelsFromTwips(390), 0, panel.width(), height());
    else
        panel.move(pixelsFromTwips(390), 0);
    // Other open notes are not hidden, so the panel has to be raised above them. With the focus on
    // OK, Space closes it again.
    panel.show();
    panel.raise();
    panel.okButton().setFocus();
}

NotePanel &UtilitiesWindow::notePanel(NoteKind kind) const
{
    for (NotePanel *panel : notes_) {
        if (panel->kind() == kind)
            return *panel;
    }
    // The constructor adds a panel for each kind, so this is only a fallback that keeps the
    // returned reference valid.
    return *notes_.front();
}

// Compares the exact caption, so the three blanks in "Sysop   Utilities" count. Hidden buttons are
// found as well.
QPushButton *UtilitiesWindow::command(const QString &caption) const
{
    for (QPushButton *button : commands_->findChildren<QPushButton *>()) {
        if (button->text() == caption)
            return button;
    }
    return nullptr;
}

QLabel *UtilitiesWindow::helpMark(const QString &caption) const
{
    QPushButton *button = command(caption);
    // Null has two causes: no such command, or a command without a mark, such as "Exit".
    return button ? helpMarks_.value(button) : nullptr;
}

void UtilitiesWindow::setCommands(UtilityCommands *commands)
{
    commandsObject_ = commands;
    updateEmailCommand();
}

void UtilitiesWindow::updateEmailCommand()
{
    // One string decides both things: an empty reason enables the button and clears its tooltip,
    // any other text disables it and tells the user why.
    const QString reason = commandsObject_ ? commandsObject_->mailUnavailableReason()
                                           : QStringLiteral("No e-mail address of the author is set up (supportAddress).");
    email_->setEnabled(reason.isEmpty());
    email_->setToolTip(reason);
}

void UtilitiesWindow::runCommand(const std::function<void(UtilityCommands &)> &run)
{
    // The QPointer turns null when the commands object is destroyed, so this test covers that case
    // as well as a window that was never given one.
    if (commandsObject_)
        run(*commandsObject_);
}

void UtilitiesWindow::load(const QString &installSource)
{
    importPanel_->fillDriveChooser(installSource);
}

void UtilitiesWindow::openOver(const QRect &editorPanelGlobal, bool authorMode)
{
    // An ordinary opening names no install source; only the first start passes one.
    load(QString());
    sysop_->setVisible(authorMode);
    for (NotePanel *note : notes_)
        note->hide();
    updateEmailCommand();
    importPanel_->hide();
    // A first run may have left the import panel in its reduced mode and the commands hidden, so
    // both are put back before the window shows.
    importPanel_->resetMode();
    commands_->show();
    editorPanel_ = editorPanelGlobal;
    // The area is empty while the main window is hidden; the window then keeps the place and size
    // it has.
    if (editorPanelGlobal.isValid())
        setGeometry(editorPanelGlobal);
    show();
    raise();
    activateWindow();
    importTemplate_->setFocus();
}

void UtilitiesWindow::runFirstRun(const QString &installSource, const QPoint &globalTopLeft)
{
    load(installSource);
    // Brings the panel to its ordinary state before the source is set and the first-run mode is
    // applied further down.
    importPanel_->resetMode();
    importPanel_->setSourceRoot(installSource);
    commands_->hide();
    move(globalTopLeft);
    show();
    raise();
    importPanel_->setFirstRunMode();
    // Pending events run here and again once the panel is up, so that both can be drawn before
    // install() starts copying.
    clock_.letEventsRun();
    importPanel_->show();
    importPanel_->raise();
    clock_.letEventsRun();
    importPanel_->install();
}

void UtilitiesWindow::closeEvent(QCloseEvent *event)
{
    // Refused, as "Exit"; while the import runs, "Abort" is the way out.
    event->ignore();
    if (importPanel_->isVisible())
        return;
    // Clicking the button keeps a single way out: the window hides and exited() is emitted just as
    // for the user's own click.
    exit_->click();
}

} // namespace tw
