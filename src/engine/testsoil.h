#pragma once
// The soil-profile check run before every calculation. Checks, in order, stopping at the first failure:
//   1. the job has soil layers;
//   2. a tieback job has a failure surface (at least 2 points);
//   3. the first layer starts at 0 (not required of tieback and soil-nail jobs);
//   4. a tieback or soil-nail job with a ground profile: the first layer starts no lower than the
//      highest profile point;
//   5. no two consecutive layers (in recordset order) have the same top;
//   6. every layer has a soil type (one of the soil families; a layer without one is no soil).
// With the action "DOTELL" the failure is shown in a message box; any other action only answers.
//
// Where it leaves the SoilLayers current record: on "PASS" the record that was current before (the
// first one when none was); after a failure of check 3 or 4 the first record, of check 5 the second
// record of the equal pair, of check 6 the layer without a type; checks 1 and 2 do not move it. Errors of the data layer pass to the caller.

#include "engine/jobcontext.h"

#include <QString>

namespace dorvik::engine {

// "PASS" or "FAIL".
QString TESTSOIL(JobContext& job, const QString& ACTION);

} // namespace dorvik::engine
