// View > Graph and View > Multi-Graph on a real job window: the graph shown and hidden with its
// elements and the window's width, the common scale, the order of the runs and their colours, and the
// anchors' shaft lines.

#include "graphtesting.h"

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
    const double common = commonCapacityScale(job(), 75);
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

// The common scale takes its mode once, from the first row's `calculate` read as text, a Null being a
// blank (bearing and friction): every slot is scaled for what the first one asks, whatever its own row
// says.
struct CommonModeCase {
    const char* name;
    Value first;
    bool bearing;
    bool friction;
};

class CommonScaleMode : public GraphWindowTest, public ::testing::WithParamInterface<CommonModeCase> {};

TEST_P(CommonScaleMode, EverySlotTakesTheFirstRowsMode)
{
    const CommonModeCase& c = GetParam();
    anchor(3, 0, 1, 1, 25); // two helices 8-10
    for (int slot : {1, 3}) {
        job().anchors().moveFirst();
        job().anchors().setAbsolutePosition(slot - 1);
        field("frictionmaterial", "STEEL");
        field("method", "0");
        field("discdistance1", 2);
        field("discwidth1", 3);
        field("calculate", slot == 1 ? c.first : Value("0"));
    }
    // Each slot's own scale in the first row's mode, the largest kept.
    double expected = 0;
    for (int slot : {1, 3}) {
        job().anchors().moveFirst();
        job().anchors().setAbsolutePosition(slot - 1);
        expected = std::max(expected, capacityScale(job(), 75, CalculationMode{c.bearing, c.friction}));
    }
    ASSERT_GT(capacityScale(job(), 75, CalculationMode{false, true}), 0); // the shafts carry friction
    EXPECT_DOUBLE_EQ(commonCapacityScale(job(), 75), expected);
}

INSTANTIATE_TEST_SUITE_P(FirstRow, CommonScaleMode,
                         ::testing::Values(CommonModeCase{"Null", Value::null(), true, true},
                                           CommonModeCase{"Bearing", Value("0"), true, false},
                                           CommonModeCase{"Friction", Value(" 1 "), false, true},
                                           CommonModeCase{"Both", Value("2"), true, true}),
                         [](const ::testing::TestParamInfo<CommonModeCase>& i) { return std::string(i.param.name); });
