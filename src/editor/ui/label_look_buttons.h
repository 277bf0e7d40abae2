#pragma once

// The editor panel's look commands: "Color" and "Texture" under the heading "Background",
// "Text Color" and "Sig". The editor panel places this strip; the label-look controller
// enables its buttons and answers their clicks.

#include "platform/ui/window_guard.h"

#include "editor/label_look_rules.h"

#include <QWidget>

class QPushButton;

namespace tw {

class LabelLookButtons : public QWidget
{
    Q_OBJECT
public:
    explicit LabelLookButtons(QWidget *parent = nullptr);

    QPushButton &colorButton() { return *color_; }
    QPushButton &textureButton() { return *texture_; }
    QPushButton &textColorButton() { return *textColor_; }
    QPushButton &sigButton() { return *sig_; }

public Q_SLOTS:
    // "Sig" comes with "Text Color": both need a label, whatever its background.
    void setCommands(const tw::LookCommands &commands);

Q_SIGNALS:
    void colorRequested();
    void textureRequested();
    void textColorRequested();
    void sigRequested();

private:
    QPushButton *color_ = nullptr;
    QPushButton *texture_ = nullptr;
    QPushButton *textColor_ = nullptr;
    QPushButton *sig_ = nullptr;
};

} // namespace tw
