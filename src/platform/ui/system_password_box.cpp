/*
 * Builds a modal password dialog for each call, runs it, and returns the typed text with the
 * remember choice, or nothing when cancelled. The widgets are children of the dialog on the stack,
 * so they go with it on every return.
 */
#include "platform/ui/system_password_box.h"

#include "platform/message_boxes.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tw {

std::optional<PasswordBox::Answer> SystemPasswordBox::ask(const QString &prompt, bool offerRemember)
{
    QDialog dialog(parent_);
    dialog.setWindowTitle(boxCaption());
    auto *layout = new QVBoxLayout(&dialog);
    auto *label = new QLabel(prompt, &dialog);
    label->setWordWrap(true);
    auto *entry = new QLineEdit(&dialog);
    entry->setEchoMode(QLineEdit::Password);
    entry->setAccessibleName(QStringLiteral("password"));
    label->setBuddy(entry);
    auto *remember = new QCheckBox(rememberPasswordCaption(), &dialog);
    remember->setAccessibleName(remember->text());
    // The check box is always made and merely hidden when remembering is not offered.
    remember->setVisible(offerRemember);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(entry);
    layout->addWidget(remember);
    layout->addWidget(buttons);
    entry->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Taken before the entry is cleared. An empty password still counts as an answer, and remember
    // can be true only when it was offered.
    Answer answer{entry->text(), offerRemember && remember->isChecked()};
    // The entry's copy is not left behind in the dialog's memory longer than needed.
    entry->clear();
    return answer;
}

} // namespace tw
