// The save of the configuration dialog: every check with its message, in English and metric jobs, and
// what a passing save writes.
#include "configuretesting.h"

#include "support/readable.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace dorvik;
using namespace dorvik::configure;
using namespace dorvik::configure::testing;
using dorvik::testing::namedBy;

namespace {

using Fields = std::vector<std::pair<const char*, Value>>;

// The cases fill this by position, so a new member belongs at the end with a default, or every
// case has to be rewritten.
struct SaveCase {
    const char* name;
    // Decides how the numbers in anchor are meant. English jobs give widths and helix distances in
    // inches and disc distances in feet; Metric jobs give widths and helix distances in
    // millimetres and disc distances in metres.
    const char* units;
    Fields anchor;      // stored before the dialog opens
    const char* message; // "" when the save passes
    // Last and defaulted, so a case names it only when the result depends on the job name: a 14 in
    // steel section is refused under "Site" but passes under "quintor site".
    const char* jobname = "Site";
};

// WJ 1 with grout friction on a catalogue configuration ("21": 6-8 in, top helix 24 in; "32": 8-10-12 in,
// top helix 60 in).
Fields grout(const char* key, Fields more)
{
    // The key holds one-based digits and the stored indexes are zero-based: "32" gives
    // leadconfiguration 2 and leadconfigurex 1. A 4 in first disc is preset but no discdistance1,
    // so a case that adds nothing stops at the missing starting distance.
    Fields f{{"anchorfamily", 0},
             {"leadconfiguration", QString(key).left(1).toInt() - 1},
             {"leadconfigurex", QString(key).mid(1).toInt() - 1},
             {"calculate", "2"},
             {"FRICTIONMATERIAL", "CONCRETE"},
             {"discwidth1", 4}};
    // The extra fields go behind the defaults and are stored in that order, so a repeated name
    // replaces its default. The metric cases rely on this to turn discwidth1 from 4 into 101.
    f.insert(f.end(), more.begin(), more.end());
    return f;
}
// ZQ 1.1 (steel only) with its pipe sections, on configuration "21".
Fields steel(Fields more)
{
    // The starting distance is preset but the starting diameter is not, the reverse of the grout
    // defaults. An empty list therefore ends at the starting diameter message.
    Fields f{{"anchorfamily", 10}, {"leadconfiguration", 1}, {"leadconfigurex", 0}, {"calculate", "2"},
             {"FRICTIONMATERIAL", "STEEL"}, {"discdistance1", 10}};
    f.insert(f.end(), more.begin(), more.end());
    return f;
}
// A user configuration with friction (three 8-in helices at 6, 30 and 54 in unless given).
Fields user(Fields more)
{
    // The top helix at 54 in is 4.5 ft from the end, and 1.5 ft of clearance puts the lowest
    // allowed first disc at 6.0 ft. Cases that blank or move a helix row shift that limit.
    Fields f{{"anchorfamily", 0}, {"leadconfiguration", 6}, {"calculate", "2"}, {"FRICTIONMATERIAL", "CONCRETE"},
             {"discwidth1", 4}, {"cpwidth1", 8}, {"cpdistance1", 6}, {"cpwidth2", 8}, {"cpdistance2", 30},
             {"cpwidth3", 8}, {"cpdistance3", 54}};
    // A Value::null() appended here blanks a preset helix row, which is how the cases get
    // configurations with fewer than three helices.
    f.insert(f.end(), more.begin(), more.end());
    return f;
}

class SaveChecks : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveChecks, ShowTheFirstFailingMessage)
{
    const SaveCase& c = GetParam();
    ConfigureJob job;
    job.setJobInfo("units", c.units);
    job.setJobInfo("jobname", c.jobname);
    job.selectAnchor(1);
    // The fields must be stored before openOn, since the dialog is opened on the anchor as it then
    // stands.
    for (const auto& [name, value] : c.anchor)
        job.setAnchor(name, value);
    ASSERT_TRUE(job.openOn(1));
    const std::optional<QString> failed = job.model.save();
    // A passing save returns no message, and value_or turns that into a null QString, which Qt
    // compares equal to the empty string of a passing case.
    EXPECT_EQ(failed.value_or(QString()), QString(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveChecks,
    ::testing::Values(
        SaveCase{"first_disc_too_close_to_the_helices", "English", grout("32", {{"discdistance1", 6}}),
                 "Disc 1 distance from end must be a minimum of 6.5 feet"},
        SaveCase{"first_disc_too_close_metric", "Metric", grout("32", {{"discwidth1", 101}, {"discdistance1", 1.8}}),
                 "Disc 1 distance from end must be a minimum of 1.98 meters"},
        SaveCase{"second_disc_too_close", "English", grout("21", {{"discdistance1", 7}, {"discwidth2", 5},
                                                                  {"discdistance2", 8}}),
                 "Disc 2 distance from end must be a minimum of 8.5 feet"},
        // A section without a distance does not let a later one start inside the helices.
        SaveCase{"a_gap_keeps_the_minimum", "English", grout("21", {{"discdistance1", 7}, {"discwidth3", 7},
                                                                    {"discdistance3", 2}}),
                 "Disc 3 distance from end must be a minimum of 8.5 feet"},
        SaveCase{"second_disc_too_close_metric", "Metric",
                 grout("21", {{"discwidth1", 101}, {"discdistance1", 3}, {"discwidth2", 127}, {"discdistance2", 3.2}}),
                 "Disc 2 distance from end must be a minimum of 3.46 meters"},
        SaveCase{"second_disc_far_enough_metric", "Metric",
                 grout("21", {{"discwidth1", 101}, {"discdistance1", 3}, {"discwidth2", 127}, {"discdistance2", 3.5}}),
                 ""},
        SaveCase{"no_starting_disc_distance", "English", grout("21", {}),
                 "Friction starting disc distance from end must be entered."},
        SaveCase{"bearing_only_checks_no_friction", "English", grout("21", {{"calculate", "0"}}), ""},
        SaveCase{"user_helices_first_disc_below_top_helix", "English", user({{"discdistance1", 5.9}}),
                 "Disc 1 distance from end must be a minimum of 6.0 feet"},
        SaveCase{"user_helices_first_disc_at_six_feet", "English", user({{"discdistance1", 6}}), ""},
        // Metric user helices are compared with the smallest stock helix, 152 mm, at just under 150 mm.
        SaveCase{"user_helices_metric", "Metric",
                 user({{"cpwidth1", 152}, {"cpdistance1", 150}, {"cpwidth2", 203}, {"cpdistance2", 606},
                       {"cpwidth3", Value::null()}, {"cpdistance3", Value::null()}, {"discwidth1", 101},
                       {"discdistance1", 1.2}}),
                 ""},
        SaveCase{"user_helices_metric_disc_inside", "Metric",
                 user({{"cpwidth1", 152}, {"cpdistance1", 150}, {"cpwidth2", 203}, {"cpdistance2", 606},
                       {"cpwidth3", Value::null()}, {"cpdistance3", Value::null()}, {"discwidth1", 101},
                       {"discdistance1", 1}}),
                 "Disc 1 distance from end must be a minimum of 1.06 meters"},
        SaveCase{"user_helix_smaller_than_the_one_below", "English", user({{"cpwidth2", 6}, {"discdistance1", 6}}),
                 "Plate  2 width must be greater than or equal to  8"},
        SaveCase{"user_helix_not_beyond_the_one_below", "English", user({{"cpdistance1", 5}, {"discdistance1", 6}}),
                 "Plate  1 distance from end must be greater than 5.9"},
        SaveCase{"steel_without_a_starting_diameter", "English", steel({}), "Starting Diameter must be entered."},
        SaveCase{"steel_without_a_starting_distance", "English", steel({{"discwidth1", 5.375}, {"discdistance1", 0}}),
                 "Starting Distance from tip must be entered."},
        SaveCase{"steel_same_diameter_twice", "English",
                 steel({{"discwidth1", 5.375}, {"discwidth2", 5.375}, {"discdistance2", 12}}),
                 "Steel Diameter 2 must be larger than previous entry."},
        SaveCase{"steel_third_smaller", "English",
                 steel({{"discwidth1", 5.375}, {"discwidth2", 5.5}, {"discdistance2", 12}, {"discwidth3", 5.4},
                        {"discdistance3", 14}}),
                 "Steel Diameter 3 must be larger than previous entry."},
        SaveCase{"steel_too_large", "English", steel({{"discwidth1", 14}}),
                 "Steel Diameter 1 must be a maximum of 12.75 inches "},
        SaveCase{"steel_too_large_in_the_developer_mode", "English", steel({{"discwidth1", 14}}), "", "quintor site"},
        SaveCase{"steel_too_small", "English", steel({{"discwidth1", 2.5}}),
                 "Steel Diameter 1 must be a minimum of 2.875 inches "},
        SaveCase{"steel_323_mm_passes", "Metric", steel({{"discwidth1", 323}, {"discdistance1", 3}}), ""},
        SaveCase{"steel_324_mm_fails", "Metric", steel({{"discwidth1", 324}, {"discdistance1", 3}}),
                 "Steel Diameter 1 must be a maximum of 323 mm "},
        SaveCase{"steel_69_mm_fails", "Metric", steel({{"discwidth1", 69}, {"discdistance1", 3}}),
                 "Steel Diameter 1 must be a minimum of 70 mm "},
        // Later steel sections are held to the same spacing as grout sections.
        SaveCase{"steel_second_section_inside_the_first", "English",
                 steel({{"discwidth1", 5.375}, {"discwidth2", 6.625}, {"discdistance2", 11}}),
                 "Steel section 2 distance from end must be a minimum of 11.5 feet"},
        SaveCase{"steel_second_section_without_distance", "English",
                 steel({{"discwidth1", 5.375}, {"discwidth2", 6.625}}),
                 "Steel Diameter 2 needs its distance from tip."}),
    namedBy([](const SaveCase& c) { return c.name; }));

// Blanking the second width leaves only the helix at 6 in, so the first disc needs 0.5 + 1.5 = 2
// ft and 3 ft passes. If the stale third row at 54 in still counted, the limit would be 6 ft and
// the save would be refused.
TEST(ConfigureSavePass, EmptiesUserRowsPastTheFirstBlankAndBlanksDistancesOfDisclessSections)
{
    ConfigureJob job;
    job.selectAnchor(1);
    for (const auto& [name, value] :
         user({{"cpwidth2", Value::null()}, {"discdistance1", 3}, {"discdistance2", 6}, {"plategrade", Value::null()}}))
        job.setAnchor(name, value);
    ASSERT_TRUE(job.openOn(1));
    EXPECT_EQ(job.model.save(), std::nullopt);
    EXPECT_EQ(job.file("cpwidth1").leadingNumber(), 8);
    EXPECT_TRUE(job.file("cpwidth3").isNull());
    EXPECT_TRUE(job.file("cpdistance3").isNull());
    // Index 2 is the third row. The dialog's own field has to be emptied along with the stored
    // value, or the two would disagree after the save.
    EXPECT_TRUE(job.model.TxtPlateWidth[2].isEmpty());
    // The second distance was stored as 6 without a discwidth2, so it has no section to belong to.
    EXPECT_TRUE(job.file("discdistance2").isNull());
    EXPECT_EQ(job.file("plategrade").leadingNumber(), 0);
}

// Nearly the same anchor as in the passing test, but the first disc at 1 ft lies below the 2 ft
// limit. The third helix row and the null plategrade, which a passing save would change, must both
// survive.
TEST(ConfigureSavePass, ARefusedSaveWritesNothing)
{
    ConfigureJob job;
    job.selectAnchor(1);
    for (const auto& [name, value] : user({{"cpwidth2", Value::null()}, {"discdistance1", 1}, {"plategrade", Value::null()}}))
        job.setAnchor(name, value);
    ASSERT_TRUE(job.openOn(1));
    // Taken after the dialog has opened, so that stores made during setup and opening do not count
    // against the save.
    const int before = job.stores;
    EXPECT_TRUE(job.model.save().has_value());
    EXPECT_EQ(job.stores, before);
    EXPECT_EQ(job.file("cpwidth3").leadingNumber(), 8);
    EXPECT_TRUE(job.file("plategrade").isNull());
}

} // namespace

namespace {

// The other cases store their friction material up front; here it changes in the open dialog, and
// save must apply the grout checks to the new choice rather than the steel checks to the stored
// one.
TEST(ConfigureSavePass, GroutChosenAfterSteelAsksForTheStartingDisc)
{
    ConfigureJob job;
    // Written out instead of using steel() so that neither a disc width nor a distance is stored.
    // With both missing, the width message is the one expected, whereas grout("21", {}) has a
    // width and gets the distance message.
    job.setAnchorFields(1, {{"anchorfamily", 9}, {"leadconfiguration", 1}, {"leadconfigurex", 1}, {"calculate", "2"},
                            {"FRICTIONMATERIAL", "STEEL"}});
    ASSERT_TRUE(job.openOn(1));
    ConfigureJob::click(job.model.OptGrouted, 0);
    EXPECT_EQ(job.model.save(), std::optional<QString>("Friction starting disc width must be selected."));
}

} // namespace
