// The graph phase of a run on a real job window: the fixture anchor's curves worked by hand (one 8 in
// helix, 0.34 ft2, in sand of 110 pcf with NQ 38.7, overburden from the 0.1 ft list), where they are
// drawn, the scale bands, the look-up lists, overlays, and an anchor that cannot be graphed.

#include "graphtesting.h"

#include "engine/capacity.h"
#include "engine/friction.h"
#include "engine/module1.h"
#include "engine/ratings.h"
#include "graphic/graphscale.h"
#include "graphic/redraworder.h"
#include "run/curves.h"
#include "support/readable.h"

#include <QPushButton>
#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

using namespace dorvik;
using namespace dorvik::run;
using dorvik::run::testing::GraphWindowTest;
using dorvik::testing::namedBy;

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// At a tip depth of 20 ft the helix is at 19.5 ft (q = 195 slices x 11 psf = 2145 psf) and the tension
// points one and two diameters (8 in) above it at 18.83 and 18.17 ft read the slices 188 and 181.
constexpr double kCapacityAt20 = 0.34 * 38.7 * (2145 + 2068 + 1991) / 3.0; // 27210.744 lb
constexpr double kTorqueAt20 = 10 * 0.34 * 38.7 * 2145 / 10.0;             // torque divisor 10 ("WJ 1")
// The scale: the largest single-point capacity down to 75 ft, the helix at 74.5 ft under 8195 psf.
constexpr double kScaleKips = 0.34 * 38.7 * 8195 / 1000; // 107.83 kips: the band of 150

class GraphPhase : public GraphWindowTest {};

} // namespace

TEST_F(GraphPhase, CalculateNowDrawsTheThreeCurvesOfTheCurrentAnchor)
{
    run::mnurun_click(*window, "ALL");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("; ").toStdString();

    EXPECT_NEAR(window->maxac, kScaleKips, 1e-4);
    // One item per foot from the datum depth 0 down to 75 ft.
    ASSERT_EQ(window->LstGraphCap.size(), 76);
    ASSERT_EQ(window->LstGraphTrunk.size(), 76);
    ASSERT_EQ(window->LstGraphTorq.size(), 76);
    EXPECT_NEAR(leadingNumber(window->LstGraphCap.at(20)), kCapacityAt20, 1e-6);
    EXPECT_TRUE(window->LstGraphCap.at(20).startsWith(" 27210.744"));
    EXPECT_NEAR(leadingNumber(window->LstGraphTrunk.at(20)), kCapacityAt20, 1e-6); // below the helix strength
    EXPECT_NEAR(leadingNumber(window->LstGraphTorq.at(20)), kTorqueAt20, 1e-6);
    // Helices shallower than 5 ft carry nothing.
    EXPECT_EQ(window->LstGraphCap.at(5), " 0");

    // Where they are drawn: the capacity axis at 6396 + 420 twips, 80 twips a foot from 1560 down, a
    // capacity c (pounds) k m c / 100 right of the axis and 10 twips off it; the torque list's figure t
    // (ten times the torque in ft-lb) k m t / 100 right of the torque origin at 2610 k.
    const double m = 250.0 / 150;
    const double X0 = 6816;
    const double y20 = 1560 + 80 * 20;
    EXPECT_TRUE(segmentEndsAt(kRed, X0 - 40 + k() * m * kCapacityAt20 / 100 + 50, y20));
    EXPECT_TRUE(segmentEndsAt(kBlack, X0 - 40 + k() * m * kCapacityAt20 / 100 + 50, y20)); // truncated
    EXPECT_TRUE(segmentEndsAt(kBlack, X0 + k() * (m * kTorqueAt20 / 100 + 2610), y20));
    // The polylines start at the axes on the datum depth.
    const auto red = segments(kRed);
    ASSERT_EQ(red.size(), 76u);
    EXPECT_DOUBLE_EQ(red.front().x1, X0 - 40);
    EXPECT_DOUBLE_EQ(red.front().y1, 1560);
    EXPECT_DOUBLE_EQ(window->picture.line("LnGraphV3").x1, X0 + 2600 * k());

    EXPECT_FALSE(window->PLOTTINGGRAPH);
    EXPECT_FALSE(window->picture.label("LBLGRAPH").visible);
    EXPECT_TRUE(window->Cmdwait->isHidden());
    EXPECT_FALSE(window->lblrun->isVisible());
}

