// The printed graph page of the graph fixture's anchor (one 8 in helix in sand, worked by hand in the
// run's tests): header texts, frame positions and curve points read from a recording page, the legend
// and the pens; the page printed as PDF, its text read back; and a picture of the page saved beside the
// test program for a person to look at.

#include "graphtesting.h"
#include "printertesting.h"

#include "graphic/graphscale.h"
#include "printing/graphpage.h"
#include "printing/printcommands.h"
#include "reports/summaryreport.h"
#include "shotgun/frmshotgun.h"
#include "shotgun/shotgunanalysis.h"
#include "shotgun/shotguncommands.h"
#include "support/readable.h"
#include "graphic/graphscale.h"

#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

using namespace dorvik;
using namespace dorvik::printing;
using dorvik::run::testing::GraphWindowTest;

namespace {

constexpr double kCapacityAt20 = 0.34 * 38.7 * (2145 + 2068 + 1991) / 3.0; // lb
constexpr double kTorqueAt20 = 0.34 * 38.7 * 2145;                         // 10 x torque, divisor 10
const QColor kRed(255, 0, 0);

class GraphPage : public GraphWindowTest {
protected:
    printing::testing::PdfPrinter printer;

    GraphPageOptions options()
    {
        GraphPageOptions o;
        o.maxac = window->maxac;
        o.getconfigword = [this](const Value& a, const Value& b) { return window->getconfigword(a, b); };
        return o;
    }
    static bool hasLine(const PrintPage& page, const QColor& c, double x1, double y1, double x2, double y2)
    {
        for (const PrintOp& op : page.ops())
            if (op.kind == PrintOp::Kind::Line && op.color == c && std::fabs(op.from.x() - x1) < 0.5
                && std::fabs(op.from.y() - y1) < 0.5 && std::fabs(op.to.x() - x2) < 0.5 && std::fabs(op.to.y() - y2) < 0.5)
                return true;
        return false;
    }
    static bool hasLineEndingAt(const PrintPage& page, const QColor& c, double x, double y)
    {
        for (const PrintOp& op : page.ops())
            if (op.kind == PrintOp::Kind::Line && op.color == c && std::fabs(op.to.x() - x) < 0.5
                && std::fabs(op.to.y() - y) < 0.5)
                return true;
        return false;
    }
    static const PrintOp* text(const PrintPage& page, const QString& t)
    {
        for (const PrintOp& op : page.ops())
            if (op.kind == PrintOp::Kind::Text && op.text == t)
                return &op;
        return nullptr;
    }
};

} // namespace

TEST_F(GraphPage, HeaderNamesTheJobAndTheAnchor)
{
    jobInfo("JobName", "Pier 7");
    jobInfo("watertable", "7");
    job().anchors().moveFirst();
    PrintPage page(nullptr, nullptr);
    pageheadergraph(page, window->document(), "STANDARD", options());
    const QStringList t = page.texts();
    EXPECT_TRUE(t.contains("Job Name: "));
    EXPECT_TRUE(t.contains("Pier 7"));
    EXPECT_TRUE(t.contains("Water Table Depth: 7.0 ft"));
    EXPECT_TRUE(t.contains("Application: Tension   Bearing Only   "));
    EXPECT_TRUE(t.contains("Anchor # 1"));
    EXPECT_TRUE(t.contains("Product Series:WJ 1"));
    EXPECT_TRUE(t.contains("Length:20.0 ft"));
    EXPECT_FALSE(t.contains("Pile Type: "));
    const PrintOp* name = text(page, "Job Name: ");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->from, QPointF(700, 1100));
    EXPECT_EQ(text(page, jobPath)->from, QPointF(6960, 1100));

    PrintPage legend(nullptr, nullptr);
    legend.setFont("MS Serif", 6, false);
    pageheadergraph(legend, window->document(), "LEGEND", options());
    ASSERT_EQ(legend.texts().size(), 3);
    EXPECT_EQ(legend.texts().at(0), "Helix Capacity Anchor # 1");
    EXPECT_TRUE(legend.texts().at(1).startsWith("WJ 1   Helices: 1    Config: "));
    EXPECT_EQ(legend.texts().at(2), "   Angle:90.0    Datum Depth:0.0 ft   Length:20.0 ft");
    const PrintOp& title = legend.ops().at(0);
    const PrintOp& named = legend.ops().at(1);
    const PrintOp& placed = legend.ops().at(2);
    EXPECT_EQ(title.from, QPointF(700, 14000));
    // The anchor's name ends before its pen sample (from X 2100), the rest starts after it (to X 2500)
    // and ends before the logo (from X 7056); the font steps down to make room, never below 4 points.
    EXPECT_LT(title.from.x() + title.width, 2100);
    EXPECT_EQ(named.from, QPointF(2600, 14000));
    EXPECT_EQ(placed.from.x(), named.from.x() + named.width);
    EXPECT_LT(placed.from.x() + placed.width, 7056);
    EXPECT_GE(title.fontSize, 4);
    EXPECT_LE(title.fontSize, 6);
    EXPECT_EQ(legend.fontSize(), 6); // the page's font is given back
}

