// Shaft friction: figures worked by hand from the segment rules (cuts, mid-segment stress, side area
// t x pi x D / 12 with pi = 3.1415927) and each method's unit friction, and the report3 rows.

#include "engine/friction.h"
#include "jobfixture.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <cmath>
#include <cstdio>
#include <vector>

using dorvik::Value;
using dorvik::engine::anchorfriction;
using dorvik::engine::FrictionDetail;
using dorvik::engine::Report3Batch;
using dorvik::engine::testing::JobFixture;
using dorvik::testing::caseName;
using dorvik::testing::namedBy;

namespace {

constexpr double kPi = 3.1415927;
double radians(double degrees) { return degrees * kPi / 180; }

// One report3 row as stored: the twelve columns colb..colm.
struct Row {
    std::vector<Value> cols;
    const Value& col(char c) const { return cols[size_t(c - 'b')]; }
    double num(char c) const { return col(c).leadingNumber(); }
};

class Friction : public ::testing::Test {
protected:
    JobFixture job;

    // The worked example: English job, vertical anchor 20 ft, one 12-inch section 5 ft from the tip,
    // US Navy with concrete, no water table, no no-load zone, no correction.
    void SetUp() override
    {
        job.setAnchor("extensionlength", 20);
        job.setAnchor("installangle", 90);
        job.setAnchor("datumdepth", 0);
        job.setAnchor("method", "2");
        job.setAnchor("frictionmaterial", "CONCRETE");
        job.setAnchor("discdistance1", 5);
        job.setAnchor("discwidth1", 12);
        job.setJobInfo("watertable", "None");
        job.setJobInfo("noloadzone", 0);
        job.setJobInfo("overburdencorrection", "None");
    }

    void layer(double depth, const char* type, const char* c, const char* gamma, const char* phi = nullptr,
               const char* bond = nullptr)
    {
        job.addSoilLayer(depth, {{"soiltype", Value(type)},
                                 {"c", Value(c)},
                                 {"gamma", Value(gamma)},
                                 {"phi", phi ? Value(phi) : Value::null()},
                                 {"adhesion", bond ? Value(bond) : Value::null()}});
        job.requerySoil();
    }

    double run() { return anchorfriction(job.ctx, 1, "", ""); }

    std::vector<Row> rows()
    {
        std::vector<Row> out;
        auto& rs = job.ctx.report3();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            Row r;
            for (char c = 'b'; c <= 'm'; ++c)
                r.cols.push_back(rs.field(QStringLiteral("col") + QChar(c)));
            out.push_back(r);
        }
        return out;
    }
};

} // namespace

TEST_F(Friction, WorkedExampleUsNavyConcreteClay)
{
    layer(0, "Clay", "1000", "120");
    // T = 20, S = 15; one segment 0..15; m = 120 x 15 / 2 = 900; b = 0.183 x 1000 + 560 = 743;
    // As = 15 x 3.1415927 x 12 / 12 = 47.1238905; Q = 743 x 47.1238905 / 1000 = 35.0130506 kips.
    EXPECT_NEAR(run(), 35.0130506415, 1e-9);
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].col('b').toText(), "CLAY");
    EXPECT_EQ(r[0].num('c'), 0);
    EXPECT_EQ(r[0].num('d'), 15);
    EXPECT_EQ(r[0].num('e'), 120);
    EXPECT_EQ(r[0].num('f'), 900);
    EXPECT_EQ(r[0].num('g'), 1000);
    EXPECT_TRUE(r[0].col('h').isNull()); // the angle as stored: none
    EXPECT_EQ(r[0].num('i'), 743);
    EXPECT_TRUE(r[0].col('j').isNull());
    EXPECT_EQ(r[0].num('k'), 743);
    EXPECT_EQ(r[0].num('l'), 12);
    EXPECT_EQ(r[0].num('m'), 35.0); // Int(350.13 + 0.5) / 10
}

TEST_F(Friction, EmptyArgumentsMeanTheAnchorsOwnLengthAndAngle)
{
    layer(0, "Clay", "1000", "120");
    EXPECT_DOUBLE_EQ(run(), anchorfriction(job.ctx, 1, 20, 90));
    EXPECT_DOUBLE_EQ(run(), anchorfriction(job.ctx, 1, "20", "90"));
}

