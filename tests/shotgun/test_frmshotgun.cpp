// The shotgun window on a job window, offscreen: an activation runs the analysis into report4 and the
// grid, a job without soil closes the window with its message, a trial is applied to the analysed
// anchor, the report marker skips one activation, and Graph writes the trial rows into the job the
// analysis was made for before it hands over to the graph printing.

#include "data/eventguard.h"
#include "support/hostiletexts.h"
#include "jobwindow/jobwindowtesting.h"
#include "shotgun/frmshotgun.h"
#include "support/captions.h"
#include "support/readable.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace dorvik;
using dorvik::shotgun::FrmShotgun;
using dorvik::shotgun::ShotgunHost;

namespace {

class ShotgunWindow : public dorvik::testing::JobWindowTest {
protected:
    void prepareJob() override
    {
        execJob("UPDATE JobInfo SET depthshown = 75, watertable = 'None'");
        execJob("UPDATE Anchors SET extensionlength = 10, installangle = 90, datumdepth = 0, anchorfamily = 2, "
                "leadconfiguration = 2, leadconfigurex = 0, calculate = '0' WHERE anchornumber = 1");
        if (withSoil)
            execJob("INSERT INTO SoilLayers (depth, soiltype, gamma, phi, NQ, c, NC) "
                    "VALUES (0, 'Sand', '100', '30', '20', '0', '9')");
    }

    void makeWindow()
    {
        ShotgunHost host;
        host.activeJob = [this] { return active; };
        host.shotgunChecked = [] { return true; };
        host.uncheckShotgun = [this] { ++unchecked; };
        host.mainVisible = [this] { return mainShown; };
        host.printGraph = [this](const QString& word) {
            printed << word;
            if (whilePrinting)
                whilePrinting();
            return true;
        };
        active = window.get();
        shotgun = std::make_unique<FrmShotgun>(host);
    }

    int report4Rows()
    {
        return int(queryFile(folder.settingsDatabase(), "SELECT COUNT(*) FROM report4").at(0).at(0).leadingNumber());
    }

    static std::vector<std::vector<Value>> queryFile(const QString& path, const QString& sql)
    {
        return data::Connection::open(path)->query(sql);
    }

    bool withSoil = true;
    jobwindow::frmdocument* active = nullptr;
    int unchecked = 0;
    bool mainShown = true;
    QStringList printed;
    std::function<void()> whilePrinting; // what the graph printing shows
    std::unique_ptr<FrmShotgun> shotgun;
};

class ShotgunWindowWithoutSoil : public ShotgunWindow {
protected:
    void SetUp() override
    {
        withSoil = false;
        ShotgunWindow::SetUp();
    }
};

} // namespace

TEST_F(ShotgunWindow, AnActivationSweepsTheCurrentAnchorIntoTheGrid)
{
    makeWindow();
    shotgun->Form_Activate();

    EXPECT_EQ(shotgun->TxtLengthRangeFrom->text(), "1");
    EXPECT_EQ(shotgun->TxtLengthRangeTo->text(), "26");
    EXPECT_EQ(shotgun->txtLI->text(), "3");
    EXPECT_EQ(shotgun->txtAngle[3]->text(), "90");
    EXPECT_EQ(report4Rows(), 4 * 11);
    EXPECT_EQ(shotgun->DBGrid3->rowCount(), 4 * 11);
    EXPECT_EQ(shotgun->DBGrid3->cellText(2, 0), "2.0");
    EXPECT_EQ(shotgun->Label[0]->text(), "Anchor Number 1    - Application: TENSION");
    EXPECT_EQ(shotgun->windowTitle(), "Anchor Calculations - Shotgun");
    EXPECT_EQ(shotgun->DBGrid3->columnCaption(0), "Overall Anchor/Pile Length (ft)");
    EXPECT_TRUE(shotgun->DBGrid3->isColumnHidden(4));
    EXPECT_FALSE(shotgun->CmdRun->isEnabled());
    EXPECT_TRUE(shotgun->CmdPreview->isEnabled());
    EXPECT_TRUE(shotgun->cmdrunning->isHidden());
    EXPECT_FALSE(window->PLOTTINGGRAPH);
    EXPECT_TRUE(messages().isEmpty());
}

