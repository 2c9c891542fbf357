// The soil column, the water table, the ground profile and the failure surface on the picture model.
#include "graphicfixture.h"

#include "graphic/jobreading.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::graphic;
using dorvik::graphictest::DrawnJob;

// Positions are in twips. With this English job a foot is 80 twips, ground zero lies at 1560 and
// the column starts at 420 from the left.
TEST(SoilColumn, ThreeLayersStackDownTheColumnWithTheirPicturesAndLabels)
{
    DrawnJob j;
    j.addThreeLayers();
    drawsoils(*j.cx);

    EXPECT_FLOAT_EQ(j.vars.Graphiczero, 1560);
    EXPECT_FLOAT_EQ(j.vars.Graphicright, 420 + 6396);
    EXPECT_FALSE(j.job.istieback);
    // Tops and heights are written as feet times 80. A layer reaches down to the next one's depth,
    // so the clay is 8 ft or 640 twips high. The last layer fills the rest of the column: 75 ft
    // are shown, which leaves 55 ft or 4400 twips below a depth of 20.
    struct Row { int k; double top; double height; const char* file; };
    for (const Row& r : {Row{1, 1560, 8 * 80, "SL_1"}, Row{2, 1560 + 8 * 80, 12 * 80, "SL_0"},
                         Row{3, 1560 + 20 * 80, 55 * 80, "SL_3"}}) {
        SCOPED_TRACE(r.k);
        const auto& img = j.image("Soilbmp", r.k);
        EXPECT_TRUE(img.visible);
        EXPECT_DOUBLE_EQ(img.left, 420);
        EXPECT_DOUBLE_EQ(img.width, 6396);
        EXPECT_DOUBLE_EQ(img.top, r.top);
        EXPECT_DOUBLE_EQ(img.height, r.height);
        // The picture names its layer by bookmark.
        EXPECT_EQ(img.tag, QString::number(j.job.controls.Soillayers.recordset().bookmarkAt(r.k - 1)));
        EXPECT_EQ(img.file, j.folder.path() + "/" + r.file + ".JPG");
        const auto& lbl = j.label("Label12", r.k);
        EXPECT_TRUE(lbl.visible);
        EXPECT_DOUBLE_EQ(lbl.top, r.top);
        EXPECT_DOUBLE_EQ(lbl.width, 3330);
        EXPECT_DOUBLE_EQ(lbl.height, 200);
    }
    // Layer pictures count from 1, so element 0 stays hidden, as does the first element after the
    // last layer.
    EXPECT_FALSE(j.image("Soilbmp", 0).visible);
    EXPECT_FALSE(j.image("Soilbmp", 4).visible);
    // A part without a usable value is left out with its heading: the clay shows no angle, the
    // sand no cohesion and the organics neither N nor angle.
    EXPECT_EQ(j.label("Label12", 1).caption, "Depth: 0  Soil=Clay  N:10  C:1250  Weight:120");
    EXPECT_EQ(j.label("Label12", 2).caption, "Depth: 8  Soil=Sand  N:25  Angle:32  Weight:115");
    EXPECT_EQ(j.label("Label12", 3).caption, "Depth: 20  Soil=Organics  C:300  Weight:95");
    // Organics and clay fill pictures are dark: their labels are written in white.
    EXPECT_EQ(j.label("Label12", 3).foreColor, QColor(255, 255, 255));
    // The layer filled with SL_1 keeps black text.
    EXPECT_EQ(j.label("Label12", 1).foreColor, QColor(0, 0, 0));
    // The trailing spaces are part of the expected heading.
    EXPECT_EQ(j.controls.soilGridCaptions["depth"], "Depth  (ft)     ");
    EXPECT_EQ(j.controls.soilGridCaptions["adhesion"], "Bond Value (psf)");
}

// The arguments run depth, type, N, c, phi, weight, while addLayer takes c and phi before N.
TEST(SoilColumn, LabelTextFollowsTheStoredTexts)
{
    EXPECT_EQ(soilLayerLabel(5.0, "Clay", "10", "1250", "0", "120"), "Depth: 5  Soil=Clay  N:10  C:1250  Weight:120");
    // A stored "0" drops the C and Angle parts but still prints as N:0. N goes only when it is
    // null, as in the next case.
    EXPECT_EQ(soilLayerLabel(5.0, "Clay", "0", "0", "0", Value::null()), "Depth: 5  Soil=Clay  N:0");
    // A negative depth puts its sign where a positive one has a space. A null type leaves three
    // spaces before the next part instead of the usual two.
    EXPECT_EQ(soilLayerLabel(-2.5, Value::null(), Value::null(), Value::null(), "30", ""), "Depth:-2.5  Soil=   Angle:30");
}

