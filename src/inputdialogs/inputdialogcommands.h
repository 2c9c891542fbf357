#pragma once
// Hands the input dialogs to the rest of the program: the soil-layer editor as the command the job
// window runs on the active job window, and the soft-soil warning as the run's closing step.

namespace dorvik::inputdialogs {

void installInputDialogCommands();
void uninstallInputDialogCommands();

} // namespace dorvik::inputdialogs
