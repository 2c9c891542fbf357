// View > Graph and View > Multi-Graph on a real job window: the graph shown and hidden with its
// elements and the window's width, the common scale, the order of the runs and their colours, and the
// anchors' shaft lines.

#include "graphtesting.h"

#include "engine/friction.h"
#include "graphic/graphscale.h"
#include "engine/ratings.h"
#include "run/curves.h"
#include "run/graphview.h"
#include "support/readable.h"

#include <QPushButton>

using namespace dorvik;
using namespace dorvik::run;
using dorvik::run::testing::GraphWindowTest;

namespace {

class GraphView : public GraphWindowTest {
protected:
    // Records every graph run's action and anchor slot, then draws as the program does.
    QStringList runs;
    ScopedRunPhases recording{[this] {
        RunPhases p;
        p.graphPhase = [this](jobwindow::frmdocument& w, RunState& s) {
            runs << QStringLiteral("%1@%2").arg(s.ACTION).arg(w.job.anchors().absolutePosition() + 1);
            graphPhase(w, s);
        };
        return p;
    }()};
    QColor shaft(int slot) const { return window->picture.line("LnAnchor", slot - 1).color; }
};

} // namespace

TEST(MultiGraphColours, ActionsCarryTheColoursNumber)
{
    const QStringList expected{"GRAPH",           "GRAPH ALL 65280",    "GRAPH ALL 16776960", "GRAPH ALL 16711808",
                               "GRAPH ALL 33023", "GRAPH ALL 16711680", "GRAPH ALL 16744448", "GRAPH ALL 65535"};
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(multiGraphAction(k), expected.at(k - 1)) << k;
        EXPECT_EQ(colourOfNumber(leadingNumber(multiGraphAction(k).mid(9))), k == 1 ? QColor(0, 0, 0) : multiGraphColour(k));
    }
    EXPECT_EQ(multiGraphColour(2), QColor(0, 255, 0));
    EXPECT_EQ(multiGraphColour(3), QColor(0, 255, 255));
    EXPECT_EQ(multiGraphColour(8), QColor(255, 255, 0));
}

TEST_F(GraphView, GraphTwiceHidesThenShowsAndDrawsTheCurrentAnchor)
{
    run::mnurun_click(*window, "GRAPH");
    runs.clear();
    const double width = window->Width();
    MnuViewGraph_Click(window.get());
    EXPECT_FALSE(link.MnuViewGraph());
    for (const QString& name : graphElementLabels())
        EXPECT_FALSE(window->picture.label(name).visible) << name.toStdString();
    for (const QString& name : graphElementLines())
        EXPECT_FALSE(window->picture.line(name).visible) << name.toStdString();
    EXPECT_TRUE(segments(QColor(255, 0, 0)).empty());
    EXPECT_NEAR(window->Width(), width - 50, 15); // whole pixels on screen
    EXPECT_TRUE(runs.isEmpty());

    MnuViewGraph_Click(window.get());
    EXPECT_TRUE(link.MnuViewGraph());
    EXPECT_TRUE(window->picture.label("LblGraph1").visible);
    EXPECT_TRUE(window->picture.line("LnAnchorCap").visible);
    EXPECT_NEAR(window->Width(), width, 15);
    EXPECT_EQ(runs, QStringList{"GRAPH@1"});
    EXPECT_FALSE(segments(QColor(255, 0, 0)).empty());
}

TEST_F(GraphView, GraphUnchecksMultiGraphAndDrawsTheAnchorOnItsOwnScale)
{
    link.setMnuViewGraphall(true);
    window->maxac = 900;
    MnuViewGraph_Click(window.get()); // hide
    MnuViewGraph_Click(window.get()); // show
    EXPECT_FALSE(link.MnuViewGraphall());
    EXPECT_LT(window->maxac, 150);
}

TEST_F(GraphView, MultiGraphDrawsEveryGraphableAnchorInItsColourOnOneScale)
{
    anchor(3, 0, 1, 1, 25); // two helices 8-10, a longer anchor
    anchor(5, 0, 0, 1, 15);
    anchor(6, Value(), 0, 1, 15); // no series: not graphable
    job().anchors().moveFirst();
    job().anchors().setAbsolutePosition(4);
    const double common = viewCommonCapacityScale(job(), 75);
    job().anchors().setAbsolutePosition(4);

    MnuViewGraphall_Click(window.get());
    EXPECT_TRUE(link.MnuViewGraphall());
    EXPECT_EQ(runs, (QStringList{"GRAPH@1", "GRAPH ALL 65280@3", "GRAPH ALL 16776960@5"}));
    EXPECT_EQ(shaft(1), QColor(0, 0, 0));
    EXPECT_EQ(shaft(3), QColor(0, 255, 0));
    EXPECT_EQ(shaft(5), QColor(0, 255, 255));
    EXPECT_FLOAT_EQ(window->maxac, static_cast<float>(common));
    EXPECT_EQ(segments(QColor(255, 0, 0)).size(), 3 * 76u);
    EXPECT_EQ(segments(QColor(0, 255, 0)).size(), 2 * 76u);
    EXPECT_EQ(segments(QColor(0, 255, 255)).size(), 2 * 76u);
    EXPECT_EQ(job().anchors().absolutePosition(), 0); // the first anchor is current afterwards
    EXPECT_FALSE(window->dosoilwarning);
    EXPECT_TRUE(window->Cmdwait->isHidden());
    EXPECT_FALSE(window->PLOTTINGGRAPH);
}

