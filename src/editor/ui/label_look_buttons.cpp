/*
 * Builds a strip of four push buttons and passes each click on as a signal of its own, without
 * acting on it. The buttons start disabled, and setCommands() then sets them from one set of
 * flags, so the strip itself needs no knowledge of the label.
 */
#include "editor/ui/label_look_buttons.h"

#include "editor/signature_rules.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw {

namespace {

QPushButton *button(const QString &caption, const QString &tooltip, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    b->setToolTip(tooltip);
    // Nothing can be clicked until the first setCommands() call.
    b->setEnabled(false);
    return b;
}

} // namespace

LabelLookButtons::LabelLookButtons(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *background = new QGroupBox(QStringLiteral("Background"), this);
    background->setAccessibleName(QStringLiteral("Background"));
    auto *backgroundLayout = new QVBoxLayout(background);
    color_ = button(QStringLiteral("Color"), colorTooltip, background);
    texture_ = button(QStringLiteral("Texture"), textureTooltip, background);
    backgroundLayout->addWidget(color_);
    backgroundLayout->addWidget(texture_);
    layout->addWidget(background);

    auto *others = new QVBoxLayout;
    textColor_ = button(QStringLiteral("Text Color"), textColorTooltip, this);
    sig_ = button(QStringLiteral("Sig"), sigTooltip, this);
    // The stretch takes the spare height, which keeps the two buttons below it at the bottom
    // beside the group box.
    others->addStretch(1);
    others->addWidget(textColor_);
    others->addWidget(sig_);
    layout->addLayout(others);

    // Signal is connected to signal: the owner listens to the strip and need not know its buttons.
    connect(color_, &QPushButton::clicked, this, &LabelLookButtons::colorRequested);
    connect(texture_, &QPushButton::clicked, this, &LabelLookButtons::textureRequested);
    connect(textColor_, &QPushButton::clicked, this, &LabelLookButtons::textColorRequested);
    connect(sig_, &QPushButton::clicked, this, &LabelLookButtons::sigRequested);
}

void LabelLookButtons::setCommands(const LookCommands &commands)
{
    color_->setEnabled(commands.color);
    texture_->setEnabled(commands.texture);
    textColor_->setEnabled(commands.textColor);
    sig_->setEnabled(commands.textColor);
}

} // namespace tw
