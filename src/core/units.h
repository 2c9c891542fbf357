#pragma once
// Twips and length units in one place. Windows, pictures, printed pages and reports are laid out in
// twips: 1440 to the inch, so 15 to a screen pixel at 96 dots per inch. Jobs hold lengths in feet
// (English) or metres (metric); helix sizes in inches or millimetres.

#include <algorithm>
#include <cmath>

namespace dorvik {

inline constexpr double kTwipsPerPixel = 15.0;
inline constexpr double kTwipsPerInch = 1440.0;

// Whole pixels for a twip length, halves away from zero; the one rounding used everywhere.
inline int twipsToPixels(double twips)
{
    return int(std::lround(twips / kTwipsPerPixel));
}
// A size in pixels for a twip size: never below one pixel, so a placed control stays a control.
inline int twipsToPixelSize(double twips)
{
    return std::max(1, twipsToPixels(twips));
}
inline double pixelsToTwips(double pixels)
{
    return pixels * kTwipsPerPixel;
}

inline constexpr double kFootInMetres = 0.3048;
inline constexpr double kInchesPerFoot = 12.0;
inline constexpr double kMillimetresPerMetre = 1000.0;

} // namespace dorvik
