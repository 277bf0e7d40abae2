#pragma once

// The "Online Updates" window: the templates the server offers in two check-box lists, the
// program check box or the notice that the program is current, the two progress bars and the
// status line. It only shows and reports; the update itself is run by OnlineController.

#include "platform/ui/window_guard.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace tw {

class UpdateWindow : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateWindow(QWidget *parent = nullptr);

    QLabel &statusLine() { return *status_; }
    QProgressBar &overallBar() { return *overall_; }
    QProgressBar &fileBar() { return *file_; }
    QLabel &extensionIndicator() { return *extension_; }
    QListWidget &updatedList() { return *updated_; }
    QListWidget &newList() { return *new_; }
    QPushButton &clearUpdatedButton() { return *clearUpdated_; }
    QPushButton &clearNewButton() { return *clearNew_; }
    QCheckBox &programBox() { return *program_; }
    QLabel &currentNotice() { return *notice_; }
    QPushButton &beginButton() { return *begin_; }
    QPushButton &cancelButton() { return *cancel_; }

    // The state before a check: bars, indicator and notice hidden, lists empty, the check box
    // shown, unticked and disabled, every button but none enabled.
    void prepare();
    // Begin Download: everything but Cancel is disabled while the files arrive.
    void lockForDownload();
    // Fills a list with ticked items; `baseNames` holds the file base name of each item.
    static void fillList(QListWidget &list, const QStringList &items, const QStringList &baseNames);
    // The base names of the ticked items of a list, top to bottom.
    static QStringList tickedBaseNames(const QListWidget &list);
    int selectedCount() const;

    // `any_selected`: Begin Download is disabled when nothing is ticked, and enabled when
    // something is and Cancel is enabled (left as it is while Cancel is disabled).
    void anySelected();

Q_SIGNALS:
    // Begin Download: everything but Cancel has been disabled.
    void beginRequested();
    // Cancel, while choosing or while files arrive: the check box is unticked and enabled,
    // both lists are empty.
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void clearList(QListWidget &list);

    QLabel *status_;
    QProgressBar *overall_;
    QProgressBar *file_;
    QLabel *extension_;
    QListWidget *updated_;
    QListWidget *new_;
    QPushButton *clearUpdated_;
    QPushButton *clearNew_;
    QCheckBox *program_;
    QLabel *notice_;
    QPushButton *begin_;
    QPushButton *cancel_;
    bool centred_ = false;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace tw