// A soil type of a megabyte: the layer's label is set in bounded work, by the part of its text that
// can show at all, and the picture is painted as any other.
TEST(SoilColumn, AMegabyteSoilTypeIsSetInBoundedWork)
{
    DrawnJob j;
    const QString huge = QString(1 << 20, QLatin1Char('W'));
    j.addLayer(0, huge, "0", "30", "10", "110", "SL_0");
    drawsoils(*j.cx);
    const auto& label = j.label("Label12", 1);
    ASSERT_TRUE(label.visible);
    EXPECT_TRUE(label.caption.startsWith("Depth: 0  Soil=WWW"));

    // The font size is in points and the painter works in twips, 20 to the point, so the pixel
    // size set on the font is really a count of twips.
    const int full = int(label.fontSize * 20);
    // The part is measured at two thirds of the full size, the smallest size the label may shrink
    // to, because that is where the most characters fit.
    const QString part = captionPartShown(label.caption, label.width, label.height, full * 2 / 3);
    EXPECT_TRUE(label.caption.startsWith(part));
    EXPECT_LT(part.size(), 2000);
    QFont font(label.fontName);
    font.setPixelSize(full);
    int trials = 0;
    // The row of W is too wide at any permitted size, so the search must end on its lower limit.
    EXPECT_EQ(fittedPixelSize(font, part, label.width, &trials), full * 2 / 3);
    // The search reports how many sizes it measured. Three at most rules out stepping down through
    // every size between full and two thirds.
    EXPECT_LE(trials, 3);

    // No pixel is compared here; the painting only has to come to its end with the megabyte
    // caption in the model.
    QImage surface(800, 600, QImage::Format_RGB32);
    QPainter p(&surface);
    p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    j.picture.paint(p);
}

// The size found is the one a step-by-step search from the full size down would find.
TEST(SoilColumn, FittedSizeIsTheLargestThatFits)
{
    DrawnJob j; // the application and its fonts
    QFont font(QStringLiteral("Ms Serif"));
    font.setPixelSize(120);
    for (const QString& caption : {QStringLiteral("Depth: 0  Soil=Clay  N:10  C:1250  Weight:120"),
                                   QStringLiteral("Depth: 12.5  Soil=Silty sand with gravel  N:25  Angle:32  Weight:115"),
                                   QStringLiteral("x")}) {
        // The first width is that of a layer label in the column; the narrower ones force longer
        // captions to shrink, while the single letter fits at full size.
        for (double width : {3330.0, 2600.0, 1500.0}) {
            // 80 is two thirds of 120. It stands as the answer when even that size is too wide, so
            // a caption may still overrun its label.
            int expected = 80;
            // Going down from 120, the first size that fits is the largest one, so the loop can
            // stop there.
            for (int size = 120; size >= 80; --size) {
                QFont f = font;
                f.setPixelSize(size);
                if (QFontMetricsF(f).horizontalAdvance(caption) <= width) {
                    expected = size;
                    break;
                }
            }
            EXPECT_EQ(fittedPixelSize(font, caption, width), expected) << caption.toStdString() << " " << width;
        }
    }
}

// The right edge is the left edge of 420 plus the stored width, then held within the limits. 6396
// gives 6816, 9000 would give 9420 and is cut to 9000, and null or zero would give 420 and is
// raised to 5400.
TEST(SoilColumn, RightEdgeIsHeldBetween5400And9000)
{
    struct Case { Value width; float right; };
    for (const Case& c : {Case{6396.0, 6816}, Case{9000.0, 9000}, Case{Value::null(), 5400}, Case{0.0, 5400}}) {
        // A new job for each case keeps the edge left by the case before from passing for a
        // result.
        DrawnJob j;
        j.setJob("horizontalshown", c.width);
        drawsoils(*j.cx);
        EXPECT_FLOAT_EQ(j.vars.Graphicright, c.right);
    }
}

// The column of a metric tieback job shows 10 m above ground zero and 20 m below it. Ground zero
// moves down from 1560 by the upper part.
TEST(SoilColumn, MetricTiebackLowersGroundZeroAndKeepsTheBottom)
{
    DrawnJob j(QStringLiteral("Metric"), QStringLiteral("tieback"));
    j.addLayer(0, "Sand", "0", "30", "10", "18", "SL_0");
    j.addLayer(-4, "Clay", "50", "0", "5", "17", "SL_1");
    drawsoils(*j.cx);
    // The factor is the number of twips to a metre; the expected places are built from it and not
    // from fixed numbers.
    const float f = j.vars.factor;
    EXPECT_TRUE(j.job.istieback);
    EXPECT_FLOAT_EQ(j.vars.Graphiczero, 1560 + 10 * f);
    // Layers in ascending depth: the one above ground zero is shown in a tieback job.
    EXPECT_TRUE(j.image("Soilbmp", 1).visible);
    // The layer was added second but has the smaller depth, so it takes picture 1. Its top is 4 m
    // above ground zero, which leaves 6 m of empty column over it.
    EXPECT_DOUBLE_EQ(j.image("Soilbmp", 1).top, 1560 + 10 * f - 4 * f);
    EXPECT_DOUBLE_EQ(j.image("Soilbmp", 2).top, 1560 + 10 * f);
    EXPECT_DOUBLE_EQ(j.image("Soilbmp", 2).height, 20 * f);
    EXPECT_EQ(j.controls.soilGridCaptions["depth"], "Depth (m)");
}

