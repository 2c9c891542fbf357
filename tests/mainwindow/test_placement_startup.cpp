// The main window's placement between runs, its load, and the start-up window's first-run sequence.
#include "mainwindow_support.h"
#include "mainwindow/frmfrontend.h"
#include "mainwindow/shared.h"
#include "data/datacontrol.h"
#include "data/programfolder.h"
#include "platform/testdoubles.h"
#include "support/fixtures.h"
#include "support/readable.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;
using dorvik::testing::namedBy;

// --- placement -----------------------------------------------------------------------------------

TEST(Placement, EmptySettingsGiveTheDefaults)
{
    app();
    QTemporaryDir dir;
    // The file does not exist yet, so each of the four values has to come from its default.
    PlacementStore::setFileOverride(dir.filePath("p.ini"));
    const Placement p = PlacementStore::read();
    EXPECT_EQ(p.left, 1000);
    EXPECT_EQ(p.top, 1000);
    EXPECT_EQ(p.width, 6500);
    EXPECT_EQ(p.height, 6500);
    // The override belongs to the class, not to an object, so left set it would outlive this test
    // and point into a deleted directory.
    PlacementStore::setFileOverride(QString());
}

TEST(Placement, WrittenAsDecimalTwipsAndReadBack_NonNumbersKeepTheirDefault)
{
    app();
    QTemporaryDir dir;
    PlacementStore::setFileOverride(dir.filePath("p.ini"));
    // The fields are left, top, width and height, in twips at 15 to a pixel: 9000 wide is 600
    // pixels.
    PlacementStore::write(Placement{1500, 750, 9000, 7200});
    {
        // The inner scope matters: QSettings writes its changes out when destroyed, so "abc" is in
        // the file before the store reads it.
        QSettings s(dir.filePath("p.ini"), QSettings::IniFormat);
        EXPECT_EQ(s.value("Settings/MainLeft").toString(), "1500");
        EXPECT_EQ(s.value("Settings/MainHeight").toString(), "7200");
        s.setValue("Settings/MainTop", "abc");
    }
    const Placement p = PlacementStore::read();
    EXPECT_EQ(p.left, 1500);
    // Neither the 750 written first nor zero: text that is no number gives the default for that
    // value alone, while the other three keep what was written.
    EXPECT_EQ(p.top, 1000);
    EXPECT_EQ(p.width, 9000);
    EXPECT_EQ(p.height, 7200);
    PlacementStore::setFileOverride(QString());
}

struct ScreenCase {
    const char* name;
    QRect window;
    QRect expected;
};

class KeepOnScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(KeepOnScreen, MovesAndShrinksAsLittleAsNeeded)
{
    // Two screens side by side with their tops level; the second covers x from 1920 to 3199 and is
    // 56 pixels shorter.
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    EXPECT_EQ(keepOnScreen(GetParam().window, screens), GetParam().expected);
}

// The screen holding the larger part wins. At x 1800 a 400 wide window has 120 pixels on the first
// screen and 280 on the second, so it moves right to 1920; at 1700 it has 220 and 180, so it moves
// left to 1920 - 400 = 1520. A foot at 900 + 300 = 1200 passes 1024, so the top becomes 724. A
// window touching no screen goes to the first one's corner with its size kept, and only one larger
// than its screen is shrunk.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeepOnScreen,
    ::testing::Values(ScreenCase{"OnScreenAsIs", QRect(67, 67, 433, 433), QRect(67, 67, 433, 433)},
                      ScreenCase{"OnNoScreen", QRect(5000, 5000, 400, 300), QRect(0, 0, 400, 300)},
                      ScreenCase{"MostlyOnTheSecond", QRect(1800, 100, 400, 300), QRect(1920, 100, 400, 300)},
                      ScreenCase{"MostlyOnTheFirst", QRect(1700, 100, 400, 300), QRect(1520, 100, 400, 300)},
                      ScreenCase{"PastTheFootOfTheSecond", QRect(2000, 900, 400, 300), QRect(2000, 724, 400, 300)},
                      ScreenCase{"TooBig", QRect(-50, -20, 4000, 3000), QRect(0, 0, 1920, 1080)}),
    namedBy([](const ScreenCase& c) { return c.name; }));

