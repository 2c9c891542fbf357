// Product-series ratings of the current anchor: torque factor, rated torque and helix strength, looked up
// through the series catalogue of the settings database.

#include "engine/ratings.h"
#include "jobfixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace dorvik;
using namespace dorvik::engine;
using dorvik::engine::testing::JobFixture;

namespace {

// Selects a series for the current anchor by its catalogue name; "" leaves the anchor without a series,
// a name missing from the catalogue is added to it first (misspelt rows).
void chooseSeries(JobFixture& job, const QString& name)
{
    if (name.isEmpty()) {
        job.setAnchor("anchorfamily", Value::null());
        return;
    }
    int index = -1;
    try {
        index = job.seriesIndex(name);
    } catch (const std::runtime_error&) {
        index = job.addSeries(name);
    }
    job.setAnchor("anchorfamily", index);
}

} // namespace

TEST(Ratings, TorqueFactorAndRatedTorqueOfEverySeries)
{
    struct Case {
        const char* series;
        const char* anchortype;
        bool displayMetric;
        double factor;
        std::optional<int> rated; // nullopt: no value
    };
    const std::vector<Case> cases{
        {"WJ 1", "tension", false, 10, 5500},
        {"WJ 2", "tension", false, 10, 4000},
        {"WJ 3", "compression", false, 10, 5500},
        {"WJ 4", "tension", false, 10, 7000},
        {"WJ 5", "tension", false, 10, 11000},
        {"WJ 6", "tension", false, 10, 16000},
        {"WJ 7", "tieback", false, 10, 23000},
        {"ZQ1.1", "tension", false, 8, 4500},
        {"ZQ1.2", "tension", false, 8, 5500},
        {"ZQ1.3", "tension", false, 8, 7500},
        {"ZQ2.1", "tension", false, 7, 13000},
        {"ZQ3.1", "tension", false, 6, 23000},
        {"KV", "tension", false, 7, std::nullopt},
        {"", "tension", false, 7, std::nullopt},
        // Misspelt catalogue rows have no rating.
        {"ZQ 1.1", "tension", false, 7, std::nullopt},
        {"wj 1", "tension", false, 7, std::nullopt},
        {"WJ 1 ", "tension", false, 7, std::nullopt},
        // Soil-nail jobs: 10 for everything but ZQ3.1 (type upper-cased, first seven letters).
        {"ZQ3.1", "soilnail", false, 6, 23000},
        {"ZQ1.2", "soilnail", false, 10, 5500},
        {"ZQ2.1", "SoilNail", false, 10, 13000},
        {"KV", "soilnail", false, 10, std::nullopt},
        {"", "soilnail", false, 10, std::nullopt},
        // Metric display multiplies by 3.3; the rated torque stays in ft-lb.
        {"WJ 2", "tension", true, 33, 4000},
        {"ZQ1.1", "tension", true, 26.4, 4500},
        {"ZQ2.1", "tension", true, 23.099999999999998, 13000},
        {"ZQ3.1", "tension", true, 19.799999999999997, 23000},
        {"ZQ1.3", "soilnail", true, 33, 7500},
    };
    JobFixture job;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("series '") + c.series + "' " + c.anchortype
                     + (c.displayMetric ? " metric" : " US"));
        chooseSeries(job, QString::fromLatin1(c.series));
        job.setJobInfo("anchortype", c.anchortype);
        job.ctx.mainWindow.displayMetric = c.displayMetric;
        EXPECT_EQ(GetTorqueDivisor(job.ctx), c.factor);
        const Value rated = TorqueStrength(job.ctx);
        if (c.rated) {
            ASSERT_TRUE(rated.isNumber());
            EXPECT_EQ(rated.arithmetic(), *c.rated);
        } else {
            EXPECT_TRUE(rated.isEmpty());
            EXPECT_EQ(rated.arithmetic(), 0.0);
        }
    }
}

TEST(Ratings, SeriesWalkMatchesOnlyAWholeRowPositionAndLeavesTheCatalogueThere)
{
    JobFixture job;
    const int wj5 = job.seriesIndex("WJ 5");
    job.setAnchor("anchorfamily", wj5);
    EXPECT_EQ(currentSeries(job.ctx), "WJ 5");
    EXPECT_EQ(job.ctx.anchorFamily().absolutePosition(), wj5);
    EXPECT_EQ(job.ctx.anchorFamily().field("selection").toText(), "WJ 5");

    // Values that match no row: no series, the catalogue left past its last row.
    const int rows = job.ctx.anchorFamily().recordCount();
    for (const Value& v : {Value::null(), Value(-1), Value(rows), Value(2.5)}) {
        SCOPED_TRACE(v.isNull() ? std::string("Null") : v.toText().toStdString());
        if (v.kind() == Value::Kind::Double) {
            // The series field holds whole numbers; an old file may still hold a fraction in it.
            job.ctx.anchors().connection().exec("UPDATE Anchors SET anchorfamily = '2.5 ft' WHERE anchornumber = 1");
            job.ctx.anchors().requery();
            ASSERT_EQ(job.ctx.anchors().field("anchorfamily").leadingNumber(), 2.5);
        } else {
            job.setAnchor("anchorfamily", v);
        }
        EXPECT_EQ(currentSeries(job.ctx), "");
        EXPECT_TRUE(job.ctx.anchorFamily().eof());
        EXPECT_EQ(GetTorqueDivisor(job.ctx), 7);
        EXPECT_EQ(ultstrength(job.ctx), "UNKNOWN");
    }
}

