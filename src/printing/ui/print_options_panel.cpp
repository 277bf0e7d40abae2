/*
 * Shows the print choices for a label and carries the user's clicks back into a PrintOptionsState
 * that it holds by reference. A cell, select button or arrow changes the state first; refresh()
 * then copies the whole state back onto the controls, with their signals blocked so that showing a
 * value never counts as choosing it. The grid turns a sheet's sticker rectangles, kept in twips,
 * into buttons scaled to its own size, and reports a toggled button by its position. Printing,
 * leaving, help, calibration and the choice of a sheet leave the panel as signals only. The small
 * wait window stands apart: a fixed message that the caller places and hides.
 */
#include "printing/ui/print_options_panel.h"

#include "document/label_document.h"
#include "printing/ui/sheet_chooser.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

// Packed with blue in the highest of three bytes: 16711680 is 255 * 65536, so green and red are 0.
// Read as the usual 0xRRGGBB, the same number would be red.
constexpr qint64 chosenColor = 16711680;    // blue
constexpr qint64 notChosenColor = 16777215; // white

// Takes the number apart channel by channel, because QColor's own integer constructor would read
// it as 0xRRGGBB and swap red and blue.
QColor colorOf(qint64 value)
{
    return QColor(colorRed(value), colorGreen(value), colorBlue(value));
}

// The parent owns the button. The caption doubles as the accessible name, so a caption that reads
// badly aloud needs another name set afterwards, as the help button does.
QPushButton *button(const QString &caption, const QString &tip, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

QCheckBox *checkBox(const QString &caption, const QString &tip, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent);
    c->setAccessibleName(caption);
    if (!tip.isEmpty())
        c->setToolTip(tip);
    return c;
}

} // namespace

// ---- PositionCell --------------------------------------------------------------------------

PositionCell::PositionCell(int position, QWidget *parent) : QAbstractButton(parent), position_(position)
{
    // Heard as the sheet numbers its stickers: from 1 at the top left.
    setAccessibleName(QStringLiteral("position %1").arg(position + 1));
    // The checked state is the cell's only record of the choice; a click or the space key flips it
    // and emits toggled().
    setCheckable(true);
    // A cell must be able to take the focus, since the grid sees arrow keys only as key presses
    // sent to a focused cell.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void PositionCell::setChosen(bool chosen)
{
    // Without the blocker setChecked() would emit toggled(), which runs through the grid to the
    // panel and calls refresh() from within refresh(). The repaint is no signal and still happens.
    const QSignalBlocker quiet(this);
    setChecked(chosen);
}

qint64 PositionCell::shownColor() const
{
    return isChecked() ? chosenColor : notChosenColor;
}

// Not what sizes a cell in the grid: there is no layout there, and placeCells() sets the geometry
// from the sticker.
QSize PositionCell::sizeHint() const
{
    return QSize(44, 22);
}

void PositionCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A one-pixel pen draws the right and bottom edges one pixel past the rectangle. For a 44 x 22
    // cell the box is 43 x 21, and the border lands on the last visible column and row.
    const QRect box = rect().adjusted(0, 0, -1, -1);
    p.fillRect(box, colorOf(shownColor()));
    p.setPen(QPen(Qt::black));
    p.drawRect(box);
    // The keyboard's place: a dashed black frame inside the border, seen on white and on blue.
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(box.adjusted(2, 2, -2, -2));
    }
}

// ---- ArrowButton ---------------------------------------------------------------------------

ArrowButton::ArrowButton(bool up, QWidget *parent) : QAbstractButton(parent), up_(up)
{
    setAccessibleName(up ? QStringLiteral("up button") : QStringLiteral("down button"));
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, &ArrowButton::stepped);
}

QSize ArrowButton::sizeHint() const
{
    return QSize(22, 16);
}

void ArrowButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin of 3 leaves room for the focus frame; at the hinted 22 x 16 the triangle fills 16
    // x 10.
    const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
    QPainterPath triangle;
    if (up_) {
        triangle.moveTo(r.center().x(), r.top());
        triangle.lineTo(r.right(), r.bottom());
        triangle.lineTo(r.left(), r.bottom());
    } else {
        triangle.moveTo(r.left(), r.top());
        triangle.lineTo(r.right(), r.top());
        triangle.lineTo(r.center().x(), r.bottom());
    }
    triangle.closeSubpath();
    p.fillPath(triangle, isDown() ? Qt::darkGray : Qt::black);
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// ---- PositionGrid --------------------------------------------------------------------------

