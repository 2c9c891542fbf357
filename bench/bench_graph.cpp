// Speed of the graph phase through the run driver: the three curves of one six-helix anchor with shaft
// friction over 75 ft, on a job window offscreen. The program draws a point every foot; the second
// benchmark asks for a point every 0.1 ft, the load of the engine's own curve benchmark.

#include "benchjob.h"
#include "jobwindow/activation.h"
#include "jobwindow/frmdocument.h"
#include "jobwindow/mainwindowlink.h"
#include "platform/testdoubles.h"
#include "run/graphphase.h"
#include "run/rundriver.h"
#include "support/application.h"
#include "support/fixtures.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace dorvik;

namespace {

struct GraphJob {
    platform::ScopedTestServices services;
    dorvik::testing::TempProgramFolder folder;
    jobwindow::RecordingMainWindowLink link;
    std::unique_ptr<jobwindow::frmdocument> window;

    GraphJob()
    {
        dorvik::testing::ensureApplication();
        window = std::make_unique<jobwindow::frmdocument>(&link);
        window->bindJob(folder.makeJob(QStringLiteral("bench")), folder.settingsDatabase());
        jobwindow::Form_Activate(*window);
        bench::fillBenchJob(window->job);
        window->refreshBoundControls();
    }
};

// The graph phase alone, timed inside a run of the driver (the table phase before it is not timed).
void timeGraphPhase(benchmark::State& state, double step)
{
    GraphJob job;
    qsizetype points = 0;
    run::ScopedRunPhases phases([&] {
        run::RunPhases p;
        p.graphPhase = [&](jobwindow::frmdocument& w, run::RunState& s) {
            s.curveStep = step;
            state.ResumeTiming();
            run::graphPhase(w, s);
            state.PauseTiming();
            points = w.LstGraphCap.size();
        };
        return p;
    }());
    for (auto _ : state) {
        state.PauseTiming();
        run::mnurun_click(*job.window, QStringLiteral("GRAPH"));
        state.ResumeTiming();
    }
    if (points < qsizetype(75 / step))
        state.SkipWithError("the curves were not computed");
    state.counters["points"] = double(points);
}

void BM_GraphPhaseEveryFoot(benchmark::State& state) { timeGraphPhase(state, 1); }
void BM_GraphPhaseEveryTenthFoot(benchmark::State& state) { timeGraphPhase(state, 0.1); }

BENCHMARK(BM_GraphPhaseEveryFoot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphPhaseEveryTenthFoot)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
