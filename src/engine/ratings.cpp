/*
 * Rates an anchor by its series: helix strength, torque rating and torque factor are each looked
 * up or chosen by the series name. An anchor stores its family as a row position, so seriesOf
 * first walks the family table to get that name. While a user-load search is in use, ultstrength
 * takes the name from the caption in the main window instead and doesn't read the anchor.
 * Strengths leave here as text, with "UNKNOWN" where the table has no figure, so a caller must
 * test for that before computing. Lookups through seriesOf move the family table's current record.
 */
#include "engine/ratings.h"

#include "engine/module1.h"

#include <array>
#include <map>
#include <optional>

namespace dorvik::engine {

namespace {

const QString kUnknown = QStringLiteral("UNKNOWN");

bool isOneOf(const QString& s, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (s == QLatin1String(n))
            return true;
    return false;
}

// Compares seven characters regardless of case: "SoilNail" matches, "Soil Nail" with a blank does
// not. Null, as when the job has no JobInfo row, counts as not a soil-nail job.
bool isSoilNailJob(JobContext& job)
{
    const Value type = jobInfoField(job, QStringLiteral("anchortype"));
    return !type.isNull() && type.toText().left(7).toUpper() == QLatin1String("SOILNAI");
}

// Helix strength by series; columns: (50 ksi, 3/8"), (50, 1/2"), (80, 3/8"), (80, 1/2"). The figures
// are held as texts ready to hand out: every capacity call asks for one.
using StrengthRow = std::array<QString, 4>;
const std::map<QString, StrengthRow>& strengthTable()
{
    // Built once, on the first call, and only read afterwards, so the reference handed out stays
    // valid.
    static const std::map<QString, StrengthRow> table = [] {
        const struct {
            const char* series;
            std::array<const char*, 4> figures;
        } rows[] = {
            {"WJ 1", {"40.0", "45.0", "40.0", "50.0"}},
            {"WJ 2", {"30.0", "35.0", "UNKNOWN", "UNKNOWN"}},
            {"WJ 3", {"30.0", "35.0", "UNKNOWN", "UNKNOWN"}},
            {"WJ 4", {"UNKNOWN", "45.0", "40.0", "UNKNOWN"}},
            {"WJ 5", {"UNKNOWN", "UNKNOWN", "50.0", "60.0"}},
            {"WJ 6", {"UNKNOWN", "UNKNOWN", "UNKNOWN", "60.0"}},
            {"WJ 7", {"UNKNOWN", "UNKNOWN", "UNKNOWN", "60.0"}},
            {"ZQ1.1", {"40.0", "50.0", "UNKNOWN", "UNKNOWN"}},
            {"ZQ1.2", {"40.0", "50.0", "UNKNOWN", "UNKNOWN"}},
            {"ZQ1.3", {"40.0", "50.0", "UNKNOWN", "UNKNOWN"}},
            {"ZQ2.1", {"50.0", "60.0", "UNKNOWN", "UNKNOWN"}},
            {"ZQ3.1", {"UNKNOWN", "60.0", "UNKNOWN", "UNKNOWN"}},
        };
        std::map<QString, StrengthRow> t;
        for (const auto& r : rows) {
            StrengthRow figures;
            for (size_t i = 0; i < figures.size(); ++i)
                figures[i] = QString::fromLatin1(r.figures[i]);
            t.emplace(QString::fromLatin1(r.series), figures);
        }
        return t;
    }();
    return table;
}

QString strengthOf(const QString& series, const QString& grade, const QString& thickness)
{
    const auto it = strengthTable().find(series);
    if (it == strengthTable().end())
        return kUnknown;
    // Grade "80" adds 2 and thickness "1/2" adds 1: "WJ 5" with "80" and "3/8" reads column 2,
    // "50.0". Any other grade text counts as 50, any other thickness as 3/8.
    const int column = (grade == QLatin1String("80") ? 2 : 0) + (thickness == QLatin1String("1/2") ? 1 : 0);
    return it->second[size_t(column)];
}

} // namespace

QString currentSeries(JobContext& job)
{
    return seriesOf(job, job.anchors().field(QStringLiteral("anchorfamily")));
}

// Family 2 gives the third row's `selection`, since counting starts at 0. A Null, negative,
// fractional or too large number matches no row and gives an empty text, with the table left past
// its last record; a match leaves it on the matching row.
QString seriesOf(JobContext& job, const Value& family)
{
    data::Recordset& families = job.anchorFamily();
    families.moveFirst();
    int counter = 0;
    while (!families.eof()) {
        if (!family.isNull() && family.leadingNumber() == counter)
            return families.field(QStringLiteral("selection")).toText();
        ++counter;
        families.moveNext();
    }
    return QString();
}

double GetTorqueDivisor(JobContext& job)
{
    const bool soilNail = isSoilNailJob(job);
    const QString series = currentSeries(job);
    // Later rules override earlier ones: a soil-nail job is 10 for every series but "ZQ3.1".
    double factor = 7;
    if (isOneOf(series, {"ZQ1.1", "ZQ1.2", "ZQ1.3"}))
        factor = 8;
    if (isOneOf(series, {"WJ 2", "WJ 3"}) || soilNail)
        factor = 10;
    if (isOneOf(series, {"WJ 1", "WJ 4", "WJ 5", "WJ 6", "WJ 7"}))
        factor = 10;
    if (series == QLatin1String("ZQ3.1"))
        factor = 6;
    // Follows the display switch, not the job's units: a factor of 10 becomes 33.
    if (job.mainWindow.displayMetric)
        factor = factor * 3.3;
    return factor;
}

// A series that isn't listed gives an empty Value, not the "UNKNOWN" text of the strength lookups.
// The figure is the same in either display unit system.
Value TorqueStrength(JobContext& job)
{
    static const std::map<QString, int> rated{
        {QStringLiteral("WJ 1"), 5500},  {QStringLiteral("WJ 2"), 4000},   {QStringLiteral("WJ 3"), 5500},
        {QStringLiteral("WJ 4"), 7000},  {QStringLiteral("WJ 5"), 11000},  {QStringLiteral("WJ 6"), 16000},
        {QStringLiteral("WJ 7"), 23000}, {QStringLiteral("ZQ1.1"), 4500},  {QStringLiteral("ZQ1.2"), 5500},
        {QStringLiteral("ZQ1.3"), 7500}, {QStringLiteral("ZQ2.1"), 13000}, {QStringLiteral("ZQ3.1"), 23000},
    };
    const auto it = rated.find(currentSeries(job));
    if (it == rated.end())
        return Value::empty();
    return Value(it->second);
}

QString ultstrength(JobContext& job, Value& /*myanchorfamily*/)
{
    if (job.mainWindow.userLoadInUse) {
        // The user-load search asks once per capacity with the same caption: the figure of the last
        // caption is kept.
        struct Rated {
            QString caption;
            QString figure;
        };
        thread_local std::optional<Rated> last;
        // The caption alone decides the figure, so it is a sufficient key. If the result came to
        // depend on anything else, that would have to be compared here too.
        if (last && last->caption == job.mainWindow.userLoadFamilyCaption)
            return last->figure;
        // The user-load search rates the series picked in its window with that window's default helix:
        // its label spells the round shafts with a blank ("ZQ 1.1"), which the table does not.
        const QString caption = job.mainWindow.userLoadFamilyCaption;
        // Must take the caption before respelling, because userLoadHelix knows "ZQ 3.1" only with
        // its blank. That caption gives "50" and "1/2", then series "ZQ3.1", hence "60.0".
        const UserLoadHelix helix = userLoadHelix(caption);
        QString series = caption;
        if (caption.left(3) == QLatin1String("ZQ "))
            series = QStringLiteral("ZQ") + caption.mid(3);
        last = Rated{caption, strengthOf(series, helix.grade, helix.thickness)};
        return last->figure;
    }
    data::Recordset& anchor = job.anchors();
    return ultstrengthOf(job, anchor.field(QStringLiteral("anchorfamily")), anchor.field(QStringLiteral("plategrade")),
                         anchor.field(QStringLiteral("platethickness")));
}

QString ultstrengthOf(JobContext& job, const Value& anchorfamily, const Value& plategrade, const Value& platethickness)
{
    // A Null grade reads as the higher grade but a Null thickness as the thinner helix.
    const QString grade = valuesEqual(plategrade, Value(0)) ? QStringLiteral("50") : QStringLiteral("80");
    const QString thickness =
        (platethickness.isNull() || valuesEqual(platethickness, Value(0))) ? QStringLiteral("3/8") : QStringLiteral("1/2");
    return strengthOf(seriesOf(job, anchorfamily), grade, thickness);
}

// Pairs each series of the strength table with a helix that has a figure there; a changed pair
// could land on "UNKNOWN".
UserLoadHelix userLoadHelix(const QString& caption)
{
    return {isOneOf(caption, {"WJ 4", "WJ 5", "WJ 6", "WJ 7"}) ? QStringLiteral("80") : QStringLiteral("50"),
            isOneOf(caption, {"WJ 6", "WJ 7", "ZQ 3.1"}) ? QStringLiteral("1/2") : QStringLiteral("3/8")};
}

QString ultstrength(JobContext& job)
{
    // The other overload never reads this argument.
    Value unused;
    return ultstrength(job, unused);
}

} // namespace dorvik::engine
