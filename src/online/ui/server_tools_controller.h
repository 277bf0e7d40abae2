#pragma once

// The maker's server tools (author mode): compares the local template library with the
// server's list, uploads templates with a new "files.txt", the installer, and the program
// with its signature and version file. It owns the server tool window (made on first use)
// and runs each command as a sequence of FTP steps that follows the session's signals; the
// first step that fails stops the sequence with a message naming it and the server's answer.
//
// The upload password is read from the credential store, asked for once when the store has
// none (and kept there only when the maker says so), and held in memory for the run only.

#include "platform/ui/window_guard.h"

#include "document/working_folder.h"
#include "online/release_names.h"
#include "online/server_tools_lists.h"
#include "online/transfer.h"
#include "platform/busy_pointer.h"
#include "platform/ftp_client.h"
#include "platform/http_client.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace tw {

class Clock;
class CredentialStore;
class MessageBoxes;
class PasswordBox;
class ServerToolsWindow;

class ServerToolsController : public QObject
{
    Q_OBJECT
public:
    struct Seams
    {
        MessageBoxes &messages;
        Clock &clock;
        FtpSession &ftp;
        CredentialStore &credentials;
        PasswordBox &passwords;
        // The compare command fetches the server's "files.txt" as every user's update does.
        HttpClient &http;
    };

    struct Setup
    {
        WorkingFolder folder;
        // The configuration's values: "host" or "host:port".
        QString uploadHost;
        QString compareHost;
        QString uploadUser;
        // Off only by uploadTls=off: then the commands go over plain FTP and the window says so.
        bool uploadTls = true;
        // The maker's Ed25519 private key; never uploaded, never kept by the program.
        QString signingKeyFile;
        // The program's version text ("3.21"), as the main window's caption ends.
        QString versionText;
        // The running program's file, sent as this platform's release.
        QString programFile;
        // The update folder the users' update reads (siteHost, or updateUrl).
        QString siteHost;
        QString updateUrl;
        // Certificates to trust for the FTP server instead of the system's; empty normally.
        QString caFile;
        ReleaseNames names = currentReleaseNames();
        HttpClient::Limits limits;
        int pauseMs = 200;
        int ftpTimeoutMs = 30'000;
    };

    ServerToolsController(Seams seams, Setup setup, QObject *parent = nullptr);
    ~ServerToolsController() override;

    ServerToolsWindow *window() { return window_.get(); }
    bool running() const { return running_; }
    // The key under which the credential store keeps the upload password.
    QString passwordKey() const;

public Q_SLOTS:
    // "Sysop   Utilities": shows the window on the templates folder and preselects the files
    // named in "edc.txt", which is then deleted.
    void open();
    void sendInstaller();
    void sendProgram();
    void sendVersion();
    void sendSelectedFiles();
    void compareWithServer();

Q_SIGNALS:
    // The window was hidden ("Exit"): the Utilities window comes to the front again.
    void closed();
    // A command has ended, whichever way.
    void commandFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Step
    {
        enum class Kind { Login, Folder, Upload, Download, Action };
        Kind kind = Kind::Action;
        QString host;   // Login: the configured host text
        QString name;   // Folder: the folder; Upload: the local path; Download: the file name
        QString remote; // Upload: the remote name
        std::function<void()> before;
        // Action: false stops the sequence (the action has told the maker why).
        std::function<bool()> action;
        // Compare: a login that cannot reach the host says "Unable to find internet connection!".
        bool connectionTest = false;
    };

    void ensureWindow();
    QString workPath(const QString &name) const;
    QString templatesFolder() const;
    void status(int line, const QString &text);

    bool beginCommand();
    void runSequence(std::deque<Step> steps);
    void withPassword(std::function<void()> then);
    void askPassword(bool storeWorks, const QString &storeError, std::function<void()> then);
    void nextStep();
    void stepDone();
    void stepFailed(FtpSession::Failure failure, const QString &error);
    void downloadDone(bool succeeded);
    void endCommand();
    void tell(const QString &text, int icon = 0);
    QString stepTitle(const Step &step) const;

    static Step login(const QString &host);
    static Step folder(const QString &name);
    static Step upload(const QString &localPath, const QString &remoteName, std::function<void()> before = {});
    static Step action(std::function<bool()> action);
    std::deque<Step> updateFolderSteps(const QString &host);
    std::deque<Step> versionSteps(bool ownLogin);
    std::deque<Step> fileListSteps();
    void compareNow(const QList<FileEntry> &remote, const QStringList &refused);

    Seams seams_;
    Setup setup_;
    std::unique_ptr<ServerToolsWindow> window_;
    std::unique_ptr<FileDownload> download_;
    TransferFlags flags_;
    std::optional<BusyPointer> busy_;
    std::optional<QString> password_;
    bool askForPassword_ = false;
    bool running_ = false;
    std::deque<Step> steps_;
    std::optional<Step> current_;
    std::unique_ptr<QTemporaryDir> scratch_;
    QList<FileEntry> local_;
};

} // namespace tw
