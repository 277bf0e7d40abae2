#pragma once

// The texture panel laid over the editor panel: the textures of "bg", the instruction, and
// "Apply", "Remove Texture", "Exit" and "Check Website for New Textures". A texture looked
// at must be applied or removed before the panel can be left: "Exit" waits meanwhile.

#include "platform/ui/window_guard.h"

#include <QDialog>

class QLabel;
class QKeyEvent;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tw {

class TexturePanel : public QDialog
{
    Q_OBJECT
public:
    explicit TexturePanel(QWidget *parent = nullptr);

    // Fills the list and sets the buttons for a label with or without a texture.
    void present(const QStringList &textureNames, bool hasTexture, bool siteConfigured);

    // After a texture was looked at ("Apply" and "Remove Texture" on, "Exit" off), or removed.
    void showLooking();
    void showRemoved();

    QListWidget &list() { return *list_; }
    QPushButton &applyButton() { return *apply_; }
    QPushButton &removeButton() { return *remove_; }
    QPushButton &exitButton() { return *exit_; }
    QPushButton &websiteButton() { return *website_; }

Q_SIGNALS:
    void textureChosen(const QString &name);
    void applyRequested();
    void removeRequested();
    void exitRequested();
    void websiteRequested();

protected:
    // Escape is "Exit", and only while "Exit" may be used.
    void reject() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose(QListWidgetItem *item);

    QListWidget *list_ = nullptr;
    QLabel *instruction_ = nullptr;
    QPushButton *apply_ = nullptr;
    QPushButton *remove_ = nullptr;
    QPushButton *exit_ = nullptr;
    QPushButton *website_ = nullptr;
};

} // namespace tw
