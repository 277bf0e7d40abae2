#include "editor/ui/font_style_panel.h"

#include "document/label_document.h"
#include "editor/field_commands.h"
#include "editor/field_rules.h"
#include "editor/ui/panel_buttons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace tw {

namespace {

const QColor styleOnColor(192, 255, 192);
constexpr FontStyle styles[3] = {FontStyle::Bold, FontStyle::Italic, FontStyle::Underline};

} // namespace

FontStylePanel::FontStylePanel(FieldCommands &commands, QWidget *parent) : QWidget(parent), commands_(commands)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);

    fontHeader_ = new QLabel(QStringLiteral("Available Fonts"), this);
    fontList_ = new QListWidget(this);
    fontList_->setToolTip(QStringLiteral("Select FONT"));
    fontList_->setAccessibleName(QStringLiteral("font list"));
    fontList_->setObjectName(QStringLiteral("fontList"));
    fontList_->setSelectionMode(QAbstractItemView::SingleSelection);
    fontList_->setFixedHeight(fontList_->fontMetrics().lineSpacing() * 7 + 8);
    fontHeader_->setBuddy(fontList_);
    connect(fontList_, &QListWidget::currentRowChanged, this, &FontStylePanel::onFontRowChanged);
    // A click on the entry that is chosen already still chooses it: the field's font may
    // be one the list does not hold.
    connect(fontList_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (!updating_ && item)
            commands_.chooseFont(item->text());
    });

    specialHeader_ = new QLabel(QStringLiteral("Special Characters"), this);
    specialList_ = new QListWidget(this);
    specialList_->setToolTip(QStringLiteral("Select Special Character"));
    specialList_->setAccessibleName(QStringLiteral("special-character list"));
    specialList_->setObjectName(QStringLiteral("specialList"));
    specialList_->setFlow(QListView::LeftToRight);
    specialList_->setWrapping(true);
    specialList_->setResizeMode(QListView::Adjust);
    specialList_->setMovement(QListView::Static);
    specialList_->setUniformItemSizes(true);
    const int cell = specialList_->fontMetrics().height() + 6;
    specialList_->setGridSize(QSize(cell, cell));
    specialList_->setFixedSize(cell * 8 + 24, fontList_->height());
    specialList_->installEventFilter(this);
    specialHeader_->setBuddy(specialList_);
    connect(specialList_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (item)
            Q_EMIT specialCharacterChosen(item->text());
    });

    grid->addWidget(fontHeader_, 0, 0);
    grid->addWidget(specialHeader_, 0, 1);
    grid->addWidget(fontList_, 1, 0);
    grid->addWidget(specialList_, 1, 1);

    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    const char *const captions[3] = {"B", "I", "U"};
    const char *const tips[3] = {"Toggel BOLD Font", "Togglel ITALIC Font", "Toggle Font UNDERLINE"};
    for (int k = 0; k < 3; ++k) {
        auto *b = new QPushButton(QString::fromLatin1(captions[k]), this);
        b->setToolTip(QString::fromLatin1(tips[k]));
        b->setAccessibleName(QString::fromLatin1(captions[k]));
        b->setObjectName(QStringLiteral("style%1").arg(QLatin1String(captions[k])));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 8);
        QFont f = b->font();
        f.setBold(k == 0);
        f.setItalic(k == 1);
        f.setUnderline(k == 2);
        b->setFont(f);
        connect(b, &QPushButton::clicked, this, [this, k] { toggleStyle(k); });
        styleButtons_[k] = b;
        row->addWidget(b);
    }
    centreLinesButton_ = new QToolButton(this);
    centreLinesButton_->setAccessibleName(QStringLiteral("centre-lines button"));
    centreLinesButton_->setObjectName(QStringLiteral("centreLinesButton"));
    leftLinesButton_ = new QToolButton(this);
    leftLinesButton_->setAccessibleName(QStringLiteral("left-lines button"));
    leftLinesButton_->setObjectName(QStringLiteral("leftLinesButton"));
    for (QToolButton *b : {centreLinesButton_, leftLinesButton_}) {
        b->setCheckable(true);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setIconSize(QSize(20, 20));
        row->addWidget(b);
    }
    connect(centreLinesButton_, &QToolButton::clicked, this, [this] { chooseAlignment(true); });
    connect(leftLinesButton_, &QToolButton::clicked, this, [this] { chooseAlignment(false); });
    showAlignmentLooks(true);
    row->addStretch(1);
    grid->addLayout(row, 2, 0, 1, 2);
}

