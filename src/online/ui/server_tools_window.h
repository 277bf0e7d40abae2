#pragma once

// The maker's server tool window: the send commands in a red frame, the template folder's
// files in a blue frame with "Send These Files", the three result lists of a comparison, six
// status lines, "version" and "Exit". It only shows and reports; the commands are run by
// ServerToolsController.

#include "platform/ui/window_guard.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace tw {

class ServerToolsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ServerToolsWindow(QWidget *parent = nullptr);

    QPushButton &sendTarnButton() { return *sendTarn_; }
    QPushButton &sendProgramButton() { return *sendProgram_; }
    QPushButton &compareButton() { return *compare_; }
    QPushButton &sendFilesButton() { return *sendFiles_; }
    QPushButton &versionButton() { return *version_; }
    QPushButton &exitButton() { return *exit_; }
    QListWidget &fileList() { return *files_; }
    QListWidget &hereNotOnServerList() { return *hereList_; }
    QListWidget &onServerNotHereList() { return *thereList_; }
    QListWidget &differInSizeList() { return *sizeList_; }
    QLabel &hereNotOnServerHeader() { return *hereHeader_; }
    QLabel &onServerNotHereHeader() { return *thereHeader_; }
    QLabel &differInSizeHeader() { return *sizeHeader_; }
    // The server's names that the online update refuses, "name: reason", under a red header;
    // both are shown only when a comparison found any.
    QListWidget &refusedOnServerList() { return *refusedList_; }
    QLabel &refusedOnServerHeader() { return *refusedHeader_; }
    // Status lines 1 to 6.
    QLabel &statusLine(int number);
    // Shown while the uploads go over plain FTP.
    QLabel &unencryptedNotice() { return *unencrypted_; }

    // Lists every file of `folder`, in name order; the selection is dropped.
    void showFolder(const QString &folder);
    QStringList fileNames() const;
    QStringList selectedFiles() const;
    // Selects the named files of the list; others keep their state.
    void selectFiles(const QStringList &names);
    // Disabled while a command runs, so that no second command starts over it.
    void setCommandsEnabled(bool enabled);
    // A header in red while its list fills, black again afterwards.
    static void setHeaderRed(QLabel &header, bool red);
    static bool isHeaderRed(const QLabel &header);

Q_SIGNALS:
    void sendTarnRequested();
    void sendProgramRequested();
    void compareRequested();
    void sendFilesRequested();
    void versionRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *sendTarn_;
    QPushButton *sendProgram_;
    QPushButton *compare_;
    QPushButton *sendFiles_;
    QPushButton *version_;
    QPushButton *exit_;
    QListWidget *files_;
    QListWidget *hereList_;
    QListWidget *thereList_;
    QListWidget *sizeList_;
    QLabel *hereHeader_;
    QLabel *thereHeader_;
    QLabel *sizeHeader_;
    QListWidget *refusedList_;
    QLabel *refusedHeader_;
    QLabel *status_[6];
    QLabel *unencrypted_;
    bool centred_ = false;
};

} // namespace tw
