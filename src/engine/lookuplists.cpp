#include "engine/lookuplists.h"

#include "core/value.h"
#include "engine/module1.h"
#include "engine/overburden.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#include <optional>

namespace dorvik::engine {

namespace {

constexpr double kSoilNailSpacing = 30; // inches, as stored when Null
constexpr int kMostSoilNailHelices = 30;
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

// The rows a helix search can stop on (no selection), by configuration key (the level, trimmed), each
// with its helix number, in table order. A search asks for one configuration after another: the index
// is kept while the same rows stand, with no edit in progress.
struct LeadRow {
    int row;
    double number;
};
struct LeadIndex {
    const data::Recordset* lead = nullptr;
    std::uint64_t revision = 0;
    int selection = -1;
    int level = -1;
    int number = -1;
    QHash<QString, std::vector<LeadRow>> rows;
};

void indexLeadRows(const data::Recordset& lead, const HelixFields& fields, LeadIndex& index)
{
    index.rows.clear();
    for (int row = 0; row < lead.recordCount(); ++row) {
        if (!lead.valueAt(row, fields.selection).isNull())
            continue;
        const Value& levelValue = lead.valueAt(row, fields.level);
        const QString levelText = levelValue.isText() ? levelValue.textValue() : levelValue.toText();
        index.rows[QStringView(levelText).trimmed().toString()].push_back(
            LeadRow{row, lead.valueAt(row, fields.number).leadingNumber()});
    }
}

// The rows of `key`, or nullptr where they cannot be kept (an edit in progress).
const std::vector<LeadRow>* leadRowsOf(const data::Recordset& lead, const HelixFields& fields, const QString& key)
{
    if (lead.editing())
        return nullptr;
    thread_local LeadIndex index;
    if (index.lead != &lead || index.revision != lead.revision() || index.selection != fields.selection
        || index.level != fields.level || index.number != fields.number) {
        indexLeadRows(lead, fields, index);
        index.lead = &lead;
        index.revision = lead.revision();
        index.selection = fields.selection;
        index.level = fields.level;
        index.number = fields.number;
    }
    static const std::vector<LeadRow> none;
    const auto it = index.rows.constFind(key);
    return it == index.rows.cend() ? &none : &*it;
}

} // namespace

QString configurationKey(const Value& leadconfiguration, const Value& leadconfigurex)
{
    return numberToTextTrimmed(leadconfiguration.leadingNumber() + 1)
           + numberToTextTrimmed(leadconfigurex.leadingNumber() + 1);
}

QString leadListKey(JobContext& job)
{
    data::Recordset& a = job.anchors();
    return configurationKey(a.field(QStringLiteral("leadconfiguration")), a.field(QStringLiteral("leadconfigurex")));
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

QStringList leadListItems(JobContext& job, const QString& key, int* helicesFound, int positions)
{
    // One walk finds every helix: for each number the first row that findCatalogueHelix would stop on.
    data::Recordset& lead = job.leadConfiguration();
    const HelixFields fields = helixFields(lead);
    const auto [selection, level, number, width, fromEnd] = fields;
    std::vector<std::optional<int>> rowOf(std::max(positions, 0));
    int missing = positions;
    auto take = [&](int row, double n) {
        for (int helix = 1; helix <= positions; ++helix) {
            if (n == helix && !rowOf[helix - 1]) {
                rowOf[helix - 1] = row;
                --missing;
            }
        }
    };
    const std::vector<LeadRow>* indexed = leadRowsOf(lead, fields, key);
    for (size_t i = 0; indexed && i < indexed->size() && missing > 0; ++i)
        take((*indexed)[i].row, (*indexed)[i].number);
    for (int row = 0; !indexed && row < lead.recordCount() && missing > 0; ++row) {
        if (!lead.valueAt(row, selection).isNull())
            continue;
        const Value& levelValue = lead.valueAt(row, level);
        const QString levelText = levelValue.isText() ? levelValue.textValue() : levelValue.toText();
        if (QStringView(levelText).trimmed() != key)
            continue;
        take(row, lead.valueAt(row, number).leadingNumber());
    }
    QStringList items;
    int count = 0;
    for (int helix = 1; helix <= positions; ++helix) {
        const std::optional<int>& row = rowOf[helix - 1];
        items << leadListItem(row ? lead.valueAt(*row, width).leadingNumber() : 0,
                              row ? lead.valueAt(*row, fromEnd).leadingNumber() / 12 : 0);
        count += row ? 1 : 0;
    }
    // The table is left where the search for the last helix left it: on its row, or past the end.
    const std::optional<int> lastRow = rowOf.empty() ? std::nullopt : rowOf.back();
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

void fillleadlist(JobContext& job, const QString& key, int positions)
{
    job.LstLeadAR = leadListItems(job, key, nullptr, positions);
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

QString soilListItem(double overburden, int layerPosition)
{
    // Only eight characters carry the pressure: the reader takes no more.
    return numberToText(overburden).leftJustified(8, QLatin1Char(' '), true) + numberToText(layerPosition);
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
    double q = 0;

    // Each item names the layer that holds its depth, found as the overburden's own walk finds it (a
    // depth on a layer's top is in that layer), so that a helix standing on a top reads the same layer
    // from the list as from the layers. The slices below still add the weight of the layer passed last.
    std::vector<double> tops;
    tops.reserve(size_t(std::max(layers.recordCount(), 0)));
    for (int row = 0; row < layers.recordCount(); ++row) {
        Value top = layers.valueAt(row, depthField);
        tops.push_back(LengthFromJobUnits(job, top));
    }
    size_t firstBelow = 0; // the first layer whose top lies below the depth reached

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
                layers.moveNext();
            }
        }
        double effective = depth >= waterFeet ? unitWeight - kWaterUnitWeight : unitWeight;
        if (effective < 0)
            effective = 0;
        q += effective / 10;
        while (firstBelow < tops.size() && layerTopReached(tops[firstBelow], depth))
            ++firstBelow;
        items << soilListItem(q, firstBelow > 0 ? int(firstBelow) - 1 : 0);
    }
    job.LstSoilAr = std::move(items);
    if (keep && (layers.hasCurrent() || layers.eof()))
        lastSoilList = FilledSoilList{&layers, layers.revision(), &info, info.revision(), info.absolutePosition(),
                                      steps, job.LstSoilAr, layers.hasCurrent() ? layers.absolutePosition() : -1};
}

} // namespace dorvik::engine
