/*
 * Binds three command ids in the main window's command registry to callbacks that open the
 * configure dialogs, and removes the same three ids again. An id added to the installer needs its
 * counterpart in the uninstaller, or it stays registered.
 */
#include "configure/configurecommands.h"

#include "configure/frmconfigure.h"
#include "configure/frmoptions.h"
#include "configure/frmsoilnail.h"
#include "mainwindow/frmmain.h"

namespace dorvik::configure {

void installConfigureCommands()
{
    mainwindow::commandRegistry().set(mainwindow::cmd::ShowConfigure, [] { showConfigure(); });
    mainwindow::commandRegistry().set(mainwindow::cmd::ShowSoilNail, [] { showSoilNail(); });
    mainwindow::commandRegistry().set(mainwindow::cmd::ShowCatalogueOptions, [] { showCatalogueOptions(); });
}

void uninstallConfigureCommands()
{
    mainwindow::commandRegistry().remove(mainwindow::cmd::ShowConfigure);
    mainwindow::commandRegistry().remove(mainwindow::cmd::ShowSoilNail);
    mainwindow::commandRegistry().remove(mainwindow::cmd::ShowCatalogueOptions);
}

} // namespace dorvik::configure
