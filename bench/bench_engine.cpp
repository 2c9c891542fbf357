// The capacity curves of one anchor as the run draws them: a six-helix anchor, the tip every 0.1 ft
// down to 75 ft, the seven curve actions at each step and the shaft friction at each step, with the
// two look-up lists filled first and the friction-detail rows written once at the end.

#include "benchjob.h"
#include "engine/capacity.h"
#include "engine/friction.h"
#include "engine/jobcontext.h"
#include "engine/module1.h"
#include "platform/testdoubles.h"
#include "support/fixtures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

using namespace dorvik;
using namespace dorvik::engine;

namespace {

constexpr double kDeepest = 75.0; // ft
constexpr int kSteps = 750;       // every 0.1 ft

struct BenchJob {
    platform::ScopedTestServices services;
    dorvik::testing::TempProgramFolder folder;
    JobContext ctx;

    BenchJob()
    {
        const QString jobFile = folder.makeJob(QStringLiteral("bench"));
        ctx.controls.bindSettings(folder.settingsDatabase());
        ctx.controls.bindJob(jobFile);
        ctx.controls.bindCatalogue(folder.settingsDatabase());

        bench::fillBenchJob(ctx);
    }

    // The two look-up lists in the run's layouts: helix diameter (5 characters) then its distance
    // from the tip in feet; running overburden every 0.1 ft (8 characters) then the layer's position.
    void fillLists()
    {
        static const double helices[6][2] = {{8, 0}, {10, 3}, {12, 6}, {14, 9}, {14, 12}, {14, 15}};
        ctx.LstLeadAR.clear();
        for (int n = 0; n < 30; ++n) {
            const double d = n < 6 ? helices[n][0] : 0;
            const double e = n < 6 ? helices[n][1] : 0;
            ctx.LstLeadAR << numberToText(d).leftJustified(5, QLatin1Char(' ')) + numberToText(e);
        }
        data::Recordset& s = ctx.soilLayers();
        const double water = 12;
        ctx.LstSoilAr.clear();
        ctx.LstSoilAr << QStringLiteral("0       0");
        double q = 0;
        int layer = 0;
        for (int k = 1; k <= int(10 * (kDeepest + 5)); ++k) {
            const double depth = k / 10.0;
            while (layer + 1 < s.recordCount()) {
                s.setAbsolutePosition(layer + 1);
                if (s.field(QStringLiteral("depth")).leadingNumber() > depth)
                    break;
                ++layer;
            }
            s.setAbsolutePosition(layer);
            double gamma = UnitWeightFromJobUnits(ctx, s.field(QStringLiteral("gamma")).leadingNumber());
            if (depth >= water)
                gamma = std::max(0.0, gamma - 62.4);
            q += gamma / 10;
            ctx.LstSoilAr << numberToText(q, 7).leftJustified(8, QLatin1Char(' '), true) + QString::number(layer);
        }
    }
};

void BM_CapacityCurvesSixHelices(benchmark::State& state)
{
    BenchJob job;
    static const char* const actions[] = {"SINGLE GRAPH",         "TENSION GRAPH",          "COMPRESSION GRAPH",
                                          "SINGLE GRAPH TRUNCATE", "TENSION GRAPH TRUNCATE", "COMPRESSION GRAPH TRUNCATE",
                                          "SINGLE GRAPH TORQUE"};
    double checksum = 0;
    for (auto _ : state) {
        job.fillLists();
        job.ctx.PLOTTINGGRAPH = true;
        Report3Batch batch(job.ctx);
        for (int step = 1; step <= kSteps; ++step) {
            const double tip = step / 10.0;
            for (const char* action : actions)
                checksum += anchorcapacity(job.ctx, tip, QString::fromLatin1(action), 0);
            checksum += 1000 * anchorfriction(job.ctx, 1, tip, Value(""));
        }
        batch.finish();
        job.ctx.PLOTTINGGRAPH = false;
        benchmark::DoNotOptimize(checksum);
    }
    state.counters["calls"] = double(kSteps * 8);
}

BENCHMARK(BM_CapacityCurvesSixHelices)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
