#pragma once

// The large preview of one template at 100 twips to the millimetre, with "Exit", "Select"
// and "Delete Template". It shows what it is given; choosing and deleting are the
// controller's.

#include "platform/ui/window_guard.h"

#include "selection/template_preview.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tw {

class LargePreview : public QWidget
{
    Q_OBJECT
public:
    explicit LargePreview(QWidget *parent = nullptr);

    // Shapes the window for the template and shows its picture; the window itself is shown
    // by the caller.
    void present(const TemplatePreview &preview, const PreviewGeometry &geometry);

    const PreviewGeometry &geometry() const { return geometry_; }
    QPushButton &exitButton() { return *exit_; }
    QPushButton &selectButton() { return *select_; }
    QPushButton &deleteButton() { return *delete_; }
    QLabel &pictureArea() { return *picture_; }

Q_SIGNALS:
    void exitRequested();
    void selectRequested();
    void deleteRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *picture_ = nullptr;
    QPushButton *exit_ = nullptr;
    QPushButton *select_ = nullptr;
    QPushButton *delete_ = nullptr;
    PreviewGeometry geometry_;
    QPalette plainPalette_;
};

} // namespace tw
