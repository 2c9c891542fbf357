// Helix bearing capacity: figures worked by hand from Qh = Nq q Ah + c Nc Ah with q = unit weight x
// depth, the three-point mean, the 5-ft rule, the helix strength cap and the overburden cap.
//
// The standard job: English tension job, vertical anchor with its head at 0, series "WJ 5" with grade
// code 1 and thickness code 0 (helix strength "50.0" kips), configuration key "31" of our own: helices
// of 8, 10 and 12 in at 0, 3 and 6 ft from the tip. One sand layer from 0 ft: 100 pcf, Nq 20, c 0,
// Nc 9, no water table. At a tip depth of 20 ft the helices stand at 20, 17 and 14 ft.

#include "engine/capacity.h"
#include "engine/lookuplists.h"
#include "jobfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using dorvik::Value;
using dorvik::engine::anchorcapacity;
using dorvik::engine::helixArea;
using dorvik::engine::testing::JobFixture;
using dorvik::testing::caseName;
using dorvik::testing::namedBy;

namespace {

class Capacity : public ::testing::Test {
protected:
    JobFixture job;

    void SetUp() override
    {
        // Our own catalogue rows, so the figures do not depend on the shipped catalogue.
        job.clearLeadConfigurations();
        job.addLeadConfiguration("31", "Test three", {{1, 8, 0}, {2, 10, 36}, {3, 12, 72}});
        job.addLeadConfiguration("32", "Odd sizes", {{1, 11, 0}, {2, 10, 36}, {3, 11, 72}});

        job.setAnchor("anchorfamily", job.seriesIndex("WJ 5"));
        job.setAnchor("plategrade", 1);
        job.setAnchor("platethickness", 0);
        job.setAnchor("leadconfiguration", 2); // 3 helices
        job.setAnchor("leadconfigurex", 0);    // configuration 1: key "31"
        job.setAnchor("extensionlength", 20);
        job.setAnchor("installangle", 90);
        job.setAnchor("datumdepth", 0);
        job.setAnchor("datumx", 0);
        job.setJobInfo("JobName", "Test");
        job.setJobInfo("watertable", "None");
        job.setJobInfo("overburdencorrection", "None");
        job.addSoilLayer(0, {{"soiltype", "Sand"}, {"gamma", "100"}, {"phi", "30"}, {"NQ", "20"},
                             {"c", "0"}, {"NC", "9"}});
        job.requerySoil();
    }

    // A horizontal tieback with its head 10 ft deep under a failure surface from (0,0) to (30,30).
    void horizontalTiebackUnderASurface()
    {
        job.setJobInfo("anchortype", "tieback");
        job.ctx.istieback = true;
        job.setAnchor("installangle", 0);
        job.setAnchor("datumdepth", 10);
        job.addFaultPoint("0", "0");
        job.addFaultPoint("30", "30");
        job.ctx.faults().requery();
    }

    double cap(double tip, const char* action, double angle = 0)
    {
        return anchorcapacity(job.ctx, tip, action, angle);
    }
};

} // namespace

struct ActionCase {
    const char* action;
    double tip;
    double pounds;
};

