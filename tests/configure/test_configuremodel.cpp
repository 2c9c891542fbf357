// The configuration dialog's model on fixture jobs, without a window: the restore on opening, the
// product-series rules, the configurations offered by price, the user helix rows, the calculation modes
// and the grout discs.
#include "configuretesting.h"

#include "support/readable.h"

#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::configure;
using namespace dorvik::configure::testing;
using dorvik::testing::namedBy;

namespace {

// Leaves out hidden options but keeps disabled ones, so a caption in the result does not mean that
// the option can be chosen.
QStringList captions(const OptionGroup& g)
{
    QStringList out;
    for (int i = 0; i < g.size(); ++i)
        if (g[i].visible)
            out << g[i].caption;
    return out;
}

// --- the restore on opening -----------------------------------------------------------------------------

// The opening shows a default for what the anchor lacks and writes nothing; a save stores what it
// showed.
TEST(ConfigureRestore, NullMaterialMethodAndModeOpenAsTheDefaultsWhichASaveStores)
{
    ConfigureJob job;
    // The series is stored as 0 so that the three null fields are what the opening has to fill in.
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"FRICTIONMATERIAL", Value::null()}, {"method", Value::null()},
                            {"calculate", Value::null()}});
    ASSERT_TRUE(job.openOn(1));
    EXPECT_TRUE(job.model.OptGrouted.isSelected(0));
    EXPECT_TRUE(job.model.OptMethod.isSelected(1));
    EXPECT_TRUE(job.model.OptCalculate.isSelected(0));
    EXPECT_TRUE(job.model.cmdSaveEnabled);
    EXPECT_EQ(job.model.Caption, "Anchor #  1");
    // Read from the job file after opening: the defaults are on screen, but the anchor still lacks
    // them.
    for (const char* field : {"FRICTIONMATERIAL", "method", "calculate"})
        EXPECT_TRUE(job.file(field).isNull()) << field;
    EXPECT_EQ(job.stores, 0);
    EXPECT_FALSE(job.model.changedSinceOpening());

    EXPECT_EQ(job.model.save(), std::nullopt);
    EXPECT_EQ(job.file("FRICTIONMATERIAL").toText(), "CONCRETE");
    EXPECT_EQ(job.file("method").toText(), "1");
    EXPECT_EQ(job.file("calculate").toText(), "0");
    // One call of onStored for the whole save, although several fields were written.
    EXPECT_EQ(job.stores, 1);
}

// Uses slot 2, so both the fields set and the fields read back must name that slot.
TEST(ConfigureRestore, AnAnchorWithoutASeriesShowsWJ1AndASaveStoresIt)
{
    // Shown as WJ 1 but saved without a series, the anchor would be left out of every run.
    ConfigureJob job;
    job.setAnchorFields(2, {{"anchorfamily", Value::null()}, {"leadconfiguration", Value::null()},
                            {"leadconfigurex", Value::null()}, {"calculate", "0"}});
    ASSERT_TRUE(job.openOn(2));
    EXPECT_TRUE(job.model.OptFamily.isSelected(0));
    EXPECT_TRUE(job.file("anchorfamily", 2).isNull());
    ASSERT_EQ(job.model.save(), std::nullopt);
    EXPECT_EQ(job.file("anchorfamily", 2).leadingNumber(), 0);
    // 0 is WJ 1's own code, so the number alone need not tell a stored series from a missing one.
    // The null check does, and the configuration below is checked the same way.
    EXPECT_FALSE(job.file("anchorfamily", 2).isNull());
    // The series' cheapest count and first offered configuration are chosen and stored with it.
    EXPECT_EQ(job.file("leadconfiguration", 2).leadingNumber(), 0);
    EXPECT_EQ(job.file("leadconfigurex", 2).leadingNumber(), 0);
    EXPECT_FALSE(job.file("leadconfigurex", 2).isNull());
}

TEST(ConfigureRestore, ASeriesWithoutAnOptionShowsWJ1)
{
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 5}}); // KV has no option in the dialog
    ASSERT_TRUE(job.openOn(1));
    EXPECT_TRUE(job.model.OptFamily.isSelected(0));
    // The dialog holds the replacement 0 while the file keeps 5. The replacement reaches the file
    // only through a save.
    EXPECT_EQ(job.held("anchorfamily").leadingNumber(), 0);
    EXPECT_EQ(job.file("anchorfamily").leadingNumber(), 5);
}

// A starting disc of 8 in is not in WJ 1's list (4, 5, 7): the dialog shows the smallest, but opening
// it writes nothing, and leaving it unsaved keeps the 8.
TEST(ConfigureRestore, OpeningWritesNothing)
{
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"leadconfiguration", 0}, {"leadconfigurex", 0},
                            {"calculate", "2"}, {"method", "2"}, {"FRICTIONMATERIAL", "CONCRETE"},
                            {"discwidth1", 8}, {"discdistance1", 6}});
    ASSERT_TRUE(job.openOn(1));
    EXPECT_TRUE(job.model.OptDiameterDisc[0].isSelected(0));
    EXPECT_EQ(job.held("discwidth1").leadingNumber(), 4);
    EXPECT_EQ(job.file("discwidth1").leadingNumber(), 8);
    EXPECT_EQ(job.stores, 0);
    // The dialog holds 4 and the file 8, yet nothing counts as changed: changes are measured from
    // the state the opening arrived at, not from the file.
    EXPECT_FALSE(job.model.changedSinceOpening());
}

