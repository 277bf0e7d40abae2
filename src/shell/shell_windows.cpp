/*
 * Builds the shell's small windows in code and turns their buttons into signals. Showing a window
 * returns at once; when the user ends it, it hides first and then emits its signal, so a receiver
 * can bring up another window without this one in the way. Because the windows are kept between
 * showings, the methods that show them also set up whatever may differ from last time, and then
 * the size. Each closeEvent refuses the system's close, so a window goes away by its own controls;
 * the support window passes that close on to its "Exit" button.
 */
#include "shell/shell_windows.h"

#include "editor/ui/label_canvas.h"
#include "platform/screen.h"
#include "document/startup_files.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tw {

namespace {

// Auto-fill is needed for child widgets such as the notice labels, which otherwise let the
// parent's background show through whatever their palette says.
void setBackground(QWidget &w, const QColor &colour)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Window, colour);
    w.setPalette(p);
    w.setAutoFillBackground(true);
}

// Plain text keeps a site name or maker's notice containing angle brackets from being read as
// markup. Word wrap makes the label's height depend on its width, which fixSize relies on. An
// invalid colour, the default, leaves the palette as it is.
QLabel *textLine(const QString &text, QWidget *parent, const QColor &colour = QColor())
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (colour.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
    }
    return l;
}

QPushButton *button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    // In a QDialog, push buttons are auto-default unless told otherwise, and Enter would then
    // press one of them without its having the focus.
    b->setAutoDefault(false);
    return b;
}

// A fixed window keeps its design size unless its texts need more, so that nothing is cut
// off with a larger system font.
void fixSize(QWidget &w, int widthTwips, int heightTwips)
{
    // Only the height can grow; the width stays at the design value. If the design height comes to
    // 200 pixels and the wrapped texts need 240 at that width, the window becomes 240 high; if
    // they need 180, it stays at 200.
    const int width = pixelsFromTwips(widthTwips);
    int height = pixelsFromTwips(heightTwips);
    if (QLayout *layout = w.layout()) {
        // Brings the layout up to date first, so that a widget shown or hidden just before, like
        // the box in NoticesWindow::present, counts in the measurement.
        layout->activate();
        const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->sizeHint().height();
        height = std::max(height, needed);
    }
    w.setFixedSize(width, height);
}

// A piano roll seen from its end: the spool and a strip of perforated paper.
QPixmap logoPicture()
{
    QPixmap pm(72, 72);
    // A new pixmap's contents are undefined until it is filled; transparent lets the window's
    // colour show around the drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 60, 30), 2));
    p.setBrush(QColor(235, 220, 180));
    p.drawRect(QRectF(10, 20, 52, 44));
    p.setBrush(QColor(150, 100, 50));
    // Drawn after the paper so that the spool, which reaches down to 24, covers the paper's top
    // edge at 20.
    p.drawEllipse(QRectF(4, 6, 64, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 20));
    // Leaves out a hole where the sum divides by 4, so the pattern looks irregular yet is the same
    // each time. Row 0 lacks columns 0 and 4 (sums 0 and 12), row 1 lacks column 3 (7 + 9 = 16).
    // The last hole ends at 56.5 across and 58.5 down, inside the paper's edges at 62 and 64.
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col)
            if ((row * 7 + col * 3) % 4 != 0)
                p.drawRect(QRectF(15 + col * 7.5, 30 + row * 6.5, 4, 2.5));
    return pm;
}

} // namespace

// ---- Splash ------------------------------------------------------------------------------

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setAccessibleName(QStringLiteral("Tarnwick"));
    setWindowTitle(QStringLiteral("Tarnwick"));
    setBackground(*this, QColor(255, 250, 235));

    // All contents sit in this frame, and the outer layout has no margins, so its box line runs
    // along the edge of the borderless window.
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);

    auto *logo = new QLabel(frame);
    logo->setPixmap(logoPicture());
    logo->setAccessibleName(QStringLiteral("logo"));
    auto *name = new QLabel(QStringLiteral("Tarnwick"), frame);
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 2.4);
    big.setBold(true);
    name->setFont(big);
    auto *systems = new QLabel(QStringLiteral("Windows 98/Me/NT/2000/XP"), frame);
    version_ = new QLabel(splashVersionText(), frame);
    status_ = textLine(QStringLiteral("Loading templates..."), frame, Qt::red);
    exit_ = button(QStringLiteral("Exit"), frame);
    // The status line and "Exit" take turns: showStarting and showAbout each hide one and show the
    // other.
    exit_->hide();

    auto *texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(systems);
    texts->addWidget(version_);
    texts->addStretch(1);
    texts->addWidget(status_);
    auto *row = new QHBoxLayout;
    row->addWidget(logo, 0, Qt::AlignTop);
    row->addSpacing(12);
    row->addLayout(texts, 1);
    auto *inner = new QVBoxLayout(frame);
    inner->setContentsMargins(18, 18, 18, 12);
    inner->addLayout(row);
    inner->addWidget(exit_, 0, Qt::AlignRight);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    connect(exit_, &QPushButton::clicked, this, &SplashWindow::dismiss);
}

