#pragma once
// The full redraw of a job window's picture, in the order every caller of a full redraw keeps:
// clear the surface, drawsoils, drawdepthlines, DrawGridlines, drawanchors(False), drawprofile,
// drawFaults, drawwatertable. drawsoils sets ground zero, the tieback flag and a width-limited right
// edge; drawdepthlines sets the right edge again from the job's width and places the graph frame, so it
// runs before the grid lines and before anything drawn in the graph.

namespace dorvik::jobwindow {

class frmdocument;

void fullRedraw(frmdocument& window);

} // namespace dorvik::jobwindow
