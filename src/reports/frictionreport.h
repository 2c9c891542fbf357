#pragma once
// The friction-detail reports over the settings table `report3` (one row per soil segment of the current
// anchor's friction shaft, as the engine's friction procedure leaves it): `BowlesSteel`, whose header
// carries the job and column captions chosen by the anchor's friction method, and `GouvenotGrout`, with
// fixed captions for the Gouvenot grout method. No widgets here.

#include "reports/report.h"

#include <QString>
#include <memory>

namespace dorvik::document {
class JobDocument;
}

namespace dorvik::reports {

inline const QString kFrictionMember = QStringLiteral("report3");

std::unique_ptr<Report> makeBowlesSteel();
std::unique_ptr<Report> makeGouvenotGrout();

// Fills the header of `BowlesSteel` from its job: job name, number and boring number, date and time,
// application type, water table and overburden correction as stored, the job file; then the method name
// and the column captions of the friction method of the anchor whose rows report3 holds (the job's
// report3Method; the current anchor's before any were written): "0" Alpha, "1" Gouvenot, "2" US Navy,
// "3" User Defined, compared on the method's first four characters. A missing or unknown method leaves
// the design captions.
void setFrictionLabels(Report& bowlesSteel, document::JobDocument& doc);

// Whether the friction-detail report opens for a friction method: its first four characters, upper-cased,
// are exactly "0", "1", "2" or "3".
bool frictionReportMethod(const QString& method);

} // namespace dorvik::reports
