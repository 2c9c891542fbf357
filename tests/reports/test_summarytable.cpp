// The summary report table report1, block by block, for fixture jobs worked by hand.

#include "reporttesting.h"

#include "data/datacontrol.h"
#include "reports/summaryreport.h"
#include "run/runtesting.h"

#include <algorithm>
#include <functional>

using namespace dorvik;
using namespace dorvik::reports;
using namespace dorvik::reports::testing;
using dorvik::testing::caseName;
using dorvik::testing::namedBy;

namespace {

const QString kBlank;

// The four header rows of the soil block of an English job with the friction flag on, framed by the
// block's opening blank row and title and its blank row after the headers.
std::vector<QString> englishFrictionSoilHead()
{
    return {kBlank,
            cells({{colGroup, QString(80, ' ') + "Soil Profile"}}),
            cells({{0, "Top of"}, {1, "Cohesion"}, {2, "N     Bond"}, {3, "Angle of"}, {4, "Nc \\ Nq"},
                   {5, "In-situ"}, {6, "Soil"}, {8, "Effect."}}),
            cells({{0, "Layer"}, {1, "(psf)"}, {2, "      Value"}, {3, "Internal"}, {5, "Unit"}, {6, "Type"},
                   {8, "Unit"}}),
            cells({{0, "Depth"}, {2, "      (psf)"}, {3, "Friction"}, {5, "Weight"}, {8, "Weight"}}),
            cells({{0, "(ft)"}, {3, "(Degrees)"}, {5, "(pcf)"}, {8, "(pcf)"}}),
            kBlank};
}

// Two anchors with friction; the current one (slot 1) is a grout column by the US Navy method, set at
// 45 degrees from a datum depth of 2 ft, 30 ft long, its grout starting 6 ft from the tip.
void twoFrictionAnchors(ReportJob& j)
{
    j.setAnchorFields(2, {{"calculate", "2"}, {"datumdepth", 0}, {"extensionlength", 20}, {"installangle", 90},
                          {"discdistance1", 5}, {"discwidth1", 0}});
    j.setAnchorFields(1, {{"calculate", "2"}, {"method", "2"}, {"frictionmaterial", "CONCRETE"},
                          {"datumdepth", 2}, {"extensionlength", 30}, {"installangle", 45},
                          {"discdistance1", 6}, {"discwidth1", 8}});
}

} // namespace

// Clay 0-8 ft (c 800 psf, 115 pcf), sand 8-30 ft (phi 30, 120 pcf), no water table, no-load zone or
// critical depth. The grout of the current anchor starts 6 ft from its tip: along the shaft 24 ft below
// the head, so 2 + 24 sin 45 = 18.97 ft deep, which cuts the sand there ("19.0"; a depth worked from the
// datum depth times the sine would be 18.4).
// Effective stresses at mid-segment: clay 115*8/2 = 460 (920 at its bottom); sand 8-18.97:
// 920 + 120*10.97/2 = 1578.2; sand 18.97-30: 920 + 120*10.97 + 120*11.03/2 = 2898.2.
// US Navy, grout: clay c 800 > 750 gives 0.183*800 + 560 = 706.4; sand (c 0) sigma' tan 30:
// 1578.2*0.57735 = 911.2 and 2898.2*0.57735 = 1673.3. Two anchors count friction in the deepest
// segment's scan, so the note row names the current anchor.
TEST(SoilBlock, WorkedProfileWithBondValues)
{
    ReportJob j;
    j.setJobInfo("depthshown", 30);
    j.addSoilLayer(0, {{"soiltype", "Clay"}, {"c", "800"}, {"phi", "0"}, {"N", "8"}, {"gamma", "115"},
                       {"NC", "9"}, {"NQ", "1"}});
    j.addSoilLayer(8, {{"soiltype", "Sand"}, {"c", "0"}, {"phi", "30"}, {"N", "20"}, {"gamma", "120"},
                       {"NQ", "18.4"}, {"adhesion", "300"}});
    twoFrictionAnchors(j);

    std::vector<QString> expected = englishFrictionSoilHead();
    const std::vector<QString> segments{
        cells({{0, "0.0"}, {1, "800"}, {2, "    706"}, {3, "0.0"}, {4, "1"}, {5, "115"}, {6, "Clay"}, {8, "115"},
               {10, "8"}, {11, " 9 \\"}}),
        cells({{0, "8.0"}, {1, "0"}, {2, "    911"}, {3, "30.0"}, {4, "18.4"}, {5, "120"}, {6, "Sand"}, {8, "120"},
               {10, "20"}, {11, " 0 \\"}}),
        cells({{0, "19.0"}, {1, "0"}, {2, "   1673"}, {3, "30.0"}, {4, "18.4"}, {5, "120"}, {6, "Sand"}, {8, "120"},
               {10, "20"}, {11, " 0 \\"}}),
        cells({{colUnderline, "Bond values are for Anchor # 1"}}),
        kBlank};
    expected.insert(expected.end(), segments.begin(), segments.end());

    const std::vector<QString> rows = shown(soilBlock(j.job()));
    EXPECT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows, expected);
    // The block reads the job in place: the current anchor is still slot 1.
    EXPECT_EQ(j.job().anchors().absolutePosition(), 0);
}

