// The two look-up lists the curve callers fill before plotting: their exact texts, the catalogue helices
// of a configuration key, a soil nail's helices, and the overburden walk with its water table, worked by
// hand (slices of 0.1 ft, 62.4 pcf off below the water table).

#include "engine/lookuplists.h"
#include "engine/module1.h"
#include "jobfixture.h"

#include <gtest/gtest.h>

using dorvik::Value;
using dorvik::engine::testing::JobFixture;
using namespace dorvik::engine;

TEST(LookupListTexts, ItemsHoldTheirNumbersAtTheReadersPositions)
{
    EXPECT_EQ(leadListItem(10, 1.5), " 10     1.5");
    EXPECT_EQ(leadListItem(8, 0.5), " 8     .5");
    EXPECT_EQ(leadListItem(0, 0), " 0     0");
    EXPECT_EQ(soilListItem(12, 0), " 12      0");
    // Only eight characters carry the pressure.
    EXPECT_EQ(soilListItem(1234.56789, 3), " 1234.56 3");
    EXPECT_EQ(configurationKey(Value(2), Value(3)), "34");
    EXPECT_EQ(configurationKey(Value(6), Value()), "71");
}

TEST(LookupLists, CatalogueKeyGivesItsHelicesAndZerosForTheOtherPositions)
{
    JobFixture job;
    fillleadlist(job.ctx, "32", 30);
    ASSERT_EQ(job.ctx.LstLeadAR.size(), 30);
    EXPECT_EQ(job.ctx.LstLeadAR.mid(0, 3), (QStringList{" 8     .5", " 10     2.5", " 12     5"}));
    for (int i = 3; i < 30; ++i)
        EXPECT_EQ(job.ctx.LstLeadAR.at(i), " 0     0") << i;
    fillleadlist(job.ctx, "99");
    EXPECT_EQ(job.ctx.LstLeadAR, QStringList(6, " 0     0"));
}

TEST(LookupLists, SoilNailHelicesEverySpacingWithinTheLength)
{
    JobFixture job;
    job.setJobInfo("anchortype", "soilnail");
    job.setAnchor("extensionlength", 10);
    job.setAnchor("cpwidth1", 8);
    job.setAnchor("cpdistance1", Value()); // 30 in
    fillsoilnaillist(job.ctx);
    EXPECT_EQ(job.ctx.LstLeadAR, (QStringList{" 8     0", " 8     2.5", " 8     5", " 8     7.5"}));
}

struct SoilCase {
    const char* name;
    const char* gamma;
    Value watertable;
    int item;
    const char* text;
};

class SoilList : public ::testing::TestWithParam<SoilCase> {};

TEST_P(SoilList, OverburdenSlicesByHand)
{
    const SoilCase& c = GetParam();
    JobFixture job;
    job.setJobInfo("watertable", c.watertable);
    job.addSoilLayer(0, {{"soiltype", "Sand"}, {"gamma", c.gamma}});
    job.addSoilLayer(20, {{"soiltype", "Clay"}, {"gamma", "120"}});
    job.requerySoil();
    fillsoillist(job.ctx, 300);
    ASSERT_EQ(job.ctx.LstSoilAr.size(), 301);
    EXPECT_EQ(job.ctx.LstSoilAr.at(0), "0       0");
    EXPECT_EQ(job.ctx.LstSoilAr.at(c.item), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoilList,
    ::testing::Values(
        // 110 pcf: 11 psf a slice; at 10 ft 1100 psf. 20 ft lies on the clay's top, so in the clay
        // (position 1), while the slice from 19.9 to 20 ft still weighs as sand: 200 x 11 = 2200; at
        // 20.1 ft the clay's 12 psf are added.
        SoilCase{"NoWaterAt10ft", "110", Value("None"), 100, " 1100    0"},
        SoilCase{"NoWaterAt20ft", "110", Value(), 200, " 2200    1"},
        SoilCase{"NoWaterAt20_1ft", "110", Value("none"), 201, " 2212    1"},
        // Water table at 10 ft: each slice from 10.0 ft on adds (110 - 62.4) / 10 = 4.76 psf.
        SoilCase{"WaterAt10ftAbove", "110", Value("10"), 99, " 1089    0"},
        SoilCase{"WaterAt10ftFirstWetSlice", "110", Value("10"), 100, " 1093.76 0"},
        SoilCase{"WaterAt10ftAt15ft", "110", Value("10"), 150, " 1331.76 0"},
        // A layer lighter than water adds nothing below the water table.
        SoilCase{"LightLayerUnderWater", "60", Value("10"), 150, " 594     0"}),
    dorvik::testing::namedBy([](const SoilCase& c) { return c.name; }));

TEST(LookupLists, MetricJobListsAreInFeetAndPsf)
{
    JobFixture job;
    job.setJobInfo("units", "Metric");
    job.setJobInfo("watertable", "None");
    job.addSoilLayer(0, {{"soiltype", "Sand"}, {"gamma", "16"}}); // kN/m3
    job.addSoilLayer(3, {{"soiltype", "Clay"}, {"gamma", "20"}});  // 3 m = 9.84 ft
    job.requerySoil();
    fillsoillist(job.ctx, 100);
    const double pcf = UnitWeightFromJobUnits(job.ctx, 16.0);
    // Eight characters keep two decimals here.
    EXPECT_NEAR(dorvik::leadingNumber(job.ctx.LstSoilAr.at(10).left(8)), pcf, 0.01);
    EXPECT_TRUE(job.ctx.LstSoilAr.at(98).endsWith(" 0"));
    EXPECT_TRUE(job.ctx.LstSoilAr.at(99).endsWith(" 1"));
}