// With bearing and friction all eight columns show in the grid's width, their long headings wrapped:
// each heading and each trial's text reads whole, in tension and in compression, in US and in metric
// units, with more trials than the grid shows at once.
TEST_F(ShotgunWindow, EveryHeadingOfTheEightColumnsReadsInFull)
{
    execJob("UPDATE Anchors SET extensionlength = 20, calculate = '2', discwidth1 = 8, discdistance1 = 2 "
            "WHERE anchornumber = 1");
    for (const char* type : {"tension", "compression"})
        for (const bool metric : {false, true}) {
            execJob("UPDATE JobInfo SET anchortype = ?", {Value(QString::fromLatin1(type))});
            open();
            link.setMnuViewMetric(metric);
            makeWindow();
            shotgun->show();
            shotgun->Form_Activate();
            QApplication::processEvents(); // the grid lays out its rows and scroll bars
            int shown = 0;
            for (int c = 0; c < 8; ++c)
                shown += !shotgun->DBGrid3->isColumnHidden(c);
            EXPECT_EQ(shown, 8) << type;
            EXPECT_EQ(dorvik::testing::captionsThatDoNotFit(*shotgun).join('\n'), QString()) << type << metric;
            EXPECT_EQ(dorvik::testing::columnsOutOfSight(*shotgun->DBGrid3).join('|'), QString()) << type << metric;
            shotgun.reset();
        }
}

TEST_F(ShotgunWindow, ARangeEndTypedBeyondTheShownDepthIsCappedAndCalculateComesBack)
{
    makeWindow();
    shotgun->Form_Activate();
    const char* angles[] = {"45", "60", "", "", "", ""};
    for (int k = 0; k < 6; ++k)
        shotgun->txtAngle[size_t(k)]->setText(angles[k]);
    EXPECT_TRUE(shotgun->CmdRun->isEnabled());
    EXPECT_FALSE(shotgun->CmdPrint->isEnabled());
    shotgun->TxtLengthRangeTo->setText("120");
    EXPECT_EQ(shotgun->TxtLengthRangeTo->text(), "86"); // 75 / sin 60 = 86.6
}

TEST_F(ShotgunWindowWithoutSoil, AJobWithoutSoilTellsSoAndClosesTheWindow)
{
    makeWindow();
    shotgun->Form_Activate();
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text, "Please enter soil profile first");
    EXPECT_EQ(services.messages.shown[0].title, "error");
    EXPECT_EQ(unchecked, 1);
    EXPECT_TRUE(window->draws.contains("drawanchors(False)"));
    EXPECT_EQ(report4Rows(), 0);
}

TEST_F(ShotgunWindow, ATrialRowIsAppliedToTheAnalysedAnchor)
{
    makeWindow();
    shotgun->Form_Activate();
    // Rows: separator, header, then 2, 5, 8 ... at 75 degrees.
    EXPECT_FALSE(shotgun->applyTrial(1));
    ASSERT_TRUE(shotgun->applyTrial(4));
    EXPECT_EQ(stored("Anchors", "extensionlength").leadingNumber(), 8);
    EXPECT_EQ(stored("Anchors", "installangle").leadingNumber(), 75);
    EXPECT_TRUE(stale());
    EXPECT_TRUE(shotgun->CmdRun->isEnabled());
}

TEST_F(ShotgunWindow, TheReportMarkerSkipsOneActivation)
{
    makeWindow();
    shotgun->Form_Activate();
    shotgun->txtLI->setText("5");
    shotgun->setReportMarker(true);
    shotgun->Form_Activate();
    EXPECT_FALSE(shotgun->reportMarker());
    EXPECT_EQ(shotgun->txtLI->text(), "5");
    EXPECT_TRUE(shotgun->CmdRun->isEnabled()); // the inputs stay changed: no new run
    shotgun->Form_Activate();
    EXPECT_FALSE(shotgun->CmdRun->isEnabled());
}

