// A second set of engine figures, each worked by hand from the formulas (a few lines of arithmetic in
// the comment next to every expected value), on jobs the other engine tests do not build: a layered
// clay-over-sand profile with the water table inside the lower layer, an inclined three-helix tension
// anchor, a four-helix compression pile, truncation at the helix strength, the overburden cap, and the
// shaft friction of every method on a two-layer profile whose lower section crosses the water table.
//
// Constants as the engine takes them: pi = 3.1415927 in every angle; water 62.4 pcf;
// sin 60 = 0.8660254 (0.866025399), sin 70 = 0.9396926, sin 34 = 0.5591929, tan 34 = 0.6745085,
// tan 22 = 0.4040262. Helix areas 8 in 0.34, 10 in 0.53, 12 in 0.77, 14 in 1.05 ft2.

#include "engine/capacity.h"
#include "engine/friction.h"
#include "engine/overburden.h"
#include "jobfixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

using dorvik::Value;
using dorvik::engine::anchorcapacity;
using dorvik::engine::anchorfriction;
using dorvik::engine::soilq;
using dorvik::engine::testing::JobFixture;

namespace {

using dorvik::testing::caseName;
using dorvik::testing::namedBy;

int layerPosition(JobFixture& job) { return job.ctx.soilLayers().absolutePosition(); }

// ---------------------------------------------------------------------------------------------------
// Overburden on three layers: clay 0-8 ft at 115 pcf, sand 8-20 ft at 125 pcf, clay from 20 ft at
// 105 pcf; water table at 12 ft (inside the sand). Buoyant weights: sand 62.6, lower clay 42.6 pcf.

struct LayeredDepth {
    double depth;
    double psf;
    int layer;
};

void PrintTo(const LayeredDepth& c, std::ostream* os) { *os << c.depth << " ft"; }

class ReviewOverburdenLayered : public ::testing::TestWithParam<LayeredDepth> {};

TEST_P(ReviewOverburdenLayered, WaterTableInsideTheSecondLayer)
{
    JobFixture job;
    job.addSoilLayer(0, {{"soiltype", "Clay"}, {"gamma", "115"}});
    job.addSoilLayer(8, {{"soiltype", "Sand"}, {"gamma", "125"}});
    job.addSoilLayer(20, {{"soiltype", "Clay"}, {"gamma", "105"}});
    job.requerySoil();
    job.setJobInfo("watertable", "12");
    const LayeredDepth c = GetParam();
    const auto q = soilq(job.ctx, c.depth, 0, "TENSION", 90);
    ASSERT_TRUE(q.has_value()) << c.depth;
    EXPECT_NEAR(*q, c.psf, 1e-9) << c.depth;
    EXPECT_EQ(layerPosition(job), c.layer) << c.depth;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewOverburdenLayered,
    ::testing::Values(LayeredDepth{6, 690, 0},        // 6 x 115
                      LayeredDepth{8, 920, 1},        // 8 x 115; a boundary depth stands on the lower layer
                      LayeredDepth{12, 1420, 1},      // 920 + 4 x 125 (dry down to the water table)
                      LayeredDepth{15, 1607.8, 1},    // 920 + 4 x 125 + 3 x 62.6
                      LayeredDepth{20, 1920.8, 2},    // 920 + 4 x 125 + 8 x 62.6
                      LayeredDepth{25, 2133.8, 2},    // 1920.8 + 5 x 42.6
                      LayeredDepth{200, 9588.8, 2},   // 1920.8 + 180 x 42.6
                      LayeredDepth{250, 9588.8, 2}), // the last layer ends at 200 ft
    namedBy([](const LayeredDepth& c) { return caseName("depth", c.depth); }));

// A tieback whose ground line stands below the bottom of the first layer (an excavation): the first
// layer adds nothing (its thickness 2 - 3 is taken as 0) and the second layer counts from the ground at
// 3 ft, not from its own top at 2 ft: the soil between 2 and 3 ft is no longer there. Above the ground
// line inside the first layer the thickness has no lower limit (and the submerged part is then limited
// to that negative thickness).
TEST(ReviewOverburden, TiebackGroundBelowTheFirstLayerBottom)
{
    JobFixture job;
    job.ctx.istieback = true;
    job.addSoilLayer(0, {{"gamma", "100"}});
    job.addSoilLayer(2, {{"gamma", "120"}});
    job.requerySoil();
    job.addProfilePoint("10", "3"); // G = 3 at x = 10 (y1 = y2 on the point itself)
    job.ctx.profiles().requery();
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 10, 10, "SINGLE", 0), 840); // (10 - 3) x 120
    EXPECT_DOUBLE_EQ(*soilq(job.ctx, 2.5, 10, "SINGLE", 0), 0);  // above the ground line, below layer 1
    EXPECT_EQ(layerPosition(job), 1);

    JobFixture one;
    one.ctx.istieback = true;
    one.addSoilLayer(0, {{"gamma", "100"}});
    one.requerySoil();
    one.addProfilePoint("10", "3");
    one.ctx.profiles().requery();
    // h = 2.5 - 3 = -0.5 (no lower limit); no water table gives w = 0, but w > h, so w = h = -0.5:
    // (h - w) x 100 + w x (100 - 62.4) = -0.5 x 37.6
    EXPECT_NEAR(*soilq(one.ctx, 2.5, 10, "SINGLE", 0), -18.8, 1e-9);
}