// A stray click on a series resets what that series rules (WJ 2: bearing only, the sections emptied)
// in the dialog only; the anchor keeps it all until a save.
TEST(ConfigureRestore, AStrayClickIsHeldUntilASave)
{
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 2}, {"leadconfiguration", 0}, {"leadconfigurex", 0},
                            {"calculate", "2"}, {"method", "2"}, {"FRICTIONMATERIAL", "CONCRETE"},
                            {"discwidth1", 5}, {"discdistance1", 6}, {"discwidth2", 7}, {"discdistance2", 12}});
    ASSERT_TRUE(job.openOn(1));
    ConfigureJob::click(job.model.OptFamily, 7); // WJ 2
    // The click on WJ 2 turns the held mode from 2 to 0, as this series allows bearing only.
    EXPECT_EQ(job.held("calculate").toText(), "0");
    EXPECT_TRUE(job.held("discdistance1").isNull());
    EXPECT_TRUE(job.model.changedSinceOpening());
    // Every value set up above is looked up in the file again, so a click that wrote even one of
    // them would be named in the failure.
    for (const auto& [field, value] : {std::pair<const char*, double>{"anchorfamily", 2}, {"calculate", 2},
                                       {"discwidth1", 5}, {"discdistance1", 6}, {"discwidth2", 7}, {"discdistance2", 12}})
        EXPECT_EQ(job.file(field).leadingNumber(), value) << field;
    EXPECT_EQ(job.stores, 0);
}

// ZQ 2.1 offers the grout discs 8 and 10 and takes 8 for the first; steel chosen after it starts the
// pipe rows empty: 8 was never a pipe diameter typed by the user.
TEST(SeriesClickRules, SteelAfterAGroutSeriesStartsWithoutAPipeDiameter)
{
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"leadconfiguration", 0}, {"leadconfigurex", 0},
                            {"calculate", "2"}, {"method", "2"}, {"FRICTIONMATERIAL", "CONCRETE"}});
    ASSERT_TRUE(job.openOn(1));
    ConfigureJob::click(job.model.OptFamily, 9); // ZQ 2.1
    // Makes sure the grout disc really was taken, since otherwise the empty pipe box below would
    // prove nothing.
    EXPECT_EQ(job.held("discwidth1").leadingNumber(), 8);
    ConfigureJob::click(job.model.OptGrouted, 1); // Steel
    EXPECT_EQ(job.model.TxtSteelDia1[0], "");
    EXPECT_TRUE(job.held("discwidth1").isNull());
    // With the diameter emptied the save is refused with a message instead of storing the leftover
    // 8 as a pipe size.
    EXPECT_EQ(job.model.save(), std::optional<QString>("Starting Diameter must be entered."));
}

// A code no series has (an older or damaged file) is said, and the default series stands in for it
// without being written until Save.
TEST(ConfigureRestore, AnUnknownSeriesIsSaidAndReplacedOnlyBySave)
{
    // Four ways to be unknown: above the known codes, negative, far beyond the range of an int,
    // and not a number at all.
    for (const Value& unknown : {Value(99), Value(-3), Value(1e308), Value("abc")}) {
        ConfigureJob job;
        // As another program may store it: the field's own type would not take 1e308.
        job.ctx.anchors().connection().exec("UPDATE Anchors SET anchorfamily = ? WHERE anchornumber = 1", {unknown});
        // The update went to the table directly, past the recordset, which has to be read again
        // before the model can see the value.
        job.ctx.anchors().requery();
        ASSERT_TRUE(job.openOn(1));
        EXPECT_TRUE(job.model.OptFamily.isSelected(0));
        EXPECT_EQ(job.model.openingNotice,
                  QStringLiteral("The product series stored for this anchor (%1) is unknown. WJ 1 is shown instead; "
                                 "it is stored when you save.")
                      .arg(unknown.toText()));
        // Still the odd value after opening. The save that follows is what replaces it with 0.
        EXPECT_TRUE(job.file("anchorfamily").sameAs(unknown)) << unknown.toText().toStdString();
        EXPECT_EQ(job.model.save(), std::nullopt);
        EXPECT_EQ(job.file("anchorfamily").leadingNumber(), 0);
    }
    // A known series says nothing.
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 2}});
    ASSERT_TRUE(job.openOn(1));
    EXPECT_TRUE(job.model.openingNotice.isEmpty());
}

// The type is given in lower case and the anchor has mode 2 stored, so both the reading of the
// type and the fall back to bearing only are put to the test.
TEST(ConfigureRestore, ATiebackOpensBearingOnlyNarrowAndWithoutTheCalculationFrame)
{
    ConfigureJob job;
    job.setJobInfo("anchortype", "tieback");
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"calculate", "2"}});
    ASSERT_TRUE(job.openOn(1));
    EXPECT_TRUE(job.model.OptCalculate.isSelected(0));
    EXPECT_EQ(job.held("calculate").toText(), "0");
    EXPECT_EQ(job.model.Width, 8200);
    EXPECT_FALSE(job.model.frmCalculateVisible);
    EXPECT_FALSE(job.model.frictionShown);
}

struct CaptionCase {
    const char* type;
    // The slot is also the number expected in the caption.
    int slot;
    const char* caption;
};

class ConfigureCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ConfigureCaption, NamesTheAnchorByTheJobType)
{
    ConfigureJob job;
    job.setJobInfo("anchortype", GetParam().type);
    ASSERT_TRUE(job.openOn(GetParam().slot));
    EXPECT_EQ(job.model.Caption, GetParam().caption);
}

// The cases are named by type alone, and GoogleTest needs distinct names, so a second case of the
// same type would need a different naming rule.
INSTANTIATE_TEST_SUITE_P(Cases, ConfigureCaption,
                         ::testing::Values(CaptionCase{"compression", 3, "Pile #  3"},
                                           CaptionCase{"tension", 3, "Anchor #  3"},
                                           CaptionCase{"tieback", 2, "Anchor #  2"}),
                         namedBy([](const CaptionCase& c) { return c.type; }));

// A false from openOn is the expected result here. The two null fields are ones that opening
// another type of job would show defaults for, so a default written by mistake would be noticed.
TEST(ConfigureRestore, ASoilNailJobClosesAtOnceAndWritesNothing)
{
    ConfigureJob job;
    job.setJobInfo("anchortype", "soilnail");
    job.setAnchorFields(1, {{"anchorfamily", Value::null()}, {"method", Value::null()}});
    EXPECT_FALSE(job.openOn(1));
    EXPECT_EQ(job.stores, 0);
    EXPECT_TRUE(job.file("anchorfamily").isNull());
    EXPECT_TRUE(job.file("method").isNull());
}