TEST_F(ShotgunWindow, GraphCopiesTheAnchorWithTheSixAnglesAndPrintsTheShotgunPage)
{
    makeWindow();
    shotgun->Form_Activate();
    shotgun->txtAngle[5]->setText("47.5");
    shotgun->CmdGraph_Click();
    EXPECT_EQ(printed, QStringList{"SHOTGUN"});
    const double angles[] = {75, 80, 85, 90, 0, 47.5};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(stored("shotgun", "installangle", k).leadingNumber(), angles[k]) << k;
        EXPECT_EQ(stored("shotgun", "extensionlength", k).leadingNumber(), 10) << k;
    }
    EXPECT_TRUE(shotgun->cmdrunning->isHidden());
}

namespace {

// A window of the graph printing that takes the focus while it is open and, closing, hands it to
// `handedTo`, as the windowing system does.
void showsAndHandsOn(QWidget* parent, QWidget* handedTo)
{
    QDialog dialog(parent);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    dialog.hide();
    QApplication::setActiveWindow(handedTo);
    QApplication::processEvents();
}

// Graph's own windows take the focus: the printer dialog, cancelled, hands it back to the shotgun window
// it was opened from; the soft-soil caution of the graph's calculation, a window of the job window,
// hands it to that window, and the printer dialog opened after it to the window then active. Either
// way the shotgun window has the focus when the graph is done, and a click into the job window closes
// it as any leaving does.
class GraphDialogs : public ShotgunWindow, public ::testing::WithParamInterface<bool> {};

} // namespace

TEST_P(GraphDialogs, AClickIntoTheJobWindowAfterTheGraphClosesTheWindow)
{
    const bool caution = GetParam();
    makeWindow();
    window->show();
    shotgun->show();
    QApplication::setActiveWindow(shotgun.get());
    QApplication::processEvents(); // the activation's analysis
    ASSERT_TRUE(shotgun->CmdPreview->isEnabled());
    whilePrinting = [&] {
        QWidget* printerParent = shotgun.get();
        if (caution) {
            showsAndHandsOn(window.get(), window.get());
            printerParent = window.get();
        }
        showsAndHandsOn(nullptr, printerParent);
    };
    shotgun->CmdGraph_Click();
    QApplication::processEvents();
    EXPECT_EQ(printed, QStringList{"SHOTGUN"});
    EXPECT_EQ(QApplication::activeWindow(), shotgun.get());

    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    EXPECT_FALSE(shotgun->isVisible());
    EXPECT_EQ(unchecked, 1);
    EXPECT_TRUE(messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Printing, GraphDialogs, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AfterTheSoftSoilCaution" : "WithoutACaution");
                         });

namespace {

// A clock whose pause lets another job window become the active one.
class SwitchingClock : public platform::ClockService {
public:
    std::function<void()> during;
    float now = 0;
    float secondsSinceMidnight() override { return now += 1; }
    void processEvents() override
    {
        if (during)
            during();
    }
};

} // namespace

TEST_F(ShotgunWindow, GraphWritesOnlyIntoTheAnalysedJobWhenAnotherBecomesActiveDuringItsPause)
{
    makeWindow();
    shotgun->Form_Activate();

    const QString otherPath = folder.makeJob("other");
    dorvik::testing::RecordingWindow other(&link);
    other.bindJob(otherPath, folder.settingsDatabase());
    SwitchingClock clock;
    clock.during = [&] { active = &other; };
    platform::services().clock = &clock;

    shotgun->CmdGraph_Click();
    platform::services().clock = &services.clock;

    EXPECT_EQ(stored("shotgun", "installangle", 0).leadingNumber(), 75);
    EXPECT_EQ(dorvik::testing::storedField(otherPath, "shotgun", "installangle", 0).leadingNumber(), 0);
    EXPECT_EQ(dorvik::testing::storedField(otherPath, "shotgun", "extensionlength", 0).leadingNumber(), 0);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(messages(), QStringList{"The shotgun graph was not printed: its job is no longer the active job."});
}

TEST_F(ShotgunWindow, ARangeTooFineForASweepIsToldAndNotSwept)
{
    makeWindow();
    shotgun->Form_Activate();
    shotgun->txtLI->setText("0.001");
    shotgun->CmdRun_Click();
    EXPECT_EQ(messages(), QStringList{dorvik::shotgun::tooManyTrialsMessage()});
    EXPECT_EQ(report4Rows(), 0);
    EXPECT_TRUE(shotgun->CmdRun->isEnabled());
    EXPECT_FALSE(window->PLOTTINGGRAPH);
}