TEST_F(Friction, MetricJobConvertsInputsAndOnlyCapacityFollowsTheView)
{
    job.setJobInfo("units", "Metric");
    job.setAnchor("extensionlength", 6.096);  // 20 ft
    job.setAnchor("discdistance1", 1.524);    // 5 ft
    job.setAnchor("discwidth1", 304.8);       // ((304.8 / 0.3048) / 1000) x 12 = 12 in
    layer(0, "Clay", "47.88", "18.84");       // Int(47.88 / 0.04788) = 1000 psf; 18.84 / 0.157 = 120 pcf
    EXPECT_NEAR(run(), 35.0130506415, 1e-9);  // the worked example in kips
    EXPECT_EQ(rows()[0].num('g'), 1000);
    job.ctx.mainWindow.displayMetric = true;
    EXPECT_NEAR(run(), 35.0130506415, 1e-9); // the result stays in kips
    const auto r = rows();
    EXPECT_EQ(r[0].num('e'), 120);            // US units whatever the view
    EXPECT_EQ(r[0].num('m'), 155.7);          // 35.01305 x 4.448222 = 155.7458 kN
}

struct NavyCase {
    const char* material;
    const char* c;
    double bond;      // coli, whole psf
    double friction;  // colk, psf rounded down to 0.1
};

class NavyBond : public Friction, public ::testing::WithParamInterface<NavyCase> {};

TEST_P(NavyBond, CohesionBondAroundItsLimits)
{
    const NavyCase p = GetParam();
    job.setAnchor("frictionmaterial", p.material);
    layer(0, "Clay", p.c, "120", "0");
    run();
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].num('i'), p.bond);
    EXPECT_EQ(r[0].num('k'), p.friction);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavyBond,
    ::testing::Values(NavyCase{"CONCRETE", "750", 720, 720},      // 0.96 x 750
                      NavyCase{"CONCRETE", "751", 697, 697.4},    // 0.183 x 751 + 560 = 697.433
                      NavyCase{"STEEL", "770", 708, 708.4},       // 0.92 x 770
                      NavyCase{"STEEL", "771", 692, 692.8},       // 0.0167 x 771 + 680 = 692.8757
                      NavyCase{"", "771", 692, 692.8}),           // any material but concrete is steel
    namedBy([](const NavyCase& c) { return caseName(*c.material ? c.material : "no material", "c", c.c); }));

TEST_F(Friction, NavyWithoutCohesionUsesTheAngle)
{
    job.setAnchor("frictionmaterial", "STEEL");
    job.setAnchor("discdistance1", 10); // one segment 0..10
    layer(0, "Sand", "0", "200", "30");
    // m = 200 x 10 / 2 = 1000; f = 0.75 x 1000 x tan 30 = 433.0127; As = 10 x pi x 12 / 12.
    const double f = 0.75 * 1000 * std::tan(radians(30));
    EXPECT_NEAR(run(), f * 10 * kPi / 1000, 1e-9);
    EXPECT_EQ(rows()[0].num('k'), 433.0);
    EXPECT_EQ(rows()[0].num('i'), 0); // b = 0.92 x 0
    job.setAnchor("frictionmaterial", "CONCRETE");
    EXPECT_NEAR(run(), 1000 * std::tan(radians(30)) * 10 * kPi / 1000, 1e-9); // m tan(phi)
}

TEST_F(Friction, NavyMixedLayerTakesTheBondValueAndNullTypeGivesNoRow)
{
    layer(0, "3-Mixed Fill", "1000", "120", "30", "500");
    // User Defined rule: f = 500 psf; Q = 500 x 47.1238905 / 1000 = 23.5619 -> colm 23.6.
    EXPECT_NEAR(run(), 500 * 47.1238905 / 1000, 1e-9);
    auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].col('b').toText(), "3-MIXED FILL");
    EXPECT_EQ(r[0].num('i'), 500);
    EXPECT_TRUE(r[0].col('k').isNull());
    EXPECT_EQ(r[0].num('m'), 23.6);

    job.ctx.soilLayers().moveFirst();
    job.ctx.soilLayers().setAndUpdate("soiltype", Value::null());
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(rows().empty());
}