// The red legend of the ultimate capacity ends before its sample (X 2000 to 2400) and the logo stands
// right of every legend row.
TEST_F(GraphPage, UltimateCapacityLegendEndsBeforeItsSample)
{
    PrintPage page(nullptr, nullptr);
    page.setFont("MS Serif", 6, false);
    drawPageFoot(page, QImage());
    const PrintOp* ultimate = text(page, "Theoretical Ult. Capacity");
    ASSERT_NE(ultimate, nullptr);
    EXPECT_EQ(ultimate->from, QPointF(700, 13850));
    EXPECT_LT(ultimate->from.x() + ultimate->width, 2000);
    EXPECT_TRUE(hasLine(page, kRed, 2000, 13950, 2400, 13950));
    EXPECT_EQ(page.fontSize(), 6);
    const PrintOp& logo = page.ops().back();
    ASSERT_EQ(logo.kind, PrintOp::Kind::Picture);
    EXPECT_EQ(logo.from.x(), 7056);
}

TEST_F(GraphPage, FrameAndCurvesStandOnThePagesScale)
{
    run::mnurun_click(*window, "GRAPH");
    ASSERT_EQ(window->LstGraphCap.size(), 76);
    const double m = 250.0 / 150; // the scale of 107.8 kips
    PrintPage page(nullptr, nullptr);
    const double bottom = drawGraphFrame(page, window->document(), options());
    EXPECT_DOUBLE_EQ(bottom, kGraphTop + 80 * 75); // the one layer's picture, down to the depth shown
    // Capacity ticks every 100 m twips from X 1360, major every fifth; numbers 10 i under every fifth.
    EXPECT_TRUE(hasLine(page, Qt::black, 1360, 3400, 1360, 3500));
    EXPECT_TRUE(hasLine(page, Qt::black, 1360 + 100 * m, 3400, 1360 + 100 * m, 3440));
    EXPECT_TRUE(hasLine(page, Qt::black, 5360 + 500 * m, 3400, 5360 + 500 * m, 3500));
    ASSERT_NE(text(page, " 50"), nullptr);
    EXPECT_NEAR(text(page, " 50")->from.x(), 1360 + 500 * m - 70, 1e-9);
    ASSERT_NE(text(page, " 5"), nullptr); // the first torque number (the depth ruler's 5 comes later)
    EXPECT_NEAR(text(page, " 5")->from.x(), 5360 + 500 * m - 110, 1e-9);
    // Depth ruler: a tick every foot at 80 twips from Y 3420, numbers every fifth.
    EXPECT_TRUE(hasLine(page, Qt::black, 1180, 3420 + 80 * 5, 1280, 3420 + 80 * 5));
    EXPECT_TRUE(hasLine(page, Qt::black, 8040, 3420 + 80 * 7, 8080, 3420 + 80 * 7));
    EXPECT_TRUE(page.texts().contains("Capacity  (kips)"));

    PrintPage curves(nullptr, nullptr);
    GraphPageOptions o = options();
    drawCurveSet(curves, window->document(), o, 1, bottom);
    // The point of 20 ft: capacity m c / 100 right of X 1360, torque m t / 100 right of X 5360.
    const double y20 = 3400 + 80 * 20;
    EXPECT_TRUE(hasLineEndingAt(curves, kRed, 1360 + m * kCapacityAt20 / 100, y20));
    EXPECT_TRUE(hasLineEndingAt(curves, Qt::black, 1360 + m * kCapacityAt20 / 100, y20));
    EXPECT_TRUE(hasLineEndingAt(curves, Qt::black, 5360 + m * kTorqueAt20 / 100, y20));
    // The torque curve starts on its axis.
    bool onAxis = false;
    for (const PrintOp& op : curves.ops())
        onAxis = onAxis || (op.kind == PrintOp::Kind::Line && op.from == QPointF(5360, 3400));
    EXPECT_TRUE(onAxis);
    // Plain printing thickens each line with three copies 5, 10 and 15 twips to the right.
    EXPECT_TRUE(hasLineEndingAt(curves, kRed, 1360 + m * kCapacityAt20 / 100 + 15, y20));
    // Legend sample of anchor 1.
    EXPECT_TRUE(hasLine(curves, Qt::black, 2100, 14100, 2500, 14100));
    EXPECT_FALSE(window->PLOTTINGGRAPH);
}

TEST(GraphPagePens, ColourOrDashByCurveNumber)
{
    EXPECT_EQ(curveColour(1, true), QColor(0, 0, 0));
    EXPECT_EQ(curveColour(2, true), QColor(0, 255, 0));
    EXPECT_EQ(curveColour(8, true), QColor(255, 255, 0));
    EXPECT_EQ(curveColour(5, false), QColor(0, 0, 0));
    EXPECT_EQ(curveStyle(1, false), Qt::SolidLine);
    EXPECT_EQ(curveStyle(2, false), Qt::DashLine);
    EXPECT_EQ(curveStyle(5, false), Qt::DashDotDotLine);
    EXPECT_EQ(curveStyle(6, false), Qt::DashLine);
    EXPECT_EQ(curveStyle(3, true), Qt::SolidLine);
}

