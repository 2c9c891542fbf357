#include "userload/search.h"

#include "data/transaction.h"
#include "engine/capacity.h"
#include "engine/lookuplists.h"
#include "engine/ratings.h"
#include "engine/module1.h"
#include "run/tabletext.h"
#include "userload/series.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace dorvik::userload {

namespace {

constexpr int kReportColumns = 52;
constexpr int kFirstCapacity = 2;   // position of the first configuration's capacity
constexpr int kLastCapacity = 26;   // position of the 25th
constexpr int kTruncatedOffset = 25;
// A result line ends in blanks, then the configuration code in its last two characters. The helix count
// written "3 x " is one character longer than "H 3": one blank fewer keeps the line's width and the
// code's column.
constexpr int kResultLineBlanks = 49;
constexpr double kDeepestShown = 250; // the project dialog stores at most 250 (ft or m)

// The settings database the job's catalogue is read from; report2 lives there.
std::shared_ptr<data::Connection> settingsConnection(engine::JobContext& job)
{
    return job.anchorFamily().sharedConnection();
}

QStringList report2Fields(data::Connection& conn)
{
    return settingsTableFields(conn, QStringLiteral("report2"), kReportColumns);
}

// Deletes every row of report2 and writes `rows` (52 values each).
void writeReport2(engine::JobContext& job, const std::vector<std::vector<Value>>& rows)
{
    rewriteSettingsTable(settingsConnection(job), QStringLiteral("report2"), kReportColumns, rows);
}

// Puts one blank into every capacity column of every row of report2 (nothing computed).
void blankReport2(engine::JobContext& job)
{
    const std::shared_ptr<data::Connection> conn = settingsConnection(job);
    const QStringList names = report2Fields(*conn);
    QStringList sets;
    for (int i = kFirstCapacity; i < kReportColumns; ++i)
        sets << data::quoted(names.at(i)) + QStringLiteral(" = ?");
    std::vector<Value> blanks(size_t(kReportColumns - kFirstCapacity), Value(QStringLiteral(" ")));
    data::Transaction transaction(conn);
    conn->exec(QStringLiteral("UPDATE %1 SET %2")
                   .arg(data::quoted(conn->tableName(QStringLiteral("report2"))), sets.join(QLatin1Char(','))),
               blanks);
    transaction.commit();
}

Value anchorValue(data::Recordset& anchors, const char* name)
{
    return anchors.hasCurrent() ? anchors.field(QString::fromLatin1(name)) : Value::null();
}

// The length prices of the series: the first AnchorFamily row spelled as the series.
void lengthPrices(engine::JobContext& job, const QString& series, double* perFoot, double* perSection)
{
    *perFoot = 0;
    *perSection = 0;
    data::Recordset& family = job.anchorFamily();
    const int selection = family.fieldIndex(QStringLiteral("selection"));
    const int foot = family.fieldIndex(QStringLiteral("pricefoot"));
    const int upset = family.fieldIndex(QStringLiteral("priceupset"));
    const QString name = catalogueName(series);
    for (int row = 0; selection >= 0 && row < family.recordCount(); ++row) {
        if (family.valueAt(row, selection).toText().trimmed() == name) {
            *perFoot = foot >= 0 ? family.valueAt(row, foot).leadingNumber() : 0;
            *perSection = upset >= 0 ? family.valueAt(row, upset).leadingNumber() : 0;
            return;
        }
    }
}

// The series' row position in the catalogue (the number an anchor stores), or -1.
int seriesNumber(engine::JobContext& job, const QString& series)
{
    data::Recordset& family = job.anchorFamily();
    const int selection = family.fieldIndex(QStringLiteral("selection"));
    const QString name = catalogueName(series);
    for (int row = 0; selection >= 0 && row < family.recordCount(); ++row)
        if (family.valueAt(row, selection).toText().trimmed() == name)
            return row;
    return -1;
}

QString upperLeft(const Value& v, int n)
{
    return v.isNull() ? QString() : v.toText().left(n).toUpper();
}

} // namespace