TEST(SoilBlock, NoNoteWhenTheDeepestSegmentIsClay)
{
    ReportJob j;
    j.setJobInfo("depthshown", 30);
    j.addSoilLayer(0, {{"soiltype", "Sand"}, {"phi", "30"}, {"gamma", "120"}});
    j.addSoilLayer(20, {{"soiltype", "Clay"}, {"c", "800"}, {"gamma", "115"}});
    twoFrictionAnchors(j);

    const std::vector<QString> rows = shown(soilBlock(j.job()));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.back(), kBlank);
    EXPECT_FALSE(rows[rows.size() - 2].contains("Bond values are for"));
}

TEST(SoilBlock, CompressionJobNamesThePileInTheNote)
{
    ReportJob j;
    j.setJobInfo("anchortype", "compression");
    j.setJobInfo("depthshown", 30);
    j.addSoilLayer(0, {{"soiltype", "Sand"}, {"phi", "30"}, {"gamma", "120"}});
    twoFrictionAnchors(j);

    const std::vector<QString> rows = shown(soilBlock(j.job()));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2], cells({{colUnderline, "Bond values are for Pile # 1  "}}));
}

// One layer, nothing to cut it, bearing only: the N text padded to eleven characters and no bond.
TEST(SoilBlock, BearingOnlyLayerShowsNPadded)
{
    ReportJob j;
    j.setJobInfo("depthshown", 40);
    j.addSoilLayer(0, {{"soiltype", "Clay"}, {"c", "1234.56"}, {"phi", "12.25"}, {"N", "12"}, {"gamma", "118.7"},
                       {"NC", "8.5"}});
    j.setAnchor("calculate", "0");

    const std::vector<QString> rows = shown(soilBlock(j.job()));
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[2], cells({{0, "Top of"}, {1, "Cohesion"}, {2, "N"}, {3, "Angle of"}, {4, "Nc \\ Nq"},
                              {5, "In-situ"}, {6, "Soil"}, {8, "Effect."}}));
    EXPECT_EQ(rows[3], cells({{0, "Layer"}, {1, "(psf)"}, {3, "Internal"}, {5, "Unit"}, {6, "Type"}, {8, "Unit"}}));
    EXPECT_EQ(rows[7], cells({{0, "0.0"}, {1, "1234.5"}, {2, "12         "}, {3, "12.3"}, {4, "0"}, {5, "118"},
                              {6, "Clay"}, {8, "118"}, {11, " 9 \\"}}));
    EXPECT_EQ(rows[8], kBlank);
}