// The captions change with the units while the options keep their places: option 0 is the thin
// helix and the lower grade in both systems.
TEST(ConfigureRestore, MetricJobsCaptionThicknessAndGradeInMetricUnits)
{
    ConfigureJob job;
    job.setJobInfo("units", "Metric");
    ASSERT_TRUE(job.openOn(1));
    EXPECT_EQ(job.model.OptThickness[0].caption, "9.5");
    EXPECT_EQ(job.model.OptThickness[1].caption, "12.7");
    EXPECT_EQ(job.model.OptGrade[0].caption, "345");
    EXPECT_EQ(job.model.OptGrade[1].caption, "552");
    EXPECT_EQ(job.model.lbldistance, "Distance from Tip (m)");
    EXPECT_EQ(job.model.LblMessage2, text::groutAdviceMillimetres());
}

TEST(ConfigureRestore, WJ1WithHalfInchHelicesMarksGrade50UntilTheSeriesChanges)
{
    ConfigureJob job;
    // Thickness 1 is the half-inch helix and grade 1 the higher grade, so the marked grade 50 is
    // not the one selected.
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"platethickness", 1}, {"plategrade", 1}});
    ASSERT_TRUE(job.openOn(1));
    EXPECT_TRUE(job.model.OptGrade[0].red);
    EXPECT_TRUE(job.model.OptGrade[0].enabled); // the restore colours, it does not disable
    // Leaving the half-inch helix and coming back to it keeps the mark as long as the series stays
    // the same.
    ConfigureJob::click(job.model.OptThickness, 0);
    ConfigureJob::click(job.model.OptThickness, 1);
    EXPECT_TRUE(job.model.OptGrade[0].red);
    // Going to WJ 5 and back ends on WJ 1 again, but by way of the series rules, which leave grade
    // 50 unmarked.
    ConfigureJob::click(job.model.OptFamily, 2);
    ConfigureJob::click(job.model.OptFamily, 0);
    EXPECT_FALSE(job.model.OptGrade[0].red);
}

TEST(ConfigureRestore, TheStrengthLabelStatesTheStoredHelixStrength)
{
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"platethickness", 0}, {"plategrade", 0}});
    ASSERT_TRUE(job.openOn(1));
    // The start, middle and end of the sentence are checked but not the figure, so this test does
    // not depend on the rated strength. The two blanks at the end of the start are part of the
    // text.
    EXPECT_TRUE(job.model.Lblmsg1.startsWith("The Ultimate Mechanical Strength per Helix (Sh) is limited to  "))
        << job.model.Lblmsg1.toStdString();
    EXPECT_TRUE(job.model.Lblmsg1.contains(" kips.  Per helix capacity"));
    EXPECT_TRUE(job.model.Lblmsg1.endsWith("Units are USA equivalent"));
}

// --- the series rules -------------------------------------------------------------------------------------

struct SeriesCase {
    // The position of the series in the option group, which is also the code stored in
    // anchorfamily.
    int index;
    int thickness;          // selected and stored afterwards
    int grade;
    // A red option is expected to be disabled as well, so one flag serves both checks. Half-inch
    // has no flag, because none of the cases marks it red.
    bool thinRed, grade50Red, grade80Red;
    const char* material;   // stored afterwards
    bool concreteEnabled, steelEnabled;
    bool otherModesEnabled;
    QStringList discs;      // disc 1's offered captions (empty: the groups are left as they were)
};

class SeriesClick : public ::testing::TestWithParam<SeriesCase> {};

// All cases start from the same thin, grade 50 helix on WJ 1, so a difference afterwards comes
// from the clicked series. The checks read the held values, as nothing is saved here.
TEST_P(SeriesClick, FromAConcreteWJ1AnchorSetsTheSeriesRules)
{
    const SeriesCase& c = GetParam();
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"platethickness", 0}, {"plategrade", 0}});
    ASSERT_TRUE(job.openOn(1));
    ConfigureJob::click(job.model.OptFamily, c.index);
    ConfigureModel& m = job.model;
    EXPECT_EQ(job.held("anchorfamily").leadingNumber(), c.index);
    EXPECT_TRUE(m.OptThickness.isSelected(c.thickness));
    EXPECT_EQ(job.held("platethickness").leadingNumber(), c.thickness);
    EXPECT_TRUE(m.OptGrade.isSelected(c.grade));
    EXPECT_EQ(job.held("plategrade").leadingNumber(), c.grade);
    EXPECT_EQ(m.OptThickness[0].red, c.thinRed);
    EXPECT_EQ(m.OptThickness[0].enabled, !c.thinRed);
    EXPECT_FALSE(m.OptThickness[1].red);
    EXPECT_EQ(m.OptGrade[0].red, c.grade50Red);
    EXPECT_EQ(m.OptGrade[0].enabled, !c.grade50Red);
    EXPECT_EQ(m.OptGrade[1].red, c.grade80Red);
    EXPECT_EQ(m.OptGrade[1].enabled, !c.grade80Red);
    EXPECT_EQ(job.held("FRICTIONMATERIAL").toText(), c.material);
    EXPECT_EQ(m.OptGrouted[0].enabled, c.concreteEnabled);
    EXPECT_EQ(m.OptGrouted[1].enabled, c.steelEnabled);
    EXPECT_EQ(m.OptCalculate[1].enabled, c.otherModesEnabled);
    EXPECT_EQ(m.OptCalculate[2].enabled, c.otherModesEnabled);
    // Where the other modes are disabled, the held mode must be 0 too, or a save would store a
    // mode the dialog no longer offers.
    if (!c.otherModesEnabled) {
        EXPECT_EQ(job.held("calculate").toText(), "0");
    }
    // An empty list means that the case says nothing about the discs. Otherwise all four groups
    // must offer the same sizes, and the first size is chosen and held for disc 1.
    if (!c.discs.isEmpty()) {
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(captions(m.OptDiameterDisc[size_t(d)]), c.discs) << "disc " << d + 1;
        EXPECT_TRUE(m.OptDiameterDisc[0].isSelected(0));
        EXPECT_EQ(job.held("discwidth1").leadingNumber(), c.discs[0].toDouble());
    }
    // These hold for every series, with or without a disc list: the second disc and the first
    // distance do not survive a change of series.
    EXPECT_TRUE(job.held("discwidth2").isNull());
    EXPECT_TRUE(job.held("discdistance1").isNull());
}