TEST(MainLoad, PlacesCaptionsAndStartsTheOpenRoutineInStartUpMode)
{
    // Declared before the fixture, so the folder is removed only after the window is gone.
    dorvik::testing::TempProgramFolder folder;
    MainWindowFixture f;
    bool justOpenedDuringOpen = false;
    // Records isjustopened at the moment the command runs, since its value after the load would
    // not show what the open routine saw.
    commandRegistry().setText(cmd::OpenJob, [&](const QString& target) {
        justOpenedDuringOpen = f.main->isjustopened;
        f.log << "OpenJob:" + target;
    });
    // Any value other than 1 would do; it makes the reset by the load visible.
    f.main->usesummaryreport = 5;
    f.main->MDIForm_Load();
    QList<QRect> screens;
    for (QScreen* s : QGuiApplication::screens())
        screens << s->availableGeometry();
    // The expected rectangle is worked out from the real screens, because their sizes differ
    // between the machines running the test.
    EXPECT_EQ(f.main->geometry(), keepOnScreen(placementToPixels(Placement{}), screens));
    EXPECT_EQ(f.main->windowTitle(), "DORVIK Civil Construction --  Quorlex v2.0  " + folder.path());
    EXPECT_EQ(shared().programpath, folder.path());
    EXPECT_EQ(f.main->usesummaryreport, 1);
    EXPECT_TRUE(justOpenedDuringOpen);
    EXPECT_EQ(f.log, QStringList{"OpenJob:open"});
    EXPECT_TRUE(f.main->Timer1()->isActive());
    EXPECT_EQ(f.main->Timer1()->interval(), 3000);
    // A child widget counts as visible only once its window is shown.
    f.main->show();
    EXPECT_TRUE(f.main->IMGSPLASHLOGO()->isVisible());
    // Called directly, which spares the test the three second wait.
    f.main->Timer1_Timer();
    EXPECT_FALSE(f.main->IMGSPLASHLOGO()->isVisible());
    EXPECT_FALSE(f.main->Timer1()->isActive());
}

TEST(MainClose, MaximisedWritesItsPlacementMinimisedWritesNothing)
{
    {
        MainWindowFixture f;
        f.main->show();
        f.main->showMinimized();
        f.main->close();
        QSettings s(f.dir.filePath("placement.ini"), QSettings::IniFormat);
        EXPECT_FALSE(s.contains("Settings/MainLeft"));
        EXPECT_FALSE(s.contains("Settings/MainWidth"));
    }
    {
        MainWindowFixture f;
        f.main->showMaximized();
        // Taken before closing, as the written placement is compared with what was on screen then.
        const QRect maximised = f.main->geometry();
        f.main->close();
        const Placement p = PlacementStore::read();
        // Pixels go back to twips times 15, so a width of 800 is stored as 12000.
        EXPECT_EQ(p.width, maximised.width() * 15.0);
        EXPECT_EQ(p.height, maximised.height() * 15.0);
        EXPECT_EQ(p.left, maximised.x() * 15.0);
    }
}

// --- start-up window -----------------------------------------------------------------------------

namespace {

// Gives a start-up test its own program folder, message recorder and fresh shared state. The main
// window is replaced by a counter, so a hand-over shows as mainWindowsMade going up.
struct StartUp {
    dorvik::testing::TempProgramFolder folder;
    platform::ScopedTestServices services;
    int mainWindowsMade = 0;

    StartUp()
    {
        app();
        shared() = SharedState{};
        // A help file other than the program's own means that no hand-over has happened yet; the
        // window compares against it on activation.
        shared().helpFile = "something else";
        frmFrontend::setMainWindowMaker([this] { ++mainWindowsMade; });
    }
    // The maker captures this object and must not be left behind once it is destroyed.
    ~StartUp() { frmFrontend::setMainWindowMaker({}); }

    void setFlag(const Value& v)
    {
        // Uses a data control of its own, so the window under test meets the value through the
        // database file, as it would at a real start.
        data::DataControl s("Settings");
        s.setDatabaseName(folder.settingsDatabase());
        s.refresh();
        s.recordset().setAndUpdate("VIRGINPROGRAM", v);
    }
    Value flag()
    {
        // Opened anew on each call, so the answer is what the file holds now and not a remembered
        // value.
        data::DataControl s("Settings");
        s.setDatabaseName(folder.settingsDatabase());
        s.refresh();
        return s.recordset().field("VIRGINPROGRAM");
    }
};

} // namespace

TEST(StartUpWindow, FirstRunShowsButtonAtOnceTermsAfterTheTimerAndAcceptingHandsOver)
{
    StartUp s;
    ASSERT_TRUE(s.flag().boolValue()); // a fresh installation is a first run
    frmFrontend w;
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 3000);
    w.Form_Activate();
    // Sizes are in twips over 15: 7755 gives 517 pixels high and 9345 gives 623 wide.
    EXPECT_EQ(w.height(), 7755 / 15);
    EXPECT_EQ(w.width(), 9345 / 15);
    // isHidden() is used because w is never shown here; isVisible() would be false for every child
    // whatever its own state.
    EXPECT_FALSE(w.Cmddisclaimer->isHidden());
    EXPECT_EQ(w.Cmddisclaimer->text(), "I have read and accept the disclaimer and  license agreement.");
    EXPECT_TRUE(w.LblDisclaimer->isHidden());
    EXPECT_FALSE(w.Imgsplashlogo->isHidden());
    EXPECT_EQ(s.mainWindowsMade, 0);
    EXPECT_TRUE(shared().frontendshown);

    w.Timer1_Timer(); // three seconds later
    EXPECT_TRUE(w.Imgsplashlogo->isHidden());
    EXPECT_FALSE(w.LblDisclaimer->isHidden());
    EXPECT_TRUE(w.LblDisclaimer->text().endsWith("PRESS BUTTON ON LOWER RIGHT TO SIGNIFY ACCEPTANCE."));
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(s.mainWindowsMade, 0);

    w.Cmddisclaimer->click();
    EXPECT_EQ(s.mainWindowsMade, 1);
    // Clearing the flag is what turns the next start into a later run.
    EXPECT_FALSE(s.flag().boolValue());
    EXPECT_EQ(shared().helpFile, s.folder.path() + "/anchor.hlp");
    EXPECT_TRUE(s.services.messages.shown.empty());
}

