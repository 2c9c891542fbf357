/*
 * Turns the load and safety-factor texts into a required capacity in pounds, picks the series that
 * can carry it, and reads a series' helix configurations and prices from the job's catalogue. The
 * refusal functions judge typed text and return an empty string when it is acceptable; the reading
 * functions do not repeat those checks. The required capacity then filters the series lists, and a
 * chosen series name is respelled to find its price column or its catalogue row.
 */
#include "userload/series.h"

#include "engine/module1.h"

#include <cmath>
#include <map>

namespace dorvik::userload {

namespace {

struct SeriesLimit {
    const char* name;
    double pounds;
};

// The series a job is offered, in order, with the largest required capacity each can carry.
const SeriesLimit kTensionSeries[] = {
    {"WJ 2", 40000},  {"WJ 3", 55000},   {"WJ 1", 55000},   {"WJ 4", 70000},
    {"WJ 5", 100000}, {"WJ 6", 150000},  {"WJ 7", 200000},  {"ZQ 1.1", 36000},
    {"ZQ 1.2", 44000}, {"ZQ 1.3", 60000}, {"ZQ 2.1", 90000}, {"ZQ 3.1", 140000},
};
// Serves every type but tension and tieback, null included. It lacks WJ 2 and WJ 3, and its WJ 5
// limit is 110000 against 100000 in tension.
const SeriesLimit kOtherSeries[] = {
    {"WJ 1", 55000},   {"WJ 4", 70000},  {"WJ 5", 110000}, {"WJ 6", 150000}, {"WJ 7", 200000},
    {"ZQ 1.1", 36000}, {"ZQ 1.2", 44000}, {"ZQ 1.3", 60000}, {"ZQ 2.1", 90000}, {"ZQ 3.1", 140000},
};

const std::map<QString, QString>& roundShaftKeys()
{
    static const std::map<QString, QString> keys = {
        {"ZQ 1.1", "ZQ11"}, {"ZQ 1.2", "ZQ12"}, {"ZQ 1.3", "ZQ13"}, {"ZQ 2.1", "ZQ21"}, {"ZQ 3.1", "ZQ31"}};
    return keys;
}

} // namespace

double designLoad(const Value& text)
{
    return text.leadingNumber();
}

// A null or blank text counts as 2. Other text is read as it stands, so a figure below 1 is not
// raised here.
double safetyFactor(const Value& text)
{
    if (text.isNull() || text.toText().trimmed().isEmpty())
        return 2;
    return text.leadingNumber();
}

QString loadRefusal(engine::JobContext& job, const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    // The limit and the unit named in the message follow the job's units, not the display units.
    const bool kN = engine::isNotEnglishJob(job);
    const double largest = kN ? kLargestLoadKN : kLargestLoadKips;
    double load = 0;
    if (isWhollyNumber(text, &load) && std::isfinite(load) && load >= 0 && load <= largest)
        return {};
    return QStringLiteral("\"%1\" is not a design load. Please enter a number from 0 to %2 %3.")
        .arg(textForMessage(text), numberToTextTrimmed(largest), kN ? QStringLiteral("kN") : QStringLiteral("kips"));
}

QString safetyFactorRefusal(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    // With no lower bound tested, the finite check is what keeps minus infinity out.
    double factor = 0;
    // Below 1 is taken: the box raises it to 1.
    if (isWhollyNumber(text, &factor) && std::isfinite(factor) && factor <= kLargestSafetyFactor)
        return {};
    return QStringLiteral("\"%1\" is not a safety factor. Please enter a number from 1 to %2.")
        .arg(textForMessage(text), numberToTextTrimmed(kLargestSafetyFactor));
}

// The load is in thousands (kips or kN), hence the 1000: 20 kips at a factor of 2 gives 40000
// pounds.
double requiredCapacity(engine::JobContext& job, double load, double factor)
{
    return engine::ForceFromJobUnits(job, load * factor * 1000);
}

bool tensionSeriesList(const Value& anchortype)
{
    if (anchortype.isNull())
        return false;
    const QString type = anchortype.toText().trimmed().toLower();
    return type == QLatin1String("tension") || type == QLatin1String("tieback");
}

QStringList offeredSeries(const Value& anchortype, double requiredPounds)
{
    QStringList offered;
    // Generic because the two arrays differ in length. The limit is inclusive: 40000 pounds in
    // tension still offers WJ 2, while anything above 200000 offers nothing.
    auto offer = [&](const auto& list) {
        for (const SeriesLimit& s : list)
            if (requiredPounds <= s.pounds)
                offered << QString::fromLatin1(s.name);
    };
    if (tensionSeriesList(anchortype))
        offer(kTensionSeries);
    else
        offer(kOtherSeries);
    return offered;
}

// Gives the ending of the PRICEHELIX column name: "WJ 4" becomes "WJ4" and "ZQ 1.1" becomes
// "ZQ11". A ZQ name outside the map comes back unchanged.
QString priceKey(const QString& series)
{
    if (series.startsWith(QLatin1String("WJ ")))
        return QStringLiteral("WJ") + series.mid(3);
    if (series.startsWith(QLatin1String("ZQ "))) {
        const auto found = roundShaftKeys().find(series);
        return found != roundShaftKeys().end() ? found->second : series;
    }
    return series;
}

// Only ZQ names lose their blank, and they keep the dot: "ZQ 1.1" becomes "ZQ1.1". Catalogue rows
// are matched by exact text, so this spelling must agree with theirs.
QString catalogueName(const QString& series)
{
    if (series.startsWith(QLatin1String("ZQ ")))
        return QStringLiteral("ZQ") + series.mid(3);
    return series;
}

// Returns configurations in ascending code order, unpriced ones included with price 0, so callers
// must test the price themselves.
std::vector<Configuration> catalogueConfigurations(engine::JobContext& job, const QString& series)
{
    data::Recordset& lead = job.leadConfiguration();
    const int selection = lead.fieldIndex(QStringLiteral("selection"));
    const int metricCaption = lead.fieldIndex(QStringLiteral("selectionmetric"));
    const int level = lead.fieldIndex(QStringLiteral("menulevel"));
    // A series without a price column of its own is priced nowhere.
    const int price = lead.fieldIndex(QStringLiteral("PRICEHELIX") + priceKey(series));
    if (selection < 0 || level < 0)
        throw data::DataError(QStringLiteral("The lead-configuration catalogue lacks its Selection or menulevel field."));
    const bool metric = job.mainWindow.displayMetric;

    // The first header row of each code, as a search from the first row finds it.
    std::map<QString, int> headers;
    for (int row = 0; row < lead.recordCount(); ++row) {
        if (lead.valueAt(row, selection).isNull())
            continue;
        // emplace leaves an existing entry alone, so a later row with the same code cannot replace
        // the first.
        headers.emplace(lead.valueAt(row, level).toText().trimmed(), row);
    }
    std::vector<Configuration> found;
    // Codes without a header row are skipped, so gaps in the range do no harm.
    for (int code = 11; code <= 66; ++code) {
        const QString text = QString::number(code);
        const auto header = headers.find(text);
        if (header == headers.end())
            continue;
        const int row = header->second;
        Configuration c;
        c.code = text;
        // The first digit of the code is the helix count: "32" has 3 helices.
        c.helices = lead.valueAt(row, level).toText().trimmed().left(1).toInt();
        const int captionField = metric && metricCaption >= 0 ? metricCaption : selection;
        c.label = lead.valueAt(row, captionField).toText();
        c.price = price >= 0 ? lead.valueAt(row, price).leadingNumber() : 0;
        found.push_back(c);
    }
    return found;
}

std::vector<Configuration> pricedConfigurations(engine::JobContext& job, const QString& series)
{
    std::vector<Configuration> priced;
    for (const Configuration& c : catalogueConfigurations(job, series))
        if (c.price > 0)
            priced.push_back(c);
    return priced;
}

QString helixCountCaption(int helices, const QString& label)
{
    return QString::number(helices) + QStringLiteral(" x ") + label;
}

QString boxCaption(const Configuration& c)
{
    return helixCountCaption(c.helices, c.label);
}

} // namespace dorvik::userload
