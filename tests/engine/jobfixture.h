#pragma once
// A job to run the engine on, made in a few lines: a fresh program folder, a job copied from the shipped
// template, and a JobContext whose controls are bound to it and to the settings database, as the job
// window binds them. The template job is English, type "tension", with anchor slot 1 current and no soil
// layers, profile or failure-surface points. The platform doubles are installed for the test's lifetime.
//
//   JobFixture job;
//   job.setJobInfo("units", "Metric");
//   job.addSoilLayer(0, {{"soiltype", "Sand"}, {"phi", "30"}});
//   job.setAnchor("anchorfamily", job.seriesIndex("WJ 5"));
//   EXPECT_EQ(GetTorqueDivisor(job.ctx), 10);

#include "engine/jobcontext.h"
#include "platform/testdoubles.h"
#include "support/fixtures.h"
#include "support/readable.h"

#include <QString>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace dorvik::engine::testing {

struct JobFixture {
    platform::ScopedTestServices services;
    dorvik::testing::TempProgramFolder folder;
    QString jobFile;
    JobContext ctx;

    explicit JobFixture(const QString& name = QStringLiteral("test"))
    {
        jobFile = folder.makeJob(name);
        ctx.controls.bindSettings(folder.settingsDatabase());
        ctx.controls.bindJob(jobFile);
        ctx.controls.bindCatalogue(folder.settingsDatabase());
    }

    // The one JobInfo row.
    void setJobInfo(const QString& field, const Value& v)
    {
        data::Recordset& rs = ctx.jobInfo();
        rs.moveFirst();
        rs.setAndUpdate(field, v);
    }

    // A field of the current anchor (slot 1 unless the test moved Anchors).
    void setAnchor(const QString& field, const Value& v)
    {
        data::Recordset& rs = ctx.anchors();
        if (!rs.hasCurrent())
            rs.moveFirst();
        rs.setAndUpdate(field, v);
    }

    // Makes anchor slot `number` (1 to 8) the current anchor.
    void selectAnchor(int number)
    {
        ctx.anchors().moveFirst();
        ctx.anchors().setAbsolutePosition(number - 1);
    }

    // Appends a soil layer with its top `depth` (job length units) and further fields. The new row is
    // current and last: the recordset keeps the order of adding until requerySoil() reads the stored
    // order (ascending depth).
    void addSoilLayer(const Value& depth, std::initializer_list<std::pair<const char*, Value>> fields = {})
    {
        data::Recordset& rs = ctx.soilLayers();
        rs.addNew();
        rs.setField(QStringLiteral("depth"), depth);
        for (const auto& [name, value] : fields)
            rs.setField(QString::fromLatin1(name), value);
        rs.update();
    }
    void requerySoil() { ctx.soilLayers().requery(); }

    void addProfilePoint(const Value& x, const Value& y) { addPoint(ctx.profiles(), x, y); }
    void addFaultPoint(const Value& x, const Value& y) { addPoint(ctx.faults(), x, y); }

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

private:
    static void addPoint(data::Recordset& rs, const Value& x, const Value& y)
    {
        rs.addNew();
        rs.setField(QStringLiteral("x"), x);
        rs.setField(QStringLiteral("y"), y);
        rs.setField(QStringLiteral("xsort"), x);
        rs.update();
    }
};

} // namespace dorvik::engine::testing
