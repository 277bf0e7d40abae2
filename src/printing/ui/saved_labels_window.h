#pragma once

// The window "Print Previously Saved Labels": the saved labels of "small" and "large" in two
// lists, the two vertical offsets and the batch commands. It only shows; the
// SavedLabelsController does the work and reads the controls through the accessors.

#include "platform/ui/window_guard.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace tw {

class SheetChooser;

class SavedLabelsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SavedLabelsWindow(QWidget *parent = nullptr);

    QLabel &instructions() { return *instructions_; }
    QLabel &smallHeading() { return *smallHeading_; }
    QLabel &largeHeading() { return *largeHeading_; }
    QListWidget &smallList() { return *smallList_; }
    QListWidget &largeList() { return *largeList_; }
    QLineEdit &smallOffset() { return *smallOffset_; }
    QLineEdit &largeOffset() { return *largeOffset_; }
    QCheckBox &lineAround() { return *lineAround_; }
    QCheckBox &printerSetup() { return *printerSetup_; }
    QPushButton &printSmall() { return *printSmall_; }
    QPushButton &printLarge() { return *printLarge_; }
    QPushButton &editLabel() { return *edit_; }
    QPushButton &deleteLabels() { return *delete_; }
    QPushButton &cancel() { return *cancel_; }
    QPushButton &help() { return *help_; }
    QPushButton &samples() { return *samples_; }
    // The sheet each list prints on, and the position its batch starts at (1 = the first).
    SheetChooser &smallSheet() { return *smallSheet_; }
    SheetChooser &largeSheet() { return *largeSheet_; }
    QSpinBox &smallStart() { return *smallStart_; }
    QSpinBox &largeStart() { return *largeStart_; }

Q_SIGNALS:
    // The Delete key was released anywhere in the window.
    void deleteKeyReleased();
    // An offset box was left; the controller stores its value.
    void offsetBoxLeft(QLineEdit *box);
    // The close box: every way out of the window goes through "Cancel".
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool filterOffsetBox(QLineEdit *box, QEvent *event);

    QLabel *instructions_ = nullptr;
    QLabel *smallHeading_ = nullptr;
    QLabel *largeHeading_ = nullptr;
    QListWidget *smallList_ = nullptr;
    QListWidget *largeList_ = nullptr;
    QLineEdit *smallOffset_ = nullptr;
    QLineEdit *largeOffset_ = nullptr;
    QCheckBox *lineAround_ = nullptr;
    QCheckBox *printerSetup_ = nullptr;
    QPushButton *printSmall_ = nullptr;
    QPushButton *printLarge_ = nullptr;
    QPushButton *edit_ = nullptr;
    QPushButton *delete_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QPushButton *help_ = nullptr;
    QPushButton *samples_ = nullptr;
    SheetChooser *smallSheet_ = nullptr;
    SheetChooser *largeSheet_ = nullptr;
    QSpinBox *smallStart_ = nullptr;
    QSpinBox *largeStart_ = nullptr;
};

} // namespace tw
