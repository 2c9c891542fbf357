#pragma once
// Effective vertical overburden pressure at a point of the current anchor, and the positioning of the
// SoilLayers recordset on the layer that holds a depth.
//
// The helix bearing capacity is the caller: it asks for the overburden at each helix and its imaginary
// points and then reads the strength parameters of "the layer at that point" from the SoilLayers current
// record, so where soilq leaves that record is part of its contract (see soilq below).

#include "core/value.h"
#include "engine/jobcontext.h"

#include <QString>
#include <optional>

namespace dorvik::engine {

// Whether a stored water-table value means "no water table": Null, an empty (or all-blank) text, or a
// text whose first character is "N" or "n" ("None", "none", "n/a"). The overburden and the friction walk
// both use this one rule, so a water table typed in small letters never lands at depth 0 in one of them.
bool waterTableMeansNone(const Value& watertable);

// Whether a point at `depth` (ft) lies in or below the layer whose top is `top` (ft): a point on a top
// is in the layer below it. A top that a unit conversion or a sum of tenths leaves a rounding error off
// the point's depth (up to 1e-9 x the depth, and 1e-9 ft near the surface) counts as on it. Every walk
// that names the layer at a depth uses this one rule: the one soilq leaves SoilLayers on, and the one
// the overburden list names for each tenth of a foot, so the table and the curves never put one point in
// two layers.
inline bool layerTopReached(double top, double depth)
{
    return !(top > depth + 1e-9 * (depth > 1 ? depth : 1.0));
}

// Effective overburden in psf at vertical depth `reqDEPTH` (ft below ground zero) and horizontal position
// `reqx` (ft, the anchor's datumx already added), or no value when no overburden counts there:
//   - the job has no soil layers, or the point lies above the first layer's top;
//   - a tieback point between the anchor head and 5 ft beyond the failure surface (not for an ACTION
//     beginning "SINGLE" or containing "IMAGINARY", and only with two or more failure-surface points).
// Layers add their unit weight down to the point, buoyant (less 62.4 pcf, not below 0) under the water
// table; the last layer ends at 200 ft. For tiebacks the sum starts at the ground line drawn by the
// profile points. While curves are plotted (PLOTTINGGRAPH, depth > 0, not a tieback) the value comes
// from the pre-computed list LstSoilAr instead, unless overburdenFromLayers is set.
// Afterwards SoilLayers stands on the layer that holds the depth (a depth on a boundary belongs to the
// lower layer); after "no value" it stands on the first layer. Profiles is left on its first record when
// it was walked; Faults where the failure-surface walk stopped.
std::optional<double> soilq(JobContext& job, double reqDEPTH, double reqx, const QString& ACTION,
                            double ReqAngle);

// soilq for the many points of one capacity evaluation. Between those points nothing can change the
// layer table, so the reader looks up its field positions and the first layer's converted top once;
// every other input is read at each point exactly as soilq reads it. Use one reader per call, never
// across edits of the job.
class OverburdenReader {
public:
    explicit OverburdenReader(JobContext& job) : job_(job) {}
    std::optional<double> operator()(double reqDEPTH, double reqx, const QString& ACTION, double ReqAngle);

private:
    JobContext& job_;
    bool prepared_ = false;
    int depthField_ = -1;
    int gammaField_ = -1;
    double firstTop_ = 0;
};

// Positions SoilLayers on the layer that holds depth XDEPTH (ft), as soilq leaves it.
void FINDSOIL(JobContext& job, double XDEPTH);

} // namespace dorvik::engine
