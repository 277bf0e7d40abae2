/*
 * Turns Shift+Space and the second press of the left mouse button into doubleClicked, and paints
 * the panel's small icons. Both routes give one click first and then the double-click, so a slot
 * on each signal sees the same order from mouse and keyboard. The icons are painted on a
 * transparent 20 by 20 pixmap with fixed colours.
 */
#include "editor/ui/panel_buttons.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tw {

DoubleClickButton::DoubleClickButton(QWidget *parent) : QToolButton(parent)
{
    setAutoRaise(false);
    setFocusPolicy(Qt::StrongFocus);
}

void DoubleClickButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT doubleClicked();
}

void DoubleClickButton::keyReleaseEvent(QKeyEvent *event)
{
    // Worked out before the base class handles the release, because that call raises the button
    // and isDown() would then be false. The enabled state is asked again afterwards, since a slot
    // of the click may have disabled the button.
    const bool doubled = event->key() == Qt::Key_Space && !event->isAutoRepeat() && isDown()
                      && (event->modifiers() & Qt::ShiftModifier);
    QToolButton::keyReleaseEvent(event); // the click
    if (doubled && isEnabled())
        Q_EMIT doubleClicked();
}

namespace panel_pictures {

namespace {

constexpr int side = 20;

QPixmap blank()
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QIcon alignmentLines(bool centred, bool on)
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    if (on)
        p.fillRect(QRect(1, 1, side - 2, side - 2), QColor(0, 0, 128));
    p.setPen(QPen(on ? Qt::white : Qt::black, 2));
    const int lengths[] = {14, 8, 12, 6};
    for (int i = 0; i < 4; ++i) {
        const int y = 4 + i * 4;
        // With side 20, a centred line of 14 runs from x = 3 to 17 and one of 6 from 7 to 13;
        // flush left, they all start at 3.
        const int x = centred ? (side - lengths[i]) / 2 : 3;
        p.drawLine(x, y, x + lengths[i], y);
    }
    return QIcon(pixmap);
}

QIcon centreButton(bool centredLook)
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(side / 2, 2, side / 2, side - 6);
    p.setBrush(Qt::black);
    QPainterPath left;
    left.moveTo(2, 5);
    left.lineTo(8, 8.5);
    left.lineTo(2, 12);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(side - 2, 5);
    right.lineTo(side - 8, 8.5);
    right.lineTo(side - 2, 12);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    if (centredLook)
        p.fillRect(QRect(3, side - 4, side - 6, 3), QColor(0, 128, 0));
    return QIcon(pixmap);
}

} // namespace panel_pictures

} // namespace tw
