#pragma once

// The text box of the edited field, with the hint line under it and, in author mode, the
// swap-case button beside it. What is typed becomes the field's text at once; a character a
// label file cannot hold is refused at entry and the refusal is shown under the box, so that
// the saved file never differs from what the screen showed.

#include "platform/ui/window_guard.h"

#include <QPlainTextEdit>
#include <QWidget>

class QLabel;
class QToolButton;

namespace tw {

class FieldCommands;
struct TextField;

// The box itself: it refuses what a label file cannot hold, whether typed, pasted, dropped or
// composed by an input method, and says which characters it refused.
class FieldTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit FieldTextBox(QWidget *parent = nullptr);

Q_SIGNALS:
    void charactersRefused(const QString &characters);

protected:
    // The undo and redo keys are the label's, wherever the focus is: the box keeps no undo of
    // its own that would fight them.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
};

class FieldTextEntry : public QWidget
{
    Q_OBJECT
public:
    FieldTextEntry(FieldCommands &commands, QWidget *parent = nullptr);

    FieldTextBox *textBox() const { return textBox_; }
    QToolButton *swapCaseButton() const { return swapCaseButton_; }

    void setAuthorMode(bool on);

    // Puts the field's text into the box, selects it all and gives the box the focus.
    void showField(const TextField &field);
    // The field's text as the label has it after an undo or a redo, the caret at its end; the
    // focus and the hint stay. Nothing happens while the box already shows it.
    void showFieldText(const TextField &field);
    // While the signature is selected the box is empty and disabled, and the hint line says
    // in red how the signature moves.
    void showSignatureSelected();
    // A word about the label in the hint line, in red, until a field is selected again.
    void showNote(const QString &note);
    // The warning that a field's text runs past the label's edge, in red, as the label changes;
    // an empty note takes a warning shown before back to the move hint (any other note stays).
    void showEdgeNote(const QString &note);
    QString hintText() const;

    // The focus to the box. Its whole text is selected, unless a special character has just
    // been put in (keepsTextSelection).
    void focusTextBox();
    // The focus back to the box after a move by the keys: the caret stays where it was.
    void returnFocusKeepingCaret();

    // A special character, over the selection or at the caret; the caret ends behind it.
    void insertCharacter(const QString &character);
    // A special character has just been put in: the next focus keeps the caret.
    bool keepsTextSelection() const { return keepTextSelection_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString boxText() const;
    void setBoxText(const QString &text);
    void onTextChanged();
    void swapCase();
    void showRefused(const QString &characters);
    void showMoveHint();

    FieldCommands &commands_;
    FieldTextBox *textBox_ = nullptr;
    QToolButton *swapCaseButton_ = nullptr;
    QLabel *hintLine_ = nullptr;
    QLabel *refusedHint_ = nullptr;
    QString edgeNote_; // the edge warning the hint line shows, if any
    // Set while the box is filled from a field, so that the filling is not taken for typing.
    int updating_ = 0;
    bool returningFocus_ = false;
    bool keepTextSelection_ = false;
};

} // namespace tw