// Failure-surface cut-off for an anchor at 30 degrees from a datum of 5 ft. The ray runs through (0, 5)
// and (300 cos 30, 300 sin 30) = (259.8076, 150): m2 = 145 / 259.8076 = 0.5581053. Surface points
// (0,-40), (10,0), (30,40): the first segment (slope 4) crosses at xc = (-40 - 5)/(0.5581053 - 4) =
// 13.074, outside 0..10; the second (slope 2) at xc = ((0 - 5) - 10 x 2)/(0.5581053 - 2) = 17.338298,
// inside 10..30. The zone ends at t = 17.338298 / cos 30 + 5 = 25.020542 along the anchor, that is at
// depth 5 + 25.020542 x 0.5 = 17.510271.
TEST(ReviewOverburden, InclinedTiebackWithDatumCrossesTheSecondSegment)
{
    JobFixture job;
    job.ctx.istieback = true;
    job.addSoilLayer(0, {{"gamma", "100"}});
    job.requerySoil();
    job.setAnchor("datumdepth", 5);
    job.addFaultPoint("0", "-40");
    job.addFaultPoint("10", "0");
    job.addFaultPoint("30", "40");
    job.ctx.faults().requery();
    EXPECT_FALSE(soilq(job.ctx, 17.5, 8, "TENSION", 30).has_value()); // t = 25.0 < 25.0205
    EXPECT_EQ(job.ctx.faults().absolutePosition(), 2);                 // stopped on (30, 40)
    EXPECT_EQ(layerPosition(job), 0);
    EXPECT_NEAR(*soilq(job.ctx, 17.52, 8, "TENSION", 30), 1752, 1e-9); // t = 25.04: 17.52 x 100
    EXPECT_NEAR(*soilq(job.ctx, 17.5, 8, "TENSION IMAGINARY", 30), 1750, 1e-9);
}

// ---------------------------------------------------------------------------------------------------
// Helix bearing capacity on clay over sand:
//   clay from 0 ft: 110 pcf, c 1200 psf, Nc 9, phi 0, no NQ  -> Qh = c Nc Ah = 10800 Ah (Nq stays 0)
//   sand from 13 ft: 120 pcf, c 0, phi 32, no NQ             -> Nq = 0.5 x 384^(32/54) = 16.999085
//   water table 16 ft.  q(z) = 110 z (z <= 13); 1430 + 120 (z - 13) (13..16); 1790 + 57.6 (z - 16).
// Series WJ 2, grade 50, 3/8 in: helix strength 30.0 kips.

constexpr double kNqSand = 16.999084969258046; // 0.5 * (12 * 32)^(32/54)