class CapacityActions : public Capacity, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(CapacityActions, ByActionWords)
{
    const ActionCase c = GetParam();
    EXPECT_NEAR(cap(c.tip, c.action), c.pounds, 1e-6) << c.action;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CapacityActions,
    ::testing::Values(
        // single: 20 x 100 x (20 x 0.34 + 17 x 0.53 + 14 x 0.77) = 13600 + 18020 + 21560
        ActionCase{"SINGLE GRAPH", 20, 53180},
        ActionCase{"SINGLE GRAPH TRUNCATE", 20, 53180},
        // tension: mean depths 20 - 2/3, 17 - 10/12, 14 - 1: 680 x 19.3333 + 1060 x 16.1667 + 1540 x 13
        ActionCase{"TENSION", 20, 680 * (20 - 2.0 / 3) + 1060 * (17 - 10.0 / 12) + 1540 * 13.0},
        // compression: toward the tip, mean depths 20.6667, 17.8333, 15
        ActionCase{"COMPRESSION GRAPH", 20, 680 * (20 + 2.0 / 3) + 1060 * (17 + 10.0 / 12) + 1540 * 15.0},
        ActionCase{"TENSION PLATE 2", 20, 1060 * (17 - 10.0 / 12)},
        ActionCase{"TENSION PLATE 7", 20, 0},   // no helix 7 in the configuration
        ActionCase{"SINGLE PLATE TORQUE 1", 20, 13600},
        ActionCase{"TABLE", 20, 0},
        ActionCase{"tension", 20, 0},          // words are compared with their capitals
        // 5-ft rule, tip at 6 ft: helices at 6, 3 and 0 ft
        ActionCase{"SINGLE", 6, 4080},          // 680 x 6 only
        ActionCase{"SINGLE PLATE TORQUE 2", 6, 3180}, // 1060 x 3: TORQUE keeps shallow helices
        ActionCase{"SINGLE PLATE TRUNCATE 2", 6, 0},
        ActionCase{"TENSION PLATE 2", 6, 0},
        // 5-ft rule at its edge, tip at 5 ft: helices at 5, 2 and -1 ft. Only a helix above 5 ft loses its
        // capacity, so helix 1, exactly 5 ft deep, carries 20 x (100 x 5) x 0.34 = 3400 in the single mode.
        ActionCase{"SINGLE PLATE TRUNCATE 1", 5, 3400},
        ActionCase{"SINGLE", 5, 3400}, // helix 2 (2 ft) is shallow, helix 3 (-1 ft) above ground
        // tension: points at 5, 5 - 8/12 and 5 - 16/12 ft, mean depth 5 - 2/3: 680 x 4.3333 = 2946.67,
        // though both imaginary points lie above 5 ft (the rule looks at the helix alone)
        ActionCase{"TENSION PLATE 1", 5, 680 * (5 - 2.0 / 3)},
        // compression: points toward the tip at 5, 5.6667 and 6.3333 ft: 680 x 5.6667 = 3853.33;
        // helices 2 and 3 add nothing
        ActionCase{"COMPRESSION", 5, 680 * (5 + 2.0 / 3)},
        // a tenth of a foot higher, at 4.9 ft, helix 1 is shallow and carries nothing
        ActionCase{"SINGLE PLATE TRUNCATE 1", 4.9, 0},
        ActionCase{"TENSION PLATE 1", 4.9, 0},
        // truncation, tip at 60 ft: helix 3 at 54 ft has a mean of 1540 x 53 = 81620 lb > 50.0 kips
        ActionCase{"TENSION PLATE 3", 60, 81620},
        ActionCase{"TENSION PLATE TRUNCATE 3", 60, 50000},
        ActionCase{"SINGLE PLATE TRUNCATE 3", 60, 1540 * 54.0}), // single point is never truncated
    namedBy([](const ActionCase& c) { return caseName(c.action, "tip", c.tip); }));

TEST_F(Capacity, UnknownStrengthTruncatesAt30000)
{
    job.setAnchor("plategrade", 0); // WJ 5 at 50 ksi: "UNKNOWN"
    EXPECT_DOUBLE_EQ(cap(60, "COMPRESSION PLATE TRUNCATE 3"), 30000);
}

TEST_F(Capacity, NqFromTheFrictionAngleWhenTheLayerHasNone)
{
    auto& layers = job.ctx.soilLayers();
    layers.moveFirst();
    layers.setAndUpdate("NQ", "0");
    // Nq = 0.5 x (12 x 30)^(30/54) = 13.156430; helix 1 alone at 20 ft: 13.15643 x 2000 x 0.34
    EXPECT_NEAR(cap(20, "SINGLE PLATE 1"), 0.5 * std::pow(360.0, 30.0 / 54) * 2000 * 0.34, 1e-6);
    EXPECT_NEAR(0.5 * std::pow(360.0, 30.0 / 54), 13.156430, 1e-6);
    // phi 0 keeps Nq 0: only the cohesion term is left, c x Nc x Ah = 1000 x 9 x 0.34
    layers.moveFirst();
    layers.setAndUpdate("phi", "0");
    layers.moveFirst();
    layers.setAndUpdate("c", "1000");
    EXPECT_NEAR(cap(20, "SINGLE PLATE 1"), 3060, 1e-9);
}

