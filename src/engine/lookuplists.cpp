#include "engine/lookuplists.h"

#include "engine/module1.h"
#include "engine/overburden.h"

#include <QHash>
#include <cmath>

namespace dorvik::engine {

namespace {

constexpr double kWaterUnitWeight = 62.4; // pcf
constexpr double kNoWaterTable = 9999;    // ft
constexpr double kSoilNailSpacing = 30;   // as stored when Null
constexpr int kMostSoilNailHelices = 30;

// The water-table depth in feet, by the engine's own rule for "None" (overburden.h).
double waterTableFeet(JobContext& job)
{
    const Value stored = jobInfoField(job, QStringLiteral("watertable"));
    if (waterTableMeansNone(stored))
        return kNoWaterTable;
    Value depth(stored.leadingNumber());
    return LengthFromJobUnits(job, depth);
}

} // namespace

QString configurationKey(const Value& leadconfiguration, const Value& leadconfigurex)
{
    return numberToTextTrimmed(leadconfiguration.leadingNumber() + 1)
        + numberToTextTrimmed(leadconfigurex.leadingNumber() + 1);
}

QString leadListItem(double diameter, double fromTip)
{
    return numberToText(diameter) + QStringLiteral("    ") + numberToText(fromTip);
}

QString soilListItem(double overburden, int layerPosition)
{
    // Only eight characters carry the pressure: the reader takes no more.
    return (numberToText(overburden) + QString(9, QLatin1Char(' '))).left(8) + numberToText(layerPosition);
}

void fillleadlist(JobContext& job, const QString& key, int positions)
{
    job.LstLeadAR.clear();
    // The first catalogue row of each helix number, in table order.
    QHash<int, std::pair<double, double>> helices;
    if (job.controls.LeadConfiguration.isOpen()) {
        data::Recordset& lead = job.leadConfiguration();
        const int selection = lead.fieldIndex(QStringLiteral("selection"));
        const int level = lead.fieldIndex(QStringLiteral("menulevel"));
        const int number = lead.fieldIndex(QStringLiteral("platenumber"));
        const int width = lead.fieldIndex(QStringLiteral("platewidth"));
        const int fromEnd = lead.fieldIndex(QStringLiteral("platefromend"));
        if (selection >= 0 && level >= 0 && number >= 0 && width >= 0 && fromEnd >= 0)
            for (lead.moveFirst(); !lead.eof(); lead.moveNext()) {
                if (!lead.field(selection).isNull() || lead.field(level).toText().trimmed() != key)
                    continue;
                const double n = lead.field(number).leadingNumber();
                if (n != std::floor(n) || n < 1 || n > positions || helices.contains(int(n)))
                    continue;
                helices.insert(int(n), {lead.field(width).leadingNumber(), lead.field(fromEnd).leadingNumber() / 12});
            }
    }
    for (int i = 1; i <= positions; ++i) {
        const auto h = helices.value(i, {0.0, 0.0});
        job.LstLeadAR << leadListItem(h.first, h.second);
    }
}

void fillsoilnaillist(JobContext& job)
{
    job.LstLeadAR.clear();
    data::Recordset& a = job.anchors();
    if (!a.hasCurrent())
        return;
    const double width = a.field(QStringLiteral("cpwidth1")).leadingNumber();
    const Value spacingField = a.field(QStringLiteral("cpdistance1"));
    const double spacing = spacingField.isNull() ? kSoilNailSpacing : spacingField.leadingNumber();
    Value length = a.field(QStringLiteral("extensionlength"));
    const double L = LengthFromJobUnits(job, length);
    for (int i = 1; i <= kMostSoilNailHelices; ++i) {
        const double fromTip = (i - 1) * spacing / 12;
        if (!(fromTip < L))
            break;
        job.LstLeadAR << leadListItem(width, fromTip);
    }
}

void fillsoillist(JobContext& job, double steps)
{
    job.LstSoilAr.clear();
    job.LstSoilAr << numberToText(0);
    data::Recordset& layers = job.soilLayers();
    const int depthField = layers.fieldIndex(QStringLiteral("depth"));
    const int gammaField = layers.fieldIndex(QStringLiteral("gamma"));
    auto topFeet = [&] {
        Value top(layers.field(depthField).leadingNumber());
        return LengthFromJobUnits(job, top);
    };

    // The next layer to pass: the one above the first top below the surface (the first layer when it
    // starts at the surface), or the last layer when no top lies below the surface.
    int next = -1;
    const int count = layers.recordCount();
    if (count > 0 && depthField >= 0 && gammaField >= 0) {
        next = count - 1;
        for (layers.moveFirst(); !layers.eof(); layers.moveNext())
            if (topFeet() > 0) {
                next = std::max(0, layers.absolutePosition() - 1);
                break;
            }
        layers.setAbsolutePosition(next);
    }
    double g = 0;
    int p = next < 0 ? 0 : next;
    double q = 0;
    const long long waterSlice = static_cast<long long>(std::floor(10 * waterTableFeet(job)));

    for (long long j = 1; j <= steps; ++j) {
        const double depth = j / 10.0;
        if (next >= 0 && next < count) {
            layers.setAbsolutePosition(next);
            if (depth > topFeet()) {
                g = UnitWeightFromJobUnits(job, layers.field(gammaField).leadingNumber());
                p = next;
                ++next;
            }
        }
        double e = j >= waterSlice ? g - kWaterUnitWeight : g;
        if (e < 0)
            e = 0;
        q += e / 10;
        job.LstSoilAr << soilListItem(q, p);
    }
}

} // namespace dorvik::engine