// Read a row by the field order of SeriesCase. The one for 3 (WJ 6) expects half-inch, the higher
// grade, thin and grade 50 red, concrete only, all modes, and discs from 6 to 10. Code 5 has no
// row, as the dialog has no option for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeriesClick,
    ::testing::Values(
        SeriesCase{1, 0, 1, false, true, false, "CONCRETE", true, false, true, {"4", "5", "7"}},
        SeriesCase{2, 0, 1, false, true, false, "CONCRETE", true, false, true, {"5", "6", "7", "8.5", "10"}},
        SeriesCase{3, 1, 1, true, true, false, "CONCRETE", true, false, true, {"6", "7", "8.5", "10"}},
        SeriesCase{4, 1, 1, true, true, false, "CONCRETE", true, false, true, {"6", "7", "8.5", "10"}},
        SeriesCase{7, 0, 0, false, false, true, "CONCRETE", true, false, false, {}},
        SeriesCase{8, 0, 0, false, false, true, "CONCRETE", true, false, false, {}},
        SeriesCase{9, 1, 0, false, false, true, "CONCRETE", true, true, true, {"8", "10"}},
        SeriesCase{10, 0, 0, false, false, true, "STEEL", false, true, true, {}},
        SeriesCase{11, 0, 0, false, false, true, "STEEL", false, true, true, {}},
        SeriesCase{12, 0, 0, false, false, true, "STEEL", false, true, true, {}},
        SeriesCase{13, 1, 0, true, false, true, "STEEL", false, true, true, {}}),
    namedBy([](const SeriesCase& c) { return seriesCaption(c.index); }));

TEST(SeriesClickRules, WJ6ReplacesTheDiscsAndDisablesTheStartingSizeOnTheLaterDiscs)
{
    ConfigureJob job;
    // The stored discs 4 and 5 are both below WJ 6's smallest size, 6, so neither can be carried
    // over.
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"discwidth1", 4}, {"discdistance1", 6}, {"discwidth2", 5}});
    ASSERT_TRUE(job.openOn(1));
    ConfigureJob::click(job.model.OptFamily, 3);
    EXPECT_EQ(job.held("discwidth1").leadingNumber(), 6);
    // Discs 2 to 4 are left without a choice, and only sizes above the starting 6 remain open to
    // them.
    for (int d = 1; d < 4; ++d) {
        const OptionGroup& disc = job.model.OptDiameterDisc[size_t(d)];
        EXPECT_EQ(disc.selected(), -1);
        EXPECT_FALSE(disc[0].enabled); // 6: not larger than the starting disc
        EXPECT_TRUE(disc[1].enabled);
        EXPECT_TRUE(job.held(("discwidth" + std::to_string(d + 1)).c_str()).isNull());
    }
    EXPECT_TRUE(job.held("discdistance1").isNull());
}

TEST(SeriesClickRules, MetricDiscCaptionsAreWholeMillimetres)
{
    ConfigureJob job;
    job.setJobInfo("units", "Metric");
    job.setAnchorFields(1, {{"anchorfamily", 0}});
    ASSERT_TRUE(job.openOn(1));
    ConfigureJob::click(job.model.OptFamily, 3);
    // The inches are converted and cut, not rounded: 7 x 25.4 = 177.8 gives 177 and 8.5 x 25.4 =
    // 215.9 gives 215. The leading blank belongs to the caption.
    EXPECT_EQ(captions(job.model.OptDiameterDisc[0]), QStringList({" 152", " 177", " 215", " 254"}));
    // In a metric job the held width is the whole millimetres of the caption, not the 6 inches
    // behind it.
    EXPECT_EQ(job.held("discwidth1").leadingNumber(), 152);
}

// ZQ 2.1 takes both materials, so steel coming from series 10 is kept. The disc sizes are offered
// all the same, but none is chosen, because a steel anchor uses discwidth1 for its pipe diameter.
TEST(SeriesClickRules, SteelStaysOnZQ21AndNoDiscIsChosen)
{
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 10}, {"FRICTIONMATERIAL", "STEEL"}});
    ASSERT_TRUE(job.openOn(1));
    ConfigureJob::click(job.model.OptFamily, 9);
    EXPECT_TRUE(job.model.OptGrouted.isSelected(1));
    EXPECT_EQ(job.held("FRICTIONMATERIAL").toText(), "STEEL");
    EXPECT_EQ(captions(job.model.OptDiameterDisc[0]), QStringList({"8", "10"}));
    EXPECT_EQ(job.model.OptDiameterDisc[0].selected(), -1);
    EXPECT_TRUE(job.held("discwidth1").isNull());
}

// Method 1 is not available with steel, so choosing a steel series has to move the held method to
// 2 as well as disable the option.
TEST(SeriesClickRules, SteelTurnsGouvenotIntoUSNavy)
{
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"method", "1"}});
    ASSERT_TRUE(job.openOn(1));
    ConfigureJob::click(job.model.OptFamily, 12);
    EXPECT_TRUE(job.model.OptMethod.isSelected(2));
    EXPECT_FALSE(job.model.OptMethod[1].enabled);
    EXPECT_EQ(job.held("method").toText(), "2");
}

// On WJ 4 each thickness rules out one grade: half-inch leaves grade 50, the thin helix leaves the
// higher one. The selection and the held value must move together both ways.
TEST(SeriesClickRules, WJ4ThicknessChangesMoveTheCustomGrade)
{
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 1}, {"platethickness", 0}, {"plategrade", 1}});
    ASSERT_TRUE(job.openOn(1));
    ConfigureJob::click(job.model.OptThickness, 1);
    EXPECT_TRUE(job.model.OptGrade[1].red);
    EXPECT_FALSE(job.model.OptGrade[1].enabled);
    EXPECT_TRUE(job.model.OptGrade.isSelected(0));
    EXPECT_EQ(job.held("plategrade").leadingNumber(), 0);
    ConfigureJob::click(job.model.OptThickness, 0);
    EXPECT_TRUE(job.model.OptGrade[0].red);
    EXPECT_TRUE(job.model.OptGrade.isSelected(1));
    EXPECT_EQ(job.held("plategrade").leadingNumber(), 1);
}

