// The run driver on a job window, offscreen: soil check, commits, wait button, table, dispatch to the
// later phases, and the state a run leaves behind (also when it fails half-way).

#include "run/rundriver.h"
#include "run/resulttable.h"
#include "run/tabletext.h"

#include "jobwindow/jobwindowtesting.h"
#include "support/readable.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

using namespace dorvik;
using namespace dorvik::run;
using dorvik::testing::JobWindowTest;
using dorvik::testing::namedBy;

namespace {

// A main window that runs the calculation, as the real one does for the job window's buttons.
class RunningLink : public jobwindow::RecordingMainWindowLink {
public:
    jobwindow::frmdocument* window = nullptr;
    void mnurun_click(const QString& action) override
    {
        RecordingMainWindowLink::mnurun_click(action);
        run::mnurun_click(window, action);
    }
};

class RunDriver : public JobWindowTest {
protected:
    void SetUp() override
    {
        JobWindowTest::SetUp();
        window->setMainWindowLink(&running);
        running.window = window.get();
    }

    engine::JobContext& job() { return window->job; }

    void field(const char* name, const Value& v)
    {
        data::Recordset& rs = job().anchors();
        rs.setAndUpdate(QString::fromLatin1(name), v);
    }
    void jobInfo(const char* name, const Value& v)
    {
        data::Recordset& rs = job().jobInfo();
        rs.moveFirst();
        rs.setAndUpdate(QString::fromLatin1(name), v);
    }
    // The worked sand of the table tests and slot 1 as a WJ 1 anchor with helices 8-10-12 in, 20 ft.
    void completeJob(int series = 0)
    {
        dorvik::testing::addWorkedSand(job().soilLayers());
        job().anchors().moveFirst();
        field("anchorfamily", series);
        field("leadconfiguration", 2);
        field("leadconfigurex", 1);
        field("extensionlength", 20);
        window->refreshBoundControls();
    }
    std::vector<QString> plateTexts()
    {
        std::vector<QString> out;
        data::Recordset& rs = window->Plates.recordset();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out.push_back(rs.field(0).toText());
        return out;
    }
    int storedPlates()
    {
        data::DataControl c(QStringLiteral("Plates"));
        c.setDatabaseName(jobPath);
        c.refresh();
        return c.recordset().recordCount();
    }
    bool waitShown() const { return !window->Cmdwait->isHidden(); }
    bool black() const { return window->DbgPlates->textColor() == QColor(0, 0, 0); }

    RunningLink running;
};

} // namespace