TEST_F(GraphPhase, LookUpListsHoldTheAnchorsHelicesAndTheOverburdenToFiveFeetBelowTheGraph)
{
    run::mnurun_click(*window, "GRAPH");
    ASSERT_EQ(window->LstLeadAR.size(), 30);
    EXPECT_EQ(window->LstLeadAR.at(0), " 8     .5");
    EXPECT_EQ(window->LstLeadAR.at(1), " 0     0");
    ASSERT_EQ(window->LstSoilAr.size(), (75 + 5) * 10 + 1);
    EXPECT_EQ(window->LstSoilAr.at(0), " 0");
    EXPECT_EQ(window->LstSoilAr.at(1), " 11      0");
    EXPECT_EQ(window->LstSoilAr.at(195), " 2145    0");
}

// The scale comes from the stored overburden, not from the 0.1 ft list: with the water table at 12.05 ft
// the list counts the helix at 74.5 ft buoyant from 12.0 ft (4295.0 psf, 56.514 kips), the layers from
// 12.05 ft.
TEST_F(GraphPhase, ScaleIsMadeFromTheStoredOverburden)
{
    jobInfo("watertable", "12.05");
    window->refreshBoundControls();
    run::mnurun_click(*window, "ALL");
    const double q = 110 * 74.5 - 62.4 * (74.5 - 12.05); // 4298.12 psf
    EXPECT_NEAR(window->maxac, 0.34 * 38.7 * q / 1000, 1e-4); // 56.555 kips
}

TEST_F(GraphPhase, TableOnlyRunsLeaveTheCurvesAlone)
{
    for (const char* action : {"TABLE", "TABLE SHOWSUMMARY"}) {
        run::mnurun_click(*window, action);
        EXPECT_TRUE(window->LstGraphCap.isEmpty()) << action;
        EXPECT_TRUE(segments(kRed).empty()) << action;
    }
    window->picture.label("LblGraph1").visible = false; // the graph is hidden: "ALL" is table only
    run::mnurun_click(*window, "ALL");
    EXPECT_TRUE(window->LstGraphCap.isEmpty());
}

struct BandCase {
    double maxac;
    double m;
};

class GraphBands : public GraphWindowTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(GraphBands, CurvesAreDrawnOnTheScaleOfTheirBand)
{
    // With Multi-Graph checked the stored scale is kept, whatever the anchor's own capacities.
    link.setMnuViewGraphall(true);
    window->maxac = static_cast<float>(GetParam().maxac);
    run::mnurun_click(*window, "GRAPH");
    EXPECT_FLOAT_EQ(window->maxac, static_cast<float>(GetParam().maxac));
    EXPECT_DOUBLE_EQ(graphic::graphscalemultiplier(window->maxac), GetParam().m);
    EXPECT_TRUE(segmentEndsAt(kRed, 6816 + 10 + 10 * k() * GetParam().m * kCapacityAt20 / 1000, 1560 + 80 * 20));
}

INSTANTIATE_TEST_SUITE_P(Bands, GraphBands,
                         ::testing::Values(BandCase{49.9, 5}, BandCase{50, 2.5}, BandCase{100, 250.0 / 150},
                                           BandCase{150, 1}, BandCase{250, 0.5}, BandCase{500, 0.25}),
                         namedBy([](const BandCase& c) { return "maxac_" + dorvik::testing::caseName(numberToTextTrimmed(c.maxac).toStdString()); }));

TEST_F(GraphPhase, MetricDisplayScalesAndDrawsInKilonewtons)
{
    // One unit system for the curves and their scale: the display's, whatever the job's.
    link.setMnuViewMetric(true);
    run::mnurun_click(*window, "GRAPH");
    EXPECT_NEAR(window->maxac, kScaleKips * 4.448222, 1e-3);
    const double m = 0.5; // 479.7 kN: the band of 500
    EXPECT_TRUE(segmentEndsAt(kRed, 6816 + 10 + 10 * k() * m * kCapacityAt20 * 4.448222 / 1000, 1560 + 80 * 20));
}