// 10 is the last of WJ 5's sizes 5, 6, 7, 8.5 and 10, hence option 4. Falling back to the smallest
// would select option 0.
TEST(SeriesClickRules, AStoredStartingDiscTheSeriesOffersIsKept)
{
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 2}, {"discwidth1", 10}});
    ASSERT_TRUE(job.openOn(1));
    EXPECT_TRUE(job.model.OptDiameterDisc[0].isSelected(4));
    EXPECT_EQ(job.held("discwidth1").leadingNumber(), 10);
}

// 127 / 25.4 = 5, the second of the sizes 4, 5 and 7. The held value changes to 5 along with the
// selection.
TEST(SeriesClickRules, AMillimetreStartingDiscOfASmallShaftBecomesInches)
{
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 1}, {"discwidth1", 127}});
    ASSERT_TRUE(job.openOn(1));
    EXPECT_TRUE(job.model.OptDiameterDisc[0].isSelected(1));
    EXPECT_EQ(job.held("discwidth1").leadingNumber(), 5);
}

// --- configurations offered by price --------------------------------------------------------------------

TEST(OfferedConfigurations, OnlyPricedConfigurationsAreEnabledAndTheFirstIsChosen)
{
    ConfigureJob job;
    // WJ 6 prices no 6-in or 8-in single helix.
    job.setAnchorFields(1, {{"anchorfamily", 3}, {"leadconfiguration", 0}, {"leadconfigurex", 0}});
    ASSERT_TRUE(job.openOn(1));
    const OptionGroup& config = job.model.OptConfig;
    // Configurations without a price stay visible but disabled, so the index of an option does not
    // depend on the prices.
    EXPECT_EQ(captions(config), QStringList({"6\"", "8\"", "10\"", "12\"", "14\"", "16\""}));
    EXPECT_FALSE(config[0].enabled);
    EXPECT_FALSE(config[1].enabled);
    EXPECT_TRUE(config[2].enabled);
    // The stored choice 0 has no price, so the first priced one, 10 inches at index 2, takes its
    // place, and the held value follows.
    EXPECT_TRUE(config.isSelected(2));
    EXPECT_EQ(job.held("leadconfigurex").leadingNumber(), 2);
}

// Option 3 is first shown to be restored, so the 0 after the click comes from the new count and
// not from the opening.
TEST(OfferedConfigurations, ANewHelixCountClearsTheChoiceAndTakesItsFirstConfiguration)
{
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"leadconfiguration", 0}, {"leadconfigurex", 3}});
    ASSERT_TRUE(job.openOn(1));
    EXPECT_TRUE(job.model.OptConfig.isSelected(3));
    // The index is one less than the count, so 2 means three helices, as the three diameters in
    // the caption below show.
    ConfigureJob::click(job.model.OptPlates, 2);
    EXPECT_EQ(job.held("leadconfiguration").leadingNumber(), 2);
    EXPECT_TRUE(job.model.OptConfig.isSelected(0));
    EXPECT_EQ(job.held("leadconfigurex").leadingNumber(), 0);
    EXPECT_TRUE(job.model.OptConfig[0].caption.startsWith("6\"-8\"-10\""));
}

TEST(OfferedConfigurations, ACountWithoutPricesIsDisabledAndTheLowestOfferedCountIsTaken)
{
    ConfigureJob job;
    // The pattern matches menulevel by its first digit, the helix count, so "3%" takes the price
    // from every configuration with three helices. The prices are set before opening, so the
    // restore already finds them gone.
    job.setPrices("PriceHelixWJ1", "3%", 0);
    job.setPrices("PriceHelixWJ1", "4%", 0);
    job.setPrices("PriceHelixWJ1", "5%", 0);
    job.setPrices("PriceHelixWJ1", "6%", 0);
    // The anchor has three helices stored, a count that no longer has a price. Counts 1 and 2 do,
    // and the lower one is taken.
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"leadconfiguration", 2}, {"leadconfigurex", 0}});
    ASSERT_TRUE(job.openOn(1));
    EXPECT_TRUE(job.model.OptPlates[0].enabled);
    EXPECT_TRUE(job.model.OptPlates[1].enabled);
    EXPECT_FALSE(job.model.OptPlates[2].enabled);
    EXPECT_TRUE(job.model.OptPlates.isSelected(0));
    EXPECT_EQ(job.held("leadconfiguration").leadingNumber(), 0);
    EXPECT_TRUE(job.model.OptConfig.isSelected(0));
    EXPECT_EQ(job.held("leadconfigurex").leadingNumber(), 0);
}

// With no count to fall back on, all six catalogue counts are disabled and the old selection of
// two helices simply stays.
TEST(OfferedConfigurations, ASeriesWithoutAnyPriceLeavesTheCountAsItWas)
{
    ConfigureJob job;
    job.setPrices("PriceHelixWJ5", "%", 0);
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"leadconfiguration", 1}, {"leadconfigurex", 0}});
    ASSERT_TRUE(job.openOn(1));
    ConfigureJob::click(job.model.OptFamily, 2);
    for (int n = 0; n < 6; ++n)
        EXPECT_FALSE(job.model.OptPlates[n].enabled);
    EXPECT_TRUE(job.model.OptPlates.isSelected(1));
}

// --- user helix rows --------------------------------------------------------------------------------------

struct UserRowsCase {
    // The distances follow from the diameters: the first is fixed at 6 in or 150 mm, and each next
    // one adds three times the diameter below it. English gives 6, 6 + 3 x 8 = 30 and 30 + 3 x 10
    // = 60; metric gives 150, 150 + 3 x 203 = 759 and 759 + 3 x 254 = 1521.
    const char* units;
    QStringList typed;
    QStringList distances;
};

class UserRows : public ::testing::TestWithParam<UserRowsCase> {};