TEST_F(RunDriver, NoJobWindowDoesNothing)
{
    run::mnurun_click(nullptr, "ALL");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(RunDriver, CalculateNowFillsPlatesAndShowsThemInBlack)
{
    completeJob();
    window->DbgPlates->setTextColor(QColor(255, 0, 0));
    window->calculatenow();

    EXPECT_EQ(running.calls, (QStringList{"setMnuViewGraphall:0", "mnurun_click:ALL"}));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("; ").toStdString();
    // 19 rows of the three-helix tension anchor (see the table tests) and the closing row.
    EXPECT_EQ(storedPlates(), 20);
    ASSERT_EQ(window->DbgPlates->rowCount(), 20);
    EXPECT_EQ(window->DbgPlates->cellText(0, 0), "Number:1");
    EXPECT_EQ(window->DbgPlates->cellText(5, 0), "   12\" helix");
    EXPECT_EQ(window->DbgPlates->cellText(5, 1), "15.0");
    EXPECT_EQ(window->DbgPlates->cellText(5, 2), "45.8t");
    EXPECT_TRUE(black());
    EXPECT_FALSE(waitShown());
    EXPECT_FALSE(runButtonShown());
    EXPECT_EQ(window->draws.mid(0, 3), (QStringList{"drawsoils", "drawprofile", "drawFaults"}));
    EXPECT_FALSE(window->PLOTTINGGRAPH);
}

// A refused run leaves no results: Plates empty, the graph frame drawn again without curves, the
// results stale (a fresh job's case: GraphPhase.ARefusedRunLeavesNoCurvesAndTheResultsStale).
TEST_F(RunDriver, FailedSoilCheckLeavesPlatesEmptyAndTheResultsStale)
{
    completeJob();
    run::mnurun_click(window.get(), "ALL"); // a table to be emptied
    job().soilLayers().moveFirst();
    job().soilLayers().deleteRecord();
    window->DbgPlates->setTextColor(QColor(255, 0, 0));
    window->lblrun->show();
    window->draws.clear();

    run::mnurun_click(window.get(), "ALL");
    EXPECT_EQ(messages().last(), "Please enter soil profile first");
    EXPECT_EQ(storedPlates(), 0);
    EXPECT_EQ(window->DbgPlates->rowCount(), 0);
    EXPECT_EQ(window->draws, (QStringList{"drawdepthlines", "DrawGridlines"}));
    EXPECT_TRUE(stale());
    EXPECT_FALSE(runButtonShown()); // a job without soil layers is offered no run
    EXPECT_FALSE(waitShown());
}

TEST_F(RunDriver, TypedValuesAreCommittedBeforeTheTable)
{
    completeJob();
    window->TxtDatumdepth->setText("2");
    run::mnurun_click(window.get(), "TABLE");
    EXPECT_EQ(job().anchors().field("datumdepth").leadingNumber(), 2);
    EXPECT_EQ(plateTexts().at(3), "Datum Depth:2.0");
    // The commit marked the results stale; the run shows them fresh again.
    EXPECT_TRUE(black());
    EXPECT_FALSE(runButtonShown());
}

TEST_F(RunDriver, EachGroutFrictionAnchorAtAFlatAngleIsToldOnce)
{
    completeJob();
    field("calculate", "2");
    field("installangle", 30);
    job().anchors().moveNext();
    field("calculate", "1"); // a free slot with a flat grout friction configuration
    field("installangle", 40);
    job().anchors().moveFirst();
    window->refreshBoundControls(); // the angle box shows the stored 30, so the commit keeps it
    run::mnurun_click(window.get(), "ALL");
    EXPECT_EQ(messages(), (QStringList{groutAngleMessage(), groutAngleMessage()}));
    EXPECT_EQ(plateTexts().size(), 1u); // the closing row only
    EXPECT_EQ(job().anchors().absolutePosition(), 0);
}

struct DispatchCase {
    const char* action;
    bool graphShown;
    const char* phases; // phases run, in order
};

class RunDispatch : public RunDriver, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(RunDispatch, TableOnlyOrGraphAndSummary)
{
    completeJob();
    window->picture.label("LblGraph1").visible = GetParam().graphShown;
    QStringList ran;
    RunPhases phases;
    phases.graphPhase = [&](jobwindow::frmdocument& w, RunState& s) {
        ran << "graph";
        EXPECT_TRUE(!w.Cmdwait->isHidden()); // the wait button stays up through the curves
        EXPECT_FALSE(s.tableOnly);
    };
    // The summary report takes the window's job document.
    phases.summaryPreview = [&](document::JobDocument& d, RunState&) {
        ran << "preview";
        EXPECT_EQ(&d, &window->document());
    };
    phases.summaryPrint = [&](document::JobDocument& d, RunState&) {
        ran << "print";
        EXPECT_EQ(&d, &window->document());
    };
    ScopedRunPhases scoped(phases);

    window->DbgPlates->setTextColor(QColor(255, 0, 0));
    run::mnurun_click(window.get(), GetParam().action);
    EXPECT_EQ(ran.join(","), GetParam().phases);
    EXPECT_EQ(storedPlates(), 20);
    EXPECT_FALSE(waitShown());
    EXPECT_TRUE(black());
    EXPECT_FALSE(window->PLOTTINGGRAPH);
}

INSTANTIATE_TEST_SUITE_P(Actions, RunDispatch,
                         ::testing::Values(DispatchCase{"ALL", false, ""}, DispatchCase{"ALL", true, "graph"},
                                           DispatchCase{"TABLE", true, ""},
                                           DispatchCase{"TABLE SHOWSUMMARY", true, ""},
                                           DispatchCase{"GRAPH", false, "graph"},
                                           DispatchCase{"GRAPH ALL  255", false, "graph"},
                                           DispatchCase{"GRAPH SHOWSUMMARY", false, "graph,preview"},
                                           DispatchCase{"GRAPH PRINTSUMMARY", false, "graph,print"}),
                         namedBy([](const DispatchCase& c) {
                             return std::string(c.action) + (c.graphShown ? " graph shown" : " graph hidden");
                         }));

struct WarningCase {
    const char* name;
    const char* jobType;
    int series;          // 0 = "WJ 1", 10 = "ZQ1.1"
    const char* N;       // of the only layer
    bool dosoilwarning;
    const char* action;
    bool warned;
};

class SoftSoilWarning : public RunDriver, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(SoftSoilWarning, ShownAfterAGraphRunWhenDue)
{
    const WarningCase& c = GetParam();
    completeJob(c.series);
    jobInfo("anchortype", c.jobType);
    job().soilLayers().moveFirst();
    job().soilLayers().setAndUpdate("N", c.N);
    window->dosoilwarning = c.dosoilwarning;
    int warned = 0;
    RunPhases phases;
    phases.softSoilWarning = [&](jobwindow::frmdocument& w) {
        ++warned;
        EXPECT_TRUE(w.Cmdwait->isHidden()); // shown after the closing steps
    };
    ScopedRunPhases scoped(phases);
    run::mnurun_click(window.get(), c.action);
    EXPECT_EQ(warned, c.warned ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftSoilWarning,
    ::testing::Values(WarningCase{"Due", "compression", 0, "3", true, "GRAPH", true},
                      WarningCase{"RoundShaft", "compression", 10, "3", true, "GRAPH", false},
                      WarningCase{"FirmSoil", "compression", 0, "4", true, "GRAPH", false},
                      WarningCase{"NotReminded", "compression", 0, "3", false, "GRAPH", false},
                      WarningCase{"TensionJob", "tension", 0, "3", true, "GRAPH", false},
                      WarningCase{"TableOnly", "compression", 0, "3", true, "TABLE", false},
                      WarningCase{"ShotgunTrial", "compression", 0, "3", true, "GRAPH SHOTGUN", true},
                      WarningCase{"ShotgunTrialRoundShaft", "compression", 10, "3", true, "GRAPH SHOTGUN", false}),
    namedBy([](const WarningCase& c) { return c.name; }));

TEST_F(RunDriver, FailureInTheGraphPhaseLeavesNoWaitButtonNorPlotting)
{
    completeJob();
    RunPhases phases;
    phases.graphPhase = [](jobwindow::frmdocument& w, RunState&) {
        w.PLOTTINGGRAPH = true;
        throw data::DataError("The database file is locked.");
    };
    ScopedRunPhases scoped(phases);
    run::mnurun_click(window.get(), "GRAPH");
    EXPECT_FALSE(waitShown());
    EXPECT_FALSE(window->PLOTTINGGRAPH);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().contains("The database file is locked."));
    EXPECT_EQ(storedPlates(), 20); // the table was complete before the curves
}

TEST_F(RunDriver, FailureInTheTableLeavesPlatesEmpty)
{
    completeJob();
    run::mnurun_click(window.get(), "ALL"); // a table the failed run must not leave behind
    ASSERT_EQ(storedPlates(), 20);
    window->job.anchors().moveLast();
    const int before = window->job.anchors().absolutePosition();
    // A result table without the column of the closing rule cannot take the rows.
    execJob("ALTER TABLE Plates DROP COLUMN bcf");
    window->Plates.refresh();
    run::mnurun_click(window.get(), "ALL");
    EXPECT_FALSE(waitShown());
    EXPECT_FALSE(window->PLOTTINGGRAPH);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(storedPlates(), 0);
    EXPECT_EQ(window->DbgPlates->rowCount(), 0);
    EXPECT_EQ(window->job.anchors().absolutePosition(), before);
}

// A shotgun trial's run computes the anchor at the trial's angle for the printed page: its graph phase
// takes the shotgun angle, while the job's result table (stored and shown), its colour and the stale
// mark stay as the job's own last run left them, fresh or stale.
TEST_F(RunDriver, ShotgunRunTakesTheShotgunAngleAndLeavesTheJobsTable)
{
    completeJob();
    auto angleRow = [&] {
        data::Recordset& rs = window->Plates.recordset();
        rs.moveFirst();
        rs.setAbsolutePosition(3);
        return rs.field(2).toText();
    };
    std::optional<Value> graphAngle;
    RunPhases phases;
    phases.shotgunAngle = [] { return Value(60); };
    phases.graphPhase = [&](jobwindow::frmdocument&, RunState& s) { graphAngle = s.shotgunAngle; };
    ScopedRunPhases scoped(phases);
    for (const bool stale : {false, true}) {
        SCOPED_TRACE(stale ? "stale" : "fresh");
        run::mnurun_click(window.get(), "GRAPH");
        window->pleaserun(stale);
        ASSERT_EQ(angleRow(), "Angle:90.0");
        for (const char* action : {"TABLE SHOTGUN", "GRAPH SHOTGUN"}) {
            SCOPED_TRACE(action);
            graphAngle.reset();
            run::mnurun_click(window.get(), action);
            EXPECT_EQ(storedPlates(), 20);
            EXPECT_EQ(window->DbgPlates->rowCount(), 20);
            EXPECT_EQ(angleRow(), "Angle:90.0");
            EXPECT_EQ(this->stale(), stale);
            EXPECT_EQ(runButtonShown(), stale);
            EXPECT_FALSE(waitShown());
        }
        ASSERT_TRUE(graphAngle);
        EXPECT_EQ(graphAngle->leadingNumber(), 60);
    }
}

namespace {

// Both slots hold a grout friction configuration at the same stored angle: slot 1 complete, slot 2 free.
struct TrialCase {
    const char* name;
    const char* action;
    int anchorAngle;
    int trialAngle;
    int told; // grout messages of the trial's run
};

class ShotgunTrial : public RunDriver, public ::testing::WithParamInterface<TrialCase> {};

} // namespace

// A trial validates the job's anchors as the job's own run does, the trial's angle standing for each
// anchor's: every grout friction row under 45 degrees is told, once per run, while the job's table stays.
TEST_P(ShotgunTrial, TellsEachGroutFrictionRowAtAFlatTrialAngleAndLeavesTheJobsTable)
{
    const TrialCase& c = GetParam();
    completeJob();
    for (int slot = 0; slot < 2; ++slot) {
        job().anchors().setAbsolutePosition(slot);
        field("calculate", slot == 0 ? "2" : "1");
        field("FRICTIONMATERIAL", "CONCRETE");
        field("installangle", c.anchorAngle);
    }
    job().anchors().moveFirst();
    window->refreshBoundControls();
    run::mnurun_click(window.get(), "ALL");
    const std::vector<QString> jobsTable = plateTexts();
    services.messages.shown.clear();

    RunPhases phases;
    phases.shotgunAngle = [&] { return Value(c.trialAngle); };
    phases.graphPhase = [](jobwindow::frmdocument&, RunState&) {};
    ScopedRunPhases scoped(phases);
    run::mnurun_click(window.get(), c.action);
    EXPECT_EQ(messages(), QStringList(c.told, "Minimum Installation angle of 45 degrees for grout friction piles."));
    EXPECT_EQ(plateTexts(), jobsTable);
    EXPECT_EQ(job().anchors().absolutePosition(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShotgunTrial,
                         ::testing::Values(TrialCase{"TableAt30", "TABLE SHOTGUN", 60, 30, 2},
                                           TrialCase{"GraphAt30", "GRAPH SHOTGUN", 60, 30, 2},
                                           TrialCase{"GraphAt45", "GRAPH SHOTGUN", 30, 45, 0}),
                         namedBy([](const TrialCase& c) { return c.name; }));
