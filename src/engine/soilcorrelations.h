#pragma once
// The soil-type correlations: the seven soil types and the one rule set that fills in the parameters a
// user did not type (friction angle, cohesion, unit weight, Nq from N, phi, c or qu; the effective unit
// weight). Both soil editors - the job window's soil grid and the soil-layer editor - use these functions
// and differ only in how they round and which form of the effective unit weight they store, so both
// forms and both roundings live here. Everything computes in US units (blows, psf, pcf, degrees); the
// callers convert results to the job's units with the engine's conversions (the grid's column rule below does
// so itself). No widgets, no database.

#include "core/value.h"
#include "engine/soilfamily.h"

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace dorvik::engine {
struct JobContext;
}

namespace dorvik::engine::soil {

using Family = engine::SoilFamily;

struct SoilType {
    int index;          // position in both pick lists; also the picture number
    const char* name;   // stored form
    const char* upper;  // upper-case form
    Family family;
};

// The seven types in list order: "Clay", "Sand", "Mixed", "Organics", "1-Clay Fill", "2-Sand Fill",
// "3-Mixed Fill".
const std::array<SoilType, 7>& soilTypes();
QStringList soilTypeNames();

// Index of a type given in any mix of capitals and small letters (no blanks trimmed); -1 for none.
int typeIndexIgnoringCase(const QString& text);
// The stored form of a typed name, or Null when it is none of the seven (extra blanks included).
Value storedTypeName(const QString& typed);
// Family by the upper-cased whole name (the soil grid's test); Null or unknown -> Family::None.
Family familyOf(const Value& type);
// Family by the first four letters upper-cased (the capacity engine's and soil-layer editor's test).
Family familyByFirstFourLetters(const Value& type);
// Clay family and organics.
inline bool isCohesive(Family f) { return f == Family::Clay || f == Family::Organics; }
// "SL_" followed by the list index.
QString pictureName(int index);

constexpr double kWaterUnitWeightPcf = 62.4;
constexpr double kOrganicsUnitWeightPcf = 70.0;
constexpr double kCohesiveNc = 9.0;

// How a derived N that only selects the sand unit weight is taken: the soil grid uses it unrounded,
// the soil-layer editor rounds it down to a whole number (and raises a negative N from phi to 0).
enum class Rounding { Grid, Editor };

// Friction angle in degrees from N, rounded down to 0.1: N 0 -> 27.4, N 10 -> 30.2.
double PhiFromN(double N);
// Sand unit weight in pcf, 65 to 140.
double SandUnitWeightFromN(double N);
// Unit weight of clays and organics in pcf: 70 for N <= 0, at most 140, no lower limit.
double CohesiveUnitWeightFromN(double N);
// Cohesion in psf: N / 8 * 1000.
double CohesionFromN(double N);
// N from a friction angle; only selects a unit weight, never stored.
double NFromPhi(double phi, Rounding rounding);
// N from a cohesion in psf; only selects a unit weight, never stored.
double NFromCohesion(double cPsf, Rounding rounding);
// Nq from phi, rounded down to 0.01; 0 for Null, 0 or negative phi and where it cannot be computed.
double NqFromPhi(double phi);
double NqFromPhi(const Value& phi);
// Cohesion from the unconfined compressive strength, same unit: qu / 2.
double CohesionFromQu(double qu);

// Effective unit weight, grid form: the in-situ unit weight less water, always (pcf in, pcf out).
double EffectiveUnitWeightGrid(double inSituPcf);

// Effective unit weight, water-table form (soil-layer editor), in job units. `waterTable` is the JobInfo
// field as stored (Null or the text "None" count as 9999, anything else by its leading number); the
// layer's bottom is the first of `layerTops` (stored order) deeper than `layerTop`, else `depthShown`.
// Water above the bottom subtracts `waterUnitWeight` (water in job units: 62.4 pcf or 9.7968 kN/m3).
// Rounded down to 0.1.
double EffectiveUnitWeightWaterTable(double inSitu, double layerTop, const Value& waterTable,
                                     const std::vector<double>& layerTops, double depthShown,
                                     double waterUnitWeight);

// --- Which fields follow from an edited soil column -------------------------------------------------
// One SoilLayers record as the column rule sees it: fields read and written by name. The soil grid
// gives its current row; the soil-layer editor gives its boxes.
struct SoilLayerFields {
    std::function<Value(const QString& field)> get;
    std::function<void(const QString& field, const Value& value)> set;
};

// What the window showing the layer has to do beyond the writes.
struct SoilColumnOutcome {
    // Show or hide the note that mixed layers need user-defined bond values (unset: leave it).
    std::optional<bool> mixedBondNoteVisible;
    // The depth changed: the layers must be put back in order of their top depth.
    bool reorderLayers = false;
};

// Which editor applies the rule. The rule is the same; they store its results differently:
// - Grid: unit weights as computed (a phi edit rounds them down to a whole number), the effective
//   unit weight in the grid form beside every derived unit weight, a derived N unrounded.
// - Editor: every unit weight rounded down to 0.1, no effective unit weight (the editor keeps its own,
//   the water-table form, in step with its unit weight), a derived N rounded down to a whole number.
enum class SoilEditor { Grid, Editor };

// The soil column rule: after the user typed into the column bound to `field` (any case: "SoilType",
// "N", "Phi", "C", "Gamma", "Depth"), fills in the dependent fields of the layer in the job's units.
// Typed values are read from `layer` as stored; conversions use the job's units.
SoilColumnOutcome applyGridColumnEdit(const QString& field, const SoilLayerFields& layer, JobContext& job,
                                      SoilEditor editor = SoilEditor::Grid);

} // namespace dorvik::engine::soil
