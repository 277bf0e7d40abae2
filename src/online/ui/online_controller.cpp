/*
 * Runs the Online Updates command as a chain of steps: fetch the server's list, fetch the version
 * file, let the user choose, fetch templates, then fetch the program and its signature. Each
 * download ends in onFetched(), which uses step_ to decide what follows. Templates are collected
 * in a staging folder and moved into place after their check; a program is handed to the replacer
 * after its length, signature and version are checked. The local version file is set aside
 * meanwhile and put back unless a program was handed over or there was nothing to download.
 */
#include "online/ui/online_controller.h"

#include "document/label_document.h"
#include "document/label_links.h"
#include "document/value_forms.h"
#include "document/working_folder.h"
#include "online/signature_check.h"
#include "online/template_check.h"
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
// The order matters: templateDone() takes entry 0 as the picture, 1 as the layout and 2 as the
// thumbnail. An extension_ equal to the size of this list means that the current template is
// finished.
const QStringList templateExtensions = {QStringLiteral(".twl"), QStringLiteral(".txc"), QStringLiteral(".gif")};
// The signature is fetched with room beyond its own limit, so that an oversized one is
// reported as such by the check rather than as a failed download.
constexpr qint64 signatureFetchLimit = 64 * maxSignatureFileSize;
const QString currentNoticeText = QStringLiteral("You have the most current version of the program.");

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

// Progress bars take an int, so a count of 3000000000 becomes 2147483647 and a negative one
// becomes 0.
int barNumber(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

// folder_ is built from setup_, not from the parameter, which has been moved from by then; setup_
// must therefore stay declared before folder_.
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

QString OnlineController::packageManagedNotice()
{
    return QStringLiteral("This installation is updated by the system's package manager.");
}

QString OnlineController::workPath(const QString &name) const
{
    return setup_.folder.file(name);
}

QString OnlineController::templatesPath(const QString &name) const
{
    return setup_.folder.templates() + QLatin1Char('/') + name;
}

QString OnlineController::stagingPath(const QString &name) const
{
    return setup_.folder.updateDownloads() + QLatin1Char('/') + name;
}

// Must succeed before any template is fetched. On failure `error` holds the reason, which
// onBegin() reports for each chosen template.
bool OnlineController::prepareStaging(QString *error)
{
    const QString staging = setup_.folder.updateDownloads();
    const QFileInfo info(staging);
    // The folder is the update's own: a link or a file in its place is not followed, it goes.
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        QFile::remove(staging);
    // mkpath() also succeeds on a link to an existing folder, so the second test catches a link
    // that could not be removed above.
    if (!QDir().mkpath(staging) || QFileInfo(staging).isSymLink()) {
        *error = QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(staging));
        return false;
    }
    // What an update that was cut short left behind.
    const QFileInfoList left = QDir(staging).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &file : left)
        QFile::remove(file.filePath());
    return true;
}

void OnlineController::removeStaging()
{
    // Only an empty folder goes; the update leaves nothing in it.
    QDir().rmdir(setup_.folder.updateDownloads());
}

