/*
 * Converts between the zoom control's entries, zoom factors and the remembered text, and works out
 * the factor for Fit and for a step up or down. The functions keep no state.
 */
#include "editor/zoom_rules.h"

#include "platform/units.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tw {

namespace {

// Must stay ascending, as steppedZoom takes the first match, and in the order of zoomCaptions,
// where the index after the last factor means Fit.
constexpr std::array<double, 4> fixedFactors = {1.0, 1.5, 2.0, 3.0};

} // namespace

QStringList zoomCaptions()
{
    return {QStringLiteral("100 %"), QStringLiteral("150 %"), QStringLiteral("200 %"), QStringLiteral("300 %"),
            QStringLiteral("Fit")};
}

ViewZoom zoomOfCaption(int index)
{
    if (index >= 0 && index < int(fixedFactors.size()))
        return ViewZoom::fixed(fixedFactors[std::size_t(index)]);
    return ViewZoom::fitted();
}

int captionOfZoom(ViewZoom zoom)
{
    if (zoom.fit)
        return int(fixedFactors.size());
    for (std::size_t i = 0; i < fixedFactors.size(); ++i)
        if (fixedFactors[i] == zoom.factor)
            return int(i);
    return 0;
}

double fitFactor(QSize pictureTwips, int captionPixels, QSize areaPixels)
{
    if (pictureTwips.width() <= 0 || pictureTwips.height() <= 0)
        return 1.0;
    // One pixel of the area is kept for the picture's outline.
    const double across = double(areaPixels.width() - 1) * twipsPerPixel / pictureTwips.width();
    const double down = double(areaPixels.height() - captionPixels - 1) * twipsPerPixel / pictureTwips.height();
    // The tighter direction decides: at 15 twips to a pixel, 6000 by 4000 twips in 801 by 421
    // pixels with a 20-pixel caption gives 2.0 across and 1.5 down, so 1.5.
    const double factor = std::min(across, down);
    return factor > 0 ? factor : 1.0;
}

ViewZoom steppedZoom(double shownFactor, int direction)
{
    // The 1e-9 margin keeps a factor that is off only by rounding from stepping to itself. From a
    // Fit of 1.7, +1 gives 2.0 and -1 gives 1.5.
    if (direction > 0) {
        for (double f : fixedFactors)
            if (f > shownFactor + 1e-9)
                return ViewZoom::fixed(f);
        return ViewZoom::fixed(fixedFactors.back());
    }
    for (auto it = fixedFactors.rbegin(); it != fixedFactors.rend(); ++it)
        if (*it < shownFactor - 1e-9)
            return ViewZoom::fixed(*it);
    return ViewZoom::fixed(fixedFactors.front());
}

QString zoomChoiceText(ViewZoom zoom)
{
    if (zoom.fit)
        return QStringLiteral("fit");
    return QString::number(int(std::lround(zoom.factor * 100)));
}

std::optional<ViewZoom> zoomFromChoiceText(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("fit"))
        return ViewZoom::fitted();
    // Compares with the text zoomChoiceText writes, so "150" comes back as 1.5, while "125" or
    // "150 %" gives nullopt.
    for (double f : fixedFactors)
        if (t == QString::number(int(std::lround(f * 100))))
            return ViewZoom::fixed(f);
    return std::nullopt;
}

} // namespace tw
