// Anchors on the picture model: head, shaft and tip, helices of each configuration kind, discs and
// grout outlines, the write-back of lengths and angles, the status text and the torque marker.
#include "graphicfixture.h"

#include "graphic/anchorgeometry.h"
#include "graphic/graphscale.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dorvik;
using namespace dorvik::graphic;
using dorvik::graphictest::DrawnJob;

namespace {

// Expected positions below are compared to 1e-9, so they need this same rounded constant. The
// exact pi would shift a shaft end of 800 twips at 60 degrees by about 5e-6 and fail the
// comparison.
const double kPi = 3.1415927; // the drawing's own value of pi

// Ends of a shaft line in picture coordinates: x1, y1 is the head and x2, y2 the tip, with y
// growing downwards.
struct Shaft {
    double x1, y1, x2, y2;
};

// Slots count from 0 while setAnchor numbers anchors from 1, so anchor 2 is slot 1. The result is
// a copy, so it keeps the old position after a later redraw and has to be fetched again.
Shaft shaftOf(DrawnJob& j, int slot)
{
    const auto& l = j.line("LnAnchor", slot);
    return {l.x1, l.y1, l.x2, l.y2};
}

// Collects copies of the visible lines among `count` indices starting at `from`, in index order.
// The helix family LnAP gives an anchor slot 30 lines, so slot 0 is read from index 0 and slot 1
// from index 30.
std::vector<PictureLine> shownLines(DrawnJob& j, const char* family, int from, int count)
{
    std::vector<PictureLine> out;
    for (int i = from; i < from + count; ++i)
        if (j.line(family, i).visible)
            out.push_back(j.line(family, i));
    return out;
}

} // namespace

// The install angle is measured from the horizontal, so the sideways run uses the sine of its
// complement. At 80 twips per foot, 10 ft is 800 twips; at 60 degrees that gives 800 x 0.5 = 400
// across and 800 x 0.8660 = 692.82 down.
TEST(Anchors, InclinedAnchorTipFromItsAngleAndLength)
{
    DrawnJob j;
    drawsoils(*j.cx);
    j.setAnchor(1, {{"extensionlength", 10.0}, {"installangle", 60.0}, {"datumdepth", 0.0}});
    drawanchors(*j.cx, false);
    const Shaft s = shaftOf(j, 0);
    EXPECT_DOUBLE_EQ(s.x1, 2000);
    EXPECT_DOUBLE_EQ(s.y1, 1560);
    EXPECT_NEAR(s.x2, 2000 + 80 * 10 * std::sin(30 * kPi / 180), 1e-9);
    EXPECT_NEAR(s.y2, 1560 + 80 * 10 * std::sin(60 * kPi / 180), 1e-9);
    // Plain numbers check the result independently of the formula and the rounded pi used just
    // before, hence the wider tolerance.
    EXPECT_NEAR(s.x2, 2400, 1e-3);
    EXPECT_NEAR(s.y2, 1560 + 692.8203, 1e-3);
    const auto& tip = j.controls.CmdBa[0];
    EXPECT_TRUE(tip.visible);
    // The tip control is placed with its top left corner on the shaft end, not centred on it.
    EXPECT_DOUBLE_EQ(tip.left, s.x2);
    EXPECT_DOUBLE_EQ(tip.top, s.y2);
    EXPECT_DOUBLE_EQ(tip.width, 150);
    EXPECT_DOUBLE_EQ(tip.height, 210);
    EXPECT_TRUE(j.controls.CmdTA[0].visible);
    EXPECT_DOUBLE_EQ(j.controls.CmdTA[0].left, 2000);
}

