#pragma once
// The drawing procedures of the job picture. Each reads the job through the job's data controls and the
// document's public drawing variables and places the picture's items (the document's PictureModel) and
// the window's own controls it is responsible for (WindowControls); none shows a message. The job
// window's procedures of the same names (jobwindow/drawprocedures.cpp) call these; a report or printer
// draws a job document through them without a window.
//
// Full redraw: in the order of graphic/redraworder.h.

#include "document/jobdocument.h"
#include "engine/jobcontext.h"
#include "graphic/curves.h"
#include "graphic/picture.h"
#include "graphic/windowcontrols.h"

#include <QString>
#include <functional>

namespace dorvik::graphic {

// The job's public drawing variables (twips; factor in twips per job length unit), which the job
// document owns: the drawing procedures read and set them through these references.
struct PictureVars {
    float& factor;
    float& Graphictop;
    float& Graphiczero;
    float& Graphicright;
    float& Graphicleft;
    float& maxac; // capacity at the right end of the graph scale
};

// The drawing variables of a job document.
PictureVars pictureVars(document::JobDocument& doc);

// The picture's depth axis: depth 0 on the ground line Graphiczero (the top of the picture, or 10 m or
// 30 ft below it in tieback and soil-nail jobs), `factor` twips per job length unit. The depth rulers
// are numbered on it and the curves are drawn on it, so that a curve reads true on the ruler at every
// depth scale.
DepthAxis pictureDepthAxis(const PictureVars& v);
// The depth at the top of the picture on that axis: 0, or minus the ground line's drop (job length
// units); 0 while the scale is not set.
double pictureTopDepth(const PictureVars& v);
// A depth ruler's tick, and the middle of its number, stand this far (twips) below the depth they mark.
inline constexpr double kRulerTickBelowDepth = 20;

// Check marks of the main window's View menu that the drawing reads (the display-unit check lives in
// the job context, where the conversions read it).
struct ViewFlags {
    bool graphAll = false;        // MnuViewGraphall, View > Multi-Graph
    bool soilGridLines = false;   // mnuviewgridlines, View > Soil Grid Lines
    bool outputGridLines = false; // mnuviewOutputGrid, View > Output Grid Lines
};

// What one job window hands to its drawing procedures.
struct DrawingContext {
    engine::JobContext& job;
    PictureVars vars;
    PictureModel& picture;
    WindowControls& controls;
    ViewFlags view;
    // The program folder, where the soil pictures are ("SL_0.JPG" ... "SL_6.JPG").
    QString programFolder;
    // Caption of a helix configuration (the job window's getconfigword); when unset, the caption is
    // looked up in the catalogue here by the same rule.
    std::function<QString(const Value& reqleadconfiguration, const Value& reqleadconfigurex)> getconfigword;

    // Declares every picture item the drawing procedures use that the window has not declared, and
    // gives a picture that has not had it yet the design look of the drawing's items.
    DrawingContext(engine::JobContext& j, PictureVars v, PictureModel& p, WindowControls& c,
                   const QString& folder = QString());
    // The same on a job document: its job, drawing variables and picture.
    DrawingContext(document::JobDocument& doc, WindowControls& c, const QString& folder = QString());
};

// Soil column: layer pictures and labels; sets Graphiczero, Graphicright (5400..9000), istieback.
void drawsoils(DrawingContext& cx);
// Water-table line and its symbol.
void drawwatertable(DrawingContext& cx);
// Ground profile of tieback and soil-nail jobs.
void drawprofile(DrawingContext& cx);
// Failure surface of tieback jobs.
void drawFaults(DrawingContext& cx);
// Rulers, graph frame, axis numbers and captions; sets Graphicright from the job's width.
void drawdepthlines(DrawingContext& cx);
// The soil and graph grid lines by the two View menus.
void DrawGridlines(DrawingContext& cx);
// The torque-rating marker: the rated torque of the current anchor's series on the frame's torque axis,
// on the scale of maxac, captioned with the series' name. The frame and the current-anchor drawing both
// place it, so its place and its caption always belong to the same anchor.
void placeCurrentTorqueMarker(DrawingContext& cx);
// Anchors: true draws the current anchor only (with its status text and torque marker), false draws
// every anchor from the first Anchors record and leaves the recordset on its first record. Writes
// back corrected lengths and angles (see anchordrawing.cpp).
void drawanchors(DrawingContext& cx, bool anchorupdate);

// Clears the surface and runs the drawing procedures in the full-redraw order.
void fullRedraw(DrawingContext& cx);

// The status text of the current anchor (see statustext.cpp). A field that holds Null shows as
// nothing after its caption; the text itself is never Null.
QString anchorStatusText(DrawingContext& cx);
// Its head: "Anchor #" (in a compression job "Pile #") and the anchor's number, as the status text
// begins, for the current anchor of `job`; empty when Anchors has no current row.
QString anchorStatusHead(engine::JobContext& job);
// The caption of a helix configuration from the catalogue (US or metric caption by the job's units),
// used when the context has no getconfigword of the job window's own.
QString catalogueConfigWord(engine::JobContext& job, const Value& reqleadconfiguration,
                            const Value& reqleadconfigurex);

} // namespace dorvik::graphic
