#include "graphic/anchorgeometry.h"

#include "engine/module1.h"

#include <cmath>

namespace dorvik::graphic {

namespace {

// Whole-number parts of lengths that are computed from stored tenths (3.3 ft / 1.1 ft is
// 2.9999999999999996 in binary floating point) must not lose a whole step to rounding, or a length
// would shrink a little at every redraw. A relative slack far below any length a user types absorbs it.
constexpr double kWholeSlack = 1e-9;

double stableInt(double x)
{
    return std::floor(x + kWholeSlack * std::max(1.0, std::fabs(x)));
}

bool nearlyWhole(double x)
{
    return std::fabs(x - std::round(x)) <= kWholeSlack * std::max(1.0, std::fabs(x));
}

} // namespace

ShaftDirection shaftDirection(double angle)
{
    ShaftDirection d;
    d.r90 = std::sin(90 * engine::kPi / 180);
    d.c = std::sin((90 - angle) * engine::kPi / 180);
    d.sn = std::sin(angle * engine::kPi / 180);
    return d;
}

void shaftEnd(const ShaftFrame& s, double& x2, double& y2)
{
    x2 = s.x1 + s.factor * std::fabs(s.length * s.dir.c / s.dir.r90);
    y2 = s.y1 + s.factor * std::fabs(s.length * s.dir.sn / s.dir.r90);
}

void pointFromTip(const ShaftFrame& s, double d, double& x, double& y)
{
    x = s.x1 + s.factor * std::fabs((d - s.length) * s.dir.c / s.dir.r90);
    y = s.y1 + s.factor * std::fabs((d - s.length) * s.dir.sn / s.dir.r90);
}

void placeAcross(PictureLine& line, const ShaftFrame& s, double d, double w)
{
    double cx = 0, cy = 0;
    pointFromTip(s, d, cx, cy);
    const double hx = s.factor * std::fabs(w * s.dir.sn / s.dir.r90);
    const double hy = s.factor * std::fabs(w * s.dir.c / s.dir.r90);
    line.x1 = cx - hx;
    line.y1 = cy + hy;
    line.x2 = cx + hx;
    line.y2 = cy - hy;
}

double soilNailLength(double length, const Value& spacing, bool metric)
{
    double L = length;
    double s = spacing.leadingNumber();
    if (s == 0)
        s = 30;
    if (metric) {
        // Cut to whole spacings in millimetres, then up to tenths of a metre.
        if (s == 736)
            s = 762;
        double mm = 1000 * L;
        mm = s * stableInt(mm / s);
        L = stableInt(mm / 100 + 0.99) / 10;
    } else {
        // 29 in is taken as 30 in; the spacing in feet to the nearest tenth.
        if (s == 29)
            s = 30;
        const double sft = std::floor(10 * s / 12 + 0.5) / 10;
        // A spacing that rounds to 0 ft cannot divide the length; the length is left uncut.
        if (sft != 0) {
            const double q = L / sft;
            if (!nearlyWhole(q))
                L = sft * std::floor(q);
        }
    }
    return stableInt(10 * L) / 10;
}

} // namespace dorvik::graphic
