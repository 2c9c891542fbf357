#pragma once
// Add Anchor: fills the first free slot of the Anchors table with a copy of the last anchor in use
// (or with a default anchor when none is in use), lets a picture of an anchor drop into the job
// picture, plays the add-anchor sound when the user wants sound effects, draws the new anchor and marks
// the results stale.

#include "engine/jobcontext.h"

namespace dorvik::jobwindow {

class frmdocument;

// The data part: fills the free slot and leaves Anchors on it. Returns the 0-based position of the
// filled record, or -1 when the first eight records are all in use (Anchors is then past the records
// it looked at).
int addAnchorRecord(engine::JobContext& job);

// ImbAnchorBox_Click, the "Add Anchor" control of the job window.
void ImbAnchorBox_Click(frmdocument& window);

} // namespace dorvik::jobwindow
