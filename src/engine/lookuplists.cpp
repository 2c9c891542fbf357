#include "engine/lookuplists.h"

#include "engine/module1.h"
#include "engine/overburden.h"

#include <algorithm>
#include <cmath>

namespace dorvik::engine {

namespace {

constexpr double kWaterUnitWeight = 62.4; // pcf
constexpr double kNoWaterTable = 9999.0;  // job length units, converted like a typed depth
constexpr int kHelices = 6;

QString leadItem(double diameter, double fromTipFeet)
{
    return numberToText(diameter) + QStringLiteral("    ") + numberToText(fromTipFeet);
}

} // namespace

QString leadListKey(JobContext& job)
{
    data::Recordset& a = job.anchors();
    return numberToTextTrimmed(a.field(QStringLiteral("leadconfiguration")).leadingNumber() + 1)
           + numberToTextTrimmed(a.field(QStringLiteral("leadconfigurex")).leadingNumber() + 1);
}

std::optional<CatalogueHelix> findCatalogueHelix(JobContext& job, const QString& key, int n)
{
    data::Recordset& lead = job.leadConfiguration();
    const int selection = lead.fieldIndex(QStringLiteral("selection"));
    const int level = lead.fieldIndex(QStringLiteral("menulevel"));
    const int number = lead.fieldIndex(QStringLiteral("platenumber"));
    const int width = lead.fieldIndex(QStringLiteral("platewidth"));
    const int fromEnd = lead.fieldIndex(QStringLiteral("platefromend"));
    if (selection < 0 || level < 0 || number < 0 || width < 0 || fromEnd < 0)
        throw data::DataError(QStringLiteral("The table \"LeadConfiguration\" lacks a field of the helices."));
    for (lead.moveFirst(); !lead.eof(); lead.moveNext()) {
        if (!lead.fieldRef(selection).isNull() || lead.fieldRef(level).toText().trimmed() != key
            || lead.fieldRef(number).leadingNumber() != n)
            continue;
        return CatalogueHelix{lead.field(width), lead.field(fromEnd)};
    }
    return std::nullopt;
}

void fillleadlist(JobContext& job, const QString& key)
{
    QStringList items;
    for (int helix = 1; helix <= kHelices; ++helix) {
        const std::optional<CatalogueHelix> found = findCatalogueHelix(job, key, helix);
        items << leadItem(found ? found->width.leadingNumber() : 0, found ? found->fromEnd.leadingNumber() / 12 : 0);
    }
    job.LstLeadAR = items;
}

void fillsoillist(JobContext& job, double N)
{
    data::Recordset& layers = job.soilLayers();
    const int depthField = layers.fieldIndex(QStringLiteral("depth"));
    const int gammaField = layers.fieldIndex(QStringLiteral("gamma"));
    if (depthField < 0 || gammaField < 0)
        throw data::DataError(QStringLiteral("The table \"SoilLayers\" lacks its depth or unit weight."));

    // The layer in effect from depth 0: the last one whose top is not below 0 (the first layer when
    // every top lies below 0).
    layers.moveFirst();
    while (!layers.eof() && !(layers.fieldRef(depthField).leadingNumber() > 0))
        layers.moveNext();
    layers.movePrevious();
    if (layers.bof())
        layers.moveFirst();

    double g = 0;
    int p = std::max(0, layers.absolutePosition());
    double q = 0;

    const Value watertable = jobInfoField(job, QStringLiteral("watertable"));
    Value waterValue = waterTableMeansNone(watertable) ? Value(kNoWaterTable) : Value(watertable.leadingNumber());
    const double water = roundDown(LengthFromJobUnits(job, waterValue), 0.1);

    QStringList items;
    items.reserve(qsizetype(std::max(0.0, std::min(N, 1e6))) + 1);
    items << QStringLiteral("0       0");
    for (int k = 1; k <= N; ++k) {
        const double depth = k / 10.0;
        if (!layers.eof() && layers.hasCurrent()) {
            Value top = layers.field(depthField);
            if (depth > LengthFromJobUnits(job, top)) {
                Value gamma = layers.field(gammaField);
                g = UnitWeightFromJobUnits(job, gamma).arithmetic();
                p = layers.absolutePosition();
                layers.moveNext();
            }
        }
        double e = depth >= water ? g - kWaterUnitWeight : g;
        if (e < 0)
            e = 0;
        q += e / 10;
        items << numberToText(q).leftJustified(8, QLatin1Char(' '), true) + numberToText(p);
    }
    job.LstSoilAr = items;
}

} // namespace dorvik::engine
