/*
 * Shows the label's size and class with the Resize button between them. The bar decides nothing
 * itself: its owner hands in finished texts, and a click only goes out as resizeRequested.
 */
#include "editor/size_bar.h"

#include "editor/label_canvas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tw {

SizeBar::SizeBar(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("size bar"));
    size_ = new QLabel(this);
    size_->setAccessibleName(QStringLiteral("label size"));
    class_ = new QLabel(this);
    class_->setAccessibleName(QStringLiteral("label class"));
    resize_ = new QPushButton(QStringLiteral("Resize"), this);
    resize_->setAccessibleName(QStringLiteral("Resize"));
    resize_->setToolTip(QStringLiteral("Change the size of the Label."));
    // Resizing a label is not there yet; the command shows where it will be.
    resize_->setEnabled(false);
    // An explicit hide holds when the bar itself is shown, so the button stays away until setTexts
    // shows it.
    resize_->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(pixelsFromTwips(20) + 1);
    layout->addWidget(size_);
    layout->addWidget(resize_);
    layout->addWidget(class_);
    // The stretch takes the spare width, so the three widgets keep together at the start of the
    // bar.
    layout->addStretch(1);

    connect(resize_, &QPushButton::clicked, this, &SizeBar::resizeRequested);
}

void SizeBar::setTexts(const QString &sizeText, const QString &classText)
{
    size_->setText(sizeText);
    class_->setText(classText);
    // Only makes the button visible; whether it can be pressed is set separately through its
    // enabled state.
    resize_->show();
}

QString SizeBar::sizeText() const
{
    return size_->text();
}

QString SizeBar::classText() const
{
    return class_->text();
}

} // namespace tw
