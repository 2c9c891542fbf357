#include "graphic/drawing.h"

#include "graphic/pictureitems.h"

namespace dorvik::graphic {

DrawingContext::DrawingContext(engine::JobContext& j, PictureVars v, PictureModel& p, WindowControls& c,
                               const QString& folder)
    : job(j), vars(v), picture(p), controls(c), programFolder(folder)
{
    declareDrawingItems(picture);
    applyPictureDesign(picture, programFolder);
}

void fullRedraw(DrawingContext& cx)
{
    cx.picture.Cls();
    drawsoils(cx);
    drawdepthlines(cx);
    DrawGridlines(cx);
    drawanchors(cx, false);
    drawprofile(cx);
    drawFaults(cx);
    drawwatertable(cx);
}

} // namespace dorvik::graphic
