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
#include <initializer_list>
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

    // The test's own lead configurations in place of the shipped ones, so that figures do not depend
    // on the shipped catalogue: a caption row (its key written with blanks around it, which readers
    // trim) and one row per helix (diameter and distance from the tip in inches).
    struct HelixRow {
        int number;
        double width;
        double fromEnd;
    };
    void clearLeadConfigurations()
    {
        data::Recordset& lead = ctx.leadConfiguration();
        lead.connection().exec("DELETE FROM LeadConfiguration");
        lead.requery();
    }
    void addLeadConfiguration(const char* key, const char* caption, std::initializer_list<HelixRow> helices)
    {
        data::Recordset& lead = ctx.leadConfiguration();
        lead.addNew();
        lead.setField("selection", caption);
        lead.setField("menulevel", QString(" ") + key + " ");
        lead.update();
        for (const HelixRow& h : helices) {
            lead.addNew();
            lead.setField("menulevel", key);
            lead.setField("platenumber", h.number);
            lead.setField("platewidth", h.width);
            lead.setField("platefromend", h.fromEnd);
            lead.update();
        }
    }
};

} // namespace dorvik::engine::testing
