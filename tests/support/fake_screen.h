#pragma once

#include "platform/screen.h"

#include <optional>

namespace tw::test {

class FakeScreen : public Screen
{
public:
    QSize sizePixels() const override { return size_; }
    void setSizePixels(QSize size) { size_ = size; }

    // The free area, as a desktop with a panel or task bar leaves it; the whole screen
    // unless a test says otherwise.
    QRect windowArea(QPoint point) const override
    {
        Q_UNUSED(point);
        return area_.value_or(QRect(QPoint(0, 0), size_));
    }
    void setWindowArea(QRect area) { area_ = area; }

private:
    QSize size_{1024, 768};
    std::optional<QRect> area_;
};

} // namespace tw::test
