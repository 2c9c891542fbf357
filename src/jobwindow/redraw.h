#pragma once
// The full redraw of a job window's picture (View > Refresh and the like), in the order of
// graphic/redraworder.h.

namespace dorvik::jobwindow {

class frmdocument;

void fullRedraw(frmdocument& window);

} // namespace dorvik::jobwindow
