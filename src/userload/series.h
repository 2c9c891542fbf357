#pragma once
// The product series and the helix configurations the user-load search offers: which series can carry
// the required capacity, how a series names its price column and its catalogue row, and which stock
// configurations the catalogue prices for a series. No widgets: the window lists what these return.

#include "core/value.h"
#include "engine/jobcontext.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace dorvik::userload {

// The name shown while no series has been chosen (the series label's caption).
inline const QString kNoSeries = QStringLiteral("..");

// The design load typed (leading number, 0 for an empty text) and the safety factor (leading number,
// 2 for an empty text).
double designLoad(const Value& text);
double safetyFactor(const Value& text);

// What the load and factor boxes take: a load from 0 up to what no product reaches beyond (10,000
// kips, or 50,000 kN in a job whose force unit is the kN) and a factor up to 100. An empty load counts
// as 0 and an empty factor as 2; a factor below 1 is raised to 1 without a word.
inline constexpr double kLargestLoadKips = 10000;
inline constexpr double kLargestLoadKN = 50000;
inline constexpr double kLargestSafetyFactor = 100;
// The check of a typed text: empty when the box may keep it, otherwise the one short message that
// says what the box takes. Only a text that is wholly a finite number is taken.
QString loadRefusal(engine::JobContext& job, const QString& text);
QString safetyFactorRefusal(const QString& text);

// The required capacity in pounds: load x factor x 1000 from the job's force unit (kips, or kN in
// any job whose units are not English).
double requiredCapacity(engine::JobContext& job, double load, double factor);

// Whether a job of this `anchortype` is offered the tension list of series (types "Tension" and
// "Tieback", blanks and letter case aside).
bool tensionSeriesList(const Value& anchortype);

// The series offered for the required capacity, in the order of the list, each at most its limit.
QStringList offeredSeries(const Value& anchortype, double requiredPounds);

// "PRICEHELIX" + key names a series' price column: "WJ 4" -> "WJ4", "ZQ 2.1" -> "ZQ21"; other names
// unchanged.
QString priceKey(const QString& series);
// The spelling of the series in the AnchorFamily catalogue: round shafts lose the blank after "ZQ".
QString catalogueName(const QString& series);

// One stock configuration that the catalogue prices for a series.
struct Configuration {
    QString code;    // "nk": n helices, configuration k
    int helices = 0; // n
    QString label;   // its caption in the display units
    double price = 0;
};

// The configurations priced above 0 for the series, in ascending code from "11" to "66"; the caption
// is `selectionmetric` with the metric display, `selection` otherwise.
std::vector<Configuration> pricedConfigurations(engine::JobContext& job, const QString& series);
// Every configuration code from "11" to "66" with its header row, priced or not (price 0).
std::vector<Configuration> catalogueConfigurations(engine::JobContext& job, const QString& series);

// A configuration named by its helix count set apart from its label ("3 x 10\"-12\"-14\""): the labels
// begin with a diameter, which the count would otherwise run into.
QString helixCountCaption(int helices, const QString& label);
// The caption of a configuration's box: the helix count and the whole label (a label cut at its left
// would name other helices: "3-254-305-..." for "203-254-305-...").
QString boxCaption(const Configuration& c);

} // namespace dorvik::userload