class ReviewCapacity : public ::testing::Test {
protected:
    JobFixture job;

    void SetUp() override
    {
        job.setJobInfo("JobName", "Review");
        job.setJobInfo("watertable", "16");
        job.setJobInfo("overburdencorrection", "None");
        job.addSoilLayer(0, {{"soiltype", "Clay"}, {"gamma", "110"}, {"c", "1200"}, {"NC", "9"}, {"phi", "0"}});
        job.addSoilLayer(13, {{"soiltype", "Sand"}, {"gamma", "120"}, {"c", "0"}, {"phi", "32"}});
        job.requerySoil();
        job.setAnchor("anchorfamily", job.seriesIndex("WJ 2"));
        job.setAnchor("plategrade", 0);
        job.setAnchor("platethickness", 0);
        job.setAnchor("datumx", 0);
    }

    // English user configuration: 10 in at 6 in, 12 in at 36 in, 14 in at 72 in from the tip.
    void inclinedTensionAnchor()
    {
        job.setAnchor("leadconfiguration", 6); // key "7": the anchor's own helices
        job.setAnchor("leadconfigurex", Value::null());
        const double widths[] = {10, 12, 14};
        const double distances[] = {6, 36, 72};
        for (int n = 1; n <= 6; ++n) {
            job.setAnchor(QStringLiteral("cpwidth%1").arg(n), n <= 3 ? Value(widths[n - 1]) : Value::null());
            job.setAnchor(QStringLiteral("cpdistance%1").arg(n), n <= 3 ? Value(distances[n - 1]) : Value::null());
        }
        job.setAnchor("extensionlength", 25);
        job.setAnchor("installangle", 60);
        job.setAnchor("datumdepth", 2);
    }

    // Shipped catalogue key "42": 8 in at 6 in, 10 in at 30 in, 12 in at 60 in, 12 in at 96 in.
    void compressionPile()
    {
        job.setJobInfo("anchortype", "compression");
        job.setAnchor("leadconfiguration", 3);
        job.setAnchor("leadconfigurex", 1);
        job.setAnchor("extensionlength", 16);
        job.setAnchor("installangle", 90);
        job.setAnchor("datumdepth", 0);
    }
};

struct CapacityFigure {
    const char* action;
    double pounds;
};

void PrintTo(const CapacityFigure& c, std::ostream* os) { *os << c.action; }

// Tip at 20 ft, datum 2 ft, 60 degrees: L = 18 / sin 60 = 20.78461 ft; helix n at p = L - e along the
// shaft, depth z = 2 + p sin 60; imaginary points k Df further up (tension) or down (compression), Df =
// D/12 ft, depth step Df sin 60.
//   10 in: z 19.566987; up 18.845299, 18.123612; down 20.288675, 21.010363 (all sand below water)
//          Qh = Nq x q x 0.53: 17978.1131 | 17603.5946, 17229.0760 | 18352.6316, 18727.1501
//   12 in: z 17.401924; up 16.535898, 15.669873 (above the water); down 18.267949, 19.133975
//          Qh = Nq q 0.77: 24486.8100 | 23833.8758, 22911.3031 | 25139.7442, 25792.6783
//   14 in: z 14.803848; up 13.793485 (sand), 12.783122 (clay: 10800 x 1.05 = 11340); down 15.814211,
//          16.824573.  Qh = Nq q 1.05: 29387.7595 | 27223.6785, 11340 | 31551.8405, 32797.5280
// Means: tension 17603.5946 + 23743.9963 + 22650.4793 = 63998.0702;
//        compression 18352.6316 + 25139.7442 + 31245.7094 = 74738.0851; the 14-in mean 31245.71 exceeds
//        30000 and is truncated: 18352.6316 + 25139.7442 + 30000 = 73492.3757.
//   single: 17978.1131 + 24486.8100 + 29387.7595 = 71852.6826.
class ReviewInclinedTension : public ReviewCapacity, public ::testing::WithParamInterface<CapacityFigure> {};