void OnlineController::openOnlineUpdates()
{
    // The command lets events run while it works, so it can be asked for again before it has
    // ended; such a call is dropped.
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

    // Window and download are made once and kept for later runs. Connecting again on each run
    // would call onFetched() several times for one file.
    if (!window_) {
        window_ = std::make_unique<UpdateWindow>();
        connect(window_.get(), &UpdateWindow::beginRequested, this, &OnlineController::onBegin);
        connect(window_.get(), &UpdateWindow::cancelRequested, this, &OnlineController::onCancel);
        FileDownload::Setup transfer{folder_, setup_.folder.root(), TransferEndpoint::EditorPanel, setup_.names.program,
                                     setup_.limits, setup_.pauseMs};
        download_ = std::make_unique<FileDownload>(seams_.http, seams_.clock, flags_, transfer);
        // The window is the context object of these connections, so Qt drops them when it is
        // destroyed and the captured pointer is not used afterwards.
        UpdateWindow *w = window_.get();
        connect(download_.get(), &FileDownload::statusText, w, [w](const QString &text) { w->statusLine().setText(text); });
        connect(download_.get(), &FileDownload::barMaximum, w, [w](qint64 max) { w->fileBar().setMaximum(barNumber(max)); });
        connect(download_.get(), &FileDownload::barValue, w, [w](qint64 value) { w->fileBar().setValue(barNumber(value)); });
        connect(download_.get(), &FileDownload::finished, this, &OnlineController::onFetched);
    }

    // This object outlives a single run, so the counts, lists and flags of the run before must be
    // cleared here.
    skipped_ = 0;
    installed_ = 0;
    completionShown_ = false;
    versionKept_ = false;
    cancelled_ = false;
    programReplaceable_ = true;
    failures_.clear();
    refused_.clear();
    declaredSizes_.clear();
    serverVersion_.reset();
    jobs_.clear();
    Q_EMIT mainWindowShown(false);
    window_->prepare();
    window_->show();
    seams_.clock.letEventsRun();
    // busy_ is held while the command works by itself and is reset before each message box and
    // before the user chooses.
    busy_.emplace();
    window_->statusLine().setText(QStringLiteral("Contacting Site."));
    flags_.downloadMode = false;

    window_->statusLine().setText(QStringLiteral("Preparing list of currently installed templates."));
    // Taken before the server is asked; listArrived() compares the server's entries with this
    // list.
    local_ = localPictures(setup_.folder.templates());

    window_->statusLine().setText(QStringLiteral("Retrieving list of files on server..."));
    // An old list must not stand in for one that fails to arrive.
    QFile::remove(workPath(filesList));
    // Set before the fetch, because onFetched() has nothing but step_ to tell it which file has
    // ended.
    step_ = Step::FetchingList;
    fetch(filesList, maxUpdateFileSize);
}

void OnlineController::fetch(const QString &name, qint64 maxBytes, const QString &folder)
{
    flags_.downloadMode = true;
    // The limit must be set before start(), which hands the limits to the HTTP client. Each call
    // sets its own, so that of the file before does not carry over. An empty folder means the
    // working folder.
    download_->setMaxBodyBytes(maxBytes);
    download_->start(name, folder);
}