namespace {

// The statements that rewrite a settings table, made from its field list.
struct RewriteStatements {
    std::weak_ptr<data::Connection> connection;
    QString name;
    int columns = 0;
    std::int64_t schema = 0;
    QString remove;
    QString insert;
};

std::int64_t schemaVersion(data::Connection& conn)
{
    return conn.query(QStringLiteral("PRAGMA schema_version")).at(0).at(0).integerValue();
}

// Reading a table's field list costs more than a search's rows, and a search rewrites the same table
// again and again: the statements made last are kept while the file's schema stays as it was.
RewriteStatements rewriteStatements(const std::shared_ptr<data::Connection>& conn, const QString& name, int columns)
{
    static std::vector<RewriteStatements> made;
    // Outside a transaction the version read is a committed one, and committed versions only grow; a
    // version read inside one may come again after a rollback with another schema.
    const bool keep = !conn->inTransaction();
    const std::int64_t schema = schemaVersion(*conn);
    auto sameConnection = [&](const RewriteStatements& s) {
        return !s.connection.expired() && !s.connection.owner_before(conn) && !conn.owner_before(s.connection);
    };
    for (const RewriteStatements& s : made)
        if (keep && sameConnection(s) && s.name == name && s.columns == columns && s.schema == schema)
            return s;
    std::erase_if(made, [&](const RewriteStatements& s) {
        return s.connection.expired() || (sameConnection(s) && s.name == name);
    });

    const QStringList names = settingsTableFields(*conn, name, columns);
    const QString table = conn->tableName(name);
    QStringList fields;
    QStringList marks;
    for (int i = 0; i < columns; ++i) {
        fields << data::quoted(names.at(i));
        marks << QStringLiteral("?");
    }
    RewriteStatements s;
    s.connection = conn;
    s.name = name;
    s.columns = columns;
    s.schema = schema;
    s.remove = QStringLiteral("DELETE FROM %1").arg(data::quoted(table));
    s.insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(data::quoted(table), fields.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    if (keep)
        made.push_back(s);
    return s;
}

} // namespace

void rewriteSettingsTable(const std::shared_ptr<data::Connection>& conn, const QString& name, int columns,
                          const std::vector<std::vector<Value>>& rows)
{
    const RewriteStatements statements = rewriteStatements(conn, name, columns);
    data::Transaction transaction(conn);
    conn->exec(statements.remove);
    conn->execEach(statements.insert, rows);
    transaction.commit();
}

QStringList settingsTableFields(data::Connection& conn, const QString& name, int atLeast)
{
    const QString table = conn.tableName(name);
    if (table.isEmpty())
        throw data::DataError(QStringLiteral("The settings database has no table \"%1\".").arg(name));
    QStringList names;
    for (const data::FieldInfo& f : conn.fields(table))
        names << f.name;
    if (names.size() < atLeast)
        throw data::DataError(
            QStringLiteral("The settings table \"%1\" has %2 columns, not %3.").arg(name).arg(names.size()).arg(atLeast));
    return names;
}

QStringList UserLoadSearch::listLines() const
{
    if (heading.isEmpty())
        return {};
    QStringList shown{heading, QString()};
    for (const TrialLine& line : lines)
        shown << line.text;
    return shown;
}

double shownDepth(engine::JobContext& job)
{
    const double depth = engine::jobInfoField(job, QStringLiteral("depthshown")).leadingNumber();
    // A damaged file's 1e308 would make the trial lengths run without end.
    if (!(depth > 0))
        return 0;
    return std::min(depth, kDeepestShown);
}

double overburdenSteps(engine::JobContext& job, double datumDepth)
{
    Value tenths(10 * (shownDepth(job) + 5 + datumDepth));
    return engine::LengthFromJobUnits(job, tenths);
}

namespace {

// fixedText(x, 1, 6), kept for the figures met last: a search writes the same figure many times (every
// length too short to carry anything, every helix at its strength), and a kept text is shared, not made.
QString keptCellText(double x)
{
    struct Kept {
        bool made = false;
        std::uint64_t bits = 0;
        QString text;
    };
    constexpr size_t kKept = 256;
    thread_local Kept kept[kKept];
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof x);
    Kept& slot = kept[(bits ^ (bits >> 29) ^ (bits >> 47)) % kKept];
    // Compared bit for bit: the text is a function of the number alone.
    if (!slot.made || slot.bits != bits) {
        slot.text = run::fixedText(x, 1, 6);
        slot.bits = bits;
        slot.made = true;
    }
    return slot.text;
}

} // namespace

QString capacityCell(engine::JobContext& job, double pounds)
{
    Value force(pounds);
    // Never cut: a capacity wider than the column shows whole.
    return keptCellText(engine::ForceToDisplayUnits(job, force) / 1000);
}

QString costText(double cost)
{
    return run::fixedText(cost, 2, 7);
}

double costFigure(engine::JobContext& job, double price, double pricePerFoot, double pricePerSection, int length)
{
    Value trial(length);
    const double feet = engine::LengthFromJobUnits(job, trial);
    // A part foot counts from 0.01 ft, a part 80-inch section from 0.001 of a section.
    return price + pricePerFoot * std::floor(feet + 0.99) + pricePerSection * std::floor(12 * feet / 80 + 0.999);
}

