#include "run/curves.h"

#include "engine/capacity.h"
#include "engine/friction.h"
#include "engine/lookuplists.h"
#include "engine/module1.h"
#include "engine/ratings.h"

#include <algorithm>
#include <cmath>

namespace dorvik::run {

using engine::JobContext;

namespace {

constexpr double kFirstScaleDepth = 10;  // job length units
constexpr double kScaleFrictionAngle = 80;
constexpr double kListBeyondFeet = 5;
constexpr double kKipsToKilonewtons = 4.448222;
// A depth loop that adds a tenth at every step still reaches a limit it lands on but for rounding.
constexpr double kDepthSlack = 1e-9;

QString typeText(JobContext& job)
{
    const Value type = engine::jobInfoField(job, QStringLiteral("anchortype"));
    return type.isNull() ? QString() : type.toText();
}

bool soilNailJob(JobContext& job)
{
    return typeText(job).left(7).toUpper() == QLatin1String("SOILNAI");
}

// The shaft length that reaches vertical depth `depth` from the datum at `angle` degrees, as the
// capacity engine places the helices of a tip at that depth.
double shaftLengthTo(JobContext& job, double depth, const Value& angle)
{
    const double datum = job.anchors().field(QStringLiteral("datumdepth")).leadingNumber();
    const double degrees = angle.isNull() ? 90 : angle.leadingNumber();
    const double sine = std::fabs(std::sin(engine::DegToRad(degrees)));
    const double vertical = std::fabs(depth - datum);
    return sine == 0 ? vertical : vertical / sine;
}

// The largest single-point capacity in kips at 10, 11, ... down to the limit. The scale is made from
// the stored overburden, never from the list's shortened texts: the helices may still come from the
// helix list, whose items are the catalogue's figures.
double largestSinglePoint(JobContext& job, double depthLimit)
{
    struct FromLayers {
        JobContext& job;
        const bool was = job.overburdenFromLayers;
        explicit FromLayers(JobContext& j) : job(j) { job.overburdenFromLayers = true; }
        ~FromLayers() { job.overburdenFromLayers = was; }
    } fromLayers(job);
    double largest = 0;
    const QString single = QStringLiteral("SINGLE GRAPH");
    for (double d = kFirstScaleDepth; d <= depthLimit + kDepthSlack; d += 1)
        largest = std::max(largest, engine::anchorcapacity(job, d, single, 0) / 1000);
    return largest;
}

// The factor that makes room for the torque curve: its axis spans a tenth of the capacity axis.
double torqueRoom(double Kt)
{
    return Kt < 10 && Kt > 0 ? 10 / Kt : 1;
}

double toDisplayCapacity(JobContext& job, double kips)
{
    return job.mainWindow.displayMetric ? kips * kKipsToKilonewtons : kips;
}

} // namespace

CurveActions curveActions(JobContext& job)
{
    CurveActions a;
    const QString type = typeText(job);
    a.soilNail = soilNailJob(job);
    if (a.soilNail) {
        a.capacity = QStringLiteral("SINGLE GRAPH");
        a.truncated = QStringLiteral("SINGLE GRAPH TRUNCATE");
    } else if (job.istieback || type.left(7) == QLatin1String("tension")) {
        a.capacity = QStringLiteral("TENSION GRAPH");
        a.truncated = QStringLiteral("TENSION GRAPH TRUNCATE");
    } else {
        a.capacity = QStringLiteral("COMPRESSION GRAPH");
        a.truncated = QStringLiteral("COMPRESSION GRAPH TRUNCATE");
    }
    return a;
}

CalculationMode calculationMode(JobContext& job)
{
    const Value calculate = job.anchors().field(QStringLiteral("calculate"));
    const double mode = calculate.isNull() ? 0 : calculate.leadingNumber();
    return {mode != 1, mode != 0};
}

bool hasGraphData(JobContext& job)
{
    if (soilNailJob(job))
        return true;
    data::Recordset& a = job.anchors();
    const Value count = a.field(QStringLiteral("leadconfiguration"));
    if (a.field(QStringLiteral("anchorfamily")).isNull() || count.isNull())
        return false;
    if (engine::currentSeries(job).isEmpty())
        return false; // a series no catalogue row has: the table run tells it
    const bool ownHelices = numberToTextTrimmed(count.leadingNumber() + 1) == QLatin1String("7");
    return ownHelices || !a.field(QStringLiteral("leadconfigurex")).isNull();
}

bool isGraphableRow(JobContext& job)
{
    Value length(job.anchors().field(QStringLiteral("extensionlength")).leadingNumber());
    return engine::LengthFromJobUnits(job, length) >= 1 && hasGraphData(job);
}

double curveDepthLimit(JobContext& job, double topDepth)
{
    const double shown = engine::depthShownWithinLimits(engine::jobInfoField(job, QStringLiteral("depthshown")),
                                                        engine::isMetricJob(job));
    return shown + topDepth;
}

double capacityScale(JobContext& job, double depthLimit, const CalculationMode& mode)
{
    double scale = 0;
    if (mode.bearing)
        scale = largestSinglePoint(job, depthLimit) * torqueRoom(engine::GetTorqueDivisor(job));
    if (mode.friction)
        scale += engine::anchorfriction(job, Value(), Value(depthLimit), Value(kScaleFrictionAngle));
    return toDisplayCapacity(job, scale);
}

namespace {

// A stored `calculate` read as text, trimmed and upper-cased, a Null being a blank: bearing unless it is
// "1", friction unless it is "0" (so a Null asks for both).
CalculationMode modeOfWord(const Value& calculate)
{
    const QString word = calculate.isNull() ? QString() : calculate.toText().trimmed().toUpper();
    return {word != QLatin1String("1"), word != QLatin1String("0")};
}

// The largest over the eight Anchors rows of the row's scale, with the first row's torque divisor and
// the mode `modeOfRow` gives for the current row.
template <typename ModeOfRow>
double largestRowScale(JobContext& job, double depthLimit, ModeOfRow modeOfRow)
{
    data::Recordset& anchors = job.anchors();
    anchors.moveFirst();
    if (anchors.eof())
        return 0;
    const double room = torqueRoom(engine::GetTorqueDivisor(job));
    double scale = 0;
    for (; !anchors.eof(); anchors.moveNext()) {
        const CalculationMode mode = modeOfRow();
        double v = 0;
        if (mode.bearing && anchors.field(QStringLiteral("extensionlength")).leadingNumber() > 0)
            v = largestSinglePoint(job, depthLimit);
        v *= room;
        if (mode.friction)
            v += engine::anchorfriction(job, Value(), Value(depthLimit), Value(kScaleFrictionAngle));
        scale = std::max(scale, v);
    }
    return toDisplayCapacity(job, scale);
}

} // namespace

double viewCommonCapacityScale(JobContext& job, double depthLimit)
{
    data::Recordset& anchors = job.anchors();
    return largestRowScale(job, depthLimit, [&] { return modeOfWord(anchors.field(QStringLiteral("calculate"))); });
}

double printCommonCapacityScale(JobContext& job, double depthLimit)
{
    data::Recordset& anchors = job.anchors();
    anchors.moveFirst();
    const CalculationMode first = anchors.eof() ? CalculationMode{} : modeOfWord(anchors.field(QStringLiteral("calculate")));
    return largestRowScale(job, depthLimit, [&] { return first; });
}

void fillCurveLookupLists(JobContext& job, double deepestFeet)
{
    if (soilNailJob(job)) {
        engine::fillsoilnaillist(job);
    } else {
        data::Recordset& a = job.anchors();
        engine::fillleadlist(job,
                             engine::configurationKey(a.field(QStringLiteral("leadconfiguration")),
                                                      a.field(QStringLiteral("leadconfigurex"))),
                             30);
    }
    engine::fillsoillist(job, (deepestFeet + kListBeyondFeet) * 10);
    // The run writes item 0 as the plain text of 0; the engine reads it as it reads "0       0".
    if (!job.LstSoilAr.isEmpty())
        job.LstSoilAr[0] = numberToText(0);
}

CurveValues computeCurves(JobContext& job, double firstDepth, double lastDepth, double step,
                          const CalculationMode& mode, const Value& angle)
{
    CurveValues out;
    const CurveActions words = curveActions(job);
    PlottingScope plotting(job);
    engine::Report3Batch report3(job);
    const double Kt = engine::GetTorqueDivisor(job);
    // The helices stand at the run's angle too: a shotgun trial's curves are that trial's.
    const double reqAngle = angle.isNull() ? 0 : angle.leadingNumber();
    for (long long i = 0;; ++i) {
        const double d = firstDepth + static_cast<double>(i) * step;
        if (!(d <= lastDepth + kDepthSlack * std::max(1.0, std::fabs(lastDepth))))
            break;
        out.depths.push_back(d);
    }
    for (size_t i = 0; i < out.depths.size(); ++i) {
        const double d = out.depths[i];
        // The friction term is the same for both capacity curves. Only the last call's friction detail
        // stays in report3, so the others make none.
        double friction = 0;
        if (!words.soilNail && mode.friction) {
            const auto detail = i + 1 == out.depths.size() ? engine::FrictionDetail::Written : engine::FrictionDetail::Skipped;
            friction = 1000 * engine::anchorfriction(job, Value(), Value(shaftLengthTo(job, d, angle)), angle, detail);
        }
        double capacity = 0;
        double truncated = 0;
        double Q = 0;
        if (words.soilNail || mode.bearing) {
            // One evaluation of the helices gives all three curves where the engine allows it.
            const engine::CurveCapacities c = engine::anchorcurvecapacities(job, d, words.capacity, words.torque, reqAngle);
            capacity = c.full;
            truncated = c.truncated;
            Q = c.torque;
        } else {
            Q = engine::anchorcapacity(job, d, words.torque, reqAngle);
        }
        out.capacity.push_back(capacity + friction);
        out.truncated.push_back(truncated + friction);
        out.torque.push_back(Kt != 0 ? 10 * Q / Kt : 0);
    }
    report3.finish();
    return out;
}

PlottingScope::PlottingScope(JobContext& job) : job_(job)
{
    job_.PLOTTINGGRAPH = true;
}

PlottingScope::~PlottingScope()
{
    job_.PLOTTINGGRAPH = false;
}

QStringList curveListTexts(const std::vector<double>& values)
{
    QStringList out;
    out.reserve(qsizetype(values.size()));
    for (double v : values)
        out << numberToText(v);
    return out;
}

} // namespace dorvik::run
