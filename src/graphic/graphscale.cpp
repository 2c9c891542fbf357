/*
 * Picks the graph's full scale by strict upper bounds, so a maxac of exactly 100 gets 150 and a
 * multiplier of about 1.67.
 */
#include "graphic/graphscale.h"

namespace dorvik::graphic {

double graphFullScale(double maxac)
{
    if (maxac < 50)
        return 50;
    if (maxac < 100)
        return 100;
    if (maxac < 150)
        return 150;
    if (maxac < 250)
        return 250;
    if (maxac < 500)
        return 500;
    return 1000;
}

double graphscalemultiplier(double maxac)
{
    return 250.0 / graphFullScale(maxac);
}

int graphTickStep(double maxac)
{
    return maxac >= 500 ? 5 : 1;
}

} // namespace dorvik::graphic
