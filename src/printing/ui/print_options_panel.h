#pragma once

// The print-options panel: it covers the editor panel and shows the positions of the label's
// sheet, the vertical offset and the print choices. It draws a PrintOptionsState and changes
// it on the user's clicks; printing and closing are the controller's, reached by signals.

#include "platform/ui/window_guard.h"

#include "printing/print_options.h"

#include <QAbstractButton>
#include <QList>
#include <QRectF>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tw {

// One position of a sheet: blue when chosen, white when not. It is a checkable button, so
// that the keyboard, a screen reader and its toggle action see and change the choice as its
// checked state.
class PositionCell : public QAbstractButton
{
    Q_OBJECT
public:
    PositionCell(int position, QWidget *parent = nullptr);
    int position() const { return position_; }
    // Shows the choice without telling it as the user's.
    void setChosen(bool chosen);
    bool chosen() const { return isChecked(); }
    // The colour the cell shows, as the program's 24-bit value (16711680 blue, 16777215 white).
    qint64 shownColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int position_;
};

// An up- or down-pointing triangle. Each click is a step; a double-click delivers its first
// click and then the double-click, which presses the button again, so it moves two steps.
class ArrowButton : public QAbstractButton
{
    Q_OBJECT
public:
    ArrowButton(bool up, QWidget *parent = nullptr);
    QSize sizeHint() const override;

Q_SIGNALS:
    void stepped();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool up_;
};

// The positions of the chosen sheet, each cell where its sticker lies on the paper (scaled
// to the space the grid has), so that any stock shows as it is: two columns of ten or six,
// three of ten, uneven rows.
class PositionGrid : public QWidget
{
    Q_OBJECT
public:
    explicit PositionGrid(QWidget *parent = nullptr);

    // `count` cells for the first positions of `stock` (its stickers in position order).
    void setStock(const SheetStock &stock, int count);
    int cellCount() const { return int(cells_.size()); }
    PositionCell &cell(int position) { return *cells_[position]; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void cellToggled(int position, bool on);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRectF paperRect() const;
    void placeCells();
    // The arrow keys move between cells as they lie: left and right along the positions, up
    // and down to the nearest cell above or below.
    bool moveFocus(int from, int key);

    QSizeF paper_;
    QList<QRectF> stickers_;
    QList<PositionCell *> cells_;
};

class SheetChooser;

class PrintOptionsPanel : public QWidget
{
    Q_OBJECT
public:
    PrintOptionsPanel(PrintOptionsState &state, bool vardellShown, QWidget *parent = nullptr);

    // Shows the state as it stands (after opening, or a change made elsewhere).
    void refresh();

    // The cells of the chosen sheet's positions, drawn as its stickers lie.
    PositionGrid &grid() { return *grid_; }
    PositionCell &cell(int position) { return grid_->cell(position); }
    SheetChooser &sheetChooser() { return *sheets_; }
    QLabel &fullSheetText() { return *fullSheet_; }
    QLabel &recommendation() { return *recommendation_; }
    QPushButton &selectAllButton() { return *selectAll_; }
    QPushButton &selectNoneButton() { return *selectNone_; }
    QLineEdit &offsetBox() { return *offsetBox_; }
    ArrowButton &upArrow() { return *up_; }
    ArrowButton &downArrow() { return *down_; }
    QCheckBox &lineBox() { return *line_; }
    QCheckBox &setupBox() { return *setup_; }
    QCheckBox &foldoverBox() { return *foldover_; }
    QPushButton &printNowButton() { return *printNow_; }
    QPushButton &previewButton() { return *preview_; }
    QPushButton &vardellButton() { return *vardell_; }
    QPushButton &exitButton() { return *exit_; }
    QPushButton &helpButton() { return *help_; }
    QPushButton &calibrationButton() { return *calibration_; }

    // The sheets the label may be printed on, the chosen one shown.
    void setStocks(const QList<const SheetStock *> &stocks, const QString &chosen);

Q_SIGNALS:
    void lineChosen(bool on);
    void printNowRequested();
    void previewRequested();
    void stripPrintRequested();
    void exitRequested();
    void helpRequested();
    void stockChosen(const QString &name);
    void calibrationRequested();

private:
    PrintOptionsState &state_;
    SheetChooser *sheets_ = nullptr;
    PositionGrid *grid_ = nullptr;
    // What the grid shows, so that it is laid anew only for another sheet.
    QString gridStock_;
    int gridCount_ = -1;
    QLabel *fullSheet_ = nullptr;
    QLabel *recommendation_ = nullptr;
    QPushButton *selectAll_ = nullptr;
    QPushButton *selectNone_ = nullptr;
    QLineEdit *offsetBox_ = nullptr;
    ArrowButton *up_ = nullptr;
    ArrowButton *down_ = nullptr;
    QCheckBox *line_ = nullptr;
    QCheckBox *setup_ = nullptr;
    QCheckBox *foldover_ = nullptr;
    QPushButton *printNow_ = nullptr;
    QPushButton *preview_ = nullptr;
    QPushButton *vardell_ = nullptr;
    QPushButton *exit_ = nullptr;
    QPushButton *help_ = nullptr;
    QPushButton *calibration_ = nullptr;
};

// "Sending Labels to Printer... Please Wait....." while a sheet is printed: a small window
// without a title bar over the main window.
class PleaseWaitWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PleaseWaitWindow(QWidget *parent = nullptr);
    static QString text();
    // Shows it at its place inside `mainWindow` (left 2500, top 1200 twips).
    void present(QWidget *mainWindow);
};

} // namespace tw
