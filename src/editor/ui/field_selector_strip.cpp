#include "editor/ui/field_selector_strip.h"

#include "editor/field_commands.h"
#include "editor/field_rules.h"
#include "editor/ui/panel_buttons.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tw {

namespace {

const char *const ordinalNames[fieldCount] = {"first", "second", "third", "fourth", "fifth",
                                              "sixth", "seventh", "eighth", "ninth"};

QFrame *paintedStrip(QWidget *parent, const QColor &color)
{
    auto *strip = new QFrame(parent);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, color);
    strip->setPalette(palette);
    strip->setAutoFillBackground(true);
    return strip;
}

} // namespace

FieldSelectorStrip::FieldSelectorStrip(FieldCommands &commands, QWidget *parent) : QWidget(parent), commands_(commands)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QFrame *standardStrip = paintedStrip(this, QColor(0, 255, 255));
    QFrame *extraStrip = paintedStrip(this, QColor(0, 192, 0));
    column->addWidget(standardStrip);
    column->addWidget(extraStrip);
    column->addStretch(1);

    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    auto *standardRows = new QVBoxLayout(standardStrip);
    auto *extraRows = new QVBoxLayout(extraStrip);
    for (QVBoxLayout *rows : {standardRows, extraRows}) {
        rows->setContentsMargins(3, 3, 3, 3);
        rows->setSpacing(2);
    }
    for (int i = 0; i < fieldCount; ++i) {
        QWidget *strip = isAddedField(i) ? extraStrip : standardStrip;
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        auto *selector = new QRadioButton(strip);
        selector->setToolTip(selectorTooltip(i));
        selector->setAccessibleName(QStringLiteral("%1 field selector").arg(QLatin1String(ordinalNames[i])));
        selector->setObjectName(QStringLiteral("selector%1").arg(i));
        keepPlaceWhenHidden(selector);
        group_->addButton(selector, i);

        auto *marker = new QToolButton(strip);
        marker->setText(QStringLiteral("*"));
        marker->setAutoRaise(true);
        marker->setAccessibleName(QStringLiteral("*"));
        marker->setObjectName(QStringLiteral("marker%1").arg(i));
        QFont bold = marker->font();
        bold.setBold(true);
        marker->setFont(bold);
        keepPlaceWhenHidden(marker);
        if (isAddedField(i)) {
            // The marker of an extra field is also its remove command.
            marker->setFocusPolicy(Qt::StrongFocus);
            marker->setAccessibleDescription(
                QStringLiteral("%1 field centred; removes the fields from this one on").arg(QLatin1String(ordinalNames[i])));
            connect(marker, &QToolButton::clicked, this, [this, i] { commands_.removeExtraFields(i); });
        } else {
            marker->setFocusPolicy(Qt::NoFocus);
            marker->setAccessibleDescription(QStringLiteral("%1 field centred").arg(QLatin1String(ordinalNames[i])));
        }
        selectors_[i] = selector;
        markers_[i] = marker;
        row->addWidget(selector);
        row->addWidget(marker);
        (isAddedField(i) ? extraRows : standardRows)->addLayout(row);
    }
    connect(group_, &QButtonGroup::idToggled, this, &FieldSelectorStrip::onToggled);
}

void FieldSelectorStrip::refresh()
{
    const LabelDocument &doc = commands_.session().document();
    const bool loaded = commands_.labelLoaded();
    for (int i = 0; i < fieldCount; ++i) {
        selectors_[i]->setVisible(selectorShown(doc, i));
        selectors_[i]->setEnabled(loaded && selectorShown(doc, i));
        markers_[i]->setVisible(loaded && centredMarkerShown(doc, i));
    }
    const EditorState &ed = commands_.session().editor;
    showChecked(ed.highlightShown && !ed.signatureSelected ? ed.selectedField : -1);
}

void FieldSelectorStrip::showChecked(int index)
{
    ++updating_;
    // An exclusive group keeps one button checked; after Clear selection none is.
    group_->setExclusive(false);
    for (int i = 0; i < fieldCount; ++i)
        selectors_[i]->setChecked(i == index);
    group_->setExclusive(true);
    --updating_;
}

QList<QWidget *> FieldSelectorStrip::tabOrder() const
{
    QList<QWidget *> order;
    for (int i = 0; i < fieldCount; ++i) {
        order.append(selectors_[i]);
        if (isAddedField(i))
            order.append(markers_[i]);
    }
    return order;
}

bool FieldSelectorStrip::checkByKey(int index)
{
    if (index < 0 || index >= fieldCount)
        return false;
    QRadioButton *selector = selectors_[index];
    if (selector->isHidden() || !selector->isEnabled())
        return false;
    selector->setChecked(true);
    return true;
}

void FieldSelectorStrip::onToggled(int index, bool checked)
{
    // Unchecking a selector does nothing.
    if (!updating_ && checked)
        commands_.select(index);
}

} // namespace tw
