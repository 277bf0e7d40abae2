#pragma once

// The one label being designed and the state of the editor around it. Both exist once, owned
// by the application object and handed to every window by reference.

#include "document/picture_cache.h"
#include "platform/units.h"

#include <QObject>
#include <QRectF>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace tw {

inline constexpr int fieldCount = 9;
inline constexpr int firstAddedField = 5;
inline constexpr qint64 designTextColor = 8388736; // purple
inline constexpr qint64 highlightBackColor = 16776960; // cyan behind the selected field
inline constexpr qint64 highlightTextColor = 0;

// 24-bit colours are stored red in the low byte, blue in the high byte.
inline constexpr int colorRed(qint64 c) { return static_cast<int>(c & 0xFF); }
inline constexpr int colorGreen(qint64 c) { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int colorBlue(qint64 c) { return static_cast<int>((c >> 16) & 0xFF); }
inline constexpr qint64 colorValue(int r, int g, int b) { return r | (g << 8) | (qint64(b) << 16); }

enum class Alignment { Left = 0, Right = 1, Centre = 2 };

struct TextField
{
    // Position and size in twips from the top-left corner of the label picture.
    double top = 0;
    double left = 0;
    double width = 0;
    double height = 0;
    double fontSize = 8.25;
    bool bold = true;
    bool italic = false;
    bool underline = false;
    QString fontName = QStringLiteral("Times New Roman");
    QString text; // line breaks as CR LF
    bool visible = false;
    int alignment = int(Alignment::Centre);

    bool operator==(const TextField &) const = default;
};

// The caption a field shows before any layout has been loaded.
QString fieldRoleCaption(int index);
inline constexpr bool isAddedField(int index) { return index >= firstAddedField; }

// A label size as it stands in a layout: normally a number, but a layout just made for a
// template without one keeps the characters the user typed.
struct LabelSize
{
    double mm = 0;
    std::optional<QString> typed;

    bool operator==(const LabelSize &) const = default;
};

// The box a signature stands in, in twips from the label picture's top-left corner; the
// picture is stretched to fill it. Its size carries over from one chosen picture to the next.
struct SignatureBox
{
    double left = 0;
    double top = 0;
    double width = 2175;
    double height = 525;

    QRectF rect() const { return QRectF(left, top, width, height); }
    bool operator==(const SignatureBox &) const = default;
};

// Everything of the label that is printed or saved. The pictures are named here by their
// files; what they decode to is kept in the session's PictureCache.
struct LabelDocument
{
    LabelDocument();

    LabelSize height;
    LabelSize width;
    qint64 textColor = designTextColor;
    qint64 backgroundColor = 0;
    QString textureName = QStringLiteral("none");
    // The texture is drawn: its picture could be read when the label was loaded or the
    // texture applied.
    bool textureShown = false;
    // The template picture as the label shows it, stretched over the label area.
    QString pictureFile;
    // The signature's picture (a full path); empty while the label has none.
    QString signatureFile;
    SignatureBox signatureBox;
    std::array<TextField, fieldCount> fields;
    std::array<bool, fieldCount> fieldCentred {};

    // Size of the label picture on the canvas in twips, set when the canvas is sized.
    int pictureWidthTwips = 0;
    int pictureHeightTwips = 0;

    // A background colour of 0 marks a template that cannot be recoloured.
    bool recolourable() const { return backgroundColor != 0; }
    bool isSmall() const { return height.mm <= 50; }
    bool signatureShown() const { return !signatureFile.isEmpty(); }

    bool operator==(const LabelDocument &) const = default;
};

// The left edge that keeps a field centred on a picture: half the picture width less the
// whole part of half the field width.
double centredLeft(double pictureWidthTwips, double fieldWidthTwips);


// The state of the label session around the document: which template is loaded, what is
// selected, the saved label being edited and what a resize hands over to the reload. What only
// a window keeps (the browser's screen, the text box's selection, the frame's height) is that
// window's, and the configuration (author mode) is read from Configuration where it is used.
struct EditorState
{
    QString currentTemplate;
    QString lastTemplate;
    int selectedField = -1;
    // The selected field carries the highlight; clearing the selection removes it while
    // selectedField keeps its value.
    bool highlightShown = false;
    // Just after "Text Color" the highlighted field shows the chosen colour on its cyan, so the
    // user sees the choice there too; the next move of the highlight makes it black again.
    bool highlightInTextColor = false;
    bool editingSavedLabel = false;
    QString savedLabelPath;
    bool savedLabelLoadPending = false;
    int pendingResizeWidthMm = 0;
    int pendingResizeHeightMm = 0;
    bool pendingSavedLabelResize = false;
    bool signatureSelected = false;
    // The step of the last move by the keys (Ctrl or Shift held), which the move buttons go on
    // using; the field and signature moves read it. 0 before any.
    int moveStepTwips = 0;
};

// The marks an edit of the label sets. Each command states its own at the call, so that what
// marks the label changed is read in one place: most set both, some only layoutChanged (a
// key typed, "+", a move of the signature), some neither (bold, italic, underline, line
// alignment, the signature's size, removing extra fields).
struct EditMarks
{
    // The layout now differs from its file: the save prompts ask, the layout save writes.
    bool layoutChanged = false;
    // A saved-for-later mark no longer holds for the label on screen.
    bool hidesSavedForLaterMark = false;

    static constexpr EditMarks none() { return {false, false}; }
    static constexpr EditMarks layoutOnly() { return {true, false}; }
    static constexpr EditMarks both() { return {true, true}; }

    bool operator==(const EditMarks &) const = default;
};

// How a change of the label is named in the Edit menu and whether it joins the step before it.
struct EditStep
{
    // What the Edit menu calls the step: "Undo Typing". Empty: the program's own change (the
    // re-centring when the selection moves on), which joins the step before it.
    QString name;
    // Consecutive changes with the same key become one step (the keys typed into one field,
    // the clicks of one move button on one field, one drag). Empty: never joined.
    QString mergeKey;

    static EditStep named(const QString &name, const QString &mergeKey = QString()) { return {name, mergeKey}; }
    bool isProgramOwn() const { return name.isEmpty(); }
};

class LabelHistory;

// The document and the editor state together, with the few changes that windows watch. The
// document is read by anyone and changed only through edit() and replace(), which tell the
// windows themselves; the two marks are set by edits and cleared only by the named calls below.
class LabelSession : public QObject
{
    Q_OBJECT
public:
    explicit LabelSession(QObject *parent = nullptr);
    ~LabelSession() override;

    const LabelDocument &document() const { return document_; }
    EditorState editor;

    // Every change of the label, the program's own ones included: `change` is applied to a
    // copy of the document, which takes its place when it differs, and the windows are told
    // (fieldsChanged). The marks the command states are set either way: choosing the colour
    // the label already has is still a choice the user made. True when the document changed.
    // A change is a step of the undo history named by `step`; consecutive changes of one merge
    // key are one step.
    bool edit(EditMarks marks, const EditStep &step, const std::function<void(LabelDocument &)> &change);
    // The program's own change (a re-centring, what a load or a reload sets): no step of its
    // own, it joins the step before it. A command of the user names its step.
    bool edit(EditMarks marks, const std::function<void(LabelDocument &)> &change)
    {
        return edit(marks, EditStep(), change);
    }
    // A load: a whole new document in place (documentReplaced); the marks stay as they are.
    // The history starts afresh with it, unless a step is open (beginStep): a revert and the
    // reload of a resize are steps that can be undone.
    void replace(const LabelDocument &document);

    // ---- Undo and redo ----
    // Everything changed between beginStep and the matching endStep is one step: "Revert" with
    // its reload, a resize with its reload and the fields put back. Steps may nest; the outer
    // one names them.
    void beginStep(const QString &name);
    void endStep();
    // The steps, for the Edit menu: whether there is one to undo or redo and its name.
    bool canUndo() const;
    bool canRedo() const;
    QString undoName() const;
    QString redoName() const;
    // The label one step back or on, exactly as it was; the marks follow the saved points
    // (layoutChanged is clear again at the state "Save Template" wrote, the saved-for-later
    // mark shows again at the state that was saved for later). The windows are told
    // (fieldsChanged, historyChanged).
    void undo();
    void redo();
    // The next change starts a step of its own (the selection moved to another field).
    void closeStep();
    const LabelHistory &history() const { return *history_; }

    // The layout differs from its file: the save prompts ask, "Save Template" writes it.
    bool layoutChanged() const { return layoutChanged_; }
    // The layout is as its file has it again: written, reloaded, or its changes given up. The
    // state here is the layout's saved point for undo and redo.
    void setLayoutUnchanged();
    // "Saved to print later" is shown for the label on screen.
    bool savedForLaterMark() const { return savedForLaterMark_; }
    void setSavedForLaterMark(bool shown);

    // The decoded pictures the document names.
    PictureCache &pictures() { return pictures_; }
    const PictureCache &pictures() const { return pictures_; }

    // A texture looked at in the texture panel: the canvas shows it in place of the label's
    // own until it is applied or removed. It is no part of the label, so nothing prints or
    // saves it. Empty when none is looked at.
    const QString &texturePreview() const { return texturePreview_; }
    void setTexturePreview(const QString &name);


    // The colour a field shows: black while it carries the highlight, the label's text
    // colour otherwise.
    qint64 shownTextColor(int field) const;
    bool fieldHighlighted(int field) const;

    // "Text Color" shows the highlighted field in the chosen colour (see highlightInTextColor).
    void showHighlightInTextColor(bool shown);

    // Moves the highlight to field i; the field that had it is re-centred when flagged.
    void selectField(int index);
    // Removes the highlight and the signature frame; flagged fields are re-centred.
    void clearSelection();
    // A click on the signature: Clear selection, then the signature is selected and the size
    // and move commands act on it. Only while a signature is shown.
    void selectSignature();
    // Re-centres field i when its flag is set: an edit of no marks, the program's own rule.
    void recentre(int index);

Q_SIGNALS:
    void savedForLaterMarkChanged(bool shown);
    void selectionChanged();
    // A field's text, style, place or visibility, or the label's colours or pictures changed.
    void fieldsChanged();
    // A load put a whole new document in place.
    void documentReplaced();
    // What can be undone or redone changed (the Edit menu's items and their names).
    void historyChanged();
    // An undo or a redo put a state of the label back: the windows show it afresh, the text
    // box and the style buttons included.
    void historyStepped();

private:
    void setMarks(EditMarks marks);
    void showSavedForLaterMark(bool shown);
    // After an undo or a redo: the marks from the saved points, and a selection on something
    // the label no longer shows moved off it.
    void afterStep();

    LabelDocument document_;
    std::unique_ptr<LabelHistory> history_;
    int stepDepth_ = 0;
    EditStep openStep_;
    int stepCount_ = 0;
    std::optional<std::size_t> savedPointBeforeStep_;
    std::size_t droppedBeforeStep_ = 0;
    bool layoutChanged_ = false;
    bool savedForLaterMark_ = false;
    PictureCache pictures_;
    QString texturePreview_;
};

// One step for everything changed while it lives: LabelSession::beginStep and endStep.
class StepScope
{
public:
    StepScope(LabelSession &session, const QString &name) : session_(session) { session_.beginStep(name); }
    ~StepScope() { session_.endStep(); }
    StepScope(const StepScope &) = delete;
    StepScope &operator=(const StepScope &) = delete;

private:
    LabelSession &session_;
};

} // namespace tw
