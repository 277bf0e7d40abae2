/*
 * Builds the controls of the saved labels window and turns keys, focus changes and close attempts
 * into signals, while lists, offsets and sheets are filled and read from outside through the
 * accessors. The constructor creates the controls, lays them out, sets the Tab order and last
 * installs the window as event filter on its children. From then on eventFilter sees a child's
 * events first: those of the two offset boxes go to filterOffsetBox, and from the other children
 * only the release of Delete is taken. Escape and the close box both end in closeRequested, and
 * the window stays visible until the receiver hides it.
 */
#include "printing/ui/saved_labels_window.h"

#include "printing/ui/sheet_chooser.h"

#include "printing/batch_rules.h"
#include "printing/saved_label_file.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tw {

namespace {

// The caption doubles as the accessible name, so a button whose caption is only a sign needs a
// name set afterwards, as the help button does.
QPushButton *button(const QString &caption, const QString &tip, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

// The items keep the file names (the commands act on them); only what is drawn changes.
class SavedLabelNameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &) const override
    {
        return shownSavedLabelName(value.toString());
    }
};

QListWidget *labelList(const QString &role, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    // Extended selection is what makes the Control+click and Shift+click of the instructions work.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setToolTip(QStringLiteral("Select the labels you wish to print."));
    list->setAccessibleName(role);
    list->setMinimumSize(330, 300);
    // A view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
    list->setItemDelegate(new SavedLabelNameDelegate(list));
    return list;
}

// The validator checks which characters are typed and allows at most two, not their order: "-5"
// and "12" pass, but so do an empty box, "-" alone and "5-". Whoever reads the text must not count
// on a number.
QLineEdit *offsetBox(const QString &caption, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setMaxLength(offsetBoxMaxLength);
    box->setAccessibleName(caption);
    box->setFixedWidth(40);
    // Pasted text obeys the same characters as typed keys.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+0-9]{0,2}")), box));
    return box;
}

} // namespace

// Qt::Window makes this a top-level window even with a parent, which still owns it. Every control
// gets this window as its parent, so none needs deleting by hand.
SavedLabelsWindow::SavedLabelsWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Print Previously Saved Labels"));
    setAccessibleName(windowTitle());

    instructions_ = new QLabel(QStringLiteral("Select the labels you wish to print, edit, or delete.\n"
                                              "Use Control+click  or   Shift+Click  to multi-select"),
                               this);
    // A screen reader reads the instructions themselves, as a sighted user does.
    instructions_->setAccessibleName(instructions_->text());
    smallHeading_ = new QLabel(QStringLiteral("SMALL labels"), this);
    largeHeading_ = new QLabel(QStringLiteral("LARGE labels"), this);
    smallList_ = labelList(QStringLiteral("small labels list"), this);
    largeList_ = labelList(QStringLiteral("large labels list"), this);
    smallHeading_->setBuddy(smallList_);
    largeHeading_->setBuddy(largeList_);

    smallOffset_ = offsetBox(QStringLiteral("Vertical Offset Small"), this);
    largeOffset_ = offsetBox(QStringLiteral("Vertical Offset Large"), this);
    lineAround_ = new QCheckBox(QStringLiteral("Print Line Around Labels"), this);
    lineAround_->setAccessibleName(lineAround_->text());
    printerSetup_ = new QCheckBox(QStringLiteral("Show Printer Setup Dialog"), this);
    printerSetup_->setAccessibleName(printerSetup_->text());

    printSmall_ = button(QStringLiteral("Print Selected Small Labels"), QStringLiteral("Print the selected \"small\" labels."), this);
    printLarge_ = button(QStringLiteral("Print Selected Large Labels"), QStringLiteral("Print the selected \"Large\" labels."), this);
    edit_ = button(QStringLiteral("Edit Selected Label"), {}, this);
    delete_ = button(QStringLiteral("Delete Selected Labels"), {}, this);
    cancel_ = button(QStringLiteral("Cancel"), QStringLiteral("Get me out of here, I didn't want to do this!"), this);
    help_ = button(QStringLiteral("?"), QStringLiteral("Open 'help' file for printing."), this);
    help_->setAccessibleName(QStringLiteral("help"));
    help_->setFixedWidth(30);
    // Hidden explicitly, it stays hidden when the window is shown and takes no room in its row
    // until it is itself shown through samples().
    samples_ = button(QStringLiteral("qtm"), {}, this);
    samples_->hide();

    auto *lists = new QGridLayout;
    lists->addWidget(smallHeading_, 0, 0);
    lists->addWidget(largeHeading_, 0, 1);
    lists->addWidget(smallList_, 1, 0);
    lists->addWidget(largeList_, 1, 1);
    auto offsetRow = [this](const QString &caption, QLineEdit *box) {
        auto *row = new QHBoxLayout;
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        row->addWidget(box);
        row->addWidget(label);
        row->addStretch();
        return row;
    };
    lists->addLayout(offsetRow(QStringLiteral("Vertical Offset Small"), smallOffset_), 2, 0);
    lists->addLayout(offsetRow(QStringLiteral("Vertical Offset Large"), largeOffset_), 2, 1);
    // Each list's sheet and the label its batch starts at: a sheet used in part before is
    // filled from there, the next sheets from their first label.
    const auto sheetRow = [this](SheetChooser *&chooser, QSpinBox *&start, const QString &which) {
        // Both pointers are references to members, so smallSheet_, smallStart_ and their large
        // counterparts are null until the calls below have run. The Tab order, which dereferences
        // them, has to come after.
        chooser = new SheetChooser(QStringLiteral("Sheet"), this);
        // Replaces the name taken from the caption "Sheet", which both choosers share, so that a
        // screen reader can tell them apart.
        chooser->setListName(QStringLiteral("Sheet for %1 labels").arg(which));
        chooser->search().setAccessibleName(QStringLiteral("Search sheets for %1 labels").arg(which));
        // Side by side, the two lists leave the window narrow enough for a 1024 x 768 screen.
        chooser->showEntriesWhole(380);
        start = new QSpinBox(this);
        // Only 1 can be entered until the range is widened from outside to suit the chosen sheet.
        start->setRange(1, 1);
        start->setAccessibleName(QStringLiteral("Start at %1 label").arg(which));
        start->setToolTip(QStringLiteral("The position on the sheet the first label goes to: 1 is the top left."));
        auto *column = new QVBoxLayout;
        column->addWidget(chooser);
        auto *row = new QHBoxLayout;
        auto *label = new QLabel(QStringLiteral("Start at label"), this);
        label->setBuddy(start);
        row->addWidget(label);
        row->addWidget(start);
        row->addStretch();
        column->addLayout(row);
        return column;
    };
    lists->addLayout(sheetRow(smallSheet_, smallStart_, QStringLiteral("small")), 3, 0);
    lists->addLayout(sheetRow(largeSheet_, largeStart_, QStringLiteral("large")), 3, 1);
    // Made after the controls below them, they are put back where they stand for Tab.
    QWidget *before = largeOffset_;
    // The list type is spelled out because the elements are pointers to different classes, from
    // which none could be deduced.
    for (QWidget *next : std::initializer_list<QWidget *> {&smallSheet_->list(), &smallSheet_->search(), smallStart_,
                                                          &largeSheet_->list(), &largeSheet_->search(), largeStart_,
                                                          lineAround_}) {
        // Each call places just one widget behind another, so the chain holds only if every widget
        // becomes the starting point for the next.
        setTabOrder(before, next);
        before = next;
    }
    lists->addWidget(printSmall_, 4, 0);
    lists->addWidget(printLarge_, 4, 1);

    auto *choices = new QHBoxLayout;
    choices->addWidget(lineAround_);
    choices->addWidget(printerSetup_);
    choices->addStretch();
    auto *commands = new QHBoxLayout;
    commands->addWidget(edit_);
    commands->addWidget(delete_);
    commands->addWidget(cancel_);
    commands->addWidget(samples_);
    commands->addStretch();
    commands->addWidget(help_);

    auto *top = new QVBoxLayout(this);
    top->addWidget(instructions_);
    top->addLayout(lists);
    top->addLayout(choices);
    top->addLayout(commands);
    // The window keeps to the size its layout asks for: the user cannot resize it, and it adjusts
    // itself when a sheet list grows wider or a hidden button appears.
    top->setSizeConstraint(QLayout::SetFixedSize);

    // findChildren returns only widgets that already exist, so these loops stay at the end; a
    // control created below them would not be filtered.
    for (QLineEdit *box : {smallOffset_, largeOffset_})
        box->installEventFilter(this);
    // The Delete key counts anywhere in the window, whichever control has the focus.
    for (QWidget *child : findChildren<QWidget *>())
        if (child != smallOffset_ && child != largeOffset_)
            child->installEventFilter(this);
}

