// A second set of result tables, row by row, for anchors whose figures were worked by hand: an inclined
// tension anchor with truncated helices and friction sections across the water table, and a four-helix
// compression pile with User Defined friction.
//
// Soil of both jobs: clay from 0 ft (110 pcf, c 1200 psf, Nc 9, phi 0, bond 400 psf) over sand from 13 ft
// (120 pcf, c 0, phi 32 so Nq = 0.5 x 384^(32/54) = 16.999085, bond 900 psf); water table at 16 ft.
// q(z) = 110 z down to 13 ft, then 1430 + 120 (z - 13) down to 16 ft, then 1790 + 57.6 (z - 16).
// A clay point carries c Nc Ah = 10800 Ah; a sand point Nq q Ah. Capacity texts cut down to 0.1 kip.

#include "run/resulttable.h"
#include "run/tabletext.h"
#include "runtesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace dorvik;
using namespace dorvik::run;
using namespace dorvik::run::testing;
using dorvik::testing::namedBy;

namespace {

const QString LR = labelRule();
const QString TR = totalRule();

void layeredSoil(RunJob& job)
{
    job.addSoilLayer(0, {{"soiltype", "Clay"}, {"gamma", "110"}, {"c", "1200"}, {"NC", "9"}, {"phi", "0"},
                         {"adhesion", "400"}});
    job.addSoilLayer(13, {{"soiltype", "Sand"}, {"gamma", "120"}, {"c", "0"}, {"phi", "32"}, {"adhesion", "900"}});
    job.requerySoil();
    job.setJobInfo("watertable", "16");
}

struct RowsCase {
    const char* label;
    std::function<void(RunJob&)> setUp;
    std::vector<PlatesRow> rows;
};

void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.label; }

class ReviewRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(ReviewRows, WholeBlock)
{
    RunJob job;
    layeredSoil(job);
    GetParam().setUp(job);
    const TableResult result = job.table();
    EXPECT_EQ(result.anchorsWritten, 1);
    EXPECT_EQ(job.plates(), GetParam().rows);
}

// Tension job, WJ 2 (grade 50, 3/8 in: 30.0 kips, torque divisor 10), catalogue key "33" (10 in at 0.5 ft,
// 12 in at 3 ft, 14 in at 6 ft from the tip), 24 ft at 60 degrees from a datum of 2 ft.
// Tip depth 2 + 24 sin 60 = 22.784610; helix depths 2 + (24 - f) sin 60 = 22.3516, 20.1865, 17.5885 ft.
// Imaginary points step D/12 x sin 60 up (tension) or down (compression):
//   14 in (z 17.5885): tension points 17.5885, 16.5781, 15.5677 -> Nq q 1.05 = 33582.88, 32544.12, 31023.91:
//        T 32383.64 ("32.3t"), TT capped 30000 ("30.0t"); compression points 17.5885, 18.5988, 19.6092:
//        33582.88, 34621.64, 35660.40 -> C 34621.64 ("34.6c"), CT 30000 ("30.0c"); Tq 33582.88.
//   12 in (z 20.1865): T 25933.31 ("25.9t"), C 27239.18 ("27.2c"), no cap; Tq 26586.25.
//   10 in (z 22.3516): T 19048.66 ("19.0t"), C 19797.70 ("19.7c"); Tq 19423.18.
// Sums: T 77365.61 ("77.3t"), TT 74981.98 ("74.9t"), C 81658.52 ("81.6c"), CT 77036.88 ("77.0c"),
// Tq 79592.31: torque Int(79592.31 / 10) = 7959 on the tension total row.
// Friction, US Navy concrete, head at depth 0, T = 24 sin 60 = 20.7846: section 2 (14 in) from 0 to
// Int(10 x 10 x sin 60)/10 = 8.6 ft, section 1 (10 in) from 8.6 to Int(10 x 20 x sin 60)/10 = 17.3 ft.
//   clay 0-8.6:    b = 0.183 x 1200 + 560 = 779.6; As 8.6 pi 14/12 = 31.520647; Q = 779.6 As / sin 60
//                  / 1000 = 28.375029
//   clay 8.6-13:   As 4.4 pi 10/12 = 11.519173; Q = 10.369612
//   sand 13-16:    m = 1430 + 180 = 1610; f = m tan 32 = 1006.0397; As 7.853982; Q = 9.123771
//   sand 16-17.3:  m = 1790 + 57.6 x 0.65 = 1827.44; f = 1141.9113; As 3.403392; Q = 4.487596
//   F = 52.356008 kips ("52.4t/c"). Combined Int(77365.61/100 + 523.56008)/10 = 129.7, truncated
//   Int(749.8198 + 523.56008)/10 = 127.3.
RowsCase inclinedTension()
{
    return RowsCase{
        "InclinedTensionWithFriction",
        [](RunJob& job) {
            job.catalogueAnchor(1, "WJ 2", "33", 24, 60);
            job.setAnchor("datumdepth", 2);
            job.setAnchor("calculate", "2");
            job.setAnchor("method", "2");
            job.setAnchor("FRICTIONMATERIAL", "CONCRETE");
            job.setAnchor("discdistance1", 4);
            job.setAnchor("discwidth1", 10);
            job.setAnchor("discdistance2", 14);
            job.setAnchor("discwidth2", 14);
        },
        {L3("Number:1"), L3("Product: WJ 2", "Helix Gr:50", "Thk:3/8\"", LR), L3("Helix Strength:", "30.0 kips", {}, LR),
         L3("Datum Depth:2.0", "Length:24.0", "Angle:60.0", LR), L3("Friction Analysis Method:", "US Navy", {}, LR),
         // section 1 from 4 ft to section 2 at 14 ft; section 2 from 14 ft to the length 24 ft
         L3("Friction Type: Concrete", "Dia:10.0", "Length:10.0", LR), L3({}, "Dia: 14", "Length:10.0"), blank(),
         tensionHelix("   14\" helix", "17.6", "32.3t", "30.0t"), compressionHelix("34.6c", "30.0c"), blank(),
         tensionHelix("   12\" helix", "20.2", "25.9t", "25.9t"), compressionHelix("27.2c", "27.2c"), blank(),
         tensionHelix("   10\" helix", "22.4", "19.0t", "19.0t"), compressionHelix("19.7c", "19.7c"),
         withQt(blank(), "77.3t", "74.9t"), L3("Total Ult. Helix"),
         totals(" Tension (Qbt\\Qht)", "77.3t", "74.9t", "7959", TR), L3("Total Ult. Helix"),
         totals("Compression (Qbc\\Qhc)", "81.6c", "77.0c", {}, TR),
         totals("Total Ult.Friction(Qf)", "52.4t/c", "52.4t/c", {}, TR), L3("Total Ult.-Combined"),
         totals("Capacity(Qt)", "129.7t", "127.3t", {}, {}), endRow(), closingRow()}};
}