TEST_P(ReviewInclinedTension, ThreeHelicesAt60Degrees)
{
    inclinedTensionAnchor();
    const CapacityFigure c = GetParam();
    EXPECT_NEAR(anchorcapacity(job.ctx, 20, c.action, 0), c.pounds, 1e-6) << c.action;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewInclinedTension,
    ::testing::Values(CapacityFigure{"TENSION", 63998.07023216377},
                      CapacityFigure{"TENSION TRUNCATE", 63998.07023216377}, // no mean above 30000
                      CapacityFigure{"COMPRESSION", 74738.08510978134},
                      CapacityFigure{"COMPRESSION TRUNCATE", 73492.37574240552},
                      CapacityFigure{"SINGLE", 71852.6825944399},
                      CapacityFigure{"TENSION PLATE 3", 22650.479341707265},  // (29387.76 + 27223.68 + 11340)/3
                      CapacityFigure{"COMPRESSION PLATE TRUNCATE 3", 30000},
                      CapacityFigure{"SINGLE PLATE TORQUE 3", 29387.75951992368},
                      CapacityFigure{"TENSION PLATE 4", 0}), // no fourth helix
    namedBy([](const CapacityFigure& c) { return c.action; }));

// Vertical pile, tip 16 ft: helices at 15.5 (8 in), 13.5 (10 in), 11 (12 in) and 8 ft (12 in).
//   8 in:  z 15.5 sand: 1730 x Nq x 0.34 = 9998.8618; up 14.8333, 14.1667; down 16.1667, 16.8333
//          (below water): 10401.1281, 10623.0682.  Tension mean 9536.4867, compression 10341.0194.
//   10 in: z 13.5: 1490 Nq 0.53 = 13424.1774; up 12.6667, 11.8333 clay: 10800 x 0.53 = 5724 each;
//          down 14.3333, 15.1667: 14325.1289, 15226.0804. Means 8290.7258 | 14325.1289.
//   12 in: z 11 clay 8316; up 10, 9: 8316; down 12 (clay) 8316 and 13 - on the boundary, so the sand
//          layer: 1430 Nq 0.77 = 18717.6925. Means 8316 | 11783.2308.
//   12 in: z 8, all points in clay: 8316 in every mode.
//   TENSION 9536.4867 + 8290.7258 + 8316 + 8316 = 34459.2125
//   COMPRESSION 10341.0194 + 14325.1289 + 11783.2308 + 8316 = 44765.3791 (no mean above 40000 or 30000)
//   SINGLE 9998.8618 + 13424.1774 + 8316 + 8316 = 40055.0392
// With an overburden correction at 12 ft every point deeper than 12 ft takes q = 12 x 110 = 1320 psf
// with the parameters of its own layer: sand points 1320 Nq Ah (8 in 7629.1893, 10 in 11892.5598,
// 12 in 17277.8700), clay points unchanged.
//   COMPRESSION 7629.1893 + 11892.5598 + (8316 + 8316 + 17277.8700)/3 + 8316 = 39141.0392
//   TENSION 7629.1893 + (11892.5598 + 5724 + 5724)/3 + 8316 + 8316 = 32041.3759
//   SINGLE 7629.1893 + 11892.5598 + 8316 + 8316 = 36153.7492
struct PileFigure {
    const char* correction;
    const char* action;
    double pounds;
};

void PrintTo(const PileFigure& c, std::ostream* os) { *os << c.correction << " " << c.action; }

class ReviewCompressionPile : public ReviewCapacity, public ::testing::WithParamInterface<PileFigure> {};

