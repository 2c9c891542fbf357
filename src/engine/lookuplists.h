#pragma once
// Filling the two look-up lists that the engine reads while PLOTTINGGRAPH is set (see listitems.h for
// the reading): the helix list LstLeadAR of one catalogue configuration, and the overburden list
// LstSoilAr every tenth of a foot. A caller that needs many capacities (the curves, the design aids)
// fills both, sets the flag, computes and clears it again (PlottingScope). The overburden list must
// reach every depth its caller's trials ask for.
//
// Helix list: six items, item i - 1 for helix i; characters 1 to 5 hold the diameter in inches and the
// rest the distance from the tip in feet, both in the leading-blank number form (" 0     0" for no
// helix). Overburden list: item 0 is "0       0"; item k holds the effective overburden in psf at
// depth k/10 ft in its first eight characters and the 0-based position of the soil layer in effect
// there from character 9 on.

#include "core/value.h"
#include "engine/jobcontext.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace dorvik::engine {

// Helix `n` of the catalogue configuration `key`: the first LeadConfiguration row, in table order,
// without a SELECTION (rows with one are captions), whose MENULEVEL trimmed is the key and whose
// platenumber reads n. Its PLATEWIDTH (inches) and PLATEFROMEND (inches from the tip) as stored; nothing
// when the configuration has no such helix. Leaves LeadConfiguration moved.
struct CatalogueHelix {
    Value width;
    Value fromEnd;
};
std::optional<CatalogueHelix> findCatalogueHelix(JobContext& job, const QString& key, int n);

// One helix item: diameter (inches) and distance from the tip (feet).
QString leadListItem(double diameter, double fromTipFeet);

// The six helix items of the catalogue configuration `key` (the two-digit MENULEVEL, e.g. "31").
// `helicesFound`, when given, receives how many of the six have a helix row.
QStringList leadListItems(JobContext& job, const QString& key, int* helicesFound = nullptr);

// Empties LstLeadAR and adds the six items of configuration `key`.
void fillleadlist(JobContext& job, const QString& key);

// The configuration key of the current anchor: helix-count code + 1 and configuration code + 1 ("31"
// for three helices, configuration 1).
QString leadListKey(JobContext& job);

// Empties LstSoilAr, adds item 0 and the items k = 1, 2, ... while k is not greater than `steps`, from
// the job's soil layers (top DEPTH, unit weight GAMMA, converted from the job's units) and its water
// table; under the water table a layer counts 62.4 pcf lighter, never below 0. Leaves SoilLayers moved.
void fillsoillist(JobContext& job, double steps);

// Holds PLOTTINGGRAPH set for its lifetime and clears it on every way out, an error included.
class PlottingScope {
public:
    explicit PlottingScope(JobContext& job) : job_(job) { job_.PLOTTINGGRAPH = true; }
    ~PlottingScope() { job_.PLOTTINGGRAPH = false; }
    PlottingScope(const PlottingScope&) = delete;
    PlottingScope& operator=(const PlottingScope&) = delete;

private:
    JobContext& job_;
};

} // namespace dorvik::engine
