#pragma once

// The editor panel to the right of the label canvas: the template controls (the template
// pull-down list, "Click Here to Select Template", "Amp", the plain-picture marker) above the
// field editor, which edits the loaded label's fields, and below it the label's commands:
// the look strip ("Color", "Texture", "Text Color", "Sig"), printing, saving for later with
// its mark, the saved labels, "Save Template", "Online Updates", "Utilities" and the hidden
// "Exit". The panel only shows the buttons and tells their clicks; the controllers of the
// subsystems answer them.

#include "platform/ui/window_guard.h"

#include "document/working_folder.h"

#include <QComboBox>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tw {

class FieldEditor;
class LabelLookButtons;
class LabelSession;
class MessageBoxes;

// The template pull-down list. Its text is what the loader loads; Enter in the text and
// choosing an entry both ask for a load. The typed text is taken exactly as typed: no
// completion, and leaving the box does not pick an entry that resembles it. The mouse wheel
// over it chooses nothing: a notch while scrolling past it would otherwise load another
// template in place of the one being edited.
class TemplateList : public QComboBox
{
    Q_OBJECT
public:
    explicit TemplateList(QWidget *parent = nullptr);

    void setNames(const QStringList &sortedNames);
    QString text() const;
    void setText(const QString &text);

Q_SIGNALS:
    void loadRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

class EditorPanel : public QWidget
{
    Q_OBJECT
public:
    EditorPanel(LabelSession &session, MessageBoxes &messages, const WorkingFolder &folder,
                QWidget *parent = nullptr);

    FieldEditor &fieldEditor() { return *fieldEditor_; }
    TemplateList &templateList() { return *templateList_; }
    QPushButton &selectTemplateButton() { return *selectTemplate_; }
    QPushButton &saveTemplateButton() { return *saveTemplate_; }
    QPushButton &utilitiesButton() { return *utilities_; }
    QPushButton &exitButton() { return *exit_; }
    QPushButton &ampButton() { return *amp_; }
    QPushButton &printLabelButton() { return *printLabel_; }
    QPushButton &saveForLaterButton() { return *saveForLater_; }
    // The large blue "*" beside "Save to Print Later": the label on screen has been saved
    // for later as it is.
    QLabel &savedForLaterMark() { return *savedMark_; }
    QPushButton &savedLabelsButton() { return *savedLabels_; }
    QPushButton &onlineUpdatesButton() { return *onlineUpdates_; }
    LabelLookButtons &lookButtons() { return *lookButtons_; }
    QLabel &plainPictureMarker() { return *plainMarker_; }

    void setPlainPictureMarkerShown(bool shown);
    // "Print             Label" and "Save to Print Later" act on the label on the canvas.
    void setLabelCommandsEnabled(bool enabled);

Q_SIGNALS:
    void loadRequested();
    void selectTemplateRequested();
    void saveTemplateRequested();
    void utilitiesRequested();
    void exitRequested();
    void ampRequested();
    void printLabelRequested();
    void saveForLaterRequested();
    void savedLabelsRequested();
    void onlineUpdatesRequested();

private:
    TemplateList *templateList_ = nullptr;
    QPushButton *selectTemplate_ = nullptr;
    QPushButton *saveTemplate_ = nullptr;
    QPushButton *utilities_ = nullptr;
    QPushButton *exit_ = nullptr;
    QPushButton *amp_ = nullptr;
    QPushButton *printLabel_ = nullptr;
    QPushButton *saveForLater_ = nullptr;
    QLabel *savedMark_ = nullptr;
    QPushButton *savedLabels_ = nullptr;
    QPushButton *onlineUpdates_ = nullptr;
    LabelLookButtons *lookButtons_ = nullptr;
    QLabel *plainMarker_ = nullptr;
    FieldEditor *fieldEditor_ = nullptr;
};

} // namespace tw