TEST_F(Capacity, OddDiameterTakesThePreviousHelixArea)
{
    job.setAnchor("leadconfigurex", 1); // key "32": 11, 10, 11 in
    // helix 1 (11 in, first): area 0; helix 2: 0.53 x 2000 x 17... : 20 x 100 x (17 x 0.53 + 14 x 0.53)
    EXPECT_NEAR(cap(20, "SINGLE"), 18020 + 14840, 1e-6);
    EXPECT_EQ(cap(20, "SINGLE PLATE 1"), 0);
    double area = -1;
    EXPECT_FALSE(helixArea(11, &area));
    EXPECT_TRUE(helixArea(305, &area));
    EXPECT_EQ(area, 0.77);
}

TEST_F(Capacity, OverburdenCapAtTheCriticalDepth)
{
    job.setJobInfo("overburdencorrection", "10");
    // every point below 10 ft takes q = 1000: 20 x 1000 x (0.34 + 0.53 + 0.77)
    EXPECT_NEAR(cap(20, "TENSION"), 32800, 1e-6);
    EXPECT_NEAR(cap(20, "SINGLE"), 32800, 1e-6);
    // 12 ft tip: helix 1 at 12 capped, helix 2 at 9 keeps 900 (points 8.17, 7.33 too); helix 3 at 6.
    EXPECT_NEAR(cap(12, "SINGLE"), 20 * (1000 * 0.34 + 900 * 0.53 + 600 * 0.77), 1e-6);
}

TEST_F(Capacity, MetricUserConfiguration)
{
    job.setJobInfo("units", "Metric");
    auto& layers = job.ctx.soilLayers();
    layers.moveFirst();
    layers.setAndUpdate("gamma", "15.7"); // 15.7 / 0.157 = 100 pcf
    job.setAnchor("leadconfiguration", 6); // first key digit 7: the anchor's own helices
    job.setAnchor("leadconfigurex", Value::null());
    job.setAnchor("extensionlength", 6.096);
    job.setAnchor("cpwidth1", 254);     // mm: 0.53 ft2, 254 / 0.3048 / 1000 = 0.8333 ft
    job.setAnchor("cpdistance1", 0);
    job.setAnchor("cpwidth2", 305);     // mm: 0.77 ft2, 1.000656 ft
    job.setAnchor("cpdistance2", 914.4); // mm: 3 ft from the tip
    // tip 6.096 m = 20 ft; helices at 20 and 17 ft
    EXPECT_NEAR(cap(6.096, "SINGLE"), 20 * 100 * (20 * 0.53 + 17 * 0.77), 1e-6);
    const double Df2 = 305 / 0.3048 / 1000;
    EXPECT_NEAR(cap(6.096, "TENSION"), 1060 * (20 - 0.8333333333333333) + 1540 * (17 - Df2), 1e-6);
    // 0.9 m is below 1 job length unit too
    job.setAnchor("extensionlength", 0.9);
    EXPECT_EQ(cap(6.096, "SINGLE"), 0);
}

TEST_F(Capacity, IncompleteAnchorsGiveZero)
{
    job.setAnchor("extensionlength", 0.9);
    EXPECT_EQ(cap(20, "SINGLE"), 0);
    job.setAnchor("extensionlength", 20);
    job.setAnchor("leadconfigurex", Value::null());
    EXPECT_EQ(cap(20, "SINGLE"), 0);
    job.setAnchor("leadconfigurex", 0);
    job.setAnchor("anchorfamily", Value::null());
    EXPECT_EQ(cap(20, "SINGLE"), 0);
    job.setAnchor("anchorfamily", job.seriesIndex("WJ 5"));
    job.setAnchor("installangle", Value::null());
    EXPECT_EQ(cap(20, "SINGLE"), 0);       // no angle at all
    EXPECT_NEAR(cap(20, "SINGLE", 90), 53180, 1e-6); // an angle passed by the caller serves
}