TEST(Anchors, SideBySideInCompressionAndTensionJobsWhateverTheirStoredX)
{
    for (const char* type : {"compression", "tension"}) {
        DrawnJob j(QStringLiteral("English"), QString::fromLatin1(type));
        drawsoils(*j.cx);
        // The stored datumx of 30 must have no effect in these job types: the head is still
        // expected at 2000, the place of slot 0.
        j.setAnchor(1, {{"extensionlength", 20.0}, {"installangle", 90.0}, {"datumdepth", 5.0}, {"datumx", 30.0}});
        j.setAnchor(3, {{"extensionlength", 15.0}, {"installangle", 90.0}, {"datumdepth", Value::null()}});
        drawanchors(*j.cx, false);
        const Shaft a = shaftOf(j, 0);
        EXPECT_DOUBLE_EQ(a.x1, 2000);
        // The head goes down by the datum depth, 5 ft x 80 = 400 twips, and the tip by a further
        // 20 ft x 80 = 1600.
        EXPECT_DOUBLE_EQ(a.y1, 1560 + 400);
        EXPECT_NEAR(a.x2, 2000, 1e-9);
        EXPECT_NEAR(a.y2, 1560 + 400 + 1600, 1e-9);
        const Shaft c = shaftOf(j, 2);
        // Slot 2 stands 800 twips right of slot 0 although slot 1 between them draws nothing, so
        // an empty slot does not pull the later anchors to the left.
        EXPECT_DOUBLE_EQ(c.x1, 2800);
        EXPECT_DOUBLE_EQ(c.y1, 1560); // a Null datum depth stands on the ground line
        EXPECT_FALSE(j.line("LnAnchor", 1).visible);
        EXPECT_FALSE(j.controls.CmdTA[1].visible);
        // The all-anchors mode leaves the first record current and marks slot 0 only.
        EXPECT_EQ(j.job.anchors().absolutePosition(), 0);
        EXPECT_EQ(j.controls.CmdTA[0].backColor, QColor(255, 255, 255));
        EXPECT_EQ(j.controls.CmdTA[2].backColor, QColor(192, 192, 192));
        EXPECT_EQ(j.line("LnAnchor", 0).color, QColor(0, 0, 255));
        EXPECT_EQ(j.line("LnAnchor", 2).color, QColor(0, 0, 0));
    }
}

TEST(Anchors, TiebackHeadStandsOnItsDatumAboveGroundZero)
{
    DrawnJob j(QStringLiteral("English"), QStringLiteral("tieback"));
    drawsoils(*j.cx);
    j.setAnchor(1, {{"extensionlength", 30.0}, {"installangle", 20.0}, {"datumdepth", -5.0}, {"datumx", 10.0}});
    drawanchors(*j.cx, false);
    // A tieback job shows 30 ft above ground zero, which puts ground zero at 1560 + 2400 = 3960
    // instead of on the top line.
    const double gz = 1560 + 30 * 80;
    const Shaft s = shaftOf(j, 0);
    // Here the stored datumx does count: 10 ft x 80 = 800 twips from the left edge of the soil
    // picture at 420. The negative datum depth of -5 ft then lifts the head 400 twips above ground
    // zero.
    EXPECT_DOUBLE_EQ(s.x1, 420 + 800);
    EXPECT_DOUBLE_EQ(s.y1, gz - 400);
    EXPECT_NEAR(s.x2, 1220 + 80 * 30 * std::sin(70 * kPi / 180), 1e-9);
    EXPECT_NEAR(s.y2, gz - 400 + 80 * 30 * std::sin(20 * kPi / 180), 1e-9);
}

TEST(Anchors, CatalogueConfigurationDrawsItsHelixRows)
{
    DrawnJob j;
    drawsoils(*j.cx);
    // Three helices, configuration 1 (key 31): 6 in at 6 in, 8 in at 24 in, 10 in at 48 in from the tip.
    j.setAnchor(1, {{"extensionlength", 10.0}, {"installangle", 90.0}, {"datumdepth", 0.0},
                    {"leadconfiguration", 2}, {"leadconfigurex", 0}});
    drawanchors(*j.cx, false);
    auto helices = shownLines(j, "LnAP", 0, 30);
    // This has to be an ASSERT, because the loop below indexes three elements and would read past
    // the end of a shorter vector.
    ASSERT_EQ(helices.size(), 3u);
    struct H { double d; double w; };
    const H expected[] = {{6.0 / 12, 6.0 / 12}, {24.0 / 12, 8.0 / 12}, {48.0 / 12, 10.0 / 12}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Distances are counted up from the tip, so they are subtracted from the length. The 6 in
        // helix at 6 in stands at 1560 + 80 x (10 - 0.5) = 2320.
        const double y = 1560 + 80 * (10 - expected[i].d);
        EXPECT_NEAR(helices[i].y1, y, 1e-6);
        EXPECT_NEAR(helices[i].y2, y, 1e-6);
        // The full width is laid off on both sides of the shaft: a 6 in helix reaches 40 twips
        // left and 40 right, 80 in all.
        EXPECT_NEAR(helices[i].x1, 2000 - 80 * expected[i].w, 1e-6);
        EXPECT_NEAR(helices[i].x2, 2000 + 80 * expected[i].w, 1e-6);
        EXPECT_EQ(helices[i].drawMode, DrawMode::Blackness);
    }
    // A Null configuration draws no helix.
    j.setAnchor(1, {{"leadconfigurex", Value::null()}});
    // The second draw also has to hide the three helix lines left visible by the first.
    drawanchors(*j.cx, false);
    EXPECT_TRUE(shownLines(j, "LnAP", 0, 30).empty());
}

