// The program: builds the application, makes sure the program folder holds its files, installs the
// desktop services and starts through the start-up window, which hands over to the main window.
#include "data/datacontrol.h"
#include "data/programfolder.h"
#include "inputdialogs/inputdialogcommands.h"
#include "mainwindow/applicationtype.h"
#include "mainwindow/frmfrontend.h"
#include "mainwindow/jobfilesetup.h"
#include "mainwindow/jobwindowfactory.h"
#include "mainwindow/shared.h"
#include "platform/qt/helpviewer.h"
#include "platform/qt/knownfonts.h"
#include "platform/qt/qtprinter.h"
#include "platform/qt/qtservices.h"
#include "reports/reportcommands.h"
#include "printing/printcommands.h"
#include "run/runcommands.h"
#include "userload/frmuserload.h"
#include "userload/userloadreportcommand.h"
#include "shotgun/shotguncommands.h"
#include "configure/configurecommands.h"
#include "inputdialogs/projectdialogcommands.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("dorvik");
    QApplication::setApplicationDisplayName("Quorlex");
    // Ties the windows to the installed menu entry dorvik.desktop (its name and icon in the task bar).
    QApplication::setDesktopFileName("dorvik");
    dorvik::platform::installKnownFonts();
    dorvik::platform::QtServices services;
    dorvik::platform::QtHelpViewer help;
    dorvik::platform::services().help = &help;
    dorvik::platform::QtPrinter printer;
    dorvik::platform::services().printer = &printer;
    try {
        dorvik::data::ensureProgramFolder();
    } catch (const dorvik::data::DataError& e) {
        QMessageBox::critical(nullptr, "Quorlex", e.message());
        return 1;
    }
    // A missing help file is reported by the Help menu when it is asked for.
    dorvik::mainwindow::ensureHelpFile();
    dorvik::mainwindow::installJobWindows();
    dorvik::mainwindow::installJobFiles();
    dorvik::mainwindow::installApplicationTypeSwitch();
    dorvik::run::installRunCommands();
    dorvik::userload::installUserLoadCommands();
    dorvik::userload::installUserLoadReportCommands();
    dorvik::shotgun::installShotgunCommands();
    dorvik::configure::installConfigureCommands();
    dorvik::inputdialogs::installProjectDialogCommands();
    dorvik::inputdialogs::installInputDialogCommands();
    dorvik::reports::installReportsCommands();
    dorvik::printing::installPrintingCommands();
    if (!dorvik::mainwindow::Main())
        return 1;
    const int rc = app.exec();
    // The report windows go before the application does.
    dorvik::reports::uninstallReportsCommands();
    dorvik::userload::unloadUserLoadReport();
    dorvik::platform::services().help = nullptr;
    dorvik::platform::services().printer = nullptr;
    return rc;
}
