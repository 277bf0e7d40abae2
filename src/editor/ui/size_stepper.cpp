/*
 * Steps the size of whichever target is set and shows that target's caption and size. A press goes
 * through step to the target's scale, and refresh then reads the result back, so no size is kept
 * here. Nothing here listens for changes made elsewhere; after one, refresh must be called.
 */
#include "editor/ui/size_stepper.h"

#include "editor/edit_targets.h"
#include "editor/ui/panel_buttons.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tw {

SizeStepper::SizeStepper(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("sizeCaption"));
    larger_ = new DoubleClickButton(this);
    larger_->setArrowType(Qt::UpArrow);
    larger_->setToolTip(QStringLiteral("Make font larger."));
    larger_->setAccessibleName(QStringLiteral("larger button"));
    larger_->setObjectName(QStringLiteral("largerButton"));
    smaller_ = new DoubleClickButton(this);
    smaller_->setArrowType(Qt::DownArrow);
    smaller_->setToolTip(QStringLiteral("Make font smaller."));
    smaller_->setAccessibleName(QStringLiteral("smaller button"));
    smaller_->setObjectName(QStringLiteral("smallerButton"));
    display_ = new QLabel(this);
    display_->setObjectName(QStringLiteral("sizeDisplay"));
    // Wide enough for "000.00", so that going from "8" to "10.25" leaves the buttons in place.
    display_->setMinimumWidth(display_->fontMetrics().horizontalAdvance(QStringLiteral("000.00")));
    display_->setFrameShape(QFrame::Panel);
    display_->setFrameShadow(QFrame::Sunken);
    display_->setAlignment(Qt::AlignCenter);
    keepPlaceWhenHidden(display_);
    for (DoubleClickButton *b : {larger_, smaller_}) {
        const int direction = b == larger_ ? 1 : -1;
        // A double-click comes after the click of its first press: one step more.
        connect(b, &DoubleClickButton::clicked, this, [this, direction] { step(direction); });
        connect(b, &DoubleClickButton::doubleClicked, this, [this, direction] { step(direction); });
    }
    row->addWidget(caption_);
    row->addStretch(1);
    row->addWidget(larger_);
    row->addWidget(smaller_);
    row->addWidget(display_);
    refresh();
}

// The pointer is kept but not owned: pass null before the target is destroyed, as refresh and step
// use it later.
void SizeStepper::setTarget(ScaleTarget *target)
{
    target_ = target;
    refresh();
}

void SizeStepper::setButtonsEnabled(bool enabled)
{
    larger_->setEnabled(enabled);
    smaller_->setEnabled(enabled);
}

void SizeStepper::refresh()
{
    const SizeCaption caption = target_ ? target_->sizeCaption() : SizeCaption{QStringLiteral("Font Size")};
    caption_->setText(caption.text);
    caption_->setAccessibleName(caption.text);
    QPalette palette = caption_->palette();
    // The default colour comes from a new QPalette, not from the caption's own, which may still
    // hold the blue or red set by an earlier refresh.
    const QColor ink = caption.ink == SizeCaption::Ink::Blue ? QColor(Qt::blue)
                     : caption.ink == SizeCaption::Ink::Red  ? QColor(Qt::red)
                                                             : QPalette().color(QPalette::WindowText);
    palette.setColor(QPalette::WindowText, ink);
    caption_->setPalette(palette);

    // No target gives an empty text and a visible, blank display; a target without a size gives
    // nullopt and hides the display; otherwise the target's text is shown.
    const std::optional<QString> size = target_ ? target_->sizeText() : std::optional<QString>(QString());
    display_->setVisible(size.has_value());
    if (size) {
        display_->setText(*size);
        // Heard as the caption says it, with the value: "Font Size 10".
        display_->setAccessibleName(caption.text + QLatin1Char(' ') + *size);
    }
}

QList<QWidget *> SizeStepper::tabOrder() const
{
    return {larger_, smaller_};
}

void SizeStepper::step(int direction)
{
    // The buttons can be enabled with no target, or with one that cannot be scaled now, so both
    // are checked at each step.
    if (!target_ || !target_->canScale())
        return;
    target_->scale(direction);
    refresh();
}

} // namespace tw
