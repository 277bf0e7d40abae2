/*
 * Reports a screen size held in memory, 1024 by 768 until a test sets another.
 */
#pragma once

#include "platform/screen.h"

namespace tw::test {

class FakeScreen : public Screen
{
public:
    QSize sizePixels() const override { return size_; }
    void setSizePixels(QSize size) { size_ = size; }

private:
    QSize size_{1024, 768};
};

} // namespace tw::test
