#pragma once

// The note panels of the Utilities window: a short explanation of a command beside its "?"
// and an "OK" that hides the panel again.

#include "platform/ui/window_guard.h"

#include "online/release_names.h"

#include <QFrame>

class QPlainTextEdit;
class QPushButton;

namespace tw {

enum class NoteKind { Fonts, Email, Uninstall };

// The panel's lines as the program has always shown them, trailing blanks included; the
// uninstall's last lines name how to finish it on `platform` (the Control Panel on Windows
// only), as its closing message does.
QStringList noteLines(NoteKind kind, ReleasePlatform platform = currentReleasePlatform());

class NotePanel : public QFrame
{
    Q_OBJECT
public:
    NotePanel(NoteKind kind, QWidget *parent = nullptr);

    NoteKind kind() const { return kind_; }
    QPlainTextEdit &text() { return *text_; }
    QPushButton &okButton() { return *ok_; }

private:
    NoteKind kind_;
    QPlainTextEdit *text_ = nullptr;
    QPushButton *ok_ = nullptr;
};

} // namespace tw