// The one place where a finished download is taken up. A cancelled run is dealt with before step_
// is looked at, so that the aborted file is not reported as a failed template or program.
void OnlineController::onFetched(bool succeeded)
{
    // Cancel is heeded only while files arrive, and the transfer it aborted ends here.
    if (cancelled_) {
        stopDownloads();
        return;
    }
    switch (step_) {
    case Step::FetchingList:
        listArrived(succeeded);
        return;
    case Step::FetchingVersion:
        versionArrived(succeeded);
        return;
    case Step::Templates:
        if (!succeeded) {
            templateFailed_ = true;
            failures_.append(QStringLiteral("%1: %2").arg(download_->name(), download_->error()));
        }
        // A template missing one file will not be installed: its other files are not fetched.
        extension_ = templateFailed_ ? int(templateExtensions.size()) : extension_ + 1;
        // With the first file arrived extension_ is 1 and the layout follows; had it failed,
        // extension_ would be 3, and nextTemplateFile() closes this template and goes on to the
        // next one.
        nextTemplateFile();
        return;
    case Step::Program:
        if (!succeeded) {
            // Abandoning the program does not end the run at once: finishTemplates() still reports
            // the templates and puts the version file back.
            abandonProgram(QStringLiteral("The new program could not be downloaded: %1.\n\n"
                                          "It has not been installed; Tarnwick goes on running as before.")
                               .arg(download_->error()));
            return;
        }
        // The version signature comes next; a stale one must not stand in for it.
        QFile::remove(workPath(setup_.names.versionSignature));
        step_ = Step::Signature;
        fetch(setup_.names.versionSignature, signatureFetchLimit);
        return;
    case Step::Signature:
        // A signature the server does not have is found missing by the check itself, which
        // says that the release must be signed again.
        if (!succeeded && download_->error() != QLatin1String("HTTP 404")) {
            // Other errors say nothing about whether the release was signed, so the transfer's own
            // reason is shown and the check is not run.
            abandonProgram(QStringLiteral("The version signature of the new program (%1) could not be downloaded: "
                                          "%2.\n\nIt has not been installed; Tarnwick goes on running as before.")
                               .arg(setup_.names.versionSignature, download_->error()));
            return;
        }
        programArrived();
        return;
    // No download is started in these steps, so there is nothing to take up.
    case Step::Idle:
    case Step::Choosing:
    case Step::HandingOver:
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
    // A list that cannot be read counts as an empty one, which offers no templates; the version
    // check still follows.
    const std::optional<QByteArray> bytes = readWholeFile(workPath(filesList));
    const RemoteList remote = readFilesList(bytes.value_or(QByteArray()));
    skipped_ = int(remote.refused.size());
    // Sizes are kept under the name without its last four characters, so "oak01.twl" is found as
    // "oak01". The first entry of a name counts and later ones are ignored. templateDone()
    // compares the fetched picture with this size.
    for (const FileEntry &entry : remote.entries)
        if (!declaredSizes_.contains(entry.name.chopped(4)))
            declaredSizes_.insert(entry.name.chopped(4), entry.size);
    const TemplateOffer offer = compareTemplates(local_, remote.entries);
    // The offered texts end in a part that starts with " (". Cutting at the last one keeps
    // brackets in the name itself: "Oak (red) (5 KB)" gives "Oak (red)". A text without that part
    // stays whole.
    QStringList updatedBases;
    for (const QString &item : offer.updated)
        updatedBases.append(item.left(item.lastIndexOf(QLatin1String(" ("))));
    QStringList newBases;
    for (const QString &item : offer.added)
        newBases.append(item.left(item.lastIndexOf(QLatin1String(" ("))));
    UpdateWindow::fillList(window_->updatedList(), offer.updated, updatedBases);
    UpdateWindow::fillList(window_->newList(), offer.added, newBases);

    window_->statusLine().setText(QStringLiteral("Checking for Updated Software"));
    // Asked before the version file is touched. On this path versionKept_ stays false, so the
    // later restoreVersionFile() leaves the local version file alone.
    programReplaceable_ = seams_.programFiles.replaceable(setup_.programFile);
    if (!programReplaceable_) {
        // The package manager brings new programs here; the server's version is not asked.
        window_->programBox().hide();
        window_->currentNotice().setText(packageManagedNotice());
        window_->currentNotice().setAccessibleName(packageManagedNotice());
        window_->currentNotice().show();
        offerOrEnd();
        return;
    }
    // Must come before the fetch, which puts the server's version file under the same name.
    keepVersionFile();
    step_ = Step::FetchingVersion;
    fetch(setup_.names.versionFile, maxUpdateFileSize);
}

// Both failures put the old version file back before failCheck(), which does not do so itself.
// Otherwise the local file would name a version that is not installed.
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
    // Just a newer version is offered, and it is ticked from the start; for an equal or older one
    // the box gives way to the notice.
    if (isNewerVersion(serverVersion_->version, setup_.programVersion)) {
        window_->programBox().setEnabled(true);
        window_->programBox().setChecked(true);
    } else {
        window_->programBox().hide();
        window_->currentNotice().setText(currentNoticeText);
        window_->currentNotice().setAccessibleName(currentNoticeText);
        window_->currentNotice().show();
    }
    offerOrEnd();
}

void OnlineController::offerOrEnd()
{
    seams_.beeper.beep();

    // A ticked program box is enough to go on, even when both template lists are empty.
    if (window_->updatedList().count() == 0 && window_->newList().count() == 0 && !window_->programBox().isChecked()) {
        busy_.reset();
        seams_.messages.tell(QStringLiteral("No New Files to Download") + skippedNote());
        // The fetched version file stays, and the kept one beside it.
        endCommand();
        return;
    }
    offerChoice();
}

// Hands control to the user: nothing runs until onBegin() or onCancel() is called, and both look
// for the Choosing step set at the end.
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
    if (step_ == Step::Templates || step_ == Step::Program || step_ == Step::Signature) {
        // The running transfer ends as failed and its partial file goes; the step it ends
        // (or the next one, when none was running) stops the download.
        cancelled_ = true;
        // Has no effect in the pause after a file, when no transfer runs. The flag set above is
        // then found by onFetched() or nextTemplateFile().
        download_->abort();
        return;
    }
    // Cancel has no effect while the list or the version file is being fetched, nor during the
    // hand-over.
    if (step_ != Step::Choosing)
        return;
    Q_EMIT editorPanelEnabled(true);
    window_->overallBar().hide();
    window_->fileBar().hide();
    // Nothing was installed, so the local version file must again be the one from before the
    // check.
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

    jobs_ = UpdateWindow::tickedBaseNames(window_->updatedList()) + UpdateWindow::tickedBaseNames(window_->newList());
    // The box alone does not decide: a program that cannot be replaced is not fetched even if the
    // box is ticked.
    downloadProgram_ = window_->programBox().isChecked() && programReplaceable_;
    QString error;
    // Without a staging folder no template can be fetched. Each is noted as failed and the list
    // emptied, so that a chosen program is still downloaded.
    if (!jobs_.isEmpty() && !prepareStaging(&error)) {
        for (const QString &base : jobs_)
            failures_.append(QStringLiteral("%1: %2").arg(base, error));
        jobs_.clear();
    }
    // Job -1 with extension_ at the end of the list stands for a finished template before the
    // first. The first call of nextTemplateFile() then moves to job 0 and does not call
    // templateDone().
    job_ = -1;
    extension_ = int(templateExtensions.size());
    step_ = Step::Templates;
    nextTemplateFile();
}

