#include "document/label_document.h"

#include "document/label_history.h"

#include <cmath>

namespace tw {

QString fieldRoleCaption(int index)
{
    static const char *const captions[fieldCount] = {
        "Catalog #", "Main Title", "Sub Title", "Composer", "Played by ",
        "Newtext 1", "Newtext 2", "Newtext 3", "Newtext 4"};
    // An index outside 0 to 8 gives a null string.
    return index >= 0 && index < fieldCount ? QString::fromLatin1(captions[index]) : QString();
}

LabelDocument::LabelDocument()
{
    for (int i = 0; i < fieldCount; ++i)
        fields[i].text = fieldRoleCaption(i);
}

double centredLeft(double pictureWidthTwips, double fieldWidthTwips)
{
    // With a picture 3000 wide and a field 1001 wide, 1500 less 500 puts the left edge at 1000.
    return pictureWidthTwips / 2 - std::floor(fieldWidthTwips / 2);
}

LabelSession::LabelSession(QObject *parent) : QObject(parent), history_(std::make_unique<LabelHistory>())
{
    history_->reset(document_);
}

LabelSession::~LabelSession() = default;

bool LabelSession::edit(EditMarks marks, const EditStep &step, const std::function<void(LabelDocument &)> &change)
{
    LabelDocument after = document_;
    if (change)
        change(after);
    const bool changed = !(after == document_);
    if (changed) {
        document_ = std::move(after);
        history_->record(document_, stepDepth_ > 0 ? openStep_ : step, marks);
    }
    setMarks(marks);
    if (changed) {
        Q_EMIT fieldsChanged();
        Q_EMIT historyChanged();
    }
    return changed;
}

void LabelSession::replace(const LabelDocument &document)
{
    if (stepDepth_ > 0) {
        // A reload inside a step (revert, resize) is part of it; undoing it brings the label
        // back as it was before.
        if (!(document == document_))
            history_->record(document, openStep_, EditMarks::both());
    } else {
        history_->reset(document);
    }
    document_ = document;
    Q_EMIT documentReplaced();
    Q_EMIT historyChanged();
}

void LabelSession::beginStep(const QString &name)
{
    if (stepDepth_++ > 0)
        return;
    // A key of its own: nothing before or after the step joins it.
    openStep_ = EditStep::named(name, QStringLiteral("step %1").arg(++stepCount_));
    history_->closeStep();
    savedPointBeforeStep_ = history_->layoutSavedPoint();
    droppedBeforeStep_ = history_->dropped();
}

void LabelSession::endStep()
{
    if (stepDepth_ == 0 || --stepDepth_ > 0)
        return;
    // A reload clears the layout's mark at its end, and the resize then marks the label changed
    // again: the layout's file is still the one saved before the step.
    const std::size_t droppedSince = history_->dropped() - droppedBeforeStep_;
    const std::optional<std::size_t> saved = history_->layoutSavedPoint();
    if (layoutChanged_ && (!saved || *saved == history_->position())) {
        if (savedPointBeforeStep_ && *savedPointBeforeStep_ >= droppedSince)
            history_->setLayoutSavedPoint(*savedPointBeforeStep_ - droppedSince);
        else
            history_->setLayoutSavedPoint(std::nullopt);
    }
    history_->closeStep();
    openStep_ = EditStep();
    Q_EMIT historyChanged();
}

bool LabelSession::canUndo() const
{
    return history_->canUndo();
}

bool LabelSession::canRedo() const
{
    return history_->canRedo();
}

QString LabelSession::undoName() const
{
    return history_->undoName();
}

QString LabelSession::redoName() const
{
    return history_->redoName();
}

void LabelSession::undo()
{
    if (stepDepth_ > 0 || !history_->canUndo())
        return;
    document_ = history_->undo();
    afterStep();
}

void LabelSession::redo()
{
    if (stepDepth_ > 0 || !history_->canRedo())
        return;
    document_ = history_->redo();
    afterStep();
}

void LabelSession::closeStep()
{
    // Inside a step everything joins it, the selection's moves included.
    if (stepDepth_ > 0)
        return;
    history_->closeStep();
}

void LabelSession::afterStep()
{
    layoutChanged_ = history_->layoutChangedHere();
    showSavedForLaterMark(history_->savedForLaterHere());
    // An undone "+" hides the field the selection was on: the text box must not go on editing
    // a field that is no longer on the label.
    int &selected = editor.selectedField;
    bool moved = false;
    while (selected >= firstAddedField && selected < fieldCount && !document_.fields[selected].visible) {
        --selected;
        moved = true;
    }
    Q_EMIT fieldsChanged();
    if (moved)
        Q_EMIT selectionChanged();
    Q_EMIT historyStepped();
    Q_EMIT historyChanged();
}

void LabelSession::setLayoutUnchanged()
{
    layoutChanged_ = false;
    history_->setLayoutSavedHere();
    // Typing on after a save is a step of its own, so that an undo comes back to what was saved.
    closeStep();
}

void LabelSession::setMarks(EditMarks marks)
{
    if (marks.layoutChanged)
        layoutChanged_ = true;
    if (marks.hidesSavedForLaterMark)
        showSavedForLaterMark(false);
}

void LabelSession::setSavedForLaterMark(bool shown)
{
    if (shown) {
        history_->setSavedForLaterHere();
        closeStep();
    } else {
        history_->forgetSavedForLater();
    }
    showSavedForLaterMark(shown);
}

void LabelSession::showSavedForLaterMark(bool shown)
{
    if (savedForLaterMark_ == shown)
        return;
    savedForLaterMark_ = shown;
    Q_EMIT savedForLaterMarkChanged(shown);
}

void LabelSession::setTexturePreview(const QString &name)
{
    if (texturePreview_ == name)
        return;
    texturePreview_ = name;
    Q_EMIT fieldsChanged();
}

bool LabelSession::fieldHighlighted(int field) const
{
    return editor.highlightShown && editor.selectedField == field;
}

qint64 LabelSession::shownTextColor(int field) const
{
    return fieldHighlighted(field) && !editor.highlightInTextColor ? highlightTextColor : document_.textColor;
}

void LabelSession::recentre(int index)
{
    if (index < 0 || index >= fieldCount || !document_.fieldCentred[index])
        return;
    edit(EditMarks::none(), [index](LabelDocument &doc) {
        TextField &f = doc.fields[index];
        f.left = centredLeft(doc.pictureWidthTwips, f.width);
    });
}

void LabelSession::showHighlightInTextColor(bool shown)
{
    if (editor.highlightInTextColor == shown)
        return;
    editor.highlightInTextColor = shown;
    Q_EMIT fieldsChanged();
}

void LabelSession::selectField(int index)
{
    if (index < 0 || index >= fieldCount)
        return;
    // The field that had the selection may have been typed into, even when it is chosen
    // again (a canvas click, or its selector after Clear selection).
    recentre(editor.selectedField);
    closeStep();
    editor.selectedField = index;
    editor.highlightShown = true;
    editor.highlightInTextColor = false;
    editor.signatureSelected = false;
    Q_EMIT selectionChanged();
}

void LabelSession::clearSelection()
{
    for (int i = 0; i < fieldCount; ++i)
        recentre(i);
    closeStep();
    editor.highlightShown = false;
    editor.highlightInTextColor = false;
    editor.signatureSelected = false;
    Q_EMIT selectionChanged();
}

void LabelSession::selectSignature()
{
    if (!document_.signatureShown())
        return;
    for (int i = 0; i < fieldCount; ++i)
        recentre(i);
    closeStep();
    editor.highlightShown = false;
    editor.highlightInTextColor = false;
    editor.signatureSelected = true;
    Q_EMIT selectionChanged();
}

} // namespace tw
