// The series offered for a required capacity, the safety factor and load readings, the price keys and
// the configurations a series prices.

#include "userload/series.h"
#include "userloadfixture.h"

#include <gtest/gtest.h>

using dorvik::Value;
using namespace dorvik::userload;
using dorvik::userload::testing::UserLoadJob;

// Follows a required load from text to the series offered for it, and from a series to its priced
// and captioned configurations. Load and safety factor are read from text, combined with the job's
// units into a required capacity, and matched with the anchor type to a list of series. The
// remaining tests take the readings, the catalogue lookup and the captions separately. Tests that
// need a job build their own, so no state passes between them.
struct OfferCase {
    const char* type;
    const char* units;
    const char* load;
    QStringList offered;
};

class Offered : public ::testing::TestWithParam<OfferCase> {};

TEST_P(Offered, ByRequiredCapacity)
{
    UserLoadJob job;
    // The load is passed as a bare number, so its unit can reach requiredCapacity only through the
    // job, which must hold it first.
    job.setJobInfo("units", GetParam().units);
    const double R = requiredCapacity(job.ctx, designLoad(GetParam().load), safetyFactor(""));
    // The lists are compared in order too: "WJ 1" is expected after "WJ 3".
    EXPECT_EQ(offeredSeries(Value(GetParam().type), R), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, Offered,
    ::testing::Values(
        OfferCase{"tension", "English", "20",
                  {"WJ 2", "WJ 3", "WJ 1", "WJ 4", "WJ 5", "WJ 6", "WJ 7", "ZQ 1.2", "ZQ 1.3", "ZQ 2.1", "ZQ 3.1"}},
        OfferCase{" TIEBACK ", "Metric", "100",
                  {"WJ 3", "WJ 1", "WJ 4", "WJ 5", "WJ 6", "WJ 7", "ZQ 1.3", "ZQ 2.1", "ZQ 3.1"}},
        OfferCase{"compression", "English", "55", {"WJ 5", "WJ 6", "WJ 7", "ZQ 3.1"}},
        OfferCase{"compression", "English", "101", {}}),
    dorvik::testing::namedBy([](const OfferCase& c) { return dorvik::testing::caseName(c.type, c.units, c.load); }));

TEST(SeriesReadings, LoadFactorAndKeys)
{
    EXPECT_EQ(designLoad(""), 0);
    EXPECT_EQ(designLoad("12.5 kips"), 12.5);
    EXPECT_EQ(safetyFactor(""), 2);
    EXPECT_EQ(safetyFactor(Value::null()), 2);
    EXPECT_EQ(safetyFactor("3"), 3);
    // The blank and the point both go, giving the ending of price fields such as PriceHelixWJ4.
    EXPECT_EQ(priceKey("WJ 4"), "WJ4");
    EXPECT_EQ(priceKey("ZQ 2.1"), "ZQ21");
    EXPECT_EQ(priceKey("KV"), "KV");
    EXPECT_EQ(catalogueName("ZQ 1.1"), "ZQ1.1");
    EXPECT_EQ(catalogueName("WJ 4"), "WJ 4");
}

TEST(SeriesConfigurations, PricedForTheSeriesInCodeOrder)
{
    UserLoadJob job;
    std::vector<Configuration> priced = pricedConfigurations(job.ctx, "WJ 4");
    // "22" has price 0 and drops out, leaving "11", "21" and "31"; the assertion stops the test
    // before a short list is indexed.
    ASSERT_EQ(priced.size(), 3u);
    EXPECT_EQ(priced[0].code, "11");
    EXPECT_EQ(priced[2].code, "31");
    EXPECT_EQ(priced[2].helices, 3);
    EXPECT_EQ(priced[2].price, 200);
    EXPECT_EQ(boxCaption(priced[2]), "3 x 12\"-12\"-12\"");
    // The fixture's configurations carry prices only for WJ 4 and WJ 1.
    EXPECT_TRUE(pricedConfigurations(job.ctx, "WJ 7").empty());
    job.ctx.mainWindow.displayMetric = true;
    // Asked again after the switch, because the label is chosen when the configurations are read.
    EXPECT_EQ(pricedConfigurations(job.ctx, "WJ 4")[1].label, "305-305 mm");
}

// The shipped labels begin with a diameter: the helix count stands apart from it, so that one 8-in
// helix never reads as an 18-in one.
TEST(SeriesConfigurations, CaptionsSetTheHelixCountApartFromTheDiameters)
{
    struct Case {
        int helices;
        const char* label;
        const char* caption;
        const char* box;
    };
    const Case cases[] = {
        {1, "8\"", "1 x 8\"", "1 x 8\""},
        {1, "10\"", "1 x 10\"", "1 x 10\""},
        {3, "10\"-12\"-14\"", "3 x 10\"-12\"-14\"", "3 x 10\"-12\"-14\""},
        {6, "12\"-14\"-16\"-16\"-16\"-16\"", "6 x 12\"-14\"-16\"-16\"-16\"-16\"", "6 x 12\"-14\"-16\"-16\"-16\"-16\""},
        {2, "254-305 mm", "2 x 254-305 mm", "2 x 254-305 mm"},
        // A box shows the whole label: cut at its left it would begin with another diameter.
        {6, "203-254-305-305-305-305 mm", "6 x 203-254-305-305-305-305 mm", "6 x 203-254-305-305-305-305 mm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(helixCountCaption(c.helices, c.label), c.caption);
        Configuration configuration;
        // Count and label are all that is set, so the box caption must come from these two.
        configuration.helices = c.helices;
        configuration.label = c.label;
        EXPECT_EQ(boxCaption(configuration), c.box);
    }
}
