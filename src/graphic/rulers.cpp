// drawdepthlines: the rulers of the soil column and the frame of the capacity and torque graph, with
// their numbers, the torque-rating marker, and the unit and type captions of the window.

#include "graphic/drawing.h"
#include "graphic/graphscale.h"
#include "graphic/jobreading.h"
#include "graphic/pictureitems.h"

#include "engine/module1.h"
#include "engine/ratings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace dorvik::graphic {

namespace {

// Loop bounds of the rulers are fractional (a width of 6396 twips at 80 twips per foot is 79.95 ft);
// a bound that is a whole number but for rounding (25 / (250/150)) still counts as reached.
constexpr double kBoundSlack = 1e-9;

bool reached(double i, double bound)
{
    return i <= bound + kBoundSlack * std::max(1.0, std::fabs(bound));
}

// No ruler counts more steps than this from its start, whatever the scale: the extents are held within
// their limits, and this keeps a scale of nearly nothing from counting without end all the same.
constexpr double kMostRulerSteps = 5000;

double boundedEnd(double start, double end)
{
    return std::min(end, start + kMostRulerSteps);
}

// The depth rulers' numbers stand right of the rulers' longest ticks, which would strike out a minus
// sign above ground: the left ruler's ticks reach from x = 40 to 140, the right one's from the soil
// column's right edge to 120 beyond it.
constexpr double kLeftRulerNumbers = 150;
constexpr double kRightRulerNumbers = 130; // from the soil column's right edge

bool multipleOf(long long i, long long step)
{
    return i % step == 0;
}

void tick(PictureModel& pic, double x1, double y1, double x2, double y2)
{
    pic.Line(x1, y1, x2, y2, QColor(0, 0, 0));
}

// A number label of a ruler or axis: 400 x 200 twips, transparent, small type, the number written
// as a whole number with its leading blank.
constexpr double kNumberHeight = 200;

void number(PictureLabel& l, long long value, double top, double left, bool visible)
{
    l.width = 400;
    l.height = kNumberHeight;
    l.transparent = true;
    l.fontName = QStringLiteral("Ms Serif");
    l.fontSize = 6;
    l.caption = numberToText(static_cast<double>(value));
    l.top = top;
    l.left = left;
    l.visible = visible;
}

// The labels of one pool, in the order of the window's controls.
std::vector<PictureLabel*> pool(PictureModel& pic, const QString& prefix)
{
    std::vector<PictureLabel*> out;
    for (const QString& name : pic.labelNames())
        if (name.left(9).compare(prefix, Qt::CaseInsensitive) == 0)
            for (int i = 0; i < pic.labelCount(name); ++i)
                out.push_back(&pic.label(name, i));
    return out;
}

} // namespace

void placeCurrentTorqueMarker(DrawingContext& cx)
{
    auto& job = cx.job;
    auto& pic = cx.picture;
    double T = 0;
    QString series;
    if (job.controls.AnchorFamily.isOpen() && job.controls.Anchors.isOpen() && job.anchors().hasCurrent()) {
        Value t = engine::TorqueStrength(job);
        T = engine::TorqueToDisplayUnits(job, t).leadingNumber();
        series = engine::currentSeries(job);
    }
    // On the torque axis as the frame last placed it, at the scale the curves are drawn at: the bands of
    // maxac, which a multi-graph's curves use as well.
    const double m = graphscalemultiplier(cx.vars.maxac);
    const double k = (pic.line(QStringLiteral("LnGraphV4")).x2 - pic.line(QStringLiteral("LnGraphV1")).x2) / kGraphWidth;
    placeTorqueMarker(pic, pic.line(QStringLiteral("LnGraphV3")).x2 + k * m * T / 10, &series);
}

