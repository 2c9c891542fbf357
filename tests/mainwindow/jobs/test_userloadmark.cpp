// The User Load mark of the main window (Applications > "&User Load") kept in the job of every open
// job window, where the ratings read it: set by User Load, cleared by Shotgun, given to a job window
// opened while it is set.
#include "realmainwindow.h"

#include "jobwindow/frmdocument.h"
#include "mainwindow/jobwindowfactory.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

class UserLoadMark : public RealMainWindow {
protected:
    static bool inUse(jobwindow::frmdocument* w) { return w->job.mainWindow.userLoadInUse; }
};

} // namespace

TEST_F(UserLoadMark, EveryOpenJobFollowsTheMark)
{
    main->isjustopened = true;
    main->mnufileopen_Click();
    settle();
    jobwindow::frmdocument* first = activeDocument();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(inUse(first));

    main->menuItem("MnuUserLoad")->trigger();
    EXPECT_TRUE(main->isChecked("MnuUserLoad"));
    EXPECT_TRUE(inUse(first));

    // A job opened while the mark is set is rated with it as well.
    services.fileDialogs.script = {dir.filePath("Site 8")};
    main->menuItem("mnuFileNew")->trigger();
    settle();
    jobwindow::frmdocument* second = activeDocument();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_TRUE(inUse(second));

    main->menuItem("MnuShotgun")->trigger();
    EXPECT_FALSE(main->isChecked("MnuUserLoad"));
    EXPECT_FALSE(inUse(first));
    EXPECT_FALSE(inUse(second));
}
