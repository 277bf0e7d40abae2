#pragma once

// Saved labels in the running program: "Save to Print Later", the saved-label change check
// and the window "Print Previously Saved Labels" with its commands (batch print, delete, edit,
// the offsets, help, the author's sample labels). It owns the window, made on first use, and
// reaches the rest of the program only through the references it is given and its signals.

#include "platform/ui/window_guard.h"

#include "document/working_folder.h"
#include "document/label_links.h"
#include "printing/batch_rules.h"
#include "printing/printing_links.h"
#include "printing/saved_label_edits.h"
#include "printing/saved_label_file.h"
#include "printing/saved_label_rules.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <functional>

class QListWidget;
class QLineEdit;

namespace tw {

class StockCatalogue;
class Choices;
struct SheetStock;

class DocumentLauncher;
class MessageBoxes;
class LabelSession;
class SavedLabelsWindow;
class TemplateCatalogue;
struct Configuration;
struct Offsets;
struct Settings;

// It asks the leave question before "Edit Selected Label" puts the saved label in place of the
// label on screen (a Cancel keeps that label and leaves the window open) and puts the window
// over `mainWindow`. Wiring, in the
// application object:
//   menusEnabledChanged   -> enable or grey "File   " and "Tools   ";
//   editRequested         -> the editor's editSavedLabel, which loads the template and then
//                            calls finishEdit(request, loaded) (SavedLabelEdits).
class SavedLabelsController : public QObject, public SavedLabelEdits, public SavedLabelChangeCheck
{
    Q_OBJECT
public:
    // `printBatch` is the renderer's batch print, where the print options print; without one
    // the print buttons say that printing is not available. The window is placed at the
    // top-left corner of `mainWindow`'s client area and stays in front of it; without one it
    // stands on its own.
    SavedLabelsController(LabelSession &session, Settings &settings, Offsets &offsets, const TemplateCatalogue &catalogue,
                          MessageBoxes &messages, DocumentLauncher &launcher, const Configuration &configuration,
                          const WorkingFolder &folder,
                          LeaveQuestion &leave, BatchPrinter printBatch, StockCatalogue &stocks, QWidget *mainWindow,
                          QObject *parent = nullptr);
    ~SavedLabelsController() override;


    // The window while it exists (after the first opening); null before.
    SavedLabelsWindow *window() { return window_.data(); }
    bool windowOpen() const { return open_; }

    // The saved-label change check of the print and close commands.
    bool changeCheck(ChangeCheckForm form);
    void checkBeforePrinting() override { (void)changeCheck(ChangeCheckForm::YesNo); }

    AppliedSavedLabel finishEdit(const SavedLabelEditRequest &request, bool loaded) override;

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
    // What the editor panel's hint line is to say after a save (the texture left out).
    void editorNote(const QString &note);

private:
    void makeWindow();
    void refreshLists();
    void listClicked(QListWidget *list);
    void setCountLines();
    QStringList selectedNames(QListWidget &list) const;
    void printBatch(SavedLabelKind kind);
    // The sheet chooser of a list: the stocks labels of its kind go on, the one remembered.
    void showSheets(SavedLabelKind kind, const Choices &choices);
    void resetStart(SavedLabelKind kind, const SheetStock &stock);
    void sheetChosen(SavedLabelKind kind, const QString &name);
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
    MessageBoxes &messages_;
    DocumentLauncher &launcher_;
    const Configuration &configuration_;
    WorkingFolder folder_;
    LeaveQuestion &leave_;
    QPointer<QWidget> mainWindow_;
    BatchPrinter printBatch_;
    StockCatalogue &stocks_;

    // Owned here, or by the main window when there is one (it keeps the window in front of
    // itself); whichever goes first takes the window with it.
    QPointer<SavedLabelsWindow> window_;
    bool open_ = false;
};

} // namespace tw
