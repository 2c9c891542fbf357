#pragma once
// View > "&Graph" and View > "Multi-Graph" on the active job window. Both leave the drawing to graph
// runs of `mnurun_click`.
//
// View > Graph unchecks Multi-Graph, reverses its own check, shows or hides the graph's captions, frame
// lines and torque marker, clears the curves, makes the window 50 twips wider (shown) or narrower
// (hidden), redraws the frame and, when shown, draws the current anchor alone ("GRAPH").
//
// View > Multi-Graph sets `maxac` to one scale over all anchors, checks itself (so every graph run keeps
// that scale) and draws every graphable anchor on it: the first in black ("GRAPH"), the others overlaid
// ("GRAPH ALL" and the colour's number) in the colours of multiGraphColour, each anchor's shaft line in
// its curves' colour. The first anchor is the current one afterwards.

#include <QColor>
#include <QStringList>

namespace dorvik::jobwindow {
class frmdocument;
}

namespace dorvik::run {

void MnuViewGraph_Click(jobwindow::frmdocument* window);
void MnuViewGraphall_Click(jobwindow::frmdocument* window);

// The colour of the k-th graphable anchor (1 to 8) of the multi-graph.
QColor multiGraphColour(int k);
// The run action that draws the k-th graphable anchor: "GRAPH" for the first, else "GRAPH ALL" and the
// plain text of the colour's number.
QString multiGraphAction(int k);

// The graph elements that View > Graph and the multi-graph show and hide together (labels, then lines).
QStringList graphElementLabels();
QStringList graphElementLines();

} // namespace dorvik::run
