/*
 * Lays out and colours one reusable window for whichever template it is handed. The buttons are
 * made and measured once, in the constructor; present() works from their widths, so it can run
 * again for the next template. Clicks, Escape and the window's close button only become signals,
 * and nothing here hides the window.
 */
#include "selection/ui/large_preview.h"

#include "document/label_document.h"
#include "platform/units.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace tw {

namespace {

// Where the picture stands in the window, in twips.
constexpr int pictureLeft = 200;
constexpr int pictureTop = 100;

QPushButton *button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    b->setAutoDefault(false);
    // Sized to its caption now, because present() works out the window width and the button places
    // from these widths.
    b->adjustSize();
    return b;
}

} // namespace

LargePreview::LargePreview(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAccessibleName(QStringLiteral("Large preview"));
    // Taken before a template colour is applied, so present() has the plain colours to go back to.
    plainPalette_ = palette();
    setAutoFillBackground(true);

    picture_ = new QLabel(this);
    picture_->setScaledContents(true);
    picture_->setFrameShape(QFrame::Box);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setAccessibleName(QStringLiteral("template picture"));

    exit_ = button(QStringLiteral("Exit"), this);
    select_ = button(QStringLiteral("Select"), this);
    delete_ = button(QStringLiteral("Delete Template"), this);
    delete_->hide();
    connect(exit_, &QPushButton::clicked, this, &LargePreview::exitRequested);
    connect(select_, &QPushButton::clicked, this, &LargePreview::selectRequested);
    connect(delete_, &QPushButton::clicked, this, &LargePreview::deleteRequested);
}

void LargePreview::present(const TemplatePreview &preview, const PreviewGeometry &geometry)
{
    geometry_ = geometry;
    // Starting from the plain palette keeps the last template's colour from lingering; a stored
    // colour of 0 leaves the window plain.
    QPalette p = plainPalette_;
    if (preview.header.backgroundColor != 0) {
        const qint64 c = preview.header.backgroundColor;
        p.setColor(QPalette::Window, QColor(colorRed(c), colorGreen(c), colorBlue(c)));
    }
    setPalette(p);

    setWindowTitle(previewCaption(preview.name, preview.header.widthMm, preview.header.heightMm));

    const QRect area(pixelsFromTwips(pictureLeft), pixelsFromTwips(pictureTop), pixelsFromTwips(geometry.picture.width()),
                     pixelsFromTwips(geometry.picture.height()));
    picture_->setGeometry(area);
    if (preview.picture.isNull()) {
        picture_->setPixmap(QPixmap());
        picture_->setText(QStringLiteral("The picture of this template cannot be read."));
    } else {
        // A QLabel holds either text or a pixmap, so the picture goes in last: setting the text
        // afterwards would drop it.
        picture_->setText(QString());
        picture_->setPixmap(QPixmap::fromImage(preview.picture));
    }

    // A very narrow label would put the buttons on top of each other: the window then takes
    // the width they need.
    const int top = pixelsFromTwips(geometry.buttonTop);
    const int gap = pixelsFromTwips(100);
    // The fixed parts come to 50 + 100 + 100 + 200 = 450 twips, plus the three button widths.
    const int needed = pixelsFromTwips(50) + exit_->width() + gap + select_->width() + gap + delete_->width()
                     + pixelsFromTwips(200);
    const int width = std::max(pixelsFromTwips(geometry.window.width()), needed);
    setFixedSize(width, pixelsFromTwips(geometry.window.height()));
    exit_->move(pixelsFromTwips(50), top);
    // Exit begins at 50 twips, so Select, placed 100 twips past Exit's width, leaves 50 between
    // them.
    select_->move(exit_->width() + gap, top);
    delete_->move(width - delete_->width() - pixelsFromTwips(200), top);
    delete_->show();
}

void LargePreview::closeEvent(QCloseEvent *event)
{
    // Closing is "Exit": the controller hides the window and gives the browser back.
    event->ignore();
    Q_EMIT exitRequested();
}

void LargePreview::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT exitRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tw
