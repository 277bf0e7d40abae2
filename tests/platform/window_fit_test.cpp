#include "platform/screen.h"
#include "platform/ui/window_fit.h"

#include "support/fake_screen.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(FitWindowInArea, ShrinksWhereTheLayoutAllowsThenMovesInside)
{
    struct Case
    {
        const char *what;
        QRect outer;
        QSize frame;
        QSize minimum;
        QRect area;
        WindowPlace place;
    };
    const QRect screen(0, 0, 1280, 1024);
    const QRect small(0, 0, 1024, 768);
    const QRect panelled(48, 27, 976, 741); // a panel along the top, a dock down the left
    const Case cases[] = {
        {"inside already", {100, 100, 400, 300}, {4, 24}, {}, screen, {{100, 100}, {396, 276}}},
        // The signature window at the editor panel, as wide as the main window.
        {"past the right edge", {504, 224, 780, 630}, {4, 24}, {200, 150}, screen, {{500, 224}, {776, 606}}},
        {"past the bottom", {10, 700, 300, 400}, {4, 24}, {}, small, {{10, 368}, {296, 376}}},
        {"under the panel and the dock", {0, 0, 400, 300}, {4, 24}, {}, panelled, {{48, 27}, {396, 276}}},
        {"too big, made smaller", {0, 0, 1400, 900}, {4, 24}, {300, 200}, small, {{0, 0}, {1020, 744}}},
        {"too big in the free area", {0, 0, 1400, 900}, {4, 24}, {300, 200}, panelled, {{48, 27}, {972, 717}}},
        // A layout that needs more than the screen keeps what it needs, top-left on the area's.
        {"larger than the screen can hold", {300, 300, 1204, 824}, {4, 24}, {1200, 800}, small, {{0, 0}, {1200, 800}}},
        {"only one side too big", {500, 10, 1104, 300}, {4, 24}, {1100, 0}, small, {{0, 10}, {1100, 276}}},
        {"no screen", {2000, 2000, 400, 300}, {4, 24}, {}, {}, {{2000, 2000}, {396, 276}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fitWindowInArea(c.outer, c.frame, c.minimum, c.area), c.place) << c.what;
}

class WindowFitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen.setSizePixels({1024, 768});
        screen.setWindowArea(area);
        fit.watchApplication();
    }

    const QRect area{48, 27, 976, 741};
    test::FakeScreen screen;
    WindowFit fit{screen};
};

TEST_F(WindowFitTest, AWindowPlacedOffTheScreenOpensInsideIt)
{
    QDialog placed;
    placed.resize(400, 300);
    placed.move(900, 700);
    placed.show();
    EXPECT_TRUE(area.contains(placed.frameGeometry()));
    EXPECT_EQ(placed.size(), QSize(400, 300));

    // Shown again after the program moved it off again.
    placed.hide();
    placed.move(-500, 10);
    placed.show();
    EXPECT_TRUE(area.contains(placed.frameGeometry()));
}

TEST_F(WindowFitTest, ATooBigWindowIsMadeSmallerDownToItsLayoutsMinimum)
{
    QDialog big;
    auto *layout = new QVBoxLayout(&big); // a layout that can give up room
    auto *content = new QLabel(QStringLiteral("list"), &big);
    content->setMinimumSize(300, 200);
    layout->addWidget(content);
    big.resize(1500, 1000);
    big.move(0, 0);
    big.show();
    EXPECT_TRUE(area.contains(big.frameGeometry()));
    EXPECT_LT(big.width(), 1500);

    // A window of one fixed size is not made smaller: its top-left corner goes to the area's.
    QDialog fixed;
    fixed.setFixedSize(1100, 300);
    fixed.move(200, 200);
    fixed.show();
    EXPECT_EQ(fixed.size(), QSize(1100, 300));
    EXPECT_EQ(fixed.frameGeometry().left(), area.left());
    EXPECT_TRUE(fixed.frameGeometry().bottom() <= area.bottom());
}

TEST_F(WindowFitTest, AWindowWithoutALayoutKeepsItsSize)
{
    // Its controls stand where they were put: made smaller it would cut them off.
    QDialog byHand;
    auto *far = new QLabel(QStringLiteral("Exit"), &byHand);
    far->setGeometry(1000, 700, 60, 20);
    byHand.resize(1080, 740);
    byHand.move(300, 300);
    byHand.show();
    EXPECT_EQ(byHand.size(), QSize(1080, 740));
    EXPECT_EQ(byHand.frameGeometry().topLeft(), area.topLeft());
}

TEST_F(WindowFitTest, MenusAreLeftToWhatOpensThem)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Open a Template"));
    menu.popup(QPoint(5, 5));
    EXPECT_EQ(menu.pos(), QPoint(5, 5));
    menu.hide();
}

} // namespace
} // namespace tw