PositionGrid::PositionGrid(QWidget *parent) : QWidget(parent)
{
    setToolTip(QStringLiteral("Click on desired lcoation to Print."));
    setAccessibleName(QStringLiteral("label positions"));
}

void PositionGrid::setStock(const SheetStock &stock, int count)
{
    // The old cells are deleted at once, so a new sheet must not be laid while one of them is
    // still emitting a signal. refresh() comes here only when the sheet's name or count has
    // changed.
    qDeleteAll(cells_);
    cells_.clear();
    stickers_.clear();
    // Paper and stickers stay in twips, so one scale factor serves both and a resize loses no
    // precision.
    paper_ = QSizeF(stock.paper.twips);
    const QList<QRect> stickers = stock.stickers();
    const bool smallSheet = stock.legacy == LegacyStock::Small;
    // Stops at the shorter of the two, so cells_ and stickers_ have equal length and index p means
    // the same position in both. placeCells() and moveFocus() index them on that basis.
    for (int p = 0; p < count && p < stickers.size(); ++p) {
        // As a QRectF, right() is left plus width, the true edge; QRect's right() would be one
        // twip short.
        stickers_.append(QRectF(stickers[p]));
        auto *cell = new PositionCell(p, this);
        if (smallSheet)
            cell->setToolTip(QStringLiteral("Click here to print at this location on page."));
        // QAbstractButton has its own use for the arrow keys, so the grid must catch them before
        // the cell does.
        cell->installEventFilter(this);
        // p is captured by value, so each cell goes on reporting the position it was made for.
        connect(cell, &QAbstractButton::toggled, this, [this, p](bool on) { Q_EMIT cellToggled(p, on); });
        if (!cells_.isEmpty())
            setTabOrder(cells_.back(), cell);
        cells_.append(cell);
        // A child made after its parent is already visible stays hidden until it is shown.
        cell->show();
    }
    // A new sheet need not change the grid's size, so no resize event can be counted on to place
    // the cells or redraw the paper's outline.
    placeCells();
    update();
}

// The grid takes the room the panel has over what its other controls need; a page of cells
// is still clicked at this size.
QSize PositionGrid::sizeHint() const
{
    return QSize(150, 170);
}

QSize PositionGrid::minimumSizeHint() const
{
    return QSize(110, 140);
}

// Fits the paper into the widget without distortion and centres it. Paper of 12240 x 15840 twips
// in a 150 x 170 grid has scales 0.0121 and 0.0106; the smaller wins, giving about 130 x 168
// pixels at left 10, top 1.
QRectF PositionGrid::paperRect() const
{
    if (paper_.isEmpty())
        return QRectF(rect());
    // The 2 pixels taken off leave one on each side for the outline.
    const double scale = std::min((width() - 2) / paper_.width(), (height() - 2) / paper_.height());
    const QSizeF shown = paper_ * scale;
    return QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

void PositionGrid::placeCells()
{
    const QRectF paper = paperRect();
    if (paper_.isEmpty())
        return;
    const double scale = paper.width() / paper_.width();
    for (int p = 0; p < cells_.size(); ++p) {
        // Each edge is scaled and rounded by itself, so stickers that share an edge on paper share
        // it on screen. QRect's corner is inclusive, hence the -1 below: edges at 10 and 54 cover
        // pixels 10 to 53, and after the gap 11 to 52.
        const QRectF r = stickers_[p];
        QRect box(QPoint(int(std::lround(paper.left() + r.left() * scale)), int(std::lround(paper.top() + r.top() * scale))),
                  QPoint(int(std::lround(paper.left() + r.right() * scale)) - 1,
                         int(std::lround(paper.top() + r.bottom() * scale)) - 1));
        // A gap between neighbours, and never smaller than a cell can be seen and clicked.
        box.adjust(1, 1, -1, -1);
        // setWidth() and setHeight() keep the top left corner, so a cell that is too small grows
        // to the right and down.
        box.setWidth(std::max(box.width(), 6));
        box.setHeight(std::max(box.height(), 6));
        cells_[p]->setGeometry(box);
    }
}

void PositionGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The cells are in no layout, so nothing else moves them when the panel gives the grid another
    // size.
    placeCells();
}

void PositionGrid::paintEvent(QPaintEvent *)
{
    if (paper_.isEmpty())
        return;
    QPainter p(this);
    p.setPen(QPen(Qt::gray));
    p.drawRect(paperRect().adjusted(0, 0, -1, -1));
}

