#include "shell/main_window.h"

#include "editor/ui/editor_panel.h"
#include "editor/ui/field_editor.h"
#include "editor/ui/label_canvas.h"
#include "editor/ui/size_bar.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "document/choices_file.h"
#include "shell/shell_windows.h"

#include <QAction>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QMenuBar>
#include <QScrollArea>
#include <QShortcut>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

int px(double twips)
{
    // Negative lengths become 0, so no widget is given a negative size or position.
    return std::max(0, pixelsFromTwips(twips));
}

} // namespace

MainWindow::MainWindow(LabelSession &session, const Platform &platform, const WorkingFolder &folder,
                       const QString &siteName)
    : platform_(platform), folder_(folder)
{
    setWindowTitle(QStringLiteral("Tarnwick"));
    setAccessibleName(QStringLiteral("main window"));

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(false);
    scroll_->setAccessibleName(QStringLiteral("label area"));
    stage_ = new QWidget;
    stage_->setAccessibleName(QStringLiteral("label stage"));
    QPalette light = stage_->palette();
    light.setColor(QPalette::Window, QColor(192, 224, 255));
    stage_->setPalette(light);
    stage_->setAutoFillBackground(true);
    scroll_->setWidget(stage_);
    QPalette scrollPalette = scroll_->palette();
    scrollPalette.setColor(QPalette::Window, QColor(192, 224, 255));
    scroll_->setPalette(scrollPalette);
    setCentralWidget(scroll_);

    labelArea_ = new QScrollArea(stage_);
    labelArea_->setFrameShape(QFrame::NoFrame);
    labelArea_->setWidgetResizable(false);
    labelArea_->setAccessibleName(QStringLiteral("label view"));
    labelArea_->setPalette(scrollPalette);
    canvas_ = new LabelCanvas(session);
    labelArea_->setWidget(canvas_);
    labelAreaFocus_ = labelArea_->focusPolicy();
    editorPanel_ = new EditorPanel(session, platform.messages, folder, stage_);
    sizeBar_ = new SizeBar(stage_);
    sizeBar_->hide();
    connect(canvas_, &LabelCanvas::fieldClicked, &editorPanel_->fieldEditor(), &FieldEditor::selectFieldFromCanvas);
    connect(canvas_, &LabelCanvas::fieldDragged, &editorPanel_->fieldEditor(), &FieldEditor::dragFieldFromCanvas);

    buildMenus(siteName);

    // A zoom the file does not hold, or no file, is 100 %.
    zoom_ = zoomFromChoiceText(readChoices(folder_).value(zoomChoiceKey)).value_or(ViewZoom{});
    sizeBar_->showZoom(captionOfZoom(zoom_));
    connect(sizeBar_, &SizeBar::zoomChosen, this, [this](int index) { setZoom(zoomOfCaption(index)); });
    connect(canvas_, &LabelCanvas::zoomStepWanted, this, &MainWindow::stepZoom);
    addZoomKeys();
}

void MainWindow::setLabelLocked(bool locked)
{
    canvas_->setEnabled(!locked);
    labelArea_->setFocusPolicy(locked ? Qt::NoFocus : labelAreaFocus_);
}

void MainWindow::addZoomKeys()
{
    const struct
    {
        QKeySequence keys;
        int direction; // 0: 100 %
    } zoomKeys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Plus), 1}, {QKeySequence(Qt::CTRL | Qt::Key_Equal), 1},
                    {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus), 1}, {QKeySequence(Qt::CTRL | Qt::Key_Minus), -1},
                    {QKeySequence(Qt::CTRL | Qt::Key_0), 0}};
    for (const auto &key : zoomKeys) {
        auto *shortcut = new QShortcut(key.keys, this);
        const int direction = key.direction;
        connect(shortcut, &QShortcut::activated, this, [this, direction] {
            if (direction == 0)
                setZoom(ViewZoom{});
            else
                stepZoom(direction);
        });
    }
}