// A megabyte number typed into a box: one calculation shows one message, quoting a line of it.
TEST_F(ShotgunWindow, AMegabyteNumberIsToldOnceAndShort)
{
    makeWindow();
    shotgun->Form_Activate();
    const QString megabyte(1 << 20, QLatin1Char('9'));
    for (QLineEdit* box : {shotgun->txtAngle[0], shotgun->TxtLengthRangeFrom, shotgun->txtLI}) {
        const QString before = box->text();
        services.messages.shown.clear();
        // Typed and calculated under the program's guard, as the event loop runs them.
        dorvik::data::guardEvent([&] {
            box->setText(megabyte);
            shotgun->CmdRun_Click();
        });
        EXPECT_LE(messages().size(), 1) << box->objectName().toStdString();
        for (const QString& m : messages())
            EXPECT_LT(m.size(), 120) << m.left(200).toStdString();
        box->setText(before);
    }
}

TEST_F(ShotgunWindow, AShotgunRunTakesTheAngleOfTheSharedWindowsCurrentGraphRow)
{
    EXPECT_TRUE(FrmShotgun::currentShotgunAngle().isNull()); // no window, no angle
    FrmShotgun* shared = FrmShotgun::sharedInstance();
    shared->Shotgun.setDatabaseName(jobPath);
    shared->Shotgun.refresh();
    execJob("UPDATE shotgun SET installangle = 55");
    shared->Shotgun.refresh();
    EXPECT_EQ(FrmShotgun::currentShotgunAngle().leadingNumber(), 55);
    delete shared;
}

TEST_F(ShotgunWindow, EnterWalksThroughTheBoxesToCalculate)
{
    makeWindow();
    shotgun->Form_Activate();
    shotgun->txtAngle[0]->setText("45"); // Calculate comes back
    QTest::keyClick(shotgun->TxtLengthRangeFrom, Qt::Key_Return);
    EXPECT_EQ(shotgun->focusWidget(), shotgun->TxtLengthRangeTo);
    QTest::keyClick(shotgun->txtLI, Qt::Key_Return);
    EXPECT_EQ(shotgun->focusWidget(), shotgun->txtAngle[0]);
    QTest::keyClick(shotgun->txtAngle[5], Qt::Key_Enter);
    EXPECT_EQ(shotgun->focusWidget(), shotgun->CmdRun);
    EXPECT_EQ(shotgun->txtAngle[5]->text(), ""); // the key never reaches the box
}

