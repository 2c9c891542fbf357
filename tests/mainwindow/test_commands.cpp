// The toolbar dispatcher, the View, Applications, Window and Help commands, and closing the main window.
#include "mainwindow_support.h"
#include "mainwindow/shared.h"
#include "mainwindow/viewrules.h"
#include "platform/testdoubles.h"
#include "support/readable.h"

#include <QAction>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <stdexcept>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;
using dorvik::testing::caseName;
using dorvik::testing::namedBy;

namespace {
// The plain redraw behind zoom, refresh and the metric switch. Clearing comes first, or it would
// wipe what the other calls have drawn. Unlike the application-type redraw it neither sets the
// caption nor starts a run.
const QStringList kRedraw = {"Cls", "drawsoils", "drawdepthlines", "DrawGridlines", "drawanchors:False",
                             "drawprofile", "drawFaults", "drawwatertable"};
}

// --- dispatcher ----------------------------------------------------------------------------------

struct KeyCase {
    const char* key;
    QStringList withJob;    // what runs with a job window open
    QStringList withoutJob; // what runs with none
};

class Dispatcher : public ::testing::TestWithParam<KeyCase> {};

// Each key is tried in two separate blocks, so the first fixture has reset the global registry and
// factory before the second one sets them up again.
TEST_P(Dispatcher, KeyRunsItsCommand)
{
    const KeyCase& c = GetParam();
    {
        MainWindowFixture f;
        f.main->tbToolBar_ButtonClick(c.key);
        EXPECT_EQ(f.log, c.withoutJob) << "without a job window";
    }
    {
        MainWindowFixture f;
        FakeJob* job = f.openJob();
        // The zoom key reads the units and the depth shown from the job; the other keys are given
        // them too, which does no harm to their logs.
        job->jobInfo["units"] = Value("English");
        job->jobInfo["depthshown"] = Value(30);
        job->setTag("/jobs/Dorvik-a.mdb");
        f.log.clear();
        f.main->tbToolBar_ButtonClick(c.key);
        EXPECT_EQ(f.log, c.withJob) << "with a job window";
    }
}

// An empty second list means the key needs an open job. Order inside a list counts: "friction" has
// to store calculate=2, then run, then open the configuration dialog, so that the dialog comes up
// on figures already run with the new setting.
INSTANTIATE_TEST_SUITE_P(
    KeyTable, Dispatcher,
    ::testing::Values(
        KeyCase{"compression", {"SetAnchorType:compression"}, {"SetAnchorType:compression"}},
        KeyCase{"tension", {"SetAnchorType:tension"}, {"SetAnchorType:tension"}},
        KeyCase{"tieback", {"SetAnchorType:tieback"}, {"SetAnchorType:tieback"}},
        KeyCase{"soilnail", {"SetAnchorType:soilnail"}, {"SetAnchorType:soilnail"}},
        KeyCase{"fileopen", {"OpenJob:open"}, {"OpenJob:open"}},
        KeyCase{"filenew", {cmd::FileNew}, {cmd::FileNew}},
        KeyCase{"customize", {cmd::ShowUserOptions}, {cmd::ShowUserOptions}},
        KeyCase{"Zoom", kRedraw, {}},
        KeyCase{"Print", {cmd::FilePrint}, {}},
        KeyCase{"showtable", {cmd::ViewTable}, {}},
        KeyCase{"Profile", {cmd::ShowProfile}, {}},
        KeyCase{"File Properties", {"commitJobInfo", cmd::ShowProperties}, {}},
        KeyCase{"Anchor Family", {"pleaserun:True", cmd::ShowConfigure}, {}},
        KeyCase{"Execute", {"mnurun_click:ALL"}, {}},
        KeyCase{"shotgun", {cmd::ShowShotgun}, {}},
        KeyCase{"preview", {cmd::FilePreview}, {}},
        KeyCase{"filesaveas", {cmd::FileSaveAs}, {}},
        KeyCase{"userload", {cmd::ShowUserLoad}, {}},
        KeyCase{"filesave", {cmd::FileSave}, {}},
        KeyCase{"friction", {"setAnchorField:calculate=2", "pleaserun:True", cmd::ShowConfigure}, {}},
        // Keys differing only in letter case, and unknown keys, run nothing.
        KeyCase{"zoom", {}, {}}, KeyCase{"FileOpen", {}, {}}, KeyCase{"Tension", {}, {}},
        KeyCase{"execute", {}, {}}, KeyCase{"", {}, {}}),
    // Keys that run nothing are named apart from the keys they differ from in letter case only.
    namedBy([](const KeyCase& c) {
        // Both lists must be empty for the prefix: "Zoom" has an empty second list only and keeps
        // its plain name, while "zoom" becomes "unknown key zoom". The prefix also gives the empty
        // key a name.
        return (c.withJob.isEmpty() && c.withoutJob.isEmpty() ? "unknown key " : "") + std::string(c.key);
    }));