// The default job is no tieback, so its column begins at ground zero and a layer starting at -4
// has no place in it.
TEST(SoilColumn, LayerAboveGroundIsHiddenInATensionJobAndNoLayersHideAll)
{
    DrawnJob j;
    j.addLayer(-4, "Clay", "50", "0", "5", "110", "SL_1");
    drawsoils(*j.cx);
    EXPECT_FALSE(j.image("Soilbmp", 1).visible);
    EXPECT_FALSE(j.label("Label12", 1).visible);

    DrawnJob empty;
    drawsoils(*empty.cx);
    for (int k = 0; k < 100; ++k)
        ASSERT_FALSE(empty.image("Soilbmp", k).visible);
    // The right edge is worked out even when there is no layer to draw; the other drawings need
    // it.
    EXPECT_FLOAT_EQ(empty.vars.Graphicright, 6816);
}

TEST(WaterTable, LineAtItsDepthWithTheSymbolAboveItsRightEnd)
{
    DrawnJob j;
    // The soils are drawn first because that settles ground zero and the right edge, the two
    // values the water table is placed by.
    drawsoils(*j.cx);
    j.setJob("watertable", "12.5");
    drawwatertable(*j.cx);
    const auto& l = j.line("LnWaterTable");
    EXPECT_TRUE(l.visible);
    // 12.5 ft times 80 is 1000 twips below ground zero at 1560. The symbol's top is 130 twips
    // higher, at 2430.
    EXPECT_DOUBLE_EQ(l.y1, 2560);
    EXPECT_DOUBLE_EQ(l.y2, 2560);
    EXPECT_DOUBLE_EQ(l.x1, 420);
    EXPECT_DOUBLE_EQ(l.x2, 6816);
    EXPECT_DOUBLE_EQ(j.image("ImgWaterTable").top, 2430);
    EXPECT_DOUBLE_EQ(j.image("ImgWaterTable").left, 6816 - 500);
    EXPECT_TRUE(j.image("ImgWaterTable").visible);

    // The line from the first drawing is still in the picture, so a job without a water table must
    // hide it and not merely skip drawing.
    for (const Value& none : {Value("None"), Value("n"), Value::null()}) {
        j.setJob("watertable", none);
        drawwatertable(*j.cx);
        EXPECT_FALSE(j.line("LnWaterTable").visible);
        EXPECT_FALSE(j.image("ImgWaterTable").visible);
    }
}

TEST(WaterTable, AboveGroundOnlyForTiebacks)
{
    struct Case { const char* type; bool shown; };
    for (const Case& c : {Case{"tieback", true}, Case{"soilnail", false}, Case{"tension", false}}) {
        DrawnJob j(QStringLiteral("English"), QString::fromLatin1(c.type));
        drawsoils(*j.cx);
        j.setJob("watertable", "-5");
        drawwatertable(*j.cx);
        EXPECT_EQ(j.line("LnWaterTable").visible, c.shown) << c.type;
        if (c.shown) {
            // Ground zero of an English tieback job is 30 ft down, at 3960. A table 5 ft above it
            // lies at 3560.
            EXPECT_DOUBLE_EQ(j.line("LnWaterTable").y1, 1560 + 30 * 80 - 5 * 80);
        }
    }
}

