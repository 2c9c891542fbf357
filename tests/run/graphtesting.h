#pragma once
// A real job window (drawing for real, not recording) activated as the main window activates it, with
// the run's graph phase installed: the fixture of the curve and graph-view tests. The fixture anchor is
// slot 1, a "WJ 1" anchor with one 8 in helix 6 in from the tip (key "12"), 20 ft long and vertical,
// in one sand layer of 110 pcf with phi 30 and NQ 38.7 from the surface, no water table, 75 ft shown.

#include "jobwindow/activation.h"
#include "jobwindow/jobwindowtesting.h"
#include "jobwindow/frmdocument.h"
#include "jobwindow/mainwindowlink.h"
#include "platform/testdoubles.h"
#include "run/graphphase.h"
#include "run/rundriver.h"
#include "support/application.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace dorvik::run::testing {

class GraphWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dorvik::testing::ensureApplication();
        jobPath = folder.makeJob(QStringLiteral("graphed"));
        window = std::make_unique<jobwindow::frmdocument>(&link);
        window->bindJob(jobPath, folder.settingsDatabase());
        ASSERT_TRUE(jobwindow::Form_Activate(*window));
        jobInfo("depthshown", 75);
        jobInfo("horizontalshown", 6396);
        jobInfo("watertable", "None");
        dorvik::testing::addWorkedSand(job().soilLayers());
        anchor(1, 0, 0, 1, 20);
        job().anchors().moveFirst();
        window->refreshBoundControls();
    }

    engine::JobContext& job() { return window->job; }
    void jobInfo(const char* name, const Value& v)
    {
        data::Recordset& rs = job().jobInfo();
        rs.moveFirst();
        rs.setAndUpdate(QString::fromLatin1(name), v);
    }
    // Anchor slot `slot` with a series, helix count and configuration number as stored, and a length.
    void anchor(int slot, const Value& family, const Value& count, const Value& number, const Value& length)
    {
        data::Recordset& rs = job().anchors();
        rs.moveFirst();
        rs.setAbsolutePosition(slot - 1);
        rs.edit();
        rs.setField("anchorfamily", family);
        rs.setField("leadconfiguration", count);
        rs.setField("leadconfigurex", number);
        rs.setField("extensionlength", length);
        rs.setField("installangle", 90);
        rs.setField("datumdepth", 0);
        rs.update();
    }
    void field(const char* name, const Value& v) { job().anchors().setAndUpdate(QString::fromLatin1(name), v); }

    // The graph unit of the window (the result grid's width / 5000).
    double k() const { return window->twips(window->DbgPlates).width() / 5000; }

    // Surface segments of one colour.
    std::vector<document::SurfaceSegment> segments(const QColor& colour) const
    {
        std::vector<document::SurfaceSegment> out;
        for (const auto& s : window->picture.surface())
            if (s.color == colour)
                out.push_back(s);
        return out;
    }
    // Whether a segment of the colour ends at (x, y), within a twip.
    bool segmentEndsAt(const QColor& colour, double x, double y) const
    {
        for (const auto& s : segments(colour))
            if (std::fabs(s.x2 - x) < 1 && std::fabs(s.y2 - y) < 1)
                return true;
        return false;
    }
    QStringList messages() const { return services.messages.texts(); }

    dorvik::testing::TempProgramFolder folder;
    platform::ScopedTestServices services;
    jobwindow::RecordingMainWindowLink link;
    QString jobPath;
    std::unique_ptr<jobwindow::frmdocument> window;
    ScopedRunPhases phases{[] {
        RunPhases p;
        p.graphPhase = [](jobwindow::frmdocument& w, RunState& s) { graphPhase(w, s); };
        return p;
    }()};
};

} // namespace dorvik::run::testing
