/*
 * Shows one of two faces in a single window: the command buttons, or the import panel laid over
 * them. openOver brings up the commands; runFirstRun hides them and starts the import at once.
 * Leaving hides the window and then sends a signal, so the same object is opened again later, and
 * both entries therefore set afresh which face shows.
 */
#include "utilities/utilities_window.h"

#include "editor/label_canvas.h"
#include "platform/platform.h"
#include "utilities/import_panel.h"

#include "document/working_folder.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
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
        // A QLabel takes no focus by default, and without focus keyPressEvent would not be called.
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *) override { open_(); }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Key_Return is the main key, Key_Enter the keypad's. Other keys go on to QLabel, so that
        // parent widgets can still get them.
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            open_();
        else
            QLabel::keyPressEvent(event);
    }

private:
    std::function<void()> open_;
};

} // namespace

// The flags ask for a title bar without a close button; a close from the keyboard or the system
// still arrives in closeEvent.
UtilitiesWindow::UtilitiesWindow(const Platform &platform, const QString &workingFolder, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), platform_(platform),
      workingFolder_(workingFolder)
{
    setWindowTitle(QStringLiteral("Utilities"));
    setAccessibleName(QStringLiteral("Utilities"));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);
    resize(pixelsFromTwips(9435), pixelsFromTwips(6045));

    commands_ = new QWidget(this);
    importTemplate_ = new QPushButton(QStringLiteral("Import Template"), commands_);
    importTemplate_->setAccessibleName(QStringLiteral("Import Template"));
    importHelp_ = new HelpMark(
        [this] { platform_.launcher.open(WorkingFolder(workingFolder_).instructions(QStringLiteral("inst9.html"))); },
        commands_);
    exit_ = new QPushButton(QStringLiteral("Exit"), commands_);
    exit_->setAccessibleName(QStringLiteral("Exit"));
    auto *grid = new QGridLayout(commands_);
    grid->addWidget(importTemplate_, 0, 0);
    grid->addWidget(importHelp_, 0, 1);
    grid->addWidget(exit_, 1, 0);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);

    // Left out of the layout, so that it can lie over commands_; its position is therefore set by
    // hand.
    importPanel_ = new ImportPanel(platform, workingFolder, this);
    importPanel_->move(pixelsFromTwips(390), pixelsFromTwips(75));
    importPanel_->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(commands_);

    connect(importTemplate_, &QPushButton::clicked, this, [this] {
        platform_.messages.tell(QStringLiteral("This option currently not implemented."));
    });
    connect(exit_, &QPushButton::clicked, this, [this] {
        // Hidden before the signal, so that a receiver raising the editor panel does not find this
        // window still in front.
        hide();
        Q_EMIT exited();
    });
    connect(importPanel_, &ImportPanel::templatesCopied, this, &UtilitiesWindow::templatesCopied);
    connect(importPanel_, &ImportPanel::aborted, this, [this] {
        hide();
        Q_EMIT importAborted();
    });
}

void UtilitiesWindow::load(const QString &installSource)
{
    importPanel_->fillDriveChooser(installSource);
}

void UtilitiesWindow::openOver(const QRect &editorPanelGlobal, bool authorMode)
{
    Q_UNUSED(authorMode); // the maker's server tools join this window later
    load(QString());
    importPanel_->hide();
    importPanel_->resetMode();
    commands_->show();
    // An empty rectangle (width or height 0) is not valid: the window then keeps its last position
    // and size.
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
    importPanel_->resetMode();
    importPanel_->setSourceRoot(installSource);
    commands_->hide();
    move(globalTopLeft);
    show();
    raise();
    importPanel_->setFirstRunMode();
    // Pending events get a turn here and again once the panel shows, so that both can be drawn
    // before install() starts.
    platform_.clock.letEventsRun();
    importPanel_->show();
    importPanel_->raise();
    platform_.clock.letEventsRun();
    importPanel_->install();
}

void UtilitiesWindow::closeEvent(QCloseEvent *event)
{
    // Refused, as "Exit"; while the import runs, "Abort" is the way out.
    event->ignore();
    if (importPanel_->isVisible())
        return;
    // Goes through the button, so that closing hides the window and sends exited() exactly as a
    // click does.
    exit_->click();
}

} // namespace tw
