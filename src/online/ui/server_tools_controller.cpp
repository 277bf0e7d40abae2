#include "online/ui/server_tools_controller.h"

#include "document/value_forms.h"
#include "document/working_folder.h"
#include "online/release_signing.h"
#include "online/ui/server_tools_window.h"
#include "platform/clock.h"
#include "platform/credential_store.h"
#include "platform/message_boxes.h"
#include "platform/password_box.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace tw {

namespace {

const QString publicHtml = QStringLiteral("public_html");
const QString labelsFolder = QStringLiteral("labels");
const QString newfilesFolder = QStringLiteral("newfiles");
const QString filesListName = QStringLiteral("files.txt");
const QString installerPath = QStringLiteral("install_4_web/tarn.exe");

QString configurationHint()
{
    return QStringLiteral("The server tools need uploadHost, compareHost and uploadUser in tarnwick.conf "
                          "(a host name, optionally with \":port\").");
}

} // namespace

ServerToolsController::ServerToolsController(Seams seams, Setup setup, QObject *parent)
    : QObject(parent)
    , seams_(seams)
    , setup_(std::move(setup))
{
    connect(&seams_.ftp, &FtpSession::completed, this, &ServerToolsController::stepDone);
    connect(&seams_.ftp, &FtpSession::failed, this, &ServerToolsController::stepFailed);
}

ServerToolsController::~ServerToolsController() = default;

QString ServerToolsController::passwordKey() const
{
    return QStringLiteral("uploadPassword:") + setup_.uploadUser;
}

QString ServerToolsController::workPath(const QString &name) const
{
    return setup_.folder.file(name);
}

QString ServerToolsController::templatesFolder() const
{
    return setup_.folder.templates();
}

void ServerToolsController::status(int line, const QString &text)
{
    window_->statusLine(line).setText(text);
}

void ServerToolsController::tell(const QString &text, int icon)
{
    seams_.messages.tell(text, MessageBoxes::Icon(icon));
}

void ServerToolsController::ensureWindow()
{
    if (window_)
        return;
    window_ = std::make_unique<ServerToolsWindow>();
    window_->installEventFilter(this);
    connect(window_.get(), &ServerToolsWindow::sendTarnRequested, this, &ServerToolsController::sendInstaller);
    connect(window_.get(), &ServerToolsWindow::sendProgramRequested, this, &ServerToolsController::sendProgram);
    connect(window_.get(), &ServerToolsWindow::versionRequested, this, &ServerToolsController::sendVersion);
    connect(window_.get(), &ServerToolsWindow::sendFilesRequested, this, &ServerToolsController::sendSelectedFiles);
    connect(window_.get(), &ServerToolsWindow::compareRequested, this, &ServerToolsController::compareWithServer);

    FileDownload::Setup transfer{updateFolderUrl(setup_.siteHost, setup_.updateUrl), setup_.folder.root(),
                                 TransferEndpoint::ServerTools, setup_.names.program, setup_.limits, setup_.pauseMs};
    download_ = std::make_unique<FileDownload>(seams_.http, seams_.clock, flags_, transfer);
    connect(download_.get(), &FileDownload::statusText, this, [this](const QString &text) { status(1, text); });
    connect(download_.get(), &FileDownload::finished, this, &ServerToolsController::downloadDone);
}

bool ServerToolsController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_.get() && event->type() == QEvent::Hide)
        Q_EMIT closed();
    return QObject::eventFilter(watched, event);
}

void ServerToolsController::open()
{
    ensureWindow();
    window_->showFolder(templatesFolder());
    window_->unencryptedNotice().setVisible(!setup_.uploadTls);
    window_->show();
    window_->raise();
    window_->activateWindow();

    // The maker's list of files to send next time; used once.
    const QString edc = workPath(QStringLiteral("edc.txt"));
    QFile file(edc);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        file.close();
        window_->selectFiles(edcSelection(window_->fileNames(), bytes));
        QFile::remove(edc);
    }
}

bool ServerToolsController::beginCommand()
{
    if (running_ || !window_)
        return false;
    if (!splitHostAndPort(setup_.uploadHost) || !splitHostAndPort(setup_.compareHost) || setup_.uploadUser.isEmpty()) {
        tell(configurationHint(), int(MessageBoxes::Icon::Information));
        return false;
    }
    running_ = true;
    window_->setCommandsEnabled(false);
    return true;
}

