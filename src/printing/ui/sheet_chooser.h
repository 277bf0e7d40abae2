#pragma once

// The "Sheet" chooser of the print options and the saved-label window: the stocks a label
// may be printed on, in a list that a search box beside it narrows (the installed database
// holds well over a thousand), the one chosen always among those shown. In the search box,
// Enter chooses the first sheet found and Down opens the list.

#include "platform/ui/window_guard.h"

#include "printing/sheet_stock.h"

#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace tw {

class SheetChooser : public QWidget
{
    Q_OBJECT
public:
    // `caption` names the list ("Sheet"); the search box is named after it.
    explicit SheetChooser(const QString &caption, QWidget *parent = nullptr);

    // The stocks offered, in order, and the one shown chosen.
    void setStocks(const QList<const SheetStock *> &stocks, const QString &chosen);
    QString chosen() const { return chosen_; }
    // How many stocks the list shows now (the search narrows it).
    int shownCount() const;

    // The list's name, which a screen reader also hears from the caption beside it.
    void setListName(const QString &name);
    // The closed list made wide enough to show its longest entry whole, up to `widest` pixels;
    // a window with the room calls it. The list's tooltip names the chosen entry whole either way.
    void showEntriesWhole(int widest);

    QComboBox &list() { return *list_; }
    QLineEdit &search() { return *search_; }

    // How a stock reads in the list: "Avery L7165 (A4, 99.1 x 67.7 mm, 8 labels)".
    static QString entryText(const SheetStock &stock);

Q_SIGNALS:
    // The user chose another stock (never sent for setStocks()).
    void chosenChanged(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();
    QStringList searchWords() const;
    static bool matchesSearch(const QString &text, const QStringList &words);
    void chooseFirstFound();
    void fitWidth();
    void showChosenInTip();

    struct Entry
    {
        QString name;
        QString text;
    };
    QList<Entry> entries_;
    QString chosen_;
    int widest_ = 0;
    QLabel *caption_ = nullptr;
    QLineEdit *search_ = nullptr;
    QComboBox *list_ = nullptr;
};

} // namespace tw
