#pragma once

// Every top-level window the program opens fits the screen it opens on: as each is shown it
// is made smaller where its layout allows and moved inside the screen's free area, its frame
// counted (fitWindowInArea). One rule for all of them, so that no window needs a place rule
// of its own for small screens.

#include "platform/ui/window_guard.h"

#include <QObject>
#include <QSize>

class QWidget;

namespace tw {

class Screen;

class WindowFit : public QObject
{
    Q_OBJECT
public:
    explicit WindowFit(const Screen &screen, QObject *parent = nullptr);

    // Watches the windows of the whole application from now on (an event filter on it).
    void watchApplication();

    // Fits one window now; what the filter does as a window is shown.
    void fit(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize frameOf(const QWidget &window) const;

    const Screen &screen_;
};

} // namespace tw
