#pragma once

// The import panel of the Utilities window: copies the template library and the signature
// pictures from the installation medium. At the first start it runs by itself.

#include "platform/ui/window_guard.h"

#include "document/working_folder.h"
#include "utilities/template_import.h"

#include <QFrame>

#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tw {

class Clock;
class MessageBoxes;

// The folders a user may pick as the medium: the mounted volumes, with the install source
// first when there is one. On Windows the drive roots D:\ to Z:\.
QStringList mediumChoices(const QString &installSource);

class ImportPanel : public QFrame
{
    Q_OBJECT
public:
    ImportPanel(MessageBoxes &messages, Clock &clock, const WorkingFolder &folder, QWidget *parent = nullptr);

    // Fills the drive chooser, as each opening of the Utilities window does.
    void fillDriveChooser(const QString &installSource);
    void setSourceRoot(const QString &root);
    QString sourceRoot() const;

    // The first start's set-up: no choices, only the header and the progress line.
    void setFirstRunMode();
    void resetMode();

    // Copies the medium's "templates" and "sigs" folders into the working folder.
    void install();
    // How the last Install ended; nothing before the first.
    std::optional<ImportOutcome::Status> lastOutcome() const { return lastOutcome_; }

    QComboBox &driveChooser() { return *drives_; }
    QPushButton &installButton() { return *install_; }
    QPushButton &abortButton() { return *abort_; }
    QLabel &header() { return *header_; }
    QLabel &progress() { return *progress_; }
    QPlainTextEdit &explanation() { return *explanation_; }

Q_SIGNALS:
    // The templates are in: the template list is to be rebuilt from their pictures.
    void templatesCopied();
    // "Abort", also at the end of a finished Install.
    void aborted();

private:
    void fail(const QString &message);

    MessageBoxes &messages_;
    Clock &clock_;
    WorkingFolder folder_;
    QPlainTextEdit *explanation_ = nullptr;
    QComboBox *drives_ = nullptr;
    QPushButton *install_ = nullptr;
    QPushButton *abort_ = nullptr;
    QLabel *header_ = nullptr;
    QLabel *progress_ = nullptr;
    std::optional<ImportOutcome::Status> lastOutcome_;
};

} // namespace tw
