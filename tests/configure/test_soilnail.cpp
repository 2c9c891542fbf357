// The Kestrane wall layout on fixture jobs: the rows it lays out and frees, the series, helix and
// spacing options restored from the first anchor, and the screw length cut to whole helix spacings.
#include "configure/configuremodel.h"
#include "configure/soilnailmodel.h"
#include "engine/jobfixture.h"
#include "support/readable.h"

#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::configure;
using dorvik::testing::namedBy;

namespace {

struct WallJob : engine::testing::JobFixture {
    SoilNailModel model{ctx};
    WallJob(const char* units = "English")
    {
        setJobInfo("units", units);
        setJobInfo("anchortype", "soilnail");
    }
    void wall(const char* top, const char* spacing, const char* height, const char* length = "10",
              const char* angle = "15")
    {
        model.open();
        model.setBox(SoilNailModel::Distance, top);
        model.setBox(SoilNailModel::Spacing, spacing);
        model.setBox(SoilNailModel::WallHeight, height);
        model.setBox(SoilNailModel::Length, length);
        model.setBox(SoilNailModel::InstallAngle, angle);
    }
    std::vector<double> depthsLaidOut()
    {
        std::vector<double> depths;
        for (int slot = 1; slot <= 8; ++slot)
            if (stored("Anchors", "extensionlength", slot - 1).leadingNumber() > 0)
                depths.push_back(stored("Anchors", "datumdepth", slot - 1).leadingNumber());
        return depths;
    }
};

struct LayoutCase {
    const char* name;
    const char *top, *spacing, *height;
    std::vector<double> depths;
};

class WallLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WallLayout, WritesOneAnchorPerRowAndFreesTheRest)
{
    const LayoutCase& c = GetParam();
    WallJob job;
    job.wall(c.top, c.spacing, c.height);
    EXPECT_TRUE(job.model.cmdSave_Click());
    EXPECT_EQ(job.depthsLaidOut(), c.depths);
    for (size_t slot = 1; slot <= c.depths.size(); ++slot) {
        EXPECT_EQ(job.stored("Anchors", "installangle", int(slot) - 1).leadingNumber(), 15);
        EXPECT_EQ(job.stored("Anchors", "cpwidth1", int(slot) - 1).leadingNumber(), 8); // a fresh first anchor reads as the larger helix
        EXPECT_EQ(job.stored("Anchors", "anchorfamily", int(slot) - 1).leadingNumber(), 0);
    }
    EXPECT_EQ(job.stored("JobInfo", "SoilNailWallHeight").leadingNumber(), QString(c.height).toDouble());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WallLayout,
    ::testing::Values(LayoutCase{"four_rows", "2", "5", "20", {2, 7, 12, 17}},
                      LayoutCase{"stops_at_the_last_slot", "0", "2", "30", {0, 2, 4, 6, 8, 10, 12, 14}},
                      LayoutCase{"top_below_the_wall", "25", "5", "20", {}},
                      LayoutCase{"no_spacing", "5", "0", "20", {5, 5, 5, 5, 5, 5, 5, 5}}),
    namedBy([](const LayoutCase& c) { return c.name; }));

TEST(WallLayoutOk, WithoutAWallHeightNothingIsLaidOut)
{
    WallJob job;
    job.wall("2", "5", "");
    EXPECT_FALSE(job.model.cmdSave_Click());
    EXPECT_EQ(job.depthsLaidOut(), std::vector<double>({0}));
}

