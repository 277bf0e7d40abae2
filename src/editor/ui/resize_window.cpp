/*
 * Asks for a new label height and width in millimetres and reports the answer through the applied
 * or cancelled signal. The size given on opening is kept as the base of every proportional
 * calculation, while the two boxes hold what will be applied. Leaving a box checks its number and
 * may carry the other side along; "Apply" checks both again without that step. The window is
 * hidden and its controls reset before either signal goes out, so it can be presented again.
 */
#include "editor/ui/resize_window.h"

#include "editor/resize_rules.h"
#include "platform/message_boxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tw {

namespace {

// Up to ten significant digits with no trailing zeros: 50.0 shows as "50" and 62.5 as "62.5".
QString mmText(double mm)
{
    return QString::number(mm, 'g', 10);
}

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(name);
    // Makes the button a candidate for the Enter key in the dialog. It is turned off again below
    // for all but "Apply" and "Cancel".
    b->setAutoDefault(true);
    return b;
}

} // namespace

ResizeWindow::ResizeWindow(MessageBoxes &messages, QWidget *parent) : QDialog(parent), messages_(messages)
{
    setWindowTitle(QStringLiteral("Resize Label"));
    setAccessibleName(QStringLiteral("Resize Label"));
    setWindowModality(Qt::ApplicationModal);
    // A fixed dialog without a close box: the window is left by "Apply" or "Cancel".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    height_ = new QLineEdit(this);
    width_ = new QLineEdit(this);
    height_->setAccessibleName(QStringLiteral("Height (in mm)"));
    width_->setAccessibleName(QStringLiteral("Width (in mm)"));
    auto *heightLabel = new QLabel(QStringLiteral("Height (in mm)"), this);
    auto *widthLabel = new QLabel(QStringLiteral("Width (in mm)"), this);
    heightLabel->setBuddy(height_);
    widthLabel->setBuddy(width_);
    grid->addWidget(heightLabel, 0, 0);
    grid->addWidget(height_, 0, 1);
    grid->addWidget(widthLabel, 1, 0);
    grid->addWidget(width_, 1, 1);
    layout->addLayout(grid);

    aspect_ = new QCheckBox(QStringLiteral("Maintain Aspect Ratio"), this);
    aspect_->setAccessibleName(QStringLiteral("Maintain Aspect Ratio"));
    layout->addWidget(aspect_);

    fitFrame_ = new QFrame(this);
    fitFrame_->setFrameShape(QFrame::Box);
    fitFrame_->setLineWidth(2);
    QPalette blue = fitFrame_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    fitFrame_->setPalette(blue);
    auto *fitLayout = new QVBoxLayout(fitFrame_);
    fit_ = button(QStringLiteral("Fit to new 'small' replacement box"), QStringLiteral("Fit to new 'small' replacement box"), fitFrame_);
    fit_->setAutoDefault(false);
    fitLayout->addWidget(fit_);
    layout->addWidget(fitFrame_);

    auto *row = new QHBoxLayout;
    apply_ = button(QStringLiteral("Apply"), QStringLiteral("Apply"), this);
    cancel_ = button(QStringLiteral("Cancel"), QStringLiteral("Cancel"), this);
    help_ = button(QStringLiteral("?"), QStringLiteral("help on resizing"), this);
    help_->setToolTip(resizeHelpTooltip);
    help_->setAutoDefault(false);
    twoThirds_ = button(QStringLiteral("2/3"), QStringLiteral("2/3"), this);
    twoThirds_->setAutoDefault(false);
    row->addWidget(apply_);
    row->addWidget(cancel_);
    row->addWidget(help_);
    row->addWidget(twoThirds_);
    layout->addLayout(row);

    setTabOrder(height_, width_);
    setTabOrder(width_, aspect_);
    setTabOrder(aspect_, fit_);
    setTabOrder(fit_, apply_);
    setTabOrder(apply_, cancel_);
    setTabOrder(cancel_, help_);
    setTabOrder(help_, twoThirds_);

    height_->installEventFilter(this);
    width_->installEventFilter(this);
    // textEdited comes from the user's typing and not from setText, so the 120 that checkBox puts
    // in after a refusal leaves the mark standing.
    connect(height_, &QLineEdit::textEdited, this, [this] { justRefused_ = false; });
    connect(width_, &QLineEdit::textEdited, this, [this] { justRefused_ = false; });
    connect(fit_, &QPushButton::clicked, this, &ResizeWindow::fit);
    connect(apply_, &QPushButton::clicked, this, &ResizeWindow::apply);
    connect(cancel_, &QPushButton::clicked, this, &ResizeWindow::cancel);
    connect(help_, &QPushButton::clicked, this, &ResizeWindow::helpRequested);
    connect(twoThirds_, &QPushButton::clicked, this, &ResizeWindow::applyTwoThirds);
}

