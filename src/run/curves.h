#pragma once
// The capacity, truncated-capacity and torque curves of the current anchor as numbers: the engine words
// by job type, the depth range, the capacity scale, the look-up lists and the three passes. Nothing here
// draws or needs a window: the run's graph phase (run/graphphase.h) draws what this computes, and the
// printed graphs and the benchmark use the same computation.
//
// Depths are in job length units (feet or metres), capacities in pounds, the torque figure is
// 10 x capacity / torque divisor, and the scale is in display capacity units (kips, or kN while the
// display is metric), the units the graph's axis is labelled in.

#include "core/value.h"
#include "engine/jobcontext.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace dorvik::run {

// The engine's action words of the three passes (the scale scan always uses "SINGLE GRAPH").
struct CurveActions {
    QString capacity;
    QString truncated;
    QString torque = QStringLiteral("SINGLE GRAPH TORQUE");
    bool soilNail = false; // soil nails carry no friction term
};

// Soil-nail jobs use the single-point words; tension and tieback jobs (`istieback`, or a type beginning
// "tension") the tension words; every other job the compression words.
CurveActions curveActions(engine::JobContext& job);

// What the current anchor's `calculate` asks for, read as the result table reads it (Null is "0").
struct CalculationMode {
    bool bearing = true;
    bool friction = false;
};
CalculationMode calculationMode(engine::JobContext& job);

// Whether the current anchor has what a graph needs: outside soil-nail jobs a series, a helix count
// and, unless the helices are the anchor's own (key beginning "7"), a configuration number.
bool hasGraphData(engine::JobContext& job);

// Whether the current Anchors row can be drawn on its own or among all anchors: at least 1 ft long and
// with the data a graph needs (hasGraphData).
bool isGraphableRow(engine::JobContext& job);

// The deepest curve depth in job length units: the depth at the foot of the picture, which shows the
// depth shown from its top down. `topDepth` is the depth at the top of the picture on its depth axis
// (graphic::pictureTopDepth: 0, or minus the ground line's drop in tieback and soil-nail jobs), so the
// curves end where the depth ruler does at every depth scale.
double curveDepthLimit(engine::JobContext& job, double topDepth);

// The capacity scale `maxac` for the current anchor (its helices from the helix list while a
// PlottingScope is open, its overburden always from the soil layers): the largest single-point
// capacity at 10, 11, ...
// job length units down to `depthLimit`, raised by 10 / torque divisor when that is below 10 (so the
// torque curve fits its axis too), plus the friction over the whole depth at 80 degrees, in display
// capacity units.
double capacityScale(engine::JobContext& job, double depthLimit, const CalculationMode& mode);

// The common scales of all anchors: the largest over the eight Anchors rows of the row's scale as
// above, with the first row's torque divisor. A mode is a `calculate` read as text, Null as a blank:
// bearing unless "1", friction unless "0". Both leave Anchors past its last row.
// View > Multi-Graph: each row in its own mode, so that every curve it draws fits the scale.
double viewCommonCapacityScale(engine::JobContext& job, double depthLimit);
// File > Print Multi-Graph: every row in the first row's mode.
double printCommonCapacityScale(engine::JobContext& job, double depthLimit);

// The engine reads the look-up lists while one of these is open: PLOTTINGGRAPH is True from its
// construction and False again when it goes, whatever happens in between.
class PlottingScope {
public:
    explicit PlottingScope(engine::JobContext& job);
    ~PlottingScope();
    PlottingScope(const PlottingScope&) = delete;
    PlottingScope& operator=(const PlottingScope&) = delete;

private:
    engine::JobContext& job_;
};

// Fills LstLeadAR for the current anchor (30 catalogue positions, or the soil nail's helices) and
// LstSoilAr down to `deepestFeet` + 5 ft.
void fillCurveLookupLists(engine::JobContext& job, double deepestFeet);

// The three curves of the current anchor at firstDepth, firstDepth + step, ... while not beyond
// lastDepth (job length units). PLOTTINGGRAPH is True while they are computed (the look-up lists must be
// filled) and False again afterwards, whatever happens. `angle` is the run's angle (Null: the anchor's
// own): the helices and the shaft whose friction is added at a depth reach that depth from the datum at
// this angle.
struct CurveValues {
    std::vector<double> depths;
    std::vector<double> capacity;  // pounds
    std::vector<double> truncated; // pounds
    std::vector<double> torque;    // 10 x pounds / torque divisor
};
CurveValues computeCurves(engine::JobContext& job, double firstDepth, double lastDepth, double step,
                          const CalculationMode& mode, const Value& angle);

// The curve lists' texts: the plain text of every value.
QStringList curveListTexts(const std::vector<double>& values);

} // namespace dorvik::run
