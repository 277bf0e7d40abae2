#pragma once

// The nine field selectors with their centred markers: the standard fields on a cyan strip,
// the extra fields on a green one below. Checking a selector selects its field; the marker of
// a centred extra field removes it and the fields after it.

#include "platform/ui/window_guard.h"

#include "document/label_document.h"

#include <QList>
#include <QWidget>

#include <array>

class QButtonGroup;
class QRadioButton;
class QToolButton;

namespace tw {

class FieldCommands;

class FieldSelectorStrip : public QWidget
{
    Q_OBJECT
public:
    FieldSelectorStrip(FieldCommands &commands, QWidget *parent = nullptr);

    // Shows the selectors and markers the document's fields call for, and checks the selector
    // of the highlighted field.
    void refresh();
    // Checks selector i alone; -1 checks none. Not taken for the user's choice.
    void showChecked(int index);
    // Alt+1 ... Alt+9: checks selector i as a click would; a selector that is not shown or
    // not enabled does nothing. True when selector i is (now) the checked one.
    bool checkByKey(int index);

    // The selectors and the extra fields' markers, in the order Tab visits them.
    QList<QWidget *> tabOrder() const;

private:
    void onToggled(int index, bool checked);

    FieldCommands &commands_;
    std::array<QRadioButton *, fieldCount> selectors_ {};
    std::array<QToolButton *, fieldCount> markers_ {};
    QButtonGroup *group_ = nullptr;
    int updating_ = 0;
};

} // namespace tw
