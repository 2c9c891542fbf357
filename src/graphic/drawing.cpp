/*
 * Ties a job's data, picture and window controls together for drawing, and hands the single
 * procedures to the shared redraw order. A context holds references, so the job, picture and
 * controls must outlive it.
 */
#include "graphic/drawing.h"
#include "graphic/redraworder.h"

#include "graphic/pictureitems.h"

namespace dorvik::graphic {

DrawingContext::DrawingContext(engine::JobContext& j, PictureVars v, PictureModel& p, WindowControls& c,
                               const QString& folder)
    : job(j), vars(v), picture(p), controls(c), programFolder(folder)
{
    declareDrawingItems(picture);
    applyPictureDesign(picture, programFolder);
}

DrawingContext::DrawingContext(document::JobDocument& doc, WindowControls& c, const QString& folder)
    : DrawingContext(doc.job, pictureVars(doc), doc.picture, c, folder)
{
}

PictureVars pictureVars(document::JobDocument& doc)
{
    // Binds references to the document's own floats, so a drawing procedure that sets one changes
    // the document.
    return {doc.factor, doc.Graphictop, doc.Graphiczero, doc.Graphicright, doc.Graphicleft, doc.maxac};
}

DepthAxis pictureDepthAxis(const PictureVars& v)
{
    return {v.Graphiczero, v.factor};
}

double pictureTopDepth(const PictureVars& v)
{
    return v.factor > 0 ? (double(v.Graphictop) - double(v.Graphiczero)) / double(v.factor) : 0;
}

void fullRedraw(DrawingContext& cx)
{
    struct Procedures {
        DrawingContext& cx;
        // The graphic:: prefix is needed, since the member's name hides the free function.
        void drawsoils() { graphic::drawsoils(cx); }
        void drawdepthlines() { graphic::drawdepthlines(cx); }
        void DrawGridlines() { graphic::DrawGridlines(cx); }
        void drawanchors(bool anchorupdate) { graphic::drawanchors(cx, anchorupdate); }
        void drawprofile() { graphic::drawprofile(cx); }
        void drawFaults() { graphic::drawFaults(cx); }
        void drawwatertable() { graphic::drawwatertable(cx); }
    } procedures{cx};
    fullRedrawInOrder(procedures, [&] { cx.picture.Cls(); });
}

} // namespace dorvik::graphic