// On every band of the scale the numbers along each axis stand apart: each ends before the next begins.
class ScaleNumbers : public GraphPage, public ::testing::WithParamInterface<double> {};

TEST_P(ScaleNumbers, NeighboursDoNotRunTogether)
{
    GraphPageOptions o = options();
    o.maxac = GetParam();
    PrintPage page(nullptr, nullptr);
    drawGraphFrame(page, window->document(), o);
    std::vector<const PrintOp*> row; // the numbers above the axes, left to right
    for (const PrintOp& op : page.ops())
        if (op.kind == PrintOp::Kind::Text && op.from.y() == 3430)
            row.push_back(&op);
    ASSERT_GE(row.size(), 4u);
    for (size_t j = 1; j < row.size(); ++j) {
        if (row[j]->from.x() < row[j - 1]->from.x())
            continue; // the torque axis starts again from the left
        EXPECT_LT(row[j - 1]->from.x() + row[j - 1]->width, row[j]->from.x())
            << row[j - 1]->text.toStdString() << " runs into " << row[j]->text.toStdString();
    }
    // Never under 6 points: where numbers would crowd, every other one is left out instead, and the
    // full scale keeps its figure.
    bool fullScale = false;
    for (const PrintOp* number : row) {
        EXPECT_GE(number->fontSize, 6) << number->text.toStdString();
        fullScale = fullScale || number->text == numberToText(graphic::graphFullScale(GetParam()));
    }
    EXPECT_TRUE(fullScale);
    EXPECT_EQ(page.fontSize(), 6); // the frame's numbers keep the 6-point font for what follows
}

INSTANTIATE_TEST_SUITE_P(Bands, ScaleNumbers, ::testing::Values(40.0, 90.0, 140.0, 240.0, 450.0, 900.0),
                         dorvik::testing::namedBy([](double maxac) { return dorvik::testing::caseName("maxac", maxac); }));

TEST_F(GraphPage, PrintGraphMakesAPdfOfTheCurrentAnchor)
{
    jobInfo("JobName", "Pier 7");
    window->pleaserun(true);
    printing::mnuFilePrintGraph_Click(window.get());
    printer.finish();
    EXPECT_EQ(printer.asked, QStringList{"print:Print"});
    // The dialog proposes a file named after the job and the page; the status bar says where it went.
    EXPECT_EQ(printer.pages, QStringList{window->Tag + " graph"});
    EXPECT_EQ(link.statusText, "Printed to " + printer.pdfPath());
    EXPECT_TRUE(messages().isEmpty()) << messages().join("; ").toStdString();
    EXPECT_FALSE(window->lblrun->isVisible()); // calculated before printing
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), printer.pdfPath(), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Quorlex-v2.0 Summary Graphs")) << text.toStdString();
    EXPECT_TRUE(text.contains("Pier 7"));
    EXPECT_TRUE(text.contains("Helix Capacity Anchor # 1"));
    EXPECT_TRUE(text.contains("Theoretical Ult. Capacity"));
}

TEST_F(GraphPage, CancelledPrinterDialogPrintsNothing)
{
    printer.answers = {false};
    printing::mnuFilePrintGraph_Click(window.get());
    EXPECT_EQ(printer.asked, QStringList{"print:Print"});
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(printer.pdfPath()));
}

TEST_F(GraphPage, AFailedPrintSaysSo)
{
    printer.failing = true;
    printing::mnuFilePrintGraph_Click(window.get());
    EXPECT_EQ(messages(), QStringList{printFailedMessage()});
}

TEST_F(GraphPage, PrintMultiGraphPrintsEveryCompleteAnchorInItsPen)
{
    anchor(3, 0, 1, 1, 25);
    window->document().job.controls.User.recordset().setAndUpdate("printmultigraphcolor", Value(true));
    printing::mnuFilePrintMultiGraph_Click(window.get());
    printer.finish();
    EXPECT_EQ(printer.asked, QStringList{"print:Print"});
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), printer.pdfPath(), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Quorlex-v2.0 Multiple Summary Graphs"));
    EXPECT_TRUE(text.contains("Helix Capacity Anchor # 1"));
    EXPECT_TRUE(text.contains("Helix Capacity Anchor # 3"));
    EXPECT_EQ(job().anchors().absolutePosition(), 0);
}

