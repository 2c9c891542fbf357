// Rulers, graph frame, scale bands and grid lines on the picture model.
#include "graphicfixture.h"

#include "graphic/graphscale.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace dorvik;
using namespace dorvik::graphic;
using dorvik::graphictest::DrawnJob;
using dorvik::graphictest::numbers;

namespace {

// The result grid of a 13500-twip window: 13500 - 6645 - 300.
constexpr double kGridWidth = 6555;
constexpr double k = kGridWidth / 5000;

void drawFrame(DrawnJob& j)
{
    j.controls.resultGridWidth = kGridWidth;
    j.label("LblGraph1").visible = true;
    drawsoils(*j.cx);
    drawdepthlines(*j.cx);
}

} // namespace

TEST(GraphScale, BandsOfMaxac)
{
    struct Case { double maxac; double S; double m; int step; };
    for (const Case& c : {Case{-10, 50, 5, 1}, Case{49.9, 50, 5, 1}, Case{50, 100, 2.5, 1}, Case{100, 150, 250.0 / 150, 1},
                          Case{150, 250, 1, 1}, Case{250, 500, 0.5, 1}, Case{499, 500, 0.5, 1}, Case{500, 1000, 0.25, 5}}) {
        EXPECT_DOUBLE_EQ(graphFullScale(c.maxac), c.S) << c.maxac;
        EXPECT_DOUBLE_EQ(graphscalemultiplier(c.maxac), c.m) << c.maxac;
        EXPECT_EQ(graphTickStep(c.maxac), c.step) << c.maxac;
    }
    // The frame's torque axis and the run driver's torque curve stand ten graph units apart.
    EXPECT_DOUBLE_EQ(kCurveTorqueAxisOffset - kFrameTorqueAxisOffset, 10);
}

