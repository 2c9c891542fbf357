#pragma once
// Filling the engine's look-up lists (JobContext::LstLeadAR and LstSoilAr), which anchorcapacity and
// soilq read instead of the catalogue and the layer table while PLOTTINGGRAPH is set. A caller that
// needs many capacities fills both, sets the flag, computes and clears it again (PlottingScope).
//
// Helix list: six items, item i - 1 for helix i; characters 1 to 5 hold the diameter in inches and the
// rest the distance from the tip in feet, both in the leading-blank number form (" 0     0" for no
// helix). Overburden list: item 0 is "0       0"; item k holds the effective overburden in psf at
// depth k/10 ft in its first eight characters and the 0-based position of the soil layer in effect
// there from character 9 on.

#include "engine/jobcontext.h"

#include <QString>
#include <QStringList>

namespace dorvik::engine {

// One helix item: diameter (inches) and distance from the tip (feet).
QString leadListItem(double diameter, double fromTipFeet);

// The six helix items of the catalogue configuration `key` ("nk"): the first LeadConfiguration helix
// row (Selection Null) of that menulevel for each platenumber 1 to 6, or " 0     0" when there is
// none. `helicesFound`, when given, receives how many of the six have a helix row.
QStringList leadListItems(JobContext& job, const QString& key, int* helicesFound = nullptr);

// Empties LstLeadAR and adds the six items of configuration `key`.
void fillleadlist(JobContext& job, const QString& key);

// Empties LstSoilAr, adds item 0 and the items k = 1, 2, ... while k is not greater than `steps`, from
// the job's soil layers (top DEPTH, unit weight GAMMA) and its water table. Leaves SoilLayers moved.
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
