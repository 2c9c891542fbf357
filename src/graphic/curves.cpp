#include "graphic/curves.h"

#include "engine/module1.h"
#include "graphic/graphscale.h"

namespace dorvik::graphic {

namespace {

// The capacity curves start 40 twips left of the axis and plot their values 50 twips right of that:
// the figures the graph has always been drawn with.
constexpr double kCapacityStartOffset = -40;
constexpr double kCapacityValueOffset = 10;

} // namespace

double capacityInDisplayUnits(engine::JobContext& job, double pounds)
{
    Value v(pounds);
    return engine::ForceToDisplayUnits(job, v) / 1000;
}

double torqueFigureInDisplayUnits(engine::JobContext& job, double figure)
{
    // The figure is ten times the torque.
    return capacityInDisplayUnits(job, figure) / 10;
}

std::vector<QPointF> curvePolyline(engine::JobContext& job, CurveKind kind, const CurveAxis& axis,
                                   const DepthAxis& depth, const std::vector<double>& depths,
                                   const std::vector<double>& values)
{
    auto shown = [&](double v) {
        return kind == CurveKind::Capacity ? capacityInDisplayUnits(job, v) : torqueFigureInDisplayUnits(job, v);
    };
    std::vector<QPointF> points;
    if (depths.empty())
        return points;
    const std::size_t n = std::min(depths.size(), values.size());
    points.reserve(n + 1);
    auto y = [&](double d) { return depth.yZero + depth.twipsPerDepthUnit * d; };
    points.emplace_back(axis.start, y(depths.front()));
    for (std::size_t i = 0; i < n; ++i)
        points.emplace_back(axis.valueOrigin + axis.twipsPerUnit * shown(values[i]),
                            y(depths[i]));
    return points;
}

void drawPolyline(PictureModel& picture, const std::vector<QPointF>& points, const QColor& color)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        picture.Line(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y(), color);
}

CurveAxis screenCapacityAxis(double X0, double k, double m)
{
    // A capacity c (display units) lies at the axis + 10 k m c, as the frame's numbers do.
    return {X0 + kCapacityStartOffset, X0 + kCapacityValueOffset, 10 * k * m};
}

CurveAxis screenTorqueAxis(double X0, double torqueAxis, double k, double m)
{
    // A torque t (thousands, display units) lies at the torque origin + 100 k m t.
    return {torqueAxis, X0 + kCurveTorqueAxisOffset * k, 100 * k * m};
}

} // namespace dorvik::graphic
