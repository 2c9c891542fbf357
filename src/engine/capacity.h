#pragma once
// Helix bearing capacity of the current anchor: Qh = Ah (c Nc + q Nq) per helix, summed over the helices
// or for one helix, in pounds.
//
// Action words (compared exactly, capitals included):
//   first four characters  "SING"  single point: each helix at its own position only
//                          "TENS"  three points, the imaginary ones 1 and 2 diameters toward the head
//                          "COMP"  three points toward the tip (toward the head in a tieback job)
//                          other   result 0
//   anywhere  "PLATE"     one helix: the number in the last two characters of the trimmed action
//             "TRUNCATE"  three-point modes: each helix's mean is capped at the helix strength
//                         (ultstrength in kips x 1000, never below 30000 lb)
//             "TORQUE"    single point: helices shallower than 5 ft still count
//             "GRAPH"     never show the diagnostic boxes
//   and, read by soilq: first six "SINGLE" or anywhere "IMAGINARY": no failure-surface cut-off.
// Outside tieback and soil-nail jobs a helix shallower than 5 ft counts nothing (except with "TORQUE").
//
// Diagnostic mode: when the job name contains the diagnostic keyword (JobContext::keys, "ZAPFE" by
// default; any letter case) and the action neither begins "SING" nor contains "GRAPH", the terms of
// every point are shown in an OK/Cancel box through the message service; Cancel silences the rest of
// the call.

#include "engine/jobcontext.h"

#include <QString>

namespace dorvik::engine {

// Capacity in pounds with the anchor tip at vertical depth XDEPTH (job length units). ReqAngle is the
// installation angle in degrees from horizontal when greater than 0, else the anchor's `installangle`.
// Returns 0 for an incomplete anchor: no series or helix count (outside soil-nail jobs), no configuration
// number (catalogue configurations), no extension length or one below 1 job length unit, or no angle at
// all (ReqAngle <= 0 and a Null `installangle`).
// Leaves SoilLayers where the last soilq call left it and LeadConfiguration on the last helix row found.
double anchorcapacity(JobContext& job, double XDEPTH, const QString& ACTION, double ReqAngle);

// anchorcapacity with ACTION and with ACTION + " TRUNCATE", in that order, as two calls give them
// (records left as the second call leaves them, diagnostic boxes of both), computed from one walk
// over the helices where the action allows it.
struct CapacityPair {
    double full = 0;
    double truncated = 0;
};
CapacityPair anchorcapacities(JobContext& job, double XDEPTH, const QString& ACTION, double ReqAngle);

// anchorcapacities(ACTION) and then anchorcapacity(TORQUE), as those calls give them (records left as
// the torque call leaves them), computed from one walk over the helices where the actions allow it: the
// curves ask for the three figures at every depth.
struct CurveCapacities {
    double full = 0;
    double truncated = 0;
    double torque = 0;
};
CurveCapacities anchorcurvecapacities(JobContext& job, double XDEPTH, const QString& ACTION, const QString& TORQUE,
                                      double ReqAngle);

// Projected helix area in ft2 by diameter (inches 6..16 or the matching millimetres 152..406), or
// nothing for any other diameter (the caller then keeps the area of the previous helix).
bool helixArea(double diameter, double* area);

} // namespace dorvik::engine
