// The engine's look-up lists as the design-aid windows fill them: the six helix items of a catalogue
// configuration and the overburden every 0.1 ft, in the texts the engine reads back.

#include "engine/lookuplists.h"
#include "engine/overburden.h"
#include "jobfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using dorvik::Value;
using dorvik::engine::fillleadlist;
using dorvik::engine::fillsoillist;
using dorvik::engine::testing::JobFixture;

namespace {

class LookUpLists : public ::testing::Test {
protected:
    JobFixture job;

    void SetUp() override
    {
        auto& lead = job.ctx.leadConfiguration();
        lead.connection().exec("DELETE FROM LeadConfiguration");
        lead.requery();
        job.setJobInfo("watertable", "None");
    }
    void helixRow(const char* key, int number, double width, double fromEnd)
    {
        auto& lead = job.ctx.leadConfiguration();
        lead.addNew();
        lead.setField("menulevel", key);
        lead.setField("platenumber", number);
        lead.setField("platewidth", width);
        lead.setField("platefromend", fromEnd);
        lead.update();
    }
    void header(const char* key)
    {
        auto& lead = job.ctx.leadConfiguration();
        lead.addNew();
        lead.setField("selection", "caption");
        lead.setField("menulevel", key);
        lead.setField("platewidth", 99); // a header row is never a helix
        lead.setField("platenumber", 1);
        lead.update();
    }
};

} // namespace

TEST_F(LookUpLists, HelixItemsOfATwoHelixConfiguration)
{
    header("21");
    helixRow(" 21 ", 1, 8, 3);   // 3 in from the tip: .25 ft
    helixRow("21", 2, 10, 27);
    helixRow("21", 2, 16, 99);   // a second row of the same number is never read
    helixRow("22", 3, 12, 0);    // another configuration
    fillleadlist(job.ctx, "21");
    EXPECT_EQ(job.ctx.LstLeadAR, (QStringList{" 8     .25", " 10     2.25", " 0     0", " 0     0", " 0     0", " 0     0"}));
    int found = 0;
    dorvik::engine::leadListItems(job.ctx, "66", &found);
    EXPECT_EQ(found, 0);
}

TEST_F(LookUpLists, OverburdenEveryTenthOfAFoot)
{
    job.addSoilLayer(0, {{"gamma", "100"}});
    job.addSoilLayer(2, {{"gamma", "120"}});
    job.addSoilLayer("2.05", {{"gamma", "130"}}); // within the same tenth: one step later
    job.requerySoil();
    fillsoillist(job.ctx, 23.5);
    const QStringList& l = job.ctx.LstSoilAr;
    ASSERT_EQ(l.size(), 24);
    EXPECT_EQ(l[0], "0       0");
    // Pressure in characters 1 to 8 (10 psf a slice in the first layer), the layer's position after them.
    EXPECT_EQ(l[1], " 10      0");
    // 2.0 ft lies on the second layer's top, so in that layer (as the layer walk puts it); the slice
    // from 1.9 to 2.0 ft is still the first layer's: 20 x 10 = 200.
    EXPECT_EQ(l[20], " 200     1");
    // 2.1 ft lies below the third layer's top (2.05): that layer; the slice passes the second layer
    // only (one layer a step): 200 + 12 = 212.
    EXPECT_EQ(l[21], " 212     2");
    EXPECT_EQ(l[22], " 225     2"); // the third layer's weight one step later: 212 + 13
    EXPECT_EQ(l[23], " 238     2");
}