// Watches the cells for setStock(). An arrow key is swallowed even where it moves nothing, while
// space, Tab and the rest go on to the cell.
bool PositionGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The type test must come first: only a key event may be cast to QKeyEvent.
    if (event->type() == QEvent::KeyPress) {
        auto *cell = qobject_cast<PositionCell *>(watched);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (cell && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down))
            return moveFocus(cell->position(), key);
    }
    return QWidget::eventFilter(watched, event);
}

// Left and right step through position numbers, so they run on from one row into the next; up and
// down go by where the stickers lie. The focus moves and the choice stays as it was.
bool PositionGrid::moveFocus(int from, int key)
{
    int to = -1;
    if (key == Qt::Key_Left)
        to = from - 1;
    else if (key == Qt::Key_Right)
        to = from + 1;
    else {
        const QPointF here = stickers_[from].center();
        double best = 0;
        for (int p = 0; p < stickers_.size(); ++p) {
            const QPointF there = stickers_[p].center();
            const double down = there.y() - here.y();
            // Only stickers strictly below, or strictly above, are candidates; this also drops the
            // starting cell and its own row, where down is 0.
            if ((key == Qt::Key_Down && down <= 0) || (key == Qt::Key_Up && down >= 0))
                continue;
            // Height counts four times, so a near row beats a straight line. From (1000, 1000), a
            // sticker at (5000, 2500) scores 6000 + 4000 = 10000 and wins over one at (1000, 4000)
            // with 12000.
            const double distance = std::abs(down) * 4 + std::abs(there.x() - here.x());
            // best means nothing until a first candidate is taken, hence the test of to. On a tie
            // the lower position stays.
            if (to < 0 || distance < best) {
                to = p;
                best = distance;
            }
        }
    }
    // Catches -1 from Left at the first cell or from a search without candidates, and the cell
    // count from Right at the last.
    if (to < 0 || to >= cells_.size())
        return true; // at the edge: the focus stays
    cells_[to]->setFocus(Qt::TabFocusReason);
    return true;
}

// ---- PrintOptionsPanel ---------------------------------------------------------------------

