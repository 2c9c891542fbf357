// The result table of a run, row by row, for fixture jobs whose figures were worked by hand.
//
// Soil of every job (RunJob::sand): one layer from 0, unit weight 110 pcf, NQ 38.7, no cohesion, no
// water table, no overburden correction. The overburden at depth z is 110 z psf, so one helix of area
// A at depth z carries Qh(z) = 38.7 * 110 z * A = 4257 z A lb (A: 8 in 0.34, 10 in 0.53, 12 in 0.77 ft2).
// "TENSION PLATE" averages the helix and the points one and two diameters (D/12 ft) above it, which
// for a uniform layer is Qh(z - D/12); "COMPRESSION PLATE" the points below, Qh(z + D/12); "SINGLE PLATE
// TORQUE" the helix point Qh(z). Truncated values are capped at the helix strength (WJ 1, grade 50,
// 3/8 in: 40 kips). The capacity text cuts down to 0.1 kip: 45,890 lb is "45.8".

#include "run/resulttable.h"
#include "run/tabletext.h"
#include "runtesting.h"

#include "data/datacontrol.h"

#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::run;
using namespace dorvik::run::testing;
using dorvik::testing::caseName;
using dorvik::testing::namedBy;

namespace {

const QString LR = labelRule();
const QString TR = totalRule();

// Catalogue key 32: helices 8 in at 0.5 ft, 10 in at 2.5 ft, 12 in at 5 ft from the tip. In a vertical
// 20 ft anchor from the surface they stand at 19.5, 17.5 and 15 ft.
//   12 in (z 15):   T = 4257*0.77*14 = 45,890 (TT 40,000)   C = 4257*0.77*16 = 52,446 (CT 40,000)
//                   Tq = 4257*0.77*15 = 49,168
//   10 in (z 17.5): T = 4257*0.53*16.667 = 37,604          C = 4257*0.53*18.333 = 41,364 (CT 40,000)
//                   Tq = 39,484
//    8 in (z 19.5): T = 4257*0.34*18.833 = 27,259          C = 4257*0.34*20.167 = 29,189   Tq = 28,224
//   sums: T 110,753  TT 104,862  C 122,999  CT 109,189  Tq 116,876; torque = Int(116,876 / 10) = 11687
std::vector<PlatesRow> helicesOf32(bool compressionRows)
{
    std::vector<PlatesRow> rows{tensionHelix("   12\" helix", "15.0", "45.8t", "40.0t")};
    if (compressionRows)
        rows.insert(rows.end(), {compressionHelix("52.4c", "40.0c"), blank()});
    rows.push_back(tensionHelix("   10\" helix", "17.5", "37.6t", "37.6t"));
    if (compressionRows)
        rows.insert(rows.end(), {compressionHelix("41.3c", "40.0c"), blank()});
    rows.push_back(tensionHelix("   8\" helix", "19.5", "27.2t", "27.2t"));
    if (compressionRows)
        rows.insert(rows.end(), {compressionHelix("29.1c", "29.1c"), blank()});
    return rows;
}

std::vector<PlatesRow> labelsOf32(const QString& gradeLabel = "Helix Gr:50", const QString& thk = "Thk:3/8\"")
{
    return {L3("Number:1"), L3("Product: WJ 1", gradeLabel, thk, LR), L3("Helix Strength:", "40.0 kips", {}, LR),
            L3("Datum Depth:0.0", "Length:20.0", "Angle:90.0", LR)};
}

std::vector<PlatesRow> join(std::initializer_list<std::vector<PlatesRow>> parts)
{
    std::vector<PlatesRow> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace

TEST(ResultTable, TensionAnchorWithThreeHelices)
{
    RunJob job; // tension job
    job.sand();
    job.catalogueAnchor(1, "WJ 1", "32", 20);

    const TableResult result = job.table();
    EXPECT_EQ(result.anchorsWritten, 1);
    EXPECT_TRUE(result.squareShaft);

    std::vector<PlatesRow> helices = helicesOf32(true);
    helices.back() = withQt(blank(), "110.7t", "104.8t"); // the blank row after the lowest helix
    const auto expected = join({labelsOf32(), {blank()}, helices,
                                {L3("Total Ult. Helix"),
                                 totals(" Tension (Qbt\\Qht)", "110.7t", "104.8t", "11687", TR),
                                 L3("Total Ult. Helix"),
                                 totals("Compression (Qbc\\Qhc)", "122.9c", "109.1c", {}, TR), endRow(),
                                 closingRow()}});
    EXPECT_EQ(job.plates(), expected);

    // The next run replaces the table.
    job.table();
    EXPECT_EQ(job.plates(), expected);
}

// Friction of the same anchor with two shaft sections: section 2 (8 in) from 10 ft above the tip to the
// head, depth 0 to 10; section 1 (6 in) from 5 ft to 10 ft above the tip, depth 10 to 15. Mid-segment
// stresses: 110*10/2 = 550 psf and 1100 + 110*5/2 = 1375 psf; side areas 10*pi*8/12 = 20.944 and
// 5*pi*6/12 = 7.854 ft2.
//   Alpha (sand, delta 22, K0 = 1 - sin 30 = .5): .5*.55*tan22*20.944 + .5*1.375*tan22*7.854 = 4.51 kips
//   Gouvenot (sand, concrete): (550*20.944 + 1375*7.854)*tan30 / 1000 = 12.89 kips
//   US Navy (sand, steel, no cohesion): .75 * 12.89 = 9.66 kips
//   User Defined (bond 500 psf): 500*(20.944 + 7.854)/1000 = 14.40 kips
// Combined compression capacity: Int(122,999/100 + 10 F)/10, truncated Int(109,189/100 + 10 F)/10.
struct FrictionCase {
    const char* method;
    const char* material;
    const char* methodName;
    const char* frictionType;
    const char* total;
    const char* combined;
    const char* combinedTruncated;
};

class CompressionPileFriction : public ::testing::TestWithParam<FrictionCase> {};

TEST_P(CompressionPileFriction, RowsOfEachMethod)
{
    const FrictionCase& c = GetParam();
    RunJob job;
    job.setJobInfo("anchortype", "compression");
    job.sand();
    job.catalogueAnchor(1, "WJ 1", "32", 20);
    job.setAnchor("calculate", "2");
    job.setAnchor("method", c.method);
    job.setAnchor("FRICTIONMATERIAL", c.material);
    job.setAnchor("discdistance1", 5);
    job.setAnchor("discwidth1", 6);
    job.setAnchor("discdistance2", 10);
    job.setAnchor("discwidth2", 8);

    job.table();
    std::vector<PlatesRow> helices = helicesOf32(true);
    helices.back() = withQt(blank(), "110.7t", "104.8t");
    const auto expected =
        join({labelsOf32(),
              {L3("Friction Analysis Method:", c.methodName, {}, LR),
               L3(QStringLiteral("Friction Type: ") + c.frictionType, "Dia:6.0", "Length:5.0", LR),
               L3({}, "Dia: 8", "Length:10.0"), blank()},
              helices,
              {L3("Total Ult. Helix"), totals(" Tension (Qbt\\Qht)", "110.7t", "104.8t", {}, TR),
               L3("Total Ult. Helix"), totals("Compression (Qbc\\Qhc)", "122.9c", "109.1c", "11687", TR),
               totals("Total Ult.Friction(Qf)", c.total, c.total, {}, TR), L3("Total Ult.-Combined"),
               totals("Capacity(Qc)", c.combined, c.combinedTruncated, {}, {}), endRow(), closingRow()}});
    EXPECT_EQ(job.plates(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, CompressionPileFriction,
    ::testing::Values(FrictionCase{"0", "CONCRETE", "Alpha", "Concrete", "4.5t/c", "127.5c", "113.6c"},
                      // A whole combined compression capacity is written without a decimal.
                      FrictionCase{"1", "CONCRETE", "Gouvenot", "Concrete", "12.9t/c", "135.8c", "122c"},
                      FrictionCase{"2", "STEEL", "US Navy", "Steel", "9.7t/c", "132.6c", "118.8c"},
                      FrictionCase{"3", "CONCRETE", "User Defined", "Concrete", "14.4t/c", "137.3c", "123.5c"}),
    namedBy([](const FrictionCase& c) { return c.methodName; }));

TEST(ResultTable, FrictionOnlyAnchorHasNoHelixOrTotalRows)
{
    RunJob job;
    job.setJobInfo("anchortype", "compression");
    job.sand();
    job.catalogueAnchor(1, "WJ 1", "32", 20);
    job.setAnchor("calculate", "1");
    job.setAnchor("method", "1");
    job.setAnchor("discdistance1", 5);
    job.setAnchor("discwidth1", 6);
    job.setAnchor("discdistance2", 10);
    job.setAnchor("discwidth2", 8);

    job.table();
    const auto expected = join({labelsOf32(),
                                {L3("Friction Analysis Method:", "Gouvenot", {}, LR),
                                 L3("Friction Type: Concrete", "Dia:6.0", "Length:5.0", LR),
                                 L3({}, "Dia: 8", "Length:10.0"), withQt(blank(), "0.0t", "0.0t"),
                                 totals("Total Ult.Friction(Qf)", "12.9t/c", "12.9t/c", {}, TR), endRow(),
                                 closingRow()}});
    EXPECT_EQ(job.plates(), expected);
}

// Tieback at 45 degrees from a datum of 5 ft, 15 ft long, failure surface from (0, 20) to (10, 0). The
// anchor line y = 5 + x*(300 sin45 - 5)/(300 cos45) meets the surface at x = 5.04 ft, 7.13 ft along the
// anchor; soil counts again 5 ft beyond, 12.13 ft along the anchor. The helices lie 10, 12.5 and 14.5 ft
// along it (depths 5 + sin45 * those: 12.07, 13.84, 15.25 ft):
//   12 in at 10 ft: inside the zone, T = TT = C = CT = 0; Tq (single point, no cut) = 4257*0.77*12.071
//                   = 39,568
//   10 in at 12.5 ft: three points at 12.5, 11.667, 10.833 ft along: mean depth 13.249,
//                   T = C = 4257*0.53*13.249 = 29,894; Tq at 13.839 = 31,223
//    8 in at 14.5 ft: mean depth 5 + sin45*13.833 = 14.782, T = C = 4257*0.34*14.782 = 21,395;
//                   Tq = 22,077
//   sums: T 51,288, Tq 92,868; torque Int(92,868/10) = 9286. Strength WJ 1, grade 80, 1/2 in: 50 kips.
TEST(ResultTable, TiebackWithFailureSurface)
{
    RunJob job;
    job.setJobInfo("anchortype", "tieback");
    job.ctx.istieback = true; // as the soil column drawing of the run sets it
    job.sand();
    job.addFaultPoint(0, 20);
    job.addFaultPoint(10, 0);
    job.catalogueAnchor(1, "WJ 1", "32", 15, 45);
    job.setAnchor("datumdepth", 5);
    job.setAnchor("plategrade", 1);
    job.setAnchor("platethickness", 1);

    job.table();
    const std::vector<PlatesRow> expected{
        L3("Number:1"), L3("Product: WJ 1", "Helix Gr:80", "Thk:1/2\"", LR), L3("Helix Strength:", "50.0 kips", {}, LR),
        L3("Datum Depth:5.0", "Length:15.0", "Angle:45.0", LR), blank(),
        tensionHelix("   12\" helix", "12.1", "0.0t", "0.0t"), tensionHelix("   10\" helix", "13.8", "29.8t", "29.8t"),
        // The lowest helix's row carries the totals; its own truncated value (21.3t) gives way to them.
        withQt(tensionHelix("   8\" helix", "15.3", "21.3t", "21.3t"), "51.2t", "51.2t"), L3("Total Ult. Helix"),
        totals(" Tension (Qbt\\Qht)", "51.2t", "51.2t", "9286", TR), endRow(), closingRow()};
    EXPECT_EQ(job.plates(), expected);
}

// Soil nail 10 ft long at 15 degrees from a datum of 3 ft, 8 in helices, spacing Null (30 in). The engine
// takes helix n at (n - 1)*2.5 ft from the tip, single point, no shallow rule, and the table lists the
// helices where the engine computes them: 4..1 at 7.5, 5.0, 2.5 and 0 ft from the tip, depths
// 3 + sin15*(10 - f) = 3.647, 4.294, 4.941, 5.588 ft, shown 3.6, 4.3, 4.9, 5.6:
//   n=4 z 3.647: 4257*0.34*3.647 = 5,279   n=3 z 4.294: 6,215   n=2 z 4.941: 7,152   n=1 z 5.588: 8,088
//   sum 26,734; torque Int(26,734/10) = 2673 (a soil nail's divisor is 10).
// Bond stress over the shaft less its last half foot: 26,734 / (9.5*pi*8/12) = 1343.6 psf (cut down to
// a tenth).
// No series: the strength is "UNKNOWN", and the table says so (the capacities beside it are capped at
// the engine's floor of 30 kips, not at 0).
TEST(ResultTable, SoilNailWall)
{
    RunJob job;
    job.setJobInfo("anchortype", "soilnail");
    job.ctx.istieback = true;
    job.sand();
    job.selectAnchor(1);
    job.setAnchor("extensionlength", 10);
    job.setAnchor("installangle", 15);
    job.setAnchor("datumdepth", 3);
    job.setAnchor("cpwidth1", 8);

    job.table();
    const std::vector<PlatesRow> expected{
        L3("Number:1"), L3("Product: ", "Helix Gr:50", "Thk:3/8\"", LR), L3("Helix Strength:", "UNKNOWN", {}, LR),
        L3("Datum Depth:3.0", "Length:10.0", "Angle:15.0", LR), blank(),
        tensionHelix("   8\" helix", "3.6", "5.2t", "5.2t"), tensionHelix("   8\" helix", "4.3", "6.2t", "6.2t"),
        tensionHelix("   8\" helix", "4.9", "7.1t", "7.1t"),
        withQt(tensionHelix("   8\" helix", "5.6", "8.0t", "8.0t"), "26.7t", "26.7t"), L3("Total Ult. Helix"),
        totals(" Tension (Qbt\\Qht)", "26.7t", "26.7t", "2673", TR), L3("Empirical Bond Stress"),
        L3(" 1343.6 psf"), endRow(), closingRow()};
    EXPECT_EQ(job.plates(), expected);
}

TEST(ResultTable, SoilNailWithoutHelixDiameterShowsNoBondStress)
{
    RunJob job;
    job.setJobInfo("anchortype", "soilnail");
    job.ctx.istieback = true;
    job.sand();
    job.setAnchor("extensionlength", 10);
    job.setAnchor("installangle", 15);

    job.table();
    const auto rows = job.plates();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[rows.size() - 4].anchornumber, "Empirical Bond Stress");
    EXPECT_EQ(rows[rows.size() - 3], blank());
}

// Metric job: 6 m anchor (19.685 ft), soil 17.27 kN/m3 = 110 pcf. Helices at 19.685 - f ft: 14.685,
// 17.185, 19.185 ft (4.5, 5.2, 5.8 m).
//   12 in: T = 4257*0.77*13.685 = 44,858 lb = 199,538 N ("199.5"), TT 40 kips = 177,929 N ("177.9")
//   sums T 108,546 lb = 482.8 kN, Tq 114,678 lb; torque Int(114,678*4.448222/33) = 15457 N-m in metric
//   display, Int(114,678/10) = 11467 ft-lb in US display.
struct MetricCase {
    bool displayMetric;
    std::vector<PlatesRow> rows;
};

class MetricJob : public ::testing::TestWithParam<MetricCase> {};

TEST_P(MetricJob, RowsInEachDisplay)
{
    RunJob job;
    job.setJobInfo("units", "Metric");
    job.ctx.mainWindow.displayMetric = GetParam().displayMetric;
    job.sand(Value("17.27"));
    job.catalogueAnchor(1, "WJ 1", "32", 6);
    job.table();
    EXPECT_EQ(job.plates(), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, MetricJob,
    ::testing::Values(
        MetricCase{true,
                   {L3("Number:1"), L3("Product: WJ 1", "Helix Gr:345", "Thk:9.5mm", LR),
                    L3("Helix Strength:", "177.9 kN", {}, LR), L3("Datum Depth:0.0", "Length:6.0", "Angle:90.0", LR),
                    blank(), tensionHelix("   305mm helix", "4.5", "199.5t", "177.9t"),
                    compressionHelix("228.7c", "177.9c"), blank(),
                    tensionHelix("   254mm helix", "5.2", "164.1t", "164.1t"), compressionHelix("180.8c", "177.9c"),
                    blank(), tensionHelix("   203mm helix", "5.8", "119.2t", "119.2t"),
                    compressionHelix("127.8c", "127.8c"), withQt(blank(), "482.8t", "461.2t"),
                    L3("Total Ult. Helix"), totals(" Tension (Qbt\\Qht)", "482.8t", "461.2t", "15457", TR),
                    L3("Total Ult. Helix"), totals("Compression (Qbc\\Qhc)", "537.3c", "483.6c", {}, TR), endRow(),
                    closingRow()}},
        MetricCase{false,
                   {L3("Number:1"), L3("Product: WJ 1", "Helix Gr:50", "Thk:3/8\"", LR),
                    L3("Helix Strength:", "40.0 kips", {}, LR), L3("Datum Depth:0.0", "Length:19.6", "Angle:90.0", LR),
                    blank(), tensionHelix("   12\" helix", "14.7", "44.8t", "40.0t"),
                    compressionHelix("51.4c", "40.0c"), blank(),
                    tensionHelix("   10\" helix", "17.2", "36.8t", "36.8t"), compressionHelix("40.6c", "40.0c"),
                    blank(), tensionHelix("   8\" helix", "19.2", "26.8t", "26.8t"),
                    compressionHelix("28.7c", "28.7c"), withQt(blank(), "108.5t", "103.6t"),
                    L3("Total Ult. Helix"), totals(" Tension (Qbt\\Qht)", "108.5t", "103.6t", "11467", TR),
                    L3("Total Ult. Helix"), totals("Compression (Qbc\\Qhc)", "120.8c", "108.7c", {}, TR), endRow(),
                    closingRow()}}),
    namedBy([](const MetricCase& c) { return c.displayMetric ? "metric display" : "US display"; }));

// A user configuration in a metric job: 203 mm helix 152 mm (0.499 ft) from the tip.
TEST(ResultTable, MetricUserConfigurationHelix)
{
    RunJob job;
    job.setJobInfo("units", "Metric");
    job.ctx.mainWindow.displayMetric = true;
    job.sand(Value("17.27"));
    job.catalogueAnchor(1, "WJ 1", "71", 6);
    job.setAnchor("leadconfigurex", Value::null());
    job.setAnchor("cpwidth1", 203);
    job.setAnchor("cpdistance1", 152);
    job.table();
    const auto rows = job.plates();
    ASSERT_GT(rows.size(), 6u);
    // Depth (19.685 - 0.4987) ft = 5.848 m.
    EXPECT_EQ(rows[5].anchornumber, "   203mm helix");
    EXPECT_EQ(rows[5].platedepth, "5.8");
    EXPECT_EQ(rows[8].anchornumber, "Total Ult. Helix"); // the only helix
}

// The printed grade and thickness follow the rule the strength is rated by: a Null grade is rated
// 80 ksi (WJ 1 3/8 in: 40 kips either way), a thickness other than 0 is the 1/2 in helix.
struct LabelCase {
    Value grade;
    Value thickness;
    const char* gradeText;
    const char* thicknessText;
    const char* strength;
};

class HelixLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(HelixLabels, FollowTheStrengthRule)
{
    RunJob job;
    job.sand();
    job.catalogueAnchor(1, "WJ 1", "32", 20);
    job.setAnchor("plategrade", GetParam().grade);
    job.setAnchor("platethickness", GetParam().thickness);
    job.table();
    const auto rows = job.plates();
    EXPECT_EQ(rows[1], L3("Product: WJ 1", GetParam().gradeText, GetParam().thicknessText, LR));
    EXPECT_EQ(rows[2].platedepth, GetParam().strength);
}

INSTANTIATE_TEST_SUITE_P(Grades, HelixLabels,
                         ::testing::Values(LabelCase{0, 0, "Helix Gr:50", "Thk:3/8\"", "40.0 kips"},
                                           LabelCase{1, 1, "Helix Gr:80", "Thk:1/2\"", "50.0 kips"},
                                           LabelCase{Value::null(), 0, "Helix Gr:80", "Thk:3/8\"", "40.0 kips"},
                                           LabelCase{0, Value::null(), "Helix Gr:50", "Thk:3/8\"", "40.0 kips"},
                                           LabelCase{2, 2, "Helix Gr:80", "Thk:1/2\"", "50.0 kips"}),
                         namedBy([](const LabelCase& c) {
                             const auto code = [](const Value& v) { return v.isNull() ? QString("Null") : v.toText(); };
                             return caseName("grade", code(c.grade), "thickness", code(c.thickness));
                         }));

TEST(ResultTable, NoCompleteAnchorLeavesOnlyTheClosingRow)
{
    RunJob job;
    job.sand();
    job.setAnchor("extensionlength", 0);
    const TableResult result = job.table();
    EXPECT_EQ(result.anchorsWritten, 0);
    EXPECT_EQ(job.plates(), std::vector<PlatesRow>{closingRow()});
}

TEST(ResultTable, ShotgunAngleStandsForEveryAnchorsAngle)
{
    RunJob job;
    job.sand();
    job.catalogueAnchor(1, "WJ 1", "32", 20);
    job.catalogueAnchor(2, "WJ 1", "32", 20, 60);
    TableOptions options;
    options.shotgunAngle = Value(75);
    job.table(options);
    int angles = 0;
    for (const PlatesRow& r : job.plates()) {
        if (r.anchornumber.startsWith("Datum Depth:")) {
            EXPECT_EQ(r.qh, "Angle:75.0");
            ++angles;
        }
    }
    EXPECT_EQ(angles, 2);
}
