// Effective overburden: figures worked by hand from the layer sum (unit weight x thickness, buoyant
// below the water table), the tieback ground line, the failure-surface cut-off and the pre-computed list.

#include "engine/overburden.h"
#include "jobfixture.h"

#include <gtest/gtest.h>

#include <optional>

using dorvik::Value;
using dorvik::engine::FINDSOIL;
using dorvik::engine::soilq;
using dorvik::engine::waterTableMeansNone;
using dorvik::engine::testing::JobFixture;
using dorvik::testing::caseName;
using dorvik::testing::namedBy;

namespace {

// Clay from 0 ft at 110 pcf over sand from 10 ft at 120 pcf.
void twoLayers(JobFixture& job)
{
    job.addSoilLayer(0, {{"soiltype", "Clay"}, {"gamma", "110"}});
    job.addSoilLayer(10, {{"soiltype", "Sand"}, {"gamma", "120"}});
    job.requerySoil();
}

int layerPosition(JobFixture& job) { return job.ctx.soilLayers().absolutePosition(); }

} // namespace

TEST(Overburden, NoLayersGivesNoValue)
{
    JobFixture job;
    EXPECT_FALSE(soilq(job.ctx, 5, 0, "SINGLE", 90).has_value());
}

struct DepthCase {
    double depth;
    double psf;
    int layer; // position of the SoilLayers record afterwards
};

class OverburdenDepths : public ::testing::TestWithParam<DepthCase> {};

TEST_P(OverburdenDepths, LayerSumWithoutWater)
{
    JobFixture job; // the template's water table is "None"
    twoLayers(job);
    const DepthCase c = GetParam();
    const auto q = soilq(job.ctx, c.depth, 0, "SINGLE", 90);
    ASSERT_TRUE(q.has_value());
    EXPECT_DOUBLE_EQ(*q, c.psf);
    EXPECT_EQ(layerPosition(job), c.layer);
}

INSTANTIATE_TEST_SUITE_P(Cases, OverburdenDepths,
                         ::testing::Values(DepthCase{0, 0, 0},            // nothing above ground zero
                                           DepthCase{5, 550, 0},          // 5 x 110
                                           DepthCase{9.9, 1089, 0},       // 9.9 x 110
                                           DepthCase{10, 1100, 1},        // 10 x 110; boundary -> lower layer
                                           DepthCase{15, 1700, 1},        // 1100 + 5 x 120
                                           DepthCase{200, 23900, 1},      // 1100 + 190 x 120
                                           DepthCase{250, 23900, 1}),     // the last layer ends at 200 ft
                         namedBy([](const DepthCase& c) { return caseName("depth", c.depth); }));

TEST(Overburden, DepthAboveFirstLayerGivesNoValueAndFirstLayer)
{
    JobFixture job;
    job.addSoilLayer(2, {{"gamma", "100"}});
    job.addSoilLayer(8, {{"gamma", "100"}});
    job.requerySoil();
    job.ctx.soilLayers().moveLast();
    EXPECT_FALSE(soilq(job.ctx, 1.9, 0, "SINGLE", 90).has_value());
    EXPECT_EQ(layerPosition(job), 0);
    // A first layer starting at 2 ft still counts from ground zero: 2 x 100 at its own top.
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 2, 0, "SINGLE", 90), 200);
}

struct WaterCase {
    const char* label;
    Value watertable;
    double depth;
    double psf;
};

class OverburdenWater : public ::testing::TestWithParam<WaterCase> {};

TEST_P(OverburdenWater, BuoyancyBelowTheWaterTable)
{
    JobFixture job;
    twoLayers(job);
    const WaterCase c = GetParam();
    job.setJobInfo("watertable", c.watertable);
    const auto q = soilq(job.ctx, c.depth, 0, "SINGLE", 90);
    ASSERT_TRUE(q.has_value()) << c.label;
    EXPECT_NEAR(*q, c.psf, 1e-9) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverburdenWater,
    ::testing::Values(
        // 5 x 110 + 5 x (110 - 62.4) + 5 x (120 - 62.4) = 550 + 238 + 288
        WaterCase{"water at 5", Value("5"), 15, 1076},
        // boundary at the water table: 10 x 110 dry, then 5 x 57.6 = 288
        WaterCase{"water at the boundary", Value("10"), 15, 1388},
        // above ground every layer is submerged: 5 x 47.6
        WaterCase{"water above ground", Value("-3"), 5, 238},
        WaterCase{"leading number", Value("5 ft"), 15, 1076},
        WaterCase{"None", Value("None"), 15, 1700},
        WaterCase{"none in small letters", Value("none"), 15, 1700},
        WaterCase{"n/a", Value("n/a"), 15, 1700},
        WaterCase{"Null", Value::null(), 15, 1700},
        WaterCase{"empty text", Value(""), 15, 1700}),
    namedBy([](const WaterCase& c) { return c.label; }));