TEST(DispatcherErrors, AnErrorInACommandEndsItSilently)
{
    MainWindowFixture f;
    // Replaces the logging stub, so it has to come after the fixture is built. The dispatcher must
    // catch the exception itself, since Qt does not support exceptions that leave an event
    // handler.
    commandRegistry().set(cmd::FileNew, [] { throw std::runtime_error("boom"); });
    EXPECT_NO_THROW(f.main->tbToolBar_ButtonClick("filenew"));
}

TEST(DispatcherInfo, InfoHandsTheJobPathToTheDialog)
{
    MainWindowFixture f;
    FakeJob* job = f.openJob();
    job->setTag("/jobs/Dorvik-site.mdb");
    // The shared path outlives each test, so it is emptied here; otherwise a value left by an
    // earlier test could make the check pass.
    shared().jobdatabasename.clear();
    f.main->tbToolBar_ButtonClick("File Properties");
    EXPECT_EQ(shared().jobdatabasename, "/jobs/Dorvik-site.mdb");
}

TEST(SoilEditor, OpensThroughItsCommandOnTheJobFileAndIsHarmlessUnregistered)
{
    MainWindowFixture f;
    shared().jobdatabasename.clear();
    // The fixture does not register this command, so the first call meets a missing entry and must
    // do nothing rather than throw.
    ASSERT_FALSE(commandRegistry().has(cmd::ShowSoilEdit));
    EXPECT_NO_THROW(f.main->showSoilEditor("/jobs/Dorvik-site.mdb"));
    EXPECT_TRUE(f.log.isEmpty());
    // The path is read when the command runs, not when it is registered, so the check fails unless
    // showSoilEditor stores it before it runs the command.
    commandRegistry().set(cmd::ShowSoilEdit, [&f] { f.log << cmd::ShowSoilEdit + ":" + shared().jobdatabasename; });
    f.main->showSoilEditor("/jobs/Dorvik-pier.mdb");
    EXPECT_EQ(f.log, QStringList{"frmSoilEdit.Show:/jobs/Dorvik-pier.mdb"});
}

TEST(ToolbarDoubleClick, OpensUserOptionsOnlyWithAJobWindow)
{
    MainWindowFixture f;
    // A real double click and a direct call of the handler are both tried with no job open. The
    // menu item that follows has no such condition and opens the options either way.
    QTest::mouseDClick(f.main->tbToolBar(), Qt::LeftButton, {}, QPoint(f.main->tbToolBar()->width() - 2, 2));
    f.main->tbToolBar_DblClick();
    EXPECT_TRUE(f.log.isEmpty());
    f.main->menuItem("mnuCustomize")->trigger();
    EXPECT_EQ(f.log, QStringList{cmd::ShowUserOptions});
    f.openJob();
    f.log.clear();
    f.main->tbToolBar_DblClick();
    EXPECT_EQ(f.log, QStringList{cmd::ShowUserOptions});
}

// --- View ----------------------------------------------------------------------------------------

struct ZoomCase {
    // Free text as it stands in the job, not a fixed set of values; the table tries several
    // spellings.
    const char* units;
    float factor;
    double depthshown;
    float expectedFactor;
    // In twips, at 15 to the pixel.
    int expectedHeightTwips;
};

class ZoomTable : public ::testing::TestWithParam<ZoomCase> {};

