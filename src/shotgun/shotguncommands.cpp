/*
 * Plugs the shotgun window and its report into three shared slots: a command, a run phase and the
 * report hooks. Uninstalling empties those slots before it destroys the report and the window, so
 * none of them can call into either afterwards.
 */
#include "shotgun/shotguncommands.h"

#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"
#include "run/rundriver.h"
#include "shotgun/frmshotgun.h"
#include "shotgun/shotgunreport.h"

namespace dorvik::shotgun {

void installShotgunCommands()
{
    mainwindow::commandRegistry().set(mainwindow::cmd::ShowShotgun, [] { FrmShotgun::showShared(); });
    run::runPhases().shotgunAngle = [] { return FrmShotgun::currentShotgunAngle(); };
    shotgunReportHooks() = {&previewShotgunReport, &printShotgunReport};
}

void uninstallShotgunCommands()
{
    mainwindow::commandRegistry().remove(mainwindow::cmd::ShowShotgun);
    run::runPhases().shotgunAngle = {};
    shotgunReportHooks() = {};
    unloadShotgunReport();
    delete FrmShotgun::instance();
}

} // namespace dorvik::shotgun