void ServerToolsController::endCommand()
{
    steps_.clear();
    current_.reset();
    busy_.reset();
    running_ = false;
    scratch_.reset();
    if (window_)
        window_->setCommandsEnabled(true);
    Q_EMIT commandFinished();
}

ServerToolsController::Step ServerToolsController::login(const QString &host)
{
    Step step;
    step.kind = Step::Kind::Login;
    step.host = host;
    return step;
}

ServerToolsController::Step ServerToolsController::folder(const QString &name)
{
    Step step;
    step.kind = Step::Kind::Folder;
    step.name = name;
    return step;
}

ServerToolsController::Step ServerToolsController::upload(const QString &localPath, const QString &remoteName,
                                                          std::function<void()> before)
{
    Step step;
    step.kind = Step::Kind::Upload;
    step.name = localPath;
    step.remote = remoteName;
    step.before = std::move(before);
    return step;
}

ServerToolsController::Step ServerToolsController::action(std::function<bool()> action)
{
    Step step;
    step.action = std::move(action);
    return step;
}

std::deque<ServerToolsController::Step> ServerToolsController::updateFolderSteps(const QString &host)
{
    return {login(host), folder(publicHtml), folder(labelsFolder), folder(newfilesFolder)};
}

QString ServerToolsController::stepTitle(const Step &step) const
{
    switch (step.kind) {
    case Step::Kind::Login:
        return QStringLiteral("Logging in to %1 as %2").arg(step.host, setup_.uploadUser);
    case Step::Kind::Folder:
        return QStringLiteral("\"CD %1\"").arg(step.name);
    case Step::Kind::Upload:
        return QStringLiteral("\"PUT %1 %2\"").arg(QDir(setup_.folder.root()).relativeFilePath(step.name), step.remote);
    case Step::Kind::Download:
        return QStringLiteral("Fetching %1 from the update folder").arg(step.name);
    case Step::Kind::Action:
        break;
    }
    return {};
}

void ServerToolsController::runSequence(std::deque<Step> steps)
{
    steps_ = std::move(steps);
    const bool needsLogin = std::any_of(steps_.begin(), steps_.end(), [](const Step &s) { return s.kind == Step::Kind::Login; });
    if (needsLogin)
        withPassword([this] { nextStep(); });
    else
        nextStep();
}

void ServerToolsController::withPassword(std::function<void()> then)
{
    if (password_)
        return then();
    if (askForPassword_)
        return askPassword(true, {}, std::move(then));
    QPointer<ServerToolsController> self(this);
    seams_.credentials.readSecret(passwordKey(), [self, then](const CredentialStore::ReadResult &result) {
        if (!self)
            return;
        switch (result.status) {
        case CredentialStore::Status::Found:
            self->password_ = result.secret;
            then();
            return;
        case CredentialStore::Status::NotFound:
            self->askPassword(true, {}, then);
            return;
        case CredentialStore::Status::Failed:
            self->askPassword(false, result.error, then);
            return;
        }
    });
}

void ServerToolsController::askPassword(bool storeWorks, const QString &storeError, std::function<void()> then)
{
    QString prompt = QStringLiteral("The FTP password of %1:").arg(setup_.uploadUser);
    if (!storeWorks)
        prompt += QStringLiteral("\n\nThe system's key store cannot be reached (%1), so the password is used for this "
                                 "session only and not remembered.")
                      .arg(storeError);
    // The ordinary pointer while the maker types; the busy one again afterwards.
    const bool wasBusy = busy_.has_value();
    busy_.reset();
    const std::optional<PasswordBox::Answer> answer = seams_.passwords.ask(prompt, storeWorks);
    if (wasBusy)
        busy_.emplace();
    if (!answer) {
        endCommand();
        return;
    }
    password_ = answer->password;
    askForPassword_ = false;
    if (!answer->remember)
        return then();
    QPointer<ServerToolsController> self(this);
    seams_.credentials.writeSecret(passwordKey(), answer->password, [self, then](bool succeeded, const QString &error) {
        if (!self)
            return;
        if (!succeeded)
            self->tell(QStringLiteral("The password could not be kept in the system's key store (%1); "
                                      "it is used for this session only.")
                           .arg(error),
                       int(MessageBoxes::Icon::Warning));
        then();
    });
}