UserLoadSearch runUserLoadSearch(engine::JobContext& job, const SearchRequest& request)
{
    UserLoadSearch s;
    s.series = request.series;
    data::Recordset& anchors = job.anchors();
    if (anchors.hasCurrent()) {
        s.anchor = anchors.bookmark();
        s.anchorNumber = int(anchors.field(QStringLiteral("anchornumber")).leadingNumber());
    }
    const double D = anchorValue(anchors, "datumdepth").leadingNumber();
    const double theta = anchorValue(anchors, "installangle").leadingNumber();
    const Value count = anchorValue(anchors, "leadconfiguration");
    const Value number = anchorValue(anchors, "leadconfigurex");

    const bool metricJob = engine::isMetricJob(job);
    const bool metricDisplay = job.mainWindow.displayMetric;
    const QString type = upperLeft(engine::jobInfoField(job, QStringLiteral("anchortype")), 7);
    const bool tension = type == QLatin1String("TENSION") || type == QLatin1String("TIEBACK");
    const QString action = tension ? QStringLiteral("TENSION") : QStringLiteral("COMPRESSION");
    const QString forceUnit = metricDisplay ? QStringLiteral("kN") : QStringLiteral("kips");

    // The look-up lists for the anchor's own configuration and every depth a trial reaches.
    job.PLOTTINGGRAPH = false;
    engine::fillleadlist(job, engine::configurationKey(count, number));
    engine::fillsoillist(job, overburdenSteps(job, D));
    engine::PlottingScope plotting(job);
    // The configurations tried are the search's own: what the anchor stores as its own configuration
    // (nothing at all for a former soil nail) does not stop the engine.
    struct OwnHelices {
        engine::JobContext& job;
        explicit OwnHelices(engine::JobContext& j) : job(j) { job.helicesFromListOnly = true; }
        ~OwnHelices() { job.helicesFromListOnly = false; }
        OwnHelices(const OwnHelices&) = delete;
        OwnHelices& operator=(const OwnHelices&) = delete;
    } ownHelices(job);

    if (request.shotgunInUse) {
        blankReport2(job);
        s.end = SearchEnd::ShotgunInUse;
        return s;
    }
    s.gridCaption = QStringLiteral("Total Ultimate Helix Capacity Bearing (%1) per helix configuration (%2)")
                        .arg(forceUnit, tension ? QStringLiteral("Qbt") : QStringLiteral("Qbc"));
    s.required = requiredCapacity(job, designLoad(request.load), safetyFactor(request.safetyFactor));
    if (request.series == kNoSeries || request.series.isEmpty()) {
        s.end = SearchEnd::NoSeries;
        return s;
    }
    // The engine computes a user configuration's own helices whatever the helix list holds: every
    // stock configuration would show the anchor's own capacities.
    if (!count.isNull() && count.leadingNumber() + 1 == 7) {
        s.end = SearchEnd::UserConfiguration;
        return s;
    }
    job.mainWindow.userLoadFamilyCaption = request.series;

    double perFoot = 0;
    double perSection = 0;
    lengthPrices(job, request.series, &perFoot, &perSection);

    s.heading = QStringLiteral("User Load   ") + (tension ? QStringLiteral("Tension") : QStringLiteral("Compression"))
                + QStringLiteral("  ") + request.series + QStringLiteral("   Angle:") + run::oneDecimalText(theta)
                + QStringLiteral("   Datum Depth:") + run::oneDecimalText(D)
                + (metricJob ? QStringLiteral("m") : QStringLiteral("'"));

    const double depthShown = shownDepth(job);
    // The tip stands where the result table and the shotgun sweep put it: a vertical anchor's tip is
    // exactly its length below its head (the sine alone is a hair below 1 at 90 degrees, which read the
    // overburden a tenth higher and dropped a helix standing at 5 ft).
    const double slope = engine::DepthPerLength(theta);
    auto tipDepth = [&](int L) { return D + L * slope; };
    std::vector<std::vector<Value>> rows;
    for (int L = 1; L <= depthShown; ++L) {
        std::vector<Value> row(size_t(kReportColumns), Value::null());
        row[0] = Value(numberToText(L));
        // Rounded down to a tenth, but a depth a rounding error short of a tenth is that tenth.
        row[1] = Value(numberToTextTrimmed(std::floor(tipDepth(L) * 10 + 1e-9) / 10));
        rows.push_back(std::move(row));
    }
    if (!(s.required > 0)) {
        writeReport2(job, rows);
        s.end = SearchEnd::NoLoad;
        return s;
    }
    s.gridCaption = QStringLiteral("Helix Ultimate Capacity-Bearing (%1) by Helix Diameter and Configuration").arg(forceUnit);

    const QString lengthUnit = metricJob ? QStringLiteral("m") : QStringLiteral("ft");
    int column = kFirstCapacity - 1;
    const std::vector<Configuration> configurations = catalogueConfigurations(job, request.series);
    // Each configuration leaves its helix list (empty when unpriced) and the lead table where the list's
    // search left it, and the next one replaces both: a configuration not computed needs them only
    // when it is the last one looked at.
    const Configuration* passedOver = nullptr;
    for (const Configuration& c : configurations) {
        if (column == kLastCapacity)
            break; // report2 holds 25 configurations
        if (request.progress)
            request.progress(c.code);
        if (!(c.price > 0) || !request.checked.contains(c.code)) {
            passedOver = &c;
            continue;
        }
        passedOver = nullptr;
        int helices = 0;
        job.LstLeadAR = engine::leadListItems(job, c.code, &helices);
        if (helices == 0)
            continue;
        ++column;
        QString label = c.label;
        label.replace(QLatin1Char(','), QLatin1Char(' '));
        s.columns.push_back({column, c.code, helixCountCaption(c.helices, label), label});

        std::optional<int> shortest;
        double reached = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const int L = int(i) + 1;
            const engine::CapacityPair Q = engine::anchorcapacities(job, tipDepth(L), action, theta);
            const double Qh = Q.full;
            const double Qt = Q.truncated;
            rows[i][size_t(column)] = Value(capacityCell(job, Qh));
            // Mostly no helix reaches its strength: the same figure, the same text.
            rows[i][size_t(column + kTruncatedOffset)] = Qt == Qh ? rows[i][size_t(column)] : Value(capacityCell(job, Qt));
            // A trial length of 1 is never a result; only the untruncated capacity decides.
            if (!shortest && L >= 2 && Qh >= s.required) {
                shortest = L;
                reached = Qh;
            }
        }
        if (!shortest)
            continue;
        TrialLine line;
        line.code = c.code;
        line.length = *shortest;
        line.capacity = reached;
        line.cost = costFigure(job, c.price, perFoot, perSection, line.length);
        line.text = QStringLiteral("Length:") + QString::number(line.length).rightJustified(3, QLatin1Char(' '))
                    + lengthUnit + QStringLiteral("   Cap:") + capacityCell(job, reached) + forceUnit
                    + QStringLiteral("   CF:") + costText(line.cost) + QStringLiteral("  Config: ")
                    + helixCountCaption(c.helices, c.label.leftJustified(30, QLatin1Char(' '), true))
                    + QString(kResultLineBlanks, QLatin1Char(' ')) + c.code;
        s.lines.push_back(line);
    }
    if (passedOver) {
        const QStringList items = engine::leadListItems(job, passedOver->code);
        job.LstLeadAR = passedOver->price > 0 ? items : QStringList();
    }
    // The columns no configuration took hold one blank.
    for (std::vector<Value>& row : rows)
        for (int i = column + 1; i <= kLastCapacity; ++i) {
            row[size_t(i)] = Value(QStringLiteral(" "));
            row[size_t(i + kTruncatedOffset)] = Value(QStringLiteral(" "));
        }
    writeReport2(job, rows);
    s.end = SearchEnd::Searched;
    return s;
}

