/*
 * Derives soil parameters from the ones a user typed, through small correlations that pass an N
 * value between them. An edited N runs forward to friction angle or cohesion and unit weight; an
 * edited angle or cohesion runs back to an N that only picks a unit weight. The column rule at the
 * end ties these together: it reads the layer through callbacks, finds the family from the stored
 * type name, computes in US units and converts just before writing. The type name therefore has to
 * be stored before the family is looked up. Apart from the constant type table, nothing is kept
 * between calls.
 */
#include "engine/soilcorrelations.h"

#include "engine/module1.h"

#include <cmath>

namespace dorvik::engine::soil {

const std::array<SoilType, 7>& soilTypes()
{
    // Each index must equal the row's position, because storedTypeName and familyOf use the index
    // to subscript this array. The third column must stay fully upper-case, or the comparison with
    // the upper-cased text never matches.
    static const std::array<SoilType, 7> types{{
        {0, "Clay", "CLAY", Family::Clay},
        {1, "Sand", "SAND", Family::Sand},
        {2, "Mixed", "MIXED", Family::Mixed},
        {3, "Organics", "ORGANICS", Family::Organics},
        {4, "1-Clay Fill", "1-CLAY FILL", Family::Clay},
        {5, "2-Sand Fill", "2-SAND FILL", Family::Sand},
        {6, "3-Mixed Fill", "3-MIXED FILL", Family::Mixed},
    }};
    return types;
}

QStringList soilTypeNames()
{
    QStringList names;
    for (const SoilType& t : soilTypes())
        names << QString::fromLatin1(t.name);
    return names;
}

int typeIndexIgnoringCase(const QString& text)
{
    const QString upper = text.toUpper();
    for (const SoilType& t : soilTypes())
        if (upper == QLatin1String(t.upper))
            return t.index;
    return -1;
}

Value storedTypeName(const QString& typed)
{
    // "clay" becomes "Clay", while "clay " with its trailing blank matches nothing and gives Null,
    // so storing the result clears the type.
    const int i = typeIndexIgnoringCase(typed);
    return i < 0 ? Value::null() : Value(QString::fromLatin1(soilTypes()[size_t(i)].name));
}

Family familyOf(const Value& type)
{
    if (type.isNull() || type.isEmpty())
        return Family::None;
    // The whole name has to match: "Sandy" is no family here, though the four-letter test below
    // takes it for sand.
    const int i = typeIndexIgnoringCase(type.toText());
    return i < 0 ? Family::None : soilTypes()[size_t(i)].family;
}

Family familyByFirstFourLetters(const Value& type)
{
    if (type.isNull() || type.isEmpty())
        return Family::None;
    return engine::soilFamilyByFirstFourLetters(type.toText());
}

QString pictureName(int index)
{
    return QStringLiteral("SL_") + QString::number(index);
}

double PhiFromN(double N)
{
    // Scaling by 10 around the floor keeps one decimal: N 12 gives 30.76, stored as 30.7.
    return std::floor((N * 0.28 + 27.4) * 10.0) / 10.0;
}

double SandUnitWeightFromN(double N)
{
    // The bands are followed by the limits: N 0 gives 60, raised to 65; N 9 gives 100; N 20 gives
    // 110; N 55 gives 145, cut to 140.
    double g;
    if (N < 8)
        g = 5 * N + 60;
    else if (N < 11)
        g = 100;
    else if (N <= 60)
        g = N + 90;
    else
        g = 5 * N + 60;
    if (g < 65)
        g = 65;
    if (g > 140)
        g = 140;
    return g;
}

double CohesiveUnitWeightFromN(double N)
{
    // The starting 70 survives only when no band applies, as for N 0. N 10 gives 100, N 20 to just
    // under 41 stays at 120, N 45 gives 130, and above 50 the formula always exceeds the 140
    // limit.
    double g = 70;
    if (N > 0 && N < 20)
        g = 2 * N + 80;
    else if (N >= 20 && N < 41)
        g = 120;
    else if (N >= 41 && N <= 50)
        g = 2 * (N - 40) + 120;
    else if (N > 50)
        g = 2 * N + 80;
    if (g > 140)
        g = 140;
    return g;
}

double CohesionFromN(double N)
{
    return N / 8.0 * 1000.0;
}

double NFromPhi(double phi, Rounding rounding)
{
    // Inverts PhiFromN, but not exactly, since that function rounded down: N 12 gives 30.7, which
    // comes back as about 11.79 for the grid and 11 for the editor.
    const double n = (phi - 27.4) / 0.28;
    if (rounding == Rounding::Grid)
        return n;
    const double whole = std::floor(n);
    return whole < 0 ? 0 : whole;
}

double NFromCohesion(double cPsf, Rounding rounding)
{
    const double n = cPsf / 1000.0 * 8.0;
    return rounding == Rounding::Grid ? n : std::floor(n);
}

double NqFromPhi(double phi)
{
    // Written as a negated comparison so that NaN also yields 0, before pow is reached.
    if (!(phi > 0))
        return 0;
    // The factor 100 prepares the cut to two decimals: phi 30 gives 360 to the power 30/54, about
    // 26.31, half of it 13.156, returned as 13.15. An overflowing power is caught by the finite
    // check.
    const double raw = std::pow(12.0 * phi, phi / 54.0) / 2.0 * 100.0;
    if (!std::isfinite(raw))
        return 0;
    return std::floor(raw) / 100.0;
}

double NqFromPhi(const Value& phi)
{
    if (phi.isNull())
        return 0;
    return NqFromPhi(phi.leadingNumber());
}

double CohesionFromQu(double qu)
{
    return qu / 2.0;
}

double EffectiveUnitWeightGrid(double inSituPcf)
{
    return inSituPcf - kWaterUnitWeightPcf;
}

double EffectiveUnitWeightWaterTable(double inSitu, double layerTop, const Value& waterTable,
                                     const std::vector<double>& layerTops, double depthShown,
                                     double waterUnitWeight)
{
    // 9999 stands for no water within reach: it stays below any ordinary layer bottom, so nothing
    // is subtracted.
    double water = 9999;
    if (!waterTable.isNull() && !(waterTable.isText() && waterTable.textValue() == QLatin1String("None")))
        water = waterTable.leadingNumber();
    double bottom = depthShown;
    // The search stops at the first deeper top, not the nearest, so the tops need to come in depth
    // order. With tops 0, 10 and 25, the layer at 0 ends at 10; the last layer finds none and ends
    // at the depth shown.
    for (double top : layerTops) {
        if (top > layerTop) {
            bottom = top;
            break;
        }
    }
    // Water exactly at the bottom does not count. Water at 8 under a bottom of 10 turns 115.25 pcf
    // into 52.85, returned as 52.8.
    const double effective = water < bottom ? inSitu - waterUnitWeight : inSitu;
    return roundDown(effective, 0.1);
}

SoilColumnOutcome applyGridColumnEdit(const QString& editedField, const SoilLayerFields& layer, JobContext& job,
                                      SoilEditor editor)
{
    SoilColumnOutcome outcome;
    const bool grid = editor == SoilEditor::Grid;
    const Rounding derivedN = grid ? Rounding::Grid : Rounding::Editor;
    const QString field = editedField.toUpper();
    const auto get = [&](const char* name) { return layer.get(QString::fromLatin1(name)); };
    // The editor keeps its effective unit weight itself.
    const auto set = [&](const char* name, const Value& v) {
        if (!grid && qstrcmp(name, "GammaCalc") == 0)
            return;
        layer.set(QString::fromLatin1(name), v);
    };
    // A unit weight derived by a correlation, in job units: the editor shows it rounded down to 0.1.
    const auto setDerivedGamma = [&](double jobUnits) { set("Gamma", grid ? jobUnits : roundDown(jobUnits, 0.1)); };
    const auto family = [&] { return familyOf(get("SoilType")); };
    const auto uw = [&](double pcf) { return UnitWeightToJobUnits(job, pcf); };
    const auto stress = [&](double psf) { return StressToJobUnits(job, psf); };

    // Reads N and the family afresh at each call, so it sees a type stored moments before. Mixed
    // and unknown types match neither branch and keep their fields. Water is subtracted in pcf
    // before conversion, because the water constant is in pcf.
    const auto applyN = [&] {
        const double N = get("N").leadingNumber();
        const Family f = family();
        if (f == Family::Sand) {
            const double phi = PhiFromN(N);
            const double gamma = SandUnitWeightFromN(N);
            setDerivedGamma(uw(gamma));
            set("GammaCalc", uw(EffectiveUnitWeightGrid(gamma)));
            set("Phi", phi);
            set("C", 0);
            set("NQ", NqFromPhi(phi));
        } else if (isCohesive(f)) {
            set("Phi", 0);
            set("C", stress(CohesionFromN(N)));
            const double gamma = CohesiveUnitWeightFromN(N);
            setDerivedGamma(uw(gamma));
            set("GammaCalc", uw(EffectiveUnitWeightGrid(gamma)));
            if (f == Family::Organics)
                set("NC", 9);
        }
    };

    // The type edit first resets fields by family, then applyN overwrites them where N determines
    // a value. For organics that replaces the zero cohesion, the blank NC and the 70 pcf set here;
    // for mixed soil the zeros remain.
    if (field == QLatin1String("SOILTYPE")) {
        const Value typed = get("SoilType");
        set("SoilType", typed.isNull() ? Value::null() : storedTypeName(typed.toText()));
        const Family f = family();
        if (f == Family::Clay)
            set("NQ", 0);
        if (f == Family::Clay || f == Family::Organics || f == Family::Mixed)
            set("Phi", 0);
        if (f == Family::Sand || f == Family::Organics || f == Family::Mixed) {
            set("C", 0);
            set("NC", QStringLiteral(" "));
        } else {
            set("NC", 9);
        }
        // Set only on a type edit; after other edits it stays unset and the note is left alone.
        outcome.mixedBondNoteVisible = f == Family::Mixed;
        if (f == Family::Mixed) {
            set("Gamma", 0);
            set("GammaCalc", 0);
            set("NQ", 0);
        }
        if (f == Family::Organics) {
            setDerivedGamma(uw(kOrganicsUnitWeightPcf));
            set("GammaCalc", uw(kOrganicsUnitWeightPcf - kWaterUnitWeightPcf));
            set("NQ", 0);
        }
        applyN();
    } else if (field == QLatin1String("N")) {
        applyN();
    } else if (field == QLatin1String("PHI")) {
        const Value cell = get("Phi");
        const double phi = cell.leadingNumber();
        // Replaces typed text by its number, but leaves a Null cell Null instead of turning it
        // into a figure.
        if (!cell.isNull())
            set("Phi", phi);
        if (family() == Family::Sand) {
            // Both weights are rounded separately in the grid: phi 30.7 gives about 101.79 pcf,
            // stored as 101, and 39.39 effective, stored as 39.
            const double gamma = SandUnitWeightFromN(NFromPhi(phi, derivedN));
            setDerivedGamma(grid ? roundDown(uw(gamma), 1) : uw(gamma));
            set("GammaCalc", roundDown(uw(EffectiveUnitWeightGrid(gamma)), 1));
            set("C", 0);
        }
        set("NQ", NqFromPhi(phi));
    } else if (field == QLatin1String("C")) {
        const Value cell = get("C");
        const double c = cell.leadingNumber();
        if (!cell.isNull())
            set("C", c);
        const Family f = family();
        if (isCohesive(f)) {
            // The N bands are in psf: a metric cohesion is converted first, or a kN/m2 figure would
            // select a far too light soil.
            const double cPsf = StressFromJobUnits(job, c);
            const double gamma = SandUnitWeightFromN(NFromCohesion(cPsf, derivedN));
            setDerivedGamma(uw(gamma));
            set("GammaCalc", uw(EffectiveUnitWeightGrid(gamma)));
        }
        if (f == Family::Organics || f == Family::Mixed)
            set("NC", 9);
    } else if (field == QLatin1String("GAMMA")) {
        const Value cell = get("Gamma");
        if (!cell.isNull())
            set("Gamma", cell.leadingNumber());
    } else if (field == QLatin1String("DEPTH")) {
        // Nothing is written here; the caller has to reorder the layers when it sees this flag.
        outcome.reorderLayers = true;
    }
    return outcome;
}

} // namespace dorvik::engine::soil