TEST_F(Friction, UserDefinedBondInAMetricJobUses20884)
{
    job.setAnchor("method", "3");
    job.setJobInfo("units", "Metric");
    job.setAnchor("extensionlength", 6.096);
    job.setAnchor("discdistance1", 1.524);
    job.setAnchor("discwidth1", 304.8);
    layer(0, "Sand", "0", "18.84", "30", "10"); // 10 kPa x 20.884 = 208.84 psf
    EXPECT_NEAR(run(), 208.84 * 47.1238905 / 1000, 1e-9);
    EXPECT_EQ(rows()[0].num('i'), 208);
}

struct GouvenotCase {
    const char* type;
    const char* c;
    const char* phi;
    double f; // psf
};

class Gouvenot : public Friction, public ::testing::WithParamInterface<GouvenotCase> {};

TEST_P(Gouvenot, UnitFrictionByFamily)
{
    const GouvenotCase p = GetParam();
    job.setAnchor("method", "1");
    layer(0, p.type, p.c, "120", p.phi);
    EXPECT_NEAR(run(), p.f * 47.1238905 / 1000, 1e-9);
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].num('k'), std::floor(10 * p.f) / 10);
    EXPECT_TRUE(r[0].col('i').isNull());
    EXPECT_TRUE(r[0].col('j').isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Gouvenot,
    ::testing::Values(GouvenotCase{"Clay", "3000", "0", 2048},    // clay limit
                      GouvenotCase{"1-Clay Fill", "2000", "0", 2000},
                      // m = 900: 900 tan 30
                      GouvenotCase{"Sand", "0", "30", 900 * std::tan(30 * 3.1415927 / 180)},
                      // mixed: m sin(phi) + c cos(phi) = 900 sin 20 + 200 cos 20
                      GouvenotCase{"3-Mixed Fill", "200", "20",
                                   900 * std::sin(20 * 3.1415927 / 180) + 200 * std::cos(20 * 3.1415927 / 180)},
                      GouvenotCase{"Organics", "200", "20",
                                   900 * std::sin(20 * 3.1415927 / 180) + 200 * std::cos(20 * 3.1415927 / 180)}),
    namedBy([](const GouvenotCase& c) { return caseName(c.type, "c", c.c, "phi", c.phi); }));

TEST_F(Friction, GouvenotWithSteelEmptiesTheTableAndGivesZero)
{
    layer(0, "Clay", "1000", "120");
    run();
    ASSERT_EQ(rows().size(), 1u);
    job.setAnchor("method", "1");
    job.setAnchor("frictionmaterial", "STEEL");
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(rows().empty());
}

TEST_F(Friction, UnknownOrNullMethodGivesZeroWithoutRows)
{
    layer(0, "Clay", "1000", "120");
    for (const Value& m : {Value("4"), Value::null(), Value(" 2")}) {
        job.setAnchor("method", m);
        EXPECT_EQ(run(), 0);
        EXPECT_TRUE(rows().empty());
    }
}

TEST_F(Friction, AlphaClayRow)
{
    job.setAnchor("method", "0");
    layer(0, "Clay", "1000", "120", "30");
    // ck = 1.0, alpha = 1.25 - 0.5 = 0.75; delta = Int(30 x 2/3) = 20; K0 = 1 - sin 30 = 0.4999999933;
    // f = 0.75 + K0 x 0.9 x tan 20 = 0.9137869 ksf; Q = f x 47.1238905 = 43.0611800 kips.
    const double K0 = 1 - std::sin(radians(30));
    EXPECT_NEAR(K0, 0.4999999933, 1e-10);
    EXPECT_NEAR(run(), (0.75 + K0 * 0.9 * std::tan(radians(20))) * 47.1238905, 1e-9);
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].num('c'), 0);   // top depth, as the other methods
    EXPECT_EQ(r[0].num('d'), 15);  // bottom depth
    EXPECT_EQ(r[0].num('e'), 120); // effective unit weight
    EXPECT_EQ(r[0].num('f'), 900);
    EXPECT_EQ(r[0].num('g'), 1);   // ksf
    EXPECT_EQ(r[0].col('h').toText(), "30");
    EXPECT_EQ(r[0].num('i'), 20);
    EXPECT_EQ(r[0].num('j'), 0.49); // Int(49.99999933) / 100
    EXPECT_EQ(r[0].num('k'), 0.75);
    EXPECT_EQ(r[0].num('l'), 47.1);
    EXPECT_EQ(r[0].num('m'), 43.1);
}