TEST_P(ReviewCompressionPile, FourHelicesAcrossTheLayerBoundary)
{
    compressionPile();
    const PileFigure c = GetParam();
    job.setJobInfo("overburdencorrection", c.correction);
    EXPECT_NEAR(anchorcapacity(job.ctx, 16, c.action, 0), c.pounds, 1e-6) << c.correction << " " << c.action;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewCompressionPile,
    ::testing::Values(PileFigure{"None", "COMPRESSION", 44765.37908465591},
                      PileFigure{"None", "COMPRESSION TRUNCATE", 44765.37908465591},
                      PileFigure{"None", "TENSION", 34459.212467828125},
                      PileFigure{"None", "SINGLE", 40055.039179140666},
                      PileFigure{"None", "COMPRESSION PLATE 3", 11783.230819883343},
                      PileFigure{"None", "SINGLE PLATE TORQUE 2", 13424.17740022308},
                      PileFigure{"12", "COMPRESSION", 39141.03916628056},
                      PileFigure{"12", "TENSION", 32041.375949033987},
                      PileFigure{"12", "SINGLE", 36153.74917869594}),
    namedBy([](const PileFigure& c) { return caseName("correction", c.correction, c.action); }));

// Soil-nail helices 30 in apart on a vertical 30 ft nail: helix n at (n - 1) x 2.5 ft from the tip. The
// helix number is read from the last two characters of the action, so helix 12 stands 27.5 ft from the
// tip, at 2.5 ft depth (clay: 10800 x 0.34 = 3672, no 5-ft rule for soil nails); helix 2 at 27.5 ft depth
// (sand under water: q = 1790 + 57.6 x 11.5 = 2452.4).
TEST_F(ReviewCapacity, SoilNailHelixNumbersOfTwoDigits)
{
    job.setJobInfo("anchortype", "soilnail");
    job.setAnchor("anchorfamily", Value::null());
    job.setAnchor("extensionlength", 30);
    job.setAnchor("installangle", 90);
    job.setAnchor("datumdepth", 0);
    job.setAnchor("cpwidth1", 8);
    job.setAnchor("cpdistance1", Value::null());
    EXPECT_NEAR(anchorcapacity(job.ctx, 30, "SINGLE PLATE TORQUE 12", 0), 3672, 1e-6);
    EXPECT_NEAR(anchorcapacity(job.ctx, 30, "SINGLE PLATE TRUNCATE 12", 0), 3672, 1e-6);
    EXPECT_NEAR(anchorcapacity(job.ctx, 30, "TENSION PLATE 12", 0), 3672, 1e-6); // points 2.5, 1.83, 1.17: clay
    EXPECT_NEAR(anchorcapacity(job.ctx, 30, "SINGLE PLATE TORQUE 2", 0), kNqSand * 2452.4 * 0.34, 1e-6);
}

TEST_F(ReviewCapacity, SandBearingFactorFromThe32DegreeAngle)
{
    compressionPile();
    // helix 1 alone at 15.5 ft in sand: 1730 x Nq x 0.34
    EXPECT_NEAR(anchorcapacity(job.ctx, 16, "SINGLE PLATE 1", 0), 1730 * kNqSand * 0.34, 1e-6);
}

// ---------------------------------------------------------------------------------------------------
// Shaft friction on two layers: clay 0-8 ft (115 pcf, c 800 psf, phi 0, bond 400 psf), sand from 8 ft
// (125 pcf, c 0, phi 34, bond 900 psf); water table 12 ft. Anchor 25 ft long at 70 degrees: tip depth
// T = 25 sin 70 = 23.4923 ft. Section 2 at 14 ft from the tip, 14 in: lower end Int(10 x 11 x 0.9396926)
// /10 = 10.3 ft. Section 1 at 4 ft, 10 in: lower end Int(10 x 21 x 0.9396926)/10 = 19.7 ft.
// Segments:
//   0-8     clay, 14 in, g 115,  m = 115 x 8/2 = 460,          p 920,    As = 8 pi 14/12   = 29.321532
//   8-10.3  sand, 14 in, g 125,  m = 920 + 125 x 1.15 = 1063.75, p 1207.5, As = 2.3 pi 14/12 = 8.429940
//   10.3-12 sand, 10 in, g 125,  m = 1207.5 + 106.25 = 1313.75,  p 1420,   As = 1.7 pi 10/12 = 4.450590
//   12-19.7 sand, 10 in, g 62.6, m = 1420 + 62.6 x 3.85 = 1661.01,        As = 7.7 pi 10/12 = 20.158553
// Q = f As / sin 70 (/1000 for psf).