TEST(Anchors, UserConfigurationDrawsUntilTheFirstEmptyWidth)
{
    DrawnJob j;
    drawsoils(*j.cx);
    // Configuration 6 takes its helices from the cpwidth and cpdistance fields, so the Null
    // leadconfigurex does not suppress them as it does for a catalogue configuration. The empty
    // third width ends the row, and the fourth helix is not drawn although its width and distance
    // are set.
    j.setAnchor(2, {{"extensionlength", 12.0}, {"installangle", 90.0}, {"datumdepth", 0.0}, {"leadconfiguration", 6},
                    {"leadconfigurex", Value::null()}, {"cpwidth1", 8.0}, {"cpdistance1", 6.0}, {"cpwidth2", 10.0},
                    {"cpdistance2", 30.0}, {"cpwidth3", Value::null()}, {"cpwidth4", 12.0}, {"cpdistance4", 60.0}});
    drawanchors(*j.cx, false);
    auto helices = shownLines(j, "LnAP", 30, 30);
    ASSERT_EQ(helices.size(), 2u);
    // The second helix is 30 in, or 2.5 ft, from the tip of a 12 ft anchor: 1560 + 80 x 9.5 =
    // 2320.
    EXPECT_NEAR(helices[1].y1, 1560 + 80 * (12 - 30.0 / 12), 1e-6);
    EXPECT_NEAR(helices[1].x2 - helices[1].x1, 2 * 80 * 10.0 / 12, 1e-6);
}

// Drawn where the engine computes them: helix n at (n - 1) spacings from the tip.
TEST(Anchors, SoilNailHelicesEverySpacingFromTheTip)
{
    DrawnJob j(QStringLiteral("English"), QStringLiteral("soilnail"));
    drawsoils(*j.cx);
    // A spacing of 30 in is 2.5 ft, so the 10 ft nail holds exactly four spacings and the draw
    // does not shorten it.
    j.setAnchor(1, {{"extensionlength", 10.0}, {"installangle", 90.0}, {"datumdepth", 2.0}, {"datumx", 0.0},
                    {"cpwidth1", Value::null()}, {"cpdistance1", 30.0}});
    drawanchors(*j.cx, false);
    const double gz = 1560 + 30 * 80;
    const Shaft s = shaftOf(j, 0);
    EXPECT_DOUBLE_EQ(s.x1, 420);
    EXPECT_DOUBLE_EQ(s.y1, gz + 160);
    auto helices = shownLines(j, "LnAP", 0, 30);
    // Four helices, not five: the next position, 10 ft from the tip, would be the head itself, and
    // no helix is drawn there.
    ASSERT_EQ(helices.size(), 4u);
    const double fromTip[] = {0, 2.5, 5.0, 7.5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(helices[i].y1, gz + 160 + 80 * (10 - fromTip[i]), 1e-6) << i;
        EXPECT_NEAR(helices[i].x2 - helices[i].x1, 2 * 80 * 8.0 / 12, 1e-6) << i; // Null width: 8 in
    }
}

