#include "engine/lookuplists.h"

#include "core/value.h"
#include "engine/module1.h"
#include "engine/overburden.h"

#include <cmath>
#include <optional>

namespace dorvik::engine {

namespace {

constexpr int kListedHelices = 6;
constexpr double kWaterAbsent = 9999; // a water table of "None" lies deeper than any list reaches
constexpr double kWaterUnitWeight = 62.4;

int fieldOf(const data::Recordset& rs, const QString& name)
{
    const int i = rs.fieldIndex(name);
    if (i < 0)
        throw data::DataError(QStringLiteral("The table \"%1\" has no field \"%2\".").arg(rs.table(), name));
    return i;
}

// The LeadConfiguration fields a helix search reads.
struct HelixFields {
    int selection;
    int level;
    int number;
    int width;
    int fromEnd;
};

HelixFields helixFields(const data::Recordset& lead)
{
    const int selection = fieldOf(lead, QStringLiteral("selection"));
    const int level = fieldOf(lead, QStringLiteral("menulevel"));
    const int number = fieldOf(lead, QStringLiteral("platenumber"));
    const int width = fieldOf(lead, QStringLiteral("platewidth"));
    return HelixFields{selection, level, number, width, fieldOf(lead, QStringLiteral("platefromend"))};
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
    const auto [selection, level, number, width, fromEnd] = helixFields(lead);
    for (lead.moveFirst(); !lead.eof(); lead.moveNext()) {
        if (!lead.fieldRef(selection).isNull() || lead.fieldRef(level).toText().trimmed() != key
            || lead.fieldRef(number).leadingNumber() != n)
            continue;
        return CatalogueHelix{lead.field(width), lead.field(fromEnd)};
    }
    return std::nullopt;
}

QString leadListItem(double diameter, double fromTipFeet)
{
    return numberToText(diameter) + QStringLiteral("    ") + numberToText(fromTipFeet);
}

QStringList leadListItems(JobContext& job, const QString& key, int* helicesFound)
{
    // One walk finds every helix: for each number the first row that findCatalogueHelix would stop on.
    data::Recordset& lead = job.leadConfiguration();
    const auto [selection, level, number, width, fromEnd] = helixFields(lead);
    std::optional<int> rowOf[kListedHelices];
    int missing = kListedHelices;
    for (int row = 0; row < lead.recordCount() && missing > 0; ++row) {
        if (!lead.valueAt(row, selection).isNull())
            continue;
        const Value& levelValue = lead.valueAt(row, level);
        const QString levelText = levelValue.isText() ? levelValue.textValue() : levelValue.toText();
        if (QStringView(levelText).trimmed() != key)
            continue;
        const double n = lead.valueAt(row, number).leadingNumber();
        for (int helix = 1; helix <= kListedHelices; ++helix) {
            if (n == helix && !rowOf[helix - 1]) {
                rowOf[helix - 1] = row;
                --missing;
            }
        }
    }
    QStringList items;
    int count = 0;
    for (int helix = 1; helix <= kListedHelices; ++helix) {
        const std::optional<int>& row = rowOf[helix - 1];
        items << leadListItem(row ? lead.valueAt(*row, width).leadingNumber() : 0,
                              row ? lead.valueAt(*row, fromEnd).leadingNumber() / 12 : 0);
        count += row ? 1 : 0;
    }
    // The table is left where the search for the last helix left it: on its row, or past the end.
    const std::optional<int>& lastRow = rowOf[kListedHelices - 1];
    if (lastRow) {
        lead.setAbsolutePosition(*lastRow);
    } else {
        lead.moveLast();
        if (!lead.eof())
            lead.moveNext();
    }
    if (helicesFound)
        *helicesFound = count;
    return items;
}

void fillleadlist(JobContext& job, const QString& key)
{
    job.LstLeadAR = leadListItems(job, key);
}

namespace {

// The last overburden list made, with what it was made from: a search fills the same list for every
// series it is asked about. Revisions move with every write to a recordset (and a new recordset has a
// new one); nothing is kept while a row is being edited.
struct FilledSoilList {
    const data::Recordset* layers = nullptr;
    std::uint64_t layersRevision = 0;
    const data::Recordset* info = nullptr;
    std::uint64_t infoRevision = 0;
    int infoRow = -1;
    double steps = 0;
    QStringList items;
    int endRow = -1; // where the walk left SoilLayers; -1 past the end
};
thread_local std::optional<FilledSoilList> lastSoilList;

void leaveLayersAt(data::Recordset& layers, int row)
{
    if (row >= 0) {
        layers.setAbsolutePosition(row);
        return;
    }
    layers.moveLast();
    if (!layers.eof())
        layers.moveNext();
}

} // namespace

void fillsoillist(JobContext& job, double steps)
{
    data::Recordset& layers = job.soilLayers();
    data::Recordset& info = job.jobInfo();
    const Value stored = jobInfoField(job, QStringLiteral("watertable"));
    const bool keep = !layers.editing() && !info.editing() && layers.recordCount() > 0;
    if (keep && lastSoilList && lastSoilList->layers == &layers && lastSoilList->layersRevision == layers.revision()
        && lastSoilList->info == &info && lastSoilList->infoRevision == info.revision()
        && lastSoilList->infoRow == info.absolutePosition() && lastSoilList->steps == steps) {
        leaveLayersAt(layers, lastSoilList->endRow);
        job.LstSoilAr = lastSoilList->items;
        return;
    }
    const int depthField = layers.recordCount() > 0 ? fieldOf(layers, QStringLiteral("depth")) : -1;
    const int gammaField = layers.recordCount() > 0 ? fieldOf(layers, QStringLiteral("gamma")) : -1;

    // Start on the layer just above the first one with a top below ground zero (the first layer when
    // the profile starts at 0).
    layers.moveFirst();
    while (!layers.eof() && !(layers.field(depthField).leadingNumber() > 0))
        layers.moveNext();
    layers.movePrevious();
    if (layers.bof())
        layers.moveFirst();

    double unitWeight = 0;
    int position = layers.hasCurrent() ? layers.absolutePosition() : 0;
    double q = 0;

    Value water = waterTableMeansNone(stored) ? Value(kWaterAbsent) : Value(stored.leadingNumber());
    const double waterFeet = roundDown(LengthFromJobUnits(job, water), 0.1);

    // A range that is no number lists nothing beyond item 0.
    const double last = std::isfinite(steps) ? steps : 0;
    QStringList items;
    items << QStringLiteral("0       0");
    for (int k = 1; k <= last; ++k) {
        const double depth = k / 10.0;
        if (layers.hasCurrent()) {
            Value top = layers.field(depthField);
            if (depth > LengthFromJobUnits(job, top)) {
                unitWeight = UnitWeightFromJobUnits(job, layers.field(gammaField).leadingNumber());
                position = layers.absolutePosition();
                layers.moveNext();
            }
        }
        double effective = depth >= waterFeet ? unitWeight - kWaterUnitWeight : unitWeight;
        if (effective < 0)
            effective = 0;
        q += effective / 10;
        items << numberToText(q).leftJustified(8, QLatin1Char(' '), true) + numberToText(position);
    }
    job.LstSoilAr = std::move(items);
    if (keep && (layers.hasCurrent() || layers.eof()))
        lastSoilList = FilledSoilList{&layers, layers.revision(), &info, info.revision(), info.absolutePosition(),
                                      steps, job.LstSoilAr, layers.hasCurrent() ? layers.absolutePosition() : -1};
}

} // namespace dorvik::engine