// The summary page prints a soil row's "nq" cell left of its "trunkedQT" cell, under the caption
// "Nc \ Nq". Sand (Nc empty, Nq 14.12): "0 \ 14.12"; clay (Nc 9, Nq empty): "9 \ 0"; Nc 8.5 rounds to 9.
TEST(SoilBlock, NcAndNqPrintInTheCaptionsOrder)
{
    ReportJob j;
    j.setJobInfo("depthshown", 30);
    j.addSoilLayer(0, {{"soiltype", "Sand"}, {"phi", "30"}, {"gamma", "120"}, {"NQ", "14.12"}});
    j.addSoilLayer(10, {{"soiltype", "Clay"}, {"c", "800"}, {"gamma", "115"}, {"NC", "8.5"}});
    j.setAnchor("calculate", "0");

    const std::unique_ptr<Report> page = makeSummaryReport();
    std::vector<const ReportControl*> factors;
    for (const ReportControl& c : page->section(SectionRole::Detail).controls)
        if (c.dataField.compare("nq", Qt::CaseInsensitive) == 0 || c.dataField.compare("trunkedQT", Qt::CaseInsensitive) == 0)
            factors.push_back(&c);
    ASSERT_EQ(factors.size(), 2u);
    std::sort(factors.begin(), factors.end(), [](auto* a, auto* b) { return a->place.right() < b->place.right(); });
    const int columnOf[] = {factors[0]->dataField.compare("nq", Qt::CaseInsensitive) == 0 ? int(colNq) : int(colTrunkedQT),
                            factors[1]->dataField.compare("nq", Qt::CaseInsensitive) == 0 ? int(colNq) : int(colTrunkedQT)};
    const auto printed = [&](const Report1Row& row) {
        return (row[columnOf[0]].toText().trimmed() + QLatin1Char(' ') + row[columnOf[1]].toText().trimmed()).trimmed();
    };

    const std::vector<Report1Row> rows = soilBlock(j.job());
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(printed(rows[2]), "Nc \\ Nq"); // the caption sits in the right-hand cell alone
    EXPECT_EQ(printed(rows[7]), "0 \\ 14.12");
    EXPECT_EQ(printed(rows[8]), "9 \\ 0");
}

TEST(SoilBlock, NoLayersNoBlock)
{
    ReportJob j;
    EXPECT_TRUE(soilBlock(j.job()).empty());
}

// Where segments begin: a layer is cut at the water table, the bottom of the no-load zone, the critical
// depth and, in sand and mixed layers, where the anchors' shaft sections begin.
struct CutCase {
    const char* name;
    std::function<void(ReportJob&)> setUp;
    QStringList tops;
    QStringList effectiveWeights;
};

class SoilCuts : public ::testing::TestWithParam<CutCase> {};

TEST_P(SoilCuts, SegmentTops)
{
    const CutCase& c = GetParam();
    ReportJob j;
    j.setJobInfo("depthshown", 40);
    j.setAnchor("calculate", "0");
    c.setUp(j);
    const std::vector<Report1Row> rows = soilBlock(j.job());
    QStringList tops, weights;
    for (size_t i = 7; i < rows.size(); ++i) {
        if (rows[i][colAnchornumber].isNull())
            continue; // the note row and the closing blank row
        tops << rows[i][colAnchornumber].toText();
        weights << rows[i][colBcf].toText();
    }
    EXPECT_EQ(tops, c.tops);
    if (!c.effectiveWeights.isEmpty()) {
        EXPECT_EQ(weights, c.effectiveWeights);
    }
}