void ServerToolsController::nextStep()
{
    if (steps_.empty())
        return endCommand();
    current_ = std::move(steps_.front());
    steps_.pop_front();
    Step &step = *current_;
    if (step.before)
        step.before();

    switch (step.kind) {
    case Step::Kind::Action:
        if (step.action && !step.action())
            return endCommand();
        return nextStep();
    case Step::Kind::Login: {
        const HostAndPort where = *splitHostAndPort(step.host);
        FtpLogin login{where.host, where.port, setup_.uploadUser, password_.value_or(QString()), setup_.uploadTls,
                       setup_.caFile, setup_.ftpTimeoutMs};
        flags_.downloadMode = false;
        seams_.ftp.login(login);
        return;
    }
    case Step::Kind::Folder:
        seams_.ftp.changeFolder(step.name);
        return;
    case Step::Kind::Upload:
        seams_.ftp.upload(step.name, step.remote);
        return;
    case Step::Kind::Download:
        QFile::remove(workPath(step.name));
        download_->start(step.name);
        return;
    }
}

void ServerToolsController::stepDone()
{
    if (!current_ || current_->kind == Step::Kind::Action || current_->kind == Step::Kind::Download)
        return;
    nextStep();
}

void ServerToolsController::stepFailed(FtpSession::Failure failure, const QString &error)
{
    if (!current_ || current_->kind == Step::Kind::Action || current_->kind == Step::Kind::Download)
        return;
    const Step step = *current_;
    busy_.reset();
    for (int line = 1; line <= 6; ++line)
        if (line != 2)
            status(line, {});

    if (step.connectionTest && failure == FtpSession::Failure::NoConnection) {
        tell(QStringLiteral("Unable to find internet connection!"), int(MessageBoxes::Icon::Critical));
        return endCommand();
    }
    QString text = QStringLiteral("%1 failed.\n%2").arg(stepTitle(step), error);
    switch (failure) {
    case FtpSession::Failure::LoginRefused:
        // A refused password is not offered again; the next command asks for it.
        password_.reset();
        askForPassword_ = true;
        text += QStringLiteral("\nThe user name or password was not accepted; the next command asks for the password again.");
        break;
    case FtpSession::Failure::NoTls:
        text += QStringLiteral("\nThe server offers no encrypted connection (FTP over TLS), so nothing was sent. "
                               "Plain FTP is used only when uploadTls=off is set in tarnwick.conf.");
        break;
    case FtpSession::Failure::Certificate:
        text += QStringLiteral("\nThe server's certificate is not trusted for this host, so nothing was sent.");
        break;
    default:
        break;
    }
    text += QStringLiteral("\nThe command stopped here.");
    tell(text, int(MessageBoxes::Icon::Critical));
    endCommand();
}

void ServerToolsController::downloadDone(bool succeeded)
{
    if (!current_ || current_->kind != Step::Kind::Download)
        return;
    if (!succeeded) {
        busy_.reset();
        tell(QStringLiteral("%1 failed.\n%2\nThe command stopped here.").arg(stepTitle(*current_), download_->error()),
             int(MessageBoxes::Icon::Critical));
        return endCommand();
    }
    nextStep();
}

// "Send TARN.exe": the installer goes into "labels", beside the update folder.
void ServerToolsController::sendInstaller()
{
    if (!beginCommand())
        return;
    const QString local = workPath(installerPath);
    if (!QFileInfo(local).isFile()) {
        tell(QStringLiteral("There is no installer to send: %1 is not in the working folder.").arg(installerPath),
             int(MessageBoxes::Icon::Information));
        return endCommand();
    }
    busy_.emplace();
    std::deque<Step> steps = {login(setup_.uploadHost), folder(publicHtml), folder(labelsFolder)};
    steps.push_back(upload(local, QStringLiteral("tarn.exe"), [this] { status(1, QStringLiteral("Sending ") + installerPath); }));
    steps.push_back(action([this] {
        status(1, {});
        busy_.reset();
        tell(QStringLiteral("Transfer Done"));
        return true;
    }));
    runSequence(std::move(steps));
}