TEST(Ratings, HelixStrengthOfEveryCell)
{
    // Columns: grade 50 / 3/8", 50 / 1/2", 80 / 3/8", 80 / 1/2".
    struct Row {
        const char* series;
        const char* strengths[4];
    };
    const std::vector<Row> table{
        {"WJ 1", {"40.0", "45.0", "40.0", "50.0"}},
        {"WJ 2", {"30.0", "35.0", "UNKNOWN", "UNKNOWN"}},
        {"WJ 3", {"30.0", "35.0", "UNKNOWN", "UNKNOWN"}},
        {"WJ 4", {"UNKNOWN", "45.0", "40.0", "UNKNOWN"}},
        {"WJ 5", {"UNKNOWN", "UNKNOWN", "50.0", "60.0"}},
        {"WJ 6", {"UNKNOWN", "UNKNOWN", "UNKNOWN", "60.0"}},
        {"WJ 7", {"UNKNOWN", "UNKNOWN", "UNKNOWN", "60.0"}},
        {"ZQ1.1", {"40.0", "50.0", "UNKNOWN", "UNKNOWN"}},
        {"ZQ1.2", {"40.0", "50.0", "UNKNOWN", "UNKNOWN"}},
        {"ZQ1.3", {"40.0", "50.0", "UNKNOWN", "UNKNOWN"}},
        {"ZQ2.1", {"50.0", "60.0", "UNKNOWN", "UNKNOWN"}},
        {"ZQ3.1", {"UNKNOWN", "60.0", "UNKNOWN", "UNKNOWN"}},
        {"KV", {"UNKNOWN", "UNKNOWN", "UNKNOWN", "UNKNOWN"}},
        {"ZQ 1.1", {"UNKNOWN", "UNKNOWN", "UNKNOWN", "UNKNOWN"}},
        {"", {"UNKNOWN", "UNKNOWN", "UNKNOWN", "UNKNOWN"}},
    };
    JobFixture job;
    for (const Row& row : table) {
        chooseSeries(job, QString::fromLatin1(row.series));
        for (int grade : {0, 1}) {
            for (int thickness : {0, 1}) {
                SCOPED_TRACE(std::string("series '") + row.series + "' grade " + std::to_string(grade)
                             + " thickness " + std::to_string(thickness));
                job.setAnchor("plategrade", grade);
                job.setAnchor("platethickness", thickness);
                Value passed = Value("");
                EXPECT_EQ(ultstrength(job.ctx, passed), row.strengths[grade * 2 + thickness]);
            }
        }
    }
}

TEST(Ratings, NullGradeIsTheHigherGradeButNullThicknessTheThinnerHelix)
{
    struct Case {
        const char* series;
        Value grade;
        Value thickness;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"WJ 1", Value::null(), Value(1), "50.0"},         // 80 ksi, 1/2"
        {"WJ 1", Value(0), Value::null(), "40.0"},         // 50 ksi, 3/8"
        {"WJ 5", Value::null(), Value::null(), "50.0"},    // 80 ksi, 3/8"
        {"WJ 5", Value(2), Value(2), "60.0"},              // any other code: 80 ksi, 1/2"
        {"ZQ2.1", Value::null(), Value::null(), "UNKNOWN"} // 80 ksi, 3/8"
    };
    JobFixture job;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        chooseSeries(job, c.series);
        job.setAnchor("plategrade", c.grade);
        job.setAnchor("platethickness", c.thickness);
        EXPECT_EQ(ultstrength(job.ctx), c.expected);
    }
}

TEST(Ratings, UserLoadSearchRatesTheSeriesOfItsLabelWithItsDefaultHelix)
{
    struct Case {
        const char* caption;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"WJ 1", "40.0"},   {"WJ 2", "30.0"},   {"WJ 3", "30.0"},   {"WJ 4", "40.0"},  {"WJ 5", "50.0"},
        {"WJ 6", "60.0"},   {"WJ 7", "60.0"},   {"ZQ 1.1", "40.0"}, {"ZQ 1.2", "40.0"}, {"ZQ 1.3", "40.0"},
        {"ZQ 2.1", "50.0"}, {"ZQ 3.1", "60.0"}, {"..", "UNKNOWN"},  {"KV", "UNKNOWN"}, {"ZQ 9.9", "UNKNOWN"},
        {"", "UNKNOWN"},
    };
    JobFixture job;
    // The anchor's own series and helix do not count while the search is in use.
    chooseSeries(job, "WJ 5");
    job.setAnchor("plategrade", 0);
    job.setAnchor("platethickness", 0);
    job.ctx.mainWindow.userLoadInUse = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        job.ctx.mainWindow.userLoadFamilyCaption = c.caption;
        EXPECT_EQ(ultstrength(job.ctx), c.expected);
    }
    // Once the search is no longer in use the anchor's series counts again (WJ 5 at 50 ksi: none).
    job.ctx.mainWindow.userLoadInUse = false;
    EXPECT_EQ(ultstrength(job.ctx), "UNKNOWN");
}