struct FrictionRowFigure {
    double colc, cold, cole; // segment top, bottom, effective unit weight
    double colf;             // mid-segment stress, down to 0.1
    Value colg;              // cohesion (ksf for Alpha)
    Value coli;              // delta / bond / cohesion bond
    Value colk;              // adhesion factor / unit friction
    double coll;             // side area (Alpha) or diameter
    double colm;             // capacity, kips to 0.1 half up
};

struct FrictionFigure {
    const char* label;
    const char* method;
    const char* material;
    double total;
    std::vector<FrictionRowFigure> rows;
};

void PrintTo(const FrictionFigure& c, std::ostream* os) { *os << c.label; }

class ReviewFriction : public ::testing::TestWithParam<FrictionFigure> {
protected:
    JobFixture job;

    void SetUp() override
    {
        job.setAnchor("extensionlength", 25);
        job.setAnchor("installangle", 70);
        job.setAnchor("datumdepth", 0);
        job.setAnchor("discdistance1", 4);
        job.setAnchor("discwidth1", 10);
        job.setAnchor("discdistance2", 14);
        job.setAnchor("discwidth2", 14);
        job.setJobInfo("watertable", "12");
        job.setJobInfo("noloadzone", 0);
        job.setJobInfo("overburdencorrection", "None");
        job.addSoilLayer(0, {{"soiltype", "Clay"}, {"gamma", "115"}, {"c", "800"}, {"phi", "0"}, {"adhesion", "400"}});
        job.addSoilLayer(8, {{"soiltype", "Sand"}, {"gamma", "125"}, {"c", "0"}, {"phi", "34"}, {"adhesion", "900"}});
        job.requerySoil();
    }

    std::vector<std::vector<Value>> report3Rows()
    {
        std::vector<std::vector<Value>> out;
        auto& rs = job.ctx.report3();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            std::vector<Value> r;
            for (char c = 'b'; c <= 'm'; ++c)
                r.push_back(rs.field(QStringLiteral("col") + QChar(c)));
            out.push_back(r);
        }
        return out;
    }
};

void expectColumn(const Value& actual, const Value& expected, const char* what, size_t row)
{
    if (expected.isNull()) {
        EXPECT_TRUE(actual.isNull()) << what << " row " << row << " holds " << actual.toText().toStdString();
    } else {
        EXPECT_NEAR(actual.leadingNumber(), expected.leadingNumber(), 1e-9) << what << " row " << row;
    }
}

TEST_P(ReviewFriction, EachMethodAcrossTheWaterTable)
{
    const FrictionFigure f = GetParam();
    job.setAnchor("method", f.method);
    job.setAnchor("frictionmaterial", f.material);
    EXPECT_NEAR(anchorfriction(job.ctx, 1, "", ""), f.total, 1e-9) << f.label;
    const auto rows = report3Rows();
    ASSERT_EQ(rows.size(), f.rows.size()) << f.label;
    const bool alpha = QString(f.method) == "0";
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        const FrictionRowFigure& e = f.rows[i];
        auto col = [&](char c) -> const Value& { return r[size_t(c - 'b')]; };
        EXPECT_EQ(col('b').toText(), i == 0 ? "CLAY" : "SAND") << f.label;
        if (!alpha) { // what the Alpha row holds in these three columns is the program's own choice
            expectColumn(col('c'), e.colc, "colc", i);
            expectColumn(col('d'), e.cold, "cold", i);
            expectColumn(col('e'), e.cole, "cole", i);
        }
        expectColumn(col('f'), e.colf, "colf", i);
        expectColumn(col('g'), e.colg, "colg", i);
        expectColumn(col('i'), e.coli, "coli", i);
        expectColumn(col('k'), e.colk, "colk", i);
        expectColumn(col('l'), e.coll, "coll", i);
        expectColumn(col('m'), e.colm, "colm", i);
    }
}

