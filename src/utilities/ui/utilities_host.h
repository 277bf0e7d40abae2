#pragma once

// The main window as the Utilities subsystem sees it: the editor panel it opens over and locks,
// and the template list it fills again after an import. The main window is one.

#include "platform/ui/window_guard.h"

#include <QRect>
#include <QStringList>

class QWidget;

namespace tw {

class UtilitiesHost
{
public:
    // The editor panel's place on the screen; empty while the main window is hidden.
    virtual QRect editorPanelArea() const = 0;
    virtual void setEditorPanelEnabled(bool enabled) = 0;
    virtual void raiseEditorPanel() = 0;
    virtual void showTemplateNames(const QStringList &names) = 0;
    // The window the Utilities window belongs to.
    virtual QWidget &widget() = 0;

protected:
    ~UtilitiesHost() = default;
};

} // namespace tw