// The point at 10 ft across and 5 ft up lands on 420 + 800 = 1220 and 3960 - 400 = 3560. Its mark
// starts 40 twips to the left of and above that, so that it is centred on the point.
TEST(GroundProfile, OnePointJoinsGroundZeroAndRunsLevelToTheRightEdge)
{
    DrawnJob j(QStringLiteral("English"), QStringLiteral("tieback"));
    drawsoils(*j.cx);
    j.addPoint(j.job.profiles(), 10, -5);
    drawprofile(*j.cx);
    const double gz = 1560 + 30 * 80;
    const auto& m = j.label("Lblprofile", 0);
    EXPECT_TRUE(m.visible);
    EXPECT_DOUBLE_EQ(m.left, 420 + 800 - 40);
    EXPECT_DOUBLE_EQ(m.top, gz - 400 - 40);
    // The tag holds the row of the point, counted from zero.
    EXPECT_EQ(m.tag, "0");
    const auto& s0 = j.line("LnProfile", 0);
    EXPECT_TRUE(s0.visible);
    EXPECT_DOUBLE_EQ(s0.x1, 420);
    EXPECT_DOUBLE_EQ(s0.y1, gz);
    EXPECT_DOUBLE_EQ(s0.x2, 1220);
    EXPECT_DOUBLE_EQ(s0.y2, gz - 400);
    // The closing run takes the line after the last point's own, so n points use n + 1 lines.
    const auto& s1 = j.line("LnProfile", 1);
    EXPECT_TRUE(s1.visible);
    EXPECT_DOUBLE_EQ(s1.x1, 1220);
    EXPECT_DOUBLE_EQ(s1.x2, 6816);
    EXPECT_DOUBLE_EQ(s1.y2, gz - 400);
    EXPECT_FALSE(j.label("Lblprofile", 1).visible);
    EXPECT_FALSE(j.line("LnProfile", 2).visible);
}

TEST(GroundProfile, FortyRowsDrawTwentyEightPointsAndTheClosingRun)
{
    DrawnJob j(QStringLiteral("English"), QStringLiteral("soilnail"));
    drawsoils(*j.cx);
    for (int i = 0; i < 40; ++i)
        j.addPoint(j.job.profiles(), i, -1);
    drawprofile(*j.cx);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(j.label("Lblprofile", i).visible, i < 28) << i;
        EXPECT_EQ(j.line("LnProfile", i).visible, i < 29) << i;
    }
    EXPECT_DOUBLE_EQ(j.line("LnProfile", 28).x2, j.vars.Graphicright);
}

// Both tables hold a point here, so it is the job type that keeps the picture empty.
TEST(GroundProfile, CompressionAndTensionJobsDrawNoProfileOrFailureSurface)
{
    DrawnJob j;
    drawsoils(*j.cx);
    j.addPoint(j.job.profiles(), 5, -2);
    j.addPoint(j.job.faults(), 5, 10);
    drawprofile(*j.cx);
    drawFaults(*j.cx);
    EXPECT_FALSE(j.label("Lblprofile", 0).visible);
    EXPECT_FALSE(j.line("LnProfile", 0).visible);
    EXPECT_FALSE(j.label("LblFaults", 0).visible);
}

// Line i ends at point i and starts at the point before it. The first point has none before it, so
// its line has no length; unlike the profile, nothing joins ground zero or runs on to the right
// edge.
TEST(FailureSurface, PointsJoinedInOrderStartingWithAZeroLengthSegment)
{
    DrawnJob j(QStringLiteral("English"), QStringLiteral("tieback"));
    drawsoils(*j.cx);
    j.addPoint(j.job.faults(), 2, 30);
    j.addPoint(j.job.faults(), 25, 0);
    drawFaults(*j.cx);
    const double gz = 1560 + 30 * 80;
    const auto& s0 = j.line("LnFaults", 0);
    EXPECT_TRUE(s0.visible);
    EXPECT_DOUBLE_EQ(s0.x1, s0.x2);
    EXPECT_DOUBLE_EQ(s0.y1, s0.y2);
    // 2 ft across is 160 twips and 30 ft down is 2400, measured from the left edge and from ground
    // zero at 3960.
    EXPECT_DOUBLE_EQ(s0.x1, 420 + 160);
    EXPECT_DOUBLE_EQ(s0.y1, gz + 2400);
    const auto& s1 = j.line("LnFaults", 1);
    EXPECT_DOUBLE_EQ(s1.x2, 420 + 2000);
    EXPECT_DOUBLE_EQ(s1.y2, gz);
    EXPECT_DOUBLE_EQ(j.label("LblFaults", 1).left, 420 + 2000 - 40);
    EXPECT_EQ(j.label("LblFaults", 1).tag, "1");
    EXPECT_FALSE(j.line("LnFaults", 2).visible);

    // Forty rows: 29 points are drawn.
    for (int i = 0; i < 38; ++i)
        j.addPoint(j.job.faults(), 30 + i, 5);
    drawFaults(*j.cx);
    EXPECT_TRUE(j.label("LblFaults", 28).visible);
    EXPECT_FALSE(j.label("LblFaults", 29).visible);
    EXPECT_FALSE(j.line("LnFaults", 29).visible);

    // A soil-nail job has no failure surface drawing.
    j.setJob("anchortype", "soilnail");
    // The job type is read again at each drawing, and the lines already shown are hidden when it
    // no longer fits.
    drawFaults(*j.cx);
    EXPECT_FALSE(j.line("LnFaults", 0).visible);
}
