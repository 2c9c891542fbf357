#pragma once
// Unit conversions and the small shared procedures every part of the program calls by name.
//
// A job stores what the user typed in its own unit system (JobInfo `units`: "Metric" or "English");
// the engine computes in US units (feet, inches, pounds/kips, psf, pcf, ft-lb); results are shown in
// the display unit system (the View > Metric check mark, JobContext::mainWindow.displayMetric). Both
// switches are read at every call, never cached, so a change takes effect at the next conversion.
//
// Two tests on `units`, always on its first six characters upper-cased:
//   metric test      - true only for "METRIC"; a Null or unknown units text counts as English.
//   not-English test - false only for "ENGLIS"; a Null or unknown units text counts as metric.
// Which procedure uses which test is deliberate and old jobs depend on it: keep them as they are.
//
// Arguments: a value that may be a number, a text, Null or empty. Every conversion (and DegToRad)
// first replaces a Null argument by 0 - in the caller's variable too, hence `Value&`. Then it reads
// the argument in one of two ways:
//   leading number - the number at the start of a text ("12.5 m" reads 12.5, "abc" reads 0); these
//                    procedures always return a plain number.
//   arithmetic     - the value itself; a text that is not wholly a number cannot be converted and
//                    gives dorvik::ValueError to the caller. Without a conversion these procedures hand
//                    back the argument itself (a text stays a text), hence the `Value` result.
// The `double` overloads are for callers that already hold a number.

#include "core/units.h"
#include "core/value.h"
#include "engine/jobcontext.h"

namespace dorvik::engine {

// The job's JobInfo field `name` from its current record (the first one when none is current); Null
// when the job has no JobInfo row.
Value jobInfoField(JobContext& job, const QString& name);

// The two tests on the job's `units` (see above).
bool isMetricJob(JobContext& job);
bool isNotEnglishJob(JobContext& job);

// The shown extents as the drawing and the job window's height read them: JobInfo `depthshown` (job
// length units) and `horizontalshown` (twips), leading-number reading, held within the limits the
// project information dialog stores (depth 40..250 ft, or 15..250 m in a metric job; width 5000..9400
// twips). Whatever a damaged file holds (1e308, infinity, a negative width) reads as the nearest limit,
// so the rulers and grids always count a bounded number of steps. Null (no job, or nothing stored)
// reads 0: nothing is shown.
double depthShownWithinLimits(const Value& stored, bool metricJob);
double horizontalShownWithinLimits(const Value& stored);

// Forces: kips <-> kN (pounds <-> newtons alike).
double ForceToJobUnits(JobContext& job, Value& x);       // metric test, leading number
double ForceToDisplayUnits(JobContext& job, Value& x);   // display metric, leading number
Value ForceFromJobUnits(JobContext& job, Value& x);      // not-English test, arithmetic
double ForceFromJobUnits(JobContext& job, double x);

// Torque: ft-lb -> N-m (and ft-kips -> kN-m).
Value TorqueToDisplayUnits(JobContext& job, Value& x);   // display metric, arithmetic
double TorqueToDisplayUnits(JobContext& job, double x);

// Lengths: feet <-> metres.
double LengthFromJobUnits(JobContext& job, Value& x);    // metric test, leading number
Value LengthToJobUnits(JobContext& job, Value& x);       // metric test, arithmetic
double LengthToJobUnits(JobContext& job, double x);
Value LengthToDisplayUnits(JobContext& job, Value& x);   // display metric, arithmetic
double LengthToDisplayUnits(JobContext& job, double x);
Value LengthFromDisplayUnits(JobContext& job, Value& x); // display metric, arithmetic
double LengthFromDisplayUnits(JobContext& job, double x);
// Stored length -> shown length, and back; both compare the job's units with the display switch.
Value LengthJobToDisplay(JobContext& job, Value& x);
double LengthJobToDisplay(JobContext& job, double x);
Value LengthDisplayToJob(JobContext& job, Value& x);
double LengthDisplayToJob(JobContext& job, double x);

// Helix sizes and distances: millimetres -> inches. The two use different orders of operations and
// may differ in the last digit; each keeps its own.
double SmallLengthFromJobUnits(JobContext& job, Value& x); // metric test, leading number
double DiameterFromJobUnits(JobContext& job, Value& x);    // metric test, leading number

// Unit weights (kN/m3 <-> pcf), stresses (kPa <-> psf) and the user's bond value: not-English test,
// arithmetic reading. The bond value uses 20.884, not 1/0.04788: a bond of 1 kPa is 20.884 psf in the
// friction calculation and 20.8855 psf wherever StressFromJobUnits is used.
Value UnitWeightFromJobUnits(JobContext& job, Value& x);
double UnitWeightFromJobUnits(JobContext& job, double x);
Value UnitWeightToJobUnits(JobContext& job, Value& x);
double UnitWeightToJobUnits(JobContext& job, double x);
Value StressFromJobUnits(JobContext& job, Value& x);
double StressFromJobUnits(JobContext& job, double x);
Value StressToJobUnits(JobContext& job, Value& x);
double StressToJobUnits(JobContext& job, double x);
Value AdhesionFromJobUnits(JobContext& job, Value& x);
double AdhesionFromJobUnits(JobContext& job, double x);

// pi and the foot in metres as the engine has always taken them: every figure of the program was
// worked with these, and hand checks of old jobs rely on them.
inline constexpr double kPi = 3.1415927;
using dorvik::kFootInMetres;

// The physical range of an anchor's lengths, depths and positions, in feet either way: the run leaves
// out an anchor that stores more, and the job window refuses it as typed.
inline constexpr double kLongestAnchorFeet = 1000;

// Degrees -> radians with pi taken as 3.1415927 (DegToRad(180) == 3.1415927): every figure of the
// engine was worked with this constant. Null rule, arithmetic reading.
double DegToRad(Value& degrees);
double DegToRad(double degrees);

// How much deeper a point along a straight anchor at `angle` degrees from the horizontal lies per unit
// of length: sin(angle) / sin(90), with pi as 3.1415927. The ratio is formed first, so that a vertical
// anchor's tip stands exactly its length below its head: with this pi sin(90) is a hair below 1, and a
// length multiplied by it (divided by it afterwards or not) can land a hair short, enough to read the
// overburden a tenth of a foot higher or to put a helix standing at 5 ft above it. Every tip depth an
// anchor's capacity is computed at (the result table, the shotgun sweep, the user-load search) comes
// from this ratio.
double DepthPerLength(double angle);

// Length along a straight anchor at `angle` degrees from the horizontal whose lower end lies `vertical`
// below its upper end: vertical / |sin(angle) / sin(90)|, with pi as 3.1415927. No Null rule: a Null or
// non-numeric argument gives ValueError. An angle whose sine is exactly 0 never reaches the depth and
// gives ValueError rather than an infinite length.
double InclinedLength(const Value& angle, const Value& vertical);
double InclinedLength(double angle, double vertical);

// Waits 5 seconds on the clock service, handling pending window events meanwhile. The argument does not
// set the duration (callers pass 5, 4 or 1; every call waits 5 seconds). A pause that starts just before
// midnight, when the clock's seconds-since-midnight start again from 0, still lasts 5 seconds.
void PauseSeconds(double seconds);

} // namespace dorvik::engine