// Starts the next file, and first closes the template before it when its three files are through
// or one has failed. It returns after each fetch; onFetched() advances extension_ and calls it
// again. After the last template it goes on to the program or to the end.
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
        // The bar counts templates begun, not finished: it shows 1 while the first one is being
        // fetched.
        window_->overallBar().setValue(++overall_);
    }
    const QString &base = jobs_.at(job_);
    const QString &extension = templateExtensions.at(extension_);
    window_->extensionIndicator().setText(QStringLiteral("(") + extension + QStringLiteral(")"));
    // Lets the window redraw and a click on Cancel arrive; that is why cancelled_ is tested
    // straight after.
    seams_.clock.letEventsRun();
    // Cancel pressed while the events ran.
    if (cancelled_) {
        stopDownloads();
        return;
    }
    const QString name = base + extension;
    // Into the update's own folder: no file of the working folder is touched by a name the
    // server chose.
    QFile::remove(stagingPath(name));
    fetch(name, maxUpdateFileSize, setup_.folder.updateDownloads());
}

// Takes one template from staging into the templates folder or drops it. Download and move errors
// go to failures_, files that fail the check to refused_, because the closing message explains the
// two differently.
void OnlineController::templateDone()
{
    const QString &base = jobs_.at(job_);
    const auto dropStaged = [&] {
        for (const QString &extension : templateExtensions)
            QFile::remove(stagingPath(base + extension));
    };
    if (templateFailed_) {
        // Half a template is no template: what did arrive goes, the installed one stays.
        dropStaged();
        return;
    }
    // A name without a declared size gets -1, which no file's length equals, so the check refuses
    // it.
    const DownloadedTemplate files{stagingPath(base + templateExtensions.at(0)), stagingPath(base + templateExtensions.at(1)),
                                   stagingPath(base + templateExtensions.at(2)), declaredSizes_.value(base, -1)};
    if (const std::optional<QString> problem = downloadedTemplateProblem(files)) {
        refused_.append(QStringLiteral("%1: %2").arg(base, *problem));
        dropStaged();
        return;
    }
    QDir().mkpath(setup_.folder.templates());
    bool moved = true;
    for (const QString &extension : templateExtensions) {
        QString error;
        if (!renameReplacing(stagingPath(base + extension), templatesPath(base + extension), &error)) {
            failures_.append(QStringLiteral("%1: cannot be moved into templates (%2)").arg(base + extension, error));
            moved = false;
        }
    }
    // Files that were moved are no longer here; this removes what a failed move left, so that
    // removeStaging() finds the folder empty.
    dropStaged();
    // Counts just templates whose three files were all moved; the count decides the closing text
    // and whether templatesChanged is emitted.
    if (moved)
        ++installed_;
}

void OnlineController::stopDownloads()
{
    // Before the first job and after the last one job_ is no valid index, and there are no staged
    // files to remove.
    if (step_ == Step::Templates && job_ >= 0 && job_ < jobs_.size())
        for (const QString &extension : templateExtensions)
            QFile::remove(stagingPath(jobs_.at(job_) + extension));
    if (step_ == Step::Program || step_ == Step::Signature)
        deleteProgramDownload();
    busy_.reset();
    // Templates installed before the stop stay, so the text depends on whether there are any.
    tellClosing(installed_ > 0 ? QStringLiteral("The download has been stopped. The templates that arrived "
                                                "before it are installed; nothing else has been changed.")
                               : QStringLiteral("The download has been stopped. Nothing has been changed."));
    // Keeps finishTemplates() from adding "Download Complete!" to a run that was stopped. The
    // failure lists were emptied by the message above, so it has nothing more to tell.
    completionShown_ = true;
    finishTemplates();
}

