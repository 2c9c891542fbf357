#include "engine/module1.h"

#include "engine/rowstamp.h"
#include "platform/services.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace dorvik::engine {

namespace {

// The constants exactly as the engine has always used them; hand checks of old jobs rely on them.
constexpr double kKipsToKn = 4.448222;
constexpr double kFtLbToNm = 1.355818;
constexpr double kKnM3PerPcf = 0.157;
constexpr double kKpaPerPsf = 0.04788;
constexpr double kPsfPerKpaBond = 20.884;

void applyNullRule(Value& x)
{
    if (x.isNull())
        x = Value(0);
}

// What the first six characters of the units field say, upper-cased.
enum class UnitsWord { Null, Metric, English, Other };

UnitsWord classifyWord(const QString& word)
{
    if (word == QLatin1String("METRIC"))
        return UnitsWord::Metric;
    if (word == QLatin1String("ENGLIS"))
        return UnitsWord::English;
    return UnitsWord::Other;
}

// Every conversion asks this, so the usual plain-letter texts are classified in place; any other
// text takes the general upper-casing, which is what decides for letters outside ASCII.
UnitsWord classifyUnits(const Value& units)
{
    if (units.isNull())
        return UnitsWord::Null;
    if (!units.isText())
        return classifyWord(units.toText().left(6).toUpper());
    const QString& text = units.textValue();
    const qsizetype n = std::min<qsizetype>(6, text.size());
    char upper[6];
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x80)
            return classifyWord(text.left(6).toUpper());
        upper[i] = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : char(c);
    }
    if (n < 6)
        return UnitsWord::Other; // plain letters do not grow when upper-cased
    if (std::memcmp(upper, "METRIC", 6) == 0)
        return UnitsWord::Metric;
    if (std::memcmp(upper, "ENGLIS", 6) == 0)
        return UnitsWord::English;
    return UnitsWord::Other;
}

// Read in place, as jobInfoField reads it. A capacity asks several times and a search asks for tens of
// thousands of capacities: the word read last is kept while the same row of the same recordset stands
// unchanged (its revision moves with every write; an edit in progress is always read anew).
UnitsWord unitsWord(JobContext& job)
{
    data::Recordset& rs = job.jobInfo();
    if (!rs.hasCurrent())
        rs.moveFirst();
    if (!rs.hasCurrent())
        return UnitsWord::Null;
    struct Read {
        RowStamp row;
        UnitsWord word = UnitsWord::Null;
    };
    thread_local Read last;
    const bool keep = !rs.editing();
    if (keep && last.row == RowStamp::of(rs))
        return last.word;
    const UnitsWord word = classifyUnits(rs.fieldRef(QStringLiteral("units")));
    if (keep)
        last = Read{RowStamp::of(rs), word};
    return word;
}

// Leading-number conversions: always a number.
double leadingConverted(Value& x, bool convert, double (*formula)(double))
{
    applyNullRule(x);
    const double v = x.leadingNumber();
    return convert ? formula(v) : v;
}

// Arithmetic conversions: the argument itself when nothing converts, so a text stays a text.
Value arithmeticConverted(Value& x, bool convert, double (*formula)(double))
{
    applyNullRule(x);
    if (!convert)
        return x;
    return Value(formula(x.arithmetic()));
}

double timesKn(double v) { return v * kKipsToKn; }
double overKn(double v) { return v / kKipsToKn; }
double timesNm(double v) { return v * kFtLbToNm; }
double overFoot(double v) { return v / kFootInMetres; }
double timesFoot(double v) { return v * kFootInMetres; }
double smallLength(double v) { return ((12 * v) / 1000) / kFootInMetres; }
double diameter(double v) { return ((v / kFootInMetres) / 1000) * 12; }
double overUnitWeight(double v) { return v / kKnM3PerPcf; }
double timesUnitWeight(double v) { return v * kKnM3PerPcf; }
double overStress(double v) { return v / kKpaPerPsf; }
double timesStress(double v) { return v * kKpaPerPsf; }
double timesBond(double v) { return v * kPsfPerKpaBond; }

