/*
 * Pins down the zoom rules as tables: which entry of the control stands for which zoom, how a zoom
 * is written as text and read back, where a step leads, and how Fit is computed. The rule
 * functions are called directly, with no window built and nothing shared between the tests.
 */
#include "editor/zoom_rules.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(ZoomRules, TheControlsEntriesAndHowTheFileHoldsThem)
{
    EXPECT_EQ(zoomCaptions(), (QStringList{QStringLiteral("100 %"), QStringLiteral("150 %"), QStringLiteral("200 %"),
                                           QStringLiteral("300 %"), QStringLiteral("Fit")}));
    const struct
    {
        int caption;
        ViewZoom zoom;
        const char *text;
    } cases[] = {
        {0, ViewZoom::fixed(1.0), "100"},
        {1, ViewZoom::fixed(1.5), "150"},
        {2, ViewZoom::fixed(2.0), "200"},
        {3, ViewZoom::fixed(3.0), "300"},
        {4, ViewZoom::fitted(), "fit"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zoomOfCaption(c.caption), c.zoom);
        EXPECT_EQ(captionOfZoom(c.zoom), c.caption);
        EXPECT_EQ(zoomChoiceText(c.zoom), QString::fromLatin1(c.text));
        EXPECT_EQ(zoomFromChoiceText(QString::fromLatin1(c.text)), c.zoom);
    }
    // The text is a whole percentage of an offered size or "fit": the factor "1.5" and the size
    // 250, which has no entry, give an empty result.
    for (const char *unknown : {"", "250", "1.5", "fitted", "-100"})
        EXPECT_FALSE(zoomFromChoiceText(QString::fromLatin1(unknown))) << unknown;
    EXPECT_EQ(zoomFromChoiceText(QStringLiteral(" Fit ")), ViewZoom::fitted());
}

TEST(ZoomRules, CtrlPlusAndCtrlMinusStepThroughTheFixedSizes)
{
    const struct
    {
        double shown;
        int direction;
        double expected;
    } cases[] = {
        {1.0, +1, 1.5}, {1.5, +1, 2.0}, {2.0, +1, 3.0}, {3.0, +1, 3.0},
        {3.0, -1, 2.0}, {1.5, -1, 1.0}, {1.0, -1, 1.0},
        // From "Fit", whatever its size: the next fixed size beyond it.
        {1.23, +1, 1.5}, {1.23, -1, 1.0}, {0.6, -1, 1.0}, {0.6, +1, 1.0}, {4.2, -1, 3.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << " by " << c.direction);
        EXPECT_EQ(steppedZoom(c.shown, c.direction), ViewZoom::fixed(c.expected));
    }
}

TEST(ZoomRules, FitIsTheLargestSizeAtWhichTheWholeLabelFits)
{
    // A label of 3969 x 1984 twips is 264.6 x 132.3 pixels at 100 %, with a caption of 22.
    EXPECT_DOUBLE_EQ(fitFactor(QSize(3969, 1984), 22, QSize(531, 500)), 530.0 * 15 / 3969);
    // Height decides here: 222 less the caption's 22 less one spare pixel is 199, and at 15 twips
    // a pixel that gives about 1.50, while the width would allow about 7.55.
    EXPECT_DOUBLE_EQ(fitFactor(QSize(3969, 1984), 22, QSize(2000, 222)), 199.0 * 15 / 1984);
    // A small area gives less than 100 %.
    EXPECT_LT(fitFactor(QSize(3969, 1984), 22, QSize(100, 100)), 1.0);
    // A default QSize is invalid, so there is no label to measure and the factor falls back to 1.
    EXPECT_DOUBLE_EQ(fitFactor(QSize(), 22, QSize(500, 500)), 1.0);
}

} // namespace
} // namespace tw
