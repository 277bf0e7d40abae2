#pragma once

// The label's look and size: "Color", "Texture", "Text Color", "Sig" with the signature's
// moves and steps, and "Resize". Owns the texture panel, the "Signature options" window and
// the "Resize Label" window, each made on first use. The canvas, the editor panel, the menus
// and the loader are reached only through the signals below.

#include "platform/ui/window_guard.h"

#include "document/working_folder.h"
#include "editor/field_rules.h"
#include "editor/label_look_rules.h"
#include "editor/resize_rules.h"
#include "editor/signature_rules.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

class QWidget;

namespace tw {

class ColorChooser;
class DocumentLauncher;
class EditorWindow;
class LabelSession;
class MessageBoxes;
class ResizeWindow;
class Screen;
class SignatureWindow;
class TexturePanel;
struct Configuration;

// What the resize asks of the loader: the current template again, at the new size in whole
// millimetres. `savedLabel` when a saved label is being edited (the size comes from here,
// not from the saved label file); `twoThirds` when "2/3" asked for it.
struct ResizeReload
{
    QString templateName;
    int heightMm = 0;
    int widthMm = 0;
    bool savedLabel = false;
    bool twoThirds = false;

    bool operator==(const ResizeReload &) const = default;
};

class LabelLookController : public QObject
{
    Q_OBJECT
public:
    // `sitePage` gives the address of a page of the maker's web site from its path, empty
    // when no site is configured. `window` (the main window) is the windows' parent and gives
    // the signature window its first size; its editor panel is what the texture panel covers
    // and where the signature window opens. It may be null (tests).
    LabelLookController(LabelSession &session, MessageBoxes &messages, DocumentLauncher &launcher,
                        const Screen &screen, ColorChooser &colors, const Configuration &configuration,
                        const WorkingFolder &folder, std::function<QString(const QString &path)> sitePage,
                        EditorWindow *window = nullptr, QObject *parent = nullptr);
    ~LabelLookController() override;

    const LookCommands &commands() const { return commands_; }
    bool resizeInProgress() const { return resizeState_ != ResizeState::Idle; }

    // The windows once made, for placing and for tests; null before first use.
    TexturePanel *texturePanel() const;
    SignatureWindow *signatureWindow() const;
    ResizeWindow *resizeWindow() const;

    // A signature a saved label names, in the box it was saved with. It is laid on the label
    // (its picture decoded into the session's pictures) only when the file is a readable
    // picture; otherwise a message names the file and the label keeps the signature it had.
    bool laySignature(const QString &path, const SignatureBox &box);

public Q_SLOTS:
    // After every load: "Color" and "Texture" follow the background colour, "Text Color" on.
    void labelLoaded();

    void chooseBackgroundColor(); // "Color"
    void chooseTextColor();       // "Text Color"
    void openTextures();          // "Texture"
    void openSignatures();        // "Sig"
    void openResize();            // "Resize"

    // A click on the signature on the canvas.
    void signatureClicked();
    // The larger (+1) and smaller (-1) buttons while the signature is selected.
    void scaleSignature(int direction);
    // A move button's click or double-click while the signature is selected.
    void moveSignature(tw::MoveDirection direction, tw::ClickKind kind);
    // Shift or Ctrl with an arrow key while the signature is selected: two steps.
    void moveSignatureByKey(tw::MoveDirection direction);
    // The selected signature dragged on the canvas to `topLeft` (twips): one step for the whole
    // drag (numbered by `drag`), the layout marked as a move of the signature marks it.
    void dragSignature(QPointF topLeft, int drag);
    // Select Template takes the signature off the label.
    void clearSignature();

    // The loader has run for reloadWanted: fields 0-7 come back from the record, the
    // colours, the texture, the centring marks and field 8 as the label had them before
    // "Apply"; centred fields are re-centred, low ones pulled up. `reloaded` false when the
    // load did not happen (the label is as it was and keeps its old size).
    void finishResize(bool reloaded);

Q_SIGNALS:
    void commandsChanged(const tw::LookCommands &commands);
    // The "Resize" command is off while its window is open.
    void resizeEnabled(bool enabled);
    // The "File" and "Tools" menus, off while the resize window is open.
    void menusEnabled(bool enabled);
    // The signature is selected: hint line and size caption in red, size display hidden.
    void signatureSelected();
    // After "Sig" and after a click on the signature: the text box is disabled and the
    // editor panel takes the focus.
    void signatureCommandEnded();
    // The editor panel comes to the front again.
    void editorPanelRaised();
    // Reload the current template at the new size, then call finishResize.
    void reloadWanted(const tw::ResizeReload &request);

private:
    enum class ResizeState { Idle, WindowOpen, AwaitingReload };
    // What a change marks: the layout alone, or the layout and the saved-for-later mark.
    enum class Mark { Layout, LayoutAndSavedMark };
    static EditMarks marksOf(Mark what);

    TexturePanel &texturePanelMade();
    SignatureWindow &signatureWindowMade();
    ResizeWindow &resizeWindowMade();
    void lookAtTexture(const QString &name);
    void applyTexture();
    void removeTexture();
    void chooseSignature(const QString &name);
    void removeSignature();
    void selectSignature();
    void resizeApplied(double heightMm, double widthMm, bool twoThirds);
    void resizeCancelled();
    void endResize();
    void showKeptTexture();
    QString page(const QString &path) const;
    void coverEditorPanel(QWidget &window) const;

    LabelSession &session_;
    MessageBoxes &messages_;
    DocumentLauncher &launcher_;
    const Screen &screen_;
    ColorChooser &colors_;
    const Configuration &configuration_;
    WorkingFolder folder_;
    std::function<QString(const QString &)> sitePage_;
    QPointer<QWidget> mainWindow_;
    QPointer<QWidget> editorPanel_;

    LookCommands commands_;
    QString textureAtOpen_;

    ResizeState resizeState_ = ResizeState::Idle;
    // The fields as "resize_info.txt" holds them, kept here too so that a failing disk
    // cannot take the user's text.
    QByteArray resizeRecord_;
    LabelSize sizeBeforeResize_[2];
    // The label as it was when "Apply" was pressed, for what the record does not hold.
    LabelDocument labelBeforeResize_;

    // Children of the main window when there is one; whichever goes first, none is deleted twice.
    QPointer<TexturePanel> texturePanel_;
    QPointer<SignatureWindow> signatureWindow_;
    QPointer<ResizeWindow> resizeWindow_;
};

} // namespace tw
