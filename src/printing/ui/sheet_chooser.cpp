#include "printing/ui/sheet_chooser.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace tw {

SheetChooser::SheetChooser(const QString &caption, QWidget *parent) : QWidget(parent)
{
    caption_ = new QLabel(caption + QLatin1Char(':'), this);
    list_ = new QComboBox(this);
    list_->setAccessibleName(caption);
    showChosenInTip();
    list_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list_->setMinimumContentsLength(18);
    caption_->setBuddy(list_);
    caption_->setAccessibleName(caption);
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(QStringLiteral("Search sheets"));
    search_->setAccessibleName(QStringLiteral("Search ") + caption.toLower() + QLatin1Char('s'));
    search_->setClearButtonEnabled(true);
    search_->setToolTip(QStringLiteral("Type part of a sheet's name to narrow the list; Enter chooses the first "
                                       "sheet found, Down opens the list."));
    search_->installEventFilter(this);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption_, 0, 0);
    layout->addWidget(list_, 0, 1);
    layout->addWidget(search_, 1, 1);
    layout->setColumnStretch(1, 1);

    connect(search_, &QLineEdit::textChanged, this, [this] { fill(); });
    connect(list_, &QComboBox::currentIndexChanged, this, [this] { showChosenInTip(); });
    connect(list_, &QComboBox::activated, this, [this](int index) {
        const QString name = list_->itemData(index).toString();
        if (name.isEmpty() || name == chosen_)
            return;
        chosen_ = name;
        Q_EMIT chosenChanged(name);
    });
}

void SheetChooser::setListName(const QString &name)
{
    // On Linux a list is heard by its caption and its chosen entry, not by its own name.
    list_->setAccessibleName(name);
    caption_->setAccessibleName(name);
}

void SheetChooser::showEntriesWhole(int widest)
{
    widest_ = widest;
    fitWidth();
}

void SheetChooser::fitWidth()
{
    if (widest_ <= 0)
        return;
    int text = 0;
    for (const Entry &entry : std::as_const(entries_))
        text = std::max(text, list_->fontMetrics().horizontalAdvance(entry.text));
    // The frame and the arrow around the text, as the list's style draws them.
    QStyleOptionComboBox option;
    option.initFrom(list_);
    option.editable = false;
    const QSize whole = list_->style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                         QSize(text, list_->fontMetrics().height()), list_);
    list_->setMinimumWidth(std::min(whole.width(), widest_));
}

void SheetChooser::showChosenInTip()
{
    // The entry read whole, however narrow the closed list.
    const QString about = QStringLiteral("The sheet of labels to print on.");
    const QString shown = list_->currentText();
    list_->setToolTip(shown.isEmpty() ? about : shown + QLatin1Char('\n') + about);
}

QString SheetChooser::entryText(const SheetStock &stock)
{
    // name, paper, sticker size, count, as the stock list has them.
    const QStringList fields = stockListLine(stock).split(QLatin1Char('\t'));
    if (fields.size() < 4)
        return stock.name;
    return QStringLiteral("%1 (%2, %3, %4 labels)").arg(fields[0], fields[1], fields[2], fields[3]);
}

void SheetChooser::setStocks(const QList<const SheetStock *> &stocks, const QString &chosen)
{
    entries_.clear();
    for (const SheetStock *stock : stocks)
        entries_.append({stock->name, entryText(*stock)});
    chosen_ = chosen;
    fill();
    fitWidth();
}

bool SheetChooser::eventFilter(QObject *watched, QEvent *event)
{
    // The keys are taken here, before the line edit passes Enter on to the window, whose
    // default button would print.
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            chooseFirstFound();
            return true;
        case Qt::Key_Down:
            list_->setFocus(Qt::TabFocusReason);
            list_->showPopup();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QStringList SheetChooser::searchWords() const
{
    return search_->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool SheetChooser::matchesSearch(const QString &text, const QStringList &words)
{
    for (const QString &word : words) {
        if (!text.contains(word, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

void SheetChooser::chooseFirstFound()
{
    // The chosen sheet is kept in the list whether or not it was found: the first found is the
    // first entry the search itself matches.
    const QStringList words = searchWords();
    for (const Entry &entry : std::as_const(entries_)) {
        if (!matchesSearch(entry.text, words))
            continue;
        list_->setCurrentIndex(list_->findData(entry.name));
        if (entry.name != chosen_) {
            chosen_ = entry.name;
            Q_EMIT chosenChanged(entry.name);
        }
        return;
    }
}

int SheetChooser::shownCount() const
{
    return list_->count();
}

void SheetChooser::fill()
{
    const QSignalBlocker quiet(list_);
    list_->clear();
    const QStringList words = searchWords();
    for (const Entry &entry : std::as_const(entries_)) {
        // The chosen one stays in the list, so that the list always shows what prints.
        if (matchesSearch(entry.text, words) || entry.name == chosen_)
            list_->addItem(entry.text, entry.name);
    }
    list_->setCurrentIndex(list_->findData(chosen_));
    showChosenInTip();
}

} // namespace tw
