/*
 * Builds a framed, coloured notice with one line of bold text and fits its width to that text. The
 * constructor fixes a starting size, and each setText sets the width anew while the height stays.
 */
#include "editor/ui/busy_window.h"

#include "platform/units.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace tw {

BusyWindow::BusyWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAccessibleName(QStringLiteral("busy window"));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 224, 176));
    setPalette(p);
    setAutoFillBackground(true);
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(4);
    text_ = new QLabel(frame);
    // Plain text shows a name with characters such as < or & as written, not as markup.
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignCenter);
    QFont f = text_->font();
    f.setPointSize(12);
    f.setBold(true);
    text_->setFont(f);
    auto *inner = new QVBoxLayout(frame);
    inner->setContentsMargins(6, 2, 6, 2);
    inner->addWidget(text_);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Read after both layouts are filled, so the hint counts the frame and margins.
    setFixedSize(pixelsFromTwips(4695), std::max(pixelsFromTwips(675), sizeHint().height()));
}

void BusyWindow::setText(const QString &text)
{
    text_->setText(text);
    text_->setAccessibleName(text);
    // A long template name widens the window rather than being cut off.
    setFixedWidth(std::max(pixelsFromTwips(4695), text_->sizeHint().width() + 24));
}

QString BusyWindow::text() const
{
    return text_->text();
}

} // namespace tw
