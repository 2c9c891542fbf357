/*
 * Settles the texts of the input boxes into a sweep plan, runs the current anchor through the
 * capacity engine at each planned angle and length, and turns the figures into table rows. Control
 * passes from checkJob to planSweep, whose SweepPlan feeds sweep; its rows then go to
 * writeReport4. The steps share the job context: the Anchors recordset has to stand on the anchor
 * being studied, and sweep fills the engine's lists before computing trials. describeAnchor and
 * copyTrialsToShotgun stand beside that path, reading the same Anchors record for the header texts
 * and the graph table.
 */
#include "shotgun/shotgunanalysis.h"

#include "data/transaction.h"
#include "engine/capacity.h"
#include "engine/friction.h"
#include "engine/lookuplists.h"
#include "engine/module1.h"
#include "engine/ratings.h"
#include "run/resulttable.h"
#include "run/tabletext.h"

#include <algorithm>
#include <cmath>

namespace dorvik::shotgun {

using engine::JobContext;
using run::oneDecimalText;

namespace {

constexpr double kLeastTrialLength = 2;     // job length units: shorter anchors are not tried
constexpr double kNoMaximum = 9999;         // no angle box limits the range end
constexpr double kListMargin = 5;           // job length units below the deepest trial tip
constexpr int kReport4Columns = 13;         // cola .. colM, the columns the analysis writes
constexpr int kTrialCells = 8;              // cola .. colh

// The index must lie in 0 to 12, as there is no range check. The array is built once, on the first
// call, so returning a reference into it is sound.
const QString& report4Column(int i)
{
    static const QString names[kReport4Columns] = {"cola", "colb", "colc", "cold", "cole", "colf", "colg",
                                                   "colh", "colI", "colJ", "colK", "colL", "colM"};
    return names[i];
}

// A recordset without a current record and a table without the field both come back as null, so
// callers handle older tables and empty job files through the same test and need no checks of
// their own.
Value currentField(data::Recordset& rs, const char* name)
{
    if (!rs.hasCurrent())
        return Value::null();
    const QString field = QString::fromLatin1(name);
    return rs.hasField(field) ? rs.field(field) : Value::null();
}

double number(data::Recordset& rs, const char* name)
{
    return currentField(rs, name).leadingNumber();
}

// Whether a box holds a number (surrounding blanks allowed) and which.
std::optional<double> boxNumber(const QString& text)
{
    double a = 0;
    if (!isWhollyNumber(text, &a))
        return std::nullopt;
    return a;
}

} // namespace

// Shown figures are cut, not rounded to nearest: 12.39 becomes 12.3.
double tenthDown(double x)
{
    return roundDown(x, 0.1);
}

double slopeFactor(double angle)
{
    return engine::DepthPerLength(angle);
}

// The word goes to engine::anchorcapacity as its action, and sweep appends " TRUNCATE" to it for
// the second capacity. Changing the spelling here therefore changes what the engine is asked for,
// not just the header text.
QString applicationWord(JobContext& job)
{
    const QString T = run::jobTypeWord(job);
    return T == QLatin1String("TENSION") || T == QLatin1String("TIEBACK") ? QStringLiteral("TENSION")
                                                                           : QStringLiteral("COMPRESSION");
}

// The order of the tests decides which reason is reported. A soil nail job is turned away before
// its soil layers are counted, and a tieback without soil layers reports the missing profile
// before the missing failure surface. A tieback needs at least two fault records; one is not
// enough.
JobCheck checkJob(JobContext& job)
{
    const QString T = run::jobTypeWord(job);
    if (T == QLatin1String("SOILNAI"))
        return JobCheck::SoilNail;
    if (job.soilLayers().recordCount() == 0)
        return JobCheck::NoSoilProfile;
    if (T == QLatin1String("TIEBACK") && job.faults().recordCount() < 2)
        return JobCheck::NoFailureSurface;
    return JobCheck::Ok;
}

QString checkMessage(JobCheck check)
{
    switch (check) {
    case JobCheck::NoSoilProfile:
        return QStringLiteral("Please enter soil profile first");
    case JobCheck::NoFailureSurface:
        return QStringLiteral("Tiebacks require a failure surface");
    case JobCheck::Ok:
    case JobCheck::SoilNail:
        break;
    }
    return QString();
}

// Blank text is accepted first, because an empty box means "use the default" to planSweep. For an
// angle, "0.5" and "95" are refused and "90" is taken. The three other boxes share one limit on
// the absolute value, so "-3" passes here and is dealt with later by planSweep.
QString inputRefusal(InputBox box, const QString& text, bool metric)
{
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<double> x = boxNumber(text);
    if (box == InputBox::Angle) {
        if (x && *x >= 1 && *x <= 90)
            return {};
        return QStringLiteral("\"%1\" is not an angle to try. Please enter a number from 1 to 90 degrees, or "
                              "leave the box empty.")
            .arg(textForMessage(text));
    }
    // The limit is held in feet and converted, so it is compared in the same unit as the typed
    // number and shown in that unit in the message.
    const double longest = metric ? engine::kLongestAnchorFeet * engine::kFootInMetres : engine::kLongestAnchorFeet;
    if (x && std::fabs(*x) <= longest)
        return {};
    // The four texts go into one arg call, which replaces all places at once. Chained calls would
    // let a "%2" typed by the user be taken for a place to fill.
    return QStringLiteral("\"%1\" is not a %2. Please enter a number up to %3 %4, or leave the box empty.")
        .arg(textForMessage(text), box == InputBox::Increment ? QStringLiteral("length increment") : QStringLiteral("length"),
             numberToTextTrimmed(longest), metric ? QStringLiteral("m") : QStringLiteral("ft"));
}

// The steepest angle reaches the depth with the least length, so the smallest length over all
// boxes is the limit that keeps each angle within it. For a depth of 40 with boxes 30 and 45, the
// lengths are 80 and about 56.57, and the result is 56.
double maximumTrialLength(double depthShown, const std::array<QString, kAngleBoxes>& angles)
{
    double m = kNoMaximum;
    for (const QString& text : angles) {
        // A number past a double's range is no angle (the box refuses it when it is left).
        const double a = typedLeadingNumber(text);
        if (!std::isfinite(a))
            continue;
        if (!(a > 0))
            continue;
        try {
            m = std::min(m, engine::InclinedLength(a, depthShown));
        } catch (const ValueError&) {
            // An angle whose sine is 0 (180 degrees) never reaches the depth: it sets no limit.
        }
    }
    return std::floor(m);
}

// Meant to be usable from planSweep's boxChanged callback, since it changes only `to`. With a
// maximum of 56, a text of "60" becomes "56" and the result is true; "50" stays as typed and the
// result is false.
bool capRangeEnd(double depthShown, ShotgunInputs& inputs)
{
    const double m = maximumTrialLength(depthShown, inputs.angles);
    if (!(typedLeadingNumber(inputs.to) > m))
        return false;
    inputs.to = numberToTextTrimmed(m);
    return true;
}

// Both ends count: 21 to 46 in steps of 3 gives floor(8.33) + 1 = 9. An increment that is not
// above 0 or a start past the end gives 0, which sweep uses to skip its length loop.
int SweepPlan::lengthCount() const
{
    if (!(increment > 0) || start > end)
        return 0;
    // The small addition keeps a quotient that falls a hair under a whole number from losing a
    // step.
    const double n = std::floor((end - start) / increment + 1e-9) + 1;
    // Any larger count is reported as 2001, which is enough to tell that the limit is passed and
    // keeps the conversion to int within range.
    return n > kMostTrialLengths ? kMostTrialLengths + 1 : int(n);
}

QString tooManyTrialsMessage()
{
    return QStringLiteral("The length range holds more than %1 trial lengths. Please use a larger length "
                          "increment or a shorter range.")
        .arg(kMostTrialLengths);
}

// Works in a fixed order: increment, angles, range start, range end. Each step may write a default
// into a box and call boxChanged, which may alter the inputs in turn, so later steps read the
// boxes afresh. The default end depends on the start, so the start has to be settled first.
SweepPlan planSweep(JobContext& job, ShotgunInputs& inputs, const std::function<void(ShotgunInputs&)>& boxChanged)
{
    const auto changed = [&] {
        if (boxChanged)
            boxChanged(inputs);
    };
    const bool metric = engine::isMetricJob(job);
    data::Recordset& anchor = job.anchors();
    SweepPlan plan;

    // Increment.
    const double defaultIncrement = metric ? 1 : 3;
    plan.increment = leadingNumber(inputs.increment);
    // Written as a negated comparison so that a NaN takes the default too. An increment of 0 or
    // less would never carry the length loop in sweep to its end.
    if (!(plan.increment > 0)) {
        inputs.increment = numberToTextTrimmed(defaultIncrement);
        changed();
        plan.increment = defaultIncrement;
    }

    // Default angles around the anchor's own (a missing angle counts as vertical, as in the run).
    if (std::all_of(inputs.angles.begin(), inputs.angles.end(), [](const QString& t) { return t.isEmpty(); })) {
        const Value stored = currentField(anchor, "installangle");
        const double A0 = stored.isNull() ? 90 : stored.leadingNumber();
        for (int k = 0; k < kAngleBoxes; ++k) {
            // Six angles in steps of 5, from 15 below the anchor's own to 10 above it. An own
            // angle of 45 gives 30 to 55; 90 gives 75, 80, 85 and 90, and the last two boxes stay
            // empty because 95 and 100 are out of range.
            const double a = A0 - 15 + 5 * k;
            inputs.angles[size_t(k)] = a < 0 || a > 90 ? QString() : numberToTextTrimmed(a);
            changed();
        }
    }

    // Only whole numbers-as-text from 1 to 90 are swept; other boxes are passed over without a
    // message. The box index is kept beside the angle because skipped boxes make the two positions
    // differ: with box 0 empty, angles[0] belongs to box 1.
    for (int k = 0; k < kAngleBoxes; ++k) {
        const std::optional<double> a = boxNumber(inputs.angles[size_t(k)]);
        if (a && *a >= 1 && *a <= 90) {
            plan.boxes.push_back(k);
            plan.angles.push_back(*a);
        }
    }
    // Without an angle there is nothing to sweep, so the range boxes are left untouched and start
    // and end stay 0. sweep then returns no rows, as its loop runs over the angles.
    if (plan.angles.empty())
        return plan;

    // Length range, once for all angles.
    const double L0 = number(anchor, "extensionlength");
    // The default range starts a little below the anchor's own length and reaches past it. In US
    // units a length of 30 gives 21 to 46; in metric a length of 10 gives 7 to 15.
    const double defaultStart = tenthDown(metric ? L0 - 3 : L0 - 9);
    if (inputs.from.isEmpty()) {
        inputs.from = numberToTextTrimmed(defaultStart);
        changed();
        plan.start = defaultStart;
    } else {
        plan.start = leadingNumber(inputs.from);
    }
    if (inputs.to.isEmpty()) {
        inputs.to = numberToTextTrimmed(plan.start + (metric ? 8 : 25));
        changed();
    }
    // Read back from the box rather than from the default, because boxChanged may just have
    // lowered it.
    plan.end = leadingNumber(inputs.to);
    // Raised only after the default end was worked out, and the box keeps its text. A US length of
    // 10 gives a start text of 1 and an end of 26, while the sweep starts at 2. If the end lies
    // below the raised start, lengthCount is 0.
    plan.start = std::max(plan.start, kLeastTrialLength);
    return plan;
}

// Fills all thirteen columns, whereas a trial row has eight cells and an angle header row two.
// writeReport4 makes up the difference with nulls.
QStringList separatorRow()
{
    QStringList row;
    for (int i = 0; i < kReport4Columns; ++i)
        row << QStringLiteral("-----------");
    return row;
}

QStringList angleHeaderRow(double angle)
{
    return {QStringLiteral("Installation"), QStringLiteral("Angle = ") + numberToText(roundHalfUp(angle, 0.1))};
}

// The capacities arrive in pounds and are divided by 1000 after the conversion to display units,
// then cut to a tenth. Friction arrives in kips, so it is converted without that division and cut
// to a whole number.
QStringList trialCells(JobContext& job, double L, double d, double capacity, double truncated, double fl,
                       double frictionDepth, double frictionKips)
{
    Value cap(capacity);
    Value trunc(truncated);
    Value fric(frictionKips);
    const double capacityShown = tenthDown(engine::ForceToDisplayUnits(job, cap) / 1000);
    const double truncatedShown = tenthDown(engine::ForceToDisplayUnits(job, trunc) / 1000);
    const double frictionShown = std::floor(engine::ForceToDisplayUnits(job, fric));
    return {oneDecimalText(tenthDown(L)),
            oneDecimalText(tenthDown(d)),
            oneDecimalText(capacityShown),
            oneDecimalText(truncatedShown),
            oneDecimalText(tenthDown(fl)),
            oneDecimalText(tenthDown(frictionDepth)),
            oneDecimalText(frictionShown),
            oneDecimalText(frictionShown + capacityShown)};
}

// rows and trials grow in step, one entry each per table row, so an index into one is valid in the
// other. Separator and header rows get an empty trial. An angle whose length range is empty still
// gets those two rows.
SweepResult sweep(JobContext& job, const SweepPlan& plan)
{
    SweepResult result;
    data::Recordset& anchor = job.anchors();
    const QString word = applicationWord(job);
    const QString truncateWord = word + QStringLiteral(" TRUNCATE");
    const double D0 = number(anchor, "datumdepth");
    const double discdistance1 = number(anchor, "discdistance1");
    const bool anyLength = plan.lengthCount() > 0;

    // The overburden list reaches below the deepest tip of any trial (datum depth included), and never
    // stops above the shown depth.
    double deepest = engine::jobInfoField(job, QStringLiteral("depthshown")).leadingNumber();
    if (anyLength)
        for (double a : plan.angles)
            deepest = std::max(deepest, D0 + std::max(plan.start, plan.end) * std::max(0.0, slopeFactor(a)));
    // The list is measured in tenths of a length unit before conversion: a deepest point of 25
    // gives 10 * (25 + 5) = 300.
    Value listDepth(10 * (deepest + kListMargin));
    const double steps = engine::LengthFromJobUnits(job, listDepth);

    // The scope has to outlive the whole sweep, as it restores the flag when the function is left,
    // also by an exception. The flag is off while the two lists are filled and on while the trials
    // that rely on them are computed.
    engine::PlottingScope plotting(job);
    job.PLOTTINGGRAPH = false;
    engine::fillleadlist(job, engine::leadListKey(job));
    engine::fillsoillist(job, steps);
    job.PLOTTINGGRAPH = true;

    engine::Report3Batch batch(job);
    for (double a : plan.angles) {
        const double s = slopeFactor(a);
        result.rows.push_back(separatorRow());
        result.trials.emplace_back();
        result.rows.push_back(angleHeaderRow(a));
        result.trials.emplace_back();
        if (!anyLength)
            continue;
        for (double L = plan.start; L <= plan.end; L += plan.increment) {
            const double d = D0 + L * s;
            const double capacity = engine::anchorcapacity(job, D0 + L * s, word, a);
            const double truncated = engine::anchorcapacity(job, D0 + L * s, truncateWord, a);
            // The shaft length is the overall length less discdistance1. Its depth, D0 + fl * s,
            // uses the same slope as the tip depth.
            const double fl = L - discdistance1;
            const double friction = engine::anchorfriction(job, Value(1), Value(L), Value(a));
            result.rows.push_back(trialCells(job, L, d, capacity, truncated, fl, D0 + fl * s, friction));
            result.trials.push_back(Trial{L, a});
        }
    }
    batch.finish();
    return result;
}

// The requery brings the recordset in memory into line with the emptied table; the statement
// itself goes past the recordset.
void emptyReport4(data::Recordset& report4)
{
    report4.connection().exec(QStringLiteral("DELETE FROM ") + data::quoted(report4.table()));
    report4.requery();
}

// The deletion and the inserts share one transaction, so a failing insert does not leave the table
// half filled. The requery waits for the commit, since the statements go past the recordset and it
// would otherwise keep showing the old rows.
void writeReport4(data::Recordset& report4, const SweepResult& result)
{
    data::Transaction transaction(report4.sharedConnection());
    report4.connection().exec(QStringLiteral("DELETE FROM ") + data::quoted(report4.table()));
    QStringList columns;
    QStringList marks;
    for (int i = 0; i < kReport4Columns; ++i) {
        columns << data::quoted(report4Column(i));
        marks << QStringLiteral("?");
    }
    // Table and column names cannot be bound as parameters, so they are quoted into the text; the
    // cell texts are bound to the thirteen marks.
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(data::quoted(report4.table()), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    for (const QStringList& row : result.rows) {
        std::vector<Value> params;
        params.reserve(kReport4Columns);
        // Short rows are padded with nulls, because the statement expects thirteen values for each
        // row.
        for (int i = 0; i < kReport4Columns; ++i)
            params.push_back(i < row.size() ? Value(row.at(i)) : Value::null());
        report4.connection().exec(insert, params);
    }
    transaction.commit();
    report4.requery();
}

// ---------------------------------------------------------------------------------------------------
// Header and grid

namespace {

QString configurationText(data::Recordset& anchor, const CaptionWords& words)
{
    const Value count = currentField(anchor, "leadconfiguration");
    // A configuration of 6 means the widths are listed one by one, up to six of them. Widths 8, 10
    // and 12 followed by blanks read "User 8,10,12", as a blank width drops out together with its
    // comma. Other values are worded by the caller's getconfigword, or left empty when it is not
    // set.
    if (!count.isNull() && count.leadingNumber() == 6) {
        QString text = QStringLiteral("    User ");
        for (int i = 1; i <= 6; ++i) {
            const Value width = currentField(anchor, QStringLiteral("cpwidth%1").arg(i).toLatin1().constData());
            if (width.isBlank())
                continue;
            if (i > 1)
                text += QLatin1Char(',');
            text += numberToTextTrimmed(width.leadingNumber());
        }
        return text;
    }
    return words.getconfigword ? words.getconfigword(count, currentField(anchor, "leadconfigurex")) : QString();
}

QString storedOrZero(const Value& v)
{
    return v.isBlank() ? QStringLiteral("0") : v.toText();
}

} // namespace

// Labels use the units of the job, while the grid captions follow displayMetric, so the two can
// differ on one screen. The unit conversions need the job context and the Anchors record as it
// stands at the call.
ShotgunHeader describeAnchor(JobContext& job, bool displayMetric, const CaptionWords& words)
{
    ShotgunHeader h;
    data::Recordset& anchor = job.anchors();
    const QString T = run::jobTypeWord(job);
    const QString word = applicationWord(job);
    const bool metric = engine::isMetricJob(job);
    const bool tension = word == QLatin1String("TENSION");
    const QString anchorWord = tension ? QStringLiteral("Anchor") : QStringLiteral("Pile");
    const QString unit = metric ? QStringLiteral("(m)") : QStringLiteral("(ft)");

    // Anchor labels: a slot with a length is an anchor; the current one is blue.
    if (anchor.hasCurrent()) {
        // The loop moves the same recordset that the rest of this function reads, so the bookmark
        // has to be restored before any field of the current anchor is used. At most eight records
        // are looked at, one per label.
        const data::Bookmark current = anchor.bookmark();
        int i = 0;
        for (anchor.moveFirst(); !anchor.eof() && i < 8; anchor.moveNext(), ++i)
            h.anchorEnabled[size_t(i)] = number(anchor, "extensionlength") > 0;
        anchor.setBookmark(current);
        // anchornumber counts from 1 and the labels from 0. A number outside 1 to 8 leaves no
        // label marked.
        const int n = int(number(anchor, "anchornumber")) - 1;
        h.currentAnchor = n >= 0 && n < 8 ? n : -1;
    }
    h.LblMetric = metric ? QStringLiteral("Metric") : QStringLiteral("US units");

    const double D0 = number(anchor, "datumdepth");
    const double L0 = number(anchor, "extensionlength");
    const double A0 = number(anchor, "installangle");
    const Value family = currentField(anchor, "anchorfamily");

    const bool gradeHigh = number(anchor, "plategrade") == 1;
    const bool thick = number(anchor, "platethickness") == 1;
    QString grade = gradeHigh ? QStringLiteral("80") : QStringLiteral("50");
    QString thickness = thick ? QStringLiteral("1/2") : QStringLiteral("3/8");
    QString strength = engine::ultstrength(job);
    if (metric) {
        // The metric names are fixed counterparts, not conversions: 80 and 50 become 552 and 345,
        // 1/2 and 3/8 become 12 and 9.5. Only the strength is really converted.
        grade = gradeHigh ? QStringLiteral("552") : QStringLiteral("345");
        thickness = thick ? QStringLiteral("12") : QStringLiteral("9.5");
        Value kips(strength);
        strength = oneDecimalText(tenthDown(engine::ForceToJobUnits(job, kips)));
    }

    // The stored value selects the methods: 0 gives bearing only, 1 friction only, and another
    // number or a missing value both. Friction further needs a shaft width and a discdistance1
    // other than 0, and is not offered for tiebacks.
    const Value calculate = currentField(anchor, "calculate");
    h.bearing = calculate.isNull() || calculate.toText().trimmed().toUpper() != QLatin1String("1");
    Value discwidth1 = currentField(anchor, "discwidth1");
    // The conversion gets its own copy, so discwidth1 keeps the stored value for the diameter text
    // below.
    Value discwidthInches = discwidth1;
    const double discdistance1 = number(anchor, "discdistance1");
    h.friction = (calculate.isNull() || calculate.leadingNumber() != 0)
                 && engine::SmallLengthFromJobUnits(job, discwidthInches) != 0 && discdistance1 != 0
                 && T != QLatin1String("TIEBACK");

    h.labels[0] = anchorWord + QStringLiteral(" Number") + numberToText(number(anchor, "anchornumber"))
                  + QStringLiteral("    - Application: ") + word;
    h.labels[1] = QStringLiteral("Datum Depth ") + unit + QStringLiteral("=") + oneDecimalText(D0)
                  + QStringLiteral("     Original Overall Length ") + unit + QStringLiteral(" =") + oneDecimalText(L0)
                  + QStringLiteral("     Original Installation Angle =") + oneDecimalText(A0);
    h.labels[2] = anchorWord + QStringLiteral(" Type ") + (words.getfamilyword ? words.getfamilyword(family) : QString())
                  + QStringLiteral("     Helix Configuration = ") + configurationText(anchor, words);
    h.labels[3] = (metric ? QStringLiteral("Helix Thk (mm)=") : QStringLiteral("Helix Thk (in)=")) + thickness
                  + QStringLiteral("     Helix Grade = ") + grade
                  + (metric ? QStringLiteral("    Helix Ult. Mech. Strength (Sh)-Bearing (kN)= ")
                            : QStringLiteral("    Helix Ult. Mech. Strength (Sh)-Bearing (kips)= "))
                  + strength;
    // Labels 4 and 5 stay empty when friction does not apply.
    if (h.friction) {
        const Value material = currentField(anchor, "frictionmaterial");
        Value widthForUs = discwidth1;
        const QString diameter = metric ? QStringLiteral("Friction Pile Dia.(mm)=") + numberToText(discwidth1.leadingNumber())
                                        : QStringLiteral("Friction Pile Dia.(in.)=")
                                              + numberToText(engine::SmallLengthFromJobUnits(job, widthForUs));
        h.labels[4] = diameter + QStringLiteral("     Friction Pile Type ")
                      + (material.isNull() ? QStringLiteral(" ") : material.toText())
                      + QStringLiteral("     Original Friction Pile Length ") + unit + QStringLiteral(" = ")
                      + oneDecimalText(L0 - std::floor(discdistance1));
        const Value noLoad = engine::jobInfoField(job, QStringLiteral("noloadzone"));
        const Value critical = engine::jobInfoField(job, QStringLiteral("overburdencorrection"));
        const QString depthUnit = metric ? QStringLiteral("(m) ") : QStringLiteral("(ft) ");
        h.labels[5] = QStringLiteral("Friction Pile No-load Depth: ") + depthUnit
                      + oneDecimalText(leadingNumber(storedOrZero(noLoad)))
                      + QStringLiteral("     Critical Depth: ") + depthUnit + storedOrZero(critical);
    }
    if (word == QLatin1String("COMPRESSION"))
        h.LblSelectAnchor = QStringLiteral("Select Pile #");

    const bool m = displayMetric;
    const QString combined = tension ? QStringLiteral("Tension") : QStringLiteral("Compression");
    h.columnCaption = {
        m ? QStringLiteral("Overall Anchor/Pile Length (m)") : QStringLiteral("Overall Anchor/Pile Length (ft)"),
        m ? QStringLiteral("Anchor/Pile Vertical Depth (m)") : QStringLiteral("Anchor/Pile Vertical Depth (ft)"),
        m ? QStringLiteral("Total Ultimate Helix Capacity (kN)") : QStringLiteral("Total Ultimate Helix Capacity- Bearing (kips)"),
        m ? QStringLiteral("Total Ultimate Recommended Capacity (kN)") : QStringLiteral("Total Ultimate Recommended Capacity (kips)"),
        m ? QStringLiteral("Friction Pile Overall Length (m)") : QStringLiteral("Friction Pile Overall Length (ft)"),
        m ? QStringLiteral("Friction Pile Vertical Depth (m)") : QStringLiteral("Friction Pile Vertical Depth (ft)"),
        m ? QStringLiteral("Total Ultimate Friction Capacity (Qf)(kN)") : QStringLiteral("Total Ultimate Friction Capacity (Qf) (kips)"),
        QStringLiteral("Total Ultimate Combined %1 Capacity %2").arg(combined, m ? QStringLiteral("(kN)") : QStringLiteral("(kips)")),
    };
    // The order matches trialCells: length and depth are always shown, the next two need bearing,
    // the three after them friction, and the combined capacity needs both.
    h.columnVisible = {true, true, h.bearing, h.bearing, h.friction, h.friction, h.friction, h.bearing && h.friction};

    h.windowCaption = T == QLatin1String("COMPRES") ? QStringLiteral("Pile Calculations - Shotgun")
                                                     : QStringLiteral("Anchor Calculations - Shotgun");
    h.LblLengthRange = QStringLiteral("Length Range: ") + unit;
    h.lblLI = QStringLiteral("Length Increments: ") + unit;
    return h;
}

// ---------------------------------------------------------------------------------------------------
// Graph table

void copyTrialsToShotgun(JobContext& job, data::Recordset& shotgun, const std::array<QString, kAngleBoxes>& angles)
{
    data::Recordset& anchor = job.anchors();
    if (!anchor.hasCurrent())
        throw data::DataError(QStringLiteral("No anchor is selected."));
    if (shotgun.recordCount() < kAngleBoxes)
        throw data::DataError(QStringLiteral("The table \"shotgun\" of this job file holds fewer than six rows; "
                                             "the shotgun graph cannot be made."));
    // By name: an older job file brought forward has its later Anchors columns at the end, so the
    // positions of the two tables need not agree.
    std::vector<std::pair<int, int>> columns; // Anchors position -> shotgun position
    for (int i = 0; i < anchor.fieldCount(); ++i) {
        const QString& name = anchor.fields()[size_t(i)].name;
        const int to = shotgun.fieldIndex(name);
        if (to < 0)
            throw data::DataError(QStringLiteral("The table \"shotgun\" of this job file has no field \"%1\"; "
                                                 "the shotgun graph cannot be made.")
                                      .arg(name));
        columns.emplace_back(i, to);
    }
    const int angleField = shotgun.fieldIndex(QStringLiteral("installangle"));

    try {
        data::Transaction transaction(shotgun.sharedConnection());
        shotgun.moveFirst();
        for (int k = 0; k < kAngleBoxes; ++k) {
            shotgun.edit();
            for (const auto& [from, to] : columns)
                shotgun.setField(to, anchor.field(from));
            // Has to come after the column loop, which also copies the anchor's own installangle
            // and would overwrite the trial angle.
            shotgun.setField(angleField, Value(leadingNumber(angles[size_t(k)])));
            shotgun.update();
            shotgun.moveNext();
        }
        // Reached only when all six rows are updated. On an exception the transaction object is
        // destroyed before the handler runs, so the requery there reads the table after the
        // rollback.
        transaction.commit();
    } catch (...) {
        // The rows in memory follow the file again, which the rollback left as it was.
        if (shotgun.editing())
            shotgun.cancelUpdate();
        shotgun.requery();
        throw;
    }
    shotgun.moveFirst();
}

} // namespace dorvik::shotgun