TEST(StartUpWindow, AcceptingBeforeTheTermsAppearAcceptsAllTheSame)
{
    StartUp s;
    frmFrontend w;
    w.Form_Activate();
    // Timer1_Timer has not run, so the terms are still hidden; the button works from the
    // activation on.
    w.Cmddisclaimer->click();
    EXPECT_EQ(s.mainWindowsMade, 1);
    EXPECT_FALSE(s.flag().boolValue());
}

TEST(StartUpWindow, LaterRunsAndANullFlagHandOverAtOnceWritingNothing)
{
    for (const Value& v : {Value(false), Value::null()}) {
        // A fresh StartUp for each value, because the first hand-over changes the shared help file
        // and would suppress the second.
        StartUp s;
        s.setFlag(v);
        frmFrontend w;
        w.Form_Activate();
        EXPECT_EQ(s.mainWindowsMade, 1);
        EXPECT_TRUE(w.Cmddisclaimer->isHidden());
        // A null has to stay null and not become false, which shows that the flag was not
        // rewritten.
        EXPECT_TRUE(s.flag().sameAs(v));
        EXPECT_EQ(shared().helpFile, s.folder.path() + "/anchor.hlp");
        EXPECT_FALSE(w.Timer1->isActive());
    }
}

TEST(StartUpWindow, ASecondActivationClosesTheWindowAndStillRunsItsSteps)
{
    StartUp s;
    s.setFlag(Value(false));
    shared().frontendshown = true; // activated once already
    frmFrontend w;
    // Shown first, so that being invisible after the activation proves it was closed.
    w.show();
    w.Form_Activate();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Imgsplashlogo->isHidden());
    EXPECT_EQ(s.mainWindowsMade, 1); // the help file was not yet the program's: hand-over
    s.mainWindowsMade = 0;
    frmFrontend again;
    again.Form_Activate(); // the help file is set now: the main window exists, nothing more happens
    EXPECT_EQ(s.mainWindowsMade, 0);
}

TEST(StartUpWindow, ClosingOnAFirstRunMakesNoMainWindow)
{
    StartUp s;
    {
        frmFrontend w;
        w.show();
        w.Form_Activate();
        w.close();
    }
    EXPECT_EQ(s.mainWindowsMade, 0);
    // The terms were not accepted, so the next start is a first run again.
    EXPECT_TRUE(s.flag().boolValue());
}

TEST(StartUpWindow, AMissingOrUnreadableSettingsDatabaseGivesAClearMessage)
{
    for (const char* damage : {"missing", "garbage", "no row"}) {
        SCOPED_TRACE(damage);
        StartUp s;
        const QString db = s.folder.settingsDatabase();
        if (QString(damage) == "missing") {
            QFile::remove(db);
        } else if (QString(damage) == "garbage") {
            QFile f(db);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("this is not a database");
        } else {
            data::DataControl c("Settings");
            c.setDatabaseName(db);
            c.refresh();
            c.recordset().deleteRecord();
        }
        frmFrontend w;
        w.show();
        w.Form_Activate();
        EXPECT_EQ(s.mainWindowsMade, 0);
        EXPECT_FALSE(w.settingsReadable());
        // Asserted before shown[0] is read; exactly one message also means the failure is not
        // reported twice.
        ASSERT_EQ(s.services.messages.shown.size(), 1u);
        EXPECT_TRUE(s.services.messages.shown[0].text.contains(db));
        EXPECT_EQ(s.services.messages.shown[0].icon, platform::Icon::Critical);
        EXPECT_FALSE(w.isVisible());
    }
}

TEST(StartUpWindow, MainResetsTheSharedValuesAndShowsTheWindow)
{
    StartUp s;
    s.setFlag(Value(true));
    shared().covermousex = 3.5f;
    shared().covermousey = 12.5f;
    // Left true, the first activation would close the window, as in the second activation test, so
    // Main has to clear it before showing.
    shared().frontendshown = true;
    frmFrontend* w = Main();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shared().covermousex, 0.0f);
    EXPECT_EQ(shared().covermousey, 0.0f);
    EXPECT_TRUE(w->isVisible());
    QApplication::processEvents(); // the activation follows the showing
    EXPECT_TRUE(shared().frontendshown);
    EXPECT_FALSE(w->Cmddisclaimer->isHidden());
    w->close();
    // Lets events still pending after the close run while StartUp's counter is alive.
    QApplication::processEvents();
}