struct AlphaCase {
    const char* type;
    const char* c;
    double delta;
    double alpha; // colk
};

class AlphaRules : public Friction, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(AlphaRules, DeltaAndAdhesionFactor)
{
    const AlphaCase p = GetParam();
    job.setAnchor("method", "0");
    layer(0, p.type, p.c, "120", "30");
    run();
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].num('i'), p.delta);
    EXPECT_EQ(r[0].num('k'), p.alpha);
}

INSTANTIATE_TEST_SUITE_P(Cases, AlphaRules,
                         ::testing::Values(AlphaCase{"Sand", "0", 22, 1},          // ck 0 < 0.5
                                           AlphaCase{"2-Sand Fill", "499", 22, 1}, // ck 0.499 < 0.5
                                           AlphaCase{"Mixed", "500", 17, 1},       // 1.25 - 0.25
                                           AlphaCase{"3-Mixed Fill", "1499", 17, 0.5}, // 0.5005 -> 0.50
                                           AlphaCase{"Organics", "1500", 11, 0.5},
                                           AlphaCase{"1-Clay Fill", "3000", 20, 0.5},
                                           AlphaCase{"Rock", "0", 0, 1}),
                         namedBy([](const AlphaCase& c) { return caseName(c.type, "c", c.c); }));

TEST_F(Friction, TwoSectionsEachWithItsDiameter)
{
    job.setAnchor("discdistance2", 12);
    job.setAnchor("discwidth2", 18);
    layer(0, "Clay", "1000", "120");
    // Section 2 from 0 to 20 - 12 = 8 ft at 18 in, section 1 from 8 to 15 ft at 12 in. b = 743.
    const double expected = 743 * (8 * kPi * 18 / 12 + 7 * kPi * 12 / 12) / 1000;
    EXPECT_NEAR(run(), expected, 1e-9);
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].num('d'), 8);
    EXPECT_EQ(r[0].num('l'), 18);
    EXPECT_EQ(r[0].num('f'), 480); // 120 x 8 / 2
    EXPECT_EQ(r[1].num('c'), 8);
    EXPECT_EQ(r[1].num('d'), 15);
    EXPECT_EQ(r[1].num('l'), 12);
    EXPECT_EQ(r[1].num('f'), 1380); // 960 + 120 x 7 / 2
}

TEST_F(Friction, SectionLongerThanTheShaftStartsAtTheDatumDepth)
{
    job.setAnchor("datumdepth", 3);
    job.setAnchor("discdistance2", 25);
    job.setAnchor("discwidth2", 18);
    layer(0, "Clay", "1000", "120");
    run();
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].num('d'), 3);
    EXPECT_EQ(r[0].num('l'), 18);
    EXPECT_EQ(r[1].num('c'), 3);
    EXPECT_EQ(r[1].num('d'), 15);
}

TEST_F(Friction, SectionOneAtTheTipRunsToTheTipDepthRoundedDown)
{
    job.setAnchor("discdistance1", 0);
    job.setAnchor("installangle", 60);
    layer(0, "Clay", "1000", "120");
    // sin 60 = 0.8660254; tip depth T = 17.3205, section end S = Int(10 x 20 x 0.8660254) / 10 = 17.3:
    // the walk stops there. Q = b x As / sin 60, As from the vertical thickness.
    const double incline = std::cos(radians(30));
    EXPECT_NEAR(run(), 743 * 17.3 * kPi / 1000 / incline, 1e-9);
    EXPECT_EQ(rows()[0].num('d'), 17.3);
}

TEST_F(Friction, InclinedSectionEndIsRoundedDownToATenth)
{
    job.setAnchor("installangle", 60);
    layer(0, "Clay", "1000", "120");
    // S = Int(10 x 15 x 0.8660254) / 10 = 12.9 ft vertical.
    const double incline = std::cos(radians(30));
    EXPECT_NEAR(run(), 743 * 12.9 * kPi / 1000 / incline, 1e-9);
    EXPECT_EQ(rows()[0].num('d'), 12.9);
}

TEST_F(Friction, NullAngleCountsAsVertical)
{
    layer(0, "Clay", "1000", "120");
    job.setAnchor("installangle", Value::null());
    EXPECT_NEAR(run(), 35.0130506415, 1e-9);
}

