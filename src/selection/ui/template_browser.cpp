/*
 * Shows one screen of template pictures at a time and turns mouse and keyboard input on them into
 * signals. Each slot reports a click, a preview request or an arrow move by its index, and the
 * browser acts on that index. Paging, letter jumps and hiding change pages_ first and then pass
 * the screen it returns to showScreen, which fills the slots and sets the paging buttons. A click
 * waits on the clock before it emits templateClicked, and two flags set by previewSlot can cancel
 * it meanwhile. Whoever receives previewRequested has to call previewClosed afterwards, or later
 * clicks choose nothing.
 */
#include "selection/ui/template_browser.h"

#include "document/label_document.h"
#include "document/template_files.h"
#include "platform/busy_pointer.h"
#include "platform/clock.h"
#include "platform/message_boxes.h"
#include "selection/thumbnail_cache.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tw {

namespace {

// A twip is 1/1440 of an inch, so the design is about 6.6 by 5 inches, or 637 by 484 pixels at 96
// dots per inch. The constructor treats it as a minimum.
constexpr int designWidthTwips = 9555;
constexpr int designHeightTwips = 7260;
// The lowest byte is red, then green, then blue: 16776960 is 255 * 65536 + 255 * 256 + 0, so blue
// and green are full and red is nil.
constexpr qint64 normalCaption = 16776960; // cyan
constexpr qint64 clickedCaption = 255;     // red
constexpr qint64 deletedCaption = 65280;   // green
// This is also the time a double-click has to cancel the choice its first click began, so a
// shorter value would let slow double-clicks choose the template.
constexpr int clickShowMs = 500;

const QColor teal(0, 128, 128);

QColor colourOf(qint64 value)
{
    return QColor(colorRed(value), colorGreen(value), colorBlue(value));
}

// Changes one role in a copy of the palette and sets the copy, so the widget's other colours stay
// as they are.
void setColour(QWidget &w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = w.palette();
    p.setColor(role, colour);
    w.setPalette(p);
}

QPushButton *button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    b->setAutoDefault(false);
    return b;
}

QLabel *whiteText(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    setColour(*l, QPalette::WindowText, Qt::white);
    return l;
}

} // namespace

// ---- One slot ----------------------------------------------------------------------------

ThumbnailSlot::ThumbnailSlot(int index, QWidget *parent) : QFrame(parent), index_(index)
{
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    setFocusPolicy(Qt::NoFocus);
    const QSize size = browserThumbnailPixels();

    pictureBox_ = new QLabel(this);
    pictureBox_->setFixedSize(size);
    // Stretches whatever picture is set to the fixed size, so a thumbnail of other proportions
    // fills the box and leaves the layout alone.
    pictureBox_->setScaledContents(true);
    pictureBox_->setFrameShape(QFrame::Box);
    // Child widgets inherit the parent's palette, and showFocus recolours WindowText on the slot.
    // Both labels set their own black so that their frames and the caption text do not turn yellow
    // or teal with it.
    setColour(*pictureBox_, QPalette::WindowText, Qt::black);

    captionBox_ = new QLabel(this);
    // Names are shown letter for letter; with automatic detection a name that looked like markup
    // would be rendered as rich text.
    captionBox_->setTextFormat(Qt::PlainText);
    captionBox_->setAlignment(Qt::AlignCenter);
    captionBox_->setFrameShape(QFrame::Box);
    // Without this the label would leave its background unpainted and the colour chosen by
    // setState would not show.
    captionBox_->setAutoFillBackground(true);
    captionBox_->setFixedWidth(size.width());
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(8.25);
    captionBox_->setFont(font);
    setColour(*captionBox_, QPalette::WindowText, Qt::black);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(1);
    column->addWidget(pictureBox_);
    column->addWidget(captionBox_);

    // setState and setName write to captionBox_, so they can run only after it has been made.
    setState(State::Normal);
    setName(QString());
    showFocus(false);
}