TEST(Overburden, LightLayerUnderWaterAddsNothing)
{
    JobFixture job;
    job.addSoilLayer(0, {{"gamma", "60"}});
    job.requerySoil();
    job.setJobInfo("watertable", "0");
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 10, 0, "SINGLE", 90), 0); // 60 - 62.4 < 0 -> 0
}

TEST(Overburden, WaterTableNoneRule)
{
    EXPECT_TRUE(waterTableMeansNone(Value::null()));
    EXPECT_TRUE(waterTableMeansNone(Value("")));
    EXPECT_TRUE(waterTableMeansNone(Value("  ")));
    EXPECT_TRUE(waterTableMeansNone(Value("None")));
    EXPECT_TRUE(waterTableMeansNone(Value("nothing")));
    EXPECT_FALSE(waterTableMeansNone(Value("0")));
    EXPECT_FALSE(waterTableMeansNone(Value(12.5)));
}

TEST(Overburden, MetricJobConvertsEverythingButTheLastLayerBottom)
{
    JobFixture job;
    job.setJobInfo("units", "Metric");
    job.addSoilLayer(0, {{"gamma", "18"}});  // 18 / 0.157 = 114.64968 pcf
    job.addSoilLayer(3, {{"gamma", "20"}});  // 3 / 0.3048 = 9.84252 ft; 20 / 0.157 = 127.38854 pcf
    job.requerySoil();
    job.setJobInfo("watertable", "2"); // 2 / 0.3048 = 6.56168 ft
    // Layer 1: 6.56168 x 114.64968 + 3.28084 x 52.24968 = 923.72; layer 2 (9.84252 .. 20 ft, all
    // submerged): 10.15748 x 64.98854 = 660.12. Sum 1583.837103.
    EXPECT_NEAR(*soilq(job.ctx, 20, 0, "SINGLE", 90), 1583.837103164652, 1e-9);
    // 200 ft stays 200 ft: 923.72 + (200 - 9.84252) x 64.98854 = 13281.773409; nothing below it.
    EXPECT_NEAR(*soilq(job.ctx, 200, 0, "SINGLE", 90), 13281.773408897137, 1e-8);
    EXPECT_NEAR(*soilq(job.ctx, 250, 0, "SINGLE", 90), 13281.773408897137, 1e-8);
}

struct GroundCase {
    double reqx;
    double psf;
};

class TiebackGround : public ::testing::TestWithParam<GroundCase> {};

TEST_P(TiebackGround, SumStartsAtTheProfileLine)
{
    JobFixture job;
    job.ctx.istieback = true;
    job.addSoilLayer(0, {{"gamma", "100"}});
    job.requerySoil();
    job.addProfilePoint("10", "2");
    job.addProfilePoint("20", "4");
    job.ctx.profiles().requery();
    const GroundCase c = GetParam();
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 10, c.reqx, "SINGLE", 0), c.psf);
    EXPECT_EQ(job.ctx.profiles().absolutePosition(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TiebackGround,
                         ::testing::Values(GroundCase{5, 900},   // origin to (10,2): G = 1; 9 x 100
                                           GroundCase{10, 800},  // on the first point: G = 2
                                           GroundCase{15, 700},  // (10,2) to (20,4): G = 3
                                           GroundCase{30, 600},  // right of the last point: G = 4
                                           GroundCase{0, 1000}),  // reqx 0: no interpolation, G = 0
                         namedBy([](const GroundCase& c) { return caseName("x", c.reqx); }));

class FailureZone : public ::testing::Test {
protected:
    JobFixture job;
    void SetUp() override
    {
        job.ctx.istieback = true;
        job.addSoilLayer(0, {{"gamma", "100"}});
        job.requerySoil();
        job.setAnchor("datumdepth", 0);
    }
};

TEST_F(FailureZone, HorizontalAnchorExactlyFiveFeetBeyondTheSurface)
{
    // Failure surface (0,-10)-(20,10), slope 1; horizontal ray at depth 0: xc = (-10 - 0)/(0 - 1) = 10.
    // At angle 0 the distance along the anchor is reqx; the zone ends at 10 / cos 0 + 5 = 15.
    job.addFaultPoint("0", "-10");
    job.addFaultPoint("20", "10");
    job.ctx.faults().requery();
    job.ctx.soilLayers().moveLast();
    EXPECT_FALSE(soilq(job.ctx, 10, 14.99, "TENSION", 0).has_value());
    EXPECT_EQ(layerPosition(job), 0);
    EXPECT_EQ(job.ctx.faults().absolutePosition(), 1); // stopped on the crossing segment's second point
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 10, 15, "TENSION", 0), 1000); // 10 x 100
    // No cut-off for single-point and imaginary points.
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 10, 14.99, "SINGLE PLATE 1", 0), 1000);
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 10, 14.99, "TENSION IMAGINARY", 0), 1000);
    job.ctx.istieback = false;
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 10, 14.99, "TENSION", 0), 1000);
}

