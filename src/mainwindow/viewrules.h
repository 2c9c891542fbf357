#pragma once
// Small rules of the View commands, kept apart from the window so they can be checked directly.

#include "core/units.h"
#include "core/value.h"

#include <QRect>

namespace dorvik::mainwindow {

// A job is metric when the first six characters of its units, upper-cased, are "METRIC".
bool isMetricJob(const Value& units);

// The next drawing scale of View > Zoom: +40 twips per unit, English jobs wrapping above 240 to 40,
// metric jobs wrapping above 360 to 160 and never going to 120 or below.
float zoomFactor(float factor, bool metricJob);
// The job window's height after a zoom, in twips: scale x depth shown + drawing top + 1800, at least
// 10000.
double zoomHeight(float factor, double depthshown, float graphicTop);

// Placement of the main window in twips, as stored under "Quorlex" / "Settings".
struct Placement {
    double left = 1000;
    double top = 1000;
    double width = 6500;
    double height = 6500;
};

} // namespace dorvik::mainwindow
