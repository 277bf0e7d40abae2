#pragma once

// The "Signature options" window: the files of the signatures folder under "Select Signature
// to Use", "Remove Current Signature from Template", "Download Signatures from Web Site" and
// "Cancel".

#include "platform/ui/window_guard.h"

#include <QDialog>

class QKeyEvent;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tw {

class SignatureWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SignatureWindow(QWidget *parent = nullptr);

    // The list is read once, the first time the window is shown; later showings keep it.
    bool listFilled() const { return listFilled_; }
    void fillList(const QStringList &names);
    void present(bool signatureShown, bool siteConfigured);

    QListWidget &list() { return *list_; }
    QPushButton &removeButton() { return *remove_; }
    QPushButton &downloadButton() { return *download_; }
    QPushButton &cancelButton() { return *cancel_; }

Q_SIGNALS:
    void signatureChosen(const QString &name);
    void removeRequested();
    void downloadRequested();
    void cancelRequested();

protected:
    void reject() override { Q_EMIT cancelRequested(); }
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose(QListWidgetItem *item);

    QListWidget *list_ = nullptr;
    QPushButton *remove_ = nullptr;
    QPushButton *download_ = nullptr;
    QPushButton *cancel_ = nullptr;
    bool listFilled_ = false;
};

} // namespace tw