// On a scale too small for them (the common scale of Multi-Graph is kept as it is), the curves stop at
// the right end of their half of the frame instead of running through the torque half and out of it.
TEST_F(GraphPhase, CurvesPastTheirAxisStopAtTheirFrame)
{
    link.setMnuViewGraphall(true);
    window->maxac = 20; // the band of 50: 107.8 kips at 75 ft and 10.8 ft-kips lie far past both axes
    run::mnurun_click(*window, "GRAPH");
    const double capacityEnd = window->picture.line("LnGraphV2").x1;
    const double frameEnd = window->picture.line("LnGraphV4").x1;
    const auto red = segments(kRed);
    ASSERT_FALSE(red.empty());
    for (const auto& s : red)
        EXPECT_LE(std::max(s.x1, s.x2), capacityEnd + 1e-6);
    // Cut there, not left out: the curve reaches the end of its axis.
    EXPECT_TRUE(std::any_of(red.begin(), red.end(), [&](const auto& s) { return std::max(s.x1, s.x2) >= capacityEnd - 1e-6; }));
    for (const auto& s : segments(kBlack))
        EXPECT_LE(std::max(s.x1, s.x2), frameEnd + 1e-6);
    // A curve within its axis is drawn as before: its first points are untouched.
    EXPECT_DOUBLE_EQ(red.front().x1, 6816 - 40);
}

TEST_F(GraphPhase, OverlayKeepsWhatIsDrawnAndTakesTheRunColour)
{
    run::mnurun_click(*window, "GRAPH");
    const std::size_t black = segments(kBlack).size();
    run::mnurun_click(*window, "GRAPH ALL 16711680"); // RGB(0, 0, 255)
    EXPECT_GE(segments(kBlack).size(), black); // nothing cleared
    EXPECT_EQ(segments(kRed).size(), 2 * 76u);  // the capacity curve stays red
    EXPECT_EQ(segments(QColor(0, 0, 255)).size(), 2 * 76u); // truncated and torque curves in blue
    EXPECT_EQ(colourOfNumber(leadingNumber(" 16711680")), QColor(0, 0, 255));
}

TEST_F(GraphPhase, IncompleteAnchorShowsItsNoteAndNoEarlierCurves)
{
    run::mnurun_click(*window, "GRAPH");
    ASSERT_FALSE(segments(kRed).empty());
    field("leadconfigurex", Value()); // a catalogue configuration without its number
    run::mnurun_click(*window, "GRAPH");
    EXPECT_TRUE(window->picture.label("LBLGRAPH").visible);
    EXPECT_EQ(window->picture.label("LBLGRAPH").caption, "Anchor Data Incomplete");
    EXPECT_TRUE(segments(kRed).empty());
    EXPECT_TRUE(window->LstGraphCap.isEmpty());
    EXPECT_TRUE(window->LstGraphTorq.isEmpty());
    EXPECT_FALSE(segments(kBlack).empty()); // the frame's ticks are drawn again
    EXPECT_TRUE(messages().isEmpty());
    // The next graphable anchor takes the note away.
    field("leadconfigurex", 0);
    run::mnurun_click(*window, "GRAPH");
    EXPECT_FALSE(window->picture.label("LBLGRAPH").visible);
    EXPECT_FALSE(segments(kRed).empty());
}

// A graph run whose soil check fails keeps no earlier curves: a printed page would show them as this
// anchor's.
TEST_F(GraphPhase, AFailedSoilCheckLeavesNoEarlierCurves)
{
    run::mnurun_click(*window, "GRAPH");
    ASSERT_FALSE(window->LstGraphCap.isEmpty());
    data::Recordset& soil = job().soilLayers();
    soil.moveFirst();
    soil.setAndUpdate("depth", 5);
    run::mnurun_click(*window, "GRAPH");
    EXPECT_EQ(messages(), QStringList{"First soil layer must be at 0"});
    EXPECT_TRUE(window->LstGraphCap.isEmpty());
    EXPECT_TRUE(window->LstGraphTrunk.isEmpty());
    EXPECT_TRUE(window->LstGraphTorq.isEmpty());
}

