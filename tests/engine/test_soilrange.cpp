/*
 * Exercises the limits on soil values through two entry points: soilTextRefusal for text typed
 * into a box and soilValuePossible for values already stored. The first returns an empty string
 * when the text is taken and otherwise a message naming the allowed range; the second returns a
 * plain yes or no. Both get the job context, whose "units" decide whether a depth is judged in
 * feet or metres. Each test builds its own JobFixture, so units set for one job cannot affect
 * another.
 */
#include "engine/soilrange.h"

#include "jobfixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace dorvik;
using namespace dorvik::engine;
using dorvik::engine::testing::JobFixture;

// What a soil box takes is what the run takes: one check for the editor, the grid and the run.
TEST(SoilRange, TypedTextsAreTakenOnlyWhenTheRunWouldTakeThem)
{
    // 1 << 20 is 1,048,576 nines: far beyond any range, and long enough to show that a message
    // does not repeat the whole text.
    const QString megabyte(1 << 20, QLatin1Char('9'));
    struct Case {
        const char* field;
        QString typed;
        bool metric;
        // True when soilTextRefusal must return an empty string.
        bool taken;
    } cases[] = {
        {"depth", "", false, true},          {"depth", "0", false, true},
        {"depth", "-5", false, true},        {"depth", "1000", false, true},
        {"depth", "-1000", false, true},     {"depth", "1000.5", false, false},
        {"depth", "1e308", false, false},    {"depth", "-1e308", false, false},
        {"depth", "NaN", false, false},      {"depth", "inf", false, false},
        {"depth", "abc", false, false},      {"depth", "1,5", false, false},
        {"depth", "0x10", false, true},     {"depth", megabyte, false, false},
        {"depth", "304.8", true, true},      {"depth", "305", true, false},
        {"phi", "30.5", false, true},        {"phi", "1e308", false, false},
        {"N", "1000000000", false, true},    {"N", "1000000001", false, false},
        {"c", "-1e10", false, false},        {"gamma", " 120 ", false, true},
        {"NQ", megabyte, false, false},      {"adhesion", "-5", false, true},
        {"c", "1,000", false, false},        {"gamma", "118.5 pcf", false, true},
        {"soiltype", "1e308", false, true}, // not a number field
    };
    for (const Case& c : cases) {
        JobFixture job;
        job.setJobInfo("units", c.metric ? "Metric" : "English");
        const QString refusal = soilTextRefusal(job.ctx, c.field, QStringLiteral("the box"), c.typed);
        EXPECT_EQ(refusal.isEmpty(), c.taken) << c.field << " " << c.typed.left(40).toStdString();
        // The message says what is allowed and never quotes more than a line of what was typed.
        if (!refusal.isEmpty()) {
            // For the megabyte rows this holds only if the quoted text is cut short, since the
            // text alone is over a million characters.
            EXPECT_LT(refusal.size(), 200) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(QStringLiteral("Please enter "))) << refusal.toStdString();
        }
    }
}

TEST(SoilRange, NamesTheRangeOfTheField)
{
    JobFixture job;
    EXPECT_EQ(soilTextRefusal(job.ctx, "depth", "the depth", "1e308"),
              "\"1e308\" is not a value a soil can have. Please enter a depth between -1000 and 1000 ft for the depth.");
    EXPECT_EQ(soilTextRefusal(job.ctx, "phi", "phi", "abc"),
              "\"abc\" is not a value a soil can have. Please enter a number between -1000000000 and 1000000000 "
              "for phi.");
    job.setJobInfo("units", "Metric");
    // The depth limit is the same length in both units: 1000 ft * 0.3048 = 304.8 m. So -400 is
    // refused here, though it would pass in an English job. "Depth" must also find the same limits
    // as "depth".
    EXPECT_EQ(soilTextRefusal(job.ctx, "Depth", "Depth", "-400"),
              "\"-400\" is not a value a soil can have. Please enter a depth between -304.8 and 304.8 m for Depth.");
}

TEST(SoilRange, StoredValuesPassOrFailAsTheyWouldTyped)
{
    JobFixture job;
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(soilValuePossible(job.ctx, "phi", Value::null()));
    EXPECT_TRUE(soilValuePossible(job.ctx, "phi", Value("30")));
    EXPECT_FALSE(soilValuePossible(job.ctx, "phi", Value(inf)));
    // 1e400 is above the largest double, about 1.8e308, so this row covers text that has no finite
    // value.
    EXPECT_FALSE(soilValuePossible(job.ctx, "gamma", Value("1e400"))); // too large to read at all
    EXPECT_FALSE(soilValuePossible(job.ctx, "depth", Value(1001.0)));
    EXPECT_TRUE(soilValuePossible(job.ctx, "soiltype", Value("1e400")));
}

} // namespace