const Value N = Value::null();

INSTANTIATE_TEST_SUITE_P(
    Methods, ReviewFriction,
    ::testing::Values(
        // Alpha. Clay: delta Int(0) = 0, K0 = 1, ck 0.8, alpha 1.25 - 0.4 = 0.85: f = 0.68 ksf,
        // Q = 0.68 x 29.321532 / 0.9396926 = 21.218259. Sand: delta 22, K0 = 1 - sin 34 = 0.440807,
        // alpha 1: f = 0.440807 x m/1000 x tan 22 = 0.189451, 0.233976, 0.295822 ksf;
        // Q = 1.699560, 1.108160, 6.346056. Total 30.372036.
        FrictionFigure{"Alpha", "0", "CONCRETE", 30.372035590367528,
                       {{0, 0, 0, 460, 0.8, 0, 0.85, 29.3, 21.2},
                        {0, 0, 0, 1063.7, 0, 22, 1, 8.4, 1.7},
                        {0, 0, 0, 1313.7, 0, 22, 1, 4.4, 1.1},
                        {0, 0, 0, 1661.0, 0, 22, 1, 20.1, 6.3}}},
        // Gouvenot (concrete). Clay: f = min(800, 2048) = 800, Q = 800 x 29.321532 / 0.9396926 / 1000 =
        // 24.962658. Sand: f = m tan 34 = 717.5084, 886.1356, 1120.3654; Q = 6.436736, 4.196932,
        // 24.034397. Total 59.630723.
        FrictionFigure{"Gouvenot", "1", "CONCRETE", 59.63072328627938,
                       {{0, 8, 115, 460, 800, N, 800, 14, 25.0},
                        {8, 10.3, 125, 1063.7, 0, N, 717.5, 14, 6.4},
                        {10.3, 12, 125, 1313.7, 0, N, 886.1, 10, 4.2},
                        {12, 19.7, 62.6, 1661.0, 0, N, 1120.3, 10, 24.0}}},
        // US Navy, concrete. Clay: c 800 > 750: b = 0.183 x 800 + 560 = 706.4, Q = 22.042027. Sand c 0:
        // b = 0.96 x 0 = 0 and f = m tan 34 as Gouvenot. Total 56.710092.
        FrictionFigure{"US Navy concrete", "2", "CONCRETE", 56.7100922978443,
                       {{0, 8, 115, 460, 800, 706, 706.4, 14, 22.0},
                        {8, 10.3, 125, 1063.7, 0, 0, 717.5, 14, 6.4},
                        {10.3, 12, 125, 1313.7, 0, 0, 886.1, 10, 4.2},
                        {12, 19.7, 62.6, 1661.0, 0, 0, 1120.3, 10, 24.0}}},
        // US Navy, steel. Clay: c 800 > 770: b = 0.0167 x 800 + 680 = 693.36, Q = 21.635136. Sand:
        // f = 0.75 m tan 34 = 538.1313, 664.6017, 840.2741; Q = 4.827552, 3.147699, 18.025798.
        // Total 47.636185.
        FrictionFigure{"US Navy steel", "2", "STEEL", 47.63618465573836,
                       {{0, 8, 115, 460, 800, 693, 693.3, 14, 21.6},
                        {8, 10.3, 125, 1063.7, 0, 0, 538.1, 14, 4.8},
                        {10.3, 12, 125, 1313.7, 0, 0, 664.6, 10, 3.1},
                        {12, 19.7, 62.6, 1661.0, 0, 0, 840.2, 10, 18.0}}},
        // User Defined: the bond values. Q = 400 x 29.321532 / 0.9396926 / 1000 = 12.481329; sand 900:
        // 8.073860, 4.262597, 19.307056. Total 44.124841.
        FrictionFigure{"User Defined", "3", "STEEL", 44.12484126491405,
                       {{0, 8, 115, 460, 800, 400, N, 14, 12.5},
                        {8, 10.3, 125, 1063.7, 0, 900, N, 14, 8.1},
                        {10.3, 12, 125, 1313.7, 0, 900, N, 10, 4.3},
                        {12, 19.7, 62.6, 1661.0, 0, 900, N, 10, 19.3}}}),
    namedBy([](const FrictionFigure& c) { return c.label; }));

