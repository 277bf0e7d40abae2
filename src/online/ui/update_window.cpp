/*
 * Shows the online update's choices as two lists of ticked templates and a program checkbox, and
 * reports Begin Download and Cancel as signals. prepare() empties and locks the window for a new
 * run, fillList() enters the templates, and tickedBaseNames() reads back what the user left
 * ticked. Changes of a tick pass through anySelected(), which switches Begin Download. Cancel's
 * enabled state is shared: it decides whether Begin Download may be enabled and whether Escape or
 * a close request has an effect.
 */
#include "online/ui/update_window.h"

#include "online/update_lists.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tw {

namespace {

// Sample entry that both lists hold from construction until prepare() or the next fillList()
// clears them.
const QString designItem = QStringLiteral("ampico_powell_malone_jumbo (1477k)");

QLabel *header(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPushButton *button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    return b;
}

} // namespace

UpdateWindow::UpdateWindow(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Online Updates"));
    setAccessibleName(QStringLiteral("Online Updates"));

    status_ = new QLabel(QStringLiteral("Select the files you wish to receive,   then click <Begin Download>."), this);
    status_->setAccessibleName(QStringLiteral("status line"));
    status_->setWordWrap(true);
    // Reserves two lines, so the widgets below do not jump when a longer status text wraps.
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 2);
    overall_ = new QProgressBar(this);
    overall_->setAccessibleName(QStringLiteral("overall progress bar"));
    file_ = new QProgressBar(this);
    file_->setAccessibleName(QStringLiteral("per-file progress bar"));
    extension_ = new QLabel(this);
    extension_->setAccessibleName(QStringLiteral("extension indicator"));

    updated_ = new QListWidget(this);
    updated_->setAccessibleName(QStringLiteral("Updated Templates"));
    new_ = new QListWidget(this);
    new_->setAccessibleName(QStringLiteral("New Templates"));
    for (QListWidget *list : {updated_, new_}) {
        // Filled before the connection is made: anySelected() uses the checkbox and both lower
        // buttons, which do not exist yet at this point.
        fillList(*list, {designItem}, {itemBaseName(designItem)});
        connect(list, &QListWidget::itemChanged, this, &UpdateWindow::anySelected);
    }
    clearUpdated_ = button(QStringLiteral("Clear List"), this);
    clearUpdated_->setAccessibleDescription(QStringLiteral("Unticks every item of Updated Templates"));
    clearNew_ = button(QStringLiteral("Clear List"), this);
    clearNew_->setAccessibleDescription(QStringLiteral("Unticks every item of New Templates"));
    connect(clearUpdated_, &QPushButton::clicked, this, [this] { clearList(*updated_); });
    connect(clearNew_, &QPushButton::clicked, this, [this] { clearList(*new_); });

    program_ = new QCheckBox(QStringLiteral("Download Updated Program"), this);
    program_->setAccessibleName(program_->text());
    connect(program_, &QCheckBox::toggled, this, &UpdateWindow::anySelected);
    notice_ = new QLabel(QStringLiteral("You have the most current version of the program."), this);
    notice_->setAccessibleName(notice_->text());
    begin_ = button(QStringLiteral("Begin Download"), this);
    cancel_ = button(QStringLiteral("Cancel"), this);
    connect(begin_, &QPushButton::clicked, this, [this] {
        // Locks first, so that a slot connected to beginRequested finds the choices fixed and a
        // second click cannot start another download.
        lockForDownload();
        Q_EMIT beginRequested();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        program_->setChecked(false);
        program_->setEnabled(true);
        updated_->clear();
        new_->clear();
        Q_EMIT cancelRequested();
    });

    auto *lists = new QGridLayout;
    lists->addWidget(header(QStringLiteral("Updated Templates"), this), 0, 0);
    lists->addWidget(header(QStringLiteral("New Templates"), this), 0, 1);
    lists->addWidget(updated_, 1, 0);
    lists->addWidget(new_, 1, 1);
    lists->addWidget(clearUpdated_, 2, 0, Qt::AlignHCenter);
    lists->addWidget(clearNew_, 2, 1, Qt::AlignHCenter);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(extension_);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(program_);
    buttons->addWidget(notice_);
    buttons->addStretch(1);
    buttons->addWidget(begin_);
    buttons->addWidget(cancel_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(overall_);
    layout->addLayout(fileRow);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    overall_->hide();
    file_->hide();
    extension_->hide();
    notice_->hide();
    clearUpdated_->setEnabled(false);
    clearNew_->setEnabled(false);
    program_->setEnabled(false);
    begin_->setEnabled(false);
    resize(640, 420);
}

