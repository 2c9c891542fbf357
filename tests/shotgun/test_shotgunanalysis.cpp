// The shotgun analysis on the job context: the defaults of the boxes, the length cap, the report4 rows
// of a fixture anchor with figures worked by hand, the header texts and grid columns, and the copy of
// the anchor into the job table `shotgun`.
//
// The fixture anchor: English tension job, vertical anchor of 10 ft with its head at 0, series "WJ 5"
// grade code 1 thickness code 0 (helix strength "50.0" kips), our own configuration "11": one 8-in helix
// at the tip (area 0.34 ft2). One sand layer from 0 ft: 100 pcf, Nq 20, c 0, no water table. While the
// look-up lists are read, the overburden at x ft is the list item Int(10x), 10 psf per tenth of a foot.
// A tension helix averages its own point and the points 1 and 2 diameters (8 and 16 in) toward the head:
// capacity = 20 x 0.34 x (q(d) + q(d - 2/3) + q(d - 4/3)) / 3.

#include "engine/lookuplists.h"
#include "engine/module1.h"
#include "jobfixture.h"
#include "shotgun/shotgunanalysis.h"

#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::shotgun;
using dorvik::engine::testing::JobFixture;
using dorvik::testing::caseName;
using dorvik::testing::namedBy;

namespace {

class ShotgunJob : public ::testing::Test {
protected:
    JobFixture job;

    void SetUp() override
    {
        job.clearLeadConfigurations();
        job.addLeadConfiguration("11", "Test one", {{1, 8, 0}});

        job.setAnchorFields(1, {{"anchorfamily", job.seriesIndex("WJ 5")},
                                {"plategrade", 1},
                                {"platethickness", 0},
                                {"leadconfiguration", 0},
                                {"leadconfigurex", 0},
                                {"extensionlength", 10},
                                {"installangle", 90},
                                {"datumdepth", 0},
                                {"datumx", 0},
                                {"calculate", "0"}});
        job.setJobInfo("anchortype", "tension");
        job.setJobInfo("watertable", "None");
        job.setJobInfo("overburdencorrection", "None");
        job.setJobInfo("depthshown", 75);
        job.addSoilLayer(0, {{"soiltype", "Sand"}, {"gamma", "100"}, {"phi", "30"}, {"NQ", "20"}, {"c", "0"}, {"NC", "9"}});
        job.requerySoil();
    }

    // The analysis' steps 10 to 14 on boxes as the window holds them, with the window's range cap.
    SweepResult run(ShotgunInputs& inputs)
    {
        const double shown = engine::jobInfoField(job.ctx, "depthshown").leadingNumber();
        const SweepPlan plan = planSweep(job.ctx, inputs, [&](ShotgunInputs& in) { capRangeEnd(shown, in); });
        return sweep(job.ctx, plan);
    }
};

CaptionWords fixedWords()
{
    return {[](const Value&) { return QStringLiteral("WJ 5"); },
            [](const Value&, const Value&) { return QStringLiteral("Test one"); }};
}

} // namespace

TEST_F(ShotgunJob, EmptyBoxesReceiveTheirDefaultsAndEachAngleIsSweptOverTheRange)
{
    ShotgunInputs inputs;
    const SweepResult result = run(inputs);

    // US job, L0 = 10, A0 = 90: start 1, end 26, increment 3; angles 75, 80, 85, 90 and two empty boxes.
    EXPECT_EQ(inputs.from, "1");
    EXPECT_EQ(inputs.to, "26");
    EXPECT_EQ(inputs.increment, "3");
    const std::array<QString, kAngleBoxes> angles{"75", "80", "85", "90", "", ""};
    EXPECT_EQ(inputs.angles, angles);
    ASSERT_EQ(result.rows.size(), 4u * 11u); // per angle: separator, header, nine lengths 2 .. 26
    EXPECT_EQ(result.rows[0], separatorRow());
    EXPECT_EQ(result.rows[1], (QStringList{"Installation", "Angle =  75"}));
    EXPECT_EQ(result.rows[2].first(), "2.0");
    EXPECT_EQ(result.rows[10].first(), "26.0");
    EXPECT_EQ(result.rows[34], (QStringList{"Installation", "Angle =  90"}));
    ASSERT_TRUE(result.trials[35].has_value());
    EXPECT_EQ(result.trials[35]->length, 2);
    EXPECT_EQ(result.trials[35]->angle, 90);
    EXPECT_FALSE(result.trials[34].has_value());
    // The engine reads its lists only while the sweep runs.
    EXPECT_FALSE(job.ctx.PLOTTINGGRAPH);
}

