#include "editor/ui/field_text_entry.h"

#include "editor/signature_rules.h"

#include "document/label_document.h"
#include "editor/field_commands.h"
#include "editor/field_rules.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace tw {

FieldTextBox::FieldTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setUndoRedoEnabled(false);
}

bool FieldTextBox::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeyCombination combination = key->keyCombination();
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)
            || combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)
            || combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
            // Left to the window's Edit menu.
            event->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void FieldTextBox::keyPressEvent(QKeyEvent *event)
{
    const QString refused = refusedCharacters(event->text());
    if (!refused.isEmpty()) {
        event->accept();
        Q_EMIT charactersRefused(refused);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void FieldTextBox::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = source->text();
    const QString refused = refusedCharacters(text);
    if (refused.isEmpty()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // The rest of a pasted text goes in; the refusal is said.
    QMimeData kept;
    kept.setText(withoutRefusedCharacters(text));
    QPlainTextEdit::insertFromMimeData(&kept);
    Q_EMIT charactersRefused(refused);
}

void FieldTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString refused = refusedCharacters(event->commitString());
    if (refused.isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    kept.setCommitString(withoutRefusedCharacters(event->commitString()), event->replacementStart(),
                         event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&kept);
    event->accept();
    Q_EMIT charactersRefused(refused);
}

FieldTextEntry::FieldTextEntry(FieldCommands &commands, QWidget *parent) : QWidget(parent), commands_(commands)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto *typing = new QHBoxLayout;
    textBox_ = new FieldTextBox(this);
    textBox_->setToolTip(QStringLiteral("Type Here"));
    textBox_->setAccessibleName(QStringLiteral("text box"));
    textBox_->setObjectName(QStringLiteral("textBox"));
    textBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    textBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    textBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab leaves the box: a field holds no tab, and the panel is worked with the keyboard.
    textBox_->setTabChangesFocus(true);
    textBox_->setFixedHeight(textBox_->fontMetrics().lineSpacing() * 4 + 14);
    textBox_->installEventFilter(this);
    swapCaseButton_ = new QToolButton(this);
    swapCaseButton_->setText(QStringLiteral("*"));
    swapCaseButton_->setAccessibleName(QStringLiteral("*"));
    swapCaseButton_->setAccessibleDescription(QStringLiteral("swap upper and lower case"));
    swapCaseButton_->setObjectName(QStringLiteral("swapCaseButton"));
    swapCaseButton_->setFocusPolicy(Qt::StrongFocus);
    swapCaseButton_->hide();
    typing->addWidget(textBox_, 1);
    typing->addWidget(swapCaseButton_, 0, Qt::AlignTop);
    column->addLayout(typing);

    refusedHint_ = new QLabel(this);
    refusedHint_->setObjectName(QStringLiteral("refusedHint"));
    // Heard by what it says (a label's text is its name), which names the characters left out.
    refusedHint_->setWordWrap(true);
    QPalette red = refusedHint_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    refusedHint_->setPalette(red);
    refusedHint_->hide();
    column->addWidget(refusedHint_);

    hintLine_ = new QLabel(QStringLiteral("Use Control + Arrow Keys to move text."), this);
    hintLine_->setObjectName(QStringLiteral("hintLine"));
    // A warning naming a field is longer than the panel is wide: it goes on to a second line
    // rather than being cut off.
    hintLine_->setWordWrap(true);
    column->addWidget(hintLine_);

    connect(textBox_, &QPlainTextEdit::textChanged, this, &FieldTextEntry::onTextChanged);
    connect(textBox_, &FieldTextBox::charactersRefused, this, &FieldTextEntry::showRefused);
    connect(swapCaseButton_, &QToolButton::clicked, this, &FieldTextEntry::swapCase);
}

void FieldTextEntry::setAuthorMode(bool on)
{
    swapCaseButton_->setVisible(on);
}

void FieldTextEntry::showField(const TextField &field)
{
    refusedHint_->hide();
    textBox_->setEnabled(true);
    setBoxText(boxTextFromField(field.text));
    showMoveHint();
    if (!edgeNote_.isEmpty())
        showNote(edgeNote_);
    textBox_->selectAll();
    focusTextBox();
}

void FieldTextEntry::showFieldText(const TextField &field)
{
    if (fieldTextFromBox(boxText()) == field.text)
        return;
    setBoxText(boxTextFromField(field.text));
    textBox_->moveCursor(QTextCursor::End);
}

void FieldTextEntry::showSignatureSelected()
{
    refusedHint_->hide();
    setBoxText(QString());
    textBox_->setEnabled(false);
    hintLine_->setText(signatureHintText);
    QPalette red = hintLine_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    hintLine_->setPalette(red);
}

void FieldTextEntry::showNote(const QString &note)
{
    hintLine_->setText(note);
    QPalette red = hintLine_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    hintLine_->setPalette(red);
}

void FieldTextEntry::showEdgeNote(const QString &note)
{
    if (note == edgeNote_)
        return;
    const bool shown = !edgeNote_.isEmpty() && hintLine_->text() == edgeNote_;
    edgeNote_ = note;
    if (!note.isEmpty())
        showNote(note);
    else if (shown)
        showMoveHint();
}

void FieldTextEntry::showMoveHint()
{
    hintLine_->setText(QStringLiteral("Use Control + Arrow Keys to move text"));
    QPalette blue = hintLine_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    hintLine_->setPalette(blue);
}

QString FieldTextEntry::hintText() const
{
    return hintLine_->text();
}

void FieldTextEntry::focusTextBox()
{
    if (!textBox_->isEnabled())
        return;
    if (textBox_->hasFocus()) {
        // No focus event comes for a box that has the focus; the flag it would use is spent.
        keepTextSelection_ = false;
        return;
    }
    textBox_->setFocus(Qt::OtherFocusReason);
}

void FieldTextEntry::returnFocusKeepingCaret()
{
    if (!textBox_->isEnabled())
        return;
    returningFocus_ = true;
    textBox_->setFocus(Qt::OtherFocusReason);
    returningFocus_ = false;
}

void FieldTextEntry::insertCharacter(const QString &character)
{
    if (!commands_.editedField() || !textBox_->isEnabled())
        return;
    QTextCursor cursor = textBox_->textCursor();
    cursor.insertText(character);
    textBox_->setTextCursor(cursor);
    keepTextSelection_ = true;
    focusTextBox();
}

QString FieldTextEntry::boxText() const
{
    // Read block by block: the document's plain text would turn no-break spaces into spaces.
    QString text;
    for (QTextBlock block = textBox_->document()->begin(); block.isValid(); block = block.next()) {
        if (block != textBox_->document()->begin())
            text += QLatin1Char('\n');
        text += block.text();
    }
    return text;
}

void FieldTextEntry::setBoxText(const QString &text)
{
    ++updating_;
    textBox_->setPlainText(text);
    --updating_;
}

void FieldTextEntry::onTextChanged()
{
    if (updating_ || !textBox_->isEnabled())
        return;
    commands_.setTextFromBox(boxText());
}

void FieldTextEntry::swapCase()
{
    if (!textBox_->isEnabled())
        return;
    // Replaced through the cursor, so that the caret stays in the box.
    QTextCursor cursor(textBox_->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(swapLetterCase(boxText()));
    commands_.markTyped();
    focusTextBox();
}

void FieldTextEntry::showRefused(const QString &characters)
{
    refusedHint_->setText(refusedCharactersHint(characters));
    refusedHint_->show();
}

bool FieldTextEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != textBox_)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // A key that types something, Enter, Backspace and control characters included, is an
        // edit even when it leaves the text as it was; a refused character is none.
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (!typed.isEmpty() && refusedCharacters(typed).isEmpty())
            commands_.markTyped();
    } else if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Coming back to the window, out of the box's own menu or after a move is no new
        // visit: the whole text selected then would be replaced by the next key.
        if (!returningFocus_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (keepTextSelection_)
                keepTextSelection_ = false;
            else
                textBox_->selectAll();
        }
    }
    return false;
}

} // namespace tw
