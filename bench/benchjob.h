#pragma once
// The job every curve benchmark works on: a water table at 12 ft, four soil layers (clay, sand, mixed,
// clay) and in slot 1 a "WJ 5" anchor with six helices, 75 ft long and vertical, with two grout sections
// whose friction the US Navy method counts.

#include "engine/jobcontext.h"

namespace dorvik::bench {

inline void fillBenchJob(engine::JobContext& ctx)
{
    ctx.jobInfo().moveFirst();
    ctx.jobInfo().setAndUpdate(QStringLiteral("watertable"), Value("12"));
    ctx.jobInfo().setAndUpdate(QStringLiteral("depthshown"), Value(75));
    data::Recordset& a = ctx.anchors();
    a.moveFirst();
    a.edit();
    a.setField(QStringLiteral("anchorfamily"), 2);      // "WJ 5" in the shipped catalogue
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

    data::Recordset& s = ctx.soilLayers();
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
    ctx.anchors().moveFirst();
}

} // namespace dorvik::bench