// Checks the scale rule alone first, then the same case through the window. A failure in the
// second half only points to the command, not to the rule.
TEST_P(ZoomTable, StepsTheScaleAndSetsTheHeight)
{
    const ZoomCase& c = GetParam();
    EXPECT_FLOAT_EQ(zoomFactor(c.factor, isMetricJob(Value(c.units))), c.expectedFactor);

    MainWindowFixture f;
    f.main->resize(1200, 1200);
    FakeJob* job = f.openJob();
    job->jobInfo["units"] = Value(c.units);
    job->jobInfo["depthshown"] = Value(c.depthshown);
    job->factor_ = c.factor;
    // Maximized on purpose: a maximized window cannot take a height of its own, so the zoom has to
    // restore it before it sets one.
    f.main->subWindowOf(job->widget())->showMaximized();
    f.log.clear();
    f.main->mnuzoom_click();
    EXPECT_FLOAT_EQ(job->factor(), c.expectedFactor);
    QMdiSubWindow* sub = f.main->subWindowOf(job->widget());
    EXPECT_FALSE(sub->isMaximized());
    // Rounded to the nearest pixel: 10000 twips are 666.67 and give 667, and 21360 give exactly
    // 1424.
    EXPECT_EQ(sub->height(), int(std::lround(c.expectedHeightTwips / 15.0)));
    EXPECT_EQ(f.log, kRedraw);
}

// Both unit systems step by 40. English goes up to 240 inclusive and then starts again at 40.
// Metric goes up to 360 inclusive and starts again at 160, which it also takes when the step ends
// at 120 or less. The height is factor times depth plus 1560 and 1800, but at least 10000: 160*30
// + 3360 = 8160 becomes 10000, while 296*30 + 3360 = 12240 stands.
INSTANTIATE_TEST_SUITE_P(
    EnglishAndMetric, ZoomTable,
    ::testing::Values(ZoomCase{"English", 80, 30, 120, 10000},   // 120*30+1560+1800 = 6960 -> 10000
                      ZoomCase{"English", 200, 75, 240, 21360},  // 240*75+1560+1800
                      ZoomCase{"English", 240, 75, 40, 10000},   // 280 wraps to 40
                      ZoomCase{"English", 0, 75, 40, 10000},
                      ZoomCase{"Metric", 336, 30, 160, 10000},   // 376 above 360
                      ZoomCase{"Metric", 80, 30, 160, 10000},    // 120 is at most 120
                      ZoomCase{"metric", 256, 30, 296, 12240},   // 296*30+1560+1800
                      ZoomCase{"METRIC units", 320, 30, 360, 14160},
                      ZoomCase{"Metri", 240, 30, 40, 10000},     // not metric: English steps
                      // A damaged file's depth shown is taken as the deepest the project information
                      // dialog stores: 250 ft or m.
                      ZoomCase{"English", 80, 1e308, 120, 33360},  // 120*250+1560+1800
                      ZoomCase{"English", 80, std::numeric_limits<double>::infinity(), 120, 33360},
                      ZoomCase{"Metric", 256, 1e8, 296, 77360}), // 296*250+1560+1800
    namedBy([](const ZoomCase& c) { return caseName(c.units, "factor", c.factor, "depth", c.depthshown); }));

TEST(ZoomHeightRule, DefaultDrawingTopGivesTheFloor)
{
    // Calls the height rule without a window. The third case has nothing but the fixed part, 1560
    // + 1800 = 3360, and is raised to the floor like the first.
    EXPECT_DOUBLE_EQ(zoomHeight(120, 30, 1560), 10000);
    EXPECT_DOUBLE_EQ(zoomHeight(240, 75, 1560), 21360);
    EXPECT_DOUBLE_EQ(zoomHeight(160, 0, 1560), 10000); // an empty depth shown reads 0
}

