/*
 * Binds five main-window commands to functions that look up the active job window when the command
 * fires, not at installation, and undoes this on removal.
 */
#include "run/runcommands.h"

#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/jobwindowfactory.h"
#include "run/displaystate.h"
#include "run/graphphase.h"
#include "run/graphview.h"
#include "run/rundriver.h"

namespace dorvik::run {

void installRunCommands()
{
    mainwindow::CommandRegistry& registry = mainwindow::commandRegistry();
    // The action word passes through unchanged because the run picks its steps from it: "TABLE"
    // ends after the result table. Without an active window the run returns at once.
    registry.setText(mainwindow::cmd::Run, [](const QString& action) {
        mnurun_click(mainwindow::activeDocument(), action);
    });
    registry.set(mainwindow::cmd::ViewTable, [] { MnuViewTable_Click(mainwindow::activeDocument()); });
    registry.set(mainwindow::cmd::ShowProfile, [] { mnuShowProfile_click(mainwindow::activeDocument()); });
    registry.set(mainwindow::cmd::ViewGraph, [] { MnuViewGraph_Click(mainwindow::activeDocument()); });
    registry.set(mainwindow::cmd::ViewGraphall, [] { MnuViewGraphall_Click(mainwindow::activeDocument()); });
    installGraphPhase();
}

void uninstallRunCommands()
{
    mainwindow::CommandRegistry& registry = mainwindow::commandRegistry();
    // Keep in step with the commands set at installation.
    for (const QString& name : {mainwindow::cmd::Run, mainwindow::cmd::ViewTable, mainwindow::cmd::ShowProfile,
                                mainwindow::cmd::ViewGraph, mainwindow::cmd::ViewGraphall})
        registry.remove(name);
    // With this member empty, a graph run skips the curves but still does its closing steps.
    runPhases().graphPhase = nullptr;
}

} // namespace dorvik::run