TEST_P(UserRows, DistancesFollowTheDiametersBelow)
{
    ConfigureJob job;
    job.setJobInfo("units", GetParam().units);
    ASSERT_TRUE(job.openOn(1));
    // Option 6 follows the six catalogue counts and stands for helices typed by the user. It shows
    // the rows and hides the stock configurations.
    ConfigureJob::click(job.model.OptPlates, 6);
    EXPECT_TRUE(job.model.userRowsVisible);
    EXPECT_FALSE(job.model.OptConfig[0].visible);
    // Typed from the first row on, because typing in a row empties those after it.
    for (int i = 0; i < GetParam().typed.size(); ++i)
        job.model.TxtPlateWidth_Change(i, GetParam().typed[i]);
    for (int i = 0; i < GetParam().distances.size(); ++i) {
        EXPECT_EQ(job.model.TxtPlateFromEnd[size_t(i)], GetParam().distances[i]) << "row " << i + 1;
        EXPECT_EQ(job.held(("cpdistance" + std::to_string(i + 1)).c_str()).leadingNumber(),
                  GetParam().distances[i].toDouble());
    }
    EXPECT_EQ(job.held("leadconfiguration").leadingNumber(), 6);
}

INSTANTIATE_TEST_SUITE_P(Cases, UserRows,
                         ::testing::Values(UserRowsCase{"English", {"8", "10", "12"}, {"6", "30", "60"}},
                                           UserRowsCase{"Metric", {"203", "254", "305"}, {"150", "759", "1521"}}),
                         namedBy([](const UserRowsCase& c) { return c.units; }));

// A size between two stock sizes goes up to the next, 7 to 8. One below the row before is first
// raised to it, so 8 after a 10 gives 10. One above the largest comes down to that, 20 to 16 or
// 500 mm to 406.
struct SnapCase {
    const char* units;
    const char* before; // the row above
    const char* typed;
    const char* snapped;
};

class UserHelixSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(UserHelixSnap, SnapsUpToAStockSize)
{
    ConfigureJob job;
    job.setJobInfo("units", GetParam().units);
    ASSERT_TRUE(job.openOn(1));
    ConfigureJob::click(job.model.OptPlates, 6);
    job.model.TxtPlateWidth_Change(0, GetParam().before);
    job.model.TxtPlateWidth_Change(1, GetParam().typed);
    // The snap happens on leaving the box. The change above only takes the text as typed.
    job.model.TxtPlateWidth_Validate(1);
    EXPECT_EQ(job.model.TxtPlateWidth[1], GetParam().snapped);
    EXPECT_EQ(job.held("cpwidth2").leadingNumber(), QString(GetParam().snapped).toDouble());
}

INSTANTIATE_TEST_SUITE_P(Cases, UserHelixSnap,
                         ::testing::Values(SnapCase{"English", "6", "7", "8"}, SnapCase{"English", "6", "5", "6"},
                                           SnapCase{"English", "6", "20", "16"}, SnapCase{"English", "10", "8", "10"},
                                           SnapCase{"Metric", "152", "160", "203"},
                                           SnapCase{"Metric", "152", "500", "406"}),
                         namedBy([](const SnapCase& c) { return dorvik::testing::caseName(c.units, c.before, c.typed); }));

// What is no helix diameter is refused when the box is left, with the range; the box and its field
// keep the last good diameter.
TEST(UserHelixRows, WhatIsNoDiameterIsRefusedAndTheLastGoodOneKept)
{
    // Covers overflow to infinity, not-a-number, plain words and a finite number that is too
    // large. 12001 is refused here, whereas a moderate excess such as 20 is accepted and snapped
    // down to 16.
    const char* refused[] = {"1e308", "1e309", "-1e309", "NaN", "inf", "abc", "12001"};
    for (const char* typed : refused) {
        SCOPED_TRACE(typed);
        ConfigureJob job;
        ASSERT_TRUE(job.openOn(1));
        ConfigureJob::click(job.model.OptPlates, 6);
        job.model.TxtPlateWidth_Change(0, "8");
        // An empty optional means no message, so false is the good outcome. This makes 8 the last
        // good diameter that the refusal has to bring back.
        ASSERT_FALSE(job.model.TxtPlateWidth_Validate(0));
        job.model.TxtPlateWidth_Change(0, typed);
        const std::optional<QString> told = job.model.TxtPlateWidth_Validate(0);
        ASSERT_TRUE(told);
        EXPECT_EQ(*told, QStringLiteral("\"%1\" is not a helix diameter. Please enter a number from 0 to 16 inches.")
                             .arg(QString::fromLatin1(typed)));
        // The box and the held field are both checked, since restoring only one would leave the
        // dialog showing something else than it saves.
        EXPECT_EQ(job.model.TxtPlateWidth[0], "8");
        EXPECT_EQ(job.held("cpwidth1").leadingNumber(), 8);
    }
    // Empty and 0 are taken as ever; a long text is quoted short.
    ConfigureJob job;
    ASSERT_TRUE(job.openOn(1));
    ConfigureJob::click(job.model.OptPlates, 6);
    for (const char* taken : {"", "0", "-0"}) {
        job.model.TxtPlateWidth_Change(0, taken);
        EXPECT_FALSE(job.model.TxtPlateWidth_Validate(0)) << taken;
    }
    // About a million digits, far beyond what a double can hold, so it is refused. The message
    // must stay short in spite of the quoted text.
    job.model.TxtPlateWidth_Change(0, QString(1 << 20, QLatin1Char('9')));
    const std::optional<QString> told = job.model.TxtPlateWidth_Validate(0);
    ASSERT_TRUE(told);
    EXPECT_LT(told->size(), 120);
}

