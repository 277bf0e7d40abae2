/*
 * Opens one Utilities window from two places, the menu action and the editor panel's request, and
 * passes its signals back to the editor panel and the template list. Whatever needs the window
 * goes through window(), which builds and connects it once; hideWindows tests the pointer instead,
 * so that hiding never creates it.
 */
#include "utilities/utilities_controller.h"

#include "document/label_document.h"
#include "document/template_catalogue.h"
#include "document/working_folder.h"
#include "editor/editor_panel.h"
#include "shell/main_window.h"
#include "utilities/utilities_window.h"

#include <QAction>

namespace tw {

UtilitiesController::UtilitiesController(MainWindow &main, const LabelSession &session, TemplateCatalogue &catalogue,
                                         const WorkingFolder &folder, const Platform &platform, QObject *parent)
    : QObject(parent), main_(main), session_(session), catalogue_(catalogue), folder_(folder), platform_(platform)
{
    connect(main_.menus().utilities, &QAction::triggered, this, &UtilitiesController::openUtilities);
    connect(&main_.editorPanel(), &EditorPanel::utilitiesRequested, this, &UtilitiesController::openUtilities);
}

// Defined here, where UtilitiesWindow is a complete type: the unique_ptr cannot delete a type that
// is only declared.
UtilitiesController::~UtilitiesController() = default;

UtilitiesWindow &UtilitiesController::window()
{
    if (!window_) {
        // The main window is its Qt parent as well, so this controller has to be destroyed first,
        // or the window would be deleted twice.
        window_ = std::make_unique<UtilitiesWindow>(platform_, folder_.root(), &main_);
        connect(window_.get(), &UtilitiesWindow::exited, this, [this] { main_.editorPanel().raise(); });
        connect(window_.get(), &UtilitiesWindow::importAborted, this, [this] { main_.editorPanel().setEnabled(true); });
        connect(window_.get(), &UtilitiesWindow::templatesCopied, this, &UtilitiesController::rebuildListFromPictures);
    }
    return *window_;
}

void UtilitiesController::hideWindows()
{
    if (window_)
        window_->hide();
}

void UtilitiesController::openUtilities()
{
    EditorPanel &panel = main_.editorPanel();
    const QRect over(panel.mapToGlobal(QPoint(0, 0)), panel.size());
    // While the main window is hidden the invalid rectangle makes openOver leave the geometry
    // alone.
    window().openOver(main_.isVisible() ? over : QRect(), session_.editor.authorMode);
}

void UtilitiesController::runFirstRun(const QString &sourceRoot, const QPoint &corner)
{
    window().runFirstRun(sourceRoot, corner);
}

void UtilitiesController::rebuildListFromPictures()
{
    catalogue_.buildFromPictures(folder_.templates());
    main_.editorPanel().templateList().setNames(catalogue_.names());
}

} // namespace tw