TEST(ViewCommands, WithoutAJobWindowOnlyTheirOwnMarksChange)
{
    MainWindowFixture f;
    f.main->menuItem("MnuViewMetric")->trigger();
    f.main->menuItem("mnuZoom")->trigger();
    f.main->menuItem("mnuViewRefresh")->trigger();
    // The metric mark stays off because the command ends early without a job. The two grid line
    // marks below belong to the main window and do toggle.
    EXPECT_FALSE(f.main->isChecked("MnuViewMetric"));
    EXPECT_TRUE(f.log.isEmpty());

    f.main->menuItem("mnuviewOutputGrid")->trigger();
    f.main->menuItem("mnuviewgridlines")->trigger();
    EXPECT_TRUE(f.main->isChecked("mnuviewOutputGrid"));
    EXPECT_TRUE(f.main->isChecked("mnuviewgridlines"));
    f.main->menuItem("mnuviewgridlines")->trigger();
    EXPECT_FALSE(f.main->isChecked("mnuviewgridlines"));

    // A child of a hidden window always reports itself as not visible. Without this the two checks
    // for a hidden bar would pass for the wrong reason, and the later check that the toolbar is
    // back would fail.
    f.main->show();
    f.main->menuItem("mnuViewToolbar")->trigger();
    EXPECT_FALSE(f.main->isChecked("mnuViewToolbar"));
    EXPECT_FALSE(f.main->tbToolBar()->isVisible());
    f.main->menuItem("mnuViewStatusBar")->trigger();
    EXPECT_FALSE(f.main->isChecked("mnuViewStatusBar"));
    EXPECT_FALSE(f.main->statusBar()->isVisible());
    f.main->menuItem("mnuViewToolbar")->trigger();
    EXPECT_TRUE(f.main->tbToolBar()->isVisible());
    EXPECT_TRUE(f.log.isEmpty());
}

TEST(ViewCommands, GridLinesRedrawTheActiveJob)
{
    MainWindowFixture f;
    f.openJob();
    f.log.clear();
    f.main->menuItem("mnuviewOutputGrid")->trigger();
    // Only the grid lines are drawn, not the whole sequence in kRedraw.
    EXPECT_EQ(f.log, QStringList{"DrawGridlines"});
    EXPECT_TRUE(f.main->isChecked("mnuviewOutputGrid"));
}

TEST(ViewCommands, MetricTogglesDisplayButLabelFollowsTheJobUnits)
{
    MainWindowFixture f;
    FakeJob* job = f.openJob();
    job->jobInfo["units"] = Value("Metric");
    f.log.clear();
    f.main->menuItem("MnuViewMetric")->trigger();
    EXPECT_TRUE(f.main->metricDisplay());
    f.main->menuItem("MnuViewMetric")->trigger();
    EXPECT_FALSE(f.main->metricDisplay());
    // The display has been switched on and off again by now, yet the label still says Metric: it
    // comes from the units field of the job, not from the menu mark.
    EXPECT_EQ(job->lblMetric, "Metric");
    // Each click sets the label, redraws and then runs, whichever way the mark goes, so two clicks
    // log the same ten lines twice.
    QStringList once = QStringList{"LblMetric:Metric"} + kRedraw + QStringList{"pleaserun:True"};
    EXPECT_EQ(f.log, once + once);

    job->jobInfo["units"] = Value("English");
    // A third switch turns the display back on, but with English units in the job the label reads
    // "US units".
    f.main->MnuViewMetric_Click();
    EXPECT_EQ(job->lblMetric, "US units");
}

TEST(ViewCommands, RefreshRedrawsInOrder)
{
    MainWindowFixture f;
    f.openJob();
    f.log.clear();
    f.main->menuItem("mnuViewRefresh")->trigger();
    // A refresh only redraws; there is no pleaserun line, so nothing is calculated again.
    EXPECT_EQ(f.log, kRedraw);
}

// --- Applications --------------------------------------------------------------------------------

TEST(Applications, ShotgunAndUserLoadMarksExcludeEachOther)
{
    MainWindowFixture f;
    f.main->menuItem("MnuShotgun")->trigger();
    EXPECT_FALSE(f.main->isChecked("MnuShotgun")); // nothing without a job window
    f.openJob();
    f.main->menuItem("MnuShotgun")->trigger();
    f.main->menuItem("MnuUserLoad")->trigger();
    EXPECT_FALSE(f.main->isChecked("MnuShotgun"));
    EXPECT_TRUE(f.main->isChecked("MnuUserLoad"));
    f.main->menuItem("MnuShotgun")->trigger();
    EXPECT_TRUE(f.main->isChecked("MnuShotgun"));
    EXPECT_FALSE(f.main->isChecked("MnuUserLoad"));
    // Three lines for four clicks, as the one without a job recorded nothing. The log is not
    // cleared after openJob, so this also requires that opening a job window logs nothing.
    EXPECT_EQ(f.log, QStringList({cmd::ShowShotgun, cmd::ShowUserLoad, cmd::ShowShotgun}));
}

