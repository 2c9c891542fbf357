/*
 * Puts two callbacks that open these dialogs into the command registry and the run's phases, and
 * takes them out again.
 */
#include "inputdialogs/inputdialogcommands.h"

#include "inputdialogs/frmsoiledit.h"
#include "inputdialogs/frmsoilwarning.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/jobwindowfactory.h"
#include "run/rundriver.h"

namespace dorvik::inputdialogs {

void installInputDialogCommands()
{
    mainwindow::commandRegistry().set(mainwindow::cmd::ShowSoilEdit, [] {
        // Looked up each time the command runs, so it follows the active window; without one
        // nothing opens.
        if (jobwindow::frmdocument* window = mainwindow::activeDocument())
            frmSoilEdit::Show(*window);
    });
    run::runPhases().softSoilWarning = [](jobwindow::frmdocument& window) { FrmSoilWarning::showFor(window); };
}

void uninstallInputDialogCommands()
{
    mainwindow::commandRegistry().remove(mainwindow::cmd::ShowSoilEdit);
    run::runPhases().softSoilWarning = nullptr;
}

} // namespace dorvik::inputdialogs