TEST_F(ShotgunJob, TrialRowsOfAVerticalAnchorCarryTheHandWorkedCapacities)
{
    ShotgunInputs inputs;
    inputs.angles = {"90", "", "", "", "", ""};
    const SweepResult result = run(inputs);

    // Tip d = L. Mean overburden (psf) of the three points, x 6.8, in kips cut down to a tenth; a tip
    // at 2 ft lies above 5 ft and carries nothing. No shaft section: friction 0.
    struct Expected {
        const char* length;
        const char* capacity;
    };
    const Expected expected[] = {{"2.0", "0.0"},   {"5.0", "2.9"},   {"8.0", "4.9"},
                                 {"11.0", "7.0"},  {"14.0", "9.0"},  {"17.0", "11.0"},
                                 {"20.0", "13.1"}, {"23.0", "15.1"}, {"26.0", "17.2"}};
    ASSERT_EQ(result.rows.size(), 11u);
    for (int i = 0; i < 9; ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(result.rows[size_t(i + 2)],
                  (QStringList{e.length, e.length, e.capacity, e.capacity, e.length, e.length, "0.0", e.capacity}))
            << e.length;
    }
}

TEST_F(ShotgunJob, TheTruncatedCapacityStopsAtTheHelixStrength)
{
    // Tip at 80 ft: mean overburden 7930 psf, 53,924 lb; the 50-kip helix strength caps it.
    job.setJobInfo("depthshown", 250);
    ShotgunInputs inputs;
    inputs.angles = {"90", "", "", "", "", ""};
    inputs.from = "80";
    inputs.to = "80";
    const SweepResult result = run(inputs);
    ASSERT_EQ(result.rows.size(), 3u);
    EXPECT_EQ(result.rows[2].mid(0, 4), (QStringList{"80.0", "80.0", "53.9", "50.0"}));
}

TEST_F(ShotgunJob, AnInclinedTrialReachesItsTipAlongTheSlope)
{
    job.setAnchor("datumdepth", 4);
    job.setAnchor("discdistance1", 3);
    ShotgunInputs inputs;
    inputs.angles = {"30", "", "", "", "", ""};
    inputs.from = "10";
    inputs.to = "10";
    const SweepResult result = run(inputs);
    ASSERT_EQ(result.rows.size(), 3u);
    // sin 30 = 0.5: tip 4 + 10 x 0.5 = 9.0; friction pile 10 - 3 = 7, its end 4 + 7 x 0.5 = 7.5. (The
    // engine's pi, a little above the true one, keeps the sine a hair above 0.5: no tenth is lost.)
    EXPECT_EQ(result.rows[2][0], "10.0");
    EXPECT_EQ(result.rows[2][1], "9.0");
    EXPECT_EQ(result.rows[2][4], "7.0");
    EXPECT_EQ(result.rows[2][5], "7.5");
}

TEST_F(ShotgunJob, TheOverburdenListReachesBelowTheDeepestTrialTipDatumDepthIncluded)
{
    // Head 60 ft down, trials to 26 ft long: the tips reach 86 ft, below the 75 ft shown.
    job.setAnchor("datumdepth", 60);
    ShotgunInputs inputs;
    inputs.angles = {"90", "", "", "", "", ""};
    run(inputs);
    EXPECT_GT(job.ctx.LstSoilAr.size(), 860 + 1);
    // Item k is the overburden at k/10 ft.
    EXPECT_EQ(job.ctx.LstSoilAr.at(860), " 8600    0");
}

struct CapCase {
    const char* name;
    std::array<QString, kAngleBoxes> angles;
    double depthShown;
    double maximum;
};

class LengthCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(LengthCap, IsTheLengthAtWhichTheSteepestAngleReachesTheShownDepth)
{
    const CapCase c = GetParam();
    EXPECT_EQ(maximumTrialLength(c.depthShown, c.angles), c.maximum);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LengthCap,
    ::testing::Values(CapCase{"no_angle", {"", "", "", "", "", ""}, 75, 9999},
                      CapCase{"angles_45_and_60", {"45", "60", "", "", "", ""}, 75, 86}, // 75 / sin 60 = 86.6
                      CapCase{"vertical", {"90", "", "", "", "", ""}, 75, 75},
                      CapCase{"text_counts_0", {"abc", "-5", "", "", "", ""}, 75, 9999}),
    namedBy([](const CapCase& c) { return caseName(c.name); }));

TEST(LengthCapBox, LowersTheRangeEndOnlyWhenItExceedsTheMaximum)
{
    ShotgunInputs inputs;
    inputs.angles = {"45", "60", "", "", "", ""};
    inputs.to = "120";
    EXPECT_TRUE(capRangeEnd(75, inputs));
    EXPECT_EQ(inputs.to, "86");
    inputs.to = "80";
    EXPECT_FALSE(capRangeEnd(75, inputs));
    EXPECT_EQ(inputs.to, "80");
}

TEST_F(ShotgunJob, DefaultAnglesLeaveBoxesOutsideTheQuarterEmptyAndSkipAngleZero)
{
    job.setAnchor("installangle", 10);
    ShotgunInputs inputs;
    const SweepPlan plan = planSweep(job.ctx, inputs);
    const std::array<QString, kAngleBoxes> angles{"", "0", "5", "10", "15", "20"};
    EXPECT_EQ(inputs.angles, angles);
    EXPECT_EQ(plan.angles, (std::vector<double>{5, 10, 15, 20}));
}

TEST_F(ShotgunJob, AMetricJobStepsByOneMetreFromItsShorterDefaultRange)
{
    job.setJobInfo("units", "Metric");
    job.setAnchor("extensionlength", 3);
    ShotgunInputs inputs;
    inputs.angles = {"90", "", "", "", "", ""};
    const SweepPlan plan = planSweep(job.ctx, inputs);
    EXPECT_EQ(inputs.from, "0");
    EXPECT_EQ(inputs.to, "8");
    EXPECT_EQ(inputs.increment, "1");
    EXPECT_EQ(plan.start, 2); // the box keeps 0
    EXPECT_EQ(plan.lengthCount(), 7);
}

TEST_F(ShotgunJob, AStartBeyondTheEndGivesEachAngleItsTwoHeaderRowsOnly)
{
    ShotgunInputs inputs;
    inputs.angles = {"45", "47.5", "", "", "", ""};
    inputs.from = "30";
    inputs.to = "20";
    const SweepResult result = run(inputs);
    ASSERT_EQ(result.rows.size(), 4u);
    EXPECT_EQ(result.rows[3], (QStringList{"Installation", "Angle =  47.5"}));
}

TEST(TrialCells, CapacityIsCutToATenthFrictionToWholeKipsAndTheCombinedIsTheirSum)
{
    JobFixture job;
    // 23,456 lb and 5.97 kips: 23.4, 5.0 and 28.4.
    const QStringList cells = trialCells(job.ctx, 20, 18.26, 23456, 21000, 17, 15.3, 5.97);
    EXPECT_EQ(cells, (QStringList{"20.0", "18.2", "23.4", "21.0", "17.0", "15.3", "5.0", "28.4"}));
}

TEST_F(ShotgunJob, Report4HoldsTheRowsInTheOrderWritten)
{
    ShotgunInputs inputs;
    inputs.angles = {"90", "", "", "", "", ""};
    const SweepResult result = run(inputs);
    data::DataControl report4{"report4"};
    report4.setDatabaseName(job.folder.settingsDatabase());
    report4.refresh();
    writeReport4(report4.recordset(), result);
    writeReport4(report4.recordset(), result); // a second run replaces the first
    data::Recordset& rs = report4.recordset();
    ASSERT_EQ(rs.recordCount(), 11);
    rs.moveFirst();
    EXPECT_EQ(rs.field("colM").toText(), "-----------");
    EXPECT_TRUE(rs.field("colN").isNull());
    rs.moveNext();
    EXPECT_EQ(rs.field("cola").toText(), "Installation");
    EXPECT_EQ(rs.field("colb").toText(), "Angle =  90");
    EXPECT_TRUE(rs.field("colc").isNull());
    rs.setAbsolutePosition(8);
    EXPECT_EQ(rs.field("cola").toText(), "20.0");
    EXPECT_EQ(rs.field("colc").toText(), "13.1");
    EXPECT_TRUE(rs.field("colI").isNull());
}