TEST(Applications, CalculateClearsMultiGraphBeforeTheRun)
{
    MainWindowFixture f;
    f.main->setChecked("MnuViewGraphall", true);
    // Starts as true so that the test fails if the run command is never reached.
    bool markDuringRun = true;
    // Replaces the stub in order to look at the mark during the run; checking it afterwards could
    // not tell whether it was cleared before or after.
    commandRegistry().setText(cmd::Run, [&](const QString& a) {
        markDuringRun = f.main->isChecked("MnuViewGraphall");
        f.log << "run:" + a;
    });
    f.main->menuItem("MnuRun2")->trigger();
    EXPECT_FALSE(markDuringRun);
    EXPECT_EQ(f.log, QStringList{"run:ALL"});
}

TEST(Applications, CommandsNeedingAJobDoNothingWithoutOne)
{
    MainWindowFixture f;
    // All nine share one log, so the message on failure prints it to show which of them ran
    // something.
    for (const char* name : {"mnuFileProperties", "MnuAnchorFamily", "MnuShotgun", "MnuUserLoad", "MNUVIEWOPTIONS",
                             "mnuZoom", "mnuViewRefresh", "MnuViewMetric", "mnuFileClose"})
        f.main->menuItem(name)->trigger();
    EXPECT_TRUE(f.log.isEmpty()) << f.log.join(",").toStdString();
    // These three need no job, which proves that the empty log above is not due to menu items that
    // do nothing at all.
    f.main->menuItem("mnuTieback")->trigger();
    f.main->menuItem("mnufileopen")->trigger();
    f.main->menuItem("mnuFileNew")->trigger();
    EXPECT_EQ(f.log, QStringList({"SetAnchorType:tieback", "OpenJob:open", cmd::FileNew}));
}

TEST(FileMenu, RecentItemsOpenTheirCaptionAndEmptyOnesNothing)
{
    MainWindowFixture f;
    // Item 1 has no caption yet, so there is no path to open. Item 3 gets one below and passes it
    // on unchanged as the argument of OpenJob.
    f.main->menuItem("mnufileopen1")->trigger();
    EXPECT_TRUE(f.log.isEmpty());
    f.main->setRecentFileCaption(3, "/jobs/Dorvik-x.mdb");
    f.main->menuItem("mnufileopen3")->trigger();
    EXPECT_EQ(f.log, QStringList{"OpenJob:/jobs/Dorvik-x.mdb"});
}

// --- the active job window -----------------------------------------------------------------------

TEST(ActiveJob, StaysTheMdiCurrentWindowWhileAModelessDialogHasFocus)
{
    MainWindowFixture f;
    f.main->show();
    FakeJob* first = f.openJob();
    FakeJob* second = f.openJob();
    EXPECT_EQ(f.main->activeJob(), second);
    f.main->mdiArea()->setActiveSubWindow(f.main->subWindowOf(first->widget()));
    EXPECT_EQ(f.main->activeJob(), first);
    QDialog dialog(f.main.get());
    dialog.setModal(false);
    dialog.show();
    dialog.activateWindow();
    // Moves the active window to the dialog, and the events are processed so that the main window
    // has seen the change. The active job must therefore come from the MDI area and not from
    // whichever window has the focus.
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    EXPECT_EQ(f.main->activeJob(), first);
    EXPECT_EQ(f.main->ActiveForm(), first->widget());
    f.log.clear();
    f.main->mnuViewRefresh_Click();
    EXPECT_EQ(f.log, kRedraw);
}