void FontStylePanel::setFontNames(const QStringList &sortedNames)
{
    ++updating_;
    fontList_->clear();
    fontList_->addItems(sortedNames);
    --updating_;
}

void FontStylePanel::fillSpecialCharacters()
{
    specialList_->clear();
    for (const QString &c : specialCharacters()) {
        auto *item = new QListWidgetItem(c, specialList_);
        item->setTextAlignment(Qt::AlignCenter);
    }
}

void FontStylePanel::setLabelLoaded(bool loaded)
{
    fontList_->setEnabled(loaded);
    specialHeader_->setEnabled(loaded);
    if (!loaded) {
        for (QPushButton *b : styleButtons_)
            b->setEnabled(false);
        centreLinesButton_->setEnabled(false);
        leftLinesButton_->setEnabled(false);
        specialList_->setEnabled(false);
    }
}

void FontStylePanel::showField(const TextField &field)
{
    for (QPushButton *b : styleButtons_)
        b->setEnabled(true);
    centreLinesButton_->setEnabled(true);
    leftLinesButton_->setEnabled(true);
    specialList_->setEnabled(true);
    showAlignmentLooks(field.alignment == int(Alignment::Centre));
    showStyleLooks(field);

    const QList<QListWidgetItem *> matches = fontList_->findItems(field.fontName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!matches.isEmpty()) {
        // Moving the choice to the field's own font is no choice of a font: it changes nothing.
        ++updating_;
        fontList_->setCurrentItem(matches.first());
        fontList_->scrollToItem(matches.first());
        --updating_;
    }
}

QList<QWidget *> FontStylePanel::styleTabOrder() const
{
    QList<QWidget *> order{fontList_};
    for (QPushButton *b : styleButtons_)
        order.append(b);
    order << centreLinesButton_ << leftLinesButton_;
    return order;
}

QWidget *FontStylePanel::specialList() const
{
    return specialList_;
}

void FontStylePanel::onFontRowChanged(int row)
{
    if (updating_ || row < 0)
        return;
    commands_.chooseFont(fontList_->item(row)->text());
}

void FontStylePanel::toggleStyle(int which)
{
    if (!commands_.toggleStyle(styles[which])) {
        // Nothing to toggle: the button keeps its look.
        styleButtons_[which]->setChecked(!styleButtons_[which]->isChecked());
        return;
    }
    showStyleLooks(*commands_.editedField());
}

void FontStylePanel::showStyleLooks(const TextField &field)
{
    const bool on[3] = {field.bold, field.italic, field.underline};
    for (int k = 0; k < 3; ++k) {
        QPushButton *b = styleButtons_[k];
        b->setChecked(on[k]);
        if (on[k]) {
            QPalette palette = b->palette();
            palette.setColor(QPalette::Button, styleOnColor);
            b->setPalette(palette);
        } else {
            b->setPalette(QPalette());
        }
    }
}

void FontStylePanel::showAlignmentLooks(bool centred)
{
    centreLinesOn_ = centred;
    centreLinesButton_->setChecked(centred);
    leftLinesButton_->setChecked(!centred);
    centreLinesButton_->setIcon(panel_pictures::alignmentLines(true, centred));
    leftLinesButton_->setIcon(panel_pictures::alignmentLines(false, !centred));
}

void FontStylePanel::chooseAlignment(bool centred)
{
    if (centred == centreLinesOn_) {
        // A button in its "on" look does nothing; the click must not take the look away.
        showAlignmentLooks(centreLinesOn_);
        return;
    }
    showAlignmentLooks(centred);
    commands_.setLineAlignment(centred);
}

bool FontStylePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != specialList_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keyboard's way of choosing the character the list stands on.
        if (QListWidgetItem *item = specialList_->currentItem())
            Q_EMIT specialCharacterChosen(item->text());
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return false;
    default:
        // Typing into the list is discarded: it would otherwise jump to a character.
        return true;
    }
}

} // namespace tw
