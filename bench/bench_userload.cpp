// Speed of the user-load search: every series with every configuration the shipped catalogue prices
// for it checked, over the template's shown depth, for a tension anchor in a three-layer profile. Each
// search fills the look-up lists, computes two capacities per length and configuration and rewrites
// report2.

#include "engine/capacity.h"
#include "engine/jobfixture.h"
#include "userload/search.h"
#include "userload/series.h"

#include <benchmark/benchmark.h>

namespace {

const QStringList kAllSeries = {"WJ 1", "WJ 2", "WJ 3", "WJ 4", "WJ 5", "WJ 6",
                                "WJ 7", "ZQ 1.1", "ZQ 1.2", "ZQ 1.3", "ZQ 2.1", "ZQ 3.1"};

void fillJob(dorvik::engine::testing::JobFixture& job)
{
    job.setJobInfo("anchortype", "tension");
    job.setJobInfo("depthshown", 75);
    job.addSoilLayer(0, {{"soiltype", "Sand"}, {"phi", "32"}, {"gamma", "115"}});
    job.addSoilLayer(12, {{"soiltype", "Clay"}, {"phi", "0"}, {"c", "1500"}, {"gamma", "120"}, {"NC", "9"}});
    job.addSoilLayer(30, {{"soiltype", "Sand"}, {"phi", "36"}, {"gamma", "125"}});
    job.requerySoil();
    job.setAnchor("anchorfamily", job.seriesIndex("WJ 5"));
    job.setAnchor("leadconfiguration", 2);
    job.setAnchor("leadconfigurex", 0);
    job.setAnchor("extensionlength", 20);
    job.setAnchor("installangle", 75);
    job.setAnchor("datumdepth", 2);
    job.ctx.mainWindow.userLoadInUse = true;
}

dorvik::userload::SearchRequest request(dorvik::engine::JobContext& ctx, const QString& series)
{
    dorvik::userload::SearchRequest r;
    r.series = series;
    r.load = "20";
    r.safetyFactor = "2";
    for (const dorvik::userload::Configuration& c : dorvik::userload::pricedConfigurations(ctx, series))
        r.checked << c.code;
    return r;
}

void searchEverySeries(benchmark::State& state, dorvik::engine::testing::JobFixture& job)
{
    fillJob(job);
    std::vector<dorvik::userload::SearchRequest> requests;
    for (const QString& series : kAllSeries)
        requests.push_back(request(job.ctx, series));
    size_t lines = 0;
    for (auto _ : state) {
        lines = 0;
        for (const dorvik::userload::SearchRequest& r : requests)
            lines += dorvik::userload::runUserLoadSearch(job.ctx, r).lines.size();
        benchmark::DoNotOptimize(lines);
    }
    if (lines == 0)
        state.SkipWithError("no configuration carried the load");
    state.counters["lines"] = double(lines);
}

void BM_UserLoadSearchEverySeries(benchmark::State& state)
{
    dorvik::engine::testing::JobFixture job;
    searchEverySeries(state, job);
}
BENCHMARK(BM_UserLoadSearchEverySeries)->Unit(benchmark::kMillisecond);

// The same with the program folder in memory (/dev/shm): the search's own work, without the disk
// flushes of the twelve report2 commits that the figure above includes.
void BM_UserLoadSearchEverySeriesFolderInMemory(benchmark::State& state)
{
    const QByteArray temporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/dev/shm");
    dorvik::engine::testing::JobFixture job;
    if (temporary.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", temporary);
    searchEverySeries(state, job);
}
BENCHMARK(BM_UserLoadSearchEverySeriesFolderInMemory)->Unit(benchmark::kMillisecond);

void BM_UserLoadSearchOneSeries(benchmark::State& state)
{
    dorvik::engine::testing::JobFixture job;
    fillJob(job);
    const dorvik::userload::SearchRequest r = request(job.ctx, "WJ 4");
    for (auto _ : state)
        benchmark::DoNotOptimize(dorvik::userload::runUserLoadSearch(job.ctx, r).lines.size());
    state.counters["configurations"] = double(r.checked.size());
}
BENCHMARK(BM_UserLoadSearchOneSeries)->Unit(benchmark::kMillisecond);

// One engine call of the sweep, for comparison: the bearing capacity at a trial length with the lists in force.
void BM_UserLoadCapacityCall(benchmark::State& state)
{
    dorvik::engine::testing::JobFixture job;
    fillJob(job);
    dorvik::userload::runUserLoadSearch(job.ctx, request(job.ctx, "WJ 4"));
    job.ctx.PLOTTINGGRAPH = true;
    int L = 0;
    for (auto _ : state) {
        L = L % 70 + 1;
        benchmark::DoNotOptimize(dorvik::engine::anchorcapacity(job.ctx, 2 + L * 0.96, state.range(0) ? "TENSION TRUNCATE" : "TENSION", 75));
    }
    job.ctx.PLOTTINGGRAPH = false;
}
BENCHMARK(BM_UserLoadCapacityCall)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
