/*
 * Checks that the program icon carries its own picture for each size in the list, rather than
 * leaving Qt to scale one, and that each is drawn at full size with clear corners and a solid
 * middle.
 */
#include "platform/ui/program_icon.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(ProgramIcon, HoldsEveryDrawnSizeFrom16To256)
{
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
        const QImage drawn = icon.pixmap(QSize(side, side)).toImage();
        EXPECT_EQ(drawn.size(), QSize(side, side)) << side;
        // The corners are the transparent margin, the middle is the drawing.
        EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0) << side;
        EXPECT_EQ(qAlpha(drawn.pixel(side / 2, side / 2)), 255) << side;
    }
}