bool applyTrialLine(engine::JobContext& job, const UserLoadSearch& search, const TrialLine& line)
{
    data::Recordset& anchors = job.anchors();
    if (!search.anchor || anchors.rowOf(*search.anchor) < 0 || line.code.size() != 2)
        return false;
    const int n = line.code.at(0).digitValue();
    const int k = line.code.at(1).digitValue();
    if (n < 1 || k < 1)
        return false;
    const int series = seriesNumber(job, search.series);
    anchors.setBookmark(*search.anchor);
    anchors.edit();
    anchors.setField(QStringLiteral("leadconfiguration"), Value(n - 1));
    anchors.setField(QStringLiteral("leadconfigurex"), Value(k - 1));
    anchors.setField(QStringLiteral("extensionlength"), Value(line.length));
    if (series >= 0)
        anchors.setField(QStringLiteral("anchorfamily"), Value(series));
    // The helix the search rated the line with: the anchor keeps the capacity the line showed.
    const engine::UserLoadHelix helix = engine::userLoadHelix(search.series);
    anchors.setField(QStringLiteral("plategrade"), Value(helix.grade == QLatin1String("80") ? 1 : 0));
    anchors.setField(QStringLiteral("platethickness"), Value(helix.thickness == QLatin1String("1/2") ? 1 : 0));
    anchors.update();
    return true;
}

} // namespace dorvik::userload