void SplashWindow::showStarting()
{
    exit_->hide();
    status_->show();
    // Sized after the switch above, since hidden widgets take no room in the layout. showAbout
    // keeps the same order.
    adjustSize();
    show();
    raise();
}

void SplashWindow::showAbout()
{
    status_->hide();
    exit_->show();
    adjustSize();
    show();
    raise();
    activateWindow();
    exit_->setFocus();
}

// The common end for "Exit" and a click on the body. It is hidden before the signal goes out, so
// that the main window given back in answer is not left behind the splash.
void SplashWindow::dismiss()
{
    hide();
    Q_EMIT dismissed();
}

// Labels and the frame ignore mouse presses and Qt passes them up to here, so a click on the logo
// or the texts dismisses the splash too. A press on "Exit" is taken by the button itself.
void SplashWindow::mousePressEvent(QMouseEvent *)
{
    dismiss();
}

void SplashWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys do nothing here; only the focused "Exit" button takes Space.
    event->accept();
}

void SplashWindow::closeEvent(QCloseEvent *event)
{
    // Only "Exit" and a click on its body close it; the system's close (Alt+F4) does not.
    event->ignore();
}

// ---- Notices -----------------------------------------------------------------------------

NoticesWindow::NoticesWindow(const QString &makerNotice, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Copyright Notices"));
    setAccessibleName(QStringLiteral("Copyright Notices"));
    struct Panel
    {
        QString text;
        QColor colour;
    };
    // The order here is the order on screen and in panelTexts().
    const QList<Panel> panels = {
        {QStringLiteral("\"The QRS logo is the property of QRS Music Technologies, Inc.  Permission is granted by QRS "
                        "for its use on these labels for the sole purpose of replacing missing or damaged QRS labels "
                        "on original QRS rolls only.  Any other use constitutes fraud.\""),
         QColor(255, 255, 192)},
        {QStringLiteral("The Meliora logo is the property of Meliora Music Rolls.  Permission is granted by Meliora for "
                        "its use on these labels for the sole purpose of replacing missing or damaged Meliora labels "
                        "on original Meliora rolls only.  Any other use constitutes fraud."),
         QColor(192, 255, 192)},
        {QStringLiteral("All other Trademarks are the property of their Owners. Use is limited to replacing missing or "
                        "damaged labels of similar type."),
         QColor(192, 224, 255)},
        {QStringLiteral("You hereby agree that this software will be used only to replace missing or damaged labels "
                        "only. You agree that you will not attempt to suggest that labels are 'original'. "),
         QColor(255, 208, 208)},
        {makerNotice, QColor(224, 224, 224)},
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    for (const Panel &panel : panels) {
        QLabel *l = textLine(panel.text, this);
        l->setFont(small);
        l->setMargin(4);
        setBackground(*l, panel.colour);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        // The maker's own panel is there only when the maker has written one.
        l->setVisible(!panel.text.isEmpty());
        // An empty maker's panel is hidden but still listed, so panelTexts() returns five entries,
        // the last one possibly empty.
        panels_ << l;
        layout->addWidget(l);
    }
    dontShow_ = new QCheckBox(QStringLiteral("Don't Show this screen again."), this);
    dontShow_->setAccessibleName(dontShow_->text());
    dontShow_->hide();
    layout->addWidget(dontShow_);
    agree_ = button(QStringLiteral("Agree"), this);
    disagree_ = button(QStringLiteral("Disagree"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(agree_);
    buttons->addWidget(disagree_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // The box comes first in the tab order when it is offered; while hidden it is skipped.
    setTabOrder(dontShow_, agree_);
    setTabOrder(agree_, disagree_);

    // isHidden() tells whether the box itself was hidden, whereas isVisible() would also be false
    // whenever the whole window is off screen. The answer is read into a local before the window
    // hides and the signal goes out.
    connect(agree_, &QPushButton::clicked, this, [this] {
        // The box counts only where it was offered.
        const bool dontShowAgain = !dontShow_->isHidden() && dontShow_->isChecked();
        hide();
        Q_EMIT agreed(dontShowAgain);
    });
    connect(disagree_, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT disagreed();
    });
}

void NoticesWindow::present(bool offerDontShowAgain)
{
    // Clears a tick left from an earlier showing, so that agreeing again does not repeat an old
    // choice.
    dontShow_->setChecked(false);
    dontShow_->setVisible(offerDontShowAgain);
    // Has to follow the change to the box, because an offered box adds to the height the layout
    // needs.
    fixSize(*this, 4680, 5955);
    show();
    raise();
    activateWindow();
    disagree_->setFocus();
}

QStringList NoticesWindow::panelTexts() const
{
    QStringList texts;
    for (const QLabel *l : panels_)
        texts << l->text();
    return texts;
}

void NoticesWindow::closeEvent(QCloseEvent *event)
{
    // There is no close box: the user agrees or disagrees.
    event->ignore();
}

// ---- Ink warning -------------------------------------------------------------------------

InkWarningWindow::InkWarningWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Warning!"));
    setAccessibleName(QStringLiteral("Warning!"));
    setBackground(*this, QColor(255, 176, 64));
    auto *layout = new QVBoxLayout(this);
    // Each string becomes a label of its own, so the text breaks where this list breaks it; a line
    // too wide for the window still wraps.
    for (const char *line : {"Be sure to allow ample time for the ink to dry", "before handling the label !!!"}) {
        QLabel *l = textLine(QString::fromLatin1(line), this, Qt::red);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        layout->addWidget(l);
    }
    layout->addSpacing(6);
    for (const char *line : {"For color stability and longevity, a fixative", "should be applied to the label after it has",
                             "dried. Check with an art supply store for an", "appropriate product."})
        layout->addWidget(textLine(QString::fromLatin1(line), this, Qt::black));
    dontRemind_ = new QCheckBox(QStringLiteral("Don't Remind me again."), this);
    dontRemind_->setAccessibleName(dontRemind_->text());
    layout->addWidget(dontRemind_);
    ok_ = button(QStringLiteral("OK"), this);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
    connect(ok_, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT dismissed(dontRemind_->isChecked());
    });
}

// Unlike the notices, the box is not cleared here: a tick from an earlier showing is still there
// and is reported again by the next "OK".
void InkWarningWindow::present()
{
    fixSize(*this, 4680, 3045);
    show();
    raise();
    activateWindow();
    ok_->setFocus();
}

void InkWarningWindow::closeEvent(QCloseEvent *event)
{
    // QDialog's own handler would reject the dialog and hide it, and dismissed would never be
    // emitted with the state of the box.
    event->ignore();
}

void InkWarningWindow::keyPressEvent(QKeyEvent *event)
{
    // Not QDialog's, whose Escape would hide the warning without its answer: only "OK" ends it.
    QWidget::keyPressEvent(event);
}

// ---- Support -----------------------------------------------------------------------------

SupportWindow::SupportWindow(const QString &siteName, bool siteKnown, QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setWindowTitle(QStringLiteral("Email Customer Support"));
    setAccessibleName(QStringLiteral("Email Customer Support"));
    setBackground(*this, QColor(192, 224, 255));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(textLine(QStringLiteral("Due to the need to occassionally change email addresses due to the large "
                                              "amount of spam being sent these days,  a direct email link is no longer "
                                              "included in the program."),
                               this));
    contact_ = textLine(QStringLiteral("If you wish to contact Customer Support, please log onto the web site (") + siteName
                            + QStringLiteral(") and use the link there to leave me a message.  You may do this by clicking "
                                             "the [Log On] button below."),
                        this);
    layout->addWidget(contact_);
    logOn_ = button(QStringLiteral("Log On to Website"), this);
    // Without a usable site the button is shown but disabled, so the window still explains itself
    // and can be left by "Exit".
    logOn_->setEnabled(siteKnown);
    exit_ = button(QStringLiteral("Exit"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(logOn_);
    buttons->addStretch(1);
    buttons->addWidget(exit_);
    layout->addLayout(buttons);
    // Only passes the click on: the window stays open after the site is asked for, until "Exit" or
    // the close box ends it.
    connect(logOn_, &QPushButton::clicked, this, &SupportWindow::logOnRequested);
    connect(exit_, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT dismissed();
    });
    // Once is enough here, since nothing in this window is shown, hidden or reworded after
    // construction.
    fixSize(*this, 6000, 3000);
}

QString SupportWindow::contactText() const
{
    return contact_->text();
}

void SupportWindow::closeEvent(QCloseEvent *event)
{
    // The close box does what "Exit" does.
    event->ignore();
    // Runs the "Exit" handler before returning, which hides the window and emits dismissed. Were
    // Qt left to close the window itself, that signal would be missing and the main window would
    // stay disabled. A disabled button ignores click(), so "Exit" must stay enabled for the close
    // box to work.
    exit_->click();
}

} // namespace tw