TEST(Anchors, DiscsAndGroutOutlinesOfFrictionSections)
{
    DrawnJob j;
    drawsoils(*j.cx);
    // The calculate value "2" brings out the friction sections; with "0", further down, the same
    // drawing call leaves discs and outlines hidden.
    j.setAnchor(1, {{"extensionlength", 10.0}, {"installangle", 90.0}, {"datumdepth", 0.0}, {"calculate", "2"},
                    {"discwidth1", 6.0}, {"discdistance1", 3.0}, {"discwidth2", 4.0}, {"discdistance2", 8.0}});
    drawanchors(*j.cx, false);
    ASSERT_EQ(shownLines(j, "LnDisc", 0, 4).size(), 2u);
    const auto& d1 = j.line("LnDisc", 0);
    // The disc is 3 ft from the tip of a 10 ft shaft, so 7 ft below the head: 1560 + 560 = 2120.
    // Its 6 in width reaches 40 twips to either side.
    EXPECT_NEAR(d1.y1, 1560 + 80 * 7, 1e-6);
    EXPECT_NEAR(d1.x1, 2000 - 40, 1e-6);
    EXPECT_NEAR(d1.x2, 2000 + 40, 1e-6);
    // Section 1 runs from its disc up to the start of section 2, at its own width.
    const auto& l1 = j.line("LnConcreteLeft", 0);
    const auto& r1 = j.line("LnConcreteRight", 0);
    EXPECT_TRUE(l1.visible);
    // The second end of an outline line lies on the edge of its disc and the first end is the
    // upper one, so the sides and the disc join without a gap.
    EXPECT_DOUBLE_EQ(l1.x2, d1.x1);
    EXPECT_DOUBLE_EQ(l1.y2, d1.y1);
    EXPECT_DOUBLE_EQ(r1.x2, d1.x2);
    EXPECT_NEAR(l1.x1, 2000 - 40, 1e-6);
    // Section 2 starts 8 ft from the tip, which is 2 ft below the head: 1560 + 160 = 1720.
    EXPECT_NEAR(l1.y1, 1560 + 80 * 2, 1e-6);
    EXPECT_NEAR(r1.x1, 2000 + 40, 1e-6);
    // Section 2, the last one, runs to the head.
    const auto& l2 = j.line("LnConcreteLeft", 1);
    EXPECT_NEAR(l2.x1, 2000 - 80 * 4.0 / 12, 1e-6);
    EXPECT_NEAR(l2.y1, 1560, 1e-6);
    EXPECT_FALSE(j.line("LnDisc", 2).visible);

    // Bearing only: no disc, no outline.
    j.setAnchor(1, {{"calculate", "0"}});
    drawanchors(*j.cx, false);
    EXPECT_TRUE(shownLines(j, "LnDisc", 0, 4).empty());
    EXPECT_TRUE(shownLines(j, "LnConcreteLeft", 0, 4).empty());
}

// Drawing also edits the anchor records. A length of 1.5 is stored back as 0 and its shaft and tip
// are hidden, while 2.0 is kept; an angle of -10 is stored back as 0 and drawn horizontally.
TEST(Anchors, ShortLengthsAndNegativeAnglesAreStoredBack)
{
    DrawnJob j;
    drawsoils(*j.cx);
    j.setAnchor(1, {{"extensionlength", 1.5}, {"installangle", 90.0}});
    j.setAnchor(2, {{"extensionlength", 2.0}, {"installangle", -10.0}, {"datumdepth", 0.0}});
    drawanchors(*j.cx, false);
    EXPECT_DOUBLE_EQ(j.anchorField(1, "extensionlength").leadingNumber(), 0);
    EXPECT_FALSE(j.line("LnAnchor", 0).visible);
    EXPECT_FALSE(j.controls.CmdBa[0].visible);
    EXPECT_DOUBLE_EQ(j.anchorField(2, "extensionlength").leadingNumber(), 2);
    EXPECT_DOUBLE_EQ(j.anchorField(2, "installangle").leadingNumber(), 0);
    const Shaft s = shaftOf(j, 1);
    EXPECT_NEAR(s.y2, s.y1, 1e-9); // horizontal, to the right
    EXPECT_NEAR(s.x2, s.x1 + 160, 1e-6);
}

