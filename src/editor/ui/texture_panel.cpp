#include "editor/ui/texture_panel.h"

#include "editor/ui/enter_presses_focused.h"
#include "editor/label_look_rules.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace tw {

namespace {

QPushButton *button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    b->setAutoDefault(false);
    return b;
}

// The texture list, which shows the texture under the highlight as the keys move it (the
// arrows, Home, End, the pages, a typed first letter), as a click on it would.
class TextureList final : public QListWidget
{
public:
    TextureList(std::function<void(QListWidgetItem *)> moved, QWidget *parent)
        : QListWidget(parent), moved_(std::move(moved))
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        QListWidgetItem *before = currentItem();
        // The list that takes the focus makes its first entry current without choosing it: the
        // highlight stands on it but it is not shown. The first arrow then shows that entry,
        // the one the user sees highlighted, instead of moving past it unseen.
        if (before && !before->isSelected() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && isArrow(event->key())) {
            setCurrentItem(before, QItemSelectionModel::ClearAndSelect);
            moved_(before);
            event->accept();
            return;
        }
        QListWidget::keyPressEvent(event);
        QListWidgetItem *after = currentItem();
        if (after && after != before)
            moved_(after);
    }

private:
    static bool isArrow(int key)
    {
        return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    }

    std::function<void(QListWidgetItem *)> moved_;
};

} // namespace

TexturePanel::TexturePanel(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Texture"));
    setAccessibleName(QStringLiteral("texture panel"));
    // The panel lies over the editor panel; the rest of the program waits until it is left.
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *layout = new QVBoxLayout(this);
    list_ = new TextureList([this](QListWidgetItem *item) { choose(item); }, this);
    list_->setAccessibleName(QStringLiteral("texture list"));
    list_->setSortingEnabled(false);
    instruction_ = new QLabel(textureInstruction, this);
    instruction_->setAlignment(Qt::AlignCenter);
    instruction_->setWordWrap(true);
    instruction_->setBuddy(list_);

    apply_ = button(QStringLiteral("Apply"), this);
    remove_ = button(QStringLiteral("Remove Texture"), this);
    exit_ = button(QStringLiteral("Exit"), this);
    website_ = button(QStringLiteral("Check Website for New Textures"), this);

    layout->addWidget(list_, 1);
    layout->addWidget(instruction_);
    layout->addWidget(apply_);
    layout->addWidget(remove_);
    layout->addWidget(exit_);
    layout->addWidget(website_);

    connect(list_, &QListWidget::itemClicked, this, &TexturePanel::choose);
    // Enter on the current entry chooses it, for the keyboard.
    connect(list_, &QListWidget::itemActivated, this, &TexturePanel::choose);
    connect(apply_, &QPushButton::clicked, this, &TexturePanel::applyRequested);
    connect(remove_, &QPushButton::clicked, this, &TexturePanel::removeRequested);
    connect(exit_, &QPushButton::clicked, this, &TexturePanel::exitRequested);
    connect(website_, &QPushButton::clicked, this, &TexturePanel::websiteRequested);

    setTabOrder(list_, apply_);
    setTabOrder(apply_, remove_);
    setTabOrder(remove_, exit_);
    setTabOrder(exit_, website_);
}

void TexturePanel::present(const QStringList &textureNames, bool hasTexture, bool siteConfigured)
{
    list_->clear();
    list_->addItems(textureNames);
    apply_->setEnabled(false);
    remove_->setEnabled(hasTexture);
    exit_->setEnabled(true);
    website_->setEnabled(siteConfigured);
    website_->setToolTip(siteConfigured ? QString() : noSiteTooltip);
    list_->setFocus(Qt::OtherFocusReason);
}

void TexturePanel::showLooking()
{
    apply_->setEnabled(true);
    remove_->setEnabled(true);
    exit_->setEnabled(false);
}

void TexturePanel::showRemoved()
{
    apply_->setEnabled(false);
    remove_->setEnabled(false);
    exit_->setEnabled(true);
}

void TexturePanel::reject()
{
    if (exit_->isEnabled())
        Q_EMIT exitRequested();
}

void TexturePanel::choose(QListWidgetItem *item)
{
    if (item)
        Q_EMIT textureChosen(item->text());
}

void TexturePanel::keyPressEvent(QKeyEvent *event)
{
    if (!enterPressesFocusedButton(*this, event))
        QDialog::keyPressEvent(event);
}

} // namespace tw
