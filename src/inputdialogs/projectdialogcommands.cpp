/*
 * Registers three commands that open dialogs and removes them again. Project information and the
 * browser get a new object per call, while user options share one dialog through userOptions().
 * Uninstalling also deletes that shared dialog if it is still open.
 */
#include "inputdialogs/projectdialogcommands.h"

#include "inputdialogs/browser.h"
#include "inputdialogs/projectinformation.h"
#include "inputdialogs/useroptions.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/jobwindowfactory.h"
#include "mainwindow/shared.h"

#include <QPointer>

namespace dorvik::inputdialogs {

namespace {

// The one user options dialog, while it is open.
QPointer<frmUser>& userOptions()
{
    // The QPointer turns null when the dialog is deleted, which is how the next command knows to
    // create a new one.
    static QPointer<frmUser> dialog;
    return dialog;
}

} // namespace

void installProjectDialogCommands()
{
    mainwindow::CommandRegistry& registry = mainwindow::commandRegistry();
    registry.set(mainwindow::cmd::ShowProperties, [] {
        jobwindow::frmdocument* job = mainwindow::activeDocument();
        if (!job)
            return;
        // A new dialog for each opening; it deletes itself when it closes.
        auto* dialog = new frmproperties(job, mainwindow::shared().jobdatabasename, mainwindow::frmMain::instance());
        dialog->open();
    });
    registry.set(mainwindow::cmd::ShowUserOptions, [] {
        mainwindow::frmMain* main = mainwindow::frmMain::instance();
        if (!main)
            return;
        // Must stay a reference: the new dialog assigned below has to land in the shared pointer,
        // not in a copy.
        QPointer<frmUser>& dialog = userOptions();
        if (!dialog)
            dialog = new frmUser(*main, [] { return mainwindow::activeDocument(); }, main);
        dialog->open();
    });
    registry.setText(mainwindow::cmd::ShowBrowser, [](const QString& address) {
        auto* browser = new frmBrowser;
        browser->StartingAddress = address;
        browser->Form_Load();
    });
}

void uninstallProjectDialogCommands()
{
    mainwindow::CommandRegistry& registry = mainwindow::commandRegistry();
    for (const QString& name : {mainwindow::cmd::ShowProperties, mainwindow::cmd::ShowUserOptions, mainwindow::cmd::ShowBrowser})
        registry.remove(name);
    // The condition is false for a null pointer; after the delete the QPointer is null again,
    // ready for another installation.
    if (QPointer<frmUser>& dialog = userOptions())
        delete dialog.data();
}

} // namespace dorvik::inputdialogs