TEST_F(Capacity, HorizontalAnchorUsesItsExtensionLength)
{
    job.setAnchor("installangle", 0);
    job.setAnchor("datumdepth", 10);
    // sin 0 = 0: L = 20 ft, every point at the datum depth 10 ft: 20 x 1000 x (0.34 + 0.53 + 0.77)
    EXPECT_NEAR(cap(20, "SINGLE"), 32800, 1e-6);
}

TEST_F(Capacity, SoilNailHelicesAtTheirSpacing)
{
    job.setJobInfo("anchortype", "soilnail");
    job.setAnchor("anchorfamily", Value::null()); // not needed for soil nails
    job.setAnchor("cpwidth1", 8);
    job.setAnchor("cpdistance1", Value::null()); // 30 in spacing
    // tip 10 ft: helices at 0, 2.5, 5 and 7.5 ft from the tip (10 is the head): depths 10, 7.5, 5, 2.5;
    // no 5-ft rule for soil nails: 20 x 100 x 0.34 x (10 + 7.5 + 5 + 2.5)
    EXPECT_EQ(cap(10, "SINGLE PLATE TORQUE 0"), 0); // helix 0 is no helix, not one below the tip
    EXPECT_NEAR(cap(10, "SINGLE"), 680 * 25, 1e-6);
    EXPECT_NEAR(cap(10, "SINGLE PLATE TRUNCATE 4"), 680 * 2.5, 1e-6);
    // 10 ft from the tip is the head itself (L = 10 / sin 90 lands a hair above 10): depth 0, nothing.
    EXPECT_NEAR(cap(10, "SINGLE PLATE TRUNCATE 5"), 0, 1e-9);
}

TEST_F(Capacity, TiebackHelixInsideTheFailureZone)
{
    horizontalTiebackUnderASurface();
    // Ray from (0,10) to (300,0): slope -1/30; surface (0,0)-(30,30), slope 1:
    // xc = (0 - 10)/(-1/30 - 1) = 9.6774; zone up to 14.6774 ft along the anchor.
    // Helices at 20, 17 and 14 ft from the head, all at 10 ft depth (q = 1000). Helix 3 lies in the
    // zone: nothing in three-point modes even though its imaginary points skip the cut-off.
    EXPECT_NEAR(cap(10, "TENSION"), 20 * 1000 * (0.34 + 0.53), 1e-6);
    EXPECT_NEAR(cap(10, "COMPRESSION"), 20 * 1000 * (0.34 + 0.53), 1e-6);
    EXPECT_EQ(cap(10, "TENSION PLATE 3"), 0);
    // single point: no zone
    EXPECT_NEAR(cap(10, "SINGLE"), 32800, 1e-6);
}

TEST_F(Capacity, TiebackCompressionKeepsImaginaryPointsTowardTheHead)
{
    job.setJobInfo("anchortype", "tieback");
    // Vertical tieback, tip 20: COMPRESSION equals TENSION (points toward the head); 5-ft rule off.
    EXPECT_NEAR(cap(20, "COMPRESSION"), cap(20, "TENSION"), 1e-9);
    EXPECT_NEAR(cap(6, "TENSION PLATE 2"), 1060 * (3 - 10.0 / 12), 1e-6);
}