// Compression job, WJ 1 (40.0 kips, divisor 10), catalogue key "42" (8 in at 0.5 ft, 10 in at 2.5 ft,
// 12 in at 5 ft, 12 in at 8 ft), vertical, 16 ft from the surface: helices at 15.5, 13.5, 11 and 8 ft.
//   12 in at 8 ft: every point in clay, 10800 x 0.77 = 8316 in all five results ("8.3").
//   12 in at 11 ft: tension points 11, 10, 9 (clay) T 8316; compression points 11, 12 (clay) and 13 (on
//        the sand top, so sand: 1430 Nq 0.77 = 18717.69): C = (8316 + 8316 + 18717.69)/3 = 11783.23
//        ("11.7c"); Tq 8316.
//   10 in at 13.5 ft: helix point sand 1490 Nq 0.53 = 13424.18; tension points 12.667, 11.833 in clay
//        5724 each: T 8290.73 ("8.2t"); compression points 14.333, 15.167: 14325.13, 15226.08: C 14325.13
//        ("14.3c"); Tq 13424.18.
//   8 in at 15.5 ft: 1730 Nq 0.34 = 9998.86; up 14.833, 14.167: T 9536.49 ("9.5t"); down 16.167, 16.833
//        (under water): C 10341.02 ("10.3c"); Tq 9998.86.
// Sums: T 34459.21 ("34.4t"), C 44765.38 ("44.7c"), no truncation below 40 kips, Tq 40055.04: torque
// Int(4005.50) = 4005 on the compression total row.
// Friction, User Defined: section 2 (16 in) from 0 to 16 - 9 = 7 ft, section 1 (12 in) from 7 to 14 ft.
//   clay 0-7: 400 x 7 pi 16/12 / 1000 = 11.728613; clay 7-13: 400 x 6 pi / 1000 = 7.539822;
//   sand 13-14: 900 x pi / 1000 = 2.827433. F = 22.095869 ("22.1t/c").
// Combined compression: Int(44765.38/100 + 220.95869)/10 = 66.8 (plain text).
RowsCase compressionPile()
{
    return RowsCase{
        "CompressionPileUserDefined",
        [](RunJob& job) {
            job.setJobInfo("anchortype", "compression");
            job.catalogueAnchor(1, "WJ 1", "42", 16);
            job.setAnchor("calculate", "2");
            job.setAnchor("method", "3");
            job.setAnchor("FRICTIONMATERIAL", "CONCRETE");
            job.setAnchor("discdistance1", 2);
            job.setAnchor("discwidth1", 12);
            job.setAnchor("discdistance2", 9);
            job.setAnchor("discwidth2", 16);
        },
        {L3("Number:1"), L3("Product: WJ 1", "Helix Gr:50", "Thk:3/8\"", LR), L3("Helix Strength:", "40.0 kips", {}, LR),
         L3("Datum Depth:0.0", "Length:16.0", "Angle:90.0", LR),
         L3("Friction Analysis Method:", "User Defined", {}, LR),
         L3("Friction Type: Concrete", "Dia:12.0", "Length:7.0", LR), L3({}, "Dia: 16", "Length:7.0"), blank(),
         tensionHelix("   12\" helix", "8.0", "8.3t", "8.3t"), compressionHelix("8.3c", "8.3c"), blank(),
         tensionHelix("   12\" helix", "11.0", "8.3t", "8.3t"), compressionHelix("11.7c", "11.7c"), blank(),
         tensionHelix("   10\" helix", "13.5", "8.2t", "8.2t"), compressionHelix("14.3c", "14.3c"), blank(),
         tensionHelix("   8\" helix", "15.5", "9.5t", "9.5t"), compressionHelix("10.3c", "10.3c"),
         withQt(blank(), "34.4t", "34.4t"), L3("Total Ult. Helix"),
         totals(" Tension (Qbt\\Qht)", "34.4t", "34.4t", {}, TR), L3("Total Ult. Helix"),
         totals("Compression (Qbc\\Qhc)", "44.7c", "44.7c", "4005", TR),
         totals("Total Ult.Friction(Qf)", "22.1t/c", "22.1t/c", {}, TR), L3("Total Ult.-Combined"),
         totals("Capacity(Qc)", "66.8c", "66.8c", {}, {}), endRow(), closingRow()}};
}

INSTANTIATE_TEST_SUITE_P(Cases, ReviewRows, ::testing::Values(inclinedTension(), compressionPile()),
                         namedBy([](const RowsCase& c) { return c.label; }));

} // namespace