// CALCULATE NOW refused by the soil check (the table emptied): no curve of the earlier data stays drawn
// as if current, and the results read as stale with CALCULATE NOW offered again, whether the refused
// run was to draw the curves (graph shown) or the table only (graph hidden), and from View > Graph.
TEST_F(GraphPhase, ARefusedRunLeavesNoCurvesAndTheResultsStale)
{
    class RunningLink : public jobwindow::RecordingMainWindowLink {
    public:
        jobwindow::frmdocument* window = nullptr;
        void mnurun_click(const QString& action) override { run::mnurun_click(window, action); }
    } running;
    running.window = window.get();
    window->setMainWindowLink(&running);
    struct Case {
        const char* name;
        bool graphShown;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"CALCULATE NOW, graph shown", true, [this] { window->calculatenow(); }},
        {"CALCULATE NOW, graph hidden", false, [this] { window->calculatenow(); }},
        {"a graph run", true, [this] { run::mnurun_click(*window, "GRAPH"); }},
    };
    data::Recordset& soil = job().soilLayers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soil.moveFirst();
        soil.setAndUpdate("depth", 0);
        window->picture.label("LblGraph1").visible = true;
        run::mnurun_click(*window, "GRAPH");
        ASSERT_FALSE(segments(kRed).empty());
        ASSERT_FALSE(window->lblrun->isVisibleTo(window.get()));
        window->picture.label("LblGraph1").visible = c.graphShown;
        services.messages.shown.clear();

        soil.moveFirst();
        soil.setAndUpdate("depth", 5);
        c.run();
        EXPECT_EQ(messages(), QStringList{"First soil layer must be at 0"});
        EXPECT_EQ(window->Plates.recordset().recordCount(), 0);
        EXPECT_TRUE(segments(kRed).empty());
        EXPECT_TRUE(window->LstGraphCap.isEmpty());
        EXPECT_EQ(window->DbgPlates->textColor(), kRed);
        EXPECT_TRUE(window->lblrun->isVisibleTo(window.get()));
        EXPECT_FALSE(window->Cmdwait->isVisibleTo(window.get()));
    }
    window->setMainWindowLink(&link);
}

TEST_F(GraphPhase, AngleBelowOneIsToldAndGivesNoCurves)
{
    run::mnurun_click(*window, "GRAPH");
    field("installangle", 0);
    window->refreshBoundControls();
    run::mnurun_click(*window, "GRAPH");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front(), "Installation angle must be greater than 0 to display graph.");
    EXPECT_EQ(services.messages.shown.front().title, "Capacity Graph");
    EXPECT_EQ(services.messages.shown.front().buttons, platform::Buttons::Ok);
    EXPECT_TRUE(segments(kRed).empty());
    EXPECT_TRUE(window->picture.label("LBLGRAPH").visible);
    EXPECT_FALSE(window->lblrun->isVisible()); // the closing steps ran: results fresh
}

TEST_F(GraphPhase, GraphUncheckedComputesTheListsButDrawsNothing)
{
    link.setMnuViewGraph(false);
    run::mnurun_click(*window, "GRAPH");
    EXPECT_EQ(window->LstGraphCap.size(), 76);
    EXPECT_TRUE(segments(kRed).empty());
}

TEST_F(GraphPhase, DatumBelowTheDepthShownGivesEmptyCurves)
{
    field("datumdepth", 80);
    window->refreshBoundControls();
    run::mnurun_click(*window, "GRAPH");
    EXPECT_TRUE(window->LstGraphCap.isEmpty());
    EXPECT_TRUE(window->LstGraphTrunk.isEmpty());
    EXPECT_TRUE(window->LstGraphTorq.isEmpty());
    EXPECT_TRUE(segments(kRed).empty());
}

TEST_F(GraphPhase, SoilNailCurvesStart2400TwipsLower)
{
    jobInfo("anchortype", "soilnail");
    field("cpwidth1", 8);
    // The type switch redraws the picture: ground zero drops 30 ft, 2400 twips at 80 twips a foot.
    graphic::fullRedrawInOrder(*window, [&] { window->picture.Cls(); });
    run::mnurun_click(*window, "GRAPH");
    const auto red = segments(kRed);
    ASSERT_FALSE(red.empty());
    EXPECT_DOUBLE_EQ(red.front().y1, 1560 + 2400);
    // The depth limit loses the 2400 twips too: 75 ft less 30 ft.
    EXPECT_EQ(window->LstGraphCap.size(), 46);
}

