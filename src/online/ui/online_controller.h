#pragma once

// The "Online Updates" command: asks the server what is new, lets the user choose in the
// update window, downloads the chosen templates into a folder of their own and installs each
// one whose three files all arrived and pass the loader's rules (template_check.h), and hands
// a newer program, once its length and version signature are checked, to the companion that
// puts it in place. A program the user may not replace (a package's) is left to the package
// manager: only templates are offered. Cancel stops a download at any point. It owns the update
// window (made on first use) and runs as a state machine on the transfer's signals: no wait
// spins while a file arrives.

#include "platform/ui/window_guard.h"

#include "document/working_folder.h"
#include "online/release_names.h"
#include "online/transfer.h"
#include "online/update_lists.h"
#include "platform/busy_pointer.h"
#include "platform/http_client.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tw {

class Beeper;
class Clock;
class LabelSession;
class MessageBoxes;
class ProgramFiles;
class ProgramStarter;
class LeaveQuestion;
class UpdateWindow;

class OnlineController : public QObject
{
    Q_OBJECT
public:
    struct Seams
    {
        MessageBoxes &messages;
        Clock &clock;
        HttpClient &http;
        ProgramStarter &starter;
        Beeper &beeper;
        const ProgramFiles &programFiles;
    };

    struct Setup
    {
        WorkingFolder folder;
        // The configuration's values; the update folder is updateUrl, else siteHost's.
        QString siteHost;
        QString updateUrl;
        QString updatePublicKey;
        // "7.92", as the start-up screen shows it.
        QString programVersion;
        // The running program's file and the companion beside it that replaces it.
        QString programFile;
        QString replacerFile;
        // The options the program is started again with after an update (restartArguments).
        QStringList restartArguments;
        ReleaseNames names = currentReleaseNames();
        HttpClient::Limits limits;
        int pauseMs = 200;
    };

    // The largest program file the update accepts.
    static constexpr qint64 maxProgramSize = 512LL * 1024 * 1024;
    // Shown in the program check box's place when the package manager updates the program.
    static QString packageManagedNotice();

    // `leave` is asked before the program ends for the hand-over; false keeps the program
    // running.
    OnlineController(LabelSession &session, Seams seams, Setup setup, LeaveQuestion &leave, QObject *parent = nullptr);
    ~OnlineController() override;

    // An update folder is configured.
    bool available() const { return !folder_.isEmpty(); }
    bool running() const { return step_ != Step::Idle; }
    // The window waits for Begin Download or Cancel.
    bool choosing() const { return step_ == Step::Choosing; }
    UpdateWindow *window() { return window_.get(); }
    TransferFlags &flags() { return flags_; }

public Q_SLOTS:
    void openOnlineUpdates();

Q_SIGNALS:
    // Templates were installed: the template list is to be built again from the pictures.
    void templatesChanged();
    // A checked program waits in the working folder and the companion has been started: the
    // program is to end now, without questions (they were asked).
    void programHandOver(const QString &workingFolder);
    // The command has ended, whichever way.
    void finished();
    // The main window is hidden while the update runs and shown (and enabled) again at its
    // end.
    void mainWindowShown(bool shown);
    // The editor panel is disabled while the user chooses and while files arrive.
    void editorPanelEnabled(bool enabled);

private:
    enum class Step { Idle, FetchingList, FetchingVersion, Choosing, Templates, Program, Signature, HandingOver };

    QString workPath(const QString &name) const;
    QString templatesPath(const QString &name) const;
    QString stagingPath(const QString &name) const;
    bool prepareStaging(QString *error);
    void removeStaging();
    void fetch(const QString &name, qint64 maxBytes, const QString &folder = {});
    void onFetched(bool succeeded);
    void listArrived(bool succeeded);
    void versionArrived(bool succeeded);
    void offerOrEnd();
    void offerChoice();
    void stopDownloads();
    void onBegin();
    void onCancel();
    void nextTemplateFile();
    void templateDone();
    void startProgramDownload();
    void programArrived();
    void handOverProgram();
    // The new program is not installed: its download goes, the user is told why, and the
    // templates that arrived are reported.
    void abandonProgram(const QString &message);
    void finishTemplates();
    QString takeFailureText();
    // One box: `opening` (may be empty), then the templates not installed and why.
    void tellClosing(const QString &opening);
    void failCheck(const QString &message);
    void endCommand();
    void keepVersionFile();
    void restoreVersionFile();
    void deleteProgramDownload();
    QString skippedNote() const;

    LabelSession &session_;
    Seams seams_;
    Setup setup_;
    LeaveQuestion &leave_;
    QUrl folder_;
    TransferFlags flags_;
    std::unique_ptr<UpdateWindow> window_;
    std::unique_ptr<FileDownload> download_;
    std::optional<BusyPointer> busy_;

    Step step_ = Step::Idle;
    QList<FileEntry> local_;
    int skipped_ = 0;
    std::optional<VersionFile> serverVersion_;
    QHash<QString, qint64> declaredSizes_; // the picture sizes of files.txt, by base name
    QStringList jobs_;                     // the base names to fetch, in order
    qsizetype job_ = 0;
    int extension_ = 0;
    bool templateFailed_ = false;
    QStringList failures_; // templates that did not arrive whole
    QStringList refused_;  // templates that arrived but fail the loader's rules
    bool downloadProgram_ = false;
    int overall_ = 0;
    int installed_ = 0;
    bool completionShown_ = false;
    bool versionKept_ = false;
    bool programReplaceable_ = true;
    bool cancelled_ = false;
};

} // namespace tw