void drawdepthlines(DrawingContext& cx)
{
    auto& job = cx.job;
    auto& v = cx.vars;
    auto& pic = cx.picture;
    auto& ctl = cx.controls;
    const bool displayMetric = job.mainWindow.displayMetric;

    // 1. Graph unit.
    const double k = ctl.resultGridWidth / kGraphUnitDivisor;

    // 2. Width of the soil column as stored, within the limits of the project information dialog (not
    // the narrower ones drawsoils applies).
    const double horizontalshown = engine::horizontalShownWithinLimits(jobInfo(job, QStringLiteral("horizontalshown")));
    v.Graphicright = static_cast<float>(v.Graphicleft + horizontalshown);
    const double GR = v.Graphicright;
    const double GL = v.Graphicleft;
    const double GT = v.Graphictop;
    const double GZ = v.Graphiczero;
    const double f = v.factor;
    ctl.soilGridWidth = GR - GL;

    // 3. Unit captions.
    const Value units = jobInfo(job, QStringLiteral("units"));
    ctl.LblMetric = (!units.isNull() && units.toText().toUpper().startsWith(QLatin1String("METRIC")))
        ? QStringLiteral("Metric")
        : QStringLiteral("US units");
    auto L = [&pic](const char* name) -> PictureLabel& { return pic.label(QString::fromLatin1(name)); };
    auto Ln = [&pic](const char* name) -> PictureLine& { return pic.line(QString::fromLatin1(name)); };
    L("LblGraph3").caption = displayMetric ? QStringLiteral("kN") : QStringLiteral("kips");
    L("LblGraph4").caption = displayMetric ? QStringLiteral("kN-m") : QStringLiteral("ft-kips");

    // 4. Captions by application type; any other type leaves them as they are.
    const Value type = jobInfo(job, QStringLiteral("anchortype"));
    if (!type.isNull()) {
        const QString t = type.toText().toUpper();
        if (t.left(7) == QLatin1String("COMPRES")) {
            ctl.ImbAnchorBox = QStringLiteral("Add Pile");
            ctl.resultGridCaptions[QStringLiteral("anchornumber")] = QStringLiteral("Helical Pile");
            ctl.LblAnchorLength = QStringLiteral("Pile Length");
        }
        if (t == QLatin1String("TENSION") || t == QLatin1String("TIEBACK")) {
            ctl.ImbAnchorBox = QStringLiteral("Add Anchor");
            ctl.resultGridCaptions[QStringLiteral("anchornumber")] = QStringLiteral("Helical Anchor");
            ctl.LblAnchorLength = QStringLiteral("Anchor Length");
        }
        if (t == QLatin1String("SOILNAIL")) {
            ctl.ImbAnchorBox = QStringLiteral("Add Screw");
            ctl.resultGridCaptions[QStringLiteral("anchornumber")] = QStringLiteral("Kestrane");
            ctl.LblAnchorLength = QStringLiteral("Screw Length");
        }
    }

    // 5. Result-grid captions by the display units.
    auto& rc = ctl.resultGridCaptions;
    rc[QStringLiteral("platedepth")] = displayMetric ? QStringLiteral("     Helix Depth mtrs")
                                                     : QStringLiteral("      Helix Depth ft.");
    rc[QStringLiteral("qh")] = displayMetric ? QStringLiteral("Ultimate Helix Bearing Capacity (kN)")
                                             : QStringLiteral("Ultimate Helix Bearing Capacity (kips)");
    rc[QStringLiteral("qt")] = displayMetric ? QStringLiteral("Total capacity kN") : QStringLiteral("Total capacity kips");
    rc[QStringLiteral("trunkedqt")] = displayMetric ? QStringLiteral("Ultimate Recommended Helix Capacity (kN)")
                                                    : QStringLiteral("Ultimate Recommeded Helix Capacity (kips)");
    rc[QStringLiteral("insttorque")] = displayMetric ? QStringLiteral("Install torque N-m")
                                                     : QStringLiteral("Install torque ft-lbs");

    // 6. Left part of the frame. The result grid follows the graph's left axis only while it stands
    // on it: a grid the user moved elsewhere stays.
    const bool shown = L("LblGraph1").visible;
    if (ctl.resultGridLeft == Ln("LnGraphV1").x1)
        ctl.resultGridLeft = GR;
    const double frameRight = shown ? GR + kGraphWidth * k : GR;
    const double depthshown = engine::depthShownWithinLimits(jobInfo(job, QStringLiteral("depthshown")), metricUnits(job));
    L("LBLGRAPH").left = GR + 200;
    ctl.lblrunLeft = GR + 300;
    L("LblGraphicRight").left = GR - 60;
    L("LblGraphicRight").visible = true;
    L("LblGraphicZero").top = GT + f * depthshown - 60;
    L("LblGraphicZero").visible = true;
    L("LblGraphHC").left = GR + 45;
    L("Lblgraph5").left = GR + 50;
    L("LblGraph3").left = GR + 840;
    L("LblGraph1").left = GR + 1500;
    Ln("LnGraphV1").x1 = GR;
    Ln("LnGraphV1").x2 = GR;
    Ln("LnGraphH1").x1 = GR;
    Ln("LnGraphH1").x2 = frameRight;
    Ln("LnGraphH2").x2 = frameRight;
    Ln("LnGraphH3").x2 = frameRight;

    // 7. Horizontal ruler along the top of the soil column, in job length units.
    const double n = boundedEnd(0, horizontalshown / f);
    for (long long i = 1; reached(static_cast<double>(i), n); ++i) {
        const double x = GL + f * i;
        tick(pic, x, GT, x, GT + (multipleOf(i, 5) ? 100 : 40));
    }
    {
        auto labels = pool(pic, QStringLiteral("depthhori"));
        for (auto* l : labels)
            l->visible = false;
        std::size_t next = 0;
        for (long long i = 1; reached(static_cast<double>(i), n - 1) && next < labels.size(); ++i)
            if (multipleOf(i, 5))
                number(*labels[next++], i, GT + 30, GL + f * i - 110, true);
    }

    // 8. Scale bands.
    const double m = graphscalemultiplier(v.maxac);
    const long long s = graphTickStep(v.maxac);
    const double axisEnd = 25.0 / m;

    // 9. Capacity half.
    if (shown)
        for (long long i = 0; reached(static_cast<double>(i), axisEnd); i += s) {
            const double x = GR + 100 * k * m * i;
            tick(pic, x, GT, x, GT + (multipleOf(i / s, 5) ? 100 : 40));
        }
    {
        auto labels = pool(pic, QStringLiteral("depthcapa"));
        std::size_t next = 0;
        for (long long i = 0; reached(static_cast<double>(i), axisEnd - 1) && next < labels.size(); ++i)
            if (m == 5 || (multipleOf(i, s) && multipleOf(i / s, 5)))
                number(*labels[next++], 10 * i, GT + 30, GR + 100 * k * m * i - 70, shown);
        for (; next < labels.size(); ++next)
            labels[next]->visible = false;
    }

    // 10. Torque half and the torque-rating marker.
    const double O = GR + kFrameTorqueAxisOffset * k;
    Ln("LnGraphV2").x1 = Ln("LnGraphV2").x2 = GR + kCapacityAxisEnd * k;
    Ln("LnGraphV3").x1 = Ln("LnGraphV3").x2 = O;
    Ln("LnGraphV4").x1 = Ln("LnGraphV4").x2 = GR + kGraphWidth * k;
    L("LblGraph2").left = O + 50;
    L("LblGraph4").left = O + 940;
    L("Lblgraph6").left = O + 1800;
    placeCurrentTorqueMarker(cx);
    if (shown)
        for (long long i = 0; reached(static_cast<double>(i), axisEnd); i += s) {
            const double x = O + 100 * k * m * i;
            tick(pic, x, GT, x, GT + (multipleOf(i / s, 5) ? 100 : 40));
        }
    {
        auto labels = pool(pic, QStringLiteral("depthtorq"));
        std::size_t next = 0;
        for (long long i = 1; reached(static_cast<double>(i), axisEnd - 1) && next < labels.size(); ++i)
            if (v.maxac < 50 || (multipleOf(i, s) && multipleOf(i / s, 5)))
                number(*labels[next++], i, GT + 30, O + 100 * k * m * i - 110, shown);
        for (; next < labels.size(); ++next)
            labels[next]->visible = false;
    }

    // 11. Left depth ruler, in job length units, on the picture's depth axis (the curves are drawn on
    // it too); it starts above ground zero by the tieback drop.
    const DepthAxis depth = pictureDepthAxis(v);
    auto tickY = [](const DepthAxis& axis, long long i) { return axis.y(static_cast<double>(i)) + kRulerTickBelowDepth; };
    auto numberTop = [&](const DepthAxis& axis, long long i) { return tickY(axis, i) - kNumberHeight / 2; };
    auto depthLabels = pool(pic, QStringLiteral("depthfrom"));
    std::size_t next = 0;
    const long long z = static_cast<long long>(std::floor((GT - GZ) / f + kBoundSlack));
    const double last = boundedEnd(static_cast<double>(z), static_cast<double>(z) + depthshown - 1);
    for (long long i = z; reached(static_cast<double>(i), last); ++i) {
        const double y = tickY(depth, i);
        tick(pic, 40, y, multipleOf(i, 5) ? 140 : 80, y);
    }
    bool first = true;
    for (long long i = z; reached(static_cast<double>(i), last) && next < depthLabels.size(); ++i)
        if (multipleOf(i, 5)) {
            double top = numberTop(depth, i);
            // A first number lying across the picture's top line, which would strike out its sign,
            // stands wholly above it.
            if (first && top < GT && top + kNumberHeight > GT)
                top = GT - kNumberHeight;
            first = false;
            number(*depthLabels[next++], i, top, kLeftRulerNumbers, true);
        }

    // 12. Right depth ruler, in display length units, along the right edge of the soil column.
    // A window without a job (never drawn by the callers, but possible while a job is closed) counts
    // its right ruler in the left ruler's units.
    const bool bound = job.controls.JobInfo.isOpen();
    const double fd = bound ? engine::LengthDisplayToJob(job, static_cast<double>(f)) : f;
    const DepthAxis displayDepth{depth.yZero, fd};
    const long long z2 = 5 * static_cast<long long>(std::floor((GT - GZ) / fd / 5 + kBoundSlack));
    const double last2 = boundedEnd(static_cast<double>(z2),
                                    (bound ? engine::LengthJobToDisplay(job, depthshown) : depthshown)
                                        + static_cast<double>(z2) - 1);
    for (long long i = z2; reached(static_cast<double>(i), last2); ++i) {
        const double y = tickY(displayDepth, i);
        tick(pic, GR, y, GR + (multipleOf(i, 5) ? 120 : 40), y);
    }
    // The numbers start just below the ruler's own start, so that a tieback job shown in the other
    // unit system gets no numbers above the top of the picture.
    for (long long i = z2 + 1; reached(static_cast<double>(i), last2) && next < depthLabels.size(); ++i)
        if (multipleOf(i, 5))
            number(*depthLabels[next++], i, numberTop(displayDepth, i), GR + kRightRulerNumbers, true);
    for (; next < depthLabels.size(); ++next)
        depthLabels[next]->visible = false;
    pic.notify();
}

} // namespace dorvik::graphic
