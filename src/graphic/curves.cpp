#include "graphic/curves.h"

#include "engine/module1.h"
#include "graphic/graphscale.h"

#include <algorithm>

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
    points.emplace_back(axis.start, depth.y(depths.front()));
    for (std::size_t i = 0; i < n; ++i)
        points.emplace_back(axis.valueOrigin + axis.twipsPerUnit * shown(values[i]),
                            depth.y(depths[i]));
    return points;
}

bool clipToFrame(QPointF& a, QPointF& b, const QRectF& frame)
{
    // Liang-Barsky: the part of a + t (b - a), 0 <= t <= 1, on the inner side of all four edges.
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0;
    double t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - frame.left(), frame.right() - a.x(), a.y() - frame.top(), frame.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF from = a;
    a = from + t0 * QPointF(dx, dy);
    b = from + t1 * QPointF(dx, dy);
    return true;
}

void drawPolyline(PictureModel& picture, const std::vector<QPointF>& points, const QColor& color,
                  const std::optional<QRectF>& frame)
{
    for (std::size_t i = 1; i < points.size(); ++i) {
        QPointF a = points[i - 1];
        QPointF b = points[i];
        if (frame && !clipToFrame(a, b, *frame))
            continue;
        picture.Line(a.x(), a.y(), b.x(), b.y(), color);
    }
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

namespace {

QRectF allDepths(double left, double right)
{
    constexpr double kFar = 1e12;
    return QRectF(QPointF(left, -kFar), QPointF(right, kFar));
}

} // namespace

QRectF screenCapacityFrame(const PictureModel& picture, const CurveAxis& capacity)
{
    return allDepths(capacity.start, picture.line(QStringLiteral("LnGraphV2")).x1);
}

QRectF screenTorqueFrame(const PictureModel& picture, const CurveAxis& torque)
{
    return allDepths(torque.start, picture.line(QStringLiteral("LnGraphV4")).x1);
}

} // namespace dorvik::graphic
