#pragma once
// The application-type switch of the main window: the Applications menu items "&Compression",
// "&Tension", "&Tieback" and "&Kestrane", the four type buttons of the toolbar and the open routine (for
// a fresh job made while "soilnail" is pressed) all run `SetAnchorType` with a type key. It keeps the
// pressed type button and the commands a type cannot use in step with the active job, stores the type,
// resets the anchors a change to or from a soil-nail wall implies, adjusts the datum fields and the
// point grids, redraws, marks the results stale and, for a soil-nail wall, opens its layout dialog.

#include <QString>
#include <QStringList>

namespace dorvik::mainwindow {

class frmMain;

// The four application-type keys as stored in JobInfo `anchortype`, in menu and toolbar order.
const QStringList& applicationTypeKeys();

// The switch to type `key` on the main window's active job window; a text that is not one of the four
// keys changes nothing.
void SetAnchorType(frmMain& main, const QString& key);

// Registers the switch under its name in the command registry (it acts on frmMain::instance()).
void installApplicationTypeSwitch();
void uninstallApplicationTypeSwitch();

} // namespace dorvik::mainwindow
