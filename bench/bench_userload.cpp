// Speed of the user-load search: every series with every configuration the shipped catalogue prices
// for it checked, over the template's shown depth, for a tension anchor in a three-layer profile. Each
// search fills the look-up lists, computes two capacities per length and configuration and rewrites
// report2.

#include "engine/capacity.h"
#include "searchjob.h"
#include "userload/search.h"
#include "userload/series.h"

#include <benchmark/benchmark.h>

namespace {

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
    dorvik::userload::testing::fillSearchJob(job);
    std::vector<dorvik::userload::SearchRequest> requests;
    for (const QString& series : dorvik::userload::testing::kEverySeries)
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
    dorvik::userload::testing::fillSearchJob(job);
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
    dorvik::userload::testing::fillSearchJob(job);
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