// The curves are drawn on the depth axis the depth ruler is numbered on, at every depth scale View >
// Zoom gives: a curve's point at depth d lies on the ruler's tick of d (the ticks, and the middles of
// their numbers, stand 20 twips below the depth they mark), and the curves end at the foot of the
// ruler, the depth shown less the ground's drop. Tieback and soil-nail jobs have their ground 30 ft or
// 10 m below the top of the picture, 1560 twips; the other types at the top.
struct RulerCase {
    const char* name;
    const char* type;
    const char* units;
    float factor;   // twips per job length unit
    double shown;   // depth shown, job length units
    double groundY; // worked by hand: 1560 + factor x the ground's drop
    int points;     // worked by hand: depths 2, 3, ... up to the depth shown less the drop
};

class CurvesOnTheRuler : public GraphWindowTest, public ::testing::WithParamInterface<RulerCase> {};

TEST_P(CurvesOnTheRuler, EveryPointOfACurveLiesOnTheRulersTickOfItsDepth)
{
    const RulerCase& c = GetParam();
    jobInfo("anchortype", c.type);
    jobInfo("units", c.units);
    jobInfo("depthshown", c.shown);
    field("cpwidth1", 8); // the helix of a soil nail
    field("datumdepth", 2);
    if (QLatin1String(c.units) == QLatin1String("Metric")) { // the sand's 110 pcf in kN/m3
        job().soilLayers().moveFirst();
        job().soilLayers().setAndUpdate("gamma", "17.3");
    }
    // A tieback needs its failure surface.
    data::Recordset& faults = job().faults();
    for (const char* at : {" 0", " 20"}) {
        faults.addNew();
        faults.setField("x", Value(at));
        faults.setField("y", Value(at));
        faults.setField("xsort", Value(QString::fromLatin1(at).trimmed().rightJustified(3, '0').prepend(' ')));
        faults.update();
    }
    window->refreshBoundControls();
    // View > Zoom: the new scale, and the picture drawn again.
    window->factor = c.factor;
    graphic::fullRedrawInOrder(*window, [&] { window->picture.Cls(); });
    run::mnurun_click(*window, "GRAPH");
    ASSERT_TRUE(messages().isEmpty()) << messages().join("; ").toStdString();

    // The polyline's first segment runs along the datum depth; then one point per foot or metre.
    const auto red = segments(kRed);
    ASSERT_EQ(int(red.size()), c.points);
    ASSERT_EQ(window->LstGraphCap.size(), c.points);
    EXPECT_DOUBLE_EQ(red.front().y1, c.groundY + c.factor * 2);

    // The left ruler's ticks (from x = 40) and its numbers (left 150).
    std::vector<double> ticks;
    for (const auto& s : segments(kBlack))
        if (s.x1 == 40 && s.y1 == s.y2)
            ticks.push_back(s.y1);
    std::map<long long, double> numbered; // number -> the y its label is centred on
    for (const QString& name : window->picture.labelNames())
        if (name.startsWith("depthfrom", Qt::CaseInsensitive))
            for (int i = 0; i < window->picture.labelCount(name); ++i) {
                const auto& l = window->picture.label(name, i);
                if (l.visible && l.left == 150)
                    numbered[std::llround(leadingNumber(l.caption))] = l.top + l.height / 2;
            }
    int onNumbers = 0;
    for (size_t i = 0; i < red.size(); ++i) {
        const double depth = 2 + double(i);
        const double y = red[i].y2;
        EXPECT_DOUBLE_EQ(y, c.groundY + c.factor * depth) << "depth " << depth;
        if (i + 1 < red.size()) { // the ruler's last tick stands a foot or metre above its foot
            EXPECT_NE(std::find(ticks.begin(), ticks.end(), y + 20), ticks.end()) << "no tick at depth " << depth;
        }
        const auto number = numbered.find(std::llround(depth));
        if (number != numbered.end()) {
            EXPECT_DOUBLE_EQ(y + 20, number->second) << "depth " << depth;
            ++onNumbers;
        }
    }
    EXPECT_GE(onNumbers, 1);
}