TEST(WindowMenu, TilesAndCascadesTheJobWindows)
{
    MainWindowFixture f;
    f.main->resize(900, 700);
    f.main->show();
    FakeJob* a = f.openJob();
    FakeJob* b = f.openJob();
    QMdiSubWindow* sa = f.main->subWindowOf(a->widget());
    QMdiSubWindow* sb = f.main->subWindowOf(b->widget());
    // Taken after the window is shown and the jobs are open, so that the layout has given the area
    // its real size. Both tilings are measured against it.
    const QRect area = f.main->mdiArea()->viewport()->rect();
    f.main->menuItem("mnuWindowTileHorizontal")->trigger();
    EXPECT_EQ(sa->width(), area.width());
    EXPECT_EQ(sb->width(), area.width());
    // Horizontal tiling stacks full-width windows, so they differ in y. Vertical tiling sets
    // full-height windows side by side, so they differ in x.
    EXPECT_NE(sa->y(), sb->y());
    f.main->menuItem("mnuWindowTileVertical")->trigger();
    EXPECT_EQ(sa->height(), area.height());
    EXPECT_NE(sa->x(), sb->x());
    f.main->menuItem("mnuWindowCascade")->trigger();
    EXPECT_NE(sa->pos(), sb->pos());
}

// --- Help ----------------------------------------------------------------------------------------

class ThrowingHelp : public platform::HelpService {
public:
    // The dialog test below expects this text word for word.
    void showContents(const QString&) override { throw std::runtime_error("The help file cannot be opened."); }
    void search(const QString&, const QString&) override { throw std::runtime_error("no search"); }
    void showKey(const QString&, const QString&) override {}
};

TEST(HelpMenu, WithoutAHelpFileSaysSoUnderTheWindowCaption)
{
    MainWindowFixture f;
    platform::ScopedTestServices services;
    // The help path is shared by all tests and is emptied to be sure that none is set.
    shared().helpFile.clear();
    // The message must take its title from the window as it is now, so the test sets one it can
    // recognise.
    f.main->setWindowTitle("DORVIK Civil Construction --  Quorlex v2.0  /p");
    f.main->menuItem("mnuHelpContents")->trigger();
    f.main->menuItem("mnuHelpSearchForHelpOn")->trigger();
    ASSERT_EQ(services.messages.shown.size(), 2u);
    for (const auto& m : services.messages.shown) {
        EXPECT_EQ(m.text, "Unable to display Help Contents. There is no Help associated with this project.");
        EXPECT_EQ(m.icon, platform::Icon::Information);
        EXPECT_EQ(m.title, "DORVIK Civil Construction --  Quorlex v2.0  /p");
    }
    // The viewer must not be called at all when there is no help file.
    EXPECT_TRUE(services.help.calls.isEmpty());
}

TEST(HelpMenu, ContentsAndSearchCallTheViewer)
{
    MainWindowFixture f;
    platform::ScopedTestServices services;
    shared().helpFile = "/p/anchor.hlp";
    f.main->menuItem("mnuHelpContents")->trigger();
    f.main->menuItem("mnuHelpSearchForHelpOn")->trigger();
    // The search line ends in a colon because the text searched for is empty.
    EXPECT_EQ(services.help.calls, QStringList({"contents:/p/anchor.hlp", "search:/p/anchor.hlp:"}));
    EXPECT_TRUE(services.messages.shown.empty());
    // Put back to empty because the path outlives the fixture, and a later test would find it.
    shared().helpFile.clear();
}

TEST(HelpMenu, AViewerErrorIsShownWithOnlyOk)
{
    MainWindowFixture f;
    platform::ScopedTestServices services;
    ThrowingHelp throwing;
    // Only the help service is exchanged, and only after the test doubles are in place, so the
    // message double still records what the error leads to.
    platform::services().help = &throwing;
    shared().helpFile = "/p/anchor.hlp";
    f.main->menuItem("mnuHelpContents")->trigger();
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text, "The help file cannot be opened.");
    EXPECT_EQ(services.messages.shown[0].buttons, platform::Buttons::Ok);
    // No title here, unlike the message about a missing help file, which carries the window
    // caption.
    EXPECT_TRUE(services.messages.shown[0].title.isEmpty());
    shared().helpFile.clear();
}

