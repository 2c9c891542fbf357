#pragma once
// A job for searches over the shipped catalogue (the search benchmark and the pinned texts): a
// three-layer profile shown to 75 ft and a "WJ 5" anchor with its head 2 ft down, tension, at 75 degrees.

#include "engine/jobfixture.h"

#include <QStringList>

namespace dorvik::userload::testing {

inline const QStringList kEverySeries = {"WJ 1", "WJ 2", "WJ 3", "WJ 4", "WJ 5", "WJ 6",
                                         "WJ 7", "ZQ 1.1", "ZQ 1.2", "ZQ 1.3", "ZQ 2.1", "ZQ 3.1"};

inline void fillSearchJob(engine::testing::JobFixture& job)
{
    job.setJobInfo("anchortype", "tension");
    job.setJobInfo("depthshown", 75);
    job.addSoilLayer(0, {{"soiltype", "Sand"}, {"phi", "32"}, {"gamma", "115"}});
    job.addSoilLayer(12, {{"soiltype", "Clay"}, {"phi", "0"}, {"c", "1500"}, {"gamma", "120"}, {"NC", "9"}});
    job.addSoilLayer(30, {{"soiltype", "Sand"}, {"phi", "36"}, {"gamma", "125"}});
    job.requerySoil();
    job.setAnchor("anchorfamily", job.seriesIndex("WJ 5"));
    job.setAnchor("leadconfiguration", 2);
    job.setAnchor("leadconfigurex", 0);
    job.setAnchor("extensionlength", 20);
    job.setAnchor("installangle", 75);
    job.setAnchor("datumdepth", 2);
    job.ctx.mainWindow.userLoadInUse = true;
}

} // namespace dorvik::userload::testing