PrintOptionsPanel::PrintOptionsPanel(PrintOptionsState &state, bool vardellShown, QWidget *parent)
    : QWidget(parent), state_(state)
{
    setAccessibleName(QStringLiteral("print options"));
    // The panel lies over the editor panel, which would show through an unfilled background.
    setAutoFillBackground(true);

    sheets_ = new SheetChooser(QStringLiteral("Sheet"), this);
    auto *heading = new QLabel(QStringLiteral(" Select Location(s) on Page "), this);
    heading->setAlignment(Qt::AlignCenter);

    // The full-sheet text lies where the grids stand and shows only when both are hidden.
    auto *gridArea = new QWidget(this);
    auto *stack = new QStackedLayout(gridArea);
    // In this mode the layout hides neither widget, so refresh() alone decides which of the two is
    // seen.
    stack->setStackingMode(QStackedLayout::StackAll);
    fullSheet_ = new QLabel(fullSheetMessage(), gridArea);
    fullSheet_->setWordWrap(true);
    fullSheet_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid_ = new PositionGrid(gridArea);
    stack->addWidget(fullSheet_);
    stack->addWidget(grid_);

    selectAll_ = button(QStringLiteral("Select All"), {}, this);
    selectNone_ = button(QStringLiteral("Select None"), {}, this);
    recommendation_ = new QLabel(this);
    recommendation_->setAlignment(Qt::AlignCenter);

    auto *offsetHeading = new QLabel(QStringLiteral("Vertical Offset"), this);
    offsetBox_ = new QLineEdit(this);
    offsetBox_->setReadOnly(true); // only the arrows change it
    offsetBox_->setAccessibleName(QStringLiteral("offset box"));
    offsetBox_->setAlignment(Qt::AlignCenter);
    offsetBox_->setMaximumWidth(60);
    up_ = new ArrowButton(true, this);
    down_ = new ArrowButton(false, this);

    line_ = checkBox(QStringLiteral("Print line around label"), {}, this);
    setup_ = checkBox(QStringLiteral("Show Printer Setup Dialog"),
                      QStringLiteral("Select whether or not to show printer setup dialog box before printing."), this);
    foldover_ = checkBox(QStringLiteral("Add Foldover Edge"),
                         QStringLiteral("Select this to print a wider label with black strips on left and right edge."), this);
    foldover_->hide(); // its state comes only from the settings file

    printNow_ = button(QStringLiteral("Print Now"), QStringLiteral("Print the Displayed Label Now at the Selected Location on the sheet."), this);
    preview_ = button(QStringLiteral("Preview"), QStringLiteral("Show the page as it will print."), this);
    vardell_ = button(QStringLiteral("Vardell"), {}, this);
    // refresh() leaves this button alone, so the value given here holds for the panel's life.
    vardell_->setVisible(vardellShown);
    exit_ = button(QStringLiteral("Exit"), QStringLiteral("Return to Layout Form."), this);
    help_ = button(QStringLiteral("?"), QStringLiteral("Open 'help' file for printing."), this);
    // Replaces the "?" that button() set as the name to be read aloud.
    help_->setAccessibleName(QStringLiteral("help"));
    help_->setMaximumWidth(30);
    calibration_ = button(QStringLiteral("Printer Calibration"),
                          QStringLiteral("Print a sheet that shows where labels land, and correct it."), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sheets_);
    layout->addWidget(heading);
    // The only row with a stretch factor, so spare height goes to the grid and not between the
    // buttons.
    layout->addWidget(gridArea, 1);
    auto *selectRow = new QHBoxLayout;
    selectRow->addWidget(selectAll_);
    selectRow->addWidget(selectNone_);
    layout->addLayout(selectRow);
    layout->addWidget(recommendation_);
    layout->addWidget(offsetHeading, 0, Qt::AlignHCenter);
    auto *offsetRow = new QHBoxLayout;
    offsetRow->addStretch();
    offsetRow->addWidget(offsetBox_);
    auto *arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    offsetRow->addLayout(arrows);
    offsetRow->addStretch();
    layout->addLayout(offsetRow);
    layout->addWidget(line_);
    layout->addWidget(setup_);
    layout->addWidget(foldover_);
    layout->addWidget(printNow_);
    layout->addWidget(preview_);
    layout->addWidget(vardell_);
    layout->addWidget(calibration_);
    auto *exitRow = new QHBoxLayout;
    exitRow->addWidget(exit_, 1);
    exitRow->addWidget(help_);
    layout->addLayout(exitRow);

    // Tab goes as the panel reads from the top; the positions are put between the sheet and
    // "Select All" whenever they are laid anew.
    setTabOrder(preview_, vardell_);
    // By default Tab follows the order of creation, where the calibration button comes last; it
    // stands above "Exit", so it is linked in before it.
    setTabOrder(vardell_, calibration_);
    setTabOrder(calibration_, exit_);
    setTabOrder(exit_, help_);

    // The state changes as a whole and refresh() then sets the cells silently, so no cell reports
    // a toggle of its own.
    connect(selectAll_, &QPushButton::clicked, this, [this] {
        state_.selectAll();
        refresh();
    });
    connect(selectNone_, &QPushButton::clicked, this, [this] {
        state_.selectNone();
        refresh();
    });
    connect(up_, &ArrowButton::stepped, this, [this] {
        state_.offsetUp();
        refresh();
    });
    connect(down_, &ArrowButton::stepped, this, [this] {
        state_.offsetDown();
        refresh();
    });
    // The boxes are followed by their state, however it changes: a click, the space key or an
    // assistive tool's toggle action.
    connect(line_, &QCheckBox::toggled, this, [this](bool on) { Q_EMIT lineChosen(on); });
    // These two boxes write straight into the state. The line choice goes out as a signal instead,
    // since the controller handles it together with the settings, which the panel does not have.
    connect(setup_, &QCheckBox::toggled, this, [this](bool on) { state_.showPrinterSetup = on; });
    connect(foldover_, &QCheckBox::toggled, this, [this](bool on) { state_.foldover = on; });
    connect(printNow_, &QPushButton::clicked, this, &PrintOptionsPanel::printNowRequested);
    connect(preview_, &QPushButton::clicked, this, &PrintOptionsPanel::previewRequested);
    connect(vardell_, &QPushButton::clicked, this, &PrintOptionsPanel::stripPrintRequested);
    connect(exit_, &QPushButton::clicked, this, &PrintOptionsPanel::exitRequested);
    connect(help_, &QPushButton::clicked, this, &PrintOptionsPanel::helpRequested);
    connect(calibration_, &QPushButton::clicked, this, &PrintOptionsPanel::calibrationRequested);
    connect(sheets_, &SheetChooser::chosenChanged, this, &PrintOptionsPanel::stockChosen);
    // Followed by its state, however it changes: a click, the space key or a screen reader's
    // toggle action.
    connect(grid_, &PositionGrid::cellToggled, this, [this](int p, bool on) {
        // toggle() flips, so it may be called only while state and cell disagree; otherwise it
        // would undo a choice that is already right.
        if (state_.selected(p) != on)
            state_.toggle(p);
        // The state has the last word: should it differ from what the cell shows, the cell is put
        // right here.
        refresh();
    });
    // gridCount_ starts at -1, which is no real count, so this first call lays the grid.
    refresh();
}