// A negative diameter is no refusal: left, it becomes the row's least size, as any diameter below the
// row before does. Row 1 has none before it: d = -5 < p = 0 gives 0, which snaps to 0 (0 or less). Row 2
// after a 10: d = -5 < p = 10 gives 10, a stock size. Nothing is said; the field holds what the box shows.
TEST(UserHelixRows, ANegativeDiameterBecomesTheLeastSizeOfItsRowWithoutAMessage)
{
    struct Case {
        const char* units;
        int row; // 0-based
        const char* typed;
        const char* becomes;
    };
    // -12001 is accepted where 12001 is refused: a negative size counts as too small for its row,
    // however large its magnitude. In row 2 the result is the diameter of row 1, 10 in or 254 mm.
    const Case cases[] = {{"English", 0, "-5", "0"},   {"English", 0, "-0.5", "0"}, {"English", 0, "-12001", "0"},
                          {"English", 1, "-5", "10"},  {"Metric", 0, "-203", "0"},  {"Metric", 1, "-1", "254"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.units) + " row " + std::to_string(c.row + 1) + " <- " + c.typed);
        ConfigureJob job;
        job.setJobInfo("units", c.units);
        ASSERT_TRUE(job.openOn(1));
        ConfigureJob::click(job.model.OptPlates, 6);
        // The second row takes its least size from the first, so that one has to be filled and
        // left before anything is typed in the second.
        if (c.row == 1) {
            job.model.TxtPlateWidth_Change(0, QString::fromLatin1(c.units) == "Metric" ? "254" : "10");
            ASSERT_FALSE(job.model.TxtPlateWidth_Validate(0));
        }
        job.model.TxtPlateWidth_Change(c.row, c.typed);
        // While it is typed, no negative diameter is stored.
        EXPECT_TRUE(job.held(("cpwidth" + std::to_string(c.row + 1)).c_str()).isNull());
        EXPECT_EQ(job.model.TxtPlateWidth_Validate(c.row), std::nullopt);
        EXPECT_EQ(job.model.TxtPlateWidth[size_t(c.row)], c.becomes);
        EXPECT_EQ(job.held(("cpwidth" + std::to_string(c.row + 1)).c_str()).leadingNumber(),
                  QString::fromLatin1(c.becomes).toDouble());
    }
}

// Above means higher on the shaft, that is the rows with higher numbers. Their distances build on
// the changed diameter, so they are emptied rather than left out of date.
TEST(UserHelixRows, TypingInARowEmptiesTheRowsAboveIt)
{
    ConfigureJob job;
    ASSERT_TRUE(job.openOn(1));
    ConfigureJob::click(job.model.OptPlates, 6);
    for (int i = 0; i < 4; ++i)
        job.model.TxtPlateWidth_Change(i, "8");
    job.model.TxtPlateWidth_Change(1, "10");
    // Row 2 stands at 6 + 3 x 8 = 30, which depends on row 1 only, so its own new diameter does
    // not move it.
    EXPECT_EQ(job.model.TxtPlateFromEnd[1], "30");
    // Goes through all six rows, including the two that were never filled.
    for (size_t i = 2; i < 6; ++i) {
        EXPECT_TRUE(job.model.TxtPlateWidth[i].isEmpty());
        EXPECT_TRUE(job.model.TxtPlateFromEnd[i].isEmpty());
    }
    EXPECT_TRUE(job.held("cpwidth3").isNull());
    EXPECT_TRUE(job.held("cpdistance4").isNull());
}

// --- calculation modes --------------------------------------------------------------------------------------

struct ModeCase {
    const char* material;
    int mode;
    // Which groups of controls show: the common friction part, then the grout or the steel part
    // according to the material.
    bool friction, grout, steel;
};

class CalculationMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(CalculationMode, ShowsTheFrictionControlsOfTheMaterial)
{
    const ModeCase& c = GetParam();
    ConfigureJob job;
    // ZQ 2.1 takes concrete as well as steel, so one series serves all the cases. The anchor opens
    // in mode 0, and the click then sets the mode under test.
    job.setAnchorFields(1, {{"anchorfamily", 9}, {"FRICTIONMATERIAL", c.material}, {"calculate", "0"}});
    ASSERT_TRUE(job.openOn(1));
    ConfigureJob::click(job.model.OptCalculate, c.mode);
    EXPECT_EQ(job.held("calculate").toText(), QString::number(c.mode));
    EXPECT_EQ(job.model.frictionShown, c.friction);
    EXPECT_EQ(job.model.groutShown, c.grout);
    EXPECT_EQ(job.model.steelShown, c.steel);
}

INSTANTIATE_TEST_SUITE_P(Cases, CalculationMode,
                         ::testing::Values(ModeCase{"CONCRETE", 0, false, false, false},
                                           ModeCase{"CONCRETE", 1, true, true, false},
                                           ModeCase{"CONCRETE", 2, true, true, false},
                                           ModeCase{"STEEL", 1, true, false, true},
                                           ModeCase{"STEEL", 2, true, false, true}),
                         namedBy([](const ModeCase& c) { return dorvik::testing::caseName(c.material, c.mode); }));

// The note needs both method 3 and a mode other than bearing only. The method stays at 3
// throughout, so the note must come back when another mode is chosen.
TEST(CalculationModes, BearingOnlyHidesTheBondNoteThatUserDefinedShows)
{
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"calculate", "2"}, {"method", "3"}});
    ASSERT_TRUE(job.openOn(1));
    EXPECT_TRUE(job.model.LblMethodVisible);
    ConfigureJob::click(job.model.OptCalculate, 0);
    EXPECT_FALSE(job.model.LblMethodVisible);
    ConfigureJob::click(job.model.OptCalculate, 1);
    EXPECT_TRUE(job.model.LblMethodVisible);
}

TEST(CalculationModes, OnlyASaveWritesAndReportsTheChange)
{
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"leadconfiguration", 0}, {"leadconfigurex", 0}, {"calculate", "0"},
                            {"method", "1"}});
    ASSERT_TRUE(job.openOn(1));
    // Method 2 is held from here on, while the file still has 1 until the save below.
    ConfigureJob::click(job.model.OptMethod, 2);
    EXPECT_EQ(job.stores, 0);
    EXPECT_EQ(job.file("method").toText(), "1");
    ASSERT_EQ(job.model.save(), std::nullopt);
    EXPECT_EQ(job.stores, 1);
    EXPECT_EQ(job.file("method").toText(), "2");
}

// --- grout discs ---------------------------------------------------------------------------------------------

struct DiscCase {
    const char* name;
    Value disc2, disc3, disc4;
    int disc1Option; // chosen for disc 1 (WJ 5: 5, 6, 7, 8.5, 10)
    // Whether discs 2 to 4 are expected to lose their sizes as a result of the click.
    bool cleared;
};

class DiscChoice : public ::testing::TestWithParam<DiscCase> {};

