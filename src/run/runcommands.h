#pragma once
// Hands the main window's Calculate command (menu, toolbar and the job window's "CALCULATE NOW") and
// the display-state commands View > "&Table" and View > "&Profile" and the graph commands View >
// "&Graph" and View > "Multi-Graph" to the run, acting on the active job window; installs the run's
// graph phase.

namespace dorvik::run {

void installRunCommands();
void uninstallRunCommands();

} // namespace dorvik::run