// Every item names the layer that the overburden's own walk (FINDSOIL) finds at its depth, a depth on a
// top being in the layer below it, also where the conversion from metres leaves a top a rounding error
// off its tenth: 4.02336 m is 13.2 ft and converts to 13.200000000000001, 5.4864 m (18 ft) to
// 17.999999999999996, 6.096 m to 20 ft exactly.
TEST_F(LookUpLists, EveryItemNamesTheLayerThatHoldsItsDepth)
{
    job.setJobInfo("units", "Metric");
    job.addSoilLayer(0, {{"gamma", "16"}});
    job.addSoilLayer("4.02336", {{"gamma", "17"}});
    job.addSoilLayer("5.4864", {{"gamma", "18"}});
    job.addSoilLayer("6.096", {{"gamma", "19"}});
    job.requerySoil();
    fillsoillist(job.ctx, 300);
    const QStringList l = job.ctx.LstSoilAr;
    ASSERT_EQ(l.size(), 301);
    auto layerOf = [&](int k) { return int(dorvik::leadingNumber(l[k].mid(8))); };
    EXPECT_EQ(layerOf(131), 0);
    EXPECT_EQ(layerOf(132), 1); // 13.2 ft: on the second layer's top
    EXPECT_EQ(layerOf(179), 1);
    EXPECT_EQ(layerOf(180), 2); // 18 ft: on the third layer's top
    EXPECT_EQ(layerOf(199), 2);
    EXPECT_EQ(layerOf(200), 3); // 20 ft: on the fourth layer's top
    auto& layers = job.ctx.soilLayers();
    for (int k = 1; k <= 300; ++k) {
        dorvik::engine::FINDSOIL(job.ctx, k / 10.0);
        EXPECT_EQ(layerOf(k), layers.absolutePosition()) << "item " << k;
    }
}

TEST_F(LookUpLists, WaterTableMakesTheWeightBuoyant)
{
    job.addSoilLayer(0, {{"gamma", "110"}});
    job.requerySoil();
    job.setJobInfo("watertable", "5");
    fillsoillist(job.ctx, 52);
    const QStringList& l = job.ctx.LstSoilAr;
    EXPECT_EQ(l[49], " 539     0");        // 4.9 ft: 49 x 11
    EXPECT_EQ(l[50], " 543.76  0");       // from 5.0 ft on (110 - 62.4) / 10 per step
    EXPECT_EQ(l[52], " 553.28  0");
}

TEST_F(LookUpLists, MetricJobListsFeetAndPsf)
{
    job.setJobInfo("units", "Metric");
    job.addSoilLayer(0, {{"gamma", "15.7"}});  // 15.7 kN/m3 = 100 pcf
    job.addSoilLayer("0.6096", {{"gamma", "18.84"}}); // 2 ft: 120 pcf
    job.requerySoil();
    fillsoillist(job.ctx, 25);
    const QStringList& l = job.ctx.LstSoilAr;
    ASSERT_EQ(l.size(), 26);
    EXPECT_NEAR(dorvik::leadingNumber(l[20].left(8)), 200, 0.01);
    EXPECT_NEAR(dorvik::leadingNumber(l[25].left(8)), 260, 0.01);
    EXPECT_EQ(l[25].mid(8), " 1");
}

TEST_F(LookUpLists, AJobWithoutLayersListsZeroPressure)
{
    fillsoillist(job.ctx, 3);
    EXPECT_EQ(job.ctx.LstSoilAr, (QStringList{"0       0", " 0       0", " 0       0", " 0       0"}));
}

// The helix items come from one walk over the table; each helix is the row that the one-helix search
// finds, and the table is left where that search for helix 6 leaves it.
TEST_F(LookUpLists, HelixItemsAgreeWithTheOneHelixSearch)
{
    header("61");
    for (int n = 6; n >= 1; --n)
        helixRow("61", n, 6 + 2 * (n % 6), 12.0 * n); // written from the head down
    helixRow(" 61", 3, 16, 0);                          // a later row of helix 3 is never read
    helixRow("62", 1, 8, 0);
    for (const char* key : {"61", "62", "63"}) {
        const QStringList items = dorvik::engine::leadListItems(job.ctx, key);
        const auto& lead = job.ctx.leadConfiguration();
        const bool atEnd = lead.eof();
        const int row = atEnd ? -1 : lead.absolutePosition();
        for (int n = 1; n <= 6; ++n) {
            const auto helix = dorvik::engine::findCatalogueHelix(job.ctx, key, n);
            EXPECT_EQ(items.at(n - 1), dorvik::engine::leadListItem(helix ? helix->width.leadingNumber() : 0,
                                                                     helix ? helix->fromEnd.leadingNumber() / 12 : 0))
                << key << " helix " << n;
        }
        EXPECT_EQ(lead.eof(), atEnd) << key;
        EXPECT_EQ(lead.absolutePosition(), row) << key;
    }
    EXPECT_EQ(dorvik::engine::leadListItems(job.ctx, "61").at(2), dorvik::engine::leadListItem(12, 3));
    EXPECT_EQ(job.ctx.leadConfiguration().absolutePosition(), 1); // helix 6, the first row after the caption
}