// Keeps the image beside the pixmap made from it, so that picture() gives back what was set,
// before any stretching by the label.
void ThumbnailSlot::setPicture(const QImage &picture)
{
    picture_ = picture;
    pictureBox_->setPixmap(QPixmap::fromImage(picture));
}

// The caption label holds the slot's only copy of the name: caption() reads it back, and an empty
// text is what marks a slot as blank for clicks, previews and arrow keys.
void ThumbnailSlot::setName(const QString &name)
{
    captionBox_->setText(name);
    captionBox_->setToolTip(name);
    setAccessibleName(name.isEmpty() ? QStringLiteral("empty slot") : name);
    // Blank slots are passed over by Tab and the arrow keys.
    setFocusPolicy(name.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
}

QString ThumbnailSlot::caption() const
{
    return captionBox_->text();
}

void ThumbnailSlot::setState(State state)
{
    state_ = state;
    // The colour is derived from state_, so state_ has to be set first.
    setColour(*captionBox_, QPalette::Window, colourOf(captionColour()));
}

qint64 ThumbnailSlot::captionColour() const
{
    switch (state_) {
    case State::Clicked:
        return clickedCaption;
    case State::Deleted:
        return deletedCaption;
    case State::Normal:
        break;
    }
    return normalCaption;
}

// The slot's own frame is the focus mark. Teal is also the window's background, so an unfocused
// frame blends into it, and nothing shifts when the focus moves.
void ThumbnailSlot::showFocus(bool focused)
{
    setColour(*this, QPalette::WindowText, focused ? QColor(255, 255, 0) : teal);
}

void ThumbnailSlot::focusInEvent(QFocusEvent *event)
{
    showFocus(true);
    QFrame::focusInEvent(event);
}

void ThumbnailSlot::focusOutEvent(QFocusEvent *event)
{
    showFocus(false);
    QFrame::focusOutEvent(event);
}

void ThumbnailSlot::mousePressEvent(QMouseEvent *event)
{
    // A new click: the release of an earlier double-click may never have come (the preview
    // took the browser's input away before it).
    swallowRelease_ = false;
    QFrame::mousePressEvent(event);
}

// A click counts on release and only inside the slot, so a press can be withdrawn by dragging off
// before letting go. A double-click arrives as press, release, double-click, release: the first
// release emits clicked, and swallowRelease_ keeps the last one from emitting it again.
void ThumbnailSlot::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && swallowRelease_)
        swallowRelease_ = false;
    else if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(index_);
    QFrame::mouseReleaseEvent(event);
}

void ThumbnailSlot::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first click of the pair has been delivered already and is waiting; the second
    // press arrives here instead of as a press.
    if (event->button() == Qt::LeftButton) {
        swallowRelease_ = true;
        Q_EMIT previewRequested(index_);
    }
    // The event is not passed on, because the base class hands a double-click to mousePressEvent,
    // which would clear swallowRelease_ and let the closing release count as a click.
    event->accept();
}

// Arrow steps are given as columns, then rows, so Up is 0, -1. Keys not handled here go to the
// base class, which leaves them unaccepted, and Qt then offers them to the browser; Escape reaches
// its keyPressEvent that way.
void ThumbnailSlot::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        Q_EMIT moveRequested(index_, -1, 0);
        return;
    case Qt::Key_Right:
        Q_EMIT moveRequested(index_, 1, 0);
        return;
    case Qt::Key_Up:
        Q_EMIT moveRequested(index_, 0, -1);
        return;
    case Qt::Key_Down:
        Q_EMIT moveRequested(index_, 0, 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() & Qt::ShiftModifier)
            Q_EMIT previewRequested(index_);
        else
            Q_EMIT clicked(index_);
        return;
    case Qt::Key_Menu:
        Q_EMIT previewRequested(index_);
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

// ---- The window --------------------------------------------------------------------------