void MainWindow::setZoom(ViewZoom zoom)
{
    const bool changed = !(zoom == zoom_);
    zoom_ = zoom;
    sizeBar_->showZoom(captionOfZoom(zoom_));
    sizeCanvas();
    if (!changed)
        return;
    // Only how the label is viewed: a choices file that cannot be written keeps the old zoom
    // for the next run and nothing else is lost, so no message interrupts the work.
    QString error;
    (void)storeChoice(folder_, zoomChoiceKey, zoomChoiceText(zoom_), &error);
}

void MainWindow::stepZoom(int direction)
{
    setZoom(steppedZoom(canvas_->zoom(), direction));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layOutExtraRoom();
}

void MainWindow::layOutExtraRoom()
{
    if (baseStage_.isEmpty())
        return;
    const QSize extra = (scroll_->maximumViewportSize() - baseStage_).expandedTo(QSize(0, 0));
    labelArea_->setGeometry(QRect(baseArea_.topLeft(), baseArea_.size() + extra));
    editorPanel_->move(basePanel_ + QPoint(extra.width(), 0));
    sizeBar_->move(baseBar_ + QPoint(0, extra.height()));
    stage_->resize(baseStage_ + extra);
    sizeCanvas();
}

void MainWindow::sizeCanvas()
{
    const QSize area = labelArea_->maximumViewportSize();
    canvas_->setZoom(zoom_.fit ? canvas_->fittingZoom(area) : zoom_.factor);
    canvas_->resize(canvas_->labelSizePixels().expandedTo(area));
}

