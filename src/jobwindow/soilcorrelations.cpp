/*
 * Finds soil types by name in one fixed table and converts between N, phi, cohesion and unit
 * weight. storedTypeName and familyOf share the search in typeIndexIgnoringCase. The conversions
 * depend on their arguments alone, and those that take a Rounding return the unrounded figure for
 * Grid and a whole number otherwise.
 */
#include "jobwindow/soilcorrelations.h"

#include <cmath>

namespace dorvik::jobwindow::soil {

const std::array<SoilType, 7>& soilTypes()
{
    // Each index must equal the row's position, because storedTypeName and familyOf use it as a
    // subscript; the third column must be in capitals to match the upper-cased text.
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
    const int i = typeIndexIgnoringCase(typed);
    return i < 0 ? Value::null() : Value(QString::fromLatin1(soilTypes()[size_t(i)].name));
}

Family familyOf(const Value& type)
{
    if (type.isNull() || type.isEmpty())
        return Family::None;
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
    return std::floor((N * 0.28 + 27.4) * 10.0) / 10.0;
}

double SandUnitWeightFromN(double N)
{
    double g;
    // An N of 5 gives 85, 8 up to 11 a flat 100, and 20 gives 110. The limits below then apply: N
    // of 0 gives 65, not 60.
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
    const double n = (phi - 27.4) / 0.28;
    if (rounding == Rounding::Grid)
        return n;
    // A phi of 30 gives about 9.29, cut to 9; below 27.4 the negative result becomes 0, though not
    // for Grid.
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
    // Written as a negation so that NaN also returns 0.
    if (!(phi > 0))
        return 0;
    // The factor 100 keeps two decimals through the floor: a phi of 30 gives about 1315.6 and
    // returns 13.15.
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
    double water = 9999;
    if (!waterTable.isNull() && !(waterTable.isText() && waterTable.textValue() == QLatin1String("None")))
        water = waterTable.leadingNumber();
    double bottom = depthShown;
    // The tops must be in ascending order, since the first one deeper than layerTop becomes the
    // bottom; the last layer ends at depthShown.
    for (double top : layerTops) {
        if (top > layerTop) {
            bottom = top;
            break;
        }
    }
    // Water above the bottom lowers the whole layer's weight: for a layer from 5 to 12 with water
    // at 10, the full waterUnitWeight comes off.
    const double effective = water < bottom ? inSitu - waterUnitWeight : inSitu;
    return roundDown(effective, 0.1);
}

} // namespace dorvik::jobwindow::soil
