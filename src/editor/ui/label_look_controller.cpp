/*
 * Carries out the commands that change a label's colours, texture, signature and size, and owns
 * the tool windows they use. The changes go through session_.edit(), which takes the marks to set
 * and, for most commands, an undo step. labelLoaded() has to run after a load, because the flags
 * it computes gate the colour, texture and signature commands. A resize runs in stages:
 * openResize() writes a record, resizeApplied() asks for a reload by signal, and whoever reloads
 * must then call finishResize() to put the fields and look back and enable the menus again.
 */
#include "editor/ui/label_look_controller.h"

#include "document/configuration.h"
#include "document/label_document.h"
#include "document/value_forms.h"
#include "document/working_folder.h"
#include "editor/edit_steps.h"
#include "editor/ui/editor_panel.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/resize_window.h"
#include "editor/ui/signature_window.h"
#include "editor/ui/texture_panel.h"
#include "platform/busy_pointer.h"
#include "platform/color_chooser.h"
#include "platform/document_launcher.h"
#include "platform/message_boxes.h"
#include "platform/screen.h"

#include <QDir>
#include <QFile>
#include <QWidget>

#include <algorithm>

namespace tw {

// The window may be null: the tool windows then have no parent and are not placed over the editor
// panel.
LabelLookController::LabelLookController(LabelSession &session, MessageBoxes &messages,
                                         DocumentLauncher &launcher, const Screen &screen, ColorChooser &colors,
                                         const Configuration &configuration, const WorkingFolder &folder,
                                         std::function<QString(const QString &)> sitePage, EditorWindow *window,
                                         QObject *parent)
    : QObject(parent), session_(session), messages_(messages), launcher_(launcher), screen_(screen), colors_(colors),
      configuration_(configuration), folder_(folder), sitePage_(std::move(sitePage)),
      mainWindow_(window ? &window->widget() : nullptr), editorPanel_(window ? &window->editorPanel() : nullptr)
{
}

// The tool windows are children of the main window, not of this object, so they are deleted here.
// Deleting null does nothing, so a window that was not opened needs no test.
LabelLookController::~LabelLookController()
{
    delete texturePanel_.data();
    delete signatureWindow_.data();
    delete resizeWindow_.data();
}

TexturePanel *LabelLookController::texturePanel() const
{
    return texturePanel_.data();
}

SignatureWindow *LabelLookController::signatureWindow() const
{
    return signatureWindow_.data();
}

ResizeWindow *LabelLookController::resizeWindow() const
{
    return resizeWindow_.data();
}

EditMarks LabelLookController::marksOf(Mark what)
{
    // Texture, signature and size changes leave the saved-for-later mark standing; the
    // colours take it down.
    return what == Mark::LayoutAndSavedMark ? EditMarks::both() : EditMarks::layoutOnly();
}

QString LabelLookController::page(const QString &path) const
{
    // Calling an empty std::function throws, so a missing one gives an empty address, which the
    // callers take as "no page".
    return sitePage_ ? sitePage_(path) : QString();
}

void LabelLookController::coverEditorPanel(QWidget &window) const
{
    if (!editorPanel_ || !editorPanel_->isVisible())
        return;
    // The panel's corner is turned into screen coordinates, because the tool window is placed on
    // the screen and not inside the main window.
    window.setGeometry(QRect(editorPanel_->mapToGlobal(QPoint(0, 0)), editorPanel_->size()));
}

void LabelLookController::labelLoaded()
{
    // The flags are kept as well as sent out: the buttons follow the signal, while the commands
    // test the copy for themselves. finishResize() comes through here too.
    commands_ = lookCommandsAfterLoad(session_.document());
    Q_EMIT commandsChanged(commands_);
}

// ---- Colours ----------------------------------------------------------------------------

void LabelLookController::chooseBackgroundColor()
{
    if (!commands_.color)
        return;
    const std::optional<qint64> chosen = colors_.choose(session_.document().backgroundColor);
    // No value means the chooser was left without a choice: no edit, no mark, no undo step.
    if (!chosen)
        return;
    // Keeps the low 24 bits: 0x1FF8040 becomes 0xFF8040.
    const qint64 color = *chosen & 0xFFFFFF;
    // The test comes before the edit, so a refused colour leaves the label and its marks as they
    // were. The editor panel is raised either way.
    if (backgroundColorRefused(color, configuration_.authorMode)) {
        messages_.tell(blackBackgroundMessage);
        Q_EMIT editorPanelRaised();
        return;
    }
    Q_EMIT editorPanelRaised();
    // Choosing the colour the label has already is still a choice the user made.
    session_.edit(marksOf(Mark::LayoutAndSavedMark), steps::backgroundColor(),
                  [color](LabelDocument &doc) { doc.backgroundColor = color; });
}

void LabelLookController::chooseTextColor()
{
    if (!commands_.textColor)
        return;
    const std::optional<qint64> chosen = colors_.choose(session_.document().textColor);
    if (!chosen)
        return;
    session_.showHighlightInTextColor(session_.editor.highlightShown);
    const qint64 color = *chosen & 0xFFFFFF;
    session_.edit(marksOf(Mark::LayoutAndSavedMark), steps::textColor(),
                  [color](LabelDocument &doc) { doc.textColor = color; });
}

// ---- Textures ---------------------------------------------------------------------------

TexturePanel &LabelLookController::texturePanelMade()
{
    // Made on first use and then kept, so the connections are made once and a click is not
    // answered twice.
    if (!texturePanel_) {
        texturePanel_ = new TexturePanel(mainWindow_);
        connect(texturePanel_, &TexturePanel::textureChosen, this, &LabelLookController::lookAtTexture);
        connect(texturePanel_, &TexturePanel::applyRequested, this, &LabelLookController::applyTexture);
        connect(texturePanel_, &TexturePanel::removeRequested, this, &LabelLookController::removeTexture);
        connect(texturePanel_, &TexturePanel::exitRequested, texturePanel_, &QWidget::hide);
        connect(texturePanel_, &TexturePanel::websiteRequested, this, [this] {
            const QString address = page(texturesSitePath);
            if (!address.isEmpty())
                launcher_.open(address);
        });
    }
    return *texturePanel_;
}

void LabelLookController::openTextures()
{
    if (!commands_.texture)
        return;
    TexturePanel &panel = texturePanelMade();
    // An open panel is left alone; otherwise textureAtOpen_ would be overwritten in the middle of
    // a visit.
    if (panel.isVisible())
        return;
    // removeTexture() compares against this later to decide whether the label's layout changed.
    textureAtOpen_ = session_.document().textureName;
    panel.present(textureNames(folder_), session_.document().textureName != noTextureName,
                  !page(texturesSitePath).isEmpty());
    coverEditorPanel(panel);
    panel.show();
    panel.raise();
    panel.activateWindow();
}

void LabelLookController::lookAtTexture(const QString &name)
{
    // The name is about to become part of a file path, so one that is not a plain picture name
    // stops here.
    if (!isPlainPictureName(name))
        return;
    BusyPointer busy;
    const PictureRead read = readLabelPicture(texturePath(folder_, name), QStringLiteral("texture"));
    if (!read.ok()) {
        // The normal pointer comes back before the message, which would otherwise wait for an
        // answer under a busy pointer.
        busy.restore();
        messages_.tell(read.message, MessageBoxes::Icon::Warning);
        return;
    }
    // Only looked at: the label keeps its own texture until "Apply".
    session_.pictures().insert(name, read.image);
    // Set after the image is in the cache, because the canvas looks the preview up there by this
    // name.
    session_.setTexturePreview(name);
    if (texturePanel_)
        texturePanel_->showLooking();
}

void LabelLookController::applyTexture()
{
    if (texturePanel_)
        texturePanel_->hide();
    const QString looked = session_.texturePreview();
    // With nothing looked at, the edit still runs and passes its mark, but the texture stays as it
    // is.
    session_.edit(marksOf(Mark::Layout), steps::applyTexture(), [&looked](LabelDocument &doc) {
        if (looked.isEmpty())
            return;
        doc.textureName = looked;
        doc.textureShown = true;
    });
    // Cleared last: by now the label's own texture has the same name, so the canvas goes on
    // showing the same picture.
    session_.setTexturePreview(QString());
}

void LabelLookController::removeTexture()
{
    // The canvas paints a texture as long as there is a preview, whatever the document says, so
    // the preview has to go as well.
    session_.setTexturePreview(QString());
    // Taking away a texture the label came with changes its layout; taking away one only
    // looked at leaves the label as it was.
    session_.edit(textureAtOpen_ != noTextureName ? marksOf(Mark::Layout) : EditMarks::none(), steps::removeTexture(),
                  [](LabelDocument &doc) {
                      // Both are reset: painting goes by the flag, while openTextures() tells by
                      // the name whether there is a texture to remove.
                      doc.textureShown = false;
                      doc.textureName = noTextureName;
                  });
    if (texturePanel_)
        texturePanel_->showRemoved();
}

// ---- Signatures -------------------------------------------------------------------------

SignatureWindow &LabelLookController::signatureWindowMade()
{
    if (!signatureWindow_) {
        signatureWindow_ = new SignatureWindow(mainWindow_);
        connect(signatureWindow_, &SignatureWindow::signatureChosen, this, &LabelLookController::chooseSignature);
        connect(signatureWindow_, &SignatureWindow::removeRequested, this, &LabelLookController::removeSignature);
        // Cancelling ends the signature command just as choosing and removing do, so a listener
        // needs only the one signal.
        connect(signatureWindow_, &SignatureWindow::cancelRequested, this, [this] {
            signatureWindow_->hide();
            Q_EMIT signatureCommandEnded();
        });
        connect(signatureWindow_, &SignatureWindow::downloadRequested, this, [this] {
            const QString address = page(signaturesSitePath);
            if (!address.isEmpty())
                launcher_.open(address);
        });
    }
    return *signatureWindow_;
}

void LabelLookController::openSignatures()
{
    if (!commands_.textColor)
        return; // no label yet
    SignatureWindow &window = signatureWindowMade();
    if (window.isVisible())
        return;
    // The list is filled and the window sized on the first opening only; later openings keep both.
    // The size follows the main window but does not go below 200 by 150 pixels.
    if (!window.listFilled()) {
        if (mainWindow_) {
            const int less = pixelsFromTwips(100);
            window.resize(std::max(200, mainWindow_->width() - less), std::max(150, mainWindow_->height() - less));
        }
        window.fillList(signatureNames(folder_));
    }
    window.present(session_.document().signatureShown(), !page(signaturesSitePath).isEmpty());
    // At the editor panel; as wide as the main window, it is brought inside the screen as it
    // is shown, like every window (WindowFit).
    if (editorPanel_ && editorPanel_->isVisible())
        window.move(editorPanel_->mapToGlobal(QPoint(0, 0)));
    window.show();
    window.raise();
    window.activateWindow();
}

void LabelLookController::selectSignature()
{
    // The old selection is cleared before the flag is set. Since the flag is written straight into
    // the editor state, selectionChanged is emitted by hand; the canvas needs it to repaint with
    // the signature framed.
    session_.clearSelection();
    session_.editor.signatureSelected = true;
    Q_EMIT session_.selectionChanged();
    Q_EMIT signatureSelected();
}

void LabelLookController::chooseSignature(const QString &name)
{
    if (!isPlainPictureName(name))
        return;
    const QString path = signaturePath(folder_, name);
    const PictureRead read = readLabelPicture(path, QStringLiteral("signature"));
    if (!read.ok()) {
        messages_.tell(read.message, MessageBoxes::Icon::Warning);
        return;
    }
    // Signatures are cached under their full path, unlike textures, because the document stores
    // that path and the canvas looks it up by it.
    session_.pictures().insert(path, read.image);
    // The box is placed and the file set in one edit, so no repaint falls between them.
    session_.edit(EditMarks::none(), steps::chooseSignature(), [&path](LabelDocument &doc) {
        placeNewSignature(doc.signatureBox, doc.pictureWidthTwips, doc.pictureHeightTwips);
        doc.signatureFile = path;
    });
    selectSignature();
    if (signatureWindow_)
        signatureWindow_->hide();
    Q_EMIT signatureCommandEnded();
}

void LabelLookController::removeSignature()
{
    // A selection that was on stays on: the size and move commands act on the hidden box
    // until a field is selected.
    session_.edit(EditMarks::none(), steps::removeSignature(), [](LabelDocument &doc) { doc.signatureFile.clear(); });
    if (signatureWindow_)
        signatureWindow_->hide();
    Q_EMIT signatureCommandEnded();
}

void LabelLookController::clearSignature()
{
    // Unlike removeSignature(), this names no undo step, leaves the signature window alone and
    // does not announce the end of a command.
    session_.edit(EditMarks::none(), [](LabelDocument &doc) { doc.signatureFile.clear(); });
}

bool LabelLookController::laySignature(const QString &path, const SignatureBox &box)
{
    // Read before anything is changed: on failure the user is told, the document stays as it was
    // and the caller gets false.
    const PictureRead read = readLabelPicture(path, QStringLiteral("signature"));
    if (!read.ok()) {
        messages_.tell(read.message, MessageBoxes::Icon::Warning);
        return false;
    }
    session_.pictures().insert(path, read.image);
    // Copied first: the caller may hand in the document's own file and box.
    const SignatureBox laid = box;
    const QString file = path;
    session_.edit(EditMarks::none(), [&](LabelDocument &doc) {
        doc.signatureBox = laid;
        doc.signatureFile = file;
    });
    return true;
}

void LabelLookController::signatureClicked()
{
    // A click may arrive for a signature that is no longer shown; selecting it would frame
    // nothing.
    if (!session_.document().signatureShown())
        return;
    selectSignature();
    Q_EMIT signatureCommandEnded();
}

void LabelLookController::scaleSignature(int direction)
{
    if (!session_.editor.signatureSelected || direction == 0)
        return;
    // The tw:: is needed: inside this method the plain name finds the member, which hides the free
    // function.
    session_.edit(EditMarks::none(), steps::signatureSize(),
                  [direction](LabelDocument &doc) { tw::scaleSignature(doc.signatureBox, direction); });
}

void LabelLookController::moveSignature(MoveDirection direction, ClickKind kind)
{
    // Only the selection is asked for, not whether the signature is shown; dragSignature() asks
    // for both.
    if (!session_.editor.signatureSelected)
        return;
    const int step = session_.editor.moveStepTwips;
    session_.edit(marksOf(Mark::Layout), steps::moveSignature(), [&](LabelDocument &doc) {
        tw::moveSignature(doc.signatureBox, direction, kind, step, doc.pictureWidthTwips, doc.pictureHeightTwips);
    });
}

void LabelLookController::dragSignature(QPointF topLeft, int drag)
{
    if (!session_.editor.signatureSelected || !session_.document().signatureShown())
        return;
    // The corner is absolute, so repeated moves replace one another and do not add up. The drag's
    // number goes into the step, which ties the moves of one drag together.
    session_.edit(marksOf(Mark::Layout), steps::dragSignature(drag), [&](LabelDocument &doc) {
        doc.signatureBox.left = topLeft.x();
        doc.signatureBox.top = topLeft.y();
    });
}

void LabelLookController::moveSignatureByKey(MoveDirection direction)
{
    // A key press counts as two clicks: two edits, each going by the move step and label size of
    // that moment.
    moveSignature(direction, ClickKind::Click);
    moveSignature(direction, ClickKind::Click);
}

// ---- Resize -----------------------------------------------------------------------------

ResizeWindow &LabelLookController::resizeWindowMade()
{
    if (!resizeWindow_) {
        resizeWindow_ = new ResizeWindow(messages_, mainWindow_);
        connect(resizeWindow_, &ResizeWindow::applied, this, &LabelLookController::resizeApplied);
        connect(resizeWindow_, &ResizeWindow::cancelled, this, &LabelLookController::resizeCancelled);
        connect(resizeWindow_, &ResizeWindow::helpRequested, this, [this] {
            launcher_.open(folder_.instructions(resizeHelpPage));
        });
    }
    return *resizeWindow_;
}

void LabelLookController::openResize()
{
    // One resize at a time: a second one would find the first one's record gone.
    if (resizeState_ != ResizeState::Idle || session_.editor.currentTemplate.isEmpty())
        return;
    const LabelDocument &doc = session_.document();
    // Kept in memory as well as written to disk; finishResize() reads this copy.
    resizeRecord_ = composeResizeRecord(resizeRecordOf(doc));
    QString error;
    // Written before any state changes: if it fails, the menus stay enabled, the label stays
    // unmarked and the state stays Idle.
    if (!writeFileAtomically(resizeInfoPath(folder_), resizeRecord_, &error)) {
        messages_.tell(QStringLiteral("The label cannot be resized: %1 cannot be written.\n\n%2")
                           .arg(resizeInfoFileName, error),
                       MessageBoxes::Icon::Warning);
        return;
    }
    // Set before the signals, so a slot that calls openResize() again is turned away.
    resizeState_ = ResizeState::WindowOpen;
    Q_EMIT menusEnabled(false);
    Q_EMIT resizeEnabled(false);
    // There is no change to make; the call only marks the layout as changed, already when the
    // window opens.
    session_.edit(marksOf(Mark::Layout), nullptr);

    ResizeWindow &window = resizeWindowMade();
    window.present(doc.height.mm, doc.width.mm, configuration_.authorMode);
    const QSize screen = screen_.sizePixels();
    // An empty screen size gives nothing to centre on, so the window stays where it is. A window
    // 400 wide on a screen 1920 wide goes to x = 760.
    if (!screen.isEmpty())
        window.move((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2);
    window.show();
    window.raise();
    window.activateWindow();
}

void LabelLookController::resizeCancelled()
{
    // The record stays on disk until the next resize; the label keeps its changed mark.
    resizeState_ = ResizeState::Idle;
    Q_EMIT menusEnabled(true);
    Q_EMIT resizeEnabled(true);
    Q_EMIT editorPanelRaised();
}

void LabelLookController::resizeApplied(double heightMm, double widthMm, bool twoThirds)
{
    // A second "Apply" while the reload is awaited ends here, so the copy of the old label is not
    // overwritten with the new size.
    if (resizeState_ != ResizeState::WindowOpen)
        return;
    EditorState &ed = session_.editor;
    // The new size, the reload and the fields put back are one step: its undo brings the label
    // back at its old size.
    const StepScope step(session_, steps::resizeLabel);
    // The whole label is copied while its old size, look and texture are still in it;
    // finishResize() draws on this copy after the reload has replaced the document.
    labelBeforeResize_ = session_.document();
    sizeBeforeResize_[0] = labelBeforeResize_.height;
    sizeBeforeResize_[1] = labelBeforeResize_.width;
    session_.edit(EditMarks::none(), [&](LabelDocument &doc) {
        doc.height = LabelSize {heightMm, std::nullopt};
        doc.width = LabelSize {widthMm, std::nullopt};
    });
    // The reload gets whole millimetres while the document keeps the exact value: 62.4 is passed
    // on as 62.
    ed.pendingResizeHeightMm = int(roundHalfEven(heightMm));
    ed.pendingResizeWidthMm = int(roundHalfEven(widthMm));
    if (ed.editingSavedLabel)
        ed.pendingSavedLabelResize = true;
    // Has to come before the signal: a slot may reload and call finishResize() at once, which does
    // nothing in any other state.
    resizeState_ = ResizeState::AwaitingReload;
    // The step scope is open until this method returns, so a reload done directly in the slot
    // falls inside it.
    Q_EMIT reloadWanted(ResizeReload {ed.currentTemplate, ed.pendingResizeHeightMm, ed.pendingResizeWidthMm,
                                      ed.editingSavedLabel, twoThirds});
}

void LabelLookController::finishResize(bool reloaded)
{
    if (resizeState_ != ResizeState::AwaitingReload)
        return;
    EditorState &ed = session_.editor;
    if (!reloaded) {
        // The previous label is still loaded: it keeps its size and its fields.
        session_.edit(EditMarks::none(), [this](LabelDocument &doc) {
            // Only the size was changed before the reload, so putting back the two saved values is
            // enough.
            doc.height = sizeBeforeResize_[0];
            doc.width = sizeBeforeResize_[1];
        });
        ed.pendingResizeWidthMm = 0;
        ed.pendingResizeHeightMm = 0;
        ed.pendingSavedLabelResize = false;
        endResize();
        return;
    }
    // The fields come back from the record as the file holds them; the copy kept here
    // stands in for the file, which a full or failing disk cannot then take away.
    const std::optional<ResizeRecord> record = readResizeRecord(resizeRecord_);
    // Removed only after a successful reload; after a failed one the file stays until the next
    // resize writes over it.
    QFile::remove(resizeInfoPath(folder_));
    // If the record cannot be read, the fields stay as the reload left them; the look is carried
    // over all the same.
    session_.edit(EditMarks::none(), [&](LabelDocument &doc) {
        if (record)
            restoreResizedFields(*record, doc);
        // The reload took the rest from the template; the user saw the label's own before "Apply".
        keepLookThroughResize(labelBeforeResize_, doc);
    });
    // Comes after the look is put back, since it reads the document's texture name, and before
    // endResize(), which drops the old label.
    showKeptTexture();
    // The document has changed since the reload, so the command flags are worked out anew.
    labelLoaded();
    session_.clearSelection();
    session_.edit(EditMarks::none(), [](LabelDocument &doc) { pullUpFields(doc); });
    const int selected = ed.selectedField;
    // An index outside 0 to fieldCount - 1, such as -1 for no selection, falls back to field 0.
    session_.selectField(selected >= 0 && selected < fieldCount ? selected : 0);
    // The edits above pass no marks; this one marks the layout once for the whole resize.
    session_.edit(marksOf(Mark::Layout), nullptr);
    endResize();
}

void LabelLookController::showKeptTexture()
{
    // The texture the label showed before the resize, not the one the template names; one
    // that can no longer be read leaves the label without, as a load does.
    QImage texture;
    const QString name = session_.document().textureName;
    // If a test fails or the file cannot be read, the image stays null, and that alone turns
    // textureShown off below; the name is kept.
    if (labelBeforeResize_.textureShown && name != noTextureName && isPlainPictureName(name))
        texture = readLabelPicture(texturePath(folder_, name), QStringLiteral("texture")).image;
    if (!texture.isNull())
        session_.pictures().insert(name, texture);
    session_.edit(EditMarks::none(), [shown = !texture.isNull()](LabelDocument &doc) { doc.textureShown = shown; });
}

void LabelLookController::endResize()
{
    // Idle comes before the signals, so a slot can start a new resize at once. Both outcomes of
    // finishResize() end here, while a cancelled resize does not.
    resizeState_ = ResizeState::Idle;
    resizeRecord_.clear();
    labelBeforeResize_ = LabelDocument();
    Q_EMIT menusEnabled(true);
    Q_EMIT resizeEnabled(true);
}

} // namespace tw
