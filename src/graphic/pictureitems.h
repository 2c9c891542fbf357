#pragma once
// The picture items the drawing procedures place, declared with the look the window gives them at
// design time. The job window declares its picture first; declaring here again keeps what is there
// and only adds what is missing, so a drawing procedure never meets an unknown name.

#include "graphic/picture.h"

#include <QStringList>

namespace dorvik::graphic {

void declareDrawingItems(PictureModel& picture);

// Gives the drawing's own items the look the window's design gives them (fixed frame lines and their
// captions, the torque marker, grid and anchor line colours, soil labels, the water-table symbol),
// once per picture; items the window itself placed or captioned keep what it gave them.
void applyPictureDesign(PictureModel& picture, const QString& programFolder);

// The water-table symbol (30 x 36 pixels), drawn into the program folder the first time it is asked
// for; empty when it cannot be written there.
QString waterTableSymbolPath(const QString& programFolder);

// Names of the run-time labels of the rulers and graph axes, in the order they are created:
// "depthhorizontal" 5..300, "depthcapacity" 5..50, "depthtorque" 5..50, then "depthfrom" and
// "depthfromb" for 0, 5, ... 295, one after the other.
QStringList runtimeLabelNames();
bool hasRuntimeLabels(const PictureModel& picture);
// Creates them, all hidden, unless they exist already; returns whether they were created (which
// happens on the window's first activation only).
bool createRuntimeLabels(PictureModel& picture);

// Places the torque-rating marker line and its caption at x; a null caption keeps the text. The caption
// is shown while the graph is (LblGraph1 visible).
void placeTorqueMarker(PictureModel& picture, double x, const QString* caption);

} // namespace dorvik::graphic
