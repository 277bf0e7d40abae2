#pragma once

// The "Resize Label" window: the height and width boxes, "Maintain Aspect Ratio", the fit to
// a small replacement box, "Apply", "Cancel", "?" and, for the maker, "2/3". A size is
// checked as its box is left; a refused size gets a message and the box the focus again.

#include "platform/ui/window_guard.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;

namespace tw {

class MessageBoxes;

class ResizeWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ResizeWindow(MessageBoxes &messages, QWidget *parent = nullptr);

    // Ready for a label of this size: both boxes hold it, the aspect box is clear, the fit
    // is offered only for a label over 50 mm either way, and the height box has the focus.
    void present(double heightMm, double widthMm, bool authorMode);

    QLineEdit &heightBox() { return *height_; }
    QLineEdit &widthBox() { return *width_; }
    QCheckBox &aspectBox() { return *aspect_; }
    QPushButton &fitButton() { return *fit_; }
    QFrame &fitFrame() { return *fitFrame_; }
    QPushButton &applyButton() { return *apply_; }
    QPushButton &cancelButton() { return *cancel_; }
    QPushButton &helpButton() { return *help_; }
    QPushButton &twoThirdsButton() { return *twoThirds_; }

Q_SIGNALS:
    // The sizes as the boxes hold them, in millimetres; `twoThirds` when "2/3" applied them.
    void applied(double heightMm, double widthMm, bool twoThirds);
    void cancelled();
    void helpRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape is "Cancel".
    void reject() override;

private:
    // Checks a box as it is left; false when its size was refused.
    bool leaveHeight();
    bool leaveWidth();
    // `follow`: the other box follows under "Maintain Aspect Ratio".
    bool checkBox(QLineEdit &box, bool isHeight, bool follow);
    void fit();
    void apply();
    void applyTwoThirds();
    void cancel();
    void resetControls();
    void selectAllLater(QLineEdit *box);

    MessageBoxes &messages_;
    QLineEdit *height_ = nullptr;
    QLineEdit *width_ = nullptr;
    QCheckBox *aspect_ = nullptr;
    QFrame *fitFrame_ = nullptr;
    QPushButton *fit_ = nullptr;
    QPushButton *apply_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QPushButton *help_ = nullptr;
    QPushButton *twoThirds_ = nullptr;

    double startHeight_ = 0;
    double startWidth_ = 0;
    // A box is being checked: the message box that takes the focus must not check it again.
    bool checking_ = false;
    // The last box left was refused: the click that left it lands on "Apply" and is dropped.
    bool justRefused_ = false;
};

} // namespace tw
