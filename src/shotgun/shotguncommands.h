#pragma once
// Hands Applications > "&Shotgun" (and the toolbar's "shotgun") to the shotgun window, and gives the
// calculation run the angle of the window's current graph row for a run whose action holds "SHOTGUN".

namespace dorvik::shotgun {

void installShotgunCommands();
void uninstallShotgunCommands();

} // namespace dorvik::shotgun
