#pragma once
// Fixture jobs for the calculation run: a JobFixture with the soil and anchor set-ups the run tests
// share, and the Plates rows read back from the job file.

#include "engine/jobfixture.h"

#include <gtest/gtest.h>
#include "run/resulttable.h"
#include "run/tabletext.h"

#include <QString>
#include <ostream>
#include <vector>

namespace dorvik::run {
inline void PrintTo(const PlatesRow& r, std::ostream* os)
{
    auto put = [&](const char* name, const QString& s) {
        if (!s.isNull())
            *os << name << "=\"" << s.toStdString() << "\" ";
    };
    *os << "{ ";
    put("anchornumber", r.anchornumber);
    put("platedepth", r.platedepth);
    put("qh", r.qh);
    put("qt", r.qt);
    put("insttorque", r.insttorque);
    put("trunkedqt", r.trunkedqt);
    put("bcf", r.bcf);
    put("underline", r.underline);
    *os << "}";
}
} // namespace dorvik::run

namespace dorvik::run::testing {

struct RunJob : engine::testing::JobFixture {
    // One sand layer from the surface: unit weight 110 pcf (17.27 kN/m3 in a metric job), phi 30,
    // no cohesion, NQ 38.7 (so the bearing factor is not computed), bond value 500.
    void sand(const Value& gamma = Value("110"))
    {
        addSoilLayer(0, {{"soiltype", "Sand"}, {"phi", "30"}, {"gamma", gamma}, {"NQ", "38.7"},
                         {"adhesion", "500"}});
    }

    // A catalogue anchor in slot `slot`: series, helix key (e.g. "32" = three helices 8-10-12 in),
    // length and angle in job units, grade and thickness 0 (50 ksi, 3/8 in).
    void catalogueAnchor(int slot, const QString& series, const QString& key, const Value& length,
                         const Value& angle = Value(90))
    {
        selectAnchor(slot);
        setAnchor("anchorfamily", seriesIndex(series));
        setAnchor("leadconfiguration", key.left(1).toInt() - 1);
        setAnchor("leadconfigurex", key.mid(1).toInt() - 1);
        setAnchor("extensionlength", length);
        setAnchor("installangle", angle);
        setAnchor("plategrade", 0);
        setAnchor("platethickness", 0);
    }

    // Plates as stored in the job file, in the order written.
    std::vector<PlatesRow> plates()
    {
        data::Recordset& rs = ctx.controls.Plates.recordset();
        rs.requery();
        std::vector<PlatesRow> rows;
        auto text = [&](const char* name) {
            const Value v = rs.field(QString::fromLatin1(name));
            return v.isNull() ? QString() : v.toText();
        };
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            PlatesRow r;
            r.anchornumber = text("anchornumber");
            r.platedepth = text("platedepth");
            r.qh = text("qh");
            r.qt = text("qt");
            r.insttorque = text("insttorque");
            r.trunkedqt = text("trunkedqt");
            r.bcf = text("bcf");
            r.underline = text("underline");
            EXPECT_TRUE(rs.field(QStringLiteral("family")).isNull());
            EXPECT_TRUE(rs.field(QStringLiteral("group")).isNull());
            rows.push_back(r);
        }
        return rows;
    }

    // Runs the table phase.
    TableResult table(const TableOptions& options = {})
    {
        return buildResultTable(ctx, options);
    }
};

// Row short-hands for the expected tables.
inline PlatesRow L3(const QString& p0, const QString& p1 = QString(), const QString& p2 = QString(),
                    const QString& underline = QString())
{
    PlatesRow r;
    r.anchornumber = p0;
    r.platedepth = p1;
    r.qh = p2;
    r.underline = underline;
    return r;
}
inline PlatesRow blank() { return PlatesRow{}; }
inline PlatesRow tensionHelix(const QString& caption, const QString& depth, const QString& qh, const QString& trunk)
{
    PlatesRow r;
    r.anchornumber = caption;
    r.platedepth = depth;
    r.qh = qh;
    r.trunkedqt = trunk;
    return r;
}
inline PlatesRow compressionHelix(const QString& qh, const QString& trunk)
{
    PlatesRow r;
    r.qh = qh;
    r.trunkedqt = trunk;
    return r;
}
inline PlatesRow totals(const QString& p0, const QString& qh, const QString& trunk, const QString& torque,
                        const QString& underline)
{
    PlatesRow r;
    r.anchornumber = p0;
    r.qh = qh;
    r.trunkedqt = trunk;
    r.insttorque = torque;
    r.underline = underline;
    return r;
}
inline PlatesRow withQt(PlatesRow r, const QString& qt, const QString& trunk)
{
    r.qt = qt;
    r.trunkedqt = trunk;
    return r;
}
inline PlatesRow endRow()
{
    PlatesRow r;
    r.underline = totalRule();
    return r;
}

} // namespace dorvik::run::testing