void sand(ReportJob& j, double top, const char* gamma = "120")
{
    j.addSoilLayer(top, {{"soiltype", "Sand"}, {"phi", "30"}, {"gamma", gamma}});
}
void clay(ReportJob& j, double top)
{
    j.addSoilLayer(top, {{"soiltype", "Clay"}, {"c", "500"}, {"gamma", "110"}});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoilCuts,
    ::testing::Values(
        // 120 - 62.4 = 57.6 below the water table, shown whole in an English job.
        CutCase{"water table inside a layer", [](ReportJob& j) { j.setJobInfo("watertable", "10"); sand(j, 0); },
                {"0.0", "10.0"}, {"120", "57"}},
        CutCase{"water table on a layer top counts as below water",
                [](ReportJob& j) {
                    j.setJobInfo("watertable", "10");
                    clay(j, 0);
                    clay(j, 10);
                },
                {"0.0", "10.0"}, {"110", "47"}},
        CutCase{"buoyant weight never below zero",
                [](ReportJob& j) { j.setJobInfo("watertable", "0"); sand(j, 0, "50"); }, {"0.0"}, {"0"}},
        CutCase{"no-load zone", [](ReportJob& j) { j.setJobInfo("noloadzone", 3); clay(j, 0); }, {"0.0", "3.0"}, {}},
        CutCase{"critical depth", [](ReportJob& j) { j.setJobInfo("overburdencorrection", "5"); clay(j, 0); },
                {"0.0", "5.0"}, {}},
        CutCase{"two candidates at one depth make one boundary",
                [](ReportJob& j) {
                    j.setJobInfo("watertable", "5");
                    j.setJobInfo("noloadzone", 5);
                    clay(j, 0);
                },
                {"0.0", "5.0"}, {}},
        CutCase{"a candidate on a layer's bottom cuts nothing",
                [](ReportJob& j) {
                    j.setJobInfo("noloadzone", 10);
                    clay(j, 0);
                    clay(j, 10);
                },
                {"0.0", "10.0"}, {}},
        CutCase{"anchor sections never cut clay",
                [](ReportJob& j) {
                    j.setAnchorFields(1, {{"calculate", "2"}, {"extensionlength", 30}, {"discdistance1", 5},
                                          {"discwidth1", 8}});
                    clay(j, 0);
                },
                {"0.0"}, {}},
        // Bearing-only anchors cut no sand; a friction anchor's section 5 ft from the tip of a vertical
        // 30 ft anchor from the surface begins 25 ft deep.
        CutCase{"a friction anchor's section cuts sand",
                [](ReportJob& j) {
                    j.setAnchorFields(2, {{"calculate", "0"}, {"extensionlength", 30}, {"discdistance1", 3},
                                          {"discwidth1", 8}});
                    j.setAnchorFields(1, {{"calculate", "2"}, {"extensionlength", 30}, {"discdistance1", 5},
                                          {"discwidth1", 8}});
                    sand(j, 0);
                },
                {"0.0", "25.0"}, {}},
        // In mixed soil the grout start of a Gouvenot anchor cuts, whatever its calculation mode.
        CutCase{"a Gouvenot anchor's grout start cuts mixed soil",
                [](ReportJob& j) {
                    j.setAnchorFields(1, {{"calculate", "0"}, {"method", "1"}, {"extensionlength", 20},
                                          {"discdistance1", 5}});
                    j.addSoilLayer(0, {{"soiltype", "Mixed"}, {"gamma", "110"}});
                },
                {"0.0", "15.0"}, {}},
        // Twelve section starts (29 down to 18 ft) in one layer: one layer and ten cuts make eleven
        // segments; the two deepest are not written.
        CutCase{"at most ten cuts",
                [](ReportJob& j) {
                    for (int slot = 1; slot <= 3; ++slot)
                        j.setAnchorFields(slot, {{"calculate", "2"}, {"extensionlength", 30},
                                                 {"discdistance1", 4 * slot - 3}, {"discdistance2", 4 * slot - 2},
                                                 {"discdistance3", 4 * slot - 1}, {"discdistance4", 4 * slot},
                                                 {"discwidth1", 8}, {"discwidth2", 8}, {"discwidth3", 8},
                                                 {"discwidth4", 8}});
                    j.selectAnchor(1);
                    sand(j, 0);
                },
                {"0.0", "18.0", "19.0", "20.0", "21.0", "22.0", "23.0", "24.0", "25.0", "26.0", "27.0"}, {}}),
    namedBy([](const CutCase& c) { return caseName(c.name); }));

// Bond values of one layer from the surface to 16 ft (mid-segment stress: unit weight times 8 ft).
struct BondCase {
    const char* name;
    const char* units;
    const char* method;
    const char* material;
    const char* soiltype;
    const char* c;
    const char* gamma;
    const char* adhesion;
    QString bond;
};

class BondValues : public ::testing::TestWithParam<BondCase> {};