INSTANTIATE_TEST_SUITE_P(
    DepthScales, CurvesOnTheRuler,
    ::testing::Values(
        // Tieback, US: 80 twips a foot (the scale that agreed before), zoomed in and out.
        RulerCase{"TiebackUs80", "tieback", "English", 80, 75, 1560 + 80 * 30, 75 - 30 - 2 + 1},
        RulerCase{"TiebackUs160", "tieback", "English", 160, 75, 1560 + 160 * 30, 75 - 30 - 2 + 1},
        RulerCase{"TiebackUs40", "tieback", "English", 40, 100, 1560 + 40 * 30, 100 - 30 - 2 + 1},
        // Tieback, metric: 256 twips a metre (a new metric job), zoomed.
        RulerCase{"TiebackMetric256", "tieback", "Metric", 256, 20, 1560 + 256 * 10, 20 - 10 - 2 + 1},
        RulerCase{"TiebackMetric160", "tieback", "Metric", 160, 30, 1560 + 160 * 10, 30 - 10 - 2 + 1},
        RulerCase{"TiebackMetric360", "tieback", "Metric", 360, 25, 1560 + 360 * 10, 25 - 10 - 2 + 1},
        // Soil-nail walls.
        RulerCase{"SoilNailUs40", "soilnail", "English", 40, 75, 1560 + 40 * 30, 75 - 30 - 2 + 1},
        RulerCase{"SoilNailMetric256", "soilnail", "Metric", 256, 20, 1560 + 256 * 10, 20 - 10 - 2 + 1},
        // Tension and compression jobs stand where they stood: ground at the top.
        RulerCase{"TensionUs80", "tension", "English", 80, 75, 1560, 75 - 2 + 1},
        RulerCase{"TensionUs200", "tension", "English", 200, 40, 1560, 40 - 2 + 1},
        RulerCase{"CompressionMetric256", "compression", "Metric", 256, 20, 1560, 20 - 2 + 1},
        RulerCase{"CompressionMetric320", "compression", "Metric", 320, 20, 1560, 20 - 2 + 1}),
    namedBy([](const RulerCase& c) { return std::string(c.name); }));

TEST_F(GraphPhase, FrictionAtADepthIsThatOfTheShaftReachingIt)
{
    // A pile with its head 5 ft down and a grout column: at a tip depth d the shaft is d - 5 ft long, as
    // the helices of that tip are placed.
    field("datumdepth", 5);
    field("calculate", "1"); // friction only
    field("method", "3");
    field("FRICTIONMATERIAL", "STEEL");
    field("discdistance1", 0.5);
    field("discwidth1", 6);
    job().soilLayers().moveFirst();
    job().soilLayers().setAndUpdate("adhesion", "500");
    window->refreshBoundControls();
    run::mnurun_click(*window, "GRAPH");
    ASSERT_EQ(window->LstGraphCap.size(), 71); // 5 ft to 75 ft
    job().anchors().moveFirst();
    const double expected = 1000 * engine::anchorfriction(job(), Value(), Value(15), Value(90));
    EXPECT_GT(expected, 0);
    EXPECT_NEAR(leadingNumber(window->LstGraphCap.at(15)), expected, 1e-6); // tip at 20 ft
    EXPECT_NEAR(leadingNumber(window->LstGraphTrunk.at(15)), expected, 1e-6);
    EXPECT_FALSE(window->PLOTTINGGRAPH);
}

TEST_F(GraphPhase, FailureInTheGraphPhaseIsToldAndLeavesTheEngineOffTheLists)
{
    // Friction counts, and the friction detail cannot be written: the graph phase fails half-way.
    field("calculate", "2");
    field("FRICTIONMATERIAL", "STEEL");
    field("method", "3");
    field("discdistance1", 0.5);
    field("discwidth1", 6);
    bool entered = false;
    ScopedRunPhases failing([&] {
        RunPhases p;
        p.graphPhase = [&](jobwindow::frmdocument& w, RunState& s) {
            // The table is written; now the friction detail cannot be.
            dorvik::testing::execOnFile(folder.settingsDatabase(), "DROP TABLE report3");
            entered = true;
            graphPhase(w, s);
        };
        return p;
    }());
    run::mnurun_click(*window, "GRAPH");
    ASSERT_TRUE(entered);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith("The calculation could not be completed."));
    EXPECT_FALSE(window->PLOTTINGGRAPH);
    EXPECT_TRUE(window->Cmdwait->isHidden());
}

