// A helix, or one of its imaginary points, standing exactly on a layer's top lies in the layer below
// that top, whether the engine walks the soil layers (the result table) or reads the overburden list
// (the curves, the shotgun sweep, the user-load search): one anchor, one capacity. Figures worked by hand.
//
// The job: English tension job, no water table, no overburden correction; our own configuration "21":
// two 12-in helices (area 0.77 ft2, diameter 1 ft), at the tip and 3 ft above it; vertical anchor with
// its head at 0. Soil A from 0 ft: 100 pcf, Nq 10, c 0; soil B from 10 ft: 120 pcf, Nq 40, c 0. The
// overburden at z is 100 z psf above 10 ft and 1000 + 120 (z - 10) psf below, every tenth of a foot
// exactly, so the list and the layers give the same pressure at whole feet:
//   a point in A carries 10 x 0.77 x q = 7.7 q, a point in B 40 x 0.77 x q = 30.8 q.
// Tension averages the helix point and the points 1 and 2 ft above it; compression the points below.

#include "engine/capacity.h"
#include "engine/lookuplists.h"
#include "jobfixture.h"

#include <gtest/gtest.h>

using dorvik::Value;
using dorvik::engine::testing::JobFixture;

namespace {

struct TopCase {
    const char* name;
    const char* anchortype;
    double tip; // ft
    double capacity; // lb, by hand
};

class LayerTop : public ::testing::TestWithParam<TopCase> {
protected:
    JobFixture job;

    void SetUp() override
    {
        job.clearLeadConfigurations();
        job.addLeadConfiguration("21", "Test two", {{1, 12, 0}, {2, 12, 36}});
        job.setAnchorFields(1, {{"anchorfamily", job.seriesIndex("WJ 5")},
                                {"plategrade", 0},
                                {"platethickness", 0},
                                {"leadconfiguration", 1},
                                {"leadconfigurex", 0},
                                {"extensionlength", 20},
                                {"installangle", 90},
                                {"datumdepth", 0},
                                {"datumx", 0}});
        job.setJobInfo("anchortype", GetParam().anchortype);
        job.setJobInfo("watertable", "None");
        job.setJobInfo("overburdencorrection", "None");
        job.addSoilLayer(0, {{"soiltype", "Sand"}, {"gamma", "100"}, {"phi", "30"}, {"NQ", "10"}, {"c", "0"}, {"NC", "0"}});
        job.addSoilLayer(10, {{"soiltype", "Sand"}, {"gamma", "120"}, {"phi", "36"}, {"NQ", "40"}, {"c", "0"}, {"NC", "0"}});
        job.requerySoil();
    }
    QString action() const { return GetParam().anchortype == QStringLiteral("tension") ? "TENSION" : "COMPRESSION"; }
};

} // namespace

TEST_P(LayerTop, TheLayersAndTheListPutThePointInTheLowerLayer)
{
    const TopCase& c = GetParam();
    // The result table's way: the engine walks the layers.
    EXPECT_NEAR(dorvik::engine::anchorcapacity(job.ctx, c.tip, action(), 0), c.capacity, 1e-6);

    // The curves' way: the same anchor from the look-up lists.
    dorvik::engine::fillleadlist(job.ctx, "21");
    dorvik::engine::fillsoillist(job.ctx, 250);
    dorvik::engine::PlottingScope plotting(job.ctx);
    EXPECT_NEAR(dorvik::engine::anchorcapacity(job.ctx, c.tip, action() + " GRAPH", 0), c.capacity, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerTop,
    ::testing::Values(
        // Tip at 13 ft: helix 1 at 13, points 13, 12, 11 in B: 30.8 x (1360 + 1240 + 1120) / 3 = 38192.
        // Helix 2 exactly on B's top at 10 ft: 30.8 x 1000 = 30800 (in B), points 9 and 8 in A:
        // 7.7 x 900 = 6930 and 7.7 x 800 = 6160; (30800 + 6930 + 6160) / 3 = 14630. Sum 52822.
        // (Read in A, the helix point gave 7700 and the sum 45122.)
        TopCase{"HelixOnATop", "tension", 13, 52822},
        // Tip at 14 ft: helix 1 at 14: 30.8 x (1480 + 1360 + 1240) / 3 = 41888. Helix 2 at 11: 30.8 x 1120
        // = 34496; its first imaginary point exactly on B's top at 10 ft: 30800; the second at 9 ft in A:
        // 6930; (34496 + 30800 + 6930) / 3 = 24075.333. Sum 65963.333.
        TopCase{"ImaginaryPointOnATop", "tension", 14, 41888 + 72226.0 / 3},
        // Compression, tip at 9 ft: helix 1 at 9 in A: 6930; its first point below exactly on B's top
        // at 10 ft: 30800; the second at 11 ft: 34496; mean 72226 / 3. Helix 2 at 6, points 7 and 8, all
        // in A: 7.7 x (600 + 700 + 800) / 3 = 5390. Sum 29465.333.
        TopCase{"CompressionPointOnATop", "compression", 9, 5390 + 72226.0 / 3},
        // Between tenths nothing changes: tip at 13.5, helix 1 at 13.5: 30.8 x (1420 + 1300 + 1180) / 3
        // = 40040; helix 2 at 10.5 in B: 30.8 x 1060 = 32648, points 9.5 and 8.5 in A: 7.7 x 950 = 7315
        // and 7.7 x 850 = 6545; 46508 / 3 = 15502.667. Sum 55542.667.
        TopCase{"HelixBelowATop", "tension", 13.5, 40040 + 46508.0 / 3}),
    dorvik::testing::namedBy([](const TopCase& c) { return c.name; }));