void PrintOptionsPanel::setStocks(const QList<const SheetStock *> &stocks, const QString &chosen)
{
    // Fills the chooser only. The caller sets the same sheet in the state, which is what the grid
    // is drawn from.
    sheets_->setStocks(stocks, chosen);
}

// Copies from the state to the controls and never the other way, so it can be called after any
// change, however small.
void PrintOptionsPanel::refresh()
{
    const SheetKind kind = state_.sheetKind();
    const bool grid = state_.gridShown();
    // Laying the grid anew deletes its cells, and with them the keyboard focus and possibly the
    // cell whose toggle led here, so the same sheet must keep its cells.
    if (gridStock_ != state_.stock().name || gridCount_ != state_.positionCount()) {
        gridStock_ = state_.stock().name;
        gridCount_ = state_.positionCount();
        grid_->setStock(state_.stock(), gridCount_);
        // Links the new cells one after another behind the chooser's search field. With no cells,
        // "Select All" follows the search field directly.
        QWidget *before = &sheets_->search();
        for (int p = 0; p < grid_->cellCount(); ++p) {
            setTabOrder(before, &grid_->cell(p));
            before = &grid_->cell(p);
        }
        setTabOrder(before, selectAll_);
    }
    grid_->setVisible(grid);
    fullSheet_->setVisible(!grid);
    selectAll_->setVisible(grid);
    selectNone_->setVisible(grid);
    const QString recommendation = sheetRecommendation(kind);
    recommendation_->setText(recommendation);
    recommendation_->setVisible(!recommendation.isEmpty());
    // Counts the cells that exist, since setStock() makes fewer than the state's count when the
    // sheet has fewer stickers.
    for (int p = 0; p < grid_->cellCount(); ++p)
        grid_->cell(p).setChosen(state_.selected(p));
    offsetBox_->setText(state_.offsetText());
    // Showing the state is not a choice of the user's.
    const QSignalBlocker quietLine(line_), quietSetup(setup_), quietFoldover(foldover_);
    // Unblocked, this would emit lineChosen and reach the settings merely because the panel was
    // redrawn.
    line_->setChecked(state_.line);
    setup_->setChecked(state_.showPrinterSetup);
    foldover_->setChecked(state_.foldover);
}

// ---- PleaseWaitWindow ----------------------------------------------------------------------

PleaseWaitWindow::PleaseWaitWindow(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setAccessibleName(text());
    auto *label = new QLabel(text(), this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignCenter);
    // The window belongs to the main window, which a sheet print disables; Qt then disables this
    // window too. It is a message, not a control, so it keeps its normal colours.
    QPalette palette = this->palette();
    // Copies the active colours into the disabled group for the roles the message is drawn with.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Window, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(label);
    // 4620 x 1020 twips, wider where the system's bold font needs it: the message is read
    // from its first letter to its last.
    const QMargins margins = layout->contentsMargins();
    // Measured after the bold font is set, as bold letters are wider.
    const int textWidth = label->fontMetrics().horizontalAdvance(text()) + label->margin() * 2;
    // At 15 twips to the pixel 4620 twips are 308 pixels; a text that needs 330 with its margins
    // makes the window 330 wide.
    setFixedSize(std::max(pixelsFromTwips(4620), textWidth + margins.left() + margins.right()), pixelsFromTwips(1020));
}

QString PleaseWaitWindow::text()
{
    return QStringLiteral("Sending Labels to Printer... Please Wait.....");
}

void PleaseWaitWindow::present(QWidget *mainWindow)
{
    // A window of its own is moved in screen coordinates, so the point inside the main window is
    // mapped first. Without a main window the position is left to the system.
    if (mainWindow)
        move(mainWindow->mapToGlobal(QPoint(pixelsFromTwips(2500), pixelsFromTwips(1200))));
    // Returns at once; the caller hides the window when the job ends.
    show();
    raise();
}

} // namespace tw
