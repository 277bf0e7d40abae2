/*
 * Lays out the signature window and passes the user's choices on as signals; it neither applies a
 * signature nor closes itself. The owner calls fillList, which sets listFilled_ so that later
 * showings can skip it, and present, which sets the buttons for the label at hand. "Cancel" and
 * Escape both end in cancelRequested, so the window stays open until the owner hides it.
 */
#include "editor/ui/signature_window.h"

#include "editor/ui/enter_presses_focused.h"
#include "editor/label_look_rules.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw {

namespace {

QPushButton *button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    // A push button in a dialog is auto-default unless told otherwise, and Enter in the list could
    // then press one.
    b->setAutoDefault(false);
    return b;
}

} // namespace

SignatureWindow::SignatureWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Signature options"));
    setAccessibleName(QStringLiteral("Signature options"));
    setWindowModality(Qt::ApplicationModal);

    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Select Signature to Use"), this);
    list_ = new QListWidget(this);
    list_->setAccessibleName(QStringLiteral("Select Signature to Use"));
    heading->setBuddy(list_);
    remove_ = button(QStringLiteral("Remove Current Signature from Template"), this);
    download_ = button(QStringLiteral("Download Signatures from Web Site"), this);
    cancel_ = button(QStringLiteral("Cancel"), this);

    layout->addWidget(heading);
    layout->addWidget(list_, 1);
    auto *row = new QHBoxLayout;
    row->addWidget(remove_);
    row->addWidget(download_);
    row->addStretch(1);
    row->addWidget(cancel_);
    layout->addLayout(row);

    // itemClicked covers the mouse; itemActivated adds Enter on the current entry.
    connect(list_, &QListWidget::itemClicked, this, &SignatureWindow::choose);
    connect(list_, &QListWidget::itemActivated, this, &SignatureWindow::choose);
    connect(remove_, &QPushButton::clicked, this, &SignatureWindow::removeRequested);
    connect(download_, &QPushButton::clicked, this, &SignatureWindow::downloadRequested);
    connect(cancel_, &QPushButton::clicked, this, &SignatureWindow::cancelRequested);
}

void SignatureWindow::fillList(const QStringList &names)
{
    // clear deletes the old items, so a second call replaces the list and item pointers kept from
    // before are dead.
    list_->clear();
    list_->addItems(names);
    listFilled_ = true;
}

void SignatureWindow::present(bool signatureShown, bool siteConfigured)
{
    remove_->setEnabled(signatureShown);
    download_->setEnabled(siteConfigured);
    download_->setToolTip(siteConfigured ? QString() : noSiteTooltip);
    list_->setFocus(Qt::OtherFocusReason);
}

void SignatureWindow::choose(QListWidgetItem *item)
{
    if (item)
        Q_EMIT signatureChosen(item->text());
}

void SignatureWindow::keyPressEvent(QKeyEvent *event)
{
    // A key the helper has not used goes on to QDialog, which turns Escape into reject.
    if (!enterPressesFocusedButton(*this, event))
        QDialog::keyPressEvent(event);
}

} // namespace tw