// "Send NEWPROG.exe": the program under this platform's release name, its signature, then
// the version file; the users' update checks them in that order the other way round.
void ServerToolsController::sendProgram()
{
    if (!beginCommand())
        return;
    const QString notSent = QStringLiteral("The program was not sent: ");
    if (!QFileInfo(setup_.programFile).isFile()) {
        tell(notSent + QStringLiteral("the program file %1 cannot be found.").arg(setup_.programFile), int(MessageBoxes::Icon::Warning));
        return endCommand();
    }
    if (setup_.signingKeyFile.isEmpty()) {
        tell(notSent + QStringLiteral("no signing key file is configured (signingKeyFile in tarnwick.conf). "
                                      "Every user's update refuses a program without the maker's signature; "
                                      "tarnwick-sign keygen makes a key."),
             int(MessageBoxes::Icon::Warning));
        return endCommand();
    }
    QString error;
    const std::optional<ReleaseSigningKey> key = ReleaseSigningKey::load(setup_.signingKeyFile, &error);
    std::optional<QByteArray> signature;
    std::optional<QByteArray> versionSignature;
    // Both signatures: the first for the installations that check only the program's bytes,
    // the second, over the version and the bytes, for those that refuse an older release
    // offered as newer.
    if (key && (signature = key->signatureFileFor(setup_.programFile, &error)))
        versionSignature = key->versionSignatureFileFor(setup_.programFile, setup_.versionText, &error);
    scratch_ = std::make_unique<QTemporaryDir>();
    const QString signaturePath = scratch_->filePath(setup_.names.signature);
    const QString versionSignaturePath = scratch_->filePath(setup_.names.versionSignature);
    if (!key || !signature || !versionSignature || !scratch_->isValid()
        || !writeFileAtomically(signaturePath, *signature, &error)
        || !writeFileAtomically(versionSignaturePath, *versionSignature, &error)) {
        tell(notSent + error, int(MessageBoxes::Icon::Warning));
        return endCommand();
    }

    busy_.emplace();
    status(1, QStringLiteral("Connecting to Server...."));
    std::deque<Step> steps = updateFolderSteps(setup_.uploadHost);
    steps.push_back(upload(setup_.programFile, setup_.names.program, [this] {
        status(1, QStringLiteral("Transfering NEWPROG.exe"));
        status(1, QStringLiteral("Sending ") + setup_.names.program);
    }));
    steps.push_back(upload(signaturePath, setup_.names.signature,
                           [this] { status(1, QStringLiteral("Sending ") + setup_.names.signature); }));
    steps.push_back(upload(versionSignaturePath, setup_.names.versionSignature,
                           [this] { status(1, QStringLiteral("Sending ") + setup_.names.versionSignature); }));
    steps.push_back(action([this] {
        status(1, {});
        busy_.reset();
        tell(QStringLiteral("Transfer Done"));
        return true;
    }));
    for (Step &step : versionSteps(false))
        steps.push_back(std::move(step));
    runSequence(std::move(steps));
}

std::deque<ServerToolsController::Step> ServerToolsController::versionSteps(bool ownLogin)
{
    std::deque<Step> steps;
    steps.push_back(action([this] {
        // The length comes from the program file itself, as it is now.
        const QFileInfo program(setup_.programFile);
        QString error;
        if (!program.isFile()) {
            tell(QStringLiteral("The version file was not written: the program file %1 cannot be found.").arg(setup_.programFile),
                 int(MessageBoxes::Icon::Warning));
            return false;
        }
        if (!writeFileAtomically(workPath(setup_.names.versionFile), writeVersionFile(setup_.versionText, program.size()), &error)) {
            tell(QStringLiteral("%1 could not be written: %2").arg(setup_.names.versionFile, error), int(MessageBoxes::Icon::Warning));
            return false;
        }
        busy_.emplace();
        return true;
    }));
    if (ownLogin)
        for (Step &step : updateFolderSteps(setup_.uploadHost))
            steps.push_back(std::move(step));
    steps.push_back(upload(workPath(setup_.names.versionFile), setup_.names.versionFile));
    steps.push_back(action([this] {
        busy_.reset();
        tell(QStringLiteral("Transfer Done!"));
        return true;
    }));
    return steps;
}

void ServerToolsController::sendVersion()
{
    if (!beginCommand())
        return;
    runSequence(versionSteps(true));
}

void ServerToolsController::sendSelectedFiles()
{
    if (!beginCommand())
        return;
    const QStringList selected = window_->selectedFiles();
    if (selected.isEmpty()) {
        tell(QStringLiteral("NO Files selected to send"));
        return endCommand();
    }
    busy_.emplace();
    std::deque<Step> steps = updateFolderSteps(setup_.uploadHost);
    for (const QString &name : selected)
        steps.push_back(upload(QDir(templatesFolder()).filePath(name), name, [this, name] {
            status(1, QStringLiteral("Sending ") + name);
        }));
    steps.push_back(action([this] {
        status(1, {});
        busy_.reset();
        tell(QStringLiteral("The FILES have been sent...."));
        return true;
    }));
    for (Step &step : fileListSteps())
        steps.push_back(std::move(step));
    runSequence(std::move(steps));
}

