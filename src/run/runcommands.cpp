#include "run/runcommands.h"

#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/jobwindowfactory.h"
#include "run/rundriver.h"

namespace dorvik::run {

void installRunCommands()
{
    mainwindow::commandRegistry().setText(mainwindow::cmd::Run, [](const QString& action) {
        mnurun_click(mainwindow::activeDocument(), action);
    });
}

} // namespace dorvik::run