void OnlineController::startProgramDownload()
{
    window_->overallBar().setValue(++overall_);
    // Removes a program or signature left by an earlier run, so that neither can be taken for the
    // one now being fetched.
    deleteProgramDownload();
    step_ = Step::Program;
    fetch(setup_.names.program, maxProgramSize);
}

// Tests the length first, which needs no reading, then the signature, then whether the version is
// newer. Each failure ends in abandonProgram(), which deletes the download, so an unchecked
// program does not stay in the working folder.
void OnlineController::programArrived()
{
    const QString program = workPath(setup_.names.program);
    const auto refuse = [this](const QString &problem) {
        abandonProgram(QStringLiteral("The new program has not been installed: %1\n\n"
                                      "The downloaded file has been deleted; Tarnwick goes on running as before.")
                           .arg(problem));
    };
    // A missing file has length 0 and so fails here too, unless the version file declared 0.
    if (QFileInfo(program).size() != serverVersion_->programLength) {
        // The program goes on running: ending here would lose the label's changes.
        abandonProgram(QStringLiteral("It appears there is a problem with the downloaded file.\n\n"
                                      "You will need ro re-run the program and try again."));
        return;
    }
    // The version signature binds the version file's first line to these bytes: an older
    // release served under a higher version fails here.
    if (auto problem = versionedProgramProblem(program, workPath(setup_.names.versionSignature),
                                               serverVersion_->versionText, setup_.updatePublicKey)) {
        refuse(*problem);
        return;
    }
    // The version is compared again now that the signature has bound its text to the program's
    // bytes; a correctly signed release that is not newer is still refused.
    if (!isNewerVersion(serverVersion_->version, setup_.programVersion)) {
        refuse(QStringLiteral("its signed version %1 is not newer than this one (%2).")
                   .arg(serverVersion_->versionText, setup_.programVersion));
        return;
    }
    handOverProgram();
}

void OnlineController::handOverProgram()
{
    step_ = Step::HandingOver;
    // Asked a second time because the rights may have changed since the list arrived, while the
    // user was choosing and the files were loading.
    if (!seams_.programFiles.replaceable(setup_.programFile)) {
        abandonProgram(QStringLiteral("The new program has been checked, but it cannot be put in place: %1 cannot be "
                                   "changed by this user.\n\nNothing has been changed; ask whoever installed Tarnwick "
                                   "to install the new version.")
                        .arg(QDir::toNativeSeparators(setup_.programFile)));
        return;
    }
    busy_.reset();
    // Told before the label is left, so templates that failed are still reported if the program
    // ends. The flag set next stops a second completion message when the hand-over is abandoned
    // after this.
    tellClosing(completionMessage());
    completionShown_ = true;
    if (!leave_.mayLeave(LeaveQuestion::Leaving::Program)) {
        abandonProgram(QStringLiteral("The new program has not been installed, since the label was not left.\n\n"
                                   "Run Online Updates again to install it."));
        return;
    }
    // The replacer is given this process's id, the paths of the old and the new program, and the
    // signature, version text and key that were just used for the check. The lone "--" parts its
    // own options from the restart arguments. The program and signature files must therefore stay
    // in the working folder on this path.
    const QStringList arguments = QStringList{QStringLiteral("--wait-pid"), QString::number(QCoreApplication::applicationPid()),
                                   QStringLiteral("--program"), setup_.programFile,
                                   QStringLiteral("--new"), workPath(setup_.names.program),
                                   QStringLiteral("--signature"), workPath(setup_.names.versionSignature),
                                   QStringLiteral("--signed-version"), serverVersion_->versionText,
                                   QStringLiteral("--key"), setup_.updatePublicKey.trimmed(),
                                   QStringLiteral("--working-folder"), setup_.folder.root(),
                                   QStringLiteral("--")}
        + setup_.restartArguments;
    QString error;
    if (!seams_.starter.startDetached(setup_.replacerFile, arguments, setup_.folder.root(), &error)) {
        abandonProgram(QStringLiteral("The program that puts the new program in place could not be started: %1.\n\n"
                                   "The new program has not been installed; Tarnwick goes on running as before.")
                        .arg(error));
        return;
    }
    // The fetched version file is now the local one.
    QFile::remove(workPath(setup_.names.savedVersionFile));
    // Cleared so that no later restoreVersionFile() replaces the new version file with the old
    // one, which has just been deleted.
    versionKept_ = false;
    step_ = Step::Idle;
    // This ending does not go through endCommand(), which would show the main window again;
    // programHandOver is emitted instead.
    window_->hide();
    Q_EMIT programHandOver(setup_.folder.root());
    Q_EMIT finished();
}