// Prepares the window for a label but does not show it. It may run many times on the same window,
// so everything an earlier use could have changed is set again here.
void ResizeWindow::present(double heightMm, double widthMm, bool authorMode)
{
    // These stay fixed until the next opening. The aspect rule, the fit and "2/3" all start from
    // them, so rounding does not build up from one change to the next.
    startHeight_ = heightMm;
    startWidth_ = widthMm;
    resetControls();
    height_->setText(mmText(heightMm));
    width_->setText(mmText(widthMm));
    const bool offerFit = fitOffered(heightMm, widthMm);
    fitFrame_->setVisible(offerFit);
    twoThirds_->setVisible(authorMode);
    justRefused_ = false;
    adjustSize();
    // Taken after the fit frame and "2/3" were shown or hidden, as the fixed size must suit the
    // controls now visible.
    setFixedSize(sizeHint());
    height_->setFocus(Qt::OtherFocusReason);
    height_->selectAll();
}

// Undoes the lock that fit() puts on the controls and clears the aspect choice. The texts of the
// boxes are left alone.
void ResizeWindow::resetControls()
{
    height_->setEnabled(true);
    width_->setEnabled(true);
    fit_->setEnabled(true);
    aspect_->setEnabled(true);
    aspect_->setChecked(false);
}

void ResizeWindow::selectAllLater(QLineEdit *box)
{
    // A mouse click places the caret after the focus arrives; the selection comes after it.
    QPointer<QLineEdit> guard(box);
    QTimer::singleShot(0, box, [guard] {
        if (guard)
            guard->selectAll();
    });
    box->selectAll();
}

bool ResizeWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box || (box != height_ && box != width_))
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        selectAllLater(box);
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window coming up (the message itself, a switch to another program) is no
        // leaving of the box.
        // The box that takes the focus is already known: going to "Cancel" or "?" is no
        // reason to complain about a size that is about to be abandoned or looked up.
        const QWidget *to = QApplication::focusWidget();
        // The visibility test keeps a focus change in a hidden window from bringing up a message.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible() && to != cancel_
            && to != help_)
            box == height_ ? leaveHeight() : leaveWidth();
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Moving the focus here sends a FocusOut with the Tab reason, so the box is checked just
        // as if Tab had been pressed; a refused size brings the focus back to it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves on and goes no further: it must not press "Apply" from a box.
            if (box == height_)
                width_->setFocus(Qt::TabFocusReason);
            else
                apply_->setFocus(Qt::TabFocusReason);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Returns whether the box holds an acceptable size. A refusal shows a message and gives the box
