#include "shotgun/shotguncommands.h"

#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"
#include "run/rundriver.h"
#include "shotgun/frmshotgun.h"

namespace dorvik::shotgun {

void installShotgunCommands()
{
    mainwindow::commandRegistry().set(mainwindow::cmd::ShowShotgun, [] { FrmShotgun::showShared(); });
    run::runPhases().shotgunAngle = [] { return FrmShotgun::currentShotgunAngle(); };
}

void uninstallShotgunCommands()
{
    mainwindow::commandRegistry().remove(mainwindow::cmd::ShowShotgun);
    run::runPhases().shotgunAngle = {};
    delete FrmShotgun::instance();
}

} // namespace dorvik::shotgun