double numberOf(const Value& v) { return v.arithmetic(); }

} // namespace

Value jobInfoField(JobContext& job, const QString& name)
{
    data::Recordset& rs = job.jobInfo();
    if (!rs.hasCurrent())
        rs.moveFirst();
    if (!rs.hasCurrent())
        return Value::null();
    return rs.field(name);
}

bool isMetricJob(JobContext& job)
{
    return unitsWord(job) == UnitsWord::Metric;
}

bool isNotEnglishJob(JobContext& job)
{
    return unitsWord(job) != UnitsWord::English;
}

namespace {

// Not-a-number reads as the lower limit.
double heldWithin(double x, double lowest, double highest)
{
    if (!(x >= lowest))
        return lowest;
    return x > highest ? highest : x;
}

} // namespace

double depthShownWithinLimits(const Value& stored, bool metricJob)
{
    if (stored.isNull())
        return 0;
    return heldWithin(stored.leadingNumber(), metricJob ? 15.0 : 40.0, 250.0);
}

double horizontalShownWithinLimits(const Value& stored)
{
    if (stored.isNull())
        return 0;
    return heldWithin(stored.leadingNumber(), 5000.0, 9400.0);
}

double ForceToJobUnits(JobContext& job, Value& x)
{
    return leadingConverted(x, isMetricJob(job), timesKn);
}

double ForceToDisplayUnits(JobContext& job, Value& x)
{
    return leadingConverted(x, job.mainWindow.displayMetric, timesKn);
}

Value ForceFromJobUnits(JobContext& job, Value& x)
{
    return arithmeticConverted(x, isNotEnglishJob(job), overKn);
}

double ForceFromJobUnits(JobContext& job, double x)
{
    Value v(x);
    return numberOf(ForceFromJobUnits(job, v));
}

Value TorqueToDisplayUnits(JobContext& job, Value& x)
{
    return arithmeticConverted(x, job.mainWindow.displayMetric, timesNm);
}

double TorqueToDisplayUnits(JobContext& job, double x)
{
    Value v(x);
    return numberOf(TorqueToDisplayUnits(job, v));
}

double LengthFromJobUnits(JobContext& job, Value& x)
{
    return leadingConverted(x, isMetricJob(job), overFoot);
}

Value LengthToJobUnits(JobContext& job, Value& x)
{
    return arithmeticConverted(x, isMetricJob(job), timesFoot);
}

double LengthToJobUnits(JobContext& job, double x)
{
    Value v(x);
    return numberOf(LengthToJobUnits(job, v));
}

Value LengthToDisplayUnits(JobContext& job, Value& x)
{
    return arithmeticConverted(x, job.mainWindow.displayMetric, timesFoot);
}

double LengthToDisplayUnits(JobContext& job, double x)
{
    Value v(x);
    return numberOf(LengthToDisplayUnits(job, v));
}

Value LengthFromDisplayUnits(JobContext& job, Value& x)
{
    return arithmeticConverted(x, job.mainWindow.displayMetric, overFoot);
}

double LengthFromDisplayUnits(JobContext& job, double x)
{
    Value v(x);
    return numberOf(LengthFromDisplayUnits(job, v));
}

Value LengthJobToDisplay(JobContext& job, Value& x)
{
    applyNullRule(x);
    const auto word = unitsWord(job);
    const bool metricShown = job.mainWindow.displayMetric;
    if (word == UnitsWord::English) {
        if (metricShown)
            return Value(timesFoot(x.arithmetic())); // feet shown as metres
        return x;
    }
    // Any other units text, Null included, is taken for metres.
    if (!metricShown)
        return Value(overFoot(x.arithmetic())); // metres shown as feet
    return x;
}

double LengthJobToDisplay(JobContext& job, double x)
{
    Value v(x);
    return numberOf(LengthJobToDisplay(job, v));
}

