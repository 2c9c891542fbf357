#pragma once
// Geometry of one anchor on the job picture: the shaft from its head point, the short lines across the
// shaft for helices and friction sections, and the soil-nail length rule. Pure functions of numbers,
// shared by the anchor drawing and its tests.

#include "core/value.h"
#include "graphic/picture.h"

namespace dorvik::graphic {

// The shaft's direction for an installation angle A in degrees from horizontal, with pi taken as
// 3.1415927 as everywhere in the drawing: c = sin((90 - A) pi/180), sn = sin(A pi/180), r90 = sin(90 pi/180).
struct ShaftDirection {
    double c = 0;
    double sn = 1;
    double r90 = 1;
};
ShaftDirection shaftDirection(double angle);

struct ShaftFrame {
    double x1 = 0, y1 = 0; // head point (twips)
    double length = 0;     // Ls, the stored length in job length units
    double factor = 80;
    ShaftDirection dir;
};

// End of the shaft (the tip point): the shaft runs from the head down and to the right.
void shaftEnd(const ShaftFrame& s, double& x2, double& y2);
// The point on the shaft at distance d (job length units) from the tip.
void pointFromTip(const ShaftFrame& s, double d, double& x, double& y);
// A line across the shaft at distance d from the tip reaching w (job length units) to each side of it.
void placeAcross(PictureLine& line, const ShaftFrame& s, double d, double w);

// The soil-nail length rule: the length L (job length units) cut to whole helix spacings and brought to
// tenths. `spacing` is the stored cpdistance1 (inches, millimetres in a metric job; 0 or Null: 30).
// A length that already is a whole number of spacings stays as it is, however often it is applied.
double soilNailLength(double length, const Value& spacing, bool metric);

} // namespace dorvik::graphic