// "(File List)": over the login the uploads left, so only after "Send These Files".
std::deque<ServerToolsController::Step> ServerToolsController::fileListSteps()
{
    std::deque<Step> steps;
    steps.push_back(action([this] {
        busy_.emplace();
        flags_.downloadMode = false;
        window_->showFolder(templatesFolder());
        const QList<FileEntry> entries = serverTemplateList(templatesFolder());
        for (const FileEntry &entry : entries)
            status(3, entry.name);
        for (int step = 1; step <= 5; ++step)
            status(2, QString::number(step));
        QString error;
        if (!writeFileAtomically(workPath(filesListName), writeFilesList(entries), &error)) {
            busy_.reset();
            tell(QStringLiteral("files.txt could not be written: %1").arg(error), int(MessageBoxes::Icon::Critical));
            return false;
        }
        status(2, {});
        const QStringList skipped = namesTheUpdateSkips(entries);
        if (!skipped.isEmpty())
            tell(QStringLiteral("files.txt names templates that the online update passes over:\n") + skipped.join(u'\n'),
                 int(MessageBoxes::Icon::Warning));
        status(1, QStringLiteral("sending: files.txt"));
        status(4, filesListName);
        status(5, filesListName);
        status(6, QStringLiteral("PUT files.txt files.txt"));
        return true;
    }));
    steps.push_back(upload(workPath(filesListName), filesListName));
    steps.push_back(action([this] {
        status(1, QStringLiteral("8"));
        busy_.reset();
        tell(QStringLiteral("files.txt has been sent..."));
        return true;
    }));
    return steps;
}

void ServerToolsController::compareWithServer()
{
    if (!beginCommand())
        return;
    if (updateFolderUrl(setup_.siteHost, setup_.updateUrl).isEmpty()) {
        tell(QStringLiteral("The comparison reads the update folder's files.txt: set siteHost (or updateUrl) in tarnwick.conf."),
             int(MessageBoxes::Icon::Information));
        return endCommand();
    }
    window_->hereNotOnServerList().clear();
    window_->onServerNotHereList().clear();
    window_->differInSizeList().clear();
    window_->refusedOnServerList().clear();
    window_->refusedOnServerHeader().hide();
    window_->refusedOnServerList().hide();
    busy_.emplace();
    local_ = serverTemplateList(templatesFolder());

    std::deque<Step> steps = updateFolderSteps(setup_.compareHost);
    steps.front().connectionTest = true;
    Step fetch;
    fetch.kind = Step::Kind::Download;
    fetch.name = filesListName;
    steps.push_back(std::move(fetch));
    steps.push_back(action([this] {
        const std::optional<QByteArray> bytes = readWholeFile(workPath(filesListName));
        const RemoteList remote = readFilesList(bytes.value_or(QByteArray()));
        compareNow(remote.entries, remote.refused);
        return true;
    }));
    runSequence(std::move(steps));
}

void ServerToolsController::compareNow(const QList<FileEntry> &remote, const QStringList &refused)
{
    ServerToolsWindow &w = *window_;
    w.fileList().clearSelection();
    const TemplateComparison result = tw::compareWithServer(local_, remote);
    const struct
    {
        QLabel &header;
        QListWidget &list;
        const QStringList &names;
    } lists[] = {{w.hereNotOnServerHeader(), w.hereNotOnServerList(), result.hereNotOnServer},
                 {w.onServerNotHereHeader(), w.onServerNotHereList(), result.onServerNotHere},
                 {w.differInSizeHeader(), w.differInSizeList(), result.differInSize}};
    for (const auto &part : lists) {
        ServerToolsWindow::setHeaderRed(part.header, true);
        part.list.addItems(part.names);
        ServerToolsWindow::setHeaderRed(part.header, false);
    }
    // What no user will ever get: its header stays red while it lists anything.
    w.refusedOnServerList().addItems(refused);
    w.refusedOnServerHeader().setVisible(!refused.isEmpty());
    w.refusedOnServerList().setVisible(!refused.isEmpty());
    ServerToolsWindow::setHeaderRed(w.refusedOnServerHeader(), !refused.isEmpty());
    w.selectFiles(templateFilesOf(w.fileNames(), result.hereNotOnServer + result.differInSize));
    tell(QStringLiteral("done comparing local with remote"));
    busy_.reset();
}

} // namespace tw