TEST_F(Capacity, PlottingReadsTheTwoLists)
{
    job.ctx.PLOTTINGGRAPH = true;
    job.ctx.LstLeadAR = {" 16     0"}; // one 16-in helix at the tip: chars 1-5 " 16  ", 6 on "   0"
    for (int k = 0; k <= 300; ++k)
        job.ctx.LstSoilAr << "1000    0"; // 1000 psf everywhere
    EXPECT_NEAR(cap(20, "SINGLE GRAPH"), 20 * 1000 * 1.38, 1e-6);
    job.ctx.PLOTTINGGRAPH = false;
    EXPECT_NEAR(cap(20, "SINGLE GRAPH"), 53180, 1e-6);
}

TEST_F(Capacity, DiagnosticBoxesAndCancel)
{
    job.setJobInfo("JobName", "test zapfe run");
    EXPECT_NEAR(cap(20, "TENSION PLATE 1"), 680 * (20 - 2.0 / 3), 1e-6);
    auto& shown = job.services.messages.shown;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "TENSION PLATE 1Qh1=   13600   AH= .34   NC= 9   C= 0   Q= 2000    Nq= 20"
                             "  PlateX= 0   PlateDepth= 20");
    EXPECT_TRUE(shown[1].text.startsWith("Qh2=   13146.6666666667   AH= .34"));
    EXPECT_TRUE(shown[2].text.startsWith("Qh3=  "));
    EXPECT_EQ(shown[0].buttons, dorvik::platform::Buttons::OkCancel);
    EXPECT_TRUE(shown[0].title.isEmpty());

    shown.clear();
    job.services.messages.script = {dorvik::platform::Answer::Cancel};
    cap(20, "TENSION");
    EXPECT_EQ(shown.size(), 1u); // Cancel silences the rest of the call

    shown.clear();
    cap(20, "SINGLE PLATE 1");
    cap(20, "TENSION GRAPH");
    EXPECT_TRUE(shown.empty());
    job.setJobInfo("JobName", "Test");
    cap(20, "TENSION PLATE 1");
    EXPECT_TRUE(shown.empty());
}

// The pair of capacities the user-load search asks for at each trial length: from one walk over the
// helices they must be exactly what the two calls give, records left where the second call leaves them.
struct PairCase {
    const char* name;
    const char* action;
    double tip;
    bool plotting;
    bool tieback;
};

class CapacityPairs : public Capacity, public ::testing::WithParamInterface<PairCase> {
protected:
    // A clay layer from 30 ft under the sand; the case's tieback and look-up lists.
    void setUpCase(const PairCase& c)
    {
        if (c.tieback)
            horizontalTiebackUnderASurface();
        job.addSoilLayer(30, {{"soiltype", "Clay"}, {"gamma", "120"}, {"phi", "0"}, {"c", "1500"}, {"NC", "9"}});
        job.requerySoil();
        if (c.plotting) {
            dorvik::engine::fillleadlist(job.ctx, "31");
            dorvik::engine::fillsoillist(job.ctx, 10 * (c.tip + 10));
            job.ctx.PLOTTINGGRAPH = true;
        }
    }
};

TEST_P(CapacityPairs, EqualTheTwoCalls)
{
    const PairCase c = GetParam();
    setUpCase(c);
    // Both ways start from the same record positions.
    auto& layers = job.ctx.soilLayers();
    auto& lead = job.ctx.leadConfiguration();
    layers.moveFirst();
    lead.moveFirst();
    const QString action = QString::fromLatin1(c.action);
    const double full = anchorcapacity(job.ctx, c.tip, action, 0);
    const double truncated = anchorcapacity(job.ctx, c.tip, action + " TRUNCATE", 0);
    const int layer = layers.absolutePosition();
    const bool leadAtEnd = lead.eof();
    const int leadRow = lead.absolutePosition();
    layers.moveFirst();
    lead.moveFirst();

    const dorvik::engine::CapacityPair both = dorvik::engine::anchorcapacities(job.ctx, c.tip, action, 0);
    job.ctx.PLOTTINGGRAPH = false;
    EXPECT_EQ(both.full, full);
    EXPECT_EQ(both.truncated, truncated);
    EXPECT_EQ(layers.absolutePosition(), layer);
    EXPECT_EQ(lead.eof(), leadAtEnd);
    EXPECT_EQ(lead.absolutePosition(), leadRow);
}

