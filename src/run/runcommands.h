#pragma once
// Hands the main window's Calculate command (menu, toolbar and the job window's "CALCULATE NOW") to
// the run driver, acting on the active job window.

namespace dorvik::run {

void installRunCommands();

} // namespace dorvik::run
