/*
 * Shows a fixed-size window with a picture of the templates and passes its two print commands to
 * the UtilityPrintouts it was given; it prints nothing itself. Printing leaves the window open.
 * Leaving goes through the Exit button, which hides the window and then emits exited(), and a
 * close request is turned into a click on that button, so a listener to exited() hears of both.
 */
#include "printing/ui/repair_templates_window.h"

#include "platform/units.h"
#include "printing/ui/utility_printouts.h"
#include "printing/utility_sheets.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw {

namespace {

QPushButton *command(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setAccessibleName(caption);
    return button;
}

} // namespace

RepairTemplatesWindow::RepairTemplatesWindow(UtilityPrintouts &printouts, const QString &workingFolder, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), printouts_(printouts)
{
    setWindowTitle(QStringLiteral("Print Repair Templates"));
    setAccessibleName(QStringLiteral("Print Repair Templates"));

    picture_ = new QLabel(this);
    picture_->setAccessibleName(QStringLiteral("repair templates picture"));
    picture_->setFrameShape(QFrame::Box);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFixedSize(pixelsFromTwips(5355), pixelsFromTwips(2295));
    const QPixmap explanation(repairTemplatesPicturePath(workingFolder));
    // A missing or unreadable picture gives a null pixmap; words then stand in its place and the
    // print commands still work. A picture that loads is scaled to 2 pixels less each way, which
    // leaves room for the frame.
    if (explanation.isNull())
        picture_->setText(QStringLiteral("(Not to Scale)"));
    else
        picture_->setPixmap(explanation.scaled(picture_->size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    rollLeader_ = command(QStringLiteral("Print Roll Leader Template"), this);
    endCap_ = command(QStringLiteral("Print Box \"End Cap\""), this);
    exit_ = command(QStringLiteral("Exit"), this);

    auto *prints = new QHBoxLayout;
    prints->addWidget(rollLeader_);
    prints->addWidget(endCap_);
    auto *leave = new QHBoxLayout;
    leave->addStretch(1);
    leave->addWidget(exit_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(4);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    layout->addLayout(prints);
    layout->addLayout(leave);
    // The design size, or larger where the system's font needs more room for the captions.
    setFixedSize(sizeHint().expandedTo(QSize(pixelsFromTwips(5355), pixelsFromTwips(3270))));

    connect(rollLeader_, &QPushButton::clicked, this, [this] { printouts_.printRollLeader(); });
    connect(endCap_, &QPushButton::clicked, this, [this] { printouts_.printEndCap(); });
    // Hidden before the signal, so a listener that enables the editor panel finds this window
    // already gone from the screen.
    connect(exit_, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT exited();
    });
}

void RepairTemplatesWindow::openAt(const QRect &editorPanelGlobal)
{
    // Without a valid rectangle the window stays where it was.
    if (editorPanelGlobal.isValid())
        move(editorPanelGlobal.left(), editorPanelGlobal.top() + pixelsFromTwips(10));
    show();
    raise();
    activateWindow();
    rollLeader_->setFocus();
}

void RepairTemplatesWindow::closeEvent(QCloseEvent *event)
{
    // Refused, as "Exit".
    event->ignore();
    // The click hides the window and emits exited(); the widget itself lives on and can be opened
    // again.
    exit_->click();
}

} // namespace tw