TEST_P(BondValues, OfTheSegment)
{
    const BondCase& b = GetParam();
    ReportJob j;
    j.setJobInfo("units", b.units);
    j.setJobInfo("depthshown", 16);
    j.addSoilLayer(0, {{"soiltype", b.soiltype}, {"c", b.c}, {"phi", "30"}, {"gamma", b.gamma},
                       {"adhesion", b.adhesion}});
    j.setAnchorFields(1, {{"calculate", "2"}, {"method", b.method}, {"frictionmaterial", b.material}});
    const std::vector<Report1Row> rows = soilBlock(j.job());
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(rows[7][colQh].toText(), b.bond);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BondValues,
    ::testing::Values(
        // 0.183 c + 560 above 750 psf, 0.96 c below.
        BondCase{"US Navy grout 800 psf", "English", "2", "CONCRETE", "Clay", "800", "100", "0", "    706"},
        BondCase{"US Navy grout 500 psf", "English", "2", "CONCRETE", "Clay", "500", "100", "0", "    480"},
        // 0.0167 c + 680 above 770 psf; without cohesion 0.75 sigma' tan phi = 0.75 * 800 * 0.57735.
        BondCase{"US Navy steel 800 psf", "English", "2", "STEEL", "Clay", "800", "100", "0", "    693"},
        BondCase{"US Navy steel sand", "English", "2", "STEEL", "Sand", "0", "100", "0", "    346"},
        BondCase{"US Navy mixed soil takes the stored bond", "English", "2", "CONCRETE", "Mixed", "800", "100",
                 "250", "    250"},
        BondCase{"Gouvenot clay at most 2048 psf", "English", "1", "CONCRETE", "Clay", "3000", "100", "0",
                 "   2048"},
        // The clay fill is clay to the friction methods, as the capacity itself was computed.
        BondCase{"Gouvenot clay fill at most 2048 psf", "English", "1", "CONCRETE", "1-Clay Fill", "3000", "100",
                 "0", "   2048"},
        // 100 kN/m2 is above 98.05: 2048 psf, shown as 98 kN/m2.
        BondCase{"Gouvenot metric clay", "Metric", "1", "CONCRETE", "Clay", "100", "17", "0", "     98"},
        BondCase{"Gouvenot steel takes the stored bond", "English", "1", "STEEL", "Sand", "0", "100", "300",
                 "    300"},
        BondCase{"User Defined metric", "Metric", "3", "CONCRETE", "Sand", "0", "17", "50", "     50"},
        BondCase{"Alpha takes the stored bond", "English", "0", "CONCRETE", "Clay", "800", "100", "125",
                 "    125"}),
    namedBy([](const BondCase& b) { return caseName(b.name); }));

TEST(SoilBlock, NoLoadZoneBondIsZeroAboveItsBottom)
{
    ReportJob j;
    j.setJobInfo("depthshown", 20);
    j.setJobInfo("noloadzone", 3);
    j.addSoilLayer(0, {{"soiltype", "Clay"}, {"c", "500"}, {"gamma", "100"}});
    j.setAnchorFields(1, {{"calculate", "2"}, {"method", "2"}, {"frictionmaterial", "CONCRETE"}});
    const std::vector<Report1Row> rows = soilBlock(j.job());
    ASSERT_GE(rows.size(), 9u);
    EXPECT_EQ(rows[7][colQh].toText(), "      0");
    EXPECT_EQ(rows[8][colQh].toText(), "    480");
}

// ---------------------------------------------------------------------------------------------------
// Capacity block

TEST(CapacityBlock, EmptyPlatesWritesNoBlock)
{
    ReportJob j;
    j.addSoilLayer(0, {{"soiltype", "Clay"}, {"gamma", "110"}});
    EXPECT_TRUE(capacityBlock(j.job()).empty());
    const std::vector<QString> rows = shown(summaryRows(j.job()));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], kBlank);
    EXPECT_TRUE(rows[1].contains("Soil Profile"));
}

// The rows of a real run are copied one to one, label rows and rules included, after the title, a blank
// row and the four header rows.
TEST(CapacityBlock, CopiesTheRunsRowsAfterItsHeader)
{
    run::testing::RunJob job;
    job.sand();
    job.catalogueAnchor(1, "WJ 1", "32", 20);
    job.table();

    const std::vector<Report1Row> rows = capacityBlock(job.ctx);
    data::Recordset& plates = job.ctx.controls.Plates.recordset();
    ASSERT_GT(plates.recordCount(), 10);
    ASSERT_EQ(int(rows.size()), 6 + plates.recordCount());
    EXPECT_EQ(shown(rows[0]), cells({{colGroup, QString(71, ' ') + "Capacity Summary"}}));
    EXPECT_EQ(shown(rows[1]), kBlank);
    for (int i = 0; i < plates.recordCount(); ++i) {
        Report1Row copy;
        for (int c = 0; c < kPlatesColumns; ++c)
            copy[c] = plates.valueAt(i, c);
        EXPECT_EQ(shown(rows[size_t(6 + i)]), shown(copy)) << "Plates row " << i;
    }
    EXPECT_EQ(shown(rows[6]), cells({{0, "Number:1"}}));
}

