#pragma once
// The graph phase of a run (`mnurun_click`), installed in RunPhases::graphPhase: for the current anchor
// of a graph run it sets the capacity scale `maxac` and has the frame redrawn to it, fills the engine's
// look-up lists, computes the capacity (red), truncated-capacity and torque curves from its datum depth
// down to the depth shown, keeps them in the curve lists LstGraphCap, LstGraphTrunk and LstGraphTorq,
// and draws them beside the soil column while View > Graph is checked.
//
// "GRAPH ALL <colour number>" overlays the curves in that colour (the capacity curve stays red) on
// what is drawn; any other graph run clears the surface first and draws in black. While View >
// Multi-Graph is checked the stored `maxac` is the scale.
//
// An anchor that cannot be graphed (no series, helix count or configuration number, or an installation
// angle below 1, which is told) gets no curves: the surface is cleared and the frame redrawn, the curve
// lists are emptied and "Anchor Data Incomplete" is shown, so no earlier anchor's curves stand for it.

#include "run/rundriver.h"

#include <QColor>
#include <QString>

namespace dorvik::jobwindow {
class frmdocument;
}

namespace dorvik::run {

void graphPhase(jobwindow::frmdocument& window, RunState& state);

// Installs graphPhase in runPhases().
void installGraphPhase();

// A colour from its number (red + 256 x green + 65536 x blue).
QColor colourOfNumber(double number);
// The message of an installation angle below 1, titled "Capacity Graph".
QString graphAngleMessage();

} // namespace dorvik::run
