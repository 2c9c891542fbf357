// Speed of a full table run: eight complete anchors, six helices each, friction on, on a job made from
// the template. The run empties Plates and rebuilds it, as every Calculate does.

#include "engine/jobfixture.h"
#include "run/resulttable.h"

#include <benchmark/benchmark.h>

namespace {

void fillJob(dorvik::engine::testing::JobFixture& job)
{
    job.setJobInfo("anchortype", "compression");
    job.addSoilLayer(0, {{"soiltype", "Sand"}, {"phi", "32"}, {"gamma", "115"}});
    job.addSoilLayer(12, {{"soiltype", "Clay"}, {"phi", "0"}, {"c", "1500"}, {"gamma", "120"}, {"NC", "9"}});
    job.addSoilLayer(30, {{"soiltype", "Sand"}, {"phi", "36"}, {"gamma", "125"}});
    job.requerySoil();
    const int series = job.seriesIndex("WJ 5");
    for (int slot = 1; slot <= 8; ++slot) {
        job.selectAnchor(slot);
        job.setAnchor("anchorfamily", series);
        job.setAnchor("leadconfiguration", 5); // six helices
        job.setAnchor("leadconfigurex", 1);
        job.setAnchor("extensionlength", 20 + 2 * slot);
        job.setAnchor("installangle", 90);
        job.setAnchor("calculate", "2");
        job.setAnchor("method", "0");
        job.setAnchor("FRICTIONMATERIAL", "CONCRETE");
        job.setAnchor("discdistance1", 16);
        job.setAnchor("discwidth1", 6);
    }
    job.selectAnchor(1);
}

void BM_FullTableRun(benchmark::State& state)
{
    dorvik::engine::testing::JobFixture job;
    fillJob(job);
    for (auto _ : state) {
        const dorvik::run::TableResult r = dorvik::run::buildResultTable(job.ctx);
        benchmark::DoNotOptimize(r.anchorsWritten);
    }
    if (job.ctx.controls.Plates.recordset().recordCount() < 8 * 30)
        state.SkipWithError("the anchors were not all computed");
}
BENCHMARK(BM_FullTableRun)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