TemplateBrowser::TemplateBrowser(const TemplateCatalogue &catalogue, ThumbnailCache &thumbnails, Clock &clock,
                                 MessageBoxes &messages, const WorkingFolder &folder, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , catalogue_(catalogue)
    , thumbnails_(thumbnails)
    , clock_(clock)
    , messages_(messages)
    , folder_(folder)
    , pages_(catalogue)
{
    setWindowTitle(QStringLiteral("Select Template"));
    setAccessibleName(QStringLiteral("Select Template"));
    setColour(*this, QPalette::Window, teal);
    setAutoFillBackground(true);

    // Slots fill row by row: with six columns, slot 8 goes to row 1, column 2. moveFocus does the
    // same sum, so the two must change together.
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    for (int s = 0; s < browserSlotCount; ++s) {
        auto *slot = new ThumbnailSlot(s, this);
        slots_[size_t(s)] = slot;
        grid->addWidget(slot, s / browserColumns, s % browserColumns);
        connect(slot, &ThumbnailSlot::clicked, this, &TemplateBrowser::clickSlot);
        connect(slot, &ThumbnailSlot::previewRequested, this, &TemplateBrowser::previewSlot);
        connect(slot, &ThumbnailSlot::moveRequested, this, &TemplateBrowser::moveFocus);
    }

    auto *instructions = new QVBoxLayout;
    instructions->addWidget(whiteText(QStringLiteral("Click on the template you wish to use."), this));
    instructions->addWidget(whiteText(QStringLiteral("Double Click to view Large Preview."), this));
    instructions->addStretch(1);
    hideAmpico_ = new QCheckBox(QStringLiteral("Hide Ampico"), this);
    hideQrs_ = new QCheckBox(QStringLiteral("Hide QRS"), this);
    for (QCheckBox *box : {hideAmpico_, hideQrs_}) {
        box->setAccessibleName(box->text());
        setColour(*box, QPalette::WindowText, Qt::white);
        instructions->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &TemplateBrowser::hidingChanged);
    }

    auto *letterGrid = new QGridLayout;
    letterGrid->setSpacing(1);
    for (int i = 0; i < letterButtonCount; ++i) {
        const QChar letter = letterButtonCaption(i);
        QPushButton *b = button(QString(letter), this);
        b->setFixedWidth(28);
        letters_[size_t(i)] = b;
        letterGrid->addWidget(b, i / 6, i % 6);
        // The lambda copies letter, since the loop variable is gone by the time the button is
        // pressed.
        connect(b, &QPushButton::clicked, this, [this, letter] { jumpToLetter(letter); });
    }

    previous_ = button(QStringLiteral("Previous Screen"), this);
    next_ = button(QStringLiteral("Next Screen"), this);
    wizard_ = button(QStringLiteral("Ampico Wizard"), this);
    exit_ = button(QStringLiteral("Exit"), this);
    // Nothing to page through until a screen has been filled.
    previous_->setEnabled(false);
    next_->setEnabled(false);
    auto *commands = new QGridLayout;
    commands->addWidget(previous_, 0, 0);
    commands->addWidget(next_, 0, 1);
    commands->addWidget(wizard_, 1, 0, 1, 2);
    commands->addWidget(exit_, 2, 0, 1, 2);
    connect(previous_, &QPushButton::clicked, this, &TemplateBrowser::previousScreen);
    connect(next_, &QPushButton::clicked, this, &TemplateBrowser::nextScreen);
    connect(wizard_, &QPushButton::clicked, this, &TemplateBrowser::wizardRequested);
    connect(exit_, &QPushButton::clicked, this, &TemplateBrowser::exitRequested);

    auto *bottom = new QHBoxLayout;
    bottom->addLayout(instructions, 1);
    bottom->addLayout(letterGrid);
    bottom->addSpacing(8);
    bottom->addLayout(commands);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addLayout(grid);
    outer->addLayout(bottom);

    // The design size, or more when the system's fonts need it.
    outer->activate();
    const QSize needed = outer->sizeHint();
    setFixedSize(std::max(pixelsFromTwips(designWidthTwips), needed.width()),
                 std::max(pixelsFromTwips(designHeightTwips), needed.height()));

    // No screen is filled here, so the slots stay nameless, with blank pictures, until showScreen
    // first runs.
    const QImage blank = placeholder();
    for (ThumbnailSlot *slot : slots_)
        slot->setPicture(blank);
}

