/*
 * Works from its arguments alone: a case-blind units test, the next zoom step and the window
 * height that goes with it.
 */
#include "mainwindow/viewrules.h"

namespace dorvik::mainwindow {

bool isMetricJob(const Value& units)
{
    return units.toText().left(6).toUpper() == QLatin1String("METRIC");
}

float zoomFactor(float factor, bool metricJob)
{
    float f = factor + 40;
    if (!metricJob) {
        if (f > 240)
            f = 40;
    } else {
        // Metric 360 steps to 400 and wraps to 160; 80 would step to 120 and is lifted to 160.
        if (f > 360)
            f = 160;
        if (f <= 120)
            f = 160;
    }
    return f;
}

double zoomHeight(float factor, double depthshown, float graphicTop)
{
    double h = double(factor) * depthshown + double(graphicTop) + 1800;
    if (h < 10000)
        h = 10000;
    return h;
}

} // namespace dorvik::mainwindow
