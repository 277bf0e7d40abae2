#pragma once

// The Utilities subsystem's controller: opens the Utilities window (made on first use) from
// the Tools menu and the editor panel, runs its import at the first start, and rebuilds the
// template list when templates have been copied in.

#include <QObject>
#include <QPoint>

#include <memory>

namespace tw {

class LabelSession;
class MainWindow;
class UtilitiesWindow;
class Workspace;
class TemplateCatalogue;
class WorkingFolder;
struct Platform;

class UtilitiesController : public QObject
{
    Q_OBJECT
public:
    UtilitiesController(MainWindow &main, const LabelSession &session, TemplateCatalogue &catalogue,
                        const WorkingFolder &folder, const Platform &platform, QObject *parent = nullptr);
    ~UtilitiesController() override;

    // "Utilities": the window opens over the editor panel.
    void openUtilities();
    // The first start: the import runs at once from the install source, at `corner`.
    void runFirstRun(const QString &sourceRoot, const QPoint &corner);
    void rebuildListFromPictures();

    UtilitiesWindow &window();
    void hideWindows();

private:
    MainWindow &main_;
    const LabelSession &session_;
    TemplateCatalogue &catalogue_;
    const WorkingFolder &folder_;
    const Platform &platform_;
    std::unique_ptr<UtilitiesWindow> window_;
};

} // namespace tw