// The file is tried once. The flag is set before the attempt, so a missing file is not looked for
// again and later calls return the image kept in placeholder_.
QImage TemplateBrowser::placeholder()
{
    if (!placeholderRead_) {
        placeholderRead_ = true;
        placeholder_ = loadWorkingPicture(folder_.file(QStringLiteral("blank.gif")));
        if (placeholder_.isNull()) {
            // The installation's placeholder is missing: an empty grey square stands in.
            placeholder_ = QImage(browserThumbnailPixels(), QImage::Format_RGB32);
            placeholder_.fill(QColor(220, 220, 220));
        } else {
            placeholder_ = placeholder_.scaled(browserThumbnailPixels(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    return placeholder_;
}

// A template whose thumbnail comes back null keeps its name and gets the blank picture, so it can
// still be chosen; only an empty name makes a blank slot. Setting each state to Normal also ends a
// deleted mark. The button states are read from pages_, which the callers have already moved to
// this screen.
void TemplateBrowser::showScreen(const BrowserScreen &screen)
{
    const QImage blank = placeholder();
    for (int s = 0; s < browserSlotCount; ++s) {
        ThumbnailSlot &slot = *slots_[size_t(s)];
        const QString &name = screen.names[size_t(s)];
        QImage picture = name.isEmpty() ? QImage() : thumbnails_.thumbnail(folder_.thumbnail(name));
        slot.setPicture(picture.isNull() ? blank : picture);
        slot.setName(name);
        slot.setState(ThumbnailSlot::State::Normal);
    }
    previous_->setEnabled(pages_.previousEnabled());
    next_->setEnabled(pages_.nextEnabled());
}

// Call this only when the window is enabled, as Qt ignores setFocus on a disabled widget.
void TemplateBrowser::placeFocus()
{
    switch (pages_.focus()) {
    case BrowserPages::Focus::NextScreen:
        next_->setFocus();
        break;
    case BrowserPages::Focus::PreviousScreen:
        previous_->setFocus();
        break;
    case BrowserPages::Focus::Exit:
        exit_->setFocus();
        break;
    }
}

// Disabling the window takes the keyboard focus from the button that was pressed, so the order at
// the end matters: enable first, then place the focus. The busy pointer object lives until the
// method returns. previousScreen and jumpToLetter follow the same steps.
void TemplateBrowser::nextScreen()
{
    setEnabled(false);
    BusyPointer busy;
    showScreen(pages_.next());
    setEnabled(true);
    placeFocus();
}

void TemplateBrowser::previousScreen()
{
    setEnabled(false);
    BusyPointer busy;
    showScreen(pages_.previous());
    setEnabled(true);
    placeFocus();
}

void TemplateBrowser::jumpToLetter(QChar letter)
{
    setEnabled(false);
    BusyPointer busy;
    showScreen(pages_.jumpTo(letter));
    setEnabled(true);
    placeFocus();
}

// The window stays enabled and placeFocus is not called, so the focus remains on the check box
// just toggled. The hiding has to be set before refill is asked for the screen.
void TemplateBrowser::hidingChanged()
{
    pages_.setHiding({hideAmpico_->isChecked(), hideQrs_->isChecked()});
    // The screen is shown again from where it began, with the families as now ticked.
    BusyPointer busy;
    showScreen(pages_.refill());
}

void TemplateBrowser::clickSlot(int index)
{
    // A click while another waits is dropped: the first one decides.
    if (clock_.isWaiting())
        return;
    ThumbnailSlot &chosen = slot(index);
    // A copy taken before the wait: the caption may change meanwhile, but the name sent is the one
    // that was clicked.
    const QString name = chosen.caption();
    if (name.isEmpty())
        return;
    if (chosen.state() == ThumbnailSlot::State::Deleted) {
        messages_.tell(QStringLiteral("This Template is no longer available"));
        return;
    }
    // Takes the red off an earlier choice. Deleted slots are passed over so that they keep their
    // green mark and their message.
    for (ThumbnailSlot *s : slots_)
        if (s->state() != ThumbnailSlot::State::Deleted)
            s->setState(ThumbnailSlot::State::Normal);
    clock_.letEventsRun();
    chosen.setState(ThumbnailSlot::State::Clicked);

    // The red caption stays half a second, time enough for the second click of a double-click.
    doubleClickSeen_ = false;
    // Input has to get through during this wait, as that is when previewSlot can set its flags. A
    // refused wait ends the click with nothing chosen.
    if (clock_.waitUntil(clock_.nowMs() + clickShowMs) == Clock::WaitResult::Refused)
        return;
    // Both flags are needed. doubleClickSeen_ still tells of a preview that was opened and closed
    // again during the wait, while doubleClickPending_ covers one still open, even if its
    // double-click came before doubleClickSeen_ was cleared above. The slot may also have been
    // marked deleted meanwhile.
    if (doubleClickSeen_ || doubleClickPending_ || chosen.state() == ThumbnailSlot::State::Deleted)
        return;
    Q_EMIT templateClicked(index, name);
}

void TemplateBrowser::previewSlot(int index)
{
    ThumbnailSlot &s = slot(index);
    // A deleted template has nothing left to show; its click says so.
    if (s.caption().isEmpty() || s.state() == ThumbnailSlot::State::Deleted)
        return;
    // Both flags are set before the signal: the receiver may call previewClosed before the emit
    // returns, and setting doubleClickPending_ afterwards would undo that.
    doubleClickSeen_ = true;
    doubleClickPending_ = true;
    Q_EMIT previewRequested(index, s.caption());
}

// Until this is called, clickSlot still turns the caption red and waits, but then returns without
// templateClicked. doubleClickSeen_ is left alone, so a click that is still waiting stays
// cancelled.
void TemplateBrowser::previewClosed()
{
    doubleClickPending_ = false;
}

// The new caption is not empty, so the slot can still take the focus and be clicked, which brings
// up the message in clickSlot. The state also stops a click that is waiting on this slot.
void TemplateBrowser::markDeleted(int index)
{
    ThumbnailSlot &s = slot(index);
    s.setName(QStringLiteral("--DELETED--"));
    s.setState(ThumbnailSlot::State::Deleted);
}

// The focus does not wrap and does not skip. From slot 8 (row 1, column 2) Right leads to slot 9;
// from slot 5 it would give column 6, which is outside, so the focus stays. A blank neighbour also
// leaves it where it was.
void TemplateBrowser::moveFocus(int from, int columns, int rows)
{
    const int row = from / browserColumns + rows;
    const int column = from % browserColumns + columns;
    if (row < 0 || row >= browserSlotCount / browserColumns || column < 0 || column >= browserColumns)
        return;
    ThumbnailSlot &target = slot(row * browserColumns + column);
    if (!target.caption().isEmpty())
        target.setFocus(Qt::OtherFocusReason);
}

// Ignoring the event makes a close() from code fail as well, so putting the window away takes a
// hide().
void TemplateBrowser::closeEvent(QCloseEvent *event)
{
    // The system's close acts as "Exit"; the window itself stays for the next visit.
    event->ignore();
    Q_EMIT exitRequested();
}

void TemplateBrowser::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves as "Exit" does, as in the program's other windows.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Q_EMIT exitRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tw
