#pragma once

// "Print Repair Templates": the explanatory picture of the two repair templates (not to
// scale) and the commands that print them. The editor panel is disabled while it shows.

#include "platform/ui/window_guard.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tw {

class UtilityPrintouts;

class RepairTemplatesWindow : public QWidget
{
    Q_OBJECT
public:
    RepairTemplatesWindow(UtilityPrintouts &printouts, const QString &workingFolder, QWidget *parent = nullptr);

    // Shown at the editor panel's left, 10 twips below its top.
    void openAt(const QRect &editorPanelGlobal);

    QLabel &picture() { return *picture_; }
    QPushButton &rollLeaderButton() { return *rollLeader_; }
    QPushButton &endCapButton() { return *endCap_; }
    QPushButton &exitButton() { return *exit_; }

Q_SIGNALS:
    // "Exit", or a close request: the window is hidden and the editor panel is to be enabled.
    void exited();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    UtilityPrintouts &printouts_;
    QLabel *picture_ = nullptr;
    QPushButton *rollLeader_ = nullptr;
    QPushButton *endCap_ = nullptr;
    QPushButton *exit_ = nullptr;
};

} // namespace tw