// A wall box refuses what the run cannot use, once, with the range: the box and its field keep what
// they held. An empty box still stores nothing.
TEST(WallOptions, ABoxRefusesWhatTheRunCannotUse)
{
    struct Case {
        SoilNailModel::Box box;
        const char* typed;
        const char* told;
    } cases[] = {
        {SoilNailModel::Spacing, "1e309", "\"1e309\" is not a valid length. Please enter a number from -1000 to 1000 ft."},
        {SoilNailModel::Spacing, "1e308", "\"1e308\" is not a valid length. Please enter a number from -1000 to 1000 ft."},
        {SoilNailModel::WallHeight, "abc", "\"abc\" is not a valid length. Please enter a number from -1000 to 1000 ft."},
        {SoilNailModel::InstallAngle, "-1e309", "\"-1e309\" is not a valid angle. Please enter a number from -90 to 90 degrees."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        WallJob job;
        job.wall("2", "5", "20");
        const std::optional<QString> told = job.model.setBox(c.box, c.typed);
        ASSERT_TRUE(told);
        EXPECT_EQ(*told, QString::fromLatin1(c.told));
        const QString kept = c.box == SoilNailModel::Spacing ? "5" : c.box == SoilNailModel::WallHeight ? "20" : "15";
        EXPECT_EQ(job.model.boxes[size_t(c.box)], kept);
        EXPECT_EQ(job.stored("JobInfo", SoilNailModel::fieldOf(c.box)).leadingNumber(), kept.toDouble());
    }
    WallJob job;
    job.wall("2", "5", "20");
    EXPECT_FALSE(job.model.setBox(SoilNailModel::Spacing, ""));
    EXPECT_TRUE(job.stored("JobInfo", SoilNailModel::fieldOf(SoilNailModel::Spacing)).isNull());
    EXPECT_FALSE(job.model.setBox(SoilNailModel::Spacing, "2.5 ft"));
}

TEST(WallLayoutOk, WJ5ScrewsAreGrade80)
{
    WallJob job;
    job.wall("2", "5", "8");
    job.model.OptFamily.select(2);
    EXPECT_TRUE(job.model.cmdSave_Click());
    EXPECT_EQ(job.stored("Anchors", "plategrade", 0).leadingNumber(), 1);
    EXPECT_EQ(job.stored("Anchors", "plategrade", 1).leadingNumber(), 1);
    EXPECT_EQ(job.stored("Anchors", "cpdistance1", 1).leadingNumber(), 30);
}

TEST(WallOptions, ASeriesWithoutAWallOptionBecomesWJ1OnOpening)
{
    WallJob job;
    job.setAnchorFields(1, {{"anchorfamily", 5}});
    job.model.open();
    EXPECT_TRUE(job.model.OptFamily.isSelected(0));
    EXPECT_EQ(job.stored("Anchors", "anchorfamily", 0).leadingNumber(), 0);
}

struct SpacingCase {
    int series;
    int diameter;
    int spacingOption;
    double stored; // cpdistance1 after the layout
};

class WallSpacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(WallSpacing, FollowsTheSeries)
{
    const SpacingCase& c = GetParam();
    WallJob job;
    job.wall("2", "5", "8");
    job.model.OptFamily.select(c.series);
    job.model.OptPlateDiameter.selectAndRun(c.diameter);
    EXPECT_TRUE(job.model.OptPlateSpacing.isSelected(c.spacingOption));
    EXPECT_TRUE(job.model.cmdSave_Click());
    EXPECT_EQ(job.stored("Anchors", "cpdistance1", 0).leadingNumber(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, WallSpacing,
                         ::testing::Values(SpacingCase{7, 0, 0, 20}, SpacingCase{8, 1, 0, 24},
                                           SpacingCase{0, 0, 1, 30}, SpacingCase{2, 1, 1, 30}),
                         namedBy([](const SpacingCase& c) {
                             return dorvik::testing::caseName(configure::seriesCaption(c.series), c.diameter == 0 ? "small" : "large");
                         }));

struct LengthCase {
    const char* units;
    int series;   // WJ 2 takes the smaller spacing, WJ 1 the larger
    int diameter;
    const char* typed;
    const char* cut;
};

class WallLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(WallLength, IsCutToWholeHelixSpacings)
{
    const LengthCase& c = GetParam();
    WallJob job(c.units);
    job.model.open();
    job.model.OptFamily.select(c.series);
    job.model.OptPlateDiameter.selectAndRun(c.diameter);
    job.model.setBox(SoilNailModel::Length, c.typed);
    job.model.TxtLength_Validate();
    EXPECT_EQ(job.model.boxes[SoilNailModel::Length], c.cut);
}

INSTANTIATE_TEST_SUITE_P(Cases, WallLength,
                         ::testing::Values(LengthCase{"English", 7, 0, "10", "8.5"},
                                           LengthCase{"English", 7, 1, "10", "10"},
                                           LengthCase{"English", 0, 0, "10", "10"},
                                           LengthCase{"English", 0, 0, "11", "10"},
                                           LengthCase{"Metric", 0, 0, "5", "4.6"},
                                           LengthCase{"Metric", 7, 1, "5", "4.9"},
                                           LengthCase{"Metric", 0, 0, "", "0"}),
                         namedBy([](const LengthCase& c) {
                             return dorvik::testing::caseName(c.units, configure::seriesCaption(c.series), c.diameter, c.typed);
                         }));

} // namespace