TEST_F(GraphPage, APrintedPageAsAPersonSeesIt)
{
    jobInfo("JobName", "Pier 7");
    run::mnurun_click(*window, "GRAPH");
    QImage img(int(8.5 * 150), int(11 * 150), QImage::Format_ARGB32);
    img.setDotsPerMeterX(int(150 / 0.0254));
    img.setDotsPerMeterY(int(150 / 0.0254));
    img.fill(Qt::white);
    {
        QPainter painter(&img);
        PrintPage page(&painter, &img);
        GraphPageOptions o = options();
        pageheadergraph(page, window->document(), "STANDARD", o);
        page.setFontSize(12);
        page.setFontBold(true);
        page.CurrentY = 700;
        page.CurrentX = 3840;
        page.print(graphPageTitle("ONE"), true);
        const double bottom = drawGraphFrame(page, window->document(), o);
        drawCurveSet(page, window->document(), o, 1, bottom);
        drawPageFoot(page, QImage());
    }
    const QString path = QDir::current().filePath("printed_graph_page.png");
    ASSERT_TRUE(img.save(path)) << path.toStdString();
    EXPECT_NE(img.pixelColor(int(1400 / 1440.0 * 150), int(3600 / 1440.0 * 150)), QColor(255, 255, 255, 0));
}

TEST_F(GraphPage, PrintScreenPrintsTheWindowWithItsStatusLine)
{
    printing::mnuFilePrintForm_Click(window.get());
    printer.finish();
    EXPECT_EQ(printer.asked, QStringList{"print:Print"});
    EXPECT_TRUE(QFileInfo(printer.pdfPath()).size() > 0);
    EXPECT_FALSE(window->picture.label("Lblstatus").visible);
    EXPECT_FALSE(window->ImbAnchorBox->isHidden());
    for (const QPushButton* b : {window->CmdFirstanchor, window->CmdAnchorMovePrevious, window->CmdAnchorMoveNext})
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
}

namespace {

struct PdfWord {
    QString text;
    QRectF box; // points, from the page's top left corner
};

// The words of a PDF's first page with their boxes (pdftotext -bbox), and the page's size.
std::vector<PdfWord> pdfWords(const QString& path, QSizeF* page)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    p.waitForFinished(20000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression pageSize(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re"));
    if (const QRegularExpressionMatch m = pageSize.match(html); m.hasMatch())
        *page = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    std::vector<PdfWord> words;
    const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

} // namespace

// On paper the whole window is printed, its torque panel included, and its status line with the
// current anchor's description is covered by no button.
TEST_F(GraphPage, PrintScreenPrintsTheWholeWindowAndAStatusLineNothingCovers)
{
    window->drawanchors(false);
    const QString status = window->picture.label("Lblstatus").caption;
    ASSERT_TRUE(status.startsWith("Anchor # 1")) << status.toStdString();
    printing::mnuFilePrintForm_Click(window.get());
    printer.finish();
    QSizeF page;
    const std::vector<PdfWord> words = pdfWords(printer.pdfPath(), &page);
    ASSERT_FALSE(page.isEmpty());
    // Every word starts on the paper (a heading cut at its grid's edge runs on in the file's text), and
    // the torque panel at the window's right edge lies on it whole.
    const QRectF paper(QPointF(0, 0), page);
    QStringList printed;
    for (const PdfWord& w : words) {
        printed << w.text;
        EXPECT_TRUE(paper.contains(w.box.topLeft())) << w.text.toStdString() << " lies off the page";
    }
    for (const char* panel : {"Installation", "Torque", "Rating", "ft-kips", "US", "units"}) {
        const auto w = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == panel; });
        ASSERT_NE(w, words.end()) << panel << " is not on the page: " << printed.join(' ').toStdString();
        EXPECT_TRUE(paper.contains(w->box)) << panel << " is cut off the page";
    }

    // The status line: its words in order on one line from "Anchor # 1", and no other text on them.
    const QStringList statusWords = status.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<const PdfWord*> line;
    for (size_t i = 0; i + 2 < words.size() && line.empty(); ++i)
        if (words[i].text == "Anchor" && words[i + 1].text == "#" && words[i + 2].text == "1")
            for (const PdfWord& w : words)
                if (std::fabs(w.box.top() - words[i].box.top()) < 0.5 && w.box.left() >= words[i].box.left())
                    line.push_back(&w);
    std::sort(line.begin(), line.end(), [](const PdfWord* a, const PdfWord* b) { return a->box.left() < b->box.left(); });
    QStringList read;
    for (const PdfWord* w : line)
        read << w->text;
    EXPECT_EQ(read.mid(0, statusWords.size()), statusWords) << printed.join(' ').toStdString();
    for (const PdfWord* w : line)
        for (const PdfWord& other : words)
            if (std::find(line.begin(), line.end(), &other) == line.end() && other.box.intersects(w->box))
                ADD_FAILURE() << "\"" << other.text.toStdString() << "\" stands on \"" << w->text.toStdString() << "\"";
}

