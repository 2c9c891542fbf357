#pragma once
// A job to run the engine on, made in a few lines: the shared fixture job (support/fixturejob.h) with its
// own program folder and JobContext, and the platform doubles installed for the test's lifetime.
//
//   JobFixture job;
//   job.setJobInfo("units", "Metric");
//   job.addSoilLayer(0, {{"soiltype", "Sand"}, {"phi", "30"}});
//   job.setAnchor("anchorfamily", job.seriesIndex("WJ 5"));
//   EXPECT_EQ(GetTorqueDivisor(job.ctx), 10);

#include "engine/jobcontext.h"
#include "platform/testdoubles.h"
#include "support/fixturejob.h"
#include "support/fixtures.h"
#include "support/readable.h"

#include <QString>
#include <stdexcept>

namespace dorvik::engine::testing {

// The members the builder binds, constructed before it.
struct JobFixtureParts {
    platform::ScopedTestServices services;
    dorvik::testing::TempProgramFolder folder;
    JobContext ctx;
};

struct JobFixture : JobFixtureParts, dorvik::testing::FixtureJob {
    QString jobFile;

    explicit JobFixture(const QString& name = QStringLiteral("test"))
        : FixtureJob(folder, ctx, name), jobFile(file())
    {
    }

    void requerySoil() { ctx.soilLayers().requery(); }

    void addProfilePoint(const Value& x, const Value& y) { addPoint(ctx.profiles(), x, y, x); }
    void addFaultPoint(const Value& x, const Value& y) { addPoint(ctx.faults(), x, y, x); }

    // Row position of a series in the shipped catalogue; throws when the catalogue has no such row.
    int seriesIndex(const QString& selection)
    {
        data::Recordset& rs = ctx.anchorFamily();
        int i = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i)
            if (rs.field(QStringLiteral("selection")).toText() == selection)
                return i;
        throw std::runtime_error("no such series in the catalogue: " + selection.toStdString());
    }

    // Adds a series row to the catalogue (after the shipped rows) and returns its index.
    int addSeries(const QString& selection)
    {
        data::Recordset& rs = ctx.anchorFamily();
        rs.addNew();
        rs.setField(QStringLiteral("selection"), selection);
        rs.update();
        return rs.recordCount() - 1;
    }
};

} // namespace dorvik::engine::testing
