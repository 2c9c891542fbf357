// Speed of the graph phase through the run driver: the three curves of one six-helix anchor with shaft
// friction over 75 ft, on a job window offscreen. The program draws a point every foot; the second
// benchmark asks for a point every 0.1 ft, the load of the engine's own curve benchmark.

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
        engine::JobContext& job = window->job;
        job.jobInfo().moveFirst();
        job.jobInfo().setAndUpdate(QStringLiteral("watertable"), Value("12"));
        job.jobInfo().setAndUpdate(QStringLiteral("depthshown"), Value(75));
        data::Recordset& a = job.anchors();
        a.moveFirst();
        a.edit();
        a.setField(QStringLiteral("anchorfamily"), 2);      // "WJ 5"
        a.setField(QStringLiteral("plategrade"), 1);
        a.setField(QStringLiteral("leadconfiguration"), 5); // six helices
        a.setField(QStringLiteral("leadconfigurex"), 0);
        a.setField(QStringLiteral("extensionlength"), 75);
        a.setField(QStringLiteral("installangle"), 90);
        a.setField(QStringLiteral("calculate"), Value("2"));
        a.setField(QStringLiteral("method"), Value("2"));
        a.setField(QStringLiteral("frictionmaterial"), Value("CONCRETE"));
        a.setField(QStringLiteral("discdistance1"), 12);
        a.setField(QStringLiteral("discwidth1"), 12);
        a.setField(QStringLiteral("discdistance2"), 30);
        a.setField(QStringLiteral("discwidth2"), 16);
        a.update();
        data::Recordset& s = job.soilLayers();
        const struct {
            double depth;
            const char* type;
            const char* c;
            const char* phi;
            const char* gamma;
        } layers[] = {{0, "Clay", "800", "0", "115"},
                      {8, "Sand", "0", "32", "120"},
                      {25, "Mixed", "300", "26", "118"},
                      {45, "Clay", "1600", "0", "125"}};
        for (const auto& l : layers) {
            s.addNew();
            s.setField(QStringLiteral("depth"), l.depth);
            s.setField(QStringLiteral("soiltype"), Value(l.type));
            s.setField(QStringLiteral("c"), Value(l.c));
            s.setField(QStringLiteral("phi"), Value(l.phi));
            s.setField(QStringLiteral("gamma"), Value(l.gamma));
            s.setField(QStringLiteral("NC"), Value("9"));
            s.setField(QStringLiteral("adhesion"), Value("400"));
            s.update();
        }
        s.requery();
        job.anchors().moveFirst();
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
