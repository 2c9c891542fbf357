#pragma once
// Ratings of the product series an anchor is built from: the torque factor (capacity / factor =
// installation torque), the rated installation torque of the shaft, and the ultimate strength of one
// helix. All three work on the job's current anchor (the current Anchors record) and the series
// catalogue (the AnchorFamily control, stored row order: the 0-based row is the series number).
//
// Series names are compared whole and exactly. The rating tables know the square shafts as "WJ 1" to
// "WJ 7" (with a blank) and the round shafts as "ZQ1.1" ... "ZQ3.1" (without one); a catalogue row
// spelled otherwise simply has no rating.

#include "core/value.h"
#include "engine/jobcontext.h"

#include <QString>

namespace dorvik::engine {

// The series name of the current anchor: the `selection` of the AnchorFamily row whose position equals
// the leading number of the anchor's `anchorfamily`. Empty when `anchorfamily` is Null or matches no row
// (negative, fractional, past the last row). Leaves the AnchorFamily control on the matching row, or
// past its last row when none matches.
QString currentSeries(JobContext& job);
// The same for an `anchorfamily` value given rather than read from the current anchor.
QString seriesOf(JobContext& job, const Value& anchorfamily);

// Torque factor of the current series: 7 by default, 8 for "ZQ1.1"/"ZQ1.2"/"ZQ1.3", 10 for "WJ 1" to
// "WJ 7" and for every series but "ZQ3.1" in a soil-nail job, 6 for "ZQ3.1"; times 3.3 while results
// are shown in metric units.
double GetTorqueDivisor(JobContext& job);

// Rated installation torque of the current series in ft-lb (a whole number), or an empty value (which
// reads as 0) for a series without a rating.
Value TorqueStrength(JobContext& job);

// Ultimate strength of one helix in kips as text ("30.0" to "60.0") or "UNKNOWN". While the user-load
// search is in use the series comes from its series label with that window's default grade and
// thickness; otherwise from the current anchor, its `plategrade` (0 = 50 ksi, anything else, Null
// included, 80 ksi) and `platethickness` (0 or Null = 3/8 in, anything else 1/2 in).
// `myanchorfamily` is accepted for the callers' sake; its value is not used.
QString ultstrength(JobContext& job, Value& myanchorfamily);
QString ultstrength(JobContext& job);
// The same figure for an anchor's series, grade and thickness codes given as values (an anchor being
// edited), by the rules above for the current anchor.
QString ultstrengthOf(JobContext& job, const Value& anchorfamily, const Value& plategrade, const Value& platethickness);

// The helix the user-load window rates a series with (its label, "WJ 4", "ZQ 3.1"): grade "80" or "50"
// (ksi) and thickness "1/2" or "3/8" (in). The user-load report prints these beside the strength.
struct UserLoadHelix {
    QString grade;
    QString thickness;
};
UserLoadHelix userLoadHelix(const QString& seriesCaption);

} // namespace dorvik::engine