// The length is cut down to a whole number of spacings. 12 ft at 2.5 ft holds 4.8, so 4 x 2.5 = 10
// is stored. In metric jobs the spacing is in millimetres: 5000 / 762 is 6.56, so 6 x 762 = 4572
// mm, stored as 4.6 m.
TEST(SoilNailLength, CutToWholeSpacingsAndStable)
{
    struct Case { double length; Value spacing; bool metric; double stored; };
    const Case cases[] = {
        {12, 30.0, false, 10},    // 2.5 ft spacing
        {2, 30.0, false, 0},      // shorter than one spacing
        {10, 0.0, false, 10},     // 0 counts as 30 in
        {10, Value::null(), false, 10},
        {7, 29.0, false, 5},      // 29 in counts as 30 in
        {3.3, 13.0, false, 3.3},  // 1.1 ft spacing: already whole, must stay
        {2.1, 8.4, false, 2.1},   // 0.7 ft spacing
        {3.4, 13.0, false, 3.3},
        {5, 762.0, true, 4.6},    // 4572 mm to tenths of a metre
        {5, 736.0, true, 4.6},    // 736 mm counts as 762 mm
        {4.6, 762.0, true, 4.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        double L = soilNailLength(c.length, c.spacing, c.metric);
        EXPECT_DOUBLE_EQ(L, c.stored);
        // Feeding the result back exposes rounding loss. In doubles 3.3 / 1.1 comes out just below
        // 3, so a bare floor would count 2 spacings and cut 3.3 to 2.2 on the next pass.
        for (int i = 0; i < 10; ++i)
            L = soilNailLength(L, c.spacing, c.metric);
        EXPECT_DOUBLE_EQ(L, c.stored); // redrawing never shortens it further
    }
}

// The same stability through the real path, where drawanchors reads the stored length and writes
// it back: 12 ft becomes 10 on the first draw and must stay there for the other four.
TEST(SoilNailLength, RepeatedRedrawsKeepAWholeLength)
{
    DrawnJob j(QStringLiteral("English"), QStringLiteral("soilnail"));
    drawsoils(*j.cx);
    j.setAnchor(1, {{"extensionlength", 3.3}, {"installangle", 15.0}, {"cpdistance1", 13.0}});
    j.setAnchor(2, {{"extensionlength", 12.0}, {"installangle", 15.0}, {"cpdistance1", 30.0}});
    for (int i = 0; i < 5; ++i)
        drawanchors(*j.cx, false);
    EXPECT_DOUBLE_EQ(j.anchorField(1, "extensionlength").leadingNumber(), 3.3);
    EXPECT_DOUBLE_EQ(j.anchorField(2, "extensionlength").leadingNumber(), 10);
}

TEST(Anchors, CatalogueGuardStopsBeforeHelices)
{
    DrawnJob j;
    drawsoils(*j.cx);
    j.setAnchor(1, {{"extensionlength", 10.0}, {"installangle", 90.0}, {"leadconfiguration", 2}, {"leadconfigurex", 0}});
    j.setAnchor(2, {{"extensionlength", 10.0}, {"installangle", 90.0}});
    // With this database name the draw stops after the first shaft and before its helices. Anchor
    // 2 has a drawable length too, so its hidden shaft shows that the whole loop ended, not just
    // the helix step.
    j.job.controls.LeadConfiguration.setDatabaseName(QStringLiteral("db2.mdb"));
    drawanchors(*j.cx, false);
    EXPECT_TRUE(j.line("LnAnchor", 0).visible);
    EXPECT_TRUE(shownLines(j, "LnAP", 0, 30).empty());
    EXPECT_FALSE(j.line("LnAnchor", 1).visible); // no further slot is drawn
}

namespace {

// Here `slot` counts from 1, like the anchor number in the text, and is turned into the record
// position counting from 0. The single-anchor mode describes the current record, so the position
// must be set before the draw.
QString statusOf(DrawnJob& j, int slot)
{
    j.job.anchors().setAbsolutePosition(slot - 1);
    drawanchors(*j.cx, true);
    EXPECT_EQ(j.controls.Lblstatus, j.controls.statusBarPanel1);
    return j.controls.statusBarPanel1;
}

} // namespace

TEST(StatusText, CatalogueAnchorOfATensionJob)
{
    DrawnJob j;
    // A leadconfiguration of 2 selects three helices and a leadconfigurex of 0 the first
    // configuration of that count, the same 6, 8 and 10 in row that the helix test draws.
    j.setAnchor(1, {{"anchorfamily", 0}, {"leadconfiguration", 2}, {"leadconfigurex", 0}, {"installangle", 90.0},
                    {"datumdepth", 0.0}, {"extensionlength", 10.0}});
    EXPECT_EQ(statusOf(j, 1), "Anchor # 1    Product Series:WJ 1    Helices: 3    Config: 6\"-8\"-10\"    Angle: 90"
                              "    Datum depth: 0    Length: 10");
    // The single-anchor mode does not move the record.
    EXPECT_EQ(j.job.anchors().absolutePosition(), 0);
}

TEST(StatusText, PiecesByTypeAndConfiguration)
{
    struct Case {
        const char* type;
        // Aggregate initialization keeps the arrays behind these lists alive as long as `cases`.
        // Giving Case a constructor would end that and leave the lists dangling.
        std::initializer_list<std::pair<const char*, Value>> fields;
        const char* expected;
    };
    // Unlisted fields show the fixture's values: angle 90, datum depth 0, length 0. The user
    // configuration text passes over an empty third width and still lists the fourth, unlike the
    // drawing, which stops there; an empty first width leaves its comma. A soil nail without a
    // width keeps a run of blanks in place of the diameter.
    const Case cases[] = {
        {"compression", {{"leadconfiguration", Value::null()}, {"installangle", 0.5}},
         "Pile # 2    Product Series:    Angle: .5    Datum depth: 0    Length: 0"},
        {"tension", {{"leadconfiguration", 6}, {"cpwidth1", 8.0}, {"cpwidth2", 10.0}, {"cpwidth4", 12.0}},
         "Anchor # 2    Product Series:    User Configuration 8,10,12    Angle: 90    Datum depth: 0    Length: 0"},
        {"tension", {{"leadconfiguration", 6}, {"cpwidth2", 10.0}, {"cpwidth3", 12.0}},
         "Anchor # 2    Product Series:    User Configuration ,10,12    Angle: 90    Datum depth: 0    Length: 0"},
        {"soilnail", {{"leadconfiguration", 0}, {"leadconfigurex", 0}, {"cpwidth1", 10.0}},
         "Anchor # 2    Product Series:    Helix Diameter:  10    Angle: 90    Datum depth: 0    Length: 0"},
        {"soilnail", {{"leadconfiguration", 0}, {"leadconfigurex", 0}},
         "Anchor # 2    Product Series:         Angle: 90    Datum depth: 0    Length: 0"},
        {"tension", {{"leadconfiguration", 1}, {"leadconfigurex", Value::null()}},
         "Anchor # 2    Product Series:    Angle: 90    Datum depth: 0    Length: 0"},
    };
    for (const Case& c : cases) {
        DrawnJob j(QStringLiteral("English"), QString::fromLatin1(c.type));
        j.setAnchor(2, c.fields);
        EXPECT_EQ(statusOf(j, 2), QString::fromUtf8(c.expected)) << c.type;
    }
}

TEST(StatusText, NullFieldsDoNotBreakItAndItShowsTheValuesBeforeCorrection)
{
    DrawnJob j;
    j.setAnchor(1, {{"datumdepth", Value::null()}, {"installangle", Value::null()}, {"extensionlength", 1.5}});
    // A Null field keeps its caption with nothing after it. The length reads 1.5 although the
    // record holds 0 after the same call, so the text is built before the correction is stored.
    EXPECT_EQ(statusOf(j, 1), "Anchor # 1    Product Series:    Angle:    Datum depth:    Length: 1.5");
    EXPECT_DOUBLE_EQ(j.anchorField(1, "extensionlength").leadingNumber(), 0);
}

// The marker stands on the torque axis as the frame numbers it (torque t at the axis + 100 k m t, k the
// result grid's width / 5000), at the scale the curves are drawn at: the bands of maxac, with or without
// Multi-Graph.
TEST(TorqueMarker, StandsAtTheRatedTorqueOfTheSeries)
{
    struct Case { double maxac; bool graphAll; double m; };
    // The multiplier is 250 over the full scale of the band: 250 / 50 = 5 for 40, 250 / 150 for
    // 120 and 250 / 1000 = 0.25 for 600. The last pair differs in graphAll alone and must give the
    // same place.
    for (const Case& c : {Case{120, false, 250.0 / 150}, Case{40, true, 5}, Case{600, true, 0.25}, Case{600, false, 0.25}}) {
        DrawnJob j;
        j.controls.resultGridWidth = 6555;
        j.label("LblGraph1").visible = true;
        j.vars.maxac = static_cast<float>(c.maxac);
        drawsoils(*j.cx);
        // This places the torque axis LnGraphV3 from the grid width, so the width must be set
        // before it and the marker drawn after it.
        drawdepthlines(*j.cx);
        j.cx->view.graphAll = c.graphAll;
        j.setAnchor(1, {{"anchorfamily", 0}}); // WJ 1: rated 5500 ft-lb
        j.job.anchors().moveFirst();
        drawanchors(*j.cx, true);
        const double k = 6555.0 / 5000;
        // The rated 5500 ft-lb count as 5.5 thousand ft-lb on the axis. With k = 1.311 and maxac
        // 120 the marker stands 100 x 1.311 x 1.6667 x 5.5 = 1201.75 twips right of it.
        EXPECT_NEAR(j.line("LnAnchorCap", 0).x1, j.line("LnGraphV3").x2 + 100 * k * c.m * 5.5, 1e-3) << c.maxac;
        EXPECT_DOUBLE_EQ(j.line("LnAnchorCap", 0).x2, j.line("LnAnchorCap", 0).x1);
        EXPECT_EQ(j.label("LblAnchorCap", 0).caption, "WJ 1");
        EXPECT_DOUBLE_EQ(j.label("LblAnchorCap", 0).left, j.line("LnAnchorCap", 0).x1);
    }
}