TEST_F(ShotgunJob, HeaderDescribesTheAnchorAndShowsTheBearingColumns)
{
    const ShotgunHeader h = describeAnchor(job.ctx, false, fixedWords());
    EXPECT_EQ(h.labels[0], "Anchor Number 1    - Application: TENSION");
    EXPECT_EQ(h.labels[1], "Datum Depth (ft)=0.0     Original Overall Length (ft) =10.0     Original Installation Angle =90.0");
    EXPECT_EQ(h.labels[2], "Anchor Type WJ 5     Helix Configuration = Test one");
    EXPECT_EQ(h.labels[3], "Helix Thk (in)=3/8     Helix Grade = 80    Helix Ult. Mech. Strength (Sh)-Bearing (kips)= 50.0");
    EXPECT_EQ(h.labels[4], "");
    EXPECT_EQ(h.labels[5], "");
    EXPECT_EQ(h.columnVisible, (std::array<bool, kGridColumns>{true, true, true, true, false, false, false, false}));
    EXPECT_EQ(h.columnCaption[2], "Total Ultimate Helix Capacity- Bearing (kips)");
    EXPECT_EQ(h.columnCaption[7], "Total Ultimate Combined Tension Capacity (kips)");
    EXPECT_EQ(h.windowCaption, "Anchor Calculations - Shotgun");
    EXPECT_EQ(h.LblLengthRange, "Length Range: (ft)");
    EXPECT_EQ(h.lblLI, "Length Increments: (ft)");
    EXPECT_EQ(h.LblMetric, "US units");
    EXPECT_FALSE(h.LblSelectAnchor.has_value());
    EXPECT_EQ(h.currentAnchor, 0);
    EXPECT_EQ(h.anchorEnabled, (std::array<bool, 8>{true, false, false, false, false, false, false, false}));
}

TEST_F(ShotgunJob, HeaderOfAMetricFrictionPileShowsTheFrictionLinesAndEveryColumn)
{
    job.setJobInfo("units", "Metric");
    job.setJobInfo("anchortype", "compression");
    job.setJobInfo("noloadzone", 1.5);
    job.setJobInfo("overburdencorrection", "6");
    job.setAnchorFields(1, {{"calculate", "2"},
                            {"discwidth1", 150},
                            {"discdistance1", 2.5},
                            {"frictionmaterial", "CONCRETE"},
                            {"platethickness", 1},
                            {"leadconfiguration", 6},
                            {"cpwidth1", Value::null()},
                            {"cpwidth2", 254},
                            {"cpwidth3", 305}});
    const ShotgunHeader h = describeAnchor(job.ctx, true, fixedWords());
    EXPECT_EQ(h.labels[0], "Pile Number 1    - Application: COMPRESSION");
    EXPECT_EQ(h.labels[2], "Pile Type WJ 5     Helix Configuration =     User ,254,305");
    // The 1/2-in grade-80 helix holds 60 kips: 266.9 kN, cut to a tenth 266.8.
    EXPECT_EQ(h.labels[3], "Helix Thk (mm)=12     Helix Grade = 552    Helix Ult. Mech. Strength (Sh)-Bearing (kN)= 266.8");
    EXPECT_EQ(h.labels[4], "Friction Pile Dia.(mm)= 150     Friction Pile Type CONCRETE     Original Friction Pile Length (m) = 8.0");
    EXPECT_EQ(h.labels[5], "Friction Pile No-load Depth: (m) 1.5     Critical Depth: (m) 6");
    EXPECT_EQ(h.columnVisible, (std::array<bool, kGridColumns>{true, true, true, true, true, true, true, true}));
    EXPECT_EQ(h.columnCaption[7], "Total Ultimate Combined Compression Capacity (kN)");
    EXPECT_EQ(h.LblSelectAnchor, QStringLiteral("Select Pile #"));
    EXPECT_EQ(h.windowCaption, "Pile Calculations - Shotgun");
    EXPECT_EQ(h.LblMetric, "Metric");
}