// The colour-test button stands where it covers no control, caption or line of the window, nor the
// status line Print Screen shows, nor the Datum X box and caption a tieback job shows.
TEST_F(GraphPage, TheColourTestButtonCoversNothing)
{
    run::mnurun_click(*window, "GRAPH");
    window->drawanchors(false);
    const QRectF button = window->twips(window->CmdColortest);
    for (const QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w == window->CmdColortest || w == window->surface || (w->isHidden() && w != window->TxtDatumX))
            continue;
        EXPECT_FALSE(window->twips(w).intersects(button)) << w->objectName().toStdString();
    }
    graphic::PictureModel& picture = window->picture;
    for (const QString& name : picture.labelNames())
        for (int i = 0; i < picture.labelCount(name); ++i) {
            const graphic::PictureLabel& l = picture.label(name, i);
            const bool shown = l.visible || name == "Lblstatus" || name == "LblDatumX";
            if (shown && !l.caption.isEmpty()) {
                EXPECT_FALSE(QRectF(l.left, l.top, l.width, l.height).intersects(button)) << name.toStdString();
            }
        }
    for (const QString& name : picture.lineNames())
        for (int i = 0; i < picture.lineCount(name); ++i) {
            const graphic::PictureLine& l = picture.line(name, i);
            const QRectF line = QRectF(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2)).normalized().adjusted(-1, -1, 1, 1);
            if (l.visible) {
                EXPECT_FALSE(line.intersects(button)) << name.toStdString();
            }
        }
}

TEST_F(GraphPage, CancelledPrintScreenRestoresTheWindow)
{
    printer.answers = {false};
    printing::mnuFilePrintForm_Click(window.get());
    EXPECT_FALSE(QFileInfo::exists(printer.pdfPath()));
    EXPECT_FALSE(window->picture.label("Lblstatus").visible);
    EXPECT_FALSE(window->ImbAnchorBox->isHidden());
}

