#pragma once
// Process-wide values that the start-up code and the main window set and the rest of the program reads:
// the program folder, the application's help-file setting, the path handed to dialogs that bind their
// own data controls, and the start-up window's once-only flag.

#include <QString>

namespace dorvik::mainwindow {

struct SharedState {
    QString programpath;      // the program folder, no trailing separator
    bool frontendshown = false;
    float covermousex = 0.0f; // last mouse place across a job window's depth cover
    float covermousey = 0.0f; // last mouse height over a job window's depth cover
    QString jobdatabasename;  // job file a dialog is about to bind
    QString helpFile;         // the file the help viewer opens; empty = no help for this program
};

SharedState& shared();

// The program folder's help file, "anchor.hlp".
QString programHelpFile();

} // namespace dorvik::mainwindow

namespace dorvik::mainwindow {
// Copies the shipped help file into the program folder when the folder has none. False when there is
// no help file to copy or the copy fails (the Help menu then reports the missing file).
bool ensureHelpFile();
} // namespace dorvik::mainwindow
