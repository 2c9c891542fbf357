#pragma once
// Small readings of the job that every drawing procedure makes the same way.

#include "core/value.h"
#include "data/datacontrol.h"
#include "engine/jobcontext.h"

#include <QString>

namespace dorvik::graphic {

// A JobInfo field of the job (Null when the job has no JobInfo row or the control is unbound).
Value jobInfo(engine::JobContext& job, const QString& field);
// The metric test on the job's units: first six letters, upper-cased, "METRIC".
bool metricUnits(engine::JobContext& job);
// The first seven characters of `anchortype` as stored (empty for Null).
QString typeText(engine::JobContext& job);
// Tieback geometry: the upper-cased type text is "TIEBACK" or "SOILNAI".
bool tiebackGeometry(engine::JobContext& job);
// Re-reads a data control's table and returns its recordset on the first row; nullptr when the control
// is not bound to a database (a window that is being closed unbound).
data::Recordset* rereadControl(data::DataControl& control);
// The control's recordset, or nullptr when it has none.
data::Recordset* openRecordset(data::DataControl& control);

// The label text of one soil layer (exposed for the tests).
QString soilLayerLabel(const Value& depth, const Value& soiltype, const Value& n, const Value& c,
                       const Value& phi, const Value& gamma);

} // namespace dorvik::graphic
