// DrawGridlines: the optional grids over the soil column (View > Soil Grid Lines) and over the capacity
// and torque graph (View > Output Grid Lines). The lines are the window's own line arrays, placed in a
// fixed order, one line per grid position.

#include "graphic/drawing.h"
#include "graphic/graphscale.h"
#include "graphic/jobreading.h"

#include "engine/module1.h"

#include <cmath>

namespace dorvik::graphic {

namespace {

void show(PictureLine& l, double x1, double y1, double x2, double y2, QColor colour)
{
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.drawMode = DrawMode::CopyPen;
    l.color = colour;
    l.visible = true;
}

const QColor kSoilGrid(0, 255, 255);
const QColor kGraphGrid(255, 128, 128);

// Spacing factor of the graph's vertical lines, by bands of this grid's own.
double verticalSpacingFactor(double maxac)
{
    if (maxac < 100)
        return 0.5;
    if (maxac < 150)
        return 2.0 / 3.0;
    if (maxac < 500)
        return 1.0;
    return 0.5;
}

} // namespace

void DrawGridlines(DrawingContext& cx)
{
    auto& v = cx.vars;
    auto& pic = cx.picture;
    const bool soil = cx.view.soilGridLines;
    const bool graph = cx.view.outputGridLines;
    const double GL = v.Graphicleft;
    const double GR = v.Graphicright;
    const double GT = v.Graphictop;
    const double f = v.factor;
    const double k = cx.controls.resultGridWidth / kGraphUnitDivisor;
    // Grid positions are whole steps of the job's length unit: 2 while results show in metric, else 5.
    const int step = cx.job.mainWindow.displayMetric ? 2 : 5;
    const double bottom = pic.line(QStringLiteral("LnGraphH3")).y1;
    const double rightEnd = pic.line(QStringLiteral("LnGraphV4")).x2;

    // 1. Soil horizontal lines, 40 at most.
    {
        int line = 0;
        for (int i = step; i <= 200 && line < 40; i += step, ++line) {
            auto& l = pic.line(QStringLiteral("Lngridhorizontal"), line);
            if (soil)
                show(l, GL, GT + f * i, GR, GT + f * i, kSoilGrid);
            else
                l.visible = false;
        }
    }
    // 2. Graph horizontal lines, 25 at most.
    {
        int line = 0;
        for (int i = step; i <= 200 && line < 25; i += step, ++line) {
            auto& l = pic.line(QStringLiteral("LnGridThor"), line);
            if (graph)
                show(l, GR + 260, GT + f * i, rightEnd, GT + f * i, kGraphGrid);
            else
                l.visible = false;
        }
    }
    // 3. Soil vertical lines inside the soil column's stored width, 40 at most.
    {
        const Value hs = jobInfo(cx.job, QStringLiteral("horizontalshown"));
        const double n = (hs.isNull() ? 5500.0 : engine::horizontalShownWithinLimits(hs)) / f;
        int line = 0;
        for (int i = step; i <= 200 && line < 40; i += step, ++line) {
            auto& l = pic.line(QStringLiteral("LnGridVertical"), line);
            if (soil && i < n)
                show(l, GL + f * i, GT + 200, GL + f * i, bottom, kSoilGrid);
            else
                l.visible = false;
        }
    }
    // 4. Graph vertical lines: every line hidden first, then one per 5 units of each half.
    const int verticals = pic.lineCount(QStringLiteral("Lngridtver"));
    for (int i = 0; i < verticals; ++i)
        pic.line(QStringLiteral("Lngridtver"), i).visible = false;
    const double t = verticalSpacingFactor(v.maxac);
    const double w = 100 * t;
    const double n = 25 / t;
    // The torque half stands on the frame's torque axis. (An older drawing shifted it 40 twips to the
    // right by adding to Graphicright itself for the widest scale band; that shift crept further with
    // each call and moved the anchors and profile drawn after it, so it is not repeated here.)
    const double O = GR + kFrameTorqueAxisOffset * k;
    int line = 0;
    for (int half = 0; half < 2; ++half) {
        const double origin = half == 0 ? GR : O;
        for (int i = 5; i <= n + 1e-9 && line < verticals; i += 5, ++line) {
            auto& l = pic.line(QStringLiteral("Lngridtver"), line);
            const double x = origin + k * w * i;
            if (graph)
                show(l, x, GT + 200, x, bottom, kGraphGrid);
            else
                l.visible = false;
        }
    }
    pic.notify();
}

} // namespace dorvik::graphic