Value LengthDisplayToJob(JobContext& job, Value& x)
{
    applyNullRule(x);
    const auto word = unitsWord(job);
    const bool metricShown = job.mainWindow.displayMetric;
    // Two inequality tests, each false for a Null units field: such a job gets its value unchanged.
    // The check mark makes the two steps exclusive.
    Value result = x;
    if (word != UnitsWord::Null && word != UnitsWord::Metric && metricShown)
        result = Value(overFoot(result.arithmetic())); // metres typed for an English job
    if (word != UnitsWord::Null && word != UnitsWord::English && !metricShown)
        result = Value(timesFoot(result.arithmetic())); // feet typed for a metric job
    return result;
}

double LengthDisplayToJob(JobContext& job, double x)
{
    Value v(x);
    return numberOf(LengthDisplayToJob(job, v));
}

double SmallLengthFromJobUnits(JobContext& job, Value& x)
{
    return leadingConverted(x, isMetricJob(job), smallLength);
}

double DiameterFromJobUnits(JobContext& job, Value& x)
{
    return leadingConverted(x, isMetricJob(job), diameter);
}

Value UnitWeightFromJobUnits(JobContext& job, Value& x)
{
    return arithmeticConverted(x, isNotEnglishJob(job), overUnitWeight);
}

double UnitWeightFromJobUnits(JobContext& job, double x)
{
    Value v(x);
    return numberOf(UnitWeightFromJobUnits(job, v));
}

Value UnitWeightToJobUnits(JobContext& job, Value& x)
{
    return arithmeticConverted(x, isNotEnglishJob(job), timesUnitWeight);
}

double UnitWeightToJobUnits(JobContext& job, double x)
{
    Value v(x);
    return numberOf(UnitWeightToJobUnits(job, v));
}

Value StressFromJobUnits(JobContext& job, Value& x)
{
    return arithmeticConverted(x, isNotEnglishJob(job), overStress);
}

double StressFromJobUnits(JobContext& job, double x)
{
    Value v(x);
    return numberOf(StressFromJobUnits(job, v));
}

Value StressToJobUnits(JobContext& job, Value& x)
{
    return arithmeticConverted(x, isNotEnglishJob(job), timesStress);
}

double StressToJobUnits(JobContext& job, double x)
{
    Value v(x);
    return numberOf(StressToJobUnits(job, v));
}

Value AdhesionFromJobUnits(JobContext& job, Value& x)
{
    return arithmeticConverted(x, isNotEnglishJob(job), timesBond);
}

double AdhesionFromJobUnits(JobContext& job, double x)
{
    Value v(x);
    return numberOf(AdhesionFromJobUnits(job, v));
}

double DegToRad(Value& degrees)
{
    applyNullRule(degrees);
    return DegToRad(degrees.arithmetic());
}

double DegToRad(double degrees)
{
    // Multiplication first, then division, as every stored result was computed.
    return degrees * kPi / 180;
}

double InclinedLength(const Value& angle, const Value& vertical)
{
    return InclinedLength(angle.arithmetic(), vertical.arithmetic());
}

double DepthPerLength(double angle)
{
    const double a = std::sin(angle * kPi / 180);
    const double b = std::sin(90 * kPi / 180); // 1 within rounding, kept for identical figures
    return a / b;
}

double InclinedLength(double angle, double vertical)
{
    const double ratio = std::fabs(DepthPerLength(angle));
    if (ratio == 0)
        throw ValueError(QStringLiteral("An anchor at %1 degrees never reaches a depth below its start")
                             .arg(numberToTextTrimmed(angle)));
    return vertical / ratio;
}

void PauseSeconds(double /*seconds*/)
{
    platform::ClockService* clock = platform::services().clock;
    if (!clock)
        return;
    constexpr double kPause = 5.0;
    constexpr double kDay = 86400.0;
    // Nothing on screen changes during the wait: the busy cursor tells the user that the program works.
    const platform::WaitScope waiting(*clock);
    const double start = clock->secondsSinceMidnight();
    for (;;) {
        double elapsed = clock->secondsSinceMidnight() - start;
        // Past midnight the clock starts again from 0: count the seconds across the wrap.
        if (elapsed < 0)
            elapsed += kDay;
        if (elapsed >= kPause)
            return;
        clock->processEvents();
    }
}

} // namespace dorvik::engine
