#include "editor/ui/size_bar.h"

#include "editor/ui/label_canvas.h"

#include <QGridLayout>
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
    // Enabled once a label is loaded.
    resize_->setEnabled(false);
    resize_->hide();

    // The class text goes under the size, so that the bar stays within the canvas's width
    // on a narrow label.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(pixelsFromTwips(20) + 1);
    layout->setVerticalSpacing(0);
    layout->addWidget(size_, 0, 0);
    layout->addWidget(resize_, 0, 1);
    layout->addWidget(class_, 1, 0, 1, 2);
    layout->setColumnStretch(2, 1);

    connect(resize_, &QPushButton::clicked, this, &SizeBar::resizeRequested);
}

void SizeBar::setTexts(const QString &sizeText, const QString &classText)
{
    size_->setText(sizeText);
    class_->setText(classText);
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
