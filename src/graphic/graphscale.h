#pragma once
// The capacity and torque graph beside the soil column: its graph unit, the offsets of its axes and
// the scale bands that turn the capacity scale `maxac` into a multiplier. The frame, the anchor
// drawing's torque marker, the run driver's curves and the printed graphs all take the bands from
// here, so that a curve and the axis it is read against never disagree.

namespace dorvik::graphic {

// Graph unit k: the width of the result grid divided by this. The frame is 5100 k wide.
inline constexpr double kGraphUnitDivisor = 5000.0;
// Right end of the capacity half, measured from Graphicright in graph units.
inline constexpr double kCapacityAxisEnd = 2540.0;
// Right end of the torque half (and of the whole frame), from Graphicright in graph units.
inline constexpr double kGraphWidth = 5100.0;

// The torque axis origin, from Graphicright in graph units. Two figures are in use and both are kept:
// the frame, its grid lines and the torque marker stand at 2600 k, while the run driver draws its
// torque curve from 2610 k (ten graph units further right). Changing either moves drawings that users
// compare with printed graphs of old jobs, so the difference stays visible here rather than be
// "corrected" in one place only.
inline constexpr double kFrameTorqueAxisOffset = 2600.0;
inline constexpr double kCurveTorqueAxisOffset = 2610.0;

// Full scale S of the capacity axis for a capacity scale `maxac` (display capacity units):
// 50, 100, 150, 250, 500 or 1000.
double graphFullScale(double maxac);

// The shared scale rule: m = 250 / S. A capacity c is drawn at Graphicright + 10 k m c; a torque of
// t thousand ft-lb (kN-m) at the torque origin + 100 k m t.
double graphscalemultiplier(double maxac);

// Tick step of both axes: 5 when maxac is 500 or more, else 1.
int graphTickStep(double maxac);

} // namespace dorvik::graphic
