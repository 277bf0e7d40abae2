#pragma once

// The Utilities window: the commands that are not label editing. It holds the import panel,
// which the first start runs by itself, and "Import Template" with its help mark; the other
// commands join it later.

#include <QWidget>

class QPushButton;
class QLabel;

namespace tw {

class ImportPanel;
struct Platform;

class UtilitiesWindow : public QWidget
{
    Q_OBJECT
public:
    UtilitiesWindow(const Platform &platform, const QString &workingFolder, QWidget *parent = nullptr);

    // Opened by "Utilities": over the editor panel, in its place and size.
    void openOver(const QRect &editorPanelGlobal, bool authorMode);
    // The first start: at the given corner, the import runs from the install source at once.
    void runFirstRun(const QString &installSource, const QPoint &globalTopLeft);

    ImportPanel &importPanel() { return *importPanel_; }
    QPushButton &importTemplateButton() { return *importTemplate_; }
    QPushButton &exitButton() { return *exit_; }

Q_SIGNALS:
    // "Exit": the editor panel comes to the front again.
    void exited();
    // The import panel's "Abort": the editor panel is enabled again.
    void importAborted();
    void templatesCopied();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void load(const QString &installSource);

    const Platform &platform_;
    QString workingFolder_;
    ImportPanel *importPanel_ = nullptr;
    QPushButton *importTemplate_ = nullptr;
    QLabel *importHelp_ = nullptr;
    QPushButton *exit_ = nullptr;
    QWidget *commands_ = nullptr;
};

} // namespace tw
