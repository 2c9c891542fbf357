// The three dialogs in the real program: Applications > "&Info" opens the project information on the
// active job, File > "Customize" the user options, the Help menu's web sites a browser window; closing a
// job window stops and closes its voice note.
#include "inputdialogs/projectdialogcommands.h"

#include "inputdialogs/browser.h"
#include "inputdialogs/projectinformation.h"
#include "inputdialogs/useroptions.h"
#include "jobwindow/frmdocument.h"
#include "mainwindow/jobfilenames.h"
#include "mainwindow/jobs/realmainwindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

// Finds the first visible top-level widget of the given dialog type, or nullptr when there is
// none. Hidden widgets are passed over, so a dialog that has been closed but not yet destroyed
// counts as gone.
template <class Dialog>
Dialog* openDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

class ProjectDialogsInTheProgram : public RealMainWindow {
protected:
    void installMoreCommands() override { inputdialogs::installProjectDialogCommands(); }
    void uninstallMoreCommands() override { inputdialogs::uninstallProjectDialogCommands(); }

    // Opens a job through File > Open: the path of the freshly made job is queued as the file
    // dialog's answer before the menu handler runs. The result is whatever job window is active
    // afterwards, so callers check it for null.
    jobwindow::frmdocument* openJob(const QString& name)
    {
        const QString path = program.makeJob(name);
        services.fileDialogs.script = {path};
        main->mnufileopen_Click();
        settle();
        return activeDocument();
    }
};

TEST_F(ProjectDialogsInTheProgram, InfoEditsTheActiveJobAndTheJobWindowShowsIt)
{
    main->menuItem("mnuFileProperties")->trigger();
    settle();
    EXPECT_EQ(openDialog<inputdialogs::frmproperties>(), nullptr); // no job window: nothing opens

    jobwindow::frmdocument* job = openJob("info");
    ASSERT_NE(job, nullptr);
    // The path is kept because the checks below read the job file itself, apart from what the
    // window shows.
    const QString path = job->Tag;
    main->menuItem("mnuFileProperties")->trigger();
    settle();
    auto* d = openDialog<inputdialogs::frmproperties>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->MMNote->FileName, voiceNotePath(path));
    d->TxtJobname->setText("Harbour pier");
    // Option1 is the metric choice. Saving has to carry it to three places checked below: the
    // units in the file, the main window's display switch and the job window's scale of 256.
    d->Option1->click();
    d->cmdsave->click();
    settle();
    EXPECT_EQ(openDialog<inputdialogs::frmproperties>(), nullptr);
    EXPECT_EQ(dorvik::testing::fileField(path, "JobInfo", "jobname").toText(), "Harbour pier");
    EXPECT_EQ(dorvik::testing::fileField(path, "JobInfo", "units").toText(), "Metric");
    EXPECT_TRUE(main->metricDisplay());
    EXPECT_EQ(job->factor, 256);
    EXPECT_EQ(job->TxtJobname->text(), "Harbour pier");
}

TEST_F(ProjectDialogsInTheProgram, ClosingAJobWindowClosesItsVoiceNote)
{
    jobwindow::frmdocument* job = openJob("voice");
    ASSERT_NE(job, nullptr);
    // Worked out before the close, because the job window may no longer exist when the sound calls
    // are checked.
    const QString note = voiceNotePath(job->Tag);
    services.messages.script = {platform::Answer::No}; // do not save
    main->mnuFileClose_Click();
    settle();
    EXPECT_EQ(windows(), 0);
    EXPECT_TRUE(services.sound.noteCalls.contains("close:" + note));
}

TEST_F(ProjectDialogsInTheProgram, CustomizeOpensTheOneUserOptionsDialog)
{
    main->menuItem("mnuCustomize")->trigger();
    settle();
    auto* d = openDialog<inputdialogs::frmUser>();
    ASSERT_NE(d, nullptr);
    // A second request while the dialog is open must lead to the same object, which the pointer
    // comparison below checks.
    main->menuItem("mnuCustomize")->trigger();
    settle();
    EXPECT_EQ(openDialog<inputdialogs::frmUser>(), d);
    // Hiding all the buttons is followed by OK, and the toolbar is looked at after the dialog has
    // gone.
    d->CmdHideAll->click();
    d->cmdOK->click();
    settle();
    EXPECT_EQ(openDialog<inputdialogs::frmUser>(), nullptr);
    EXPECT_FALSE(main->toolbarButton("customize")->isVisible());
    EXPECT_FALSE(main->toolbarButton("File Properties")->isVisible());
}

TEST_F(ProjectDialogsInTheProgram, TheHelpMenuOpensAWebSiteInANewBrowserWindow)
{
    QStringList desktop;
    auto saved = inputdialogs::TextBrowserControl::desktopOpener();
    // The opener is a replaceable function shared by the browser controls. Here it records
    // addresses in a local list, so the test starts no real browser and can count the requests.
    inputdialogs::TextBrowserControl::desktopOpener() = [&](const QString& a) { desktop << a; };
    main->menuItem("mnuviewwebbrowser(1)")->trigger();
    settle();
    auto* b = openDialog<inputdialogs::frmBrowser>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->StartingAddress, frmMain::webAddress(1));
    EXPECT_EQ(b->addressList(), QStringList{frmMain::webAddress(1)});
    EXPECT_EQ(desktop, QStringList{frmMain::webAddress(1)});
    b->close();
    settle();
    // The recording function refers to the local list, so the saved opener takes its place again
    // before that list ends.
    inputdialogs::TextBrowserControl::desktopOpener() = saved;
}

} // namespace
