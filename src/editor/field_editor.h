#pragma once

// The part of the editor panel that edits the text fields of the loaded label: the nine
// selectors with their centred markers, the text box, adding and removing the extra fields,
// clearing the selection, the font list, bold, italic and underline, line alignment, the
// point size, special characters, the move buttons and keys, and centring. The editor
// panel holds it beside the template controls.

#include "editor/field_rules.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class QButtonGroup;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace tw {

class DoubleClickButton;
class LabelSession;
struct Platform;

class FieldEditor : public QWidget
{
    Q_OBJECT
public:
    FieldEditor(LabelSession &session, const Platform &platform, const QString &workingFolder, QWidget *parent = nullptr);
    ~FieldEditor() override;

    // The font list's entries from the printer's font names: sorted without regard to case,
    // each name once.
    static QStringList dofonts(const QStringList &printerFonts);
    void setFontNames(const QStringList &sortedNames);
    void fillSpecialCharacters();

    // Enables the commands that need a label: "CLR", "+", the move, size and centre buttons,
    // the standard fields' selectors and the font list.
    void setLabelLoaded(bool loaded);

    // The maker's commands: the "???" set-aside marker beside "CLR" and the swap-case "*"
    // beside the text box.
    void setAuthorMode(bool on);
    void setAuthorMarker(const QString &caption);

public Q_SLOTS:
    void focusTextBox();
    // Shows the selectors and centred markers the document's fields call for.
    void refreshFromDocument();
    // A click on a field of the canvas selects it even when it is selected already.
    void selectFieldFromCanvas(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Building the panel.
    void buildSelectors(QWidget *strip0to4, QWidget *strip5to8);
    QWidget *buildStyleControls();
    QWidget *buildSizeControls();
    QWidget *buildMoveControls();
    void setTabOrder();

    // Selection and typing.
    void onSelectionChanged();
    void showSelectedField();
    void showClearedSelection();
    void showSignatureSelected();
    void setSelectorsChecked(int checkedIndex);
    void onSelectorToggled(int index, bool checked);
    void onBoxTextChanged();
    QString boxText() const;
    void setBoxText(const QString &text);
    bool textBoxKey(QKeyEvent *event);
    void textBoxFocusIn();
    void addExtraField();
    void removeExtraFields(int fromIndex);
    void clearSelection();
    void swapCase();
    void setAsideCurrentTemplate();

    // Style and size.
    TextField *editedField();
    void fieldRestyled();
    void onFontRowChanged(int row);
    void chooseFont(const QString &name);
    void toggleStyle(int which);
    void showStyleLooks(const TextField &field);
    void showAlignmentLooks(bool centred);
    void chooseAlignment(bool centred);
    void stepSize(int direction);
    void setSizeCaption(const QString &caption, bool blue);
    void insertSpecialCharacter(const QString &character);
    bool specialListKey(QKeyEvent *event);

    // Moving and centring.
    void moveButtonEvent(MoveDirection direction, ClickKind kind);
    void centreSelected();
    void centreAll();
    void showCentredLook(bool on);
    bool panelKeyPress(QKeyEvent *event);
    void panelKeyRelease(QKeyEvent *event);
    void returnFocusAfterMove();
    void showStepBars(bool ctrl, bool shift);

    bool ownsKeyEvent(QObject *watched) const;

    LabelSession &session_;
    const Platform &platform_;
    QString workingFolder_;
    bool labelLoaded_ = false;
    bool authorMode_ = false;
    // Set while the panel itself puts a field's text or choice into a control, so that the
    // control's change signals are not taken for the user's.
    int updating_ = 0;

    std::array<QRadioButton *, fieldCount> selectors_ {};
    std::array<QToolButton *, fieldCount> markers_ {};
    QButtonGroup *selectorGroup_ = nullptr;
    QWidget *extraStrip_ = nullptr;

    QPushButton *clearButton_ = nullptr;
    QToolButton *authorMarker_ = nullptr;
    QPushButton *addButton_ = nullptr;
    QPlainTextEdit *textBox_ = nullptr;
    QToolButton *swapCaseButton_ = nullptr;
    QLabel *hintLine_ = nullptr;

    QLabel *fontHeader_ = nullptr;
    QListWidget *fontList_ = nullptr;
    std::array<QPushButton *, 3> styleButtons_ {}; // B, I, U
    QToolButton *centreLinesButton_ = nullptr;
    QToolButton *leftLinesButton_ = nullptr;
    bool centreLinesOn_ = true;

    QLabel *sizeCaption_ = nullptr;
    DoubleClickButton *largerButton_ = nullptr;
    DoubleClickButton *smallerButton_ = nullptr;
    QLabel *sizeDisplay_ = nullptr;

    QLabel *specialHeader_ = nullptr;
    QListWidget *specialList_ = nullptr;

    std::array<DoubleClickButton *, 4> moveButtons_ {}; // up, down, left, right
    DoubleClickButton *centreButton_ = nullptr;
    bool centredLook_ = false;
    QFrame *ctrlBar_ = nullptr;
    QFrame *shiftBar_ = nullptr;
    // Takes the focus while a field moves under the arrow keys, so that the caret of the
    // text box stays where it was.
    QWidget *focusHolder_ = nullptr;
    QTimer *focusReturn_ = nullptr;
    QObject *keyPreview_ = nullptr;
    // The focus goes back to the text box after a move: its caret stays where it was.
    bool returningFocus_ = false;
};

} // namespace tw