TEST(Rulers, NewEnglishJobNumbersAndPlaces)
{
    DrawnJob j;
    drawFrame(j);
    const double GR = 6816;
    EXPECT_FLOAT_EQ(j.vars.Graphicright, GR);

    // Horizontal ruler: numbers 5 .. 75 at GL + f i - 110.
    auto hor = j.shownPool("depthhori");
    ASSERT_EQ(j.captions(hor), numbers({5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75}));
    EXPECT_DOUBLE_EQ(hor[0]->left, 420 + 80 * 5 - 110);
    EXPECT_DOUBLE_EQ(hor[0]->top, 1560 + 30);
    EXPECT_DOUBLE_EQ(hor[0]->width, 400);
    EXPECT_DOUBLE_EQ(hor[0]->height, 200);

    // Left depth ruler 0 .. 70, then the right ruler 5 .. 70.
    auto depth = j.shownPool("depthfrom");
    QStringList expected = numbers({0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70});
    expected += numbers({5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70});
    ASSERT_EQ(j.captions(depth), expected);
    EXPECT_DOUBLE_EQ(depth[1]->top, 1560 - 80 + 80 * 5);
    EXPECT_DOUBLE_EQ(depth[1]->left, 150); // right of the ticks, which end at 140
    EXPECT_DOUBLE_EQ(depth[15]->top, 1560 - 80 + 80 * 5);
    EXPECT_DOUBLE_EQ(depth[15]->left, GR + 130); // right of the ticks, which end at GR + 120

    // maxac 250: full scale 500.
    auto cap = j.shownPool("depthcapa");
    ASSERT_EQ(j.captions(cap), numbers({0, 50, 100, 150, 200, 250, 300, 350, 400, 450}));
    EXPECT_NEAR(cap[1]->left, GR + 100 * k * 0.5 * 5 - 70, 1e-6);
    auto torque = j.shownPool("depthtorq");
    ASSERT_EQ(j.captions(torque), numbers({5, 10, 15, 20, 25, 30, 35, 40, 45}));
    const double O = GR + 2600 * k;
    EXPECT_NEAR(torque[0]->left, O + 100 * k * 0.5 * 5 - 110, 1e-6);

    // Frame lines.
    EXPECT_DOUBLE_EQ(j.line("LnGraphV1").x1, GR);
    EXPECT_NEAR(j.line("LnGraphV2").x1, GR + 2540 * k, 1e-6);
    EXPECT_NEAR(j.line("LnGraphV3").x1, O, 1e-6);
    EXPECT_NEAR(j.line("LnGraphV4").x2, GR + 5100 * k, 1e-6);
    for (const char* h : {"LnGraphH1", "LnGraphH2", "LnGraphH3"})
        EXPECT_NEAR(j.line(h).x2, GR + 5100 * k, 1e-6) << h;
    EXPECT_DOUBLE_EQ(j.line("LnGraphH1").y1, 1080);
    EXPECT_DOUBLE_EQ(j.line("LnGraphH3").y1, 17400);
    // A series without a rated torque puts the marker on the torque axis.
    EXPECT_NEAR(j.line("LnAnchorCap", 0).x1, O, 1e-6);
    EXPECT_TRUE(j.label("LblAnchorCap", 0).visible);
    // Captions placed from the right edge.
    EXPECT_DOUBLE_EQ(j.label("LblGraph1").left, GR + 1500);
    EXPECT_NEAR(j.label("LblGraph2").left, O + 50, 1e-6);
    EXPECT_DOUBLE_EQ(j.label("LblGraphicRight").left, GR - 60);
    EXPECT_DOUBLE_EQ(j.label("LblGraphicZero").top, 1560 + 80 * 75 - 60);
    EXPECT_EQ(j.label("LblGraph3").caption, "kips");
    EXPECT_EQ(j.label("LblGraph4").caption, "ft-kips");
    EXPECT_EQ(j.controls.LblMetric, "US units");
    EXPECT_EQ(j.controls.ImbAnchorBox, "Add Anchor");
    EXPECT_EQ(j.controls.resultGridCaptions["anchornumber"], "Helical Anchor");
    EXPECT_EQ(j.controls.resultGridCaptions["platedepth"], "      Helix Depth ft.");
    EXPECT_DOUBLE_EQ(j.controls.soilGridWidth, 6396);
    EXPECT_DOUBLE_EQ(j.controls.lblrunLeft, GR + 300);

    // Horizontal ruler ticks: i = 1 .. 79, long at multiples of 5.
    int rulerTicks = 0, longTicks = 0;
    for (const auto& s : j.picture.surface())
        if (s.y1 == 1560 && s.x1 < GR && s.x1 == s.x2 && s.x1 > 420) {
            ++rulerTicks;
            longTicks += s.y2 == 1660;
        }
    EXPECT_EQ(rulerTicks, 79);
    EXPECT_EQ(longTicks, 15);
}

TEST(Rulers, NewMetricJobNumbersAndPlaces)
{
    DrawnJob j(QStringLiteral("Metric"));
    drawFrame(j);
    const double f = 256; // 80 twips per foot times 3.2 for a metric job
    // 6396 twips at 256 twips per metre: 24.98 m across, numbered 5 .. 20.
    auto hor = j.shownPool("depthhori");
    ASSERT_EQ(j.captions(hor), numbers({5, 10, 15, 20}));
    EXPECT_DOUBLE_EQ(hor[3]->left, 420 + f * 20 - 110);
    // 30 m shown: the left ruler 0 .. 25, the right ruler (metres too) 5 .. 25.
    auto depth = j.shownPool("depthfrom");
    ASSERT_EQ(j.captions(depth), numbers({0, 5, 10, 15, 20, 25, 5, 10, 15, 20, 25}));
    EXPECT_DOUBLE_EQ(depth[5]->top, 1560 - 80 + f * 25);
    EXPECT_DOUBLE_EQ(depth[10]->top, 1560 - 80 + f * 25);
    EXPECT_DOUBLE_EQ(j.label("LblGraphicZero").top, 1560 + f * 30 - 60);
    EXPECT_EQ(j.label("LblGraph3").caption, "kN");
    EXPECT_EQ(j.label("LblGraph4").caption, "kN-m");
    EXPECT_EQ(j.controls.LblMetric, "Metric");
    EXPECT_EQ(j.controls.resultGridCaptions["platedepth"], "     Helix Depth mtrs");
    EXPECT_EQ(j.controls.resultGridCaptions["insttorque"], "Install torque N-m");
    EXPECT_EQ(j.captions(j.shownPool("depthcapa")), numbers({0, 50, 100, 150, 200, 250, 300, 350, 400, 450}));
}