// The curves are worked out with the engine's shared walks (one helix walk for the three figures, the
// friction rows made only at the last depth): every figure must be what the engine's own calls give at
// that depth, one call per figure, and report3 and SoilLayers must end as those calls leave them.
struct PerCallCase {
    const char* type;
    const char* calculate;
    double datum;
};

class CurvesPerCall : public GraphWindowTest, public ::testing::WithParamInterface<PerCallCase> {
protected:
    QStringList report3Rows()
    {
        QStringList rows;
        data::Recordset& rs = job().report3();
        rs.requery();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QString row;
            for (char c = 'b'; c <= 'm'; ++c)
                row += rs.field(QStringLiteral("col") + QChar(c)).toNumberText() + QLatin1Char('|');
            rows << row;
        }
        return rows;
    }
};

TEST_P(CurvesPerCall, EveryFigureIsThatOfTheEnginesOwnCalls)
{
    const PerCallCase c = GetParam();
    jobInfo("anchortype", c.type);
    jobInfo("watertable", "12");
    data::Recordset& soil = job().soilLayers();
    for (const auto& [depth, type, cohesion, phi] : {std::tuple{8.0, "Clay", "800", "0"}, std::tuple{25.0, "Mixed", "300", "26"},
                                                     std::tuple{45.0, "Clay", "1600", "0"}}) {
        soil.addNew();
        soil.setField("depth", depth);
        soil.setField("soiltype", type);
        soil.setField("c", cohesion);
        soil.setField("phi", phi);
        soil.setField("gamma", "120");
        soil.setField("NC", "9");
        soil.setField("adhesion", "400");
        soil.update();
    }
    soil.requery();
    anchor(1, 2, 5, 0, 75); // six helices of "WJ 5"
    job().anchors().moveFirst();
    field("datumdepth", c.datum);
    field("calculate", c.calculate);
    field("method", "2");
    field("frictionmaterial", "CONCRETE");
    field("discdistance1", 12);
    field("discwidth1", 12);
    field("discdistance2", 30);
    field("discwidth2", 16);

    engine::JobContext& j = job();
    const Value angle = j.anchors().field("installangle");
    const CalculationMode mode = calculationMode(j);
    fillCurveLookupLists(j, 80);
    const CurveValues curves = computeCurves(j, c.datum, 75, 0.5, mode, angle);
    const int layerAfterCurves = j.soilLayers().absolutePosition();
    const QStringList rowsAfterCurves = report3Rows();
    ASSERT_EQ(curves.depths.size(), size_t((75 - c.datum) / 0.5) + 1);

    const CurveActions words = curveActions(j);
    const double Kt = engine::GetTorqueDivisor(j);
    PlottingScope plotting(j);
    for (size_t i = 0; i < curves.depths.size(); ++i) {
        const double d = curves.depths[i];
        double friction = 0;
        if (mode.friction)
            friction = 1000 * engine::anchorfriction(j, Value(), Value(d - c.datum), angle);
        double capacity = 0;
        double truncated = 0;
        if (mode.bearing) {
            capacity = engine::anchorcapacity(j, d, words.capacity, 0);
            truncated = engine::anchorcapacity(j, d, words.truncated, 0);
        }
        const double Q = engine::anchorcapacity(j, d, words.torque, 0);
        EXPECT_EQ(curves.capacity[i], capacity + friction) << d;
        EXPECT_EQ(curves.truncated[i], truncated + friction) << d;
        EXPECT_EQ(curves.torque[i], 10 * Q / Kt) << d;
    }
    EXPECT_EQ(j.soilLayers().absolutePosition(), layerAfterCurves);
    EXPECT_EQ(report3Rows(), rowsAfterCurves);
    EXPECT_FALSE(rowsAfterCurves.isEmpty() && mode.friction);
}

INSTANTIATE_TEST_SUITE_P(Jobs, CurvesPerCall,
                         ::testing::Values(PerCallCase{"compression", "2", 0}, PerCallCase{"tension", "2", 0},
                                           PerCallCase{"compression", "0", 3}, PerCallCase{"tension", "1", 2}),
                         namedBy([](const PerCallCase& c) { return dorvik::testing::caseName(c.type, c.calculate, c.datum); }));