TEST_F(GraphView, MultiGraphStartsItsColoursAtTheFirstGraphableAnchor)
{
    anchor(1, Value(), 0, 1, 20); // slot 1 has no series
    anchor(2, 0, 0, 1, 20);
    anchor(4, 0, 0, 1, 0.5); // shorter than 1 ft
    anchor(7, 0, 0, 1, 12);
    MnuViewGraphall_Click(window.get());
    EXPECT_EQ(runs, (QStringList{"GRAPH@2", "GRAPH ALL 65280@7"}));
    EXPECT_EQ(shaft(2), QColor(0, 0, 0));
    EXPECT_EQ(shaft(7), QColor(0, 255, 0));
}

TEST_F(GraphView, MultiGraphWithNothingGraphableDrawsNothing)
{
    anchor(1, Value(), 0, 1, 20);
    run::mnurun_click(*window, "TABLE");
    MnuViewGraphall_Click(window.get());
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_TRUE(link.MnuViewGraphall());
    EXPECT_TRUE(window->Cmdwait->isHidden());
}

TEST_F(GraphView, WithoutAJobWindowNothingHappens)
{
    link.calls.clear();
    MnuViewGraph_Click(nullptr);
    MnuViewGraphall_Click(nullptr);
    EXPECT_TRUE(link.calls.isEmpty());
}

// The two common scales read each row's `calculate` as text, a Null being a blank (bearing and
// friction). View > Multi-Graph scales every row in its own mode, so that every curve it draws fits;
// Print Multi-Graph scales every slot in the first row's mode, whatever its own row says.
struct CommonModeCase {
    const char* name;
    Value first;
    Value third;
};

CalculationMode modeOf(const Value& calculate)
{
    const QString word = calculate.isNull() ? QString() : calculate.toText().trimmed().toUpper();
    return {word != "1", word != "0"};
}

class CommonScaleMode : public GraphWindowTest, public ::testing::WithParamInterface<CommonModeCase> {
protected:
    void SetUp() override
    {
        GraphWindowTest::SetUp();
        anchor(3, 0, 1, 1, 25); // two helices 8-10
        for (int slot : {1, 3}) {
            at(slot);
            field("frictionmaterial", "STEEL");
            field("method", "0");
            field("discdistance1", 2);
            field("discwidth1", 3);
            field("calculate", slot == 1 ? GetParam().first : GetParam().third);
        }
    }
    void at(int slot)
    {
        job().anchors().moveFirst();
        job().anchors().setAbsolutePosition(slot - 1);
    }
    // The scale of the rows in the mode `mode` gives for each, the largest kept.
    template <typename Mode>
    double largest(Mode mode)
    {
        double out = 0;
        for (int slot : {1, 3}) {
            at(slot);
            out = std::max(out, capacityScale(job(), 75, mode(slot)));
        }
        return out;
    }
};

TEST_P(CommonScaleMode, TheViewScalesEachRowInItsOwnModeAndThePrintInTheFirstRows)
{
    const CommonModeCase& c = GetParam();
    ASSERT_GT(capacityScale(job(), 75, CalculationMode{false, true}), 0); // the shafts carry friction
    EXPECT_DOUBLE_EQ(viewCommonCapacityScale(job(), 75),
                     largest([&](int slot) { return modeOf(slot == 1 ? c.first : c.third); }));
    EXPECT_DOUBLE_EQ(printCommonCapacityScale(job(), 75), largest([&](int) { return modeOf(c.first); }));
}

INSTANTIATE_TEST_SUITE_P(Rows, CommonScaleMode,
                         ::testing::Values(CommonModeCase{"NullAndBearing", Value::null(), Value("0")},
                                           CommonModeCase{"BearingAndFriction", Value("0"), Value(" 1 ")},
                                           CommonModeCase{"FrictionAndBearing", Value(" 1 "), Value("0")},
                                           CommonModeCase{"BothAndNull", Value("2"), Value::null()}),
                         [](const ::testing::TestParamInfo<CommonModeCase>& i) { return std::string(i.param.name); });

