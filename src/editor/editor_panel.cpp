/*
 * Builds the editor panel, a row with the template list and command buttons above the field
 * editor, and turns what the user does there into signals. The panel carries out no command
 * itself: clicks and list choices are passed on, and a load request carries no name, so its
 * receiver reads the list's text. Changes made to the list by code are kept silent, which leaves
 * the user as the only source of load requests. The widgets are children of the panel, and Qt
 * deletes them with it.
 */
#include "editor/editor_panel.h"

#include "editor/field_editor.h"
#include "editor/label_canvas.h"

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

// A twip is 1/1440 of an inch, so this is about 2.01 inches (2895 / 1440).
constexpr int templateListWidthTwips = 2895;

QPushButton *commandButton(const QString &caption, const QString &tooltip, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    if (!tooltip.isEmpty())
        b->setToolTip(tooltip);
    return b;
}

} // namespace

TemplateList::TemplateList(QWidget *parent) : QComboBox(parent)
{
    // Must come first: a combo box has no line edit until it is editable, and the calls below use
    // it.
    setEditable(true);
    // Without this, Enter would add the typed text to the list as a new entry.
    setInsertPolicy(QComboBox::NoInsert);
    // The built-in completer would finish a typed name by itself, and Enter would then load a
    // template the user had not typed in full.
    setCompleter(nullptr);
    setMaxVisibleItems(20);
    setToolTip(QStringLiteral("Select Label from List"));
    setAccessibleName(QStringLiteral("template list"));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    setFixedWidth(pixelsFromTwips(templateListWidthTwips));
    // Leaving the box would otherwise choose an entry equal to the typed text and load it.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    lineEdit()->installEventFilter(this);
    // The filter sits on the line edit and on the box, so Enter is caught whichever of them
    // receives the key.
    installEventFilter(this);
    // activated comes only from a choice by the user, also when the current entry is chosen again,
    // and not from setCurrentIndex.
    connect(this, &QComboBox::activated, this, [this](int) { Q_EMIT loadRequested(); });
}

void TemplateList::setNames(const QStringList &sortedNames)
{
    // Refilling wipes the text, so it is saved first and put back at the end, even when the new
    // names no longer include it.
    const QString kept = text();
    const QSignalBlocker block(this);
    clear();
    addItems(sortedNames);
    // Adding entries to an empty box selects the first one; this takes that back before the kept
    // text returns.
    setCurrentIndex(-1);
    setText(kept);
}

QString TemplateList::text() const
{
    return lineEdit()->text();
}

void TemplateList::setText(const QString &text)
{
    const QSignalBlocker block(this);
    // The index is -1 for a text that is not listed. Setting it empties the line edit, which is
    // why the text is written afterwards.
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(index);
    lineEdit()->setText(text);
}

// By default the wheel moves a combo box to the next entry and reports it as chosen, which would
// load a template by mere scrolling.
void TemplateList::wheelEvent(QWheelEvent *event)
{
    // Passed on to the window around the list, which may scroll with it.
    event->ignore();
}

bool TemplateList::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is swallowed after its one signal; passed on, the combo box could report a choice as
    // well and the load would be asked for twice. Other keys take their usual way.
    if ((watched == lineEdit() || watched == this) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT loadRequested();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

EditorPanel::EditorPanel(LabelSession &session, const Platform &platform, const QString &workingFolder, QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("editor panel"));
    setAutoFillBackground(true);

    templateList_ = new TemplateList(this);
    selectTemplate_ = commandButton(QStringLiteral("Click Here to Select Template"),
                                    QStringLiteral("View All Templates and select one to edit."), this);
    // The template browser it opens is not there yet.
    selectTemplate_->hide();
    saveTemplate_ = commandButton(QStringLiteral("Save Template"), QString(), this);
    // Stays disabled until EditorController::showLoadedLabel enables it, as there is no template
    // to save before the first load.
    saveTemplate_->setEnabled(false);
    utilities_ = commandButton(QStringLiteral("Utilities"), QStringLiteral("Various Utilities"), this);
    exit_ = commandButton(QStringLiteral("Exit"), QStringLiteral("Exit Application"), this);
    exit_->hide();

    plainMarker_ = new QLabel(QStringLiteral(">><<"), this);
    plainMarker_->setAccessibleName(QStringLiteral("plain picture marker"));
    plainMarker_->setToolTip(QStringLiteral("The picture of this template is not scrambled."));
    QFont small = plainMarker_->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    small.setBold(true);
    plainMarker_->setFont(small);
    plainMarker_->setStyleSheet(QStringLiteral("color: red;"));
    plainMarker_->hide();

    fieldEditor_ = new FieldEditor(session, platform, workingFolder, this);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(templateList_);
    top->addWidget(selectTemplate_);
    top->addWidget(plainMarker_);
    // The stretch pushes the buttons after it to the right edge. Hidden widgets take no room in
    // the row.
    top->addStretch(1);
    top->addWidget(saveTemplate_);
    top->addWidget(utilities_);
    top->addWidget(exit_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(top);
    // The factor of 1 gives the field editor all the spare height, so the row above keeps its own.
    layout->addWidget(fieldEditor_, 1);

    // Signals are joined directly to the panel's own, so the outside connects to the panel and
    // need not know its widgets.
    connect(templateList_, &TemplateList::loadRequested, this, &EditorPanel::loadRequested);
    connect(selectTemplate_, &QPushButton::clicked, this, &EditorPanel::selectTemplateRequested);
    connect(saveTemplate_, &QPushButton::clicked, this, &EditorPanel::saveTemplateRequested);
    connect(utilities_, &QPushButton::clicked, this, &EditorPanel::utilitiesRequested);
    connect(exit_, &QPushButton::clicked, this, &EditorPanel::exitRequested);

    // Tab would otherwise follow the order of creation and pass through the buttons before it
    // reached the fields.
    setTabOrder(templateList_, fieldEditor_);
}

void EditorPanel::setPlainPictureMarkerShown(bool shown)
{
    plainMarker_->setVisible(shown);
}

} // namespace tw
