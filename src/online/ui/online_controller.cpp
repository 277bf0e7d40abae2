#include "online/ui/online_controller.h"

#include "document/label_document.h"
#include "document/label_links.h"
#include "document/value_forms.h"
#include "document/working_folder.h"
#include "online/signature_check.h"
#include "online/ui/update_window.h"
#include "platform/clock.h"
#include "platform/message_boxes.h"
#include "platform/program_starter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace tw {

namespace {

const QString filesList = QStringLiteral("files.txt");
const QStringList templateExtensions = {QStringLiteral(".twl"), QStringLiteral(".txc"), QStringLiteral(".gif")};
// The signature file is one line of base64.
constexpr qint64 maxSignatureFileSize = 4096;

QString firstMessage()
{
    return QStringLiteral("Connect to the Internet then click <OK>\n"
                          "\n"
                          "NOTE: If you are using firewall software or other software that\n"
                          "monitors your internet connection, it may be necessary for you\n"
                          "to disable that software or make some changes in the settings\n"
                          "to be able to download updates and new/revised templates.");
}

QString completionMessage()
{
    return QStringLiteral("Download Complete!\n\nYou may disconnect from the internet at\nthis time if you wish.");
}

int barNumber(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

OnlineController::OnlineController(LabelSession &session, Seams seams, Setup setup, LeaveQuestion &leave,
                                   QObject *parent)
    : QObject(parent)
    , session_(session)
    , seams_(seams)
    , setup_(std::move(setup))
    , leave_(leave)
    , folder_(updateFolderUrl(setup_.siteHost, setup_.updateUrl))
{
}

OnlineController::~OnlineController() = default;

QString OnlineController::workPath(const QString &name) const
{
    return setup_.folder.file(name);
}

QString OnlineController::templatesPath(const QString &name) const
{
    return setup_.folder.templates() + QLatin1Char('/') + name;
}

void OnlineController::openOnlineUpdates()
{
    if (step_ != Step::Idle)
        return;
    if (!available()) {
        seams_.messages.tell(QStringLiteral("Online Updates needs the address of the update server: "
                                            "set siteHost (or updateUrl) in tarnwick.conf."),
                             MessageBoxes::Icon::Information);
        return;
    }
    if (seams_.messages.ask(firstMessage(), MessageBoxes::Buttons::OkCancel) != MessageBoxes::Answer::Ok)
        return;

    if (!window_) {
        window_ = std::make_unique<UpdateWindow>();
        connect(window_.get(), &UpdateWindow::beginRequested, this, &OnlineController::onBegin);
        connect(window_.get(), &UpdateWindow::cancelRequested, this, &OnlineController::onCancel);
        FileDownload::Setup transfer{folder_, setup_.folder.root(), TransferEndpoint::EditorPanel, setup_.names.program,
                                     setup_.limits, setup_.pauseMs};
        download_ = std::make_unique<FileDownload>(seams_.http, seams_.clock, flags_, transfer);
        UpdateWindow *w = window_.get();
        connect(download_.get(), &FileDownload::statusText, w, [w](const QString &text) { w->statusLine().setText(text); });
        connect(download_.get(), &FileDownload::barMaximum, w, [w](qint64 max) { w->fileBar().setMaximum(barNumber(max)); });
        connect(download_.get(), &FileDownload::barValue, w, [w](qint64 value) { w->fileBar().setValue(barNumber(value)); });
        connect(download_.get(), &FileDownload::finished, this, &OnlineController::onFetched);
    }

    skipped_ = 0;
    installed_ = 0;
    completionShown_ = false;
    versionKept_ = false;
    failures_.clear();
    serverVersion_.reset();
    jobs_.clear();
    Q_EMIT mainWindowShown(false);
    window_->prepare();
    window_->show();
    seams_.clock.letEventsRun();
    busy_.emplace();
    window_->statusLine().setText(QStringLiteral("Contacting Site."));
    flags_.downloadMode = false;

    window_->statusLine().setText(QStringLiteral("Preparing list of currently installed templates."));
    local_ = localPictures(setup_.folder.templates());

    window_->statusLine().setText(QStringLiteral("Retrieving list of files on server..."));
    // An old list must not stand in for one that fails to arrive.
    QFile::remove(workPath(filesList));
    step_ = Step::FetchingList;
    fetch(filesList, maxUpdateFileSize);
}

void OnlineController::fetch(const QString &name, qint64 maxBytes)
{
    flags_.downloadMode = true;
    download_->setMaxBodyBytes(maxBytes);
    download_->start(name);
}

void OnlineController::onFetched(bool succeeded)
{
    switch (step_) {
    case Step::FetchingList:
        listArrived(succeeded);
        return;
    case Step::FetchingVersion:
        versionArrived(succeeded);
        return;
    case Step::Templates:
        if (succeeded)
            arrived_.append(download_->name());
        else {
            templateFailed_ = true;
            failures_.append(QStringLiteral("%1: %2").arg(download_->name(), download_->error()));
        }
        // A template missing one file will not be installed: its other files are not fetched.
        extension_ = templateFailed_ ? int(templateExtensions.size()) : extension_ + 1;
        nextTemplateFile();
        return;
    case Step::Program:
        if (!succeeded) {
            deleteProgramDownload();
            restoreVersionFile();
            seams_.messages.tell(QStringLiteral("The new program could not be downloaded: %1.\n\n"
                                                "It has not been installed; Tarnwick goes on running as before.")
                                     .arg(download_->error()),
                                 MessageBoxes::Icon::Warning);
            finishTemplates();
            return;
        }
        // The signature comes next; a stale one must not stand in for it.
        QFile::remove(workPath(setup_.names.signature));
        step_ = Step::Signature;
        fetch(setup_.names.signature, maxSignatureFileSize);
        return;
    case Step::Signature:
        // A missing signature is found by the check itself.
        programArrived();
        return;
    case Step::Idle:
    case Step::Choosing:
        return;
    }
}

void OnlineController::listArrived(bool succeeded)
{
    if (!succeeded) {
        failCheck(QStringLiteral("The list of files on the server (files.txt) could not be fetched: %1.").arg(download_->error()));
        return;
    }
    window_->statusLine().setText(QStringLiteral("Comparing local files with files on server..."));
    const std::optional<QByteArray> bytes = readWholeFile(workPath(filesList));
    const RemoteList remote = readFilesList(bytes.value_or(QByteArray()));
    skipped_ = remote.skipped;
    const TemplateOffer offer = compareTemplates(local_, remote.entries);
    QStringList updatedBases;
    for (const QString &item : offer.updated)
        updatedBases.append(item.left(item.lastIndexOf(QLatin1String(" ("))));
    QStringList newBases;
    for (const QString &item : offer.added)
        newBases.append(item.left(item.lastIndexOf(QLatin1String(" ("))));
    UpdateWindow::fillList(window_->updatedList(), offer.updated, updatedBases);
    UpdateWindow::fillList(window_->newList(), offer.added, newBases);

    window_->statusLine().setText(QStringLiteral("Checking for Updated Software"));
    keepVersionFile();
    step_ = Step::FetchingVersion;
    fetch(setup_.names.versionFile, maxUpdateFileSize);
}

void OnlineController::versionArrived(bool succeeded)
{
    if (!succeeded) {
        restoreVersionFile();
        failCheck(QStringLiteral("The version file on the server could not be fetched: %1.").arg(download_->error()));
        return;
    }
    serverVersion_ = readVersionFile(readWholeFile(workPath(setup_.names.versionFile)).value_or(QByteArray()));
    if (!serverVersion_) {
        restoreVersionFile();
        failCheck(QStringLiteral("The version file on the server (%1) cannot be read.").arg(setup_.names.versionFile));
        return;
    }
    if (isNewerVersion(serverVersion_->version, setup_.programVersion)) {
        window_->programBox().setEnabled(true);
        window_->programBox().setChecked(true);
    } else {
        window_->programBox().hide();
        window_->currentNotice().show();
    }
    seams_.beeper.beep();

    if (window_->updatedList().count() == 0 && window_->newList().count() == 0 && !window_->programBox().isChecked()) {
        busy_.reset();
        seams_.messages.tell(QStringLiteral("No New Files to Download") + skippedNote());
        // The fetched version file stays, and the kept one beside it.
        endCommand();
        return;
    }
    offerChoice();
}

void OnlineController::offerChoice()
{
    window_->clearUpdatedButton().setEnabled(true);
    window_->clearNewButton().setEnabled(true);
    window_->beginButton().setEnabled(true);
    window_->cancelButton().setEnabled(true);
    window_->overallBar().hide();
    window_->fileBar().hide();
    window_->statusLine().setText(QStringLiteral("Select the files you wish to receive,\nthen click <Begin Download>."));
    busy_.reset();
    Q_EMIT editorPanelEnabled(false);
    step_ = Step::Choosing;
}

void OnlineController::onCancel()
{
    if (step_ != Step::Choosing)
        return;
    Q_EMIT editorPanelEnabled(true);
    window_->overallBar().hide();
    window_->fileBar().hide();
    restoreVersionFile();
    endCommand();
}

void OnlineController::onBegin()
{
    if (step_ != Step::Choosing)
        return;
    window_->raise();
    window_->activateWindow();
    const int count = window_->selectedCount();
    window_->overallBar().setRange(0, count);
    window_->overallBar().setValue(0);
    window_->overallBar().show();
    window_->fileBar().show();
    window_->extensionIndicator().show();
    busy_.emplace();
    overall_ = 0;

    jobs_.clear();
    for (const QString &base : UpdateWindow::tickedBaseNames(window_->updatedList()))
        jobs_.append({base, true});
    for (const QString &base : UpdateWindow::tickedBaseNames(window_->newList()))
        jobs_.append({base, false});
    downloadProgram_ = window_->programBox().isChecked();
    job_ = -1;
    extension_ = int(templateExtensions.size());
    step_ = Step::Templates;
    nextTemplateFile();
}

void OnlineController::nextTemplateFile()
{
    if (job_ >= 0 && extension_ == templateExtensions.size())
        templateDone();
    if (extension_ == templateExtensions.size()) {
        ++job_;
        if (job_ >= jobs_.size()) {
            window_->statusLine().hide();
            if (downloadProgram_)
                startProgramDownload();
            else
                finishTemplates();
            return;
        }
        extension_ = 0;
        templateFailed_ = false;
        arrived_.clear();
        window_->overallBar().setValue(++overall_);
    }
    const TemplateJob &job = jobs_.at(job_);
    const QString &extension = templateExtensions.at(extension_);
    window_->extensionIndicator().setText(QStringLiteral("(") + extension + QStringLiteral(")"));
    seams_.clock.letEventsRun();
    const QString name = job.baseName + extension;
    if (job.deleteFirst)
        QFile::remove(workPath(name));
    fetch(name, maxUpdateFileSize);
}

void OnlineController::templateDone()
{
    const TemplateJob &job = jobs_.at(job_);
    if (templateFailed_) {
        // Half a template is no template: what did arrive goes, the installed one stays.
        for (const QString &name : arrived_)
            QFile::remove(workPath(name));
        return;
    }
    QDir().mkpath(setup_.folder.templates());
    bool moved = true;
    for (const QString &extension : templateExtensions) {
        QString error;
        if (!renameReplacing(workPath(job.baseName + extension), templatesPath(job.baseName + extension), &error)) {
            failures_.append(QStringLiteral("%1: cannot be moved into templates (%2)").arg(job.baseName + extension, error));
            moved = false;
        }
    }
    if (moved)
        ++installed_;
}

void OnlineController::startProgramDownload()
{
    window_->overallBar().setValue(++overall_);
    deleteProgramDownload();
    step_ = Step::Program;
    fetch(setup_.names.program, maxProgramSize);
}

void OnlineController::programArrived()
{
    const QString program = workPath(setup_.names.program);
    if (QFileInfo(program).size() != serverVersion_->programLength) {
        deleteProgramDownload();
        restoreVersionFile();
        busy_.reset();
        // The program goes on running: ending here would lose the label's changes.
        seams_.messages.tell(QStringLiteral("It appears there is a problem with the downloaded file.\n\n"
                                            "You will need ro re-run the program and try again."),
                             MessageBoxes::Icon::Warning);
        finishTemplates();
        return;
    }
    if (auto problem = programSignatureProblem(program, workPath(setup_.names.signature), setup_.updatePublicKey)) {
        deleteProgramDownload();
        restoreVersionFile();
        busy_.reset();
        seams_.messages.tell(QStringLiteral("The new program has not been installed: %1\n\n"
                                            "The downloaded file has been deleted; Tarnwick goes on running as before.")
                                 .arg(*problem),
                             MessageBoxes::Icon::Warning);
        finishTemplates();
        return;
    }
    handOverProgram();
}

void OnlineController::handOverProgram()
{
    const auto keepRunning = [this](const QString &message) {
        deleteProgramDownload();
        restoreVersionFile();
        busy_.reset();
        seams_.messages.tell(message, MessageBoxes::Icon::Warning);
        finishTemplates();
    };
    const QFileInfo programFile(setup_.programFile);
    if (setup_.programFile.isEmpty() || !programFile.isWritable() || !QFileInfo(programFile.absolutePath()).isWritable()) {
        keepRunning(QStringLiteral("The new program has been checked, but it cannot be put in place: %1 cannot be "
                                   "changed by this user.\n\nNothing has been changed; ask whoever installed Tarnwick "
                                   "to install the new version.")
                        .arg(QDir::toNativeSeparators(setup_.programFile)));
        return;
    }
    busy_.reset();
    showFailures();
    seams_.messages.tell(completionMessage() + skippedNote());
    completionShown_ = true;
    if (!leave_.mayLeave(LeaveQuestion::Leaving::Program)) {
        keepRunning(QStringLiteral("The new program has not been installed, since the label was not left.\n\n"
                                   "Run Online Updates again to install it."));
        return;
    }
    const QStringList arguments = {QStringLiteral("--wait-pid"), QString::number(QCoreApplication::applicationPid()),
                                   QStringLiteral("--program"), setup_.programFile,
                                   QStringLiteral("--new"), workPath(setup_.names.program),
                                   QStringLiteral("--signature"), workPath(setup_.names.signature),
                                   QStringLiteral("--key"), setup_.updatePublicKey.trimmed(),
                                   QStringLiteral("--working-folder"), setup_.folder.root()};
    QString error;
    if (!seams_.starter.startDetached(setup_.replacerFile, arguments, setup_.folder.root(), &error)) {
        keepRunning(QStringLiteral("The program that puts the new program in place could not be started: %1.\n\n"
                                   "The new program has not been installed; Tarnwick goes on running as before.")
                        .arg(error));
        return;
    }
    // The fetched version file is now the local one.
    QFile::remove(workPath(setup_.names.savedVersionFile));
    versionKept_ = false;
    step_ = Step::Idle;
    window_->hide();
    Q_EMIT programHandOver(setup_.folder.root());
    Q_EMIT finished();
}

void OnlineController::showFailures()
{
    if (failures_.isEmpty())
        return;
    const bool last = installed_ == 0;
    seams_.messages.tell(QStringLiteral("These templates could not be downloaded and were left as they were:\n\n")
                             + failures_.join(u'\n') + (last ? skippedNote() : QString()),
                         MessageBoxes::Icon::Warning);
    failures_.clear();
}

void OnlineController::finishTemplates()
{
    busy_.reset();
    showFailures();
    if (installed_ > 0 && !completionShown_)
        seams_.messages.tell(completionMessage() + skippedNote());
    restoreVersionFile();
    if (installed_ > 0) {
        // The browser starts again at its first screen (its catalogueRebuilt): the list it
        // pages through has changed.
        Q_EMIT templatesChanged();
    }
    endCommand();
}

void OnlineController::failCheck(const QString &message)
{
    busy_.reset();
    seams_.messages.tell(message + QStringLiteral("\n\nNo template has been changed."), MessageBoxes::Icon::Warning);
    endCommand();
}

void OnlineController::endCommand()
{
    busy_.reset();
    step_ = Step::Idle;
    flags_.downloadMode = false;
    window_->setEnabled(true);
    window_->hide();
    Q_EMIT mainWindowShown(true);
    Q_EMIT editorPanelEnabled(true);
    Q_EMIT finished();
}

void OnlineController::keepVersionFile()
{
    QFile::remove(workPath(setup_.names.savedVersionFile));
    if (QFileInfo::exists(workPath(setup_.names.versionFile)))
        QFile::rename(workPath(setup_.names.versionFile), workPath(setup_.names.savedVersionFile));
    versionKept_ = true;
}

void OnlineController::restoreVersionFile()
{
    // Once only: a second time would delete the file just put back.
    if (!versionKept_)
        return;
    versionKept_ = false;
    QFile::remove(workPath(setup_.names.versionFile));
    QFile::rename(workPath(setup_.names.savedVersionFile), workPath(setup_.names.versionFile));
}

void OnlineController::deleteProgramDownload()
{
    QFile::remove(workPath(setup_.names.program));
    QFile::remove(workPath(setup_.names.signature));
}

QString OnlineController::skippedNote() const
{
    if (skipped_ == 0)
        return {};
    if (skipped_ == 1)
        return QStringLiteral("\n\n1 entry of the server's list was passed over: its name or size is not accepted.");
    return QStringLiteral("\n\n%1 entries of the server's list were passed over: their names or sizes are not accepted.")
        .arg(skipped_);
}

} // namespace tw