// Anchor 1 bearing only, anchor 3 friction only (a 12 in concrete shaft, US Navy). Anchor 1's largest
// single point is its 8 in helix (0.34 ft2) at 74.5 ft under 745 slices of 11 psf: 0.34 x 38.7 x 8195 =
// 107.83 kips. Anchor 3's friction over the 75 ft at 80 degrees is larger, and the view's scale is that,
// so its curve fits. The print scales anchor 3 for bearing as anchor 1 asks: its 8 in helix as anchor
// 1's, and its 10 in helix (0.53 ft2) 2.5 ft from the tip, at 72.5 ft under 725 x 11 psf: 107.83 +
// 0.53 x 38.7 x 7975 / 1000 = 271.41 kips.
TEST_F(GraphView, MultiGraphScaleFitsAFrictionOnlyAnchorAfterABearingOnlyOne)
{
    anchor(3, 0, 1, 1, 25);
    field("frictionmaterial", "CONCRETE");
    field("method", "2");
    field("discdistance1", 5);
    field("discwidth1", 12);
    field("calculate", "1");
    job().anchors().moveFirst();
    field("calculate", "0");
    const double bearing1 = 0.34 * 38.7 * 8195 / 1000;
    const double bearing3 = bearing1 + 0.53 * 38.7 * 7975 / 1000;
    job().anchors().setAbsolutePosition(2);
    const double friction3 = engine::anchorfriction(job(), Value(), Value(75), Value(80));
    ASSERT_GT(friction3, bearing1);
    EXPECT_NEAR(viewCommonCapacityScale(job(), 75), friction3, 1e-9);
    EXPECT_NEAR(printCommonCapacityScale(job(), 75), bearing3, 1e-9);
}

// The torque-rating marker stands at the rated torque of the current anchor's series, on the torque
// axis as it is numbered (torque t at the axis + 100 k m t), and is captioned with that series: after
// the multi-graph (whose last run drew anchor 2), after the redraw of the current anchor that Save As
// makes while Multi-Graph is still checked, and after View > Graph puts the anchor on its own scale.
TEST_F(GraphView, TorqueMarkerShowsTheCurrentAnchorsRatingOnTheDrawnScale)
{
    anchor(1, 8, 0, 1, 20); // WJ 3, rated 5,500 ft-lb
    anchor(2, 1, 0, 1, 30); // WJ 4, rated 7,000 ft-lb
    ASSERT_EQ(engine::seriesOf(job(), Value(8)), "WJ 3");
    ASSERT_EQ(engine::seriesOf(job(), Value(1)), "WJ 4");
    auto expectMarker = [&](const char* step) {
        const double m = graphic::graphscalemultiplier(window->maxac);
        const double x = window->picture.line("LnGraphV3").x2 + 100 * k() * m * 5.5; // 5.5 ft-kips
        EXPECT_NEAR(window->picture.line("LnAnchorCap").x1, x, 0.5) << step << " maxac " << window->maxac;
        EXPECT_EQ(window->picture.line("LnAnchorCap").x2, window->picture.line("LnAnchorCap").x1) << step;
        EXPECT_EQ(window->picture.label("LblAnchorCap").caption, "WJ 3") << step;
        EXPECT_NEAR(window->picture.label("LblAnchorCap").left, x, 0.5) << step;
    };
    MnuViewGraphall_Click(window.get());
    ASSERT_EQ(runs, (QStringList{"GRAPH@1", "GRAPH ALL 65280@2"}));
    ASSERT_EQ(job().anchors().absolutePosition(), 0);
    expectMarker("multi-graph");
    ASSERT_NE(graphic::graphscalemultiplier(window->maxac), 1.0); // the scale's multiplier counts
    window->drawanchors(true);
    expectMarker("redraw of the current anchor");
    MnuViewGraph_Click(window.get()); // hidden
    MnuViewGraph_Click(window.get()); // shown again, the anchor on its own scale
    ASSERT_FALSE(link.MnuViewGraphall());
    expectMarker("own scale");
}

// After the multi-graph the first anchor is the current one, and the window's caption names its
// friction method and mode, not those of the anchor that was current before (anchor 3 here).
TEST_F(GraphView, MultiGraphCaptionNamesTheFirstAnchor)
{
    jobInfo("anchortype", "tension");
    anchor(3, 0, 1, 1, 25);
    field("method", "1");
    field("calculate", "2");
    job().anchors().moveFirst();
    field("method", "2");
    field("calculate", "1");
    window->CmdTA_GotFocus(2);
    ASSERT_TRUE(window->Caption().endsWith("Helical Anchor - Gouvenot - Bearing & Friction"))
        << window->Caption().toStdString();

    MnuViewGraphall_Click(window.get());
    ASSERT_EQ(job().anchors().absolutePosition(), 0);
    EXPECT_TRUE(window->Caption().endsWith("Helical Anchor - US Navy - Friction")) << window->Caption().toStdString();
}
