// One anchor, one capacity: the result table, the capacity curve, the shotgun sweep and the user-load
// search compute the same anchor through the same engine, the first from the soil layers and the other
// three from the look-up lists, and must agree on its capacity at every length.
//
// The job: English tension job, soil typed by blow count as the soil grid fills it in (Clay N 8 from
// 0 ft, Sand N 20 from 8 ft, Sand N 35 from 18 ft), water table at 10 ft; anchor 1 of series "WJ 5"
// with the stock lead 10"-12"-14" (helices 0.5, 3 and 6 ft from the tip, three diameters apart),
// vertical, head at 0 ft, bearing only. With whole-foot layer tops and whole-foot tips, helices and
// their imaginary points stand exactly on a layer top at many lengths (at 22 ft the 12-in helix's second
// point is at 18 ft; at 24 ft the 14-in helix itself).

#include "engine/jobfixture.h"
#include "engine/soilcorrelations.h"
#include "run/curves.h"
#include "run/resulttable.h"
#include "shotgun/shotgunanalysis.h"
#include "userload/search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using dorvik::Value;
using dorvik::engine::testing::JobFixture;

namespace {

// A layer whose type and blow count are typed; the grid's column rule fills in the rest.
void addLayerByBlowCount(JobFixture& job, double top, const char* type, double N)
{
    std::map<QString, Value> fields{{QStringLiteral("SoilType"), Value(QString::fromLatin1(type))},
                                    {QStringLiteral("N"), Value(N)}};
    const dorvik::engine::soil::SoilLayerFields view{
        [&](const QString& f) {
            const auto it = fields.find(f);
            return it == fields.end() ? Value::null() : it->second;
        },
        [&](const QString& f, const Value& v) { fields[f] = v; }};
    dorvik::engine::soil::applyGridColumnEdit(QStringLiteral("SoilType"), view, job.ctx);
    auto& rs = job.ctx.soilLayers();
    rs.addNew();
    rs.setField(QStringLiteral("depth"), Value(top));
    for (const auto& [name, value] : fields)
        rs.setField(name, value);
    rs.update();
}

struct IssueJob : JobFixture {
    IssueJob()
    {
        setJobInfo("anchortype", "tension");
        setJobInfo("units", "English");
        setJobInfo("watertable", "10");
        setJobInfo("overburdencorrection", "None");
        setJobInfo("depthshown", 75);
        addLayerByBlowCount(*this, 0, "Clay", 8);
        addLayerByBlowCount(*this, 8, "Sand", 20);
        addLayerByBlowCount(*this, 18, "Sand", 35);
        requerySoil();
        setAnchorFields(1, {{"anchorfamily", seriesIndex("WJ 5")},
                            {"plategrade", 0},
                            {"platethickness", 0},
                            {"leadconfiguration", 2},
                            {"leadconfigurex", 2}, // "33": 10"-12"-14"
                            {"extensionlength", 23},
                            {"installangle", 90},
                            {"datumdepth", 0},
                            {"datumx", 0},
                            {"calculate", "0"}}); // bearing only
        ctx.mainWindow.userLoadInUse = false;
    }

    // The result table's total tension capacity of anchor 1 at length L, kips as the table shows it.
    double table(int L)
    {
        setAnchorFields(1, {{"extensionlength", L}});
        dorvik::run::buildResultTable(ctx);
        auto& plates = ctx.controls.Plates.recordset();
        plates.requery();
        for (plates.moveFirst(); !plates.eof(); plates.moveNext())
            if (plates.field(QStringLiteral("anchornumber")).toText() == QStringLiteral(" Tension (Qbt\\Qht)"))
                return plates.field(QStringLiteral("qh")).leadingNumber();
        ADD_FAILURE() << "no tension total at " << L;
        return 0;
    }
};

// Within 1 % of the table, beyond the 0.1 kip to which the table and the grids write their figures.
bool agrees(double figure, double table)
{
    return std::fabs(figure - table) <= 0.01 * table + 0.1 + 1e-9;
}

} // namespace

TEST(OneAnchorOneCapacity, TableCurveSweepAndSearchAgreeAtEveryLength)
{
    IssueJob job;
    constexpr int kFirst = 5;
    constexpr int kLast = 60;

    std::map<int, double> table;
    for (int L = kFirst; L <= kLast; ++L)
        table[L] = job.table(L);
    job.setAnchorFields(1, {{"extensionlength", 23}});

    // The capacity curve: tip depths 0, 1, ... 60 ft below the head at 0.
    dorvik::run::fillCurveLookupLists(job.ctx, kLast);
    const dorvik::run::CurveValues curve =
        dorvik::run::computeCurves(job.ctx, 0, kLast, 1, dorvik::run::CalculationMode{true, false}, Value());
    ASSERT_EQ(curve.capacity.size(), size_t(kLast + 1));

    // The shotgun sweep at 90 degrees over the same lengths.
    dorvik::shotgun::SweepPlan plan;
    plan.increment = 1;
    plan.start = kFirst;
    plan.end = kLast;
    plan.boxes = {0};
    plan.angles = {90};
    const dorvik::shotgun::SweepResult sweep = dorvik::shotgun::sweep(job.ctx, plan);
    std::map<int, double> swept;
    for (size_t i = 0; i < sweep.rows.size(); ++i)
        if (sweep.trials[i])
            swept[int(sweep.trials[i]->length)] = dorvik::leadingNumber(sweep.rows[i].at(2));
    ASSERT_EQ(swept.size(), size_t(kLast - kFirst + 1));

    // The user-load search for series "WJ 5" with the anchor's own configuration only.
    job.ctx.mainWindow.userLoadInUse = true;
    dorvik::userload::SearchRequest request;
    request.series = QStringLiteral("WJ 5");
    request.load = Value(1);
    request.safetyFactor = Value(2);
    request.checked = {QStringLiteral("33")};
    const dorvik::userload::UserLoadSearch search = dorvik::userload::runUserLoadSearch(job.ctx, request);
    ASSERT_EQ(search.end, dorvik::userload::SearchEnd::Searched);
    ASSERT_EQ(search.columns.size(), 1u);
    auto searched = [&](int L) {
        return dorvik::testing::storedField(job.folder.settingsDatabase(), "report2", "capacity01", L - 1).leadingNumber();
    };

    for (int L = kFirst; L <= kLast; ++L) {
        const double T = table[L];
        const double C = curve.capacity[size_t(L)] / 1000;
        const double S = swept[L];
        const double U = searched(L);
        EXPECT_TRUE(agrees(C, T) && agrees(S, T) && agrees(U, T))
            << "at " << L << " ft: table " << T << ", curve " << C << ", sweep " << S << ", search " << U;
    }
}