TEST_F(GraphPage, PageSetupShowsItsDialogAndNothingElse)
{
    printing::mnuFilePageSetup_Click();
    printer.answers = {false};
    printing::mnuFilePageSetup_Click();
    EXPECT_EQ(printer.asked, (QStringList{"setup:Page Setup", "setup:Page Setup"}));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(GraphPage, WithoutAJobWindowNothingIsPrinted)
{
    printing::mnuFilePrintGraph_Click(nullptr);
    printing::mnuFilePrintMultiGraph_Click(nullptr);
    printing::mnuFilePrintForm_Click(nullptr);
    EXPECT_TRUE(printer.asked.isEmpty());
}

// A metric job's window holds 256 twips per metre (80 x 3.2): the page keeps that scale, so the 30 m the
// screen shows are the 30 m the page shows, ruler, soil strip and curves alike.
TEST_F(GraphPage, MetricJobPageShowsTheDepthTheScreenShows)
{
    jobInfo("units", "Metric");
    jobInfo("depthshown", 30);
    window->factor = 256; // twips per metre in the window
    link.setMnuViewMetric(true);
    window->drawsoils();
    run::mnurun_click(*window, "GRAPH");
    ASSERT_FALSE(window->LstGraphCap.isEmpty());
    const double p = 256; // page twips per metre, as on the screen
    EXPECT_DOUBLE_EQ(pageTwipsPerJobUnit(window->document()), p);
    PrintPage page(nullptr, nullptr);
    const double bottom = drawGraphFrame(page, window->document(), options());
    // The strip's one layer reaches the depth shown: 3400 + 30 x 256, well above the page floor.
    EXPECT_DOUBLE_EQ(bottom, kGraphTop + 30 * p);
    // The ruler's metres stand where the curves' metres are (20 twips below, as on screen), and it is
    // numbered down to 25 m (its extent is the depth shown less one unit).
    EXPECT_TRUE(hasLine(page, Qt::black, 1180, 3420 + 5 * p, 1280, 3420 + 5 * p));
    EXPECT_TRUE(hasLine(page, Qt::black, 1180, 3420 + 25 * p, 1280, 3420 + 25 * p));
    for (int i = 5; i <= 25; i += 5) {
        const PrintOp* left = nullptr;
        for (const PrintOp& op : page.ops())
            if (op.kind == PrintOp::Kind::Text && op.text == numberToText(i) && op.from.x() == 1175)
                left = &op;
        ASSERT_NE(left, nullptr) << i;
        EXPECT_DOUBLE_EQ(left->from.y(), kGraphTop - 80 + p * i) << i;
    }
    PrintPage curves(nullptr, nullptr);
    drawCurveSet(curves, window->document(), options(), 1, bottom);
    // The capacity curve runs over every entry of its list: its last point at the last depth.
    const double last = kGraphTop + p * double(window->LstGraphCap.size() - 1);
    ASSERT_LT(last, kPageFloor);
    bool atFiveMetres = false;
    bool atTheEnd = false;
    for (const PrintOp& op : curves.ops()) {
        atFiveMetres = atFiveMetres || (op.color == kRed && std::fabs(op.to.y() - (kGraphTop + 5 * p)) < 0.5);
        atTheEnd = atTheEnd || (op.color == kRed && std::fabs(op.to.y() - last) < 0.5);
    }
    EXPECT_TRUE(atFiveMetres);
    EXPECT_TRUE(atTheEnd);
    EXPECT_TRUE(page.texts().contains("Capacity  (kN)"));
}

// Nothing of the graph runs into the legend rows at the foot of the page (from Y 13850), and a curve on
// a scale too small for it stops at the end of its axis: a metric job shown 60 m deep on the band of
// 50 kN.
TEST_F(GraphPage, CurvesAndRulerEndWithinTheirFrame)
{
    jobInfo("units", "Metric");
    jobInfo("depthshown", 60);
    window->factor = 256; // twips per metre in the window: 60 m would reach Y 3400 + 60 x 256
    link.setMnuViewMetric(true);
    window->drawsoils();
    run::mnurun_click(*window, "GRAPH");
    GraphPageOptions o = options();
    o.maxac = 40;
    o.multiGraph = true; // no torque-rating marker: every line below is a curve
    PrintPage frame(nullptr, nullptr);
    const double bottom = drawGraphFrame(frame, window->document(), o);
    for (const PrintOp& op : frame.ops())
        if (op.kind == PrintOp::Kind::Line && op.from.x() != 8300) { // the soil strip's own edges aside
            EXPECT_LE(std::max(op.from.y(), op.to.y()), kPageFloor) << op.from.x() << " " << op.from.y();
        }
    PrintPage curves(nullptr, nullptr);
    drawCurveSet(curves, window->document(), o, 1, bottom);
    int drawn = 0;
    for (const PrintOp& op : curves.ops()) {
        if (op.kind != PrintOp::Kind::Line || op.from.y() >= 14000)
            continue; // the legend's pen sample
        ++drawn;
        EXPECT_LE(std::max(op.from.y(), op.to.y()), kPageFloor);
        const double axisEnd = (op.from.x() < kTorqueOrigin ? kCapacityOrigin : kTorqueOrigin) + 2500 + 15;
        EXPECT_LE(std::max(op.from.x(), op.to.x()), axisEnd + 1e-6) << op.from.x();
    }
    EXPECT_GT(drawn, 20);
}

// One set's series name per place: the same name of several sets (a shotgun page's trials) is printed
// once, and a name that would run into another moves down until it stands clear.
TEST_F(GraphPage, SeriesNamesOfTheSetsStandApart)
{
    run::mnurun_click(*window, "GRAPH");
    const GraphPageOptions o = options();
    PrintPage page(nullptr, nullptr);
    drawCurveSet(page, window->document(), o, 1, kGraphTop);
    drawCurveSet(page, window->document(), o, 2, kGraphTop);
    std::vector<const PrintOp*> names;
    for (const PrintOp& op : page.ops())
        if (op.kind == PrintOp::Kind::Text && op.text == "WJ 1")
            names.push_back(&op);
    ASSERT_EQ(names.size(), 1u);
    const QPointF at = names[0]->from;
    EXPECT_EQ(at.y(), 5000);

    PrintPage other(nullptr, nullptr);
    other.CurrentX = at.x() - 100; // another set's name, close by
    other.CurrentY = at.y();
    other.print("WJ 4", true);
    drawCurveSet(other, window->document(), o, 1, kGraphTop);
    const PrintOp* first = text(other, "WJ 4");
    const PrintOp* second = text(other, "WJ 1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->from.x(), at.x());
    EXPECT_GE(second->from.y(), first->from.y() + first->fontSize * 20) << "WJ 1 prints into WJ 4";
}

namespace {
// The shotgun window's trial rows written as its Graph button writes them: the current anchor at each
// angle of the six boxes.
data::Recordset& writeTrials(jobwindow::frmdocument& w, shotgun::FrmShotgun& trials, const std::array<QString, shotgun::kAngleBoxes>& angles)
{
    trials.Shotgun.setDatabaseName(w.Anchors.databaseName());
    trials.Shotgun.refresh();
    shotgun::copyTrialsToShotgun(w.job, trials.Shotgun.recordset(), angles);
    return trials.Shotgun.recordset();
}

QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

// A shotgun trial's set of curves: its legend on the row of its curve number, with the trial's angle,
// and the pen sample beside it.
TEST_F(GraphPage, ShotgunTrialLegendOnTheRowOfItsCurveNumber)
{
    shotgun::FrmShotgun trials(shotgun::ShotgunHost{});
    data::Recordset& rows = writeTrials(*window, trials, {"10", "20", "30", "40", "50", "60"});
    rows.moveFirst();
    for (int i = 0; i < 3; ++i)
        rows.moveNext();
    run::mnurun_click(*window, "GRAPH");
    GraphPageOptions o = options();
    o.colour = true;
    o.shotgunTrials = &rows;
    PrintPage page(nullptr, nullptr);
    drawCurveSet(page, window->document(), o, 4, kGraphTop);
    const PrintOp* legend = nullptr;
    for (const PrintOp& op : page.ops())
        if (op.kind == PrintOp::Kind::Text && op.text.startsWith("Helix Capacity Anchor #"))
            legend = &op;
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->text.startsWith("Helix Capacity Anchor # 4")) << legend->text.toStdString();
    EXPECT_EQ(legend->from, QPointF(700, 14000 + 3 * 150));
    const QStringList texts = page.texts();
    EXPECT_TRUE(texts.join("|").contains("Angle:40.0")) << texts.join("|").toStdString();
    EXPECT_TRUE(hasLine(page, curveColour(4, true), 2100, 14100 + 3 * 150, 2500, 14100 + 3 * 150));
}

// The Graph button's print word: one page titled for the shotgun, one legend row per trial with an
// angle (the first always; blank trials passed over, using up no curve number).
TEST_F(GraphPage, ShotgunPagePrintsOneSetPerTrialWithAnAngle)
{
    shotgun::installShotgunCommands(); // the run takes the angle of the current trial
    shotgun::FrmShotgun* trials = shotgun::FrmShotgun::sharedInstance();
    writeTrials(*window, *trials, {"15", "25", "", "45", "0", ""});
    FilePrintGraph(window.get(), "SHOTGUN");
    printer.finish();
    shotgun::uninstallShotgunCommands();
    EXPECT_EQ(printer.asked, QStringList{"print:Print"});
    EXPECT_TRUE(messages().isEmpty()) << messages().join("; ").toStdString();
    const QString text = pdfText(printer.pdfPath());
    EXPECT_TRUE(text.contains("Quorlex-v2.0 Shotgun Graphs")) << text.toStdString();
    for (const char* expected : {"Helix Capacity Anchor # 1", "Helix Capacity Anchor # 2", "Helix Capacity Anchor # 3",
                                 "Angle:15.0", "Angle:25.0", "Angle:45.0"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Helix Capacity Anchor # 4"));
}

// The page header of a report and a graph page's header and legend ask for the fonts they were laid
// out with; each resolves to the known family that stands for it, whatever else the machine has.
TEST_F(GraphPage, PrintedFontsResolveToTheKnownFamilies)
{
    const std::unique_ptr<reports::Report> summary = reports::makeSummaryReport();
    const reports::ReportSection& header = summary->section(reports::SectionRole::PageHeader);
    ASSERT_FALSE(header.controls.empty());
    for (const reports::ReportControl& c : header.controls) {
        if (c.kind != reports::ControlKind::Label)
            continue;
        EXPECT_EQ(QFontInfo(reports::fontOf(c.font.value_or(summary->font))).family(), "Liberation Sans")
            << c.name.toStdString();
    }

    run::mnurun_click(*window, "GRAPH");
    PrintPage page(nullptr, nullptr);
    const GraphPageOptions o = options();
    pageheadergraph(page, window->document(), "STANDARD", o);
    const double stripBottom = drawGraphFrame(page, window->document(), o);
    drawCurveSet(page, window->document(), o, 1, stripBottom);
    const PrintOp* jobName = text(page, "Job Name: ");
    const PrintOp* legend = text(page, "Helix Capacity Anchor # 1");
    ASSERT_NE(jobName, nullptr);
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(QFontInfo(jobName->font).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(legend->font).family(), "Liberation Serif");
}

// Every printed shotgun curve is its trial's: at each trial's tip depth the red curve of the trial's set
// reads the capacity the analysis lists for that trial in report4 (two helices 12-14 of "WJ 4", tension,
// trials at 90 and at 30 degrees, whose tips lie on whole feet).
TEST_F(GraphPage, ShotgunCurvesReadTheirTrialsCapacities)
{
    jobInfo("anchortype", "tension");
    anchor(1, 1, 1, 3, 38);
    job().anchors().moveFirst();
    window->refreshBoundControls();
    shotgun::ShotgunInputs inputs;
    inputs.angles = {"90", "30", "", "", "", ""};
    inputs.from = "20";
    inputs.to = "40";
    inputs.increment = "4";
    const shotgun::SweepResult report4 = shotgun::sweep(job(), shotgun::planSweep(job(), inputs));

    shotgun::installShotgunCommands(); // the run takes the angle of the current trial
    shotgun::FrmShotgun* trials = shotgun::FrmShotgun::sharedInstance();
    writeTrials(*window, *trials, inputs.angles);
    std::optional<GraphPageOptions> o = prepareGraphPage(*window, "SHOTGUN");
    ASSERT_TRUE(o);
    o->colour = true;
    PrintPage page(nullptr, nullptr);
    drawGraphPage(page, *window, "SHOTGUN", *o);
    shotgun::uninstallShotgunCommands();

    // The red points of each set, by depth: a set ends with its legend line.
    std::vector<std::map<double, double>> sets(1);
    for (const PrintOp& op : page.ops()) {
        if (op.kind == PrintOp::Kind::Text && op.text.startsWith("Helix Capacity Anchor #"))
            sets.emplace_back();
        else if (op.kind == PrintOp::Kind::Line && op.color == kRed && op.to.y() < kPageFloor)
            sets.back()[std::round((op.to.y() - kGraphTop) / pageTwipsPerJobUnit(window->document()) * 10) / 10] = op.to.x();
    }
    ASSERT_EQ(sets.size(), 3u);
    const double m = graphic::graphscalemultiplier(o->maxac);
    int compared = 0;
    for (size_t i = 0; i < report4.rows.size(); ++i) {
        if (!report4.trials[i])
            continue;
        const QStringList& row = report4.rows[i];
        const size_t set = report4.trials[i]->angle == 90 ? 0 : 1;
        const double depth = std::round(report4.trials[i]->length * shotgun::slopeFactor(report4.trials[i]->angle));
        ASSERT_TRUE(sets[set].count(depth)) << row.join(" | ").toStdString();
        const double kips = (sets[set].at(depth) - kCapacityOrigin) / (10 * m);
        EXPECT_NEAR(kips, leadingNumber(row.at(2)) + 0.05, 0.051) << row.join(" | ").toStdString();
        ++compared;
    }
    EXPECT_EQ(compared, 12);
}

namespace {
// Every text of the job's result table.
QString platesText(engine::JobContext& job)
{
    QStringList texts;
    for (const std::vector<Value>& row : job.controls.Plates.recordset().connection().query("SELECT * FROM Plates"))
        for (const Value& v : row)
            if (!v.isNull())
                texts << v.toText();
    return texts.join('|');
}

// What the job window shows of its results: the result grid's cells and colour, the stale mark and
// the drawn curves.
QString shownResults(jobwindow::frmdocument& w)
{
    QStringList out;
    for (int r = 0; r < w.DbgPlates->rowCount(); ++r)
        for (int c = 0; c < w.DbgPlates->columnCount(); ++c)
            out << w.DbgPlates->cellText(r, c);
    out << w.DbgPlates->textColor().name() << QString::number(w.lblrun->isVisibleTo(&w));
    for (const document::SurfaceSegment& s : w.picture.surface())
        out << QStringLiteral("%1,%2,%3,%4,%5").arg(s.x1).arg(s.y1).arg(s.x2).arg(s.y2).arg(s.color.name());
    return out.join('|');
}
// What the window's graph is drawn and printed from: its scale and its curve lists.
QString heldResults(jobwindow::frmdocument& w)
{
    return (QStringList{QString::number(double(w.maxac))} + w.LstGraphCap + w.LstGraphTrunk + w.LstGraphTorq).join('|');
}
} // namespace

// The trials' runs compute the anchor at their angles for the page only. The job window shows the
// job's own results, fresh or stale, while the printer dialog is open and after the page, printed or
// not: its result table (stored and shown), its curves and its stale mark; after the page its graph's
// scale and curve lists are its own again. The stored angle is untouched.
TEST_F(GraphPage, ShotgunPageLeavesTheJobsResultsAsStored)
{
    for (const bool stale : {false, true}) {
        for (const bool printed : {true, false}) {
            SCOPED_TRACE(std::string(stale ? "stale" : "fresh") + (printed ? ", printed" : ", printer dialog cancelled"));
            run::mnurun_click(*window, "GRAPH");
            window->pleaserun(stale);
            const QString before = shownResults(*window);
            const QString held = heldResults(*window);
            ASSERT_TRUE(platesText(job()).contains("Angle:90.0"));
            int looked = 0;
            printer.whileOpen = [&] {
                ++looked;
                EXPECT_EQ(shownResults(*window), before);
                const QString plates = platesText(job());
                EXPECT_TRUE(plates.contains("Angle:90.0") && !plates.contains("Angle:60.0") && !plates.contains("Angle:75.0"))
                    << plates.toStdString();
            };
            printer.answers = {printed};
            shotgun::installShotgunCommands();
            writeTrials(*window, *shotgun::FrmShotgun::sharedInstance(), {"60", "75", "", "", "", ""});
            FilePrintGraph(window.get(), "SHOTGUN");
            printer.finish();
            shotgun::uninstallShotgunCommands();
            EXPECT_EQ(looked, 1);
            EXPECT_EQ(job().anchors().field("installangle").leadingNumber(), 90);
            const QString plates = platesText(job());
            EXPECT_TRUE(plates.contains("Angle:90.0")) << plates.toStdString();
            EXPECT_FALSE(plates.contains("Angle:75.0")) << plates.toStdString();
            EXPECT_EQ(shownResults(*window), before);
            EXPECT_EQ(heldResults(*window), held);
        }
    }
    printer.whileOpen = {};
}

// A soil profile that fails its check is told once for the whole command, and no page is printed with
// curves that are not of this soil.
TEST_F(GraphPage, AFailingSoilProfileIsToldOnceAndNothingIsPrinted)
{
    data::Recordset& soil = job().soilLayers();
    soil.moveFirst();
    soil.setAndUpdate("depth", 5);
    shotgun::installShotgunCommands();
    writeTrials(*window, *shotgun::FrmShotgun::sharedInstance(), {"60", "70", "80", "90", "", ""});
    const std::vector<std::pair<const char*, std::function<void()>>> commands{
        {"ONE", [this] { FilePrintGraph(window.get(), "ONE"); }},
        {"SHOTGUN", [this] { FilePrintGraph(window.get(), "SHOTGUN"); }},
        {"Multi-Graph", [this] { mnuFilePrintMultiGraph_Click(window.get()); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        services.messages.shown.clear();
        printer.asked.clear();
        command();
        EXPECT_EQ(messages(), QStringList{"First soil layer must be at 0"});
        EXPECT_TRUE(printer.asked.isEmpty());
    }
    shotgun::uninstallShotgunCommands();
}
