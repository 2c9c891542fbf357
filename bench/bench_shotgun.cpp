// Speed of one shotgun sweep as Calculate runs it: a six-helix friction anchor of 20 ft over the six
// default angles (60 to 85 degrees) and the default US range (11 to 36 ft by 3 ft), look-up lists
// filled first, the friction-detail rows written once at the end, and the trial rows into report4.

#include "engine/jobfixture.h"
#include "shotgun/shotgunanalysis.h"

#include <benchmark/benchmark.h>

namespace {

void fillJob(dorvik::engine::testing::JobFixture& job)
{
    job.setJobInfo("anchortype", "tension");
    job.setJobInfo("watertable", "12");
    job.addSoilLayer(0, {{"soiltype", "Sand"}, {"phi", "32"}, {"gamma", "115"}, {"NQ", "20"}});
    job.addSoilLayer(12, {{"soiltype", "Clay"}, {"phi", "0"}, {"c", "1500"}, {"gamma", "120"}, {"NC", "9"}});
    job.addSoilLayer(30, {{"soiltype", "Sand"}, {"phi", "36"}, {"gamma", "125"}, {"NQ", "40"}});
    job.requerySoil();
    job.setAnchorFields(1, {{"anchorfamily", job.seriesIndex("WJ 5")},
                            {"leadconfiguration", 5}, // six helices
                            {"leadconfigurex", 1},
                            {"extensionlength", 20},
                            {"installangle", 75},
                            {"calculate", "2"},
                            {"method", "0"},
                            {"FRICTIONMATERIAL", "CONCRETE"},
                            {"discdistance1", 16},
                            {"discwidth1", 6}});
}

void BM_ShotgunSweep(benchmark::State& state)
{
    dorvik::engine::testing::JobFixture job;
    fillJob(job);
    dorvik::data::DataControl report4{"report4"};
    report4.setDatabaseName(job.folder.settingsDatabase());
    report4.refresh();
    size_t rows = 0;
    for (auto _ : state) {
        dorvik::shotgun::ShotgunInputs inputs;
        const dorvik::shotgun::SweepPlan plan = dorvik::shotgun::planSweep(job.ctx, inputs);
        const dorvik::shotgun::SweepResult result = dorvik::shotgun::sweep(job.ctx, plan);
        dorvik::shotgun::writeReport4(report4.recordset(), result);
        rows = result.rows.size();
    }
    if (rows != 6 * 11)
        state.SkipWithError("the sweep did not give six angles of nine lengths");
    state.counters["trials"] = 6 * 9;
}
BENCHMARK(BM_ShotgunSweep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
