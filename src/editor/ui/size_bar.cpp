/*
 * Shows the label's size and class and reports "Resize" and zoom choices as signals; it changes
 * neither the label nor its view. "Resize" starts hidden and disabled: setTexts reveals it, while
 * enabling it is left to the user of resizeButton(). A zoom set elsewhere is shown through
 * showZoom.
 */
#include "editor/ui/size_bar.h"

#include "editor/ui/label_canvas.h"
#include "editor/zoom_rules.h"

#include <QComboBox>
#include <QSignalBlocker>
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

    zoom_ = new QComboBox(this);
    zoom_->addItems(zoomCaptions());
    zoom_->setAccessibleName(QStringLiteral("zoom"));
    zoom_->setToolTip(QStringLiteral("The size the label is shown at (Ctrl+plus, Ctrl+minus, Ctrl+0)."));
    zoom_->setObjectName(QStringLiteral("zoomBox"));

    // The class text goes under the size, so that the bar stays within the canvas's width
    // on a narrow label.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(pixelsFromTwips(20) + 1);
    layout->setVerticalSpacing(0);
    layout->addWidget(size_, 0, 0);
    layout->addWidget(resize_, 0, 1);
    layout->addWidget(zoom_, 0, 2);
    layout->addWidget(class_, 1, 0, 1, 3);
    // Column 3 holds nothing and takes the spare width, so the controls stay together beside the
    // size.
    layout->setColumnStretch(3, 1);

    connect(resize_, &QPushButton::clicked, this, &SizeBar::resizeRequested);
    // activated comes only from the user's choice, also when the same entry is picked again, and
    // not from setCurrentIndex.
    connect(zoom_, &QComboBox::activated, this, &SizeBar::zoomChosen);
}

void SizeBar::showZoom(int captionIndex)
{
    // Mutes the box until this method returns, so a listener to currentIndexChanged through
    // zoomBox() does not take the update for a choice.
    const QSignalBlocker quiet(zoom_);
    zoom_->setCurrentIndex(captionIndex);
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
