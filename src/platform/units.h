#pragma once

// The units the program measures in. Positions and sizes of fields, signatures and page items
// are in twips (1440 to the inch) from the top-left corner of the label picture or the page;
// the label canvas shows 56.7 twips to a millimetre and 15 twips to a screen pixel.

#include <cmath>

namespace tw {

inline constexpr double twipsPerInch = 1440;
inline constexpr double twipsPerMm = 56.7;
inline constexpr double twipsPerPoint = 20;
inline constexpr int twipsPerPixel = 15;

// Screen pixels for a length in twips, rounded half away from zero.
inline constexpr int pixelsFromTwips(double twips) { return int(twips / twipsPerPixel + (twips >= 0 ? 0.5 : -0.5)); }

// The picture size of a label of the given millimetres on the canvas: the whole part of
// 56.7 twips a millimetre, 0 for sizes not above 0, at most 100,000,000.
inline int twipsFromMm(double mm)
{
    const double t = std::floor(twipsPerMm * mm);
    // A size out of all reason must not overflow; no screen or sheet is this large anyway.
    if (!(t > 0))
        return 0;
    return t > 1e8 ? 100000000 : static_cast<int>(t);
}

} // namespace tw
