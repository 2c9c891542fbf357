#pragma once
// The full redraw of a job picture, written once for every caller: clear the surface, drawsoils,
// drawdepthlines, DrawGridlines, drawanchors(False), drawprofile, drawFaults, drawwatertable.
// drawsoils sets ground zero, the tieback flag and a width-limited right edge; drawdepthlines sets the
// right edge again from the job's width and places the graph frame, so it runs before the grid lines
// and before anything drawn in the graph. `Picture` is anything with the seven drawing procedures by
// their names (the job window, the main window's view of it, the drawing context's adapter).

namespace dorvik::graphic {

template <class Picture, class Clear>
void fullRedrawInOrder(Picture& p, Clear clear)
{
    clear();
    p.drawsoils();
    p.drawdepthlines();
    p.DrawGridlines();
    p.drawanchors(false);
    p.drawprofile();
    p.drawFaults();
    p.drawwatertable();
}

} // namespace dorvik::graphic
