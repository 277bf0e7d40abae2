#pragma once

// The part of the editor panel that edits the text fields of the loaded label. It builds its
// parts and keeps them in step with the session:
//   FieldSelectorStrip  the nine selectors and their centred markers
//   FieldTextEntry      the text box, its hint line and the maker's swap-case button
//   FontStylePanel      the font list, B, I, U, line alignment, special characters
//   SizeStepper         the size box: larger, smaller, the size display
//   MovePad             the arrow buttons, the step bars and the move keys
//   CentreControl       the centre button
// and holds "CLR", "+" and the maker's "???" set-aside marker itself. The commands are the
// widget-free FieldCommands; the size stepper and the move pad act on a target, which is the
// field commands while a field is edited and the signature's while the signature is selected.

#include "platform/ui/window_guard.h"

#include "document/working_folder.h"
#include "editor/field_rules.h"

#include <QString>
#include <QStringList>
#include <QPointF>
#include <QWidget>

#include <memory>

class QPushButton;
class QToolButton;

namespace tw {

class CentreControl;
class FieldCommands;
class FieldSelectorStrip;
class FieldTextEntry;
class FontStylePanel;
class LabelSession;
class MessageBoxes;
class MovePad;
class MoveTarget;
class ScaleTarget;
class SizeStepper;

class FieldEditor : public QWidget
{
    Q_OBJECT
public:
    FieldEditor(LabelSession &session, MessageBoxes &messages, const WorkingFolder &folder,
                QWidget *parent = nullptr);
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

    // What the move pad and the size stepper act on while the signature is selected. Until
    // one is given they do nothing then. The targets stay the caller's.
    void setSignatureTargets(MoveTarget *move, ScaleTarget *scale);

    FieldCommands &commands() { return *commands_; }
    FieldSelectorStrip &selectorStrip() { return *selectors_; }
    FieldTextEntry &textEntry() { return *entry_; }
    FontStylePanel &fontStylePanel() { return *styles_; }
    SizeStepper &sizeStepper() { return *stepper_; }
    MovePad &movePad() { return *movePad_; }
    CentreControl &centreControl() { return *centre_; }

public Q_SLOTS:
    void focusTextBox();
    // Shows the selectors, centred markers and looks the document's fields call for.
    void refreshFromDocument();
    // A click on a field of the canvas selects it even when it is selected already.
    void selectFieldFromCanvas(int index);
    // A field dragged on the canvas (LabelCanvas::fieldDragged).
    void dragFieldFromCanvas(int index, QPointF topLeft, int drag);

private:
    void onSelectionChanged();
    void showSteppedField();
    void addFieldKeys();
    void useTargets();
    void setAsideCurrentTemplate();
    void setTabOrder();

    LabelSession &session_;
    MessageBoxes &messages_;
    WorkingFolder folder_;
    std::unique_ptr<FieldCommands> commands_;
    // Stands for the signature until its commands are attached: nothing to move or scale.
    std::unique_ptr<MoveTarget> noSignatureMoves_;
    std::unique_ptr<ScaleTarget> noSignatureScale_;
    MoveTarget *signatureMoves_ = nullptr;
    ScaleTarget *signatureScale_ = nullptr;

    FieldSelectorStrip *selectors_ = nullptr;
    FieldTextEntry *entry_ = nullptr;
    FontStylePanel *styles_ = nullptr;
    SizeStepper *stepper_ = nullptr;
    MovePad *movePad_ = nullptr;
    CentreControl *centre_ = nullptr;
    QPushButton *clearButton_ = nullptr;
    QToolButton *authorMarker_ = nullptr;
    QPushButton *addButton_ = nullptr;
};

} // namespace tw