TEST_F(ShotgunJob, ATiebackHidesTheFrictionColumnsWhateverItsMode)
{
    job.setJobInfo("anchortype", "tieback");
    job.setAnchorFields(1, {{"calculate", "1"}, {"discwidth1", 6}, {"discdistance1", 3}});
    const ShotgunHeader h = describeAnchor(job.ctx, false, fixedWords());
    EXPECT_EQ(h.columnVisible, (std::array<bool, kGridColumns>{true, true, false, false, false, false, false, false}));
    EXPECT_EQ(h.labels[4], "");
}

TEST_F(ShotgunJob, JobChecksNameWhatIsMissing)
{
    EXPECT_EQ(checkJob(job.ctx), JobCheck::Ok);
    job.setJobInfo("anchortype", "tieback");
    EXPECT_EQ(checkJob(job.ctx), JobCheck::NoFailureSurface);
    EXPECT_EQ(checkMessage(JobCheck::NoFailureSurface), "Tiebacks require a failure surface");
    job.addFaultPoint(0, 0);
    job.addFaultPoint(10, 10);
    EXPECT_EQ(checkJob(job.ctx), JobCheck::Ok);
    job.setJobInfo("anchortype", "soilnail");
    EXPECT_EQ(checkJob(job.ctx), JobCheck::SoilNail);
}

TEST_F(ShotgunJob, TheGraphTableHoldsSixCopiesOfTheAnchorWithTheTrialAngles)
{
    job.setAnchor("datumdepth", 4);
    data::DataControl shotgun{"shotgun"};
    shotgun.setDatabaseName(job.jobFile);
    shotgun.refresh();
    copyTrialsToShotgun(job.ctx, shotgun.recordset(), {"75", "", "47.5abc", "x", "120", "-5"});
    const double expected[] = {75, 0, 47.5, 0, 120, -5};
    for (int k = 0; k < kAngleBoxes; ++k) {
        EXPECT_EQ(job.stored("shotgun", "installangle", k).leadingNumber(), expected[k]) << k;
        EXPECT_EQ(job.stored("shotgun", "datumdepth", k).leadingNumber(), 4) << k;
        EXPECT_EQ(job.stored("shotgun", "extensionlength", k).leadingNumber(), 10) << k;
        EXPECT_EQ(job.stored("shotgun", "anchorfamily", k).leadingNumber(), job.seriesIndex("WJ 5")) << k;
    }
    EXPECT_EQ(shotgun.recordset().absolutePosition(), 0);
}

TEST_F(ShotgunJob, AGraphTableWithTooFewRowsIsRefusedAndLeftAsItWas)
{
    job.exec("DELETE FROM shotgun WHERE rowid IN (SELECT rowid FROM shotgun LIMIT 2)");
    data::DataControl shotgun{"shotgun"};
    shotgun.setDatabaseName(job.jobFile);
    shotgun.refresh();
    EXPECT_THROW(copyTrialsToShotgun(job.ctx, shotgun.recordset(), {"45", "", "", "", "", ""}), data::DataError);
    EXPECT_EQ(shotgun.recordset().recordCount(), 4);
}

TEST_F(ShotgunJob, TheLeadListHoldsSixHelicesInItsColumns)
{
    engine::fillleadlist(job.ctx, "11");
    ASSERT_EQ(job.ctx.LstLeadAR.size(), 6);
    EXPECT_EQ(job.ctx.LstLeadAR[0], " 8     0");
    EXPECT_EQ(job.ctx.LstLeadAR[1], " 0     0");
}

TEST_F(ShotgunJob, TheOverburdenListTurnsBuoyantAtTheWaterTable)
{
    job.setJobInfo("watertable", "5");
    engine::fillsoillist(job.ctx, 60);
    ASSERT_EQ(job.ctx.LstSoilAr.size(), 61);
    EXPECT_EQ(job.ctx.LstSoilAr[0], "0       0");
    EXPECT_EQ(job.ctx.LstSoilAr[49], " 490     0");
    // From 5.0 ft on each step adds (100 - 62.4) / 10 = 3.76 psf.
    EXPECT_EQ(job.ctx.LstSoilAr[50], " 493.76  0");
    EXPECT_EQ(job.ctx.LstSoilAr[60], " 531.36  0");
}