TEST_P(DiscChoice, ALaterDiscTooSmallClearsEveryLaterDisc)
{
    const DiscCase& c = GetParam();
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 2}, {"discwidth1", 5}, {"discwidth2", c.disc2}, {"discwidth3", c.disc3},
                            {"discwidth4", c.disc4}});
    ASSERT_TRUE(job.openOn(1));
    ConfigureJob::click(job.model.OptDiameterDisc[0], c.disc1Option);
    EXPECT_EQ(job.held("discwidth1").leadingNumber(),
              job.model.OptDiameterDisc[0][c.disc1Option].caption.toDouble());
    // A disc that was null from the start stays null in either case, so the expectation joins the
    // two reasons for a null.
    EXPECT_EQ(job.held("discwidth2").isNull(), c.cleared || c.disc2.isNull());
    EXPECT_EQ(job.held("discwidth3").isNull(), c.cleared || c.disc3.isNull());
    if (c.cleared) {
        for (int d = 1; d < 4; ++d)
            EXPECT_EQ(job.model.OptDiameterDisc[size_t(d)].selected(), -1);
    }
}

// Option 1 is 6 in, below both 8.5 and 10, so the later discs stay. Option 2 is 7 in, which disc 2
// with its 6 does not exceed, and this also clears disc 3, although its 10 would still fit.
INSTANTIATE_TEST_SUITE_P(Cases, DiscChoice,
                         ::testing::Values(DiscCase{"larger_later_discs_stay", 8.5, 10, Value::null(), 1, false},
                                           DiscCase{"one_too_small_clears_all", 6, 10, Value::null(), 2, true}),
                         namedBy([](const DiscCase& c) { return c.name; }));

// For steel, discwidth1 is the typed pipe diameter, and 5.375 is not one of the disc sizes. A
// click in the disc group must not overwrite it.
TEST(DiscChoices, ASteelAnchorKeepsItsPipeDiameter)
{
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 9}, {"FRICTIONMATERIAL", "STEEL"}, {"discwidth1", 5.375}});
    ASSERT_TRUE(job.openOn(1));
    ConfigureJob::click(job.model.OptDiameterDisc[0], 0);
    EXPECT_EQ(job.held("discwidth1").leadingNumber(), 5.375);
}

// --- the save ---------------------------------------------------------------------------------------------------

TEST(ConfigureSave, ACatalogueCountWithoutAConfigurationIsRefusedAndWritesNothing)
{
    ConfigureJob job;
    job.setPrices("PriceHelixWJ1", "3%", 0);
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"plategrade", Value::null()}});
    ASSERT_TRUE(job.openOn(1));
    // Calls the handler directly with a count that has no prices, which leaves the model with a
    // helix count but no configuration to go with it.
    job.model.OptPlates_Click(2); // a count with nothing priced
    EXPECT_EQ(job.model.save(), std::optional<QString>("Please select a valid configuration."));
    // The next test shows a successful save turning a null grade into 0. Here it is still null, so
    // the refusal comes before any such default is filled in.
    EXPECT_TRUE(job.held("plategrade").isNull());
}

TEST(ConfigureSave, AChosenConfigurationPassesAndANullGradeBecomes50)
{
    ConfigureJob job;
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"plategrade", Value::null()}});
    ASSERT_TRUE(job.openOn(1));
    EXPECT_EQ(job.model.save(), std::nullopt);
    // 0 is the code of grade 50. The null check beside it tells a default that was filled in from
    // one still missing.
    EXPECT_EQ(job.held("plategrade").leadingNumber(), 0);
    EXPECT_FALSE(job.held("plategrade").isNull());
}

} // namespace

namespace {

TEST(ConfigureRestore, AFullyStoredAnchorOpensWithoutWritingAnything)
{
    // Nothing changes, so nothing is written: the results stay current and a job open read-only in
    // another window of the program can still be looked at.
    ConfigureJob job;
    // Every field that the opening could supply a default for is stored, with values WJ 1 allows:
    // 4 is its smallest disc and configuration 0 has a price.
    job.setAnchorFields(1, {{"anchorfamily", 0}, {"leadconfiguration", 0}, {"leadconfigurex", 0}, {"platethickness", 0},
                            {"plategrade", 0}, {"method", "1"}, {"calculate", "0"}, {"FRICTIONMATERIAL", "CONCRETE"},
                            {"discwidth1", 4}});
    // The anchors are made read-only before opening, so that an attempt to write them would come
    // to light.
    job.ctx.controls.Anchors.setReadOnly(true);
    job.ctx.controls.Anchors.refresh();
    EXPECT_NO_THROW(EXPECT_TRUE(job.openOn(1)));
    EXPECT_EQ(job.stores, 0);
    EXPECT_TRUE(job.model.OptFamily.isSelected(0));
    EXPECT_TRUE(job.model.OptConfig.isSelected(0));
}

} // namespace

namespace {

// An empty optional means the text was taken, and a message means it was refused. The index of a
// box counts from 0, so box 1 of the distances is the field discdistance2.
TEST(ConfigureBoxes, TypedNumbersAreStoredAndOtherTextIsRefused)
{
    ConfigureJob job;
    ASSERT_TRUE(job.openOn(1));
    EXPECT_EQ(job.model.setBoxText(ConfigureModel::Box::LoadZone, 0, "2.5"), std::nullopt);
    EXPECT_EQ(job.model.TxtLoadZone, "2.5");
    EXPECT_TRUE(job.model.changedSinceOpening());
    EXPECT_EQ(job.model.setBoxText(ConfigureModel::Box::DiscFromEnd, 1, "12"), std::nullopt);
    EXPECT_EQ(job.held("discdistance2").leadingNumber(), 12);
    EXPECT_EQ(job.model.TxtSteelEnd1[1], "12"); // the steel row shows the same section
    EXPECT_EQ(job.model.setBoxText(ConfigureModel::Box::SteelDia, 0, "abc"), std::optional<QString>("Please enter a number."));
    // Clearing a box is a valid entry and stores null, not 0, so that an empty distance stays
    // distinct from one of zero.
    EXPECT_EQ(job.model.setBoxText(ConfigureModel::Box::DiscFromEnd, 1, ""), std::nullopt);
    EXPECT_TRUE(job.held("discdistance2").isNull());
}

} // namespace