// Taking the text empties both lists, so each failure is told once even though several closing
// messages may follow each other in one run.
QString OnlineController::takeFailureText()
{
    QStringList parts;
    if (!failures_.isEmpty())
        parts.append(QStringLiteral("These templates could not be downloaded and were left as they were:\n\n")
                     + failures_.join(u'\n'));
    if (!refused_.isEmpty())
        parts.append(QStringLiteral("These templates arrived but were not installed, since the program could not load "
                                    "them; the templates folder keeps what it had:\n\n")
                     + refused_.join(u'\n'));
    failures_.clear();
    refused_.clear();
    return parts.join(QStringLiteral("\n\n"));
}

// Stays silent when there is neither an opening nor a failure, and the note on skipped entries
// does not cause a message by itself. Any failure turns the icon into a warning.
void OnlineController::tellClosing(const QString &opening)
{
    const QString failures = takeFailureText();
    QStringList parts;
    if (!opening.isEmpty())
        parts.append(opening);
    if (!failures.isEmpty())
        parts.append(failures);
    if (parts.isEmpty())
        return;
    seams_.messages.tell(parts.join(QStringLiteral("\n\n")) + skippedNote(),
                         failures.isEmpty() ? MessageBoxes::Icon::None : MessageBoxes::Icon::Warning);
}

// The files are put right before the message is shown, so the user reads it when the download is
// already deleted and the old version file is back. The templates of the same run are then closed
// as usual.
void OnlineController::abandonProgram(const QString &message)
{
    deleteProgramDownload();
    restoreVersionFile();
    busy_.reset();
    seams_.messages.tell(message, MessageBoxes::Icon::Warning);
    finishTemplates();
}

// The common end of a run in which downloads were begun, also after a stop or an abandoned
// program. The steps those have already done are not repeated, since completionShown_ and
// versionKept_ guard them.
void OnlineController::finishTemplates()
{
    busy_.reset();
    // The closing message names every template that was not installed, and why.
    tellClosing(installed_ > 0 && !completionShown_ ? completionMessage() : QString());
    completionShown_ = true;
    restoreVersionFile();
    if (installed_ > 0) {
        // The browser starts again at its first screen (its catalogueRebuilt): the list it
        // pages through has changed.
        Q_EMIT templatesChanged();
    }
    endCommand();
}

// Used before any template has been fetched, which is what makes its added sentence true. The
// caller must put the version file back first.
void OnlineController::failCheck(const QString &message)
{
    busy_.reset();
    seams_.messages.tell(message + QStringLiteral("\n\nNo template has been changed."), MessageBoxes::Icon::Warning);
    endCommand();
}

// Brings everything back to where openOnlineUpdates() can begin again. The finished signal comes
// last, with step_ already Idle, so a receiver may start the command anew. The version file is not
// touched here.
void OnlineController::endCommand()
{
    busy_.reset();
    cancelled_ = false;
    removeStaging();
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
    // QFile::rename() does not overwrite, so an old saved copy has to go first.
    QFile::remove(workPath(setup_.names.savedVersionFile));
    if (QFileInfo::exists(workPath(setup_.names.versionFile)))
        QFile::rename(workPath(setup_.names.versionFile), workPath(setup_.names.savedVersionFile));
    // Set even when there was no version file to keep; restoring then just deletes the fetched
    // one, which gives the same state as before.
    versionKept_ = true;
}

void OnlineController::restoreVersionFile()
{
    // Once only: a second time would delete the file just put back.
    if (!versionKept_)
        return;
    versionKept_ = false;
    // The fetched file must go before the rename, which would fail on an existing name.
    QFile::remove(workPath(setup_.names.versionFile));
    QFile::rename(workPath(setup_.names.savedVersionFile), workPath(setup_.names.versionFile));
}

// Names with no file behind them do no harm, since QFile::remove() then just returns false; it can
// be called before a download as well as after one.
void OnlineController::deleteProgramDownload()
{
    QFile::remove(workPath(setup_.names.program));
    QFile::remove(workPath(setup_.names.signature));
    QFile::remove(workPath(setup_.names.versionSignature));
}

// Begins with a blank line of its own, so callers can append it to a message directly; with
// nothing skipped it is empty and changes nothing.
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
