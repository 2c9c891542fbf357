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
// depth k/10 ft in its first eight characters and the 0-based position of the soil layer that holds
// that depth from character 9 on (a depth on a layer's top lies in that layer, as for soilq).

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

// The helix items 1 to `positions` of the catalogue configuration `key` (the two-digit MENULEVEL, e.g.
// "31"). `helicesFound`, when given, receives how many of them have a helix row. The design aids list six
// positions; the run's curves list thirty.
QStringList leadListItems(JobContext& job, const QString& key, int* helicesFound = nullptr, int positions = 6);

// Empties LstLeadAR and adds the items 1 to `positions` of configuration `key`.
void fillleadlist(JobContext& job, const QString& key, int positions = 6);

// Empties LstLeadAR and adds the helices of a soil nail: diameter `cpwidth1`, spacing `cpdistance1`
// (30 in when Null), helix i at (i - 1) x spacing / 12 ft from the tip while that is shorter than the
// anchor's length in feet; at most 30 items. The engine does not read them; the list keeps the layout
// for its readers.
void fillsoilnaillist(JobContext& job);

// The key of a catalogue configuration: helix count + 1 and configuration number + 1, each written
// without blanks ("34" for the stored 2 and 3). Null fields count as 0.
QString configurationKey(const Value& leadconfiguration, const Value& leadconfigurex);

// The configuration key of the current anchor ("31" for three helices, configuration 1).
QString leadListKey(JobContext& job);

// Empties LstSoilAr, adds item 0 and the items k = 1, 2, ... while k is not greater than `steps`, from
// the job's soil layers (top DEPTH, unit weight GAMMA, converted from the job's units) and its water
// table; under the water table a layer counts 62.4 pcf lighter, never below 0. The slice from (k - 1)/10
// to k/10 adds the weight of the last layer whose top lies above k/10 (at most one layer passed a step);
// the item names the layer that holds k/10 (layerTopReached). Leaves SoilLayers moved.
void fillsoillist(JobContext& job, double steps);

// One overburden item: the pressure text padded or cut to eight characters, then the layer position.
QString soilListItem(double overburden, int layerPosition);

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