// A search asks for one configuration after another from the same rows; every change of the rows
// (an edited helix, a new row, a deleted one) shows in the next items asked for.
TEST_F(LookUpLists, HelixItemsFollowEveryEditOfTheTable)
{
    helixRow("21", 1, 8, 0);
    helixRow("21", 2, 10, 36);
    helixRow("31", 1, 8, 0);
    auto& lead = job.ctx.leadConfiguration();
    int found = 0;
    EXPECT_EQ(dorvik::engine::leadListItems(job.ctx, "21", &found).at(1), dorvik::engine::leadListItem(10, 3));
    EXPECT_EQ(found, 2);

    lead.setAbsolutePosition(1);
    lead.edit();
    lead.setField("platewidth", 12);
    lead.update();
    EXPECT_EQ(dorvik::engine::leadListItems(job.ctx, "21").at(1), dorvik::engine::leadListItem(12, 3));

    helixRow("31", 2, 14, 60);
    EXPECT_EQ(dorvik::engine::leadListItems(job.ctx, "31", &found).at(1), dorvik::engine::leadListItem(14, 5));
    EXPECT_EQ(found, 2);

    lead.setAbsolutePosition(0);
    lead.deleteRecord();
    EXPECT_EQ(dorvik::engine::leadListItems(job.ctx, "21", &found).at(0), dorvik::engine::leadListItem(0, 0));
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(lead.eof()); // helix 6 not found: past the end, as the walk leaves it

    // An edit in progress: the stored rows give the items and the edit is dropped as every move drops it.
    lead.setAbsolutePosition(0);
    lead.edit();
    lead.setField("platewidth", 16);
    EXPECT_EQ(dorvik::engine::leadListItems(job.ctx, "21").at(1), dorvik::engine::leadListItem(12, 3));
}

// A list asked for again from the same job is the same list, with SoilLayers left as the walk leaves
// it; any change of the layers, the water table or the range gives the list anew.
TEST_F(LookUpLists, OverburdenAskedAgainFollowsEveryChange)
{
    job.addSoilLayer(0, {{"gamma", "100"}});
    job.addSoilLayer(2, {{"gamma", "120"}});
    job.requerySoil();
    auto& layers = job.ctx.soilLayers();
    fillsoillist(job.ctx, 30);
    const QStringList first = job.ctx.LstSoilAr;
    const bool firstAtEnd = layers.eof();
    for (int again = 0; again < 2; ++again) {
        layers.moveFirst();
        fillsoillist(job.ctx, 30);
        EXPECT_EQ(job.ctx.LstSoilAr, first);
        EXPECT_EQ(layers.eof(), firstAtEnd);
    }
    fillsoillist(job.ctx, 5); // short of the second layer: the walk stops on it
    EXPECT_EQ(job.ctx.LstSoilAr.size(), 6);
    EXPECT_EQ(layers.absolutePosition(), 1);
    fillsoillist(job.ctx, 5);
    EXPECT_EQ(layers.absolutePosition(), 1);

    job.setJobInfo("watertable", "1");
    fillsoillist(job.ctx, 30);
    // 9 x 10 above the water, 11 x 3.76 down to 2.0 ft, 10 x 5.76 in the second layer
    EXPECT_EQ(job.ctx.LstSoilAr[30], " 188.96  1");

    job.addSoilLayer(1, {{"gamma", "130"}});
    job.requerySoil();
    fillsoillist(job.ctx, 30);
    // 9 x 10, 3.76 at 1.0 ft, 10 x 6.76 in the new layer to 2.0 ft, 10 x 5.76
    EXPECT_EQ(job.ctx.LstSoilAr[30], " 218.96  2");
}

// An overburden item: the pressure's text cut or filled to eight characters, then the layer position.
TEST(SoilListItem, OverburdenItemsKeepTheirColumns)
{
    const double pressures[] = {0, 5.75, 115, 1234.5678, 12345678.9, 0.00001234, -3.25, 99999999999};
    for (double q : pressures)
        for (int position : {0, 3, 12, 1234})
            EXPECT_EQ(dorvik::engine::soilListItem(q, position),
                      dorvik::numberToText(q).leftJustified(8, QLatin1Char(' '), true) + dorvik::numberToText(position))
                << q << " " << position;
}
