#pragma once
// The printed capacity and torque graph page of a job document, in twips on a PrintPage: the page
// header with the job's data and the legend lines (pageheadergraph), the frame with its axes, rulers,
// grid lines and soil strip, one set of curves per anchor read from the run's curve lists, and the
// page's foot. Nothing here needs a window: the print commands (printcommands.h) run the calculation,
// ask for the printer and call these in the page's order.
//
// Fixed places on the page: depth 0 of the curves at Y 3400; capacity 0 at X 1360 and torque 0 at X
// 5360, both axes 2500 twips long on the scale of the page's `maxac` (the bands of graphic/graphscale.h);
// the soil strip at X 8300 to 8400, down to Y 13750 at most.

#include "core/value.h"
#include "data/datacontrol.h"
#include "document/jobdocument.h"
#include "printing/printpage.h"

#include <QColor>
#include <QString>
#include <functional>

namespace dorvik::printing {

inline constexpr double kGraphTop = 3400;
inline constexpr double kCapacityOrigin = 1360;
inline constexpr double kTorqueOrigin = 5360;
inline constexpr double kPageFloor = 13750;

struct GraphPageOptions {
    double maxac = 0;               // the page's capacity scale
    bool outputGridLines = false;   // View > Output Grid Lines
    bool colour = false;            // the user's printmultigraphcolor
    bool multiGraph = false;        // View > Multi-Graph checked: no torque-rating marker
    // A shotgun page's trial rows (the job table `shotgun`): each set of curves takes the datum depth and
    // the angle of the current row and is numbered by its curve number; null on the other pages.
    data::Recordset* shotgunTrials = nullptr;
    // The caption of a helix configuration (the job window's getconfigword).
    std::function<QString(const Value&, const Value&)> getconfigword;
};

// Twips on the page per job length unit: the window's factor, as on the screen (per foot or per metre).
double pageTwipsPerJobUnit(document::JobDocument& doc);

// The header ("STANDARD": with the current anchor's block; any other word without "LEGEND": without
// it) or a legend line ("LEGEND": of the current anchor, at Y 14000 + 150 (n - 1); "LEGEND SHOTGUN n":
// row n, with the angle of the current shotgun trial).
void pageheadergraph(PrintPage& page, document::JobDocument& doc, const QString& ACTION, const GraphPageOptions& o);

// The frame; returns the soil strip's bottom (the graph top without soil pictures).
double drawGraphFrame(PrintPage& page, document::JobDocument& doc, const GraphPageOptions& o);

// The pen of curve number n (1 to 8): colour printing changes the colour, plain printing the dash.
QColor curveColour(int n, bool colour);
Qt::PenStyle curveStyle(int n, bool colour);

// One set of curves of the current anchor from the curve lists, with its torque-rating marker (unless
// Multi-Graph is checked), its legend line and the legend's pen sample.
void drawCurveSet(PrintPage& page, document::JobDocument& doc, const GraphPageOptions& o, int n, double stripBottom);

// The foot of the page: the red legend of the ultimate capacity and the logo (the program's own drawing
// when `logo` is empty).
void drawPageFoot(PrintPage& page, const QImage& logo);

} // namespace dorvik::printing