struct CapacityHeaderCase {
    const char* name;
    const char* anchortype;
    bool metricDisplay;
    std::vector<QString> header;
};

class CapacityHeader : public ::testing::TestWithParam<CapacityHeaderCase> {};

TEST_P(CapacityHeader, FourRows)
{
    const CapacityHeaderCase& c = GetParam();
    ReportJob j;
    j.setJobInfo("anchortype", c.anchortype);
    j.job().mainWindow.displayMetric = c.metricDisplay;
    j.exec("INSERT INTO Plates (anchornumber) VALUES ('Number:1')");
    const std::vector<QString> rows = shown(capacityBlock(j.job()));
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(std::vector<QString>(rows.begin() + 2, rows.begin() + 6), c.header);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CapacityHeader,
    ::testing::Values(
        CapacityHeaderCase{"compression in US units", "compression", false,
                           {cells({{0, "Pile"}, {1, "Helix"}, {2, "Ult. Helix"}, {4, "Ultimate"}, {5, "Installation"}}),
                            cells({{0, "Number"}, {1, "Depth"}, {2, "Bearing"}, {4, "Recommended"}, {5, "Torque"}}),
                            cells({{0, " "}, {1, "(ft)"}, {2, "Capacity"}, {4, "Helix Capacity"}, {5, "(ft-lbs)"},
                                   {6, " "}}),
                            cells({{0, " "}, {1, " "}, {2, "(kips)"}, {4, "(kips)"}, {5, " "}, {6, " "}})}},
        CapacityHeaderCase{"tieback shown metric", "tieback", true,
                           {cells({{0, "Anchor"}, {1, "Helix"}, {2, "Ult. Helix"}, {4, "Ultimate"}, {5, "Installation"}}),
                            cells({{0, "Number"}, {1, "Depth"}, {2, "Bearing"}, {4, "Recommended"}, {5, "Torque"}}),
                            cells({{0, " "}, {1, "(m)"}, {2, "Capacity"}, {4, "Helix Capacity"}, {5, "N-m"}, {6, " "}}),
                            cells({{0, " "}, {1, " "}, {2, "(kN)"}, {4, "(kN)"}, {5, " "}, {6, " "}})}}),
    namedBy([](const CapacityHeaderCase& c) { return caseName(c.name); }));

// ---------------------------------------------------------------------------------------------------
// Surface block

TEST(SurfaceBlock, TiebackPointsSideBySide)
{
    ReportJob j;
    j.setJobInfo("anchortype", "tieback");
    for (auto [x, y] : {std::pair{"0", "0"}, {"10", "2"}, {"20", "3"}})
        dorvik::testing::FixtureJob::addPoint(j.job().profiles(), x, y, x);
    for (auto [x, y] : {std::pair{"1", "5"}, {"2", "6"}, {"3", "7"}, {"4", "8"}, {"5", "9"}})
        dorvik::testing::FixtureJob::addPoint(j.job().faults(), x, y, x);

    const std::vector<QString> expected{
        kBlank,
        cells({{colGroup, "Ground Surface Profile" + QString(37, ' ') + "Failure Surface Profile"}}),
        cells({{0, " X"}, {2, " X"}, {3, " Y"}, {6, " Y"}}),
        cells({{0, "0"}, {2, "1"}, {3, "5"}, {6, "0"}}),
        cells({{0, "10"}, {2, "2"}, {3, "6"}, {6, "2"}}),
        cells({{0, "20"}, {2, "3"}, {3, "7"}, {6, "3"}}),
        cells({{2, "4"}, {3, "8"}}),
        cells({{2, "5"}, {3, "9"}}),
        kBlank};
    EXPECT_EQ(shown(surfaceBlock(j.job())), expected);
}

TEST(SurfaceBlock, OnlyForTiebacksAndSoilNailsWithPoints)
{
    ReportJob j;
    dorvik::testing::FixtureJob::addPoint(j.job().faults(), "1", "5", "1");
    EXPECT_TRUE(surfaceBlock(j.job()).empty()); // tension
    j.setJobInfo("anchortype", "soilnail");
    EXPECT_EQ(surfaceBlock(j.job()).size(), 5u);
    j.exec("DELETE FROM faults");
    j.job().faults().requery();
    j.setJobInfo("anchortype", "tieback");
    EXPECT_TRUE(surfaceBlock(j.job()).empty());
}
