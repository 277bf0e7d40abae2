/*
 * Builds the panel beside the canvas and turns what the user does in it into parameterless
 * signals, leaving the work to whoever is connected. The pull-down list reports Enter and a picked
 * entry as the same load request, and its names or text can be replaced from code without raising
 * one. The constructor makes the widgets first, then nests them in layouts, relays their signals
 * and finally chains the Tab order, which continues from where the field editor's own chain ends.
 * The saved-for-later mark follows the session directly; the label buttons and the plain-picture
 * marker wait for calls from outside.
 */
#include "editor/ui/editor_panel.h"

#include "editor/ui/centre_control.h"
#include "editor/ui/field_editor.h"
#include "editor/ui/label_canvas.h"
#include "editor/ui/label_look_buttons.h"
#include "editor/ui/panel_buttons.h"
#include "document/label_document.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace tw {

namespace {

// At 1440 twips to the inch this is just over two inches, turned into pixels where the width is
// set.
constexpr int templateListWidthTwips = 2895;

QPushButton *commandButton(const QString &caption, const QString &tooltip, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    // Spelled as the caption reads aloud: a screen reader would otherwise pause for each of
    // the spaces some captions carry.
    b->setAccessibleName(caption.simplified());
    // In a dialog, an auto-default button could be pressed by Enter typed in another widget.
    b->setAutoDefault(false);
    if (!tooltip.isEmpty())
        b->setToolTip(tooltip);
    return b;
}

} // namespace

TemplateList::TemplateList(QWidget *parent) : QComboBox(parent)
{
    // This creates the line edit, so it has to come before the completer is removed and before
    // lineEdit() is used below.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(20);
    setToolTip(QStringLiteral("Select Label from List"));
    setAccessibleName(QStringLiteral("template list"));
    // The box a name is typed into is heard on its own, apart from the list.
    lineEdit()->setAccessibleName(QStringLiteral("template name"));
    // With this policy the size hint comes from the minimum length below and not from the longest
    // template name, so a refill of the list does not change it.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    setFixedWidth(pixelsFromTwips(templateListWidthTwips));
    // Leaving the box would otherwise choose an entry equal to the typed text and load it.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    // Both objects are watched because a key press can arrive at the box or at the list around it.
    // The filter consumes Enter at the first of them, so one press gives one request.
    lineEdit()->installEventFilter(this);
    installEventFilter(this);
    // The activated signal comes from a user's choice, even of the entry already current, and not
    // from setCurrentIndex(). Code that sets the list therefore loads nothing.
    connect(this, &QComboBox::activated, this, [this](int) { Q_EMIT loadRequested(); });
}

// Replaces the entries while keeping what the box shows, even a half-typed name. If the box says
// "Rose" and the new names lack it, "Rose" stays in the box with no entry current.
void TemplateList::setNames(const QStringList &sortedNames)
{
    // Read before clear(), which empties the box along with the entries.
    const QString kept = text();
    const QSignalBlocker block(this);
    clear();
    addItems(sortedNames);
    // Filling an empty combo box can make its first entry current, which would put that name in
    // the box.
    setCurrentIndex(-1);
    // The blocker inside setText() restores the state it found, so signals stay blocked until this
    // function returns.
    setText(kept);
}

QString TemplateList::text() const
{
    return lineEdit()->text();
}

// Shows the text whether or not an entry matches it. The match is exact and minds case: with
// "Rose" in the list, "rose" leaves no entry current but is still shown as given.
void TemplateList::setText(const QString &text)
{
    const QSignalBlocker block(this);
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(index);
    // Must follow setCurrentIndex(), which overwrites the box with the entry's name, or with
    // nothing for index -1.
    lineEdit()->setText(text);
}

void TemplateList::wheelEvent(QWheelEvent *event)
{
    // Passed on to the window around the list, which may scroll with it.
    event->ignore();
}

bool TemplateList::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == lineEdit() || watched == this) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return is the main key and Enter the one on the keypad; both count.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT loadRequested();
            // Taking the key here keeps the combo box from running its own handling of Enter after
            // the request.
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

