/*
 * Carries out the commands on the loaded label and is also the view through which the template
 * loader shows its work. Menu items, panel buttons and other subsystems end in load(), which hands
 * the request to the loader; the loader calls back into the private view methods, which pass the
 * results to the main window's parts. The session, catalogue, platform and guard are held by
 * reference and must outlive this object. Once the `ended_` callback holds, both loading and
 * saving for later are refused.
 */
#include "editor/editor_controller.h"

#include "document/leave_label_guard.h"
#include "document/template_catalogue.h"
#include "document/template_files.h"
#include "editor/editor_panel.h"
#include "editor/field_editor.h"
#include "editor/label_canvas.h"
#include "editor/size_bar.h"
#include "platform/platform.h"
#include "shell/main_window.h"
#include "shell/shell_windows.h"

#include <QAction>
#include <QPushButton>

namespace tw {

// The loader receives this object as its view while it is still being built: `busy_` and `ended_`
// are declared after `loader_` and do not exist yet, so view methods may be called only after
// construction.
EditorController::EditorController(MainWindow &main, LabelSession &session, SettingsStore &store,
                                   const TemplateCatalogue &catalogue, const WorkingFolder &folder,
                                   const Platform &platform, LeaveLabelGuard &guard, QObject *parent)
    : QObject(parent), main_(main), session_(session), catalogue_(catalogue), folder_(folder), platform_(platform),
      guard_(guard), loader_(session, store, catalogue, platform, *this, folder)
{
    attach();
}

// Defined here because the unique_ptr needs the full type of BusyWindow to delete it, and the
// header only declares that class.
EditorController::~EditorController() = default;

void EditorController::attach()
{
    const MainWindow::Menus &m = main_.menus();
    EditorPanel &panel = main_.editorPanel();
    connect(m.saveTemplate, &QAction::triggered, this, &EditorController::saveTemplate);
    connect(m.revert, &QAction::triggered, this, &EditorController::revert);
    connect(m.saveForLater, &QAction::triggered, this, &EditorController::saveLabelForLater);
    // The guard may hold a save already or get one later; setSaveForLater brings the menu item up
    // to date in the second case.
    m.saveForLater->setEnabled(guard_.hasSaveForLater());
    connect(&panel, &EditorPanel::loadRequested, this, [this] { loadFromList(); });
    connect(&panel, &EditorPanel::saveTemplateRequested, this, &EditorController::saveTemplate);
    connect(&panel, &EditorPanel::selectTemplateRequested, this, &EditorController::selectTemplate);
}

BusyWindow &EditorController::busyWindow()
{
    if (!busy_)
        busy_ = std::make_unique<BusyWindow>(&main_);
    return *busy_;
}

void EditorController::hideWindows()
{
    // Tested directly, since busyWindow() would make the window only to hide it.
    if (busy_)
        busy_->hide();
}

// ---- Commands ----------------------------------------------------------------------------

TemplateLoader::Result EditorController::load(const LoadRequest &request)
{
    // The callback may never have been set, and calling an empty std::function throws. A load
    // refused here does not emit loadFinished.
    if (ended_ && ended_())
        return TemplateLoader::Result::NothingToLoad;
    const TemplateLoader::Result result = loader_.load(request);
    // A load asked for during another is dropped; only the outer one's end is told.
    if (result != TemplateLoader::Result::Busy)
        Q_EMIT loadFinished(result);
    return result;
}

TemplateLoader::Result EditorController::loadFromList()
{
    // The text is passed on as typed, whether or not the list has such an entry.
    return load(LoadRequest::templateNamed(main_.editorPanel().templateList().text()));
}

void EditorController::saveTemplate()
{
    if (session_.editor.currentTemplate.isEmpty())
        return;
    session_.editor.layoutChanged = true;
    QString error;
    // Both values go in with one call of arg, so a "%2" inside a template's name is not replaced
    // by the error text.
    if (!saveit(session_, folder_.root(), &error))
        platform_.messages.tell(QStringLiteral("The template %1 could not be saved:\n\n%2").arg(session_.editor.currentTemplate, error),
                                MessageBoxes::Icon::Warning);
}

void EditorController::revert()
{
    // Any answer but Yes, such as a closed question, leaves the label as it is.
    if (platform_.messages.ask(QStringLiteral("Verify you wish to revert to the last saved copy of this label"),
                               MessageBoxes::Buttons::YesNo)
        != MessageBoxes::Answer::Yes)
        return;
    const int index = catalogue_.indexOf(session_.editor.currentTemplate);
    main_.canvas().setSignatureRect(QRectF());
    // A template no longer listed loads nothing: the list then shows its prompt.
    const QString name = index >= 0 ? catalogue_.at(index) : QString();
    // The list blocks its own signals while its text is set, so this does not start a load; the
    // one below is the only one.
    main_.editorPanel().templateList().setText(name);
    load(LoadRequest::templateNamed(name));
}

bool EditorController::selectTemplate()
{
    return guard_.mayLeave(LeaveLabelGuard::Leaving::Label);
}

void EditorController::setSaveForLater(std::function<bool()> saveForLater)
{
    guard_.setSaveForLater(std::move(saveForLater));
    // Asked of the guard after the change, so the item follows what the guard now holds.
    main_.menus().saveForLater->setEnabled(guard_.hasSaveForLater());
}

void EditorController::saveLabelForLater()
{
    // The first pair of brackets fetches the stored function and the second runs it; whether the
    // save started is not used here. The test for its presence must come first.
    if (guard_.hasSaveForLater() && !(ended_ && ended_()))
        guard_.saveForLater()();
}

// Covers the field editor and Revert only. Both ways to save the template, button and menu item,
// are enabled in showLoadedLabel.
void EditorController::setLabelCommandsEnabled(bool enabled)
{
    main_.editorPanel().fieldEditor().setLabelLoaded(enabled);
    main_.menus().revert->setEnabled(enabled);
}

// ---- The loader's windows ----------------------------------------------------------------

void EditorController::setListText(const QString &text)
{
    main_.editorPanel().templateList().setText(text);
}

void EditorController::showBusy(const QString &text)
{
    // The main window stays hidden until abandonBusy or showLoadedLabel shows it again, so a load
    // has to end in one of them.
    main_.hide();
    main_.canvas().setTexture(QImage());
    BusyWindow &busy = busyWindow();
    busy.setText(text);
    busy.show();
    // Centring comes after the text and show(), because a window's layout settles its size when it
    // is shown.
    centreOnScreen(busy, platform_.screen);
    busy.raise();
}

void EditorController::abandonBusy()
{
    // Works without an earlier showBusy too, as busyWindow() makes the window when there is none.
    busyWindow().hide();
    main_.show();
}

void EditorController::applyGeometry(const LoaderGeometry &geometry, const QString &sizeText, const QString &classText)
{
    main_.sizeBar().setTexts(sizeText, classText);
    // The frame's extra height is a guess until showLoadedLabel has measured it on the first load;
    // later loads use the measured value.
    main_.applyLoaderGeometry(geometry, session_.editor.frameExtraHeight);
}

void EditorController::setPictures(const QImage &picture, const QImage &texture)
{
    main_.canvas().setPicture(picture);
    main_.canvas().setTexture(texture);
    main_.canvas().setOutlineShown(true);
}

void EditorController::setPlainPictureMarker(bool shown)
{
    main_.editorPanel().setPlainPictureMarkerShown(shown);
}

void EditorController::labelLoaded()
{
    // The fields take their contents from the document before the commands are enabled, so nothing
    // can be edited while the old contents still show.
    main_.editorPanel().fieldEditor().refreshFromDocument();
    setLabelCommandsEnabled(true);
}

void EditorController::showLoadedLabel()
{
    EditorPanel &panel = main_.editorPanel();
    panel.show();
    main_.sizeBar().show();
    busyWindow().hide();
    main_.show();
    main_.raise();
    main_.activateWindow();
    panel.saveTemplateButton().setEnabled(true);
    main_.menus().saveTemplate->setEnabled(true);
    if (!frameMeasuredShown_) {
        // Only a window on the screen has its real frame; the first load measures it again
        // and lays the windows out anew when it differs from the guess before.
        frameMeasuredShown_ = true;
        // The window system adds the frame while events are handled; measured right after show(),
        // it could still be missing.
        platform_.clock.letEventsRun();
        const int measured = main_.measureFrameExtraHeight();
        if (measured != session_.editor.frameExtraHeight) {
            // Stored in the session so that applyGeometry lays out the next label with the true
            // value.
            session_.editor.frameExtraHeight = measured;
            const LabelDocument &doc = session_.document;
            main_.applyLoaderGeometry(tw::loaderGeometry(doc.height.mm, doc.width.mm, measured), measured);
        }
    }
}

void EditorController::setAuthorMarker(const QString &caption)
{
    main_.editorPanel().fieldEditor().setAuthorMarker(caption);
}

void EditorController::focusResize()
{
    main_.sizeBar().resizeButton().setFocus();
}

void EditorController::focusTextBox()
{
    main_.editorPanel().fieldEditor().focusTextBox();
}

void EditorController::endProgram()
{
    // This only emits the request, with exit code 1, and returns to the loader; ending the program
    // is up to whoever is connected.
    Q_EMIT endRequested(1);
}

} // namespace tw
