#pragma once

// The font and style controls of the edited field: the font list, bold, italic and underline,
// the two line-alignment buttons, and the special-character list, whose choice goes into the
// text box.

#include "platform/ui/window_guard.h"

#include <QStringList>
#include <QWidget>

#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace tw {

class FieldCommands;
struct TextField;

class FontStylePanel : public QWidget
{
    Q_OBJECT
public:
    FontStylePanel(FieldCommands &commands, QWidget *parent = nullptr);

    void setFontNames(const QStringList &sortedNames);
    void fillSpecialCharacters();

    // The font list and the special characters' header need a label; the styles, alignment and
    // the special characters themselves wait for the first selection of a field.
    void setLabelLoaded(bool loaded);
    // The field's looks: styles, alignment, and the font list's choice on its font.
    void showField(const TextField &field);

    // The controls in the order Tab visits them: font list, B, I, U, the alignment buttons.
    QList<QWidget *> styleTabOrder() const;
    QWidget *specialList() const;

Q_SIGNALS:
    void specialCharacterChosen(const QString &character);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onFontRowChanged(int row);
    void toggleStyle(int which);
    void showStyleLooks(const TextField &field);
    void showAlignmentLooks(bool centred);
    void chooseAlignment(bool centred);

    FieldCommands &commands_;
    QLabel *fontHeader_ = nullptr;
    QListWidget *fontList_ = nullptr;
    std::array<QPushButton *, 3> styleButtons_ {}; // B, I, U
    QToolButton *centreLinesButton_ = nullptr;
    QToolButton *leftLinesButton_ = nullptr;
    bool centreLinesOn_ = true;
    QLabel *specialHeader_ = nullptr;
    QListWidget *specialList_ = nullptr;
    // Set while the list's choice follows the field, so that it is not taken for a choice.
    int updating_ = 0;
};

} // namespace tw
