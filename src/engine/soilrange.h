#pragma once
// The range of what a soil layer may hold, one check per SoilLayers field, shared by the soil-layer
// editor, the soil grid and the run: a box refuses what the run would refuse.
//
// A layer's top lies within 1000 ft either way (in the job's length unit); every other number the
// engine reads (c, phi, N, gamma, GammaCalc, qu, NC, NQ, adhesion) within 1e9 of its own unit either
// way, far past any soil or rock and small enough that no product of them overflows.

#include "core/value.h"
#include "engine/jobcontext.h"

#include <QString>
#include <array>

namespace dorvik::engine {

inline constexpr double kDeepestLayerFeet = 1000;
inline constexpr double kLargestSoilFigure = 1e9;
// The checked fields, in the order the run looks at them.
inline constexpr std::array<const char*, 10> kRangedSoilFields{"depth", "c",  "phi", "N",  "gamma",
                                                               "GammaCalc", "qu", "NC", "NQ", "adhesion"};

// Whether the engine reads this SoilLayers field (any case) as a number and checks it.
bool isRangedSoilField(const QString& field);

// The stored value of a SoilLayers field read as its number; infinity for a number too large to read.
double soilFigure(const Value& stored);

// Whether a stored value of the field is one a soil can have. Null, and fields not checked, pass.
bool soilValuePossible(JobContext& job, const QString& field, const Value& stored);

// The check of a typed text: empty when the field may take it (an empty text stores nothing and
// passes; a text is read by its leading number, as the engine reads it, and one without a number, or
// with a comma after its number, is refused), otherwise the one short message that says what the field allows. `caption` names the box.
QString soilTextRefusal(JobContext& job, const QString& field, const QString& caption, const QString& text);

} // namespace dorvik::engine
