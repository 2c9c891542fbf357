#pragma once
// The four soil families the seven soil types fall into, as the friction methods and the soil-type
// correlations tell them apart: by the first four letters of the type, upper-cased.

#include <QString>

namespace dorvik::engine {

enum class SoilFamily { None, Sand, Clay, Organics, Mixed };

// "SAND" or "2-SA": sand; "CLAY" or "1-CL": clay; "ORGA": organics; "MIXE" or "3-MI": mixed; anything
// else, the empty text included: none.
inline SoilFamily soilFamilyByFirstFourLetters(const QString& type)
{
    const QString four = type.left(4).toUpper();
    if (four == QLatin1String("SAND") || four == QLatin1String("2-SA"))
        return SoilFamily::Sand;
    if (four == QLatin1String("CLAY") || four == QLatin1String("1-CL"))
        return SoilFamily::Clay;
    if (four == QLatin1String("ORGA"))
        return SoilFamily::Organics;
    if (four == QLatin1String("MIXE") || four == QLatin1String("3-MI"))
        return SoilFamily::Mixed;
    return SoilFamily::None;
}

} // namespace dorvik::engine