// Call this before filling the lists, since it empties them. Cancel is left disabled, and while it
// is, anySelected() does not enable Begin Download even if items are ticked.
void UpdateWindow::prepare()
{
    overall_->hide();
    file_->hide();
    notice_->hide();
    extension_->hide();
    status_->show();
    updated_->clear();
    new_->clear();
    program_->show();
    program_->setChecked(false);
    program_->setEnabled(false);
    begin_->setEnabled(false);
    cancel_->setEnabled(false);
    clearUpdated_->setEnabled(false);
    clearNew_->setEnabled(false);
    updated_->setEnabled(true);
    new_->setEnabled(true);
    // Enabling the window does not undo the setEnabled(false) calls above: Qt keeps a child that
    // was disabled explicitly disabled when its parent is enabled.
    setEnabled(true);
}

// Freezes the ticks against the user, so tickedBaseNames() keeps giving the choice that was made
// when the download began.
void UpdateWindow::lockForDownload()
{
    updated_->setEnabled(false);
    new_->setEnabled(false);
    clearUpdated_->setEnabled(false);
    clearNew_->setEnabled(false);
    program_->setEnabled(false);
    begin_->setEnabled(false);
    // Cancel stays: it stops the download.
    cancel_->setEnabled(true);
}

// Replaces the list's contents, with every item ticked. The two string lists run in parallel:
// baseNames[i] belongs to items[i].
void UpdateWindow::fillList(QListWidget &list, const QStringList &items, const QStringList &baseNames)
{
    // Setting flags and check state would emit itemChanged for each item. With the signals
    // blocked, anySelected() does not run, so Begin Download keeps its state until a later change
    // or call.
    const QSignalBlocker quiet(&list);
    list.clear();
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *item = new QListWidgetItem(items.at(i), &list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        // The base name travels with the item, apart from the text shown. value() returns an empty
        // string when baseNames is shorter, so with three items and two names the third item
        // carries an empty one.
        item->setData(Qt::UserRole, baseNames.value(i));
    }
}

QStringList UpdateWindow::tickedBaseNames(const QListWidget &list)
{
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked)
            names.append(list.item(i)->data(Qt::UserRole).toString());
    return names;
}

// Counts across both lists and the checkbox: 3 ticked updates, 2 ticked new templates and the
// program give 6.
int UpdateWindow::selectedCount() const
{
    return int(tickedBaseNames(*updated_).size() + tickedBaseNames(*new_).size()) + (program_->isChecked() ? 1 : 0);
}

// Nothing ticked always disables Begin Download. With something ticked it is enabled only while
// Cancel is; otherwise its state is left alone.
void UpdateWindow::anySelected()
{
    if (selectedCount() == 0)
        begin_->setEnabled(false);
    else if (cancel_->isEnabled())
        begin_->setEnabled(true);
}

// Unticks the items but keeps them listed, so the user can tick single ones again.
void UpdateWindow::clearList(QListWidget &list)
{
    {
        // Without the blocker, a list of 40 ticked items would run anySelected() 40 times, each
        // time counting both lists. The single call after the block does the same work once.
        const QSignalBlocker quiet(&list);
        for (int i = 0; i < list.count(); ++i)
            list.item(i)->setCheckState(Qt::Unchecked);
    }
    anySelected();
}

void UpdateWindow::closeEvent(QCloseEvent *event)
{
    // The window has no close box; a close asked for by the system counts as Cancel while
    // Cancel can be pressed, and is refused otherwise.
    event->ignore();
    // click() takes the same path as a press of the button, including the clearing of the lists.
    // Nothing here hides the window; that is left to whoever receives cancelRequested.
    if (isEnabled() && cancel_->isVisible() && cancel_->isEnabled())
        cancel_->click();
}

void UpdateWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape is Cancel while Cancel can be pressed, as a close is.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (isEnabled() && cancel_->isVisible() && cancel_->isEnabled())
            cancel_->click();
        // Plain Escape ends here even when Cancel cannot be pressed; with a modifier such as Shift
        // it goes on to QWidget.
        return;
    }
    QWidget::keyPressEvent(event);
}

void UpdateWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (centred_)
        return;
    // Set before the screen is looked up, so without a primary screen the window stays where it is
    // and later shows do not try again.
    centred_ = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(size().boundedTo(area.size()));
        // Uses the size just set. For an area of 1000 x 700 starting at (0, 25), a window of 640 x
        // 420 goes to (499 - 319, 374 - 209) = (180, 165).
        move(area.center() - rect().center());
    }
}

} // namespace tw
