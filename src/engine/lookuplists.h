#pragma once
// The two look-up lists that a caller computing many capacities fills before it sets PLOTTINGGRAPH
// (the run's curves, the user-load search, the shotgun analysis), so that the engine reads helix
// geometry and overburden from memory instead of searching the catalogue and summing the layers at every
// call (see capacity.cpp and overburden.cpp for the readers).
//
//   LstLeadAR  one item per helix position: the diameter in inches in plain text (leading blank), four
//              blanks, the distance from the tip in feet in plain text. The reader takes the diameter
//              from characters 1 to 5 and the distance from character 6 on; a diameter of 0 is no helix.
//   LstSoilAr  item 0 for depth 0, then item j for depth j/10 ft: the effective overburden in psf in
//              plain text cut or padded to eight characters, then the plain text of the 0-based position
//              of the soil layer in effect there. The reader takes item Int(10 x depth).

#include "engine/jobcontext.h"

#include <QString>

namespace dorvik::engine {

// The key of a catalogue configuration: helix count + 1 and configuration number + 1, each written
// without blanks ("34" for the stored 2 and 3). Null fields count as 0.
QString configurationKey(const Value& leadconfiguration, const Value& leadconfigurex);

// Empties LstLeadAR and adds `positions` items: helix i from the first LeadConfiguration row in table
// order whose `SELECTION` is Null, trimmed `MENULEVEL` equals `key` and `platenumber` reads i; a
// position without such a row gets diameter 0 and distance 0. One walk over the catalogue.
void fillleadlist(JobContext& job, const QString& key, int positions = 6);

// Empties LstLeadAR and adds the helices of a soil nail: diameter `cpwidth1`, spacing `cpdistance1`
// (30 when Null), helix i at (i - 1) x spacing / 12 while that is shorter than the anchor's length in
// feet; at most 30 items. The engine does not read them; the list keeps the layout for its readers.
void fillsoilnaillist(JobContext& job);

// Empties LstSoilAr and adds item 0 and items 1, 2, ... while the item number is not above `steps`:
// one walk down the soil layers in 0.1 ft slices, the water table (JobInfo `watertable`, "None" as the
// overburden reads it) taking 62.4 pcf off every slice from Int(10 x depth)/10 down, a
// negative effective weight counting as 0. Leaves SoilLayers moved.
void fillsoillist(JobContext& job, double steps);

// The item texts (exposed for the tests and the fillers).
QString leadListItem(double diameter, double fromTip);
QString soilListItem(double overburden, int layerPosition);

} // namespace dorvik::engine
