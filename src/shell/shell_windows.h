#pragma once

// The small windows of the shell: the splash (also the About box), the notices shown at
// start, the ink warning after printing and the support window. Each is made once and then
// hidden and shown; each reports what the user chose by a signal, so that no caller waits
// inside a loop of its own.

#include "platform/ui/window_guard.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tw {

class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SplashWindow(QWidget *parent = nullptr);

    // At start: the status line shows, "Exit" does not.
    void showStarting();
    // As the About box: "Exit" shows, the status line does not.
    void showAbout();

    QPushButton &exitButton() { return *exit_; }
    QLabel &statusLine() { return *status_; }
    QLabel &versionText() { return *version_; }

Q_SIGNALS:
    // The user closed it: "Exit", or a click on its body.
    void dismissed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void dismiss();

    QLabel *status_ = nullptr;
    QLabel *version_ = nullptr;
    QPushButton *exit_ = nullptr;
};

class NoticesWindow : public QWidget
{
    Q_OBJECT
public:
    NoticesWindow(const QString &makerNotice, QWidget *parent = nullptr);

    // Shows the window with the focus on "Disagree"; the box "Don't Show this screen
    // again." only when asked for.
    void present(bool offerDontShowAgain);

    QCheckBox &dontShowAgain() { return *dontShow_; }
    QPushButton &agreeButton() { return *agree_; }
    QPushButton &disagreeButton() { return *disagree_; }
    QStringList panelTexts() const;

Q_SIGNALS:
    void agreed(bool dontShowAgain);
    void disagreed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QList<QLabel *> panels_;
    QCheckBox *dontShow_ = nullptr;
    QPushButton *agree_ = nullptr;
    QPushButton *disagree_ = nullptr;
};

// A dialog to screen readers, shown with present(), never exec().
class InkWarningWindow : public QDialog
{
    Q_OBJECT
public:
    explicit InkWarningWindow(QWidget *parent = nullptr);

    void present();
    QCheckBox &dontRemind() { return *dontRemind_; }
    QPushButton &okButton() { return *ok_; }

Q_SIGNALS:
    void dismissed(bool dontRemindAgain);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QCheckBox *dontRemind_ = nullptr;
    QPushButton *ok_ = nullptr;
};

class SupportWindow : public QWidget
{
    Q_OBJECT
public:
    SupportWindow(const QString &siteName, bool siteKnown, QWidget *parent = nullptr);

    QPushButton &logOnButton() { return *logOn_; }
    QPushButton &exitButton() { return *exit_; }
    QString contactText() const;

Q_SIGNALS:
    void logOnRequested();
    void dismissed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *contact_ = nullptr;
    QPushButton *logOn_ = nullptr;
    QPushButton *exit_ = nullptr;
};

} // namespace tw
