// One evaluation gives the capacity and the capacity truncated at the helix strength: the same figures
// as two calls with and without "TRUNCATE", for every mode, shallow and deep, with the strength biting;
// and with them the torque figure, as its own call gives it.

#include "engine/capacity.h"
#include "jobfixture.h"

#include <gtest/gtest.h>

using dorvik::Value;
using dorvik::engine::anchorcapacity;
using dorvik::engine::anchorcapacities;
using dorvik::engine::anchorcurvecapacities;
using dorvik::engine::testing::JobFixture;

TEST(CapacityPair, EqualsTheTwoCallsItReplaces)
{
    for (const char* type : {"tension", "compression", "tieback", "soilnail"}) {
        JobFixture job;
        job.setJobInfo("anchortype", type);
        job.addSoilLayer(0, {{"soiltype", "Clay"}, {"c", "1500"}, {"phi", "0"}, {"gamma", "118"}, {"NC", "9"}});
        job.addSoilLayer(12, {{"soiltype", "Sand"}, {"phi", "38"}, {"gamma", "125"}});
        job.requerySoil();
        job.setAnchor("anchorfamily", job.seriesIndex("WJ 1"));
        job.setAnchor("leadconfiguration", 5); // six helices up to 14 in
        job.setAnchor("leadconfigurex", 2);
        job.setAnchor("extensionlength", 30);
        job.setAnchor("installangle", 90);
        job.setAnchor("cpwidth1", 10); // the soil nail's helices
        bool bit = false;
        for (const char* action : {"TENSION GRAPH", "COMPRESSION GRAPH", "SINGLE GRAPH"})
            for (double depth : {3.0, 8.0, 20.0, 60.0}) {
                const auto both = anchorcapacities(job.ctx, depth, action, 0);
                EXPECT_EQ(both.full, anchorcapacity(job.ctx, depth, action, 0)) << type << " " << action << " " << depth;
                EXPECT_EQ(both.truncated, anchorcapacity(job.ctx, depth, QString(action) + " TRUNCATE", 0))
                    << type << " " << action << " " << depth;
                bit = bit || both.truncated < both.full;
                // The curves' three figures at once: the pair and the torque figure.
                const auto all = anchorcurvecapacities(job.ctx, depth, action, "SINGLE GRAPH TORQUE", 0);
                EXPECT_EQ(all.full, both.full) << type << " " << action << " " << depth;
                EXPECT_EQ(all.truncated, both.truncated) << type << " " << action << " " << depth;
                EXPECT_EQ(all.torque, anchorcapacity(job.ctx, depth, "SINGLE GRAPH TORQUE", 0))
                    << type << " " << action << " " << depth;
            }
        EXPECT_TRUE(bit) << type << ": the helix strength never limited a capacity";
    }
}