// The curves ask for the pair and the torque figure at every depth: from one walk they must be exactly
// what the three calls give, records left where the torque call leaves them.
TEST_P(CapacityPairs, CurveFiguresEqualTheThreeCalls)
{
    const PairCase c = GetParam();
    setUpCase(c);
    auto& layers = job.ctx.soilLayers();
    auto& lead = job.ctx.leadConfiguration();
    const QString action = QString::fromLatin1(c.action);
    const QString torque = QStringLiteral("SINGLE GRAPH TORQUE");
    // Shallow tips, the case's own, and tips whose helices' imaginary points cross the layer top at 30.
    std::vector<double> tips{3, 7, c.tip};
    for (double tip = 29; tip <= 36; tip += 0.5)
        tips.push_back(tip);
    for (double tip : tips) {
        layers.moveFirst();
        lead.moveFirst();
        const double full = anchorcapacity(job.ctx, tip, action, 0);
        const double truncated = anchorcapacity(job.ctx, tip, action + " TRUNCATE", 0);
        const double torqueFigure = anchorcapacity(job.ctx, tip, torque, 0);
        const int layer = layers.absolutePosition();
        const bool leadAtEnd = lead.eof();
        const int leadRow = lead.absolutePosition();
        layers.moveFirst();
        lead.moveFirst();

        const dorvik::engine::CurveCapacities all = dorvik::engine::anchorcurvecapacities(job.ctx, tip, action, torque, 0);
        EXPECT_EQ(all.full, full) << tip;
        EXPECT_EQ(all.truncated, truncated) << tip;
        EXPECT_EQ(all.torque, torqueFigure) << tip;
        EXPECT_EQ(layers.absolutePosition(), layer) << tip;
        EXPECT_EQ(lead.eof(), leadAtEnd) << tip;
        EXPECT_EQ(lead.absolutePosition(), leadRow) << tip;
    }
    job.ctx.PLOTTINGGRAPH = false;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CapacityPairs,
    ::testing::Values(
        PairCase{"TensionShallow", "TENSION", 6, false, false},
        PairCase{"TensionTruncated", "TENSION", 60, false, false}, // helix 3's mean passes 50 kips
        PairCase{"CompressionInClay", "COMPRESSION", 45, false, false},
        PairCase{"TensionFromTheLists", "TENSION", 60, true, false},
        PairCase{"CompressionFromTheLists", "COMPRESSION", 40, true, false},
        PairCase{"TiebackFailureZone", "TENSION", 10, false, true},
        PairCase{"PlateTakesTwoCalls", "TENSION PLATE 3", 60, false, false},
        PairCase{"SingleTakesTwoCalls", "SINGLE", 20, false, false},
        PairCase{"TruncateAlreadyAsked", "TENSION TRUNCATE", 60, false, false}),
    namedBy([](const PairCase& c) { return std::string(c.name); }));

TEST_F(Capacity, PairShowsTheDiagnosticBoxesOfBothCalls)
{
    job.setJobInfo("JobName", "test zapfe run");
    const dorvik::engine::CapacityPair both = dorvik::engine::anchorcapacities(job.ctx, 20, "TENSION", 0);
    EXPECT_EQ(job.services.messages.shown.size(), 18u); // three helices, three points, two calls
    EXPECT_TRUE(job.services.messages.shown[9].text.startsWith("TENSION TRUNCATEQh1="));
    EXPECT_EQ(both.full, 680 * (20 - 2.0 / 3) + 1060 * (17 - 10.0 / 12) + 1540 * 13.0);
}

