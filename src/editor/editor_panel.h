#pragma once

// The editor panel to the right of the label canvas: the template controls (the template
// pull-down list, "Save Template", "Utilities", the hidden "Exit" and select buttons, the
// plain-picture marker) above the field editor, which edits the loaded label's fields.

#include <QComboBox>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tw {

class FieldEditor;
class LabelSession;
struct Platform;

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
    EditorPanel(LabelSession &session, const Platform &platform, const QString &workingFolder, QWidget *parent = nullptr);

    FieldEditor &fieldEditor() { return *fieldEditor_; }
    TemplateList &templateList() { return *templateList_; }
    QPushButton &selectTemplateButton() { return *selectTemplate_; }
    QPushButton &saveTemplateButton() { return *saveTemplate_; }
    QPushButton &utilitiesButton() { return *utilities_; }
    QPushButton &exitButton() { return *exit_; }
    QLabel &plainPictureMarker() { return *plainMarker_; }

    void setPlainPictureMarkerShown(bool shown);

Q_SIGNALS:
    void loadRequested();
    void selectTemplateRequested();
    void saveTemplateRequested();
    void utilitiesRequested();
    void exitRequested();

private:
    TemplateList *templateList_ = nullptr;
    QPushButton *selectTemplate_ = nullptr;
    QPushButton *saveTemplate_ = nullptr;
    QPushButton *utilities_ = nullptr;
    QPushButton *exit_ = nullptr;
    QLabel *plainMarker_ = nullptr;
    FieldEditor *fieldEditor_ = nullptr;
};

} // namespace tw