TEST_F(Friction, NoSectionLeavesTheTableUntouched)
{
    layer(0, "Clay", "1000", "120");
    run();
    job.setAnchor("discdistance1", Value::null());
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(rows().size(), 1u); // the previous call's row is still there
    // Section 1 absent and section 2 with distance 0: no section either.
    job.setAnchor("discdistance2", 0);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(Friction, AbsentLowerSectionEndsTheFriction)
{
    // Section 2 at 12 ft, section 1 without a distance: friction from 0 to 8 ft only.
    job.setAnchor("discdistance1", Value::null());
    job.setAnchor("discdistance2", 12);
    job.setAnchor("discwidth2", 18);
    layer(0, "Clay", "1000", "120");
    EXPECT_NEAR(run(), 743 * 8 * kPi * 18 / 12 / 1000, 1e-9);
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(Friction, SectionsOutOfOrderNeverGiveNegativeLength)
{
    // Section 1 at 12 ft (end 8), section 2 at 5 ft (end 15): section 2 covers 0..15, section 1 has
    // nothing left above 15 and gets a row of no length.
    job.setAnchor("discdistance1", 12);
    job.setAnchor("discdistance2", 5);
    job.setAnchor("discwidth2", 12);
    layer(0, "Clay", "1000", "120");
    EXPECT_NEAR(run(), 35.0130506415, 1e-9);
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].num('c'), 15);
    EXPECT_EQ(r[1].num('d'), 15);
    EXPECT_EQ(r[1].num('m'), 0);
}

TEST_F(Friction, WaterTableAtALayerBoundaryAddsNoCut)
{
    layer(0, "Clay", "1000", "120");
    layer(10, "Clay", "1000", "120");
    job.setJobInfo("watertable", "10");
    run();
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].num('e'), 120);
    EXPECT_EQ(r[0].num('f'), 600);  // 120 x 10 / 2
    EXPECT_EQ(r[1].num('e'), 57.6); // 120 - 62.4
    EXPECT_EQ(r[1].num('f'), 1344); // 1200 + 57.6 x 5 / 2
}

TEST_F(Friction, WaterTableInsideALayerCutsIt)
{
    layer(0, "Clay", "1000", "60");
    job.setJobInfo("watertable", "4");
    run();
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].num('d'), 4);
    EXPECT_EQ(r[0].num('f'), 120); // 60 x 4 / 2
    EXPECT_EQ(r[1].num('c'), 4);
    EXPECT_EQ(r[1].num('e'), 0);   // 60 - 62.4 -> 0: the stress stops growing
    EXPECT_EQ(r[1].num('f'), 240);
}

TEST_F(Friction, WaterTableNoneInSmallLettersIsNoWaterTable)
{
    layer(0, "Clay", "1000", "120");
    for (const Value& w : {Value("none"), Value("None"), Value::null(), Value("")}) {
        job.setJobInfo("watertable", w);
        EXPECT_NEAR(run(), 35.0130506415, 1e-9) << w.toText().toStdString();
        EXPECT_EQ(rows()[0].num('e'), 120);
    }
}

TEST_F(Friction, CriticalDepthHoldsTheStress)
{
    layer(0, "Sand", "0", "120", "30");
    job.setJobInfo("overburdencorrection", "6");
    run();
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].num('d'), 6);
    EXPECT_EQ(r[0].num('f'), 360); // 120 x 6 / 2
    EXPECT_EQ(r[1].num('c'), 6);
    EXPECT_EQ(r[1].num('f'), 720); // the stress at the critical depth
}

TEST_F(Friction, NoLoadZone)
{
    layer(0, "Clay", "1000", "120");
    job.setJobInfo("noloadzone", 4);
    // Rows 0..4 (capacity 0) and 4..15: 743 x 11 x pi / 1000.
    EXPECT_NEAR(run(), 743 * 11 * kPi / 1000, 1e-9);
    auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].num('m'), 0);
    EXPECT_EQ(r[1].num('c'), 4);
    // Below the tip: every row is written with capacity 0.
    job.setJobInfo("noloadzone", 30);
    EXPECT_EQ(run(), 0);
    r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].num('m'), 0);
}

