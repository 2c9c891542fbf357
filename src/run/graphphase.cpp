#include "run/graphphase.h"

#include "document/jobdocument.h"
#include "engine/friction.h"
#include "engine/module1.h"
#include "graphic/curves.h"
#include "graphic/drawing.h"
#include "graphic/graphscale.h"
#include "jobwindow/frmdocument.h"
#include "platform/services.h"
#include "run/curves.h"

#include <algorithm>
#include <cmath>

namespace dorvik::run {

using jobwindow::frmdocument;

namespace {

constexpr double kLeastCapacityAxis = 5400;

const QString kIncomplete = QStringLiteral("LBLGRAPH");

void tellAngle()
{
    if (platform::MessageService* messages = platform::services().messages)
        messages->show(graphAngleMessage(), platform::Buttons::Ok, platform::Icon::None,
                       QStringLiteral("Capacity Graph"));
}

// No curves for this anchor: none may stay on screen or in the lists as if they were its own.
void showIncomplete(frmdocument& w, bool keepDrawing, bool drawn)
{
    document::JobDocument& doc = w.document();
    doc.LstGraphCap.clear();
    doc.LstGraphTrunk.clear();
    doc.LstGraphTorq.clear();
    if (keepDrawing) // the other anchors of the multi-graph keep theirs; a shotgun trial draws nothing
        return;
    w.picture.Cls();
    w.drawdepthlines();
    w.DrawGridlines();
    w.picture.label(kIncomplete).visible = drawn;
    w.picture.notify();
}

} // namespace

QString graphAngleMessage()
{
    return QStringLiteral("Installation angle must be greater than 0 to display graph.");
}

QColor colourOfNumber(double number)
{
    const long long n = std::llround(std::clamp(number, 0.0, double(0xFFFFFF)));
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

void graphPhase(frmdocument& w, RunState& state)
{
    document::JobDocument& doc = w.document();
    engine::JobContext& job = doc.job;
    data::Recordset& anchor = job.anchors();
    if (!anchor.hasCurrent())
        return;
    // A shotgun trial is listed for the printed page only: the window keeps showing the job's curves.
    const bool drawn = w.mainWindow().MnuViewGraph() && !state.shotgun;
    const bool overlay = state.ACTION.left(9) == QLatin1String("GRAPH ALL");

    // Graphable anchor.
    const Value angle = state.shotgun && state.shotgunAngle ? *state.shotgunAngle
                                                            : anchor.field(QStringLiteral("installangle"));
    bool graphable = hasGraphData(job);
    if (!angle.isNull() && angle.leadingNumber() < 1) {
        tellAngle();
        graphable = false;
    }
    if (!graphable) {
        showIncomplete(w, overlay || state.shotgun, drawn);
        return;
    }
    if (!state.shotgun)
        w.picture.label(kIncomplete).visible = false;

    // Geometry: the depth axis the rulers are numbered on (depth 0 on the ground line, whatever the
    // depth scale), the capacity axis, the graph unit.
    const graphic::PictureVars vars = graphic::pictureVars(doc);
    const graphic::DepthAxis depth = graphic::pictureDepthAxis(vars);
    const double X0 = std::max(kLeastCapacityAxis,
                               engine::horizontalShownWithinLimits(engine::jobInfoField(job, QStringLiteral("horizontalshown")))
                                   + 420);
    const double k = state.graphWidthRatio;

    // Colour: an overlay keeps what is drawn.
    const QColor colour = overlay ? colourOfNumber(leadingNumber(state.ACTION.mid(9))) : QColor(0, 0, 0);
    if (!overlay && !state.shotgun)
        w.picture.Cls();

    // Depth range; the look-up lists, which the scale scan and the three curves then read; the friction
    // detail of the last friction call is written once, when the curves are done.
    const double first = anchor.field(QStringLiteral("datumdepth")).leadingNumber();
    const double last = curveDepthLimit(job, graphic::pictureTopDepth(vars));
    const CalculationMode mode = calculationMode(job);
    job.mainWindow.displayMetric = w.mainWindow().MnuViewMetric();
    Value lastValue(last);
    fillCurveLookupLists(job, engine::LengthFromJobUnits(job, lastValue));
    engine::Report3Batch report3(job);
    // A shotgun trial's scale is the printed page's; the page's command gives the window its own back.
    if (!w.mainWindow().MnuViewGraphall()) {
        PlottingScope plotting(job);
        w.maxac = static_cast<float>(capacityScale(job, last, mode));
    }
    if (!state.shotgun) {
        w.drawdepthlines();
        w.DrawGridlines();
    }
    const double m = graphic::graphscalemultiplier(w.maxac);
    const CurveValues curves = computeCurves(job, first, last, state.curveStep, mode, angle);
    report3.finish();
    doc.LstGraphCap = curveListTexts(curves.capacity);
    doc.LstGraphTrunk = curveListTexts(curves.truncated);
    doc.LstGraphTorq = curveListTexts(curves.torque);

    if (drawn) {
        const graphic::CurveAxis capacityAxis = graphic::screenCapacityAxis(X0, k, m);
        const graphic::CurveAxis torqueAxis = graphic::screenTorqueAxis(X0, w.picture.line(QStringLiteral("LnGraphV3")).x1, k, m);
        // A capacity past the end of its axis stops at the capacity half, a torque at the frame's edge.
        const QRectF capacityFrame = graphic::screenCapacityFrame(w.picture, capacityAxis);
        const QRectF torqueFrame = graphic::screenTorqueFrame(w.picture, torqueAxis);
        graphic::drawPolyline(w.picture, graphic::curvePolyline(job, graphic::CurveKind::Capacity, capacityAxis, depth, curves.depths, curves.capacity),
                              QColor(255, 0, 0), capacityFrame);
        graphic::drawPolyline(w.picture, graphic::curvePolyline(job, graphic::CurveKind::Capacity, capacityAxis, depth, curves.depths, curves.truncated),
                              colour, capacityFrame);
        graphic::drawPolyline(w.picture, graphic::curvePolyline(job, graphic::CurveKind::Torque, torqueAxis, depth, curves.depths, curves.torque),
                              colour, torqueFrame);
    }
    w.picture.notify();
}

void installGraphPhase()
{
    runPhases().graphPhase = [](frmdocument& w, RunState& s) { graphPhase(w, s); };
}

} // namespace dorvik::run
