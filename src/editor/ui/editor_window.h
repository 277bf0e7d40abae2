#pragma once

// The window the editor works in, as its controller sees it: the editor panel, the canvas and
// the size bar, the File menu's items it serves, the resize's hold on the menus and the
// window's place in the loader's geometry. The main window is one.

#include "platform/ui/window_guard.h"

#include "document/template_loader.h"

#include <QString>

class QAction;
class QWidget;

namespace tw {

class EditorPanel;
class LabelCanvas;
class SizeBar;

class EditorWindow
{
public:
    struct MenuItems
    {
        QAction *saveTemplate = nullptr;
        QAction *revert = nullptr;
        QAction *printNow = nullptr;
        QAction *saveForLater = nullptr;
        // The Edit menu's two items; the window shows their names and keeps them grey while its
        // menus are locked (setEditSteps).
        QAction *undo = nullptr;
        QAction *redo = nullptr;
    };

    // What the Edit menu offers: the step an undo or a redo would take, by name; an empty
    // name greys the item.
    struct EditSteps
    {
        QString undo;
        QString redo;

        bool operator==(const EditSteps &) const = default;
    };

    virtual EditorPanel &editorPanel() = 0;
    virtual LabelCanvas &canvas() = 0;
    virtual SizeBar &sizeBar() = 0;
    virtual MenuItems editorMenuItems() const = 0;
    virtual void setEditSteps(const EditSteps &steps) = 0;
    // The resize window holds the "File   " and "Tools   " menus shut while it is open.
    virtual void holdMenusForResize(bool held) = 0;
    // Height of the title bar, borders and menu bar beyond 405 twips, measured now; and as
    // last measured, which the loader lays the windows out with.
    virtual int measureFrameExtraHeight() const = 0;
    virtual int frameExtraHeight() const = 0;
    virtual void setFrameExtraHeight(int twips) = 0;
    virtual void applyLoaderGeometry(const LoaderGeometry &geometry, int frameExtraHeight) = 0;
    // The window itself: hidden while a template loads, brought to the front after, the
    // owner of the Busy window.
    virtual QWidget &widget() = 0;

protected:
    ~EditorWindow() = default;
};

} // namespace tw