TEST(Rulers, CapacityAndTorqueNumbersByBand)
{
    struct Case { double maxac; std::initializer_list<int> capacity; std::initializer_list<int> torque; };
    const Case cases[] = {
        {49.9, {0, 10, 20, 30, 40}, {1, 2, 3, 4}},
        {50, {0, 50}, {5}},
        {120, {0, 50, 100}, {5, 10}},
        {200, {0, 50, 100, 150, 200}, {5, 10, 15, 20}},
        {500, {0, 250, 500, 750}, {25, 50, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxac);
        DrawnJob j;
        j.vars.maxac = static_cast<float>(c.maxac);
        drawFrame(j);
        EXPECT_EQ(j.captions(j.shownPool("depthcapa")), numbers(c.capacity));
        EXPECT_EQ(j.captions(j.shownPool("depthtorq")), numbers(c.torque));
    }
}

TEST(Rulers, HiddenGraphPlacesNumbersHiddenAndDrawsNoAxisTicks)
{
    DrawnJob j;
    j.controls.resultGridWidth = kGridWidth;
    j.label("LblGraph1").visible = false;
    drawsoils(*j.cx);
    drawdepthlines(*j.cx);
    EXPECT_TRUE(j.shownPool("depthcapa").empty());
    EXPECT_TRUE(j.shownPool("depthtorq").empty());
    for (const char* h : {"LnGraphH1", "LnGraphH2", "LnGraphH3"})
        EXPECT_DOUBLE_EQ(j.line(h).x2, 6816) << h;
    for (const auto& s : j.picture.surface())
        EXPECT_FALSE(s.y1 == 1560 && s.x1 > 6816 + 1) << s.x1;
}

TEST(Rulers, TiebackRulersStartAboveGroundZero)
{
    DrawnJob j(QStringLiteral("English"), QStringLiteral("tieback"));
    drawFrame(j);
    auto depth = j.shownPool("depthfrom");
    ASSERT_FALSE(depth.empty());
    const double gz = 1560 + 30 * 80;
    EXPECT_EQ(depth[0]->caption, numberToText(-30));
    EXPECT_DOUBLE_EQ(depth[0]->top, 1560 - 200); // above the top line at 1560, not on it
    EXPECT_DOUBLE_EQ(depth[1]->top, gz - 80 - 25 * 80);
    // Left: -30 .. 40 (15 numbers); right: -25 .. 40.
    EXPECT_EQ(depth[14]->caption, numberToText(40));
    EXPECT_EQ(depth[15]->caption, numberToText(-25));
    EXPECT_DOUBLE_EQ(depth[15]->left, 6816 + 130);
    EXPECT_EQ(depth.back()->caption, numberToText(40));
}

// Above ground zero the depth rulers count down to minus signs: no tick and no line of the frame runs
// through a number's text, which would hide the sign.
TEST(Rulers, NoTickOrLineCrossesANumberOfTheDepthRulers)
{
    DrawnJob j(QStringLiteral("English"), QStringLiteral("tieback"));
    drawFrame(j);
    std::vector<SurfaceSegment> across; // the ticks, then the frame's horizontal lines
    for (const SurfaceSegment& s : j.picture.surface())
        if (s.y1 == s.y2)
            across.push_back(s);
    for (const QString& name : j.picture.lineNames())
        for (int i = 0; i < j.picture.lineCount(name); ++i)
            if (const PictureLine& l = j.picture.line(name, i); l.visible && l.y1 == l.y2)
                across.push_back({l.x1, l.y1, l.x2, l.y2, l.color});
    ASSERT_GT(across.size(), 70u);
    QFont serif(QStringLiteral("Ms Serif"));
    serif.setPixelSize(6 * 20); // the numbers' 6 points, in twips
    const QFontMetricsF metrics(serif);
    const std::vector<PictureLabel*> numbers = j.shownPool("depthfrom");
    for (const PictureLabel* l : numbers) {
        const QRectF text(l->left, l->top, metrics.horizontalAdvance(l->caption), metrics.height());
        for (const SurfaceSegment& s : across)
            EXPECT_FALSE(s.y1 > text.top() && s.y1 < text.bottom() && std::max(s.x1, s.x2) > text.left()
                         && std::min(s.x1, s.x2) < text.right())
                << "the line at " << s.y1 << " crosses \"" << l->caption.toStdString() << "\" at " << l->left;
    }
    EXPECT_EQ(numbers.size(), 15u + 14u); // -30 .. 40 on the left, -25 .. 40 on the right
}

TEST(Rulers, MetricJobShownInFeetCountsFeetOnTheRight)
{
    DrawnJob j(QStringLiteral("Metric"));
    j.job.mainWindow.displayMetric = false;
    drawFrame(j);
    auto depth = j.shownPool("depthfrom");
    // Left ruler: metres 0 .. 25 (6 numbers); right ruler: feet 5 .. 95.
    ASSERT_GE(depth.size(), 7u);
    EXPECT_EQ(depth[5]->caption, numberToText(25));
    EXPECT_EQ(depth[6]->caption, numberToText(5));
    const double fd = j.vars.factor * 0.3048;
    EXPECT_NEAR(depth[6]->top, 1560 - 80 + fd * 5, 1e-3);
    EXPECT_EQ(depth.back()->caption, numberToText(95));
    EXPECT_EQ(j.label("LblGraph3").caption, "kips");
    EXPECT_EQ(j.controls.LblMetric, "Metric");
}

TEST(Rulers, ResultGridFollowsTheAxisOnlyWhileItStandsOnIt)
{
    DrawnJob j;
    j.controls.resultGridLeft = j.line("LnGraphV1").x1;
    drawFrame(j);
    EXPECT_DOUBLE_EQ(j.controls.resultGridLeft, 6816);
    j.controls.resultGridLeft = 9000; // moved by the user
    j.setJob("horizontalshown", 7000.0);
    drawdepthlines(*j.cx);
    EXPECT_DOUBLE_EQ(j.controls.resultGridLeft, 9000);
}

// The stored width is read within the limits the project information dialog stores (5000..9400
// twips); nothing stored gives a column of no width.
TEST(Rulers, StoredWidthIsReadWithinTheDialogsLimits)
{
    struct Case {
        Value stored;
        double width;
    } cases[] = {
        {7000.0, 7000}, {-50.0, 5000}, {1e8, 9400}, {1e308, 9400},
        {std::numeric_limits<double>::infinity(), 9400}, {Value::null(), 0},
    };
    DrawnJob j;
    for (const Case& c : cases) {
        j.setJob("horizontalshown", c.stored);
        drawdepthlines(*j.cx);
        EXPECT_FLOAT_EQ(j.vars.Graphicright, 420 + c.width) << c.stored.toText().toStdString();
        EXPECT_DOUBLE_EQ(j.controls.soilGridWidth, c.width);
    }
}

namespace {

int shown(DrawnJob& j, const char* family)
{
    int n = 0;
    for (int i = 0; i < j.picture.lineCount(QString::fromLatin1(family)); ++i)
        n += j.line(family, i).visible;
    return n;
}

double lastY(DrawnJob& j, const char* family)
{
    double y = 0;
    for (int i = 0; i < j.picture.lineCount(QString::fromLatin1(family)); ++i)
        if (j.line(family, i).visible)
            y = j.line(family, i).y1;
    return y;
}

} // namespace

TEST(GridLines, BothMenusUncheckedHideEverything)
{
    DrawnJob j;
    drawFrame(j);
    DrawGridlines(*j.cx);
    for (const char* f : {"Lngridhorizontal", "LnGridVertical", "LnGridThor", "Lngridtver"})
        EXPECT_EQ(shown(j, f), 0) << f;
}

TEST(GridLines, EnglishAndMetricSpacing)
{
    struct Case { bool metric; int vertical; double soilDepth; int graphRows; double graphDepth; };
    for (const Case& c : {Case{false, 15, 200, 25, 125}, Case{true, 39, 80, 25, 50}}) {
        SCOPED_TRACE(c.metric);
        DrawnJob j;
        j.job.mainWindow.displayMetric = c.metric;
        j.cx->view.soilGridLines = true;
        j.cx->view.outputGridLines = true;
        drawFrame(j);
        DrawGridlines(*j.cx);
        EXPECT_EQ(shown(j, "LnGridVertical"), c.vertical);
        EXPECT_EQ(shown(j, "Lngridhorizontal"), 40);
        EXPECT_DOUBLE_EQ(lastY(j, "Lngridhorizontal"), 1560 + 80 * c.soilDepth);
        EXPECT_EQ(shown(j, "LnGridThor"), c.graphRows);
        EXPECT_DOUBLE_EQ(lastY(j, "LnGridThor"), 1560 + 80 * c.graphDepth);
        EXPECT_DOUBLE_EQ(j.line("LnGridVertical", 0).y2, 17400);
        EXPECT_EQ(j.line("LnGridThor", 0).color, QColor(255, 128, 128));
        EXPECT_EQ(shown(j, "Lngridtver"), 10); // maxac 250: five lines per half
    }
}

TEST(GridLines, GraphVerticalLinesByTheirOwnBands)
{
    struct Case { double maxac; int perHalf; double spacing; };
    for (const Case& c : {Case{40, 10, 250 * k}, Case{120, 7, 1000 * k / 3}, Case{300, 5, 500 * k}, Case{600, 10, 250 * k}}) {
        SCOPED_TRACE(c.maxac);
        DrawnJob j;
        j.cx->view.outputGridLines = true;
        j.vars.maxac = static_cast<float>(c.maxac);
        drawFrame(j);
        DrawGridlines(*j.cx);
        EXPECT_EQ(shown(j, "Lngridtver"), 2 * c.perHalf);
        EXPECT_NEAR(j.line("Lngridtver", 0).x1, 6816 + c.spacing, 1e-6);
        // The torque half starts on the frame's torque axis.
        EXPECT_NEAR(j.line("Lngridtver", c.perHalf).x1, 6816 + 2600 * k + c.spacing, 1e-6);
        EXPECT_FLOAT_EQ(j.vars.Graphicright, 6816); // the grid never moves the right edge
    }
}

// A damaged file's depth shown (1e8, 1e308, infinity, far negative) is drawn as the nearest limit of
// the project information dialog: the same picture, with a bounded number of ruler ticks.
TEST(Rulers, StoredDepthIsDrawnAsTheNearestLimit)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* units;
        const char* type;
        Value stored;
        double limit;
    } cases[] = {
        {"English", "tension", 1e8, 250},      {"English", "tension", 1e308, 250},
        {"English", "tension", -1e308, 40},    {"English", "tieback", inf, 250},
        {"Metric", "tension", 1e308, 250},     {"Metric", "tieback", -inf, 15},
    };
    std::unique_ptr<DrawnJob> j;
    QString kind;
    // The picture drawn with a depth shown (and a width beyond the widest or below the narrowest).
    auto drawn = [&](const Value& depth, const Value& width) {
        j->setJob("depthshown", depth);
        j->setJob("horizontalshown", width);
        fullRedraw(*j->cx);
        std::vector<double> ys;
        for (const auto& s : j->picture.surface())
            ys.push_back(s.y1);
        ys.push_back(shown(*j, "LnGridVertical"));
        return std::pair(ys, j->image("Soilbmp", 1).height);
    };
    for (const Case& c : cases) {
        if (kind != QString::fromLatin1(c.units) + c.type) {
            kind = QString::fromLatin1(c.units) + c.type;
            j.reset();
            j = std::make_unique<DrawnJob>(QString::fromLatin1(c.units), QString::fromLatin1(c.type));
            j->cx->view.soilGridLines = true;
            j->addLayer(0, "Sand", "0", "30", "10", "110", "SL_0");
        }
        const bool deep = c.limit == 250;
        const auto limit = drawn(Value(c.limit), Value(deep ? 9400 : 5000));
        const auto hostile = drawn(c.stored, c.stored);
        EXPECT_EQ(hostile.first, limit.first) << c.units << " " << c.stored.toText().toStdString();
        EXPECT_DOUBLE_EQ(hostile.second, limit.second);
        EXPECT_LT(hostile.first.size(), 2000u);
    }
}