TEST_F(Friction, BatchWritesTheLastCallOnce)
{
    layer(0, "Clay", "1000", "120");
    run(); // one row 0..15 in the table
    {
        Report3Batch batch(job.ctx);
        anchorfriction(job.ctx, 1, 10, ""); // S = 5
        anchorfriction(job.ctx, 1, 12, ""); // S = 7
        EXPECT_EQ(rows().size(), 1u);
        EXPECT_EQ(rows()[0].num('d'), 15); // nothing written yet
        job.setAnchor("discdistance1", Value::null());
        anchorfriction(job.ctx, 1, 14, ""); // no section: keeps the 12-ft call's rows
        batch.finish();
    }
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].num('d'), 7);
    EXPECT_EQ(job.ctx.report3Batch, nullptr);
}


// The friction of a shaft at every length of a sweep, as a curve asks for it, in a table of jobs that
// reach every cut and rule of the walk: the totals, the report3 rows and where SoilLayers is left are
// pinned by a digest of the figures the per-call walk gave before the walk kept its converted layers
// (any change of a figure changes the digest); a call that skips its rows gives the same total, leaves
// the records where the full call leaves them and leaves report3 and the batch alone.
namespace {

struct SweepCase {
    const char* name;
    void (*setUp)(JobFixture&);
    const char* digest; // first 16 hex digits of the SHA-1 of the sweep's text below
};

void fourLayers(JobFixture& job, bool smallLetters)
{
    auto add = [&](double depth, const char* type, const char* c, const char* gamma, const char* phi, const char* bond) {
        job.addSoilLayer(depth, {{"soiltype", Value(type)},
                                 {"c", Value(c)},
                                 {"gamma", Value(gamma)},
                                 {"phi", phi ? Value(phi) : Value::null()},
                                 {"adhesion", Value(bond)}});
    };
    add(0, smallLetters ? "clay" : "Clay", "800", "115", "0", "400");
    add(8, "Sand", "0", "120", "32", "350");
    add(25, smallLetters ? "mixed silt" : "Mixed", "300", "118", "26", "300");
    add(45, "Clay", "1600", "125", nullptr, "500");
    job.requerySoil();
}

const SweepCase kSweepCases[] = {
    {"US Navy concrete two sections water table",
     [](JobFixture& j) {
         fourLayers(j, false);
         j.setAnchor("discdistance2", 30);
         j.setAnchor("discwidth2", 16);
         j.setJobInfo("watertable", "12");
     },
     "09c0b7c95c1f0532"},
    {"US Navy steel no-load zone correction",
     [](JobFixture& j) {
         fourLayers(j, true);
         j.setAnchor("frictionmaterial", "STEEL");
         j.setJobInfo("noloadzone", 4);
         j.setJobInfo("overburdencorrection", 20);
         j.setJobInfo("watertable", "30");
     },
     "846c033ad0387e7e"},
    {"Alpha inclined three sections",
     [](JobFixture& j) {
         fourLayers(j, false);
         j.setAnchor("method", "0");
         j.setAnchor("installangle", 60);
         j.setAnchor("datumdepth", 2);
         j.setAnchor("discdistance2", 20);
         j.setAnchor("discwidth2", 14);
         j.setAnchor("discdistance3", 40);
         j.setAnchor("discwidth3", 18);
         j.setJobInfo("watertable", "9.5");
     },
     "a072678246f14f34"},
    {"Gouvenot section at the tip",
     [](JobFixture& j) {
         fourLayers(j, true);
         j.setAnchor("method", "1");
         j.setJobInfo("overburdencorrection", 15);
         j.setAnchor("discdistance1", 0);
         j.setAnchor("discdistance2", 25);
         j.setAnchor("discwidth2", 10);
     },
     "ab2e376c52f83496"},
    {"User Defined section four only",
     [](JobFixture& j) {
         fourLayers(j, false);
         j.setAnchor("method", "3");
         j.setAnchor("installangle", 45);
         j.setAnchor("discdistance4", 35);
         j.setAnchor("discwidth4", 20);
         j.setJobInfo("noloadzone", 10);
     },
     "321f9e64cabcf545"},
    {"sections out of order",
     [](JobFixture& j) {
         fourLayers(j, false);
         j.setAnchor("discdistance2", 3);
         j.setAnchor("discwidth2", 16);
         j.setAnchor("discdistance3", 50);
         j.setAnchor("discwidth3", 8);
         j.setJobInfo("watertable", "none");
     },
     "f9ee6f9bce03cdbf"},
    {"metric job shown metric",
     [](JobFixture& j) {
         j.setJobInfo("units", "Metric");
         fourLayers(j, false);
         j.setAnchor("discdistance1", 1.5);
         j.setAnchor("discwidth1", 300);
         j.setAnchor("discdistance2", 6);
         j.setAnchor("discwidth2", 400);
         j.setJobInfo("watertable", "4");
         j.setJobInfo("overburdencorrection", 5);
         j.ctx.mainWindow.displayMetric = true;
     },
     "4d7c9955e36370a4"},
};

class FrictionSweep : public Friction, public ::testing::WithParamInterface<SweepCase> {
protected:
    QString report3Text()
    {
        QString text;
        auto& rs = job.ctx.report3();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            text += QStringLiteral("  ");
            for (char c = 'b'; c <= 'm'; ++c)
                text += rs.field(QStringLiteral("col") + QChar(c)).toNumberText() + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
        return text;
    }
};

} // namespace

