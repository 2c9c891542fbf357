// The soil-profile check: its six checks in order, their messages and titles, silence for any action but
// "DOTELL", and the soil-layer row left current afterwards.

#include "engine/testsoil.h"
#include "jobfixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dorvik;
using namespace dorvik::engine;
using dorvik::engine::testing::JobFixture;

namespace {

// Serves both startPos and endPos. Real rows count from 0, so -1 cannot collide with one.
constexpr int kAtEnd = -1; // start with the soil recordset past its last row

// One run of TESTSOIL: the job to build, the row to start on, and the result, message and final
// row expected. Positions are zero-based.
struct SoilCase {
    const char* name;
    Value anchortype;
    std::vector<Value> layers;  // tops in job length units, in recordset order
    // When false, the rows stay in the order they were added, which lets a case place equal depths
    // apart from each other.
    bool storedOrder;           // reread the layers in stored (ascending depth) order
    std::vector<Value> profileY;
    int faultPoints;
    int startPos;               // soil row current before the call
    const char* action;
    const char* result;
    const char* message;        // nullptr: no message shown
    const char* title;
    int endPos;                 // soil row current afterwards
    // Stands last with a default so that only the metric rows need to name it.
    const char* units = "English";
};

const Value Tension("tension");
const Value Tieback("tieback");
const Value SoilNail("soilnail");

} // namespace

TEST(TestSoil, ChecksMessagesAndCursor)
{
    const char* run = "Run validation";
    // With a profile, the first layer's top must not be greater than the smallest profile y. For y
    // = {1, -2} the limit is -2: a top at -1 fails, while for {-2, 1} a top at -3 passes. Numbers
    // in the messages carry a leading space unless negative and drop a zero before the point,
    // hence "of-2", "of .5" and two spaces in "at  5". A failure leaves the offending row current:
    // for {0, 5, 5} that is row 2, the second of the pair. A pass restores the starting row, or
    // the first row if there was none.
    const std::vector<SoilCase> cases{
        {"no layers", Tension, {}, true, {}, 0, 0, "DOTELL", "FAIL", "Please enter soil profile first", "error", kAtEnd},
        {"tieback with one failure point", Tieback, {0, 5}, true, {}, 1, 1, "DOTELL", "FAIL",
         "Tiebacks require a failure surface", "error", 1},
        {"soil nail needs no failure surface", SoilNail, {0, 5}, true, {}, 0, 0, "DOTELL", "PASS", nullptr, nullptr, 0},
        {"capital Tieback is not a tieback", Value("Tieback"), {3, 5}, true, {}, 0, 1, "DOTELL", "FAIL",
         "First soil layer must be at 0", run, 0},
        {"tension job starting at 2", Tension, {2, 5}, true, {}, 0, 1, "DOTELL", "FAIL",
         "First soil layer must be at 0", run, 0},
        {"Null type skips checks 2 to 4", Value::null(), {2, 5}, true, {-5}, 0, 1, "DOTELL", "PASS", nullptr, nullptr, 1},
        {"tieback at 3 without profile", Tieback, {3, 8}, true, {}, 2, 0, "DOTELL", "PASS", nullptr, nullptr, 0},
        {"tieback above the profile", Tieback, {-3, 4}, true, {-2, 1}, 2, 1, "DOTELL", "PASS", nullptr, nullptr, 1},
        {"tieback below the highest profile point", Tieback, {-1, 4}, true, {1, -2}, 2, 1, "DOTELL", "FAIL",
         "First soil layer must be a minimum of-2 due to profile settings.", run, 0},
        {"soil nail below a profile at .5", SoilNail, {1, 4}, true, {3, Value("0.5")}, 0, 1, "DOTELL", "FAIL",
         "First soil layer must be a minimum of .5 due to profile settings.", run, 0},
        {"metric tieback compared in metres", Tieback, {-1.5, 4}, true, {-1.6, 2}, 2, 1, "DOTELL", "FAIL",
         "First soil layer must be a minimum of-1.6 due to profile settings.", run, 0, "Metric"},
        {"metric tension job at 0", Tension, {0, 4}, true, {}, 0, 1, "DOTELL", "PASS", nullptr, nullptr, 1, "Metric"},
        {"two layers at 5", Tension, {0, 5, 5}, true, {}, 0, 0, "DOTELL", "FAIL",
         "More than one soil layer at  5", run, 2},
        {"two layers at 2.5", Tension, {0, 2.5, 2.5, 7}, true, {}, 0, 3, "DOTELL", "FAIL",
         "More than one soil layer at  2.5", run, 2},
        {"two layers at .5", Tension, {0, 0.5, 0.5}, true, {}, 0, 0, "DOTELL", "FAIL",
         "More than one soil layer at  .5", run, 2},
        {"only neighbours are compared", Tension, {0, 5, 3, 5}, false, {}, 0, 2, "DOTELL", "PASS", nullptr, nullptr, 2},
        {"third row stays current", Tension, {0, 5, 10, 15}, true, {}, 0, 2, "DOTELL", "PASS", nullptr, nullptr, 2},
        {"past the last row comes back on the first", Tension, {0, 5, 10}, true, {}, 0, kAtEnd, "DOTELL", "PASS",
         nullptr, nullptr, 0},
        {"silent without DOTELL", Tension, {0, 5, 5}, true, {}, 0, 0, "", "FAIL", nullptr, nullptr, 2},
        {"action compared exactly", Tension, {2}, true, {}, 0, 0, "dotell", "FAIL", nullptr, nullptr, 0},
    };

    for (const SoilCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new job for each case keeps the recorded messages and soil rows of one case out of the
        // next.
        JobFixture job;
        job.setJobInfo("units", c.units);
        job.setJobInfo("anchortype", c.anchortype);
        for (const Value& depth : c.layers)
            job.addSoilLayer(depth, {{"soiltype", "Sand"}});
        // Rereading also moves the cursor, so it has to come before the start position is set
        // below.
        if (c.storedOrder)
            job.requerySoil();
        // The points get x = 0, 10, 20 and so on; the expected results differ only by their y
        // values.
        for (size_t i = 0; i < c.profileY.size(); ++i)
            job.addProfilePoint(Value(int(i) * 10), c.profileY[i]);
        // Two points are enough for a tieback to pass the failure-surface check, and one is not;
        // the cases use both counts.
        for (int i = 0; i < c.faultPoints; ++i)
            job.addFaultPoint(Value(i * 10), Value(i + 5));

        data::Recordset& soils = job.ctx.soilLayers();
        // Stepping on from the last row leaves no current row. A job without layers has no row to
        // select, so it skips the positioning below.
        if (c.startPos == kAtEnd) {
            soils.moveLast();
            soils.moveNext();
        } else if (soils.recordCount() > 0) {
            soils.setAbsolutePosition(c.startPos);
        }

        EXPECT_EQ(TESTSOIL(job.ctx, c.action), c.result);

        const auto& shown = job.services.messages.shown;
        if (c.message) {
            // An ASSERT, because shown[0] is read next and would be out of bounds on an empty
            // list. It ends the whole test, so later cases do not run after such a failure.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, c.message);
            EXPECT_EQ(shown[0].title, c.title);
            EXPECT_EQ(shown[0].buttons, platform::Buttons::Ok);
        } else {
            EXPECT_TRUE(shown.empty());
        }
        // Past the end there is no position to compare, so only the absence of a current row is
        // checked.
        if (c.endPos == kAtEnd)
            EXPECT_FALSE(soils.hasCurrent());
        else
            EXPECT_EQ(soils.absolutePosition(), c.endPos);
    }
}