// True means the event is used up and the box never sees it; false lets the box handle it as
// usual. Focus events are reported but passed on, since the box needs them for its caret.
bool SavedLabelsWindow::filterOffsetBox(QLineEdit *box, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Moving through the window stays with the keyboard.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        // Escape is "Cancel" here too, which keeps the offset typed as leaving the box does.
        if (key->key() == Qt::Key_Escape) {
            // The offset goes out before the close request so that its value is handled first.
            // Hiding the window can take the focus from the box and send this signal again, so a
            // receiver must cope with the same value twice.
            Q_EMIT offsetBoxLeft(box);
            Q_EMIT closeRequested();
            return true;
        }
        // An accepted key still has to pass the box's validator and length limit.
        switch (offsetKeyRule(key->key(), key->text())) {
        case OffsetKey::Accept:
            return false;
        case OffsetKey::Swallow:
            return true;
        case OffsetKey::SwallowAndLeave:
            // Moving the focus is enough to report the value: the box then gets FocusOut, which
            // emits offsetBoxLeft.
            cancel_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return true;
    }
    case QEvent::FocusIn:
        // After the box's own handling, which would put the caret where the mouse pressed.
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    case QEvent::FocusOut:
        // Qt also sends FocusOut when another window becomes active, so this can come while the
        // user is still in the middle of an entry.
        Q_EMIT offsetBoxLeft(box);
        return false;
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
            Q_EMIT deleteKeyReleased();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool SavedLabelsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == smallOffset_ || watched == largeOffset_)
        return filterOffsetBox(static_cast<QLineEdit *>(watched), event);
    // A held key can produce a series of releases marked as auto-repeat; skipping them gives one
    // request for each time the key is let go.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete
        && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
        Q_EMIT deleteKeyReleased();
        // Using up the event keeps it from travelling on to the window's own keyReleaseEvent,
        // which would emit the signal a second time.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Receives the presses that the focused control leaves unhandled. Escape in an offset box does not
// get this far, as filterOffsetBox takes it.
void SavedLabelsWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape is "Cancel", as in every window of the program that has one.
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The filter sits on the children, not on the window itself, so this covers Delete when the window
// has the focus.
void SavedLabelsWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) {
        Q_EMIT deleteKeyReleased();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

// A call to close() from code arrives here as well and is refused in the same way, so the window
// has to be put away with hide().
void SavedLabelsWindow::closeEvent(QCloseEvent *event)
{
    // The controller hides the window itself once the menus are given back.
    event->ignore();
    Q_EMIT closeRequested();
}

} // namespace tw