TEST_P(FrictionSweep, EveryLengthGivesThePinnedFiguresAndSkippingRowsChangesNoTotal)
{
    GetParam().setUp(job);
    dorvik::data::Recordset& layers = job.ctx.soilLayers();
    QString text;
    for (double length = 0; length <= 70; length += 0.7) {
        const QString before = report3Text();
        const double skipped = anchorfriction(job.ctx, 1, length, "", FrictionDetail::Skipped);
        const int skippedAt = layers.absolutePosition();
        const bool skippedEof = layers.eof();
        EXPECT_EQ(report3Text(), before) << length;

        const double total = anchorfriction(job.ctx, 1, length, "");
        EXPECT_EQ(skipped, total) << length;
        EXPECT_EQ(skippedAt, layers.absolutePosition()) << length;
        EXPECT_EQ(skippedEof, layers.eof()) << length;
        char line[128];
        std::snprintf(line, sizeof line, "%.17g %.17g pos=%d eof=%d\n", length, total,
                      layers.absolutePosition(), int(layers.eof()));
        text += QString::fromLatin1(line) + report3Text();
    }
    const QByteArray digest = QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Sha1).toHex().left(16);
    EXPECT_EQ(digest.toStdString(), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(Jobs, FrictionSweep, ::testing::ValuesIn(kSweepCases),
                         namedBy([](const SweepCase& c) { return caseName(c.name); }));

TEST_F(Friction, SkippedRowsLeaveTheBatchWithTheWrittenCall)
{
    layer(0, "Clay", "1000", "120");
    {
        Report3Batch batch(job.ctx);
        anchorfriction(job.ctx, 1, 12, "");                          // S = 7
        anchorfriction(job.ctx, 1, 14, "", FrictionDetail::Skipped); // would be S = 9
        batch.finish();
    }
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].num('d'), 7);
}

// The walk keeps what it read from the anchor, the job's settings and the layers while they stand;
// every change between calls, and an edit in progress, is read anew.
TEST_F(Friction, FollowsEveryChangeBetweenCalls)
{
    layer(0, "Clay", "1000", "120");
    const double base = run();
    EXPECT_EQ(run(), base);

    job.setAnchor("discwidth1", 24);
    EXPECT_DOUBLE_EQ(run(), 2 * base); // side area doubles, unit friction unchanged
    job.setAnchor("discwidth1", 12);
    EXPECT_EQ(run(), base);

    auto& anchors = job.ctx.anchors();
    anchors.edit();
    anchors.setField(QStringLiteral("discwidth1"), Value(24));
    EXPECT_DOUBLE_EQ(run(), 2 * base); // the record being edited is what the anchor says now
    anchors.cancelUpdate();
    EXPECT_EQ(run(), base);

    job.setJobInfo("noloadzone", 15); // the whole section lies in the no-load zone
    EXPECT_EQ(run(), 0);
    job.setJobInfo("noloadzone", 0);
    EXPECT_EQ(run(), base);

    job.setJobInfo("units", "Metric"); // the same stored figures read as metric ones
    EXPECT_NE(run(), base);
    job.setJobInfo("units", "English");
    EXPECT_EQ(run(), base);

    auto& layers = job.ctx.soilLayers();
    layers.moveFirst();
    layers.edit();
    layers.setField(QStringLiteral("c"), Value("2000"));
    layers.update();
    EXPECT_GT(run(), base);
}
