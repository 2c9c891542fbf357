#pragma once
// Filling the two look-up lists that the engine reads while PLOTTINGGRAPH is set (see listitems.h for
// the reading): the helix list LstLeadAR of one catalogue configuration, and the overburden list
// LstSoilAr every tenth of a foot. The design-aid windows fill both before their sweeps; each chooses
// how deep the overburden list reaches, and it must reach every depth its trials ask for.

#include "core/value.h"
#include "engine/jobcontext.h"

#include <QString>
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

// Empties LstLeadAR and adds six items, helix 1 to 6 of the catalogue configuration `key` (the
// two-digit MENULEVEL, e.g. "31"): the diameter in inches (read from the first five characters), four
// blanks, then the distance from the tip in feet, each in leading-blank form (" 8     .25"). A helix the
// configuration lacks is " 0     0". Rows with a SELECTION are captions, not helices. Leaves
// LeadConfiguration moved.
void fillleadlist(JobContext& job, const QString& key);

// The configuration key of the current anchor: helix-count code + 1 and configuration code + 1 ("31"
// for three helices, configuration 1).
QString leadListKey(JobContext& job);

// Empties LstSoilAr and adds item 0 ("0       0": depth 0, pressure 0, layer 0) and items k = 1, 2, ...
// while k <= N, item k holding the effective overburden in psf at k/10 ft (eight characters) and the
// 0-based position of the soil layer in effect there. Layers, water table and unit weights are converted
// from the job's units; under the water table a layer counts 62.4 pcf lighter, never below 0. Leaves
// SoilLayers moved.
void fillsoillist(JobContext& job, double N);

} // namespace dorvik::engine
