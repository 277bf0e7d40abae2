#pragma once

// The program's top-level window: the menu bar, and below it the label canvas, the editor
// panel to its right and the size bar under the canvas, placed in twips as the loader
// decides. A label larger than the screen scrolls inside the window instead of pushing the
// window off the screen.

#include "platform/ui/window_guard.h"

#include "document/working_folder.h"
#include "document/template_loader.h"
#include "editor/ui/editor_window.h"
#include "editor/zoom_rules.h"
#include "utilities/ui/utilities_host.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPair>

class QAction;
class QMenu;
class QScrollArea;

namespace tw {

class EditorPanel;
class LabelCanvas;
class LabelSession;
class Screen;
class SizeBar;
struct Platform;

class MainWindow : public QMainWindow, public EditorWindow, public UtilitiesHost
{
    Q_OBJECT
public:
    MainWindow(LabelSession &session, const Platform &platform, const WorkingFolder &folder, const QString &siteName);

    LabelCanvas &canvas() override { return *canvas_; }
    EditorPanel &editorPanel() override { return *editorPanel_; }
    SizeBar &sizeBar() override { return *sizeBar_; }
    QWidget &stage() { return *stage_; }
    // The canvas's own scrolling area: as large as the canvas at 100 % and the window's first
    // size; it takes the room the window is enlarged by and scrolls a label larger than it.
    QScrollArea &labelArea() { return *labelArea_; }
    // Under the print options the label is shown, not edited: the canvas is grey and its
    // scrolling area takes no keyboard focus (the mouse still scrolls it), so that Tab stays
    // among the panel's own controls.
    void setLabelLocked(bool locked);

    // The size the label is viewed at: the zoom control, Ctrl+plus, Ctrl+minus, Ctrl+0 and
    // Ctrl with the wheel over the label. Remembered in choices.ini.
    ViewZoom zoom() const { return zoom_; }
    void setZoom(ViewZoom zoom);
    void stepZoom(int direction);

    // The menus, for the controllers that attach their commands: each connects the items
    // it serves and enables them; a new item is added by the controller with addAction on
    // the menu it belongs to.
    struct Menus
    {
        QMenu *file = nullptr;
        QMenu *edit = nullptr;
        QMenu *tools = nullptr;
        QMenu *help = nullptr;
        QAction *openTemplate = nullptr;
        QAction *saveTemplate = nullptr;
        QAction *revert = nullptr;
        QAction *divider = nullptr;
        QAction *printNow = nullptr;
        QAction *saveForLater = nullptr;
        QAction *secondDivider = nullptr;
        QAction *chooseWorkingFolder = nullptr;
        QAction *exit = nullptr;
        QAction *undo = nullptr;
        QAction *redo = nullptr;
        QAction *onlineUpdates = nullptr;
        QAction *utilities = nullptr;
        QAction *printerCalibration = nullptr;
        QAction *localHelp = nullptr;
        QAction *onlineHelp = nullptr;
        QAction *support = nullptr;
        QAction *visit = nullptr;
        QAction *about = nullptr;
    };
    const Menus &menus() const { return menus_; }

    // The "File   ", "Edit   " and "Tools   " menus are grey while any command that needs them
    // shut holds them: the print options, the saved-label window, the resize window. Each lock
    // is taken and given back by its own command, so one ending never opens the menus that
    // another still holds shut. Nobody else enables or disables the menus; their items' keys
    // do nothing while they are grey.
    enum class MenuLock { PrintOptions, SavedLabels, Resize };
    void setMenusLocked(MenuLock by, bool locked);
    bool menusEnabled() const;

    // EditorWindow
    MenuItems editorMenuItems() const override;
    void holdMenusForResize(bool held) override { setMenusLocked(MenuLock::Resize, held); }
    void setEditSteps(const EditSteps &steps) override;
    QWidget &widget() override { return *this; }

    // UtilitiesHost
    QRect editorPanelArea() const override;
    void setEditorPanelEnabled(bool enabled) override;
    void raiseEditorPanel() override;
    void showTemplateNames(const QStringList &names) override;

    // Height of the title bar, borders and menu bar beyond 405 twips, from the window's
    // real frame (nothing of it is known before the window has been on the screen).
    int measureFrameExtraHeight() const override;
    // The frame's extra height as last measured, in twips; the loader lays the windows out with it.
    int frameExtraHeight() const override { return frameExtraHeight_; }
    void setFrameExtraHeight(int twips) override { frameExtraHeight_ = twips; }

    // The window's outer size in twips, as the start and the loader give it; the window
    // grows to hold its content and shrinks to the screen, and is centred.
    void setOuterSizeTwips(int widthTwips, int heightTwips);
    QSize outerSizeTwips() const { return outerTwips_; }

    // The layout before any label is loaded.
    void applyEmptyLayout(int frameExtraHeight);
    // The layout for a loaded label.
    void applyLoaderGeometry(const LoaderGeometry &geometry, int frameExtraHeight) override;
    const LoaderGeometry &loaderGeometry() const { return geometry_; }

    void centre();

Q_SIGNALS:
    // The close box, or the system asking the program to close. The window stays open; the
    // application decides.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyMenuLocks();
    void applyEditSteps();
    void buildMenus(const QString &siteName);
    QSize frameSize() const;
    void fitStage();
    // The layout's own places (at 100 % and the window's first size) moved by the room the
    // window has beyond them: the label area grows, the panel and the size bar move with it.
    void layOutExtraRoom();
    void sizeCanvas();
    void addZoomKeys();

    const Platform &platform_;
    LabelCanvas *canvas_ = nullptr;
    EditorPanel *editorPanel_ = nullptr;
    SizeBar *sizeBar_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QWidget *stage_ = nullptr;
    QScrollArea *labelArea_ = nullptr;
    Qt::FocusPolicy labelAreaFocus_ = Qt::StrongFocus;
    WorkingFolder folder_;
    ViewZoom zoom_;
    QRect baseArea_;
    QPoint basePanel_;
    QPoint baseBar_;
    QSize baseStage_;
    Menus menus_;
    unsigned menuLocks_ = 0;
    EditSteps editSteps_;
    // The keys of the locked menus' items, taken off while the menus are grey.
    QList<QPair<QAction *, QList<QKeySequence>>> menuKeys_;
    QSize outerTwips_;
    LoaderGeometry geometry_;
    int frameExtraHeight_ = 0;
};

} // namespace tw