// The helix strength is kept between calls while the anchor and the series rows stand: a new grade or
// series is read at the next call, and the series table ends on the series row even when something
// moved it in between.
TEST_F(Capacity, HelixStrengthFollowsTheAnchorBetweenCalls)
{
    auto& families = job.ctx.anchorFamily();
    const int wj5 = job.seriesIndex("WJ 5");
    const int wj1 = job.seriesIndex("WJ 1");
    families.moveFirst();
    const double higherGrade = cap(60, "TENSION TRUNCATE");
    EXPECT_EQ(families.absolutePosition(), wj5);
    EXPECT_LT(higherGrade, cap(60, "TENSION")); // the strength bites
    job.setAnchor("plategrade", 0);
    const double lowerGrade = cap(60, "TENSION TRUNCATE");
    EXPECT_LT(lowerGrade, higherGrade);
    job.setAnchor("plategrade", 1);
    EXPECT_EQ(cap(60, "TENSION TRUNCATE"), higherGrade);

    families.moveFirst();
    EXPECT_EQ(cap(60, "TENSION TRUNCATE"), higherGrade);
    EXPECT_EQ(families.absolutePosition(), wj5);

    job.setAnchor("anchorfamily", wj1);
    families.moveFirst();
    EXPECT_NE(cap(60, "TENSION TRUNCATE"), higherGrade);
    EXPECT_EQ(families.absolutePosition(), wj1);
}

// What a call reads from the anchor and the job's settings is kept while they stand; every change
// between calls, and an edit in progress, is read anew.
TEST_F(Capacity, FollowsEveryChangeBetweenCalls)
{
    const double base = cap(20, "TENSION");
    ASSERT_GT(base, 0);
    EXPECT_EQ(cap(20, "TENSION"), base);

    job.setAnchor("extensionlength", 0.5); // shorter than a foot: incomplete
    EXPECT_EQ(cap(20, "TENSION"), 0);
    job.setAnchor("extensionlength", 20);
    EXPECT_EQ(cap(20, "TENSION"), base);

    job.setJobInfo("overburdencorrection", 8); // the overburden stops growing below 8 ft
    EXPECT_LT(cap(20, "TENSION"), base);
    job.setJobInfo("overburdencorrection", "None");
    EXPECT_EQ(cap(20, "TENSION"), base);

    job.setAnchor("installangle", 45); // a longer shaft to the same tip: the helices lie deeper
    EXPECT_GT(cap(20, "TENSION"), base);
    job.setAnchor("installangle", 90);
    EXPECT_EQ(cap(20, "TENSION"), base);

    auto& anchors = job.ctx.anchors();
    anchors.edit();
    anchors.setField(QStringLiteral("leadconfigurex"), Value(1)); // configuration "32"
    const double edited = cap(20, "TENSION");
    EXPECT_NE(edited, base);
    anchors.cancelUpdate();
    EXPECT_EQ(cap(20, "TENSION"), base);
    job.setAnchor("leadconfigurex", 1);
    EXPECT_EQ(cap(20, "TENSION"), edited);

    job.setJobInfo("anchortype", "soilnail"); // a soil nail's helices from its own fields
    job.setAnchor("cpwidth1", 10);
    EXPECT_NE(cap(20, "TENSION"), edited);
}

// The cohesion is converted from the job's units; a change of units alone (the layer rows as they
// were) gives the figure the rows read anew give.
TEST_F(Capacity, LayerCohesionFollowsTheJobUnits)
{
    job.addSoilLayer(10, {{"soiltype", "Clay"}, {"gamma", "110"}, {"phi", "0"}, {"NQ", "1"}, {"c", "500"},
                          {"NC", "9"}});
    job.requerySoil();
    const double english = cap(20, "TENSION");
    ASSERT_GT(english, 0);
    EXPECT_EQ(cap(20, "TENSION"), english); // asked again: the cohesion as converted is kept

    job.setJobInfo("units", "Metric");
    const double metric = cap(20, "TENSION");
    job.requerySoil();
    EXPECT_EQ(cap(20, "TENSION"), metric);
    EXPECT_NE(metric, english);

    job.setJobInfo("units", "English");
    EXPECT_EQ(cap(20, "TENSION"), english);
}
