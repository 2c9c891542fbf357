#include "configure/configurecommands.h"

#include "configure/frmconfigure.h"
#include "mainwindow/frmmain.h"

namespace dorvik::configure {

void installConfigureCommands()
{
    mainwindow::commandRegistry().set(mainwindow::cmd::ShowConfigure, [] { showConfigure(); });
}

void uninstallConfigureCommands()
{
    mainwindow::commandRegistry().remove(mainwindow::cmd::ShowConfigure);
}

} // namespace dorvik::configure
