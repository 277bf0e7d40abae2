/*
 * Shows the program's questions as Qt dialogs and turns what the user did into the program's own
 * answers. A message box maps buttons, icon and default answer to Qt's values, runs, and maps the
 * pressed button back. The input box and folder chooser return nothing when cancelled. Each call
 * blocks in the dialog's own event loop until it is closed.
 */
#include "platform/ui/system_boxes.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace tw {

namespace {

// The switch has no default label, so a compiler can warn when a new button set is not handled.
// The return after it serves a value outside the enum.
QMessageBox::StandardButtons standardButtons(MessageBoxes::Buttons buttons)
{
    using B = MessageBoxes::Buttons;
    switch (buttons) {
    case B::Ok:
        return QMessageBox::Ok;
    case B::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case B::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case B::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(MessageBoxes::Icon icon)
{
    using I = MessageBoxes::Icon;
    switch (icon) {
    case I::None:
        return QMessageBox::NoIcon;
    case I::Information:
        return QMessageBox::Information;
    case I::Question:
        return QMessageBox::Question;
    case I::Warning:
        return QMessageBox::Warning;
    case I::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton standardButton(MessageBoxes::Answer answer)
{
    using A = MessageBoxes::Answer;
    switch (answer) {
    case A::Ok:
        return QMessageBox::Ok;
    case A::Cancel:
        return QMessageBox::Cancel;
    case A::Yes:
        return QMessageBox::Yes;
    case A::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// A box shown while a command holds the hourglass is answered with the ordinary pointer; the
// hourglass comes back when the box goes.
class OrdinaryPointer
{
public:
    // Qt keeps override cursors as a stack. The arrow is pushed only over an existing override,
    // and lifted_ records that exactly one pop is owed.
    OrdinaryPointer() : lifted_(QGuiApplication::overrideCursor() != nullptr)
    {
        if (lifted_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~OrdinaryPointer()
    {
        if (lifted_)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would pop the stack a second time and take away the hourglass itself.
    OrdinaryPointer(const OrdinaryPointer &) = delete;
    OrdinaryPointer &operator=(const OrdinaryPointer &) = delete;

private:
    bool lifted_;
};

} // namespace

MessageBoxes::Answer SystemMessageBoxes::ask(const QString &text, Buttons buttons, Icon icon)
{
    QMessageBox box(standardIcon(icon), boxCaption(), text, standardButtons(buttons), parent_);
    // Texts are laid out with spaces and line feeds by hand; rich-text guessing would eat them.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(standardButton(defaultAnswer(buttons)));
    // This box has no Cancel, so Escape and closing the window are made to answer No.
    if (buttons == Buttons::YesNo)
        box.setEscapeButton(QMessageBox::No);

    // It needs a name: an unnamed temporary would be destroyed before exec() and bring the
    // hourglass back too early.
    const OrdinaryPointer pointer;
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        // The box closed some other way (the application shutting down); take the safe answer.
        return canAnswer(buttons, Answer::Cancel) ? Answer::Cancel
               : buttons == Buttons::YesNo        ? Answer::No
                                                  : Answer::Ok;
    }
}


std::optional<QString> SystemInputBoxes::ask(const QString &prompt, const QString &defaultText)
{
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(boxCaption());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    const OrdinaryPointer pointer;
    // Cancelling gives no value, while accepting an empty line gives an empty string; callers can
    // tell the two apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> SystemInputBoxes::chooseFolder(const QString &title, const QString &startFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(parent_, title, startFolder, QFileDialog::ShowDirsOnly);
    // Qt returns an empty string when the folder dialog is cancelled.
    if (folder.isEmpty())
        return std::nullopt;
    // On Windows C:\Data\In becomes C:/Data/In; elsewhere the path stays as it is.
    return QDir::fromNativeSeparators(folder);
}

} // namespace tw