// the focus with its text selected, so that typing replaces it; a size too large is also replaced
// by 120, while one too small stays as typed. `follow` lets an accepted size set the other box
// when the aspect ratio is kept.
bool ResizeWindow::checkBox(QLineEdit &box, bool isHeight, bool follow)
{
    // The message and the setFocus below can move the focus and so call this again through the
    // event filter. The inner call reports success and does nothing, which prevents a second
    // message on top of the first.
    if (checking_)
        return true;
    checking_ = true;
    justRefused_ = false;
    const double mm = leadingNumber(box.text());
    const SizeCheck check = checkResizeMm(mm);
    bool ok = true;
    if (check != SizeCheck::Ok) {
        ok = false;
        justRefused_ = true;
        if (check == SizeCheck::TooLarge) {
            messages_.tell(isHeight ? heightLimitMessage : widthLimitMessage);
            box.setText(QStringLiteral("120"));
        } else {
            messages_.tell(isHeight ? heightTooSmallMessage : widthTooSmallMessage);
        }
        box.setFocus(Qt::OtherFocusReason);
        box.selectAll();
    } else if (follow && aspect_->isChecked()) {
        QLineEdit &other = isHeight ? *width_ : *height_;
        // The arguments are the new size of this side, its starting size and the starting size of
        // the other side. The result hides the parameter of the same name; when it is empty the
        // other box keeps its text.
        const auto follow = isHeight ? aspectFollow(mm, startHeight_, startWidth_) : aspectFollow(mm, startWidth_, startHeight_);
        if (follow)
            other.setText(QString::number(*follow));
    }
    checking_ = false;
    return ok;
}

bool ResizeWindow::leaveHeight()
{
    return checkBox(*height_, true, true);
}

bool ResizeWindow::leaveWidth()
{
    return checkBox(*width_, false, true);
}

void ResizeWindow::fit()
{
    aspect_->setChecked(true);
    // Worked out from the size at opening, so numbers typed since then do not count.
    const auto [h, w] = fitToSmallBox(startHeight_, startWidth_);
    height_->setText(QString::number(h));
    width_->setText(QString::number(w));
    // Only "Apply" or "Cancel" are left: the fitted size is taken as it is.
    height_->setEnabled(false);
    width_->setEnabled(false);
    fit_->setEnabled(false);
    aspect_->setEnabled(false);
    apply_->setFocus(Qt::OtherFocusReason);
}

void ResizeWindow::apply()
{
    // Clicking "Apply" straight from a box with a bad size first takes the focus away, which shows
    // the message and may correct the text. The click that follows is used up here, so that a size
    // the user has not yet confirmed is not applied.
    if (justRefused_) {
        justRefused_ = false;
        return;
    }
    // Both sizes must stand, also when "Apply" was reached without leaving a box.
    // The aspect rule ran as each box was left; running it again here could move a size
    // the user has just seen.
    if (height_->isEnabled() && !checkBox(*height_, true, false))
        return;
    // Boxes locked by fit() skip this check, which would otherwise try to give them the focus.
    if (width_->isEnabled() && !checkBox(*width_, false, false))
        return;
    const double h = leadingNumber(height_->text());
    const double w = leadingNumber(width_->text());
    if (checkResizeMm(h) != SizeCheck::Ok || checkResizeMm(w) != SizeCheck::Ok)
        return;
    // The window is application-modal, so it goes before the signal: the slots then run with the
    // other windows usable again. The sizes were read beforehand.
    hide();
    resetControls();
    Q_EMIT applied(h, w, false);
}

void ResizeWindow::applyTwoThirds()
{
    aspect_->setChecked(true);
    const long long h = twoThirdsHeight(startHeight_);
    height_->setText(QString::number(h));
    // The width follows from the height already rounded to a whole number, so the pair shown in
    // the boxes belongs together.
    if (const auto w = aspectFollow(double(h), startHeight_, startWidth_))
        width_->setText(QString::number(*w));
    const double hh = leadingNumber(height_->text());
    const double ww = leadingNumber(width_->text());
    if (checkResizeMm(hh) != SizeCheck::Ok || checkResizeMm(ww) != SizeCheck::Ok) {
        // The height is named first when both sizes fail. The window stays open, and neither
        // signal is sent.
        messages_.tell(checkResizeMm(hh) != SizeCheck::Ok ? heightTooSmallMessage : widthTooSmallMessage);
        return;
    }
    hide();
    resetControls();
    Q_EMIT applied(hh, ww, true);
}

void ResizeWindow::cancel()
{
    hide();
    resetControls();
    Q_EMIT cancelled();
}

// QDialog calls this for Escape. Going through cancel() makes sure that cancelled is emitted and
// the controls are reset; the base version is not called, so QDialog's own rejected and finished
// signals do not come.
void ResizeWindow::reject()
{
    cancel();
}

} // namespace tw
