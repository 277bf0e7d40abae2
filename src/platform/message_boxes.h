#pragma once

// Every message the program shows goes through this seam, so that windows never build a
// QMessageBox themselves and tests can read back the exact texts that were shown.

#include <QString>

namespace tw {

class MessageBoxes
{
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };
    enum class Icon { None, Information, Question, Warning, Critical };

    virtual ~MessageBoxes() = default;

    // Shows `text` exactly as given (lines joined with "\n") under the caption "Tarnwick" and
    // returns the button the user chose. The first button is the default; Escape or the close
    // box gives Cancel where there is one, No on a Yes/No box and Ok on a lone OK box.
    virtual Answer ask(const QString &text, Buttons buttons, Icon icon = Icon::None) = 0;

    // The same with a lone OK button, for messages that only inform.
    void tell(const QString &text, Icon icon = Icon::None) { ask(text, Buttons::Ok, icon); }
};

// The caption of every message and input box: the program's name, whatever window asks.
inline QString boxCaption() { return QStringLiteral("Tarnwick"); }

// The answers a box with these buttons can give.
bool canAnswer(MessageBoxes::Buttons buttons, MessageBoxes::Answer answer);
// What Enter gives: the first button.
MessageBoxes::Answer defaultAnswer(MessageBoxes::Buttons buttons);

} // namespace tw
