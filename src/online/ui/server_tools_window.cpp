/*
 * Builds the window from which the maker sends files to the server and compares both sides, and
 * keeps what it displays. Clicks on the command buttons leave as signals; no transfer starts here,
 * and the lists, status lines and headers are filled from outside through references. The file
 * list is filled by showFolder(), may then be preselected by selectFiles() and is read back by
 * selectedFiles(), in that order, because a refill drops the selection. Exit's enabled state is
 * shared: setCommandsEnabled() sets it, and closeEvent() reads it to decide whether the window may
 * go away.
 */
#include "online/ui/server_tools_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tw {

namespace {

// The window's design size, 10905 x 5640 twips at 15 twips to the pixel.
constexpr QSize designSize(727, 376);

QPushButton *button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    return b;
}

QFrame *frame(const QColor &colour, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QStringLiteral("toolFrame"));
    // The selector names the object, so the border stays on this frame. A plain QFrame rule would
    // also reach children derived from QFrame, such as the file list inside the blue frame. For
    // Qt::red, colour.name() gives "#ff0000".
    f->setStyleSheet(QStringLiteral("QFrame#toolFrame { border: 2px solid %1; }").arg(colour.name()));
    return f;
}

QLabel *header(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAccessibleName(text);
    // Sets the colour and the "red" property together, so that isHeaderRed() has a value to read
    // before the first comparison.
    ServerToolsWindow::setHeaderRed(*label, false);
    return label;
}

