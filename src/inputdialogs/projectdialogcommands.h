#pragma once
// Hands the main window's project information command ("frmproperties.Show": Applications > "&Info"
// and the Info button), its user options ("frmUser.Show": File > "Customize", the Customize button, a
// double-click on the toolbar) and its web-browser windows ("frmBrowser.Show": the Help menu's two
// web sites) to their dialogs.

namespace dorvik::inputdialogs {

void installProjectDialogCommands();
void uninstallProjectDialogCommands();

} // namespace dorvik::inputdialogs
