/*
 * Lets the user pick the medium and runs the import from it. The text of the editable drive box is
 * the one source root: callers set it, the user may change it, and install() reads it when it
 * starts. install() returns only when the copying is over, lets events run before each file and
 * leaves its status in lastOutcome_. A complete import closes the panel through the "Abort"
 * button's own click, so aborted() is emitted then as well.
 */
#include "utilities/ui/import_panel.h"

#include "platform/units.h"
#include "platform/busy_pointer.h"
#include "platform/clock.h"
#include "platform/message_boxes.h"
#include "utilities/template_import.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>

namespace tw {

// On Windows this is the 23 roots from "D:\" to "Z:\", whether or not such a drive exists.
// Elsewhere it is the install source, then the mounted volumes that are ready.
QStringList mediumChoices(const QString &installSource)
{
    QStringList choices;
#ifdef Q_OS_WIN
    Q_UNUSED(installSource);
    for (char letter = 'D'; letter <= 'Z'; ++letter)
        choices << QString(QLatin1Char(letter)) + QStringLiteral(":\\");
#else
    if (!installSource.isEmpty())
        choices << installSource;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // The install source may itself be the root of a mounted volume; the test keeps it from
        // being listed twice.
        if (volume.isValid() && volume.isReady() && !choices.contains(volume.rootPath()))
            choices << volume.rootPath();
    }
#endif
    return choices;
}

// Each widget gets the panel as its parent, which deletes it, so the members are plain pointers.
ImportPanel::ImportPanel(MessageBoxes &messages, Clock &clock, const WorkingFolder &folder, QWidget *parent)
    : QFrame(parent), messages_(messages), clock_(clock), folder_(folder)
{
    setAccessibleName(QStringLiteral("import panel"));
    setFrameShape(QFrame::StyledPanel);
    setFixedSize(pixelsFromTwips(5835), pixelsFromTwips(2895));

    explanation_ = new QPlainTextEdit(this);
    explanation_->setReadOnly(true);
    explanation_->setAccessibleName(QStringLiteral("instructions"));
    explanation_->setPlainText(QStringLiteral("Select the drive letter which \r\ncorresponds to the drive which \r\n"
                                              "contains the CD-ROM, then click \r\n<Install> to import templates.\r\n"));
    drives_ = new QComboBox(this);
    drives_->setEditable(true);
    // A typed folder is not added to the list, but currentText() still returns it.
    drives_->setInsertPolicy(QComboBox::NoInsert);
    drives_->setAccessibleName(QStringLiteral("drive chooser"));
    install_ = new QPushButton(QStringLiteral("Install"), this);
    install_->setAccessibleName(QStringLiteral("Install"));
    abort_ = new QPushButton(QStringLiteral("Abort"), this);
    abort_->setAccessibleName(QStringLiteral("Abort"));
    header_ = new QLabel(QStringLiteral("Installing Templates"), this);
    header_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    header_->setAlignment(Qt::AlignCenter);
    header_->hide();
    progress_ = new QLabel(QStringLiteral("Installing:"), this);
    progress_->setAccessibleName(QStringLiteral("progress"));
    // File names are shown literally; a label left to guess could take one that looks like markup
    // for rich text.
    progress_->setTextFormat(Qt::PlainText);
    progress_->hide();

    auto *grid = new QGridLayout(this);
    grid->addWidget(header_, 0, 0, 1, 2);
    grid->addWidget(explanation_, 1, 0, 3, 1);
    grid->addWidget(drives_, 1, 1);
    grid->addWidget(install_, 2, 1);
    grid->addWidget(abort_, 3, 1);
    grid->addWidget(progress_, 4, 0, 1, 2);

    connect(install_, &QPushButton::clicked, this, &ImportPanel::install);
    // Reached both by the user's click and by the end of a complete install(), so aborted() says
    // that the panel was closed, not that the import failed.
    connect(abort_, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT aborted();
    });
}

// clear() empties the edit field and addItems() then selects the first entry, so the text is saved
// first and put back, even when it was empty.
void ImportPanel::fillDriveChooser(const QString &installSource)
{
    const QString kept = drives_->currentText();
    drives_->clear();
    drives_->addItems(mediumChoices(installSource));
    drives_->setEditText(kept);
}

void ImportPanel::setSourceRoot(const QString &root)
{
    drives_->setEditText(root);
}

// Returns the text as it stands. An empty one makes TemplateImport read the working folder's own
// folders.
QString ImportPanel::sourceRoot() const
{
    return drives_->currentText();
}

// With the buttons hidden the caller has to start install() itself. The progress line is left
// alone, as it appears with the first file.
void ImportPanel::setFirstRunMode()
{
    explanation_->hide();
    drives_->hide();
    install_->hide();
    abort_->hide();
    header_->show();
}

// Enabling the buttons matters as much as showing them, because install() turns both off.
void ImportPanel::resetMode()
{
    explanation_->show();
    drives_->show();
    install_->show();
    install_->setEnabled(true);
    abort_->show();
    abort_->setEnabled(true);
    header_->hide();
    progress_->hide();
}

void ImportPanel::fail(const QString &message)
{
    messages_.tell(message, MessageBoxes::Icon::Warning);
    // However the panel was opened, the user can leave it: "Abort" is shown and enabled.
    abort_->show();
    abort_->setEnabled(true);
    // Comes after the enabling, since a disabled widget does not take the focus.
    abort_->setFocus();
}

void ImportPanel::install()
{
    // Events run between files, so a second click on "Install" would otherwise start another
    // import inside this one.
    install_->setEnabled(false);
    abort_->setEnabled(false);
    // Cleared first, so that the result of an earlier run cannot be taken for this one's.
    lastOutcome_.reset();
    BusyPointer busy;
    ImportProgress progress;
    progress.copying = [this](const QString &text) {
        progress_->show();
        progress_->setText(text);
        clock_.letEventsRun();
    };
    progress.templatesCopied = [this] { Q_EMIT templatesCopied(); };
    // Copy::All is the default here, so files of the same name in the working folder are replaced.
    const ImportOutcome outcome = TemplateImport(sourceRoot(), folder_).run(progress);
    busy.restore();
    // Set before the switch because the Done case hides the panel, and Startup::firstRun() reads
    // the outcome once the window is gone.
    lastOutcome_ = outcome.status;
    using S = ImportOutcome::Status;
    switch (outcome.status) {
    case S::Done:
        // click() does nothing on a disabled button, so it is enabled first; being hidden, as in
        // first-run mode, does not stop it.
        abort_->setEnabled(true);
        abort_->click();
        return;
    case S::TemplatesNotFound:
        fail(QStringLiteral("The files were not found on the specified drive.\n\n"
                            "Please select the proper drive letter for the CD-ROM drive."));
        return;
    case S::CopyFailed:
        fail(QStringLiteral("The file %1 could not be copied:\n\n%2").arg(outcome.failedFile, outcome.error));
        return;
    // The templates are in and importCompleted() accepts this outcome, but the panel stays open
    // until the user leaves it.
    case S::SignaturesNotFound:
        fail(QStringLiteral("The templates have been installed, but the signature pictures were not found on the "
                            "specified drive."));
        return;
    }
}

} // namespace tw