void MainWindow::buildMenus(const QString &siteName)
{
    auto add = [](QMenu *menu, const QString &caption) {
        QAction *a = menu->addAction(caption);
        return a;
    };
    menus_.file = menuBar()->addMenu(QStringLiteral("File   "));
    menus_.openTemplate = add(menus_.file, QStringLiteral("Open a Template"));
    menus_.saveTemplate = add(menus_.file, QStringLiteral("Save Template"));
    menus_.saveTemplate->setEnabled(false);
    menus_.revert = add(menus_.file, QStringLiteral("Revert (undo)"));
    menus_.revert->setEnabled(false);
    menus_.divider = add(menus_.file, QStringLiteral("______________"));
    // Opens the print options, as the editor panel's "Print             Label" does; both
    // need a label on the canvas.
    menus_.printNow = add(menus_.file, QStringLiteral("Print Label Now"));
    menus_.printNow->setEnabled(false);
    menus_.saveForLater = add(menus_.file, QStringLiteral("Save Label to Print &Later"));
    menus_.saveForLater->setEnabled(false);
    menus_.secondDivider = add(menus_.file, QStringLiteral("______________"));
    // For a user with several libraries: the program starts again in the folder chosen.
    menus_.chooseWorkingFolder = add(menus_.file, QStringLiteral("Choose Working Folder\u2026"));
    menus_.exit = add(menus_.file, QStringLiteral("Exit"));

    menus_.edit = menuBar()->addMenu(QStringLiteral("Edit   "));
    menus_.undo = add(menus_.edit, QStringLiteral("Undo"));
    menus_.redo = add(menus_.edit, QStringLiteral("Redo"));

    menus_.tools = menuBar()->addMenu(QStringLiteral("Tools   "));
    menus_.onlineUpdates = add(menus_.tools, QStringLiteral("Online Updates"));
    // Enabled when an update folder is configured; otherwise its tooltip says why.
    menus_.onlineUpdates->setEnabled(false);
    menus_.tools->setToolTipsVisible(true);
    menus_.utilities = add(menus_.tools, QStringLiteral("Utilities"));
    menus_.printerCalibration = add(menus_.tools, QStringLiteral("Printer Calibration"));

    menus_.help = menuBar()->addMenu(QStringLiteral("Help"));
    menus_.localHelp = add(menus_.help, QStringLiteral("Help (local help files)"));
    menus_.onlineHelp = add(menus_.help, QStringLiteral("Online Help Files (the most current help files)"));
    menus_.support = add(menus_.help, QStringLiteral("Send Email to Customer Support"));
    // The site's name is shown as it is written: an "&" in it is no access-key mark.
    menus_.visit = add(menus_.help, QStringLiteral("Visit ") + QString(siteName).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // A site command that cannot work says why in its tooltip.
    menus_.help->setToolTipsVisible(true);
    menus_.about = add(menus_.help, QStringLiteral("About"));

    // The menu captions carry no access-key marks; Alt with the first letter opens each menu
    // all the same, and F10 the first, so that the menus can be reached without a mouse.
    const struct
    {
        QKeySequence keys;
        QMenu *menu;
    } openers[] = {{QKeySequence(Qt::ALT | Qt::Key_F), menus_.file},
                   {QKeySequence(Qt::ALT | Qt::Key_E), menus_.edit},
                   {QKeySequence(Qt::ALT | Qt::Key_T), menus_.tools},
                   {QKeySequence(Qt::ALT | Qt::Key_H), menus_.help},
                   {QKeySequence(Qt::Key_F10), menus_.file}};
    for (const auto &opener : openers) {
        auto *shortcut = new QShortcut(opener.keys, this);
        QMenu *menu = opener.menu;
        connect(shortcut, &QShortcut::activated, this, [this, menu] {
            if (!menu->menuAction()->isEnabled())
                return;
            menuBar()->setFocus(Qt::MenuBarFocusReason);
            menuBar()->setActiveAction(menu->menuAction());
        });
    }

    // The standard keys of the commands, shown in the menus. They work wherever the focus is in
    // the window, the text box included, and not while the menus are locked.
    const QList<QPair<QAction *, QList<QKeySequence>>> keys = {
        {menus_.openTemplate, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {menus_.saveTemplate, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {menus_.printNow, {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {menus_.saveForLater, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        {menus_.exit, {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {menus_.undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {menus_.redo, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}},
    };
    menuKeys_ = keys;
    menus_.localHelp->setShortcut(QKeySequence(Qt::Key_F1));
    applyMenuLocks();
}

void MainWindow::setMenusLocked(MenuLock by, bool locked)
{
    const unsigned bit = 1u << unsigned(by);
    menuLocks_ = locked ? (menuLocks_ | bit) : (menuLocks_ & ~bit);
    applyMenuLocks();
}

void MainWindow::applyMenuLocks()
{
    const bool enabled = menuLocks_ == 0;
    menus_.file->menuAction()->setEnabled(enabled);
    menus_.edit->menuAction()->setEnabled(enabled);
    menus_.tools->menuAction()->setEnabled(enabled);
    // A grey menu keeps its items as they are, keys included: the keys go while it is locked.
    for (const auto &[action, keys] : menuKeys_)
        action->setShortcuts(enabled ? keys : QList<QKeySequence>());
    applyEditSteps();
}

void MainWindow::setEditSteps(const EditSteps &steps)
{
    editSteps_ = steps;
    applyEditSteps();
}

void MainWindow::applyEditSteps()
{
    const bool unlocked = menuLocks_ == 0;
    const auto show = [unlocked](QAction *action, const QString &verb, const QString &step) {
        action->setText(step.isEmpty() ? verb : verb + QLatin1Char(' ') + step);
        action->setEnabled(unlocked && !step.isEmpty());
    };
    show(menus_.undo, QStringLiteral("Undo"), editSteps_.undo);
    show(menus_.redo, QStringLiteral("Redo"), editSteps_.redo);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A menu follows its widget's enabled state into its menu action: greying the whole window
    // (About, the support window) and giving it back re-enables File and Tools. The locks of the
    // windows that cover the editor still hold, so they are laid on again.
    if (event->type() == QEvent::EnabledChange && isEnabled())
        applyMenuLocks();
}

EditorWindow::MenuItems MainWindow::editorMenuItems() const
{
    return MenuItems{menus_.saveTemplate, menus_.revert, menus_.printNow, menus_.saveForLater, menus_.undo, menus_.redo};
}

QRect MainWindow::editorPanelArea() const
{
    if (!isVisible())
        return QRect();
    return QRect(editorPanel_->mapToGlobal(QPoint(0, 0)), editorPanel_->size());
}

void MainWindow::setEditorPanelEnabled(bool enabled)
{
    editorPanel_->setEnabled(enabled);
}

void MainWindow::raiseEditorPanel()
{
    editorPanel_->raise();
}

void MainWindow::showTemplateNames(const QStringList &names)
{
    editorPanel_->templateList().setNames(names);
}

bool MainWindow::menusEnabled() const
{
    return menus_.file->menuAction()->isEnabled() && menus_.edit->menuAction()->isEnabled()
           && menus_.tools->menuAction()->isEnabled();
}

// Gives just what the title bar and borders add around the client area. It hides
// QWidget::frameSize, which returns the size of the whole window with its frame, so inside this
// class the plain name means this one.
QSize MainWindow::frameSize() const
{
    const QWindow *w = windowHandle();
    if (!w)
        return QSize();
    const QMargins m = w->frameMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

int MainWindow::measureFrameExtraHeight() const
{
    // With 15 twips to a pixel, a frame adding 31 pixels and a menu bar of 21 give 52 * 15 - 405 =
    // 375.
    return (frameSize().height() + menuBar()->sizeHint().height()) * twipsPerPixel - 405;
}

void MainWindow::fitStage()
{
    QRect used;
    for (QWidget *w : {static_cast<QWidget *>(labelArea_), static_cast<QWidget *>(editorPanel_), static_cast<QWidget *>(sizeBar_)}) {
        if (!w->isHidden())
            used |= w->geometry();
    }
    stage_->resize(used.right() + 1 + px(100), used.bottom() + 1 + px(100));
    baseArea_ = labelArea_->geometry();
    basePanel_ = editorPanel_->pos();
    baseBar_ = sizeBar_->pos();
    baseStage_ = stage_->size();
    layOutExtraRoom();
}

void MainWindow::setOuterSizeTwips(int widthTwips, int heightTwips)
{
    outerTwips_ = QSize(widthTwips, heightTwips);
    const QSize frame = frameSize();
    // The menu bar lies inside Qt's client area, the title bar and borders outside it.
    QSize client(px(widthTwips) - frame.width(), px(heightTwips) - frame.height());
    // The layout's own size: the room a larger window gave the label area is not asked for again.
    const QSize needed = (baseStage_.isEmpty() ? stage_->size() : baseStage_) + QSize(0, menuBar()->sizeHint().height());
    client = client.expandedTo(needed);
    const QSize screen = platform_.screen.windowArea(frameGeometry().center()).size();
    if (!screen.isEmpty())
        client = client.boundedTo(screen - frame);
    resize(client);
    centre();
}

void MainWindow::centre()
{
    centreOnScreen(*this, platform_.screen);
}

void MainWindow::applyEmptyLayout(int frameExtraHeight)
{
    geometry_ = LoaderGeometry{};
    labelArea_->setGeometry(0, 0, px(3105), px(3285));
    const QSize hint = editorPanel_->sizeHint();
    editorPanel_->setGeometry(px(3090), 0, std::max(px(editorPanelWidthTwips), hint.width()),
                              std::max(px(3285 + frameExtraHeight), hint.height()));
    sizeBar_->setGeometry(0, px(3280), px(3200), std::max(px(420), sizeBar_->sizeHint().height()));
    fitStage();
}

void MainWindow::applyLoaderGeometry(const LoaderGeometry &g, int frameExtraHeight)
{
    geometry_ = g;
    const int canvasHeight = std::max(px(g.canvasHeight), LabelCanvas::captionHeight() + px(g.pictureHeight) + 1);
    labelArea_->setGeometry(0, 0, std::max(px(g.canvasWidth), px(g.pictureWidth) + 1), canvasHeight);
    const QSize hint = editorPanel_->sizeHint();
    editorPanel_->setGeometry(std::max(px(g.editorLeft), labelArea_->geometry().right() + 1), 0,
                              std::max(px(editorPanelWidthTwips), hint.width()),
                              std::max(px(3285 + frameExtraHeight), hint.height()));
    const int barTop = std::max(px(g.sizeBarTop), canvasHeight + 1);
    sizeBar_->setGeometry(0, barTop, std::max(px(g.sizeBarWidth), sizeBar_->sizeHint().width()),
                          std::max(px(g.sizeBarHeight), sizeBar_->sizeHint().height()));
    sizeBar_->show();
    fitStage();
    setOuterSizeTwips(g.mainWidth, g.mainHeight);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing always goes through the application's prompts, which end the program
    // themselves when they may.
    event->ignore();
    Q_EMIT closeRequested();
}

} // namespace tw
