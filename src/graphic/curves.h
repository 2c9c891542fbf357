#pragma once
// Curves against depth on the capacity and torque graph: where a curve's points lie and how they are
// drawn. The screen's graph beside the soil column and the printed graph page place their axes
// differently but turn values into points by the same rule here, so a curve and the axis it is read
// against never disagree.
//
// A curve starts at a point of its own on the first depth (the foot of the polyline at the axis) and
// then has one point per value: x = valueOrigin + twipsPerUnit x the value in display units, y = the
// depth's y. Capacities are given in pounds and shown in kips (kN while the display is metric); the
// torque figure of the curve lists (10 x pounds / torque divisor, the divisor already holding the
// metric factor of the display) is shown in ft-kips (kN-m) by the force conversion, as the result
// table shows it.

#include "engine/jobcontext.h"
#include "graphic/picture.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

namespace dorvik::graphic {

struct CurveAxis {
    double start = 0;        // x of the polyline's first point, on the first depth
    double valueOrigin = 0;  // x of the value 0
    double twipsPerUnit = 0; // twips per display unit (kip, kN, ft-kip or kN-m)
};

struct DepthAxis {
    double yZero = 0;            // y of depth 0
    double twipsPerDepthUnit = 0; // twips per job length unit
    // The y of a depth (job length units).
    double y(double depth) const { return yZero + twipsPerDepthUnit * depth; }
};

// A capacity in pounds in display units (kips or kN): thousands through the display's force conversion.
double capacityInDisplayUnits(engine::JobContext& job, double pounds);
// A torque figure of the curve lists (10 x torque) in display units (ft-kips or kN-m).
double torqueFigureInDisplayUnits(engine::JobContext& job, double figure);

// Which of the two a curve holds.
enum class CurveKind { Capacity, Torque };

// The polyline of one curve: its start point on depths.front(), then one point per value.
std::vector<QPointF> curvePolyline(engine::JobContext& job, CurveKind kind, const CurveAxis& axis,
                                   const DepthAxis& depth, const std::vector<double>& depths,
                                   const std::vector<double>& values);

// Cuts the segment a-b to the part within `frame` (edges included); false when nothing of it is inside.
// A curve whose values run past the end of its axis stops at its frame instead of running across the
// next panel or the legend.
bool clipToFrame(QPointF& a, QPointF& b, const QRectF& frame);

// Draws a polyline onto the picture's surface in one colour (segments that Cls clears), within `frame`
// when one is given.
void drawPolyline(PictureModel& picture, const std::vector<QPointF>& points, const QColor& color,
                  const std::optional<QRectF>& frame = std::nullopt);

// The screen graph's axes beside the soil column. `X0` is the capacity axis (the soil column's right
// edge), `torqueAxis` the x of the torque axis line, k the graph unit and m the scale multiplier.
CurveAxis screenCapacityAxis(double X0, double k, double m);
CurveAxis screenTorqueAxis(double X0, double torqueAxis, double k, double m);
// The screen graph's frames of the two halves: from the capacity curves' start to the capacity half's
// right end, and from the torque axis to the frame's right end, over all depths.
QRectF screenCapacityFrame(const PictureModel& picture, const CurveAxis& capacity);
QRectF screenTorqueFrame(const PictureModel& picture, const CurveAxis& torque);

} // namespace dorvik::graphic