QListWidget *resultList(const QString &name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setAccessibleName(name);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    return list;
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons and WindowTitleHint brings back the
// caption alone, so the way out is the Exit button.
ServerToolsWindow::ServerToolsWindow(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Form14"));
    setAccessibleName(QStringLiteral("server tool window"));

    sendTarn_ = button(QStringLiteral("Send TARN.exe"), this);
    sendProgram_ = button(QStringLiteral("Send NEWPROG.exe"), this);
    compare_ = button(QStringLiteral("Compare Local with Remote Templates"), this);
    sendFiles_ = button(QStringLiteral("Send These Files"), this);
    version_ = button(QStringLiteral("version"), this);
    exit_ = button(QStringLiteral("Exit"), this);
    connect(sendTarn_, &QPushButton::clicked, this, &ServerToolsWindow::sendTarnRequested);
    connect(sendProgram_, &QPushButton::clicked, this, &ServerToolsWindow::sendProgramRequested);
    connect(compare_, &QPushButton::clicked, this, &ServerToolsWindow::compareRequested);
    connect(sendFiles_, &QPushButton::clicked, this, &ServerToolsWindow::sendFilesRequested);
    connect(version_, &QPushButton::clicked, this, &ServerToolsWindow::versionRequested);
    // Exit only hides: the lists and status lines keep their contents for the next show.
    connect(exit_, &QPushButton::clicked, this, &QWidget::hide);

    files_ = new QListWidget(this);
    files_->setAccessibleName(QStringLiteral("file list"));
    files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Rows stay in the order they are added, which is the name order showFolder() asks QDir for.
    files_->setSortingEnabled(false);

    hereHeader_ = header(QStringLiteral("Files HERE not on Server"), this);
    thereHeader_ = header(QStringLiteral("Files ON SERVER not here."), this);
    sizeHeader_ = header(QStringLiteral("Files that Differ in SIZE"), this);
    hereList_ = resultList(hereHeader_->text(), this);
    thereList_ = resultList(thereHeader_->text(), this);
    sizeList_ = resultList(sizeHeader_->text(), this);
    refusedHeader_ = header(QStringLiteral("Files ON SERVER the update passes over (their names are refused)"), this);
    refusedList_ = resultList(refusedHeader_->text(), this);
    // While hidden, these two take no room in the grid, and the three lists above get the height.
    refusedHeader_->hide();
    refusedList_->hide();

    for (int i = 0; i < 6; ++i) {
        status_[i] = new QLabel(QStringLiteral("Label%1").arg(i + 1), this);
        status_[i]->setAccessibleName(QStringLiteral("status line %1").arg(i + 1));
        status_[i]->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    // A click on status line 2 sets it to "0".
    status_[1]->installEventFilter(this);

    unencrypted_ = new QLabel(QStringLiteral("The connection to the server is not encrypted (uploadTls=off): "
                                             "the password and the files travel in plain text."),
                              this);
    unencrypted_->setAccessibleName(unencrypted_->text());
    unencrypted_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    unencrypted_->setWordWrap(true);
    unencrypted_->hide();

    auto *red = frame(Qt::red, this);
    auto *redLayout = new QVBoxLayout(red);
    redLayout->addWidget(sendTarn_);
    redLayout->addWidget(sendProgram_);
    redLayout->addWidget(compare_);

    auto *blue = frame(Qt::blue, this);
    auto *blueLayout = new QVBoxLayout(blue);
    blueLayout->addWidget(files_, 1);
    blueLayout->addWidget(sendFiles_);

    auto *left = new QVBoxLayout;
    left->addWidget(red);
    for (QLabel *line : status_)
        left->addWidget(line);
    left->addStretch(1);
    left->addWidget(version_);
    left->addWidget(exit_);

    auto *results = new QGridLayout;
    results->addWidget(hereHeader_, 0, 0);
    results->addWidget(thereHeader_, 0, 1);
    results->addWidget(sizeHeader_, 0, 2);
    results->addWidget(hereList_, 1, 0);
    results->addWidget(thereList_, 1, 1);
    results->addWidget(sizeList_, 1, 2);
    results->addWidget(refusedHeader_, 2, 0, 1, 3);
    results->addWidget(refusedList_, 3, 0, 1, 3);

    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(blue, 1);
    auto *whole = new QVBoxLayout(this);
    whole->addLayout(top, 1);
    whole->addLayout(results, 1);
    whole->addWidget(unencrypted_);

    setTabOrder(sendTarn_, sendProgram_);
    setTabOrder(sendProgram_, compare_);
    setTabOrder(compare_, files_);
    setTabOrder(files_, sendFiles_);
    setTabOrder(sendFiles_, version_);
    setTabOrder(version_, exit_);
    // Each dimension takes the larger of the design and what the layout needs: a size hint of 800
    // x 300 gives 800 x 376.
    resize(designSize.expandedTo(sizeHint()));
}

// A number outside 1 to 6 goes to the nearest line instead of outside the array: 0 gives
// status_[0] and 9 gives status_[5].
QLabel &ServerToolsWindow::statusLine(int number)
{
    return *status_[std::clamp(number, 1, 6) - 1];
}

void ServerToolsWindow::showFolder(const QString &folder)
{
    files_->clear();
    // Hidden files are listed too, subfolders are not. A folder that does not exist yields no
    // names and leaves the list empty.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names)
        files_->addItem(name);
}

QStringList ServerToolsWindow::fileNames() const
{
    QStringList names;
    for (int i = 0; i < files_->count(); ++i)
        names.append(files_->item(i)->text());
    return names;
}

QStringList ServerToolsWindow::selectedFiles() const
{
    // In list order, whatever order they were selected in.
    QStringList names;
    for (int i = 0; i < files_->count(); ++i)
        if (files_->item(i)->isSelected())
            names.append(files_->item(i)->text());
    return names;
}

// Whole names are compared with regard to case, so "A.txt" does not select "a.txt". A name that is
// not in the list is passed over without notice.
void ServerToolsWindow::selectFiles(const QStringList &names)
{
    for (int i = 0; i < files_->count(); ++i)
        if (names.contains(files_->item(i)->text()))
            files_->item(i)->setSelected(true);
}

// Exit is switched along with the commands, which also makes closeEvent() refuse to hide the
// window. Each call with false therefore needs a later call with true, whichever way the command
// ends.
void ServerToolsWindow::setCommandsEnabled(bool enabled)
{
    for (QPushButton *b : {sendTarn_, sendProgram_, compare_, sendFiles_, version_, exit_})
        b->setEnabled(enabled);
}

void ServerToolsWindow::setHeaderRed(QLabel &header, bool red)
{
    header.setStyleSheet(red ? QStringLiteral("color: red; font-weight: bold;") : QStringLiteral("color: black; font-weight: bold;"));
    // The state is kept as a property so that isHeaderRed() need not parse the style sheet. Change
    // the colour only through this method, or the two disagree.
    header.setProperty("red", red);
}

bool ServerToolsWindow::isHeaderRed(const QLabel &header)
{
    return header.property("red").toBool();
}

void ServerToolsWindow::closeEvent(QCloseEvent *event)
{
    // No close box: a close asked for by the system does what Exit does, unless a command runs.
    event->ignore();
    // The ignored event keeps Qt from closing the window itself, so hiding happens here or not at
    // all.
    if (exit_->isEnabled())
        hide();
}

void ServerToolsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show places the window; later shows leave it where the maker moved it.
    if (centred_)
        return;
    centred_ = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(size().boundedTo(area.size()));
        // The resize must come first, as rect() reads the new size. In an area of 1000 x 700 at
        // the origin, a window of 727 x 376 goes to (499 - 363, 349 - 187) = (136, 162).
        move(area.center() - rect().center());
    }
}

bool ServerToolsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The release of any mouse button counts. The event is not consumed, so the label still
    // receives it.
    if (watched == status_[1] && event->type() == QEvent::MouseButtonRelease)
        status_[1]->setText(QStringLiteral("0"));
    return QWidget::eventFilter(watched, event);
}

} // namespace tw