TEST_F(ShotgunWindow, AnAnchorLabelMakesItsSlotCurrentWithoutARun)
{
    makeWindow();
    shotgun->Form_Activate();
    shotgun->LblAnchor_Click(2);
    EXPECT_EQ(window->Anchors.recordset().field("anchornumber").leadingNumber(), 3);
    // The colours the labels take when enabled (slot 3 holds no anchor here: it is drawn disabled).
    EXPECT_EQ(shotgun->LblAnchor[2]->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(shotgun->LblAnchor[0]->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_TRUE(shotgun->CmdRun->isEnabled());
    EXPECT_FALSE(shotgun->CmdPreview->isEnabled());
    EXPECT_EQ(report4Rows(), 4 * 11); // nothing recomputed
}

// A free slot (no length) cannot be chosen and looks so: its number is drawn in the disabled colour, not
// in the black of a slot in use.
TEST_F(ShotgunWindow, FreeAnchorSlotsLookDisabled)
{
    makeWindow();
    shotgun->Form_Activate();
    QLabel* used = shotgun->LblAnchor[0];
    QLabel* free = shotgun->LblAnchor[1];
    ASSERT_TRUE(used->isEnabled());
    ASSERT_FALSE(free->isEnabled());
    const QColor disabled = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    ASSERT_NE(disabled, QColor(0, 0, 0));
    EXPECT_EQ(free->palette().color(QPalette::WindowText), disabled);
    EXPECT_EQ(used->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 255)); // the current anchor
}

// The page is of the anchor the window shows. Another anchor made current since the analysis (here in
// the job window while the report marker kept the results) is analysed before the page, so that the
// window and the page show the same anchor.
TEST_F(ShotgunWindow, GraphPrintsTheAnchorTheWindowShows)
{
    execJob("UPDATE Anchors SET extensionlength = 12, installangle = 90, datumdepth = 0, anchorfamily = 2, "
            "leadconfiguration = 1, leadconfigurex = 0, calculate = '0' WHERE anchornumber = 2");
    window->Anchors.recordset().requery();
    makeWindow();
    shotgun->Form_Activate();
    ASSERT_TRUE(shotgun->Label[0]->text().contains("Number 1")) << shotgun->Label[0]->text().toStdString();
    shotgun->setReportMarker(true);
    window->Anchors.recordset().moveFirst();
    window->Anchors.recordset().moveNext();
    shotgun->Form_Activate(); // back from the report: no new analysis
    ASSERT_TRUE(shotgun->Label[0]->text().contains("Number 1"));

    shotgun->CmdGraph_Click();
    EXPECT_EQ(printed, QStringList{"SHOTGUN"});
    EXPECT_TRUE(shotgun->Label[0]->text().contains("Number 2")) << shotgun->Label[0]->text().toStdString();
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(stored("shotgun", "anchornumber", k).leadingNumber(), 2) << k;
    EXPECT_EQ(stored("shotgun", "extensionlength", 0).leadingNumber(), 12);
}

// Whichever way the window goes (closed while the main window is hidden, or deleted without a close),
// Applications > Shotgun loses its check.
TEST_F(ShotgunWindow, EveryWayOutClearsTheMenuCheck)
{
    makeWindow();
    shotgun->Form_Activate();
    mainShown = false;
    shotgun->close();
    EXPECT_EQ(unchecked, 1);

    makeWindow();
    shotgun.reset();
    EXPECT_EQ(unchecked, 2);
}

// Every box of the window, typed and pasted with hostile texts and left: nothing escapes the event
// loop (the test application fails on any exception that reaches it), at most one message per box, and
// each box holds a text the sweep can use afterwards.
using dorvik::testing::hostileTexts;

TEST_F(ShotgunWindow, HostileTextsInEveryBoxAreRefusedOnceAndNeverEndTheProgram)
{
    makeWindow();
    shotgun->show();
    shotgun->Form_Activate();
    QApplication::setActiveWindow(shotgun.get());
    std::vector<QLineEdit*> boxes{shotgun->TxtLengthRangeFrom, shotgun->TxtLengthRangeTo, shotgun->txtLI};
    boxes.insert(boxes.end(), shotgun->txtAngle.begin(), shotgun->txtAngle.end());
    for (QLineEdit* box : boxes) {
        for (const QString& text : hostileTexts()) {
            for (const bool paste : {false, true}) {
                box->setFocus();
                QApplication::processEvents();
                const QString before = box->text();
                services.messages.shown.clear();
                box->selectAll();
                if (paste) {
                    box->insert(text); // as a paste inserts it
                } else {
                    // Typed: each key a change of its own (a megabyte is typed as its first hundred keys).
                    QTest::keyClicks(box, text.left(100));
                }
                shotgun->CmdRun->setFocus(); // leaves the box
                QApplication::processEvents();
                const std::string where = box->objectName().toStdString() + " <- " + text.left(20).toStdString()
                                          + (paste ? " (pasted)" : " (typed)");
                EXPECT_LE(messages().size(), 1) << where;
                const QString held = box->text();
                if (!messages().isEmpty()) {
                    EXPECT_EQ(held, before) << where;
                }
                const auto kind = box == shotgun->TxtLengthRangeFrom ? dorvik::shotgun::InputBox::From
                                  : box == shotgun->TxtLengthRangeTo ? dorvik::shotgun::InputBox::To
                                  : box == shotgun->txtLI            ? dorvik::shotgun::InputBox::Increment
                                                                     : dorvik::shotgun::InputBox::Angle;
                EXPECT_EQ(dorvik::shotgun::inputRefusal(kind, held, false), QString()) << where;
            }
        }
    }
}

TEST(ShotgunInputs, WhatTheSweepCannotUseIsRefusedWithItsRange)
{
    using dorvik::shotgun::InputBox;
    using dorvik::shotgun::inputRefusal;
    struct Case {
        InputBox box;
        const char* text;
        bool metric;
        const char* refusal; // empty: taken
    };
    const Case cases[] = {
        {InputBox::Angle, "", false, ""},
        {InputBox::Angle, "47.5", false, ""},
        {InputBox::Angle, "0", false, "\"0\" is not an angle to try. Please enter a number from 1 to 90 degrees, or leave the box empty."},
        {InputBox::Angle, "abc", false, "\"abc\" is not an angle to try. Please enter a number from 1 to 90 degrees, or leave the box empty."},
        {InputBox::Angle, "1e309", false, "\"1e309\" is not an angle to try. Please enter a number from 1 to 90 degrees, or leave the box empty."},
        // A range start below 2 and an increment of 0 or less are settled by the analysis, as ever.
        {InputBox::From, "-5", false, ""},
        {InputBox::Increment, "-5", false, ""},
        {InputBox::To, "1000", false, ""},
        {InputBox::To, "1e308", false, "\"1e308\" is not a length. Please enter a number up to 1000 ft, or leave the box empty."},
        {InputBox::From, "305", true, "\"305\" is not a length. Please enter a number up to 304.8 m, or leave the box empty."},
        {InputBox::Increment, "NaN", false, "\"NaN\" is not a length increment. Please enter a number up to 1000 ft, or leave the box empty."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inputRefusal(c.box, QString::fromLatin1(c.text), c.metric), QString::fromLatin1(c.refusal)) << c.text;
    const QString refusal = inputRefusal(InputBox::Angle, QString(1 << 20, QLatin1Char('9')), false);
    EXPECT_LT(refusal.size(), 140);
}

// An anchor at 10 degrees: the window fills its angle boxes with 10 - 15 + 5k for k = 0 to 5, that is
// -5 (out of range, left empty), 0, 5, 10, 15 and 20. Passing through a box the window filled takes it
// as it stands, on every pass (the sweep skips the 0); what the user types is checked.
TEST_F(ShotgunWindow, ABoxTheWindowFilledIsTakenAndOnlyWhatTheUserTypedIsChecked)
{
    execJob("UPDATE Anchors SET installangle = 10 WHERE anchornumber = 1");
    open();
    makeWindow();
    shotgun->show();
    shotgun->Form_Activate();
    QApplication::setActiveWindow(shotgun.get());
    const char* filled[] = {"", "0", "5", "10", "15", "20"};
    for (int k = 0; k < 6; ++k)
        ASSERT_EQ(shotgun->txtAngle[size_t(k)]->text(), filled[k]) << k;
    struct Case {
        int box;
        const char* typed; // nullptr: passed through without typing
        const char* held;
        int told;
    };
    const Case cases[] = {
        {1, nullptr, "0", 0}, {1, nullptr, "0", 0}, // every pass
        {0, nullptr, "", 0},
        {2, "0", "5", 1},     // typed by the user: refused, the box's own text back
        {1, "0", "0", 1},     // typed over the window's 0: the user's 0 is refused likewise
        {1, nullptr, "0", 0}, // and the box passed through again is taken
        {3, "45", "45", 0},
    };
    for (const Case& c : cases) {
        QLineEdit* box = shotgun->txtAngle[size_t(c.box)];
        SCOPED_TRACE(std::to_string(c.box) + " <- " + (c.typed ? c.typed : "(nothing)"));
        box->setFocus();
        QApplication::processEvents();
        services.messages.shown.clear();
        if (c.typed) {
            box->selectAll();
            QTest::keyClicks(box, c.typed);
        }
        QTest::keyClick(box, Qt::Key_Tab); // on to the next box
        QApplication::processEvents();
        EXPECT_FALSE(box->hasFocus());
        EXPECT_EQ(box->text(), c.held);
        EXPECT_EQ(messages().size(), c.told) << messages().join(" | ").toStdString();
        if (c.told) {
            EXPECT_EQ(messages().value(0), QStringLiteral("\"0\" is not an angle to try. Please enter a number from 1 "
                                                          "to 90 degrees, or leave the box empty."));
        }
    }
}