TEST(HelpMenu, AboutAndWebItems)
{
    MainWindowFixture f;
    platform::ScopedTestServices services;
    f.main->menuItem("mnuHelpAbout")->trigger();
    ASSERT_EQ(services.messages.shown.size(), 1u);
    // Only the start is compared; what follows the version number is left open.
    EXPECT_TRUE(services.messages.shown[0].text.startsWith("Version 2.5.1 "));
    EXPECT_EQ(services.messages.shown[0].buttons, platform::Buttons::Ok);
    EXPECT_TRUE(services.messages.shown[0].title.isEmpty());
    // The number in brackets is part of the item's name. Each item passes its own address to the
    // browser command.
    f.main->menuItem("mnuviewwebbrowser(1)")->trigger();
    f.main->menuItem("mnuviewwebbrowser(2)")->trigger();
    EXPECT_EQ(f.log, QStringList({"frmBrowser.Show:http://www.quorlex.example",
                                  "frmBrowser.Show:http://www.dorvik.example"}));
}

// --- closing -------------------------------------------------------------------------------------

TEST(Exit, EveryJobWindowClosesAsTheActiveOneThenPlacementIsWritten)
{
    MainWindowFixture f;
    f.main->show();
    FakeJob* a = f.openJob();
    FakeJob* b = f.openJob();
    QStringList activeAtClose;
    for (FakeJob* j : {a, b}) {
        QWidget* w = j->widget();
        // w is captured by value because it ends with each turn of the loop, while the callback
        // runs later, during the exit.
        j->fakeWidget()->onClose = [&, w] { activeAtClose << (f.main->ActiveForm() == w ? "self" : "other"); };
    }
    f.main->menuItem("mnuFileExit")->trigger();
    // Two entries show that both windows were asked, and "self" that each was made the active one
    // before its close event arrived. The second window was active at the start, so the first can
    // only pass if the exit activates it.
    EXPECT_EQ(activeAtClose, QStringList({"self", "self"}));
    EXPECT_TRUE(f.main->mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(f.main->isVisible());
    // Opens the file the fixture chose for the placement. Finding the key is enough; its value
    // depends on the desktop.
    QSettings s(f.dir.filePath("placement.ini"), QSettings::IniFormat);
    EXPECT_TRUE(s.contains("Settings/MainLeft"));
}

// Windows are closed in the order they were opened and the first refusal ends the exit: a is gone,
// b refuses, and c stays open.
TEST(Exit, ACancelledJobWindowKeepsTheProgramOpenAndWritesNothing)
{
    MainWindowFixture f;
    f.main->show();
    FakeJob* a = f.openJob();
    FakeJob* b = f.openJob();
    FakeJob* c = f.openJob();
    b->fakeWidget()->refuse = true;
    f.main->close();
    EXPECT_TRUE(f.main->isVisible());
    const auto subs = f.main->mdiArea()->subWindowList();
    // An assertion that stops the test, since the two lines below index the list.
    ASSERT_EQ(subs.size(), 2);
    EXPECT_EQ(subs[0]->widget(), b->widget());
    EXPECT_EQ(subs[1]->widget(), c->widget());
    (void)a;
    QSettings s(f.dir.filePath("placement.ini"), QSettings::IniFormat);
    // The placement is written only when the exit goes through, so a cancelled one leaves no key.
    EXPECT_FALSE(s.contains("Settings/MainLeft"));
}

TEST(FileClose, ClosesOnlyTheActiveJobWindow)
{
    MainWindowFixture f;
    f.main->show();
    FakeJob* a = f.openJob();
    f.openJob();
    // The job opened last is the active one, so the first is activated to show that the command
    // follows the active window and not the newest.
    f.main->mdiArea()->setActiveSubWindow(f.main->subWindowOf(a->widget()));
    f.main->menuItem("mnuFileClose")->trigger();
    // Lets Qt finish whatever the close left in the event queue before the windows are counted.
    QApplication::processEvents();
    ASSERT_EQ(f.main->mdiArea()->subWindowList().size(), 1);
    // The fixture's list still has both jobs, as it counts the ones made; the main window's own
    // list has dropped the closed one.
    EXPECT_EQ(f.jobs.size(), 2u);
    EXPECT_EQ(f.main->jobWindows().size(), 1u);
}
