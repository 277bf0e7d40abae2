#pragma once

// The "Select Template" window: eighteen thumbnails in three rows of six, paged with
// "Previous Screen" and "Next Screen", started at a letter, with the Ampico and QRS families
// hidden on request. A click shows the slot's caption red for half a second and then chooses
// the template; a double-click (or Shift+Enter, or the menu key) asks for the large preview
// instead. What is shown comes from BrowserPages; what a choice leads to is the controller's.

#include "platform/ui/window_guard.h"

#include "selection/browser_pages.h"

#include <QFrame>
#include <QImage>
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tw {

class Clock;
class MessageBoxes;
class TemplateCatalogue;
class ThumbnailCache;

// One slot: the thumbnail with the template's name below it. It takes the keyboard focus,
// so that the thumbnails can be worked without a mouse.
class ThumbnailSlot : public QFrame
{
    Q_OBJECT
public:
    enum class State { Normal, Clicked, Deleted };

    explicit ThumbnailSlot(int index, QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    void setName(const QString &name);
    QString caption() const;
    void setState(State state);
    State state() const { return state_; }
    // The caption's background as the program stores colours: cyan, red or green.
    qint64 captionColour() const;
    QImage picture() const { return picture_; }
    int index() const { return index_; }

Q_SIGNALS:
    void clicked(int index);
    void previewRequested(int index);
    // An arrow key: the browser moves the focus to the neighbouring slot.
    void moveRequested(int index, int columns, int rows);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showFocus(bool focused);

    int index_;
    QLabel *pictureBox_ = nullptr;
    QLabel *captionBox_ = nullptr;
    QImage picture_;
    State state_ = State::Normal;
    // The release that ends a double-click is no click of its own.
    bool swallowRelease_ = false;
};

class TemplateBrowser : public QWidget
{
    Q_OBJECT
public:
    TemplateBrowser(const TemplateCatalogue &catalogue, ThumbnailCache &thumbnails, Clock &clock, MessageBoxes &messages,
                    QString workingFolder, QWidget *parent = nullptr);

    BrowserPages &pages() { return pages_; }

    // The commands of the window's buttons.
    void nextScreen();
    void previousScreen();
    void jumpToLetter(QChar letter);
    // Click on a slot (also Enter on it, and the preview's "Select"): red caption, half a
    // second, then templateClicked unless a double-click came meanwhile.
    void clickSlot(int slot);
    // Double-click on a slot (also Shift+Enter and the menu key): asks for the preview.
    void previewSlot(int slot);
    // The preview has closed: a click may choose again.
    void previewClosed();
    bool doubleClickPending() const { return doubleClickPending_; }
    // The template of the slot has been deleted: "--DELETED--" in green until the slot is
    // filled again.
    void markDeleted(int slot);

    ThumbnailSlot &slot(int index) { return *slots_[size_t(index)]; }
    QPushButton &previousButton() { return *previous_; }
    QPushButton &nextButton() { return *next_; }
    QPushButton &exitButton() { return *exit_; }
    QPushButton &wizardButton() { return *wizard_; }
    QPushButton &letterButton(int i) { return *letters_[size_t(i)]; }
    QCheckBox &hideAmpico() { return *hideAmpico_; }
    QCheckBox &hideQrs() { return *hideQrs_; }

Q_SIGNALS:
    void templateClicked(int slot, const QString &name);
    void previewRequested(int slot, const QString &name);
    void exitRequested();
    void wizardRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showScreen(const BrowserScreen &screen);
    void placeFocus();
    void hidingChanged();
    void moveFocus(int from, int columns, int rows);
    QImage placeholder();

    const TemplateCatalogue &catalogue_;
    ThumbnailCache &thumbnails_;
    Clock &clock_;
    MessageBoxes &messages_;
    QString workingFolder_;
    BrowserPages pages_;

    std::array<ThumbnailSlot *, browserSlotCount> slots_ {};
    std::array<QPushButton *, letterButtonCount> letters_ {};
    QPushButton *previous_ = nullptr;
    QPushButton *next_ = nullptr;
    QPushButton *exit_ = nullptr;
    QPushButton *wizard_ = nullptr;
    QCheckBox *hideAmpico_ = nullptr;
    QCheckBox *hideQrs_ = nullptr;

    QImage placeholder_;
    bool placeholderRead_ = false;
    // Set from a double-click until its preview closes: the click before it does not choose.
    bool doubleClickPending_ = false;
    // A double-click arrived while the click before it waited.
    bool doubleClickSeen_ = false;
};

} // namespace tw
