#include "document/label_document.h"

#include <cmath>

namespace tw {

QString fieldRoleCaption(int index)
{
    static const char *const captions[fieldCount] = {
        "Catalog #", "Main Title", "Sub Title", "Composer", "Played by ",
        "Newtext 1", "Newtext 2", "Newtext 3", "Newtext 4"};
    return index >= 0 && index < fieldCount ? QString::fromLatin1(captions[index]) : QString();
}

LabelDocument::LabelDocument()
{
    for (int i = 0; i < fieldCount; ++i)
        fields[i].text = fieldRoleCaption(i);
}

double centredLeft(double pictureWidthTwips, double fieldWidthTwips)
{
    return pictureWidthTwips / 2 - std::floor(fieldWidthTwips / 2);
}

LabelSession::LabelSession(QObject *parent) : QObject(parent) {}

bool LabelSession::edit(EditMarks marks, const std::function<void(LabelDocument &)> &change)
{
    LabelDocument after = document_;
    if (change)
        change(after);
    const bool changed = !(after == document_);
    if (changed)
        document_ = std::move(after);
    setMarks(marks);
    if (changed)
        Q_EMIT fieldsChanged();
    return changed;
}

void LabelSession::replace(const LabelDocument &document)
{
    document_ = document;
    Q_EMIT documentReplaced();
}

void LabelSession::setMarks(EditMarks marks)
{
    if (marks.layoutChanged)
        layoutChanged_ = true;
    if (marks.hidesSavedForLaterMark)
        setSavedForLaterMark(false);
}

void LabelSession::setSavedForLaterMark(bool shown)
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
    editor.highlightShown = false;
    editor.highlightInTextColor = false;
    editor.signatureSelected = true;
    Q_EMIT selectionChanged();
}

} // namespace tw
