// The application-type switch step by step on a stand-in job window: what it writes, draws and shows
// in which order, for a switch into a soil-nail wall from the toolbar and one out of it from the menu.
#include "mainwindow_support.h"
#include "mainwindow/applicationtype.h"
#include "mainwindow/shared.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

// The full redraw that both switches expect in the middle of their sequence. The current anchor is
// not drawn in it (False), and the run comes last.
const QStringList kRedraw = {"setcaption", "Cls", "drawsoils", "drawdepthlines", "DrawGridlines", "drawanchors:False",
                             "drawprofile", "drawFaults", "drawwatertable", "pleaserun:True"};

// The writes that put all eight anchors back to a start state: row 0 gets the given length, a 90
// degree angle and no datum depth, rows 1 to 7 only a zero length. resetRows(10) gives nine lines,
// ending with the move back to the first anchor.
QStringList resetRows(int firstLength)
{
    QStringList out{QStringLiteral("setAnchorFieldsAt:0:extensionlength=%1,installangle=90,datumdepth=0").arg(firstLength)};
    for (int r = 1; r < 8; ++r)
        out << QStringLiteral("setAnchorFieldsAt:%1:extensionlength=0").arg(r);
    return out << "moveFirstAnchor";
}

// Expected only for a switch into a soil-nail wall: calculate becomes 0 in every row, then the
// caption is set again.
QStringList bearingOnly()
{
    QStringList out;
    for (int r = 0; r < 8; ++r)
        out << QStringLiteral("setAnchorFieldsAt:%1:calculate=0").arg(r);
    return out << "moveFirstAnchor"
               << "setcaption";
}

struct SwitchFixture : MainWindowFixture {
    FakeJob* job = nullptr;
    explicit SwitchFixture(const char* units)
    {
        // Has to follow the base constructor, which registered a SetAnchorType that only logs its
        // name. The real switch takes its place here.
        installApplicationTypeSwitch();
        // The line includes the shared job path as it stands when the dialog opens, so the test
        // also proves that the path was set beforehand.
        commandRegistry().set(cmd::ShowSoilNail, [this] { log << "FrmSoilNail:" + shared().jobdatabasename; });
        job = openJob();
        job->setTag("/jobs/Dorvik-wall.mdb");
        job->jobInfo["units"] = Value(units);
        job->soilGridShown = true;
        log.clear();
    }
};

TEST(ApplicationTypeSteps, KestraneFromTheToolbarResetsWithoutDrawingTheCurrentAnchorAndOpensTheWallDialog)
{
    SwitchFixture f("English");
    f.main->setButtonPressed("tension", true);
    f.main->toolbarButton("soilnail")->trigger();
    // The English wall starts with a length of 10. The second pleaserun:True comes after the
    // dialog, so the figures are run again once it returns.
    const QStringList expected = QStringList{"setJobInfoField:anchortype=soilnail"} + resetRows(10) + kRedraw
                                 + QStringList{"showHorizontalDatum:1:Datum Depth\\Horz:"} + bearingOnly()
                                 + QStringList{"setPointGridsVisible:0", "FrmSoilNail:/jobs/Dorvik-wall.mdb",
                                               "pleaserun:True"};
    EXPECT_EQ(f.log, expected);
}

// Leaving the wall writes no calculate fields and opens no dialog, but it draws the current anchor
// (True) after the datum label changes.
TEST(ApplicationTypeSteps, TensionFromTheMenuOnAMetricWallLeavesAThreeMetreAnchor)
{
    // Upper case and trailing text still count as metric, hence the first length of 3 instead of
    // 10.
    SwitchFixture f("METRIC units");
    f.main->setButtonPressed("soilnail", true);
    f.main->menuItem("mnuTension")->trigger();
    const QStringList expected = QStringList{"setJobInfoField:anchortype=tension"} + resetRows(3) + kRedraw
                                 + QStringList{"showHorizontalDatum:0:Datum Depth:", "drawanchors:True",
                                               "setPointGridsVisible:0", "pleaserun:True"};
    EXPECT_EQ(f.log, expected);
    EXPECT_TRUE(f.main->menuItem("MnuShotgun")->isEnabled());
}

TEST(ApplicationTypeSteps, OnlyTheFourKeysSwitch)
{
    SwitchFixture f("English");
    f.main->setButtonPressed("tension", true);
    // The keys are matched exactly: "Tieback" with a capital is no key, and neither is an empty
    // string. Both must leave the log empty and the pressed button as it was.
    SetAnchorType(*f.main, "Tieback");
    SetAnchorType(*f.main, "");
    EXPECT_TRUE(f.log.isEmpty()) << f.log.join(",").toStdString();
    EXPECT_TRUE(f.main->buttonPressed("tension"));
}

} // namespace