TEST_F(FailureZone, InclinedAnchorCrossingAHorizontalSurface)
{
    // 45 degrees: sin = cos, ray slope 1 from (0,0); surface y = 10 gives xc = 10. Zone ends at
    // t = 10 / cos 45 + 5 = 19.1421 along the anchor, that is depth 19.1421 x sin 45 = 13.5355.
    job.addFaultPoint("0", "10");
    job.addFaultPoint("20", "10");
    job.ctx.faults().requery();
    EXPECT_FALSE(soilq(job.ctx, 13.5, 13.5, "COMPRESSION", 45).has_value());
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 13.6, 13.6, "COMPRESSION", 45), 1360); // 13.6 x 100
}

TEST_F(FailureZone, OnePointIsNoSurface)
{
    job.addFaultPoint("0", "-10");
    job.ctx.faults().requery();
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 10, 1, "TENSION", 0), 1000);
}

TEST(OverburdenPrecomputed, ReadsTheListItemOfTheDepthRoundedDown)
{
    JobFixture job;
    twoLayers(job);
    job.ctx.PLOTTINGGRAPH = true;
    job.ctx.LstSoilAr = {"0       0", "11      0", "22.5    1", "33      1"};
    // 0.25 ft -> item Int(2.5) = 2: 22.5 psf, SoilLayers on record 1 (blanks inside the first 8 characters
    // do not run into the record position).
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 0.25, 0, "SINGLE GRAPH", 90), 22.5);
    EXPECT_EQ(layerPosition(job), 1);
    // Depth 0 never reads the list: the layer walk gives 0 on record 0.
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 0, 0, "SINGLE GRAPH", 90), 0);
    EXPECT_EQ(layerPosition(job), 0);
    // Past the end of the list the layer walk gives the true figure, not 0 psf: 5 x 110.
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 5, 0, "SINGLE GRAPH", 90), 550);
    // A tieback never reads the list.
    job.ctx.istieback = true;
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 0.25, 0, "SINGLE GRAPH", 90), 27.5); // 0.25 x 110
}

// Reading the list moves SoilLayers straight to the item's layer: an edit in progress is dropped even
// when the cursor already stands there, a point above the first layer still gives no value on the first
// layer, and a layer the table lacks fails with SoilLayers on the first layer, as the walk would start.
TEST(OverburdenPrecomputed, LeavesSoilLayersAsTheLayerWalkWould)
{
    JobFixture job;
    job.addSoilLayer(2, {{"soiltype", "Clay"}, {"gamma", "110"}});
    job.addSoilLayer(10, {{"soiltype", "Sand"}, {"gamma", "120"}});
    job.requerySoil();
    job.ctx.PLOTTINGGRAPH = true;
    job.ctx.LstSoilAr = {"0       0", "11      0", "22.5    1", "33      1", "44      7"};
    auto& layers = job.ctx.soilLayers();
    layers.setAbsolutePosition(1);
    layers.edit();
    layers.setField(QStringLiteral("gamma"), Value("999"));
    EXPECT_EQ(soilq(job.ctx, 0.25, 0, "SINGLE GRAPH", 90), std::nullopt); // above the first top at 2 ft
    EXPECT_EQ(layerPosition(job), 0);
    EXPECT_FALSE(layers.editing());

    job.ctx.LstSoilAr = {"0       0", "0       0", "0       0", "0       0", "0       0", "0       0",
                         "0       0", "0       0", "0       0", "0       0", "0       0", "0       0",
                         "0       0", "0       0", "0       0", "0       0", "0       0", "0       0",
                         "0       0", "0       0", "0       0", "11      0", "22.5    1", "33      7"};
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 2.25, 0, "SINGLE GRAPH", 90), 22.5);
    EXPECT_EQ(layerPosition(job), 1);
    layers.edit();
    layers.setField(QStringLiteral("gamma"), Value("999"));
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 2.2, 0, "SINGLE GRAPH", 90), 22.5);
    EXPECT_EQ(layerPosition(job), 1);
    EXPECT_FALSE(layers.editing());
    EXPECT_EQ(layers.field(QStringLiteral("gamma")).leadingNumber(), 120);

    EXPECT_THROW(soilq(job.ctx, 2.3, 0, "SINGLE GRAPH", 90), dorvik::data::DataError);
    EXPECT_EQ(layerPosition(job), 0);
}

TEST(FindSoil, PositionsOnTheLayerHoldingTheDepth)
{
    JobFixture job;
    job.addSoilLayer(0);
    job.addSoilLayer(10);
    job.addSoilLayer(20);
    job.requerySoil();
    const struct {
        double depth;
        int layer;
    } cases[] = {{-1, 0}, {0, 0}, {5, 0}, {10, 1}, {19.9, 1}, {20, 2}, {300, 2}};
    for (const auto& c : cases) {
        FINDSOIL(job.ctx, c.depth);
        EXPECT_EQ(layerPosition(job), c.layer) << c.depth;
    }
}
