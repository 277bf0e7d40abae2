#pragma once

// Saved labels in the running program: "Save to Print Later", the saved-label change check
// and the window "Print Previously Saved Labels" with its commands (batch print, delete, edit,
// the offsets, help, the author's sample labels). It owns the window, made on first use, and
// reaches the rest of the program only through the references it is given and its signals.

#include "platform/ui/window_guard.h"

#include "printing/batch_rules.h"
#include "printing/saved_label_file.h"
#include "printing/saved_label_rules.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <functional>

class QListWidget;
class QLineEdit;

namespace tw {

class LabelSession;
class SavedLabelsWindow;
class TemplateCatalogue;
struct Configuration;
struct Offsets;
struct Platform;
struct Settings;

// What "Edit Selected Label" hands to the loader: the template to load, the saved label
// (already read, so that a file that cannot be read never gets as far as the loader) and the
// label's own size.
struct SavedLabelEditRequest
{
    QString templateName;
    QString path;
    SavedLabel label;
    double heightMm = 0;
    double widthMm = 0;
};

// Wiring, in the application object:
//   controller.setMainWindow(mainWindow);
//   controller.setBatchPrinter(...);              // the renderer's batch print
//   application.setSaveForLater([&] { return controller.saveToPrintLater(); });
//   menusEnabledChanged -> enable or grey "File   " and "Tools   ";
//   setLeaveGuard(...)  -> the editor's question before the label on screen is left;
//   editRequested       -> list text = templateName, savedLabelLoadPending, run the loader,
//                          then finishEdit(request, loaded) and show the restored signature.
class SavedLabelsController : public QObject
{
    Q_OBJECT
public:
    SavedLabelsController(LabelSession &session, Settings &settings, Offsets &offsets, const TemplateCatalogue &catalogue,
                          const Platform &platform, const Configuration &configuration, QString workingFolder,
                          QObject *parent = nullptr);
    ~SavedLabelsController() override;

    // The window is placed at the top-left corner of this widget's client area and stays in
    // front of it.
    void setMainWindow(QWidget *mainWindow) { mainWindow_ = mainWindow; }
    // The renderer's batch print. Without one the print buttons say that printing is not
    // available.
    void setBatchPrinter(BatchPrinter printer) { printBatch_ = std::move(printer); }
    // Asked before "Edit Selected Label" puts the saved label in place of the label on
    // screen; false (a Cancel) keeps that label and leaves the window open. Unset, leaving is
    // always allowed.
    void setLeaveGuard(std::function<bool()> guard) { leaveGuard_ = std::move(guard); }

    // The window while it exists (after the first opening); null before.
    SavedLabelsWindow *window() { return window_.data(); }
    bool windowOpen() const { return open_; }

    // The saved-label change check of the print and close commands.
    bool changeCheck(ChangeCheckForm form);

    // The loader has run for an edit request: puts the saved label into the editor, or, when
    // the template could not be loaded, tells so and shows the window again. The result says
    // whether the saved signature came back and where the canvas is to show it.
    AppliedSavedLabel finishEdit(const SavedLabelEditRequest &request, bool loaded);

public Q_SLOTS:
    // "Save to Print Later" and "Save Label to Print Later": true when the label was saved
    // (the mark is then shown); a label that cannot be saved gets a message and false.
    bool saveToPrintLater();
    // "Print/Edit  Saved Labels".
    void openWindow();

Q_SIGNALS:
    // The "File   " and "Tools   " menus are grey while the window exists.
    void menusEnabledChanged(bool enabled);
    // "Edit Selected Label": the loader is to load request.templateName with editingSavedLabel
    // and savedLabelPath already set; then finishEdit().
    void editRequested(const tw::SavedLabelEditRequest &request);
    // Every save for later that went through.
    void labelSaved(const QString &path);

private:
    void makeWindow();
    void refreshLists();
    void listClicked(QListWidget *list);
    void setCountLines();
    QStringList selectedNames(QListWidget &list) const;
    void printBatch(SavedLabelKind kind);
    void deleteSelected();
    void editSelected();
    void storeOffset(QLineEdit *box);
    void closeWindow();
    void leaveWindow();
    void loadSamples();
    void storePrinterSetupChoice();
    void writeSettingsFile();
    void writeOffsetsFile();

    LabelSession &session_;
    Settings &settings_;
    Offsets &offsets_;
    const TemplateCatalogue &catalogue_;
    const Platform &platform_;
    const Configuration &configuration_;
    QString workingFolder_;
    QPointer<QWidget> mainWindow_;
    BatchPrinter printBatch_;
    std::function<bool()> leaveGuard_;

    // Owned here, or by the main window when there is one (it keeps the window in front of
    // itself); whichever goes first takes the window with it.
    QPointer<SavedLabelsWindow> window_;
    bool open_ = false;
};

} // namespace tw

Q_DECLARE_METATYPE(tw::SavedLabelEditRequest)