// The widgets are children of the panel, which deletes them. Messages and folder are passed
// straight on to the field editor; the session is also used here for the saved-for-later mark.
EditorPanel::EditorPanel(LabelSession &session, MessageBoxes &messages, const WorkingFolder &folder, QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("editor panel"));
    setAutoFillBackground(true);

    templateList_ = new TemplateList(this);
    selectTemplate_ = commandButton(QStringLiteral("Click Here to Select Template"),
                                    QStringLiteral("View All Templates and select one to edit."), this);
    amp_ = commandButton(QStringLiteral("Amp"), QStringLiteral("Find an Ampico label with the Ampico Wizard."), this);
    saveTemplate_ = commandButton(QStringLiteral("Save Template"), QString(), this);
    // setLabelCommandsEnabled() does not cover this button, so it stays grey until someone enables
    // it through saveTemplateButton().
    saveTemplate_->setEnabled(false);
    utilities_ = commandButton(QStringLiteral("Utilities"), QStringLiteral("Various Utilities"), this);
    exit_ = commandButton(QStringLiteral("Exit"), QStringLiteral("Exit Application"), this);
    // Hidden, it takes no room in its column, but it keeps its connection and its place in the Tab
    // order, so showing it is enough to bring it into use.
    exit_->hide();
    printLabel_ = commandButton(QStringLiteral("Print             Label"), QStringLiteral("Print this label Now."), this);
    saveForLater_ = commandButton(QStringLiteral("Save to Print Later"),
                                  QStringLiteral("Save this label to be printed at a later time."), this);
    savedLabels_ = commandButton(QStringLiteral("Print/Edit  Saved Labels"),
                                 QStringLiteral("Print or Edit the labels you have previously saved."), this);
    onlineUpdates_ = commandButton(QStringLiteral("Online Updates"),
                                   QStringLiteral("Connect to the Internet and check for updated software and new or "
                                                  "modified templates."),
                                   this);
    // Printing and saving need a label on the canvas.
    printLabel_->setEnabled(false);
    saveForLater_->setEnabled(false);

    savedMark_ = new QLabel(QStringLiteral("*"), this);
    savedMark_->setAccessibleName(QStringLiteral("saved for later mark"));
    savedMark_->setToolTip(QStringLiteral("This label has been saved to be printed later."));
    QFont large = savedMark_->font();
    // Scaled from the inherited font so that the mark follows the application's text size: 9
    // points become 22.5.
    large.setPointSizeF(large.pointSizeF() * 2.5);
    large.setBold(true);
    savedMark_->setFont(large);
    savedMark_->setStyleSheet(QStringLiteral("color: blue;"));
    keepPlaceWhenHidden(savedMark_);
    // The signal reports later changes only, so the present state has to be read once here.
    savedMark_->setVisible(session.savedForLaterMark());
    connect(&session, &LabelSession::savedForLaterMarkChanged, savedMark_, &QLabel::setVisible);

    lookButtons_ = new LabelLookButtons(this);

    plainMarker_ = new QLabel(QStringLiteral(">><<"), this);
    plainMarker_->setAccessibleName(QStringLiteral("plain picture marker"));
    plainMarker_->setToolTip(QStringLiteral("The picture of this template is not scrambled."));
    QFont small = plainMarker_->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    small.setBold(true);
    plainMarker_->setFont(small);
    plainMarker_->setStyleSheet(QStringLiteral("color: red;"));
    plainMarker_->hide();

    fieldEditor_ = new FieldEditor(session, messages, folder, this);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(templateList_);
    top->addWidget(selectTemplate_);
    top->addWidget(amp_);
    top->addWidget(plainMarker_);
    // The stretch takes the spare width and keeps the template controls together at the left.
    top->addStretch(1);

    // The label's commands under the field editor: its look on the left, printing and saving
    // in the middle, the template and the program on the right.
    auto *saving = new QHBoxLayout;
    saving->setSpacing(2);
    // The button takes the spare width of the row, while the mark gets just what it asks for.
    saving->addWidget(saveForLater_, 1);
    saving->addWidget(savedMark_);
    auto *printing = new QVBoxLayout;
    printing->setSpacing(4);
    printing->addWidget(printLabel_);
    printing->addLayout(saving);
    printing->addWidget(savedLabels_);
    printing->addStretch(1);
    auto *program = new QVBoxLayout;
    program->setSpacing(4);
    program->addWidget(saveTemplate_);
    program->addWidget(onlineUpdates_);
    program->addWidget(utilities_);
    program->addWidget(exit_);
    program->addStretch(1);
    auto *commands = new QHBoxLayout;
    commands->setContentsMargins(0, 0, 0, 0);
    commands->addWidget(lookButtons_);
    commands->addLayout(printing);
    commands->addLayout(program);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(top);
    // The field editor alone has a stretch factor, so extra height goes to it and not to the rows
    // above and below.
    layout->addWidget(fieldEditor_, 1);
    layout->addLayout(commands);

    // Signals are connected to signals here. The checked flag that clicked carries is dropped,
    // since the panel's signals take no arguments.
    connect(templateList_, &TemplateList::loadRequested, this, &EditorPanel::loadRequested);
    connect(selectTemplate_, &QPushButton::clicked, this, &EditorPanel::selectTemplateRequested);
    connect(amp_, &QPushButton::clicked, this, &EditorPanel::ampRequested);
    connect(saveTemplate_, &QPushButton::clicked, this, &EditorPanel::saveTemplateRequested);
    connect(utilities_, &QPushButton::clicked, this, &EditorPanel::utilitiesRequested);
    connect(exit_, &QPushButton::clicked, this, &EditorPanel::exitRequested);
    connect(printLabel_, &QPushButton::clicked, this, &EditorPanel::printLabelRequested);
    connect(saveForLater_, &QPushButton::clicked, this, &EditorPanel::saveForLaterRequested);
    connect(savedLabels_, &QPushButton::clicked, this, &EditorPanel::savedLabelsRequested);
    connect(onlineUpdates_, &QPushButton::clicked, this, &EditorPanel::onlineUpdatesRequested);

    QWidget::setTabOrder(templateList_, selectTemplate_);
    QWidget::setTabOrder(selectTemplate_, amp_);
    QWidget::setTabOrder(amp_, fieldEditor_);
    // After the field editor's own controls the label's commands follow, as they stand.
    QWidget *previous = fieldEditor_->centreControl().button();
    // Each call places one widget directly after the previous one, so the pairs must run from
    // front to back. Disabled buttons and the hidden "Exit" keep their places and are skipped by
    // Tab until they can be used.
    for (QWidget *next : std::initializer_list<QWidget *>{
             &lookButtons_->colorButton(), &lookButtons_->textureButton(), &lookButtons_->textColorButton(),
             &lookButtons_->sigButton(), printLabel_, saveForLater_, savedLabels_, saveTemplate_, onlineUpdates_,
             utilities_, exit_}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

// Starts out as false in the constructor, since there is no label yet.
void EditorPanel::setLabelCommandsEnabled(bool enabled)
{
    printLabel_->setEnabled(enabled);
    saveForLater_->setEnabled(enabled);
}

void EditorPanel::setPlainPictureMarkerShown(bool shown)
{
    plainMarker_->setVisible(shown);
}

} // namespace tw