// The same profile with a no-load zone down to 5 ft and a critical depth at 9 ft, US Navy steel. The cuts
// come in the order no-load, critical, water table, section end:
//   0-5      clay 14 in m 287.5 (bottom <= 5: capacity 0)                 p 575
//   5-8      clay 14 in m 575 + 115 x 1.5 = 747.5, As 10.995574, Q = 693.36 As / sin 70 / 1000 = 8.113176
//   8-9      sand 14 in m 920 + 62.5 = 982.5, p 1045 at the critical depth;
//            f = 0.75 x 982.5 tan 34 = 497.0285, As 3.665191, Q = 1.938617
//   9-10.3   sand 14 in m stays 1045: f = 528.6461, As 4.764749, Q = 2.680521
//   10.3-12  sand 10 in m 1045, As 4.450590, Q = 2.503783
//   12-19.7  sand 10 in m 1045 (g 62.6 but the stress holds), As 20.158553, Q = 11.340666
// Total 26.576763.
TEST_F(ReviewFriction, NoLoadZoneAndCriticalDepthOnTheLayeredProfile)
{
    job.setAnchor("method", "2");
    job.setAnchor("frictionmaterial", "STEEL");
    job.setJobInfo("noloadzone", 5);
    job.setJobInfo("overburdencorrection", "9");
    EXPECT_NEAR(anchorfriction(job.ctx, 1, "", ""), 26.576763146116434, 1e-9);
    const auto rows = report3Rows();
    ASSERT_EQ(rows.size(), 6u);
    const double expected[6][5] = {
        // colc, cold, cole, colf, colm
        {0, 5, 115, 287.5, 0},      {5, 8, 115, 747.5, 8.1},     {8, 9, 125, 982.5, 1.9},
        {9, 10.3, 125, 1045, 2.7}, {10.3, 12, 125, 1045, 2.5}, {12, 19.7, 62.6, 1045, 11.3}};
    const char cols[5] = {'c', 'd', 'e', 'f', 'm'};
    for (size_t i = 0; i < 6; ++i)
        for (size_t j = 0; j < 5; ++j)
            EXPECT_NEAR(rows[i][size_t(cols[j] - 'b')].leadingNumber(), expected[i][j], 1e-9)
                << "row " << i << " col" << cols[j];
}

// A section end exactly on a layer top: the walk reaches the boundary without a cut, then cuts the next
// layer at its own top, which leaves a segment of no length with a row of capacity 0 for the layer below.
// Vertical 16 ft anchor, one 12-in section 3 ft from the tip: S = Int(10 x 13 x cos 0)/10 = 13, the sand
// top. Clay 0-13 by the bond rule: Q = 400 x 13 x pi x 12/12 / 1000 = 16.336282; sand 13-13: Q = 0.
TEST_F(ReviewFriction, SectionEndOnALayerTopGivesAnEmptySegment)
{
    job.setAnchor("method", "3");
    job.setAnchor("extensionlength", 16);
    job.setAnchor("installangle", 90);
    job.setAnchor("discdistance1", 3);
    job.setAnchor("discwidth1", 12);
    job.setAnchor("discdistance2", Value::null());
    job.setJobInfo("watertable", "None");
    auto& layers = job.ctx.soilLayers();
    layers.moveLast();
    layers.setAndUpdate("depth", 13);
    EXPECT_NEAR(anchorfriction(job.ctx, 1, "", ""), 400 * 13 * 3.1415927 / 1000, 1e-9);
    const auto rows = report3Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][size_t('c' - 'b')].leadingNumber(), 13);
    EXPECT_EQ(rows[1][size_t('d' - 'b')].leadingNumber(), 13);
    EXPECT_EQ(rows[1][size_t('m' - 'b')].leadingNumber(), 0);
}

} // namespace