TEST(TestSoil, ARowJustDeletedLeavesTheFirstRowCurrent)
{
    JobFixture job;
    for (int depth : {0, 5, 10})
        job.addSoilLayer(depth, {{"soiltype", "Clay"}});
    job.requerySoil();
    job.ctx.soilLayers().setAbsolutePosition(1);
    // Removes the layer at 5 while it is current. The layers at 0 and 10 remain and still form a
    // valid profile, so the check passes, but the starting row no longer exists to be restored.
    job.ctx.soilLayers().deleteRecord();
    EXPECT_EQ(TESTSOIL(job.ctx, "DOTELL"), "PASS");
    EXPECT_EQ(job.ctx.soilLayers().absolutePosition(), 0);
}

// A layer without a soil type would count as no soil at all (no friction, no helix capacity): the run
// is refused and told the layer's depth, and the grid is left on that layer.
TEST(TestSoil, ALayerWithoutASoilTypeIsRefusedByItsDepth)
{
    // One run with a soil type for each of three fixed layers. The depths are valid in themselves,
    // so a failure can come only from a type.
    struct TypeCase {
        const char* name;
        std::vector<Value> types; // of the layers at 0, 12 and 30
        const char* action;
        const char* result;
        const char* message;
        int endPos;
    };
    const Value none = Value::null();
    // Null, blank and unknown names all give the same message. "2-Sand Fill" passes, so a type
    // need not be a bare family name. The expected row is the index of the first bad layer, such
    // as 2 for the one at 30.
    const std::vector<TypeCase> cases{
        {"every layer typed", {"Sand", "Clay", "2-Sand Fill"}, "DOTELL", "PASS", nullptr, 0},
        {"types in any letter case", {"SAND", "clay", "organics"}, "DOTELL", "PASS", nullptr, 0},
        {"no type at 30", {"Sand", "Clay", none}, "DOTELL", "FAIL", "No soil type for the soil layer at  30", 2},
        {"blank type at 12", {"Sand", Value(""), "Sand"}, "DOTELL", "FAIL", "No soil type for the soil layer at  12", 1},
        {"a name no family has", {Value("Loam"), "Clay", "Sand"}, "DOTELL", "FAIL", "No soil type for the soil layer at  0", 0},
        {"silent without DOTELL", {"Sand", "Clay", none}, "", "FAIL", nullptr, 2},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        JobFixture job;
        job.setJobInfo("anchortype", Tension);
        // Must hold at least as many depths as a case has types, since the loop below indexes both
        // with i.
        const int depths[] = {0, 12, 30};
        for (size_t i = 0; i < c.types.size(); ++i)
            job.addSoilLayer(depths[i], {{"soiltype", c.types[i]}});
        job.requerySoil();
        // Starting on row 0 makes the final position telling: a pass must end on 0 again, while a
        // missing type at 12 or 30 must have moved the cursor to 1 or 2.
        job.ctx.soilLayers().moveFirst();

        EXPECT_EQ(TESTSOIL(job.ctx, c.action), c.result);
        const auto& shown = job.services.messages.shown;
        if (c.message) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, c.message);
            EXPECT_EQ(shown[0].title, "Run validation");
        } else {
            EXPECT_TRUE(shown.empty());
        }
        EXPECT_EQ(job.ctx.soilLayers().absolutePosition(), c.endPos);
    }
}
