#pragma once
// Hands the main window's Product Series command (the menu item and the toolbar's Series and Friction
// keys) to the anchor configuration dialog, on the active job window's current anchor, and the soil-nail
// switch to the wall layout dialog, and the developer mode's "PLATE OPTIONS" to the catalogue dialog.

namespace dorvik::configure {

void installConfigureCommands();
void uninstallConfigureCommands();

} // namespace dorvik::configure
