/*
 * Switches the capacity graph on and off and plays the multi-graph as a series of graph runs, one
 * for each graphable row of Anchors. Both commands prepare the picture and the menu checks and
 * then call mnurun_click with an action word. The graph phase reads that word to choose between
 * clearing and overlaying, and the Multi-Graph check to decide whether it keeps `maxac` or works
 * out its own. The checks, `maxac` and the current Anchors row are shared state, so they must be
 * set before a run starts.
 */
#include "run/graphview.h"

#include "core/value.h"
#include "engine/module1.h"
#include "graphic/drawing.h"
#include "jobwindow/frmdocument.h"
#include "run/curves.h"
#include "run/rundriver.h"

#include <QPushButton>
#include <array>

namespace dorvik::run {

using jobwindow::frmdocument;

namespace {

constexpr double kGraphWidthChange = 50; // twips

void showGraphElements(frmdocument& w, bool shown)
{
    for (const QString& name : graphElementLabels())
        w.picture.label(name).visible = shown;
    for (const QString& name : graphElementLines())
        w.picture.line(name).visible = shown;
    if (!shown) // the "Anchor Data Incomplete" note belongs to the graph
        w.picture.label(QStringLiteral("LBLGRAPH")).visible = false;
    w.picture.notify();
}

} // namespace

QStringList graphElementLabels()
{
    return {QStringLiteral("LblGraph1"), QStringLiteral("LblGraphHC"), QStringLiteral("LblGraph2"),
            QStringLiteral("LblGraph3"), QStringLiteral("LblGraph4"),  QStringLiteral("Lblgraph5"),
            QStringLiteral("Lblgraph6"), QStringLiteral("LblAnchorCap")};
}

QStringList graphElementLines()
{
    return {QStringLiteral("LnGraphH1"), QStringLiteral("LnGraphV2"), QStringLiteral("LnGraphV3"),
            QStringLiteral("LnGraphV4"), QStringLiteral("LnAnchorCap")};
}

QColor multiGraphColour(int k)
{
    static const std::array<QColor, 8> colours{QColor(0, 0, 0),     QColor(0, 255, 0),   QColor(0, 255, 255),
                                               QColor(128, 0, 255), QColor(255, 128, 0), QColor(0, 0, 255),
                                               QColor(0, 128, 255), QColor(255, 255, 0)};
    // A k outside 1 to 8 takes the nearer end: 0 gives the first colour, 9 the eighth.
    return colours.at(std::size_t(std::clamp(k, 1, 8) - 1));
}

QString multiGraphAction(int k)
{
    if (k <= 1)
        return QStringLiteral("GRAPH");
    // The graph phase reads what follows the nine characters of "GRAPH ALL" as the colour number:
    // for k = 2 (green 255) that is 256 x 255, so the action is "GRAPH ALL65280".
    const QColor c = multiGraphColour(k);
    return QStringLiteral("GRAPH ALL") + numberToText(c.red() + 256.0 * c.green() + 65536.0 * c.blue());
}

void MnuViewGraph_Click(frmdocument* window)
{
    if (!window)
        return;
    frmdocument& w = *window;
    // Unchecked before the run below: while this check is on, the graph phase keeps the stored
    // `maxac` instead of scaling to the current anchor.
    w.mainWindow().setMnuViewGraphall(false);
    const bool shown = !w.mainWindow().MnuViewGraph();
    w.mainWindow().setMnuViewGraph(shown);
    showGraphElements(w, shown);
    w.picture.Cls();
    w.setWidth(w.Width() + (shown ? kGraphWidthChange : -kGraphWidthChange));
    w.drawdepthlines();
    if (shown)
        mnurun_click(w, QStringLiteral("GRAPH"));
}

void MnuViewGraphall_Click(frmdocument* window)
{
    if (!window)
        return;
    frmdocument& w = *window;
    engine::JobContext& job = w.job;
    data::Recordset& anchors = job.anchors();
    job.mainWindow.displayMetric = w.mainWindow().MnuViewMetric();

    // Scale phase.
    const double topDepth = graphic::pictureTopDepth(graphic::pictureVars(w.document()));
    w.maxac = static_cast<float>(viewCommonCapacityScale(job, curveDepthLimit(job, topDepth)));
    if (w.Cmdwait) {
        w.Cmdwait->setText(waitCaption());
        w.Cmdwait->show();
    }

    // Drawing phase.
    w.mainWindow().setMnuViewGraphall(true);
    int k = 0;
    const int rows = anchors.recordCount();
    for (int n = 1; n <= rows; ++n) {
        // Each pass positions Anchors afresh, because the scale phase leaves it past its last row.
        anchors.moveFirst();
        anchors.setAbsolutePosition(n - 1);
        if (!isGraphableRow(job))
            continue;
        // n counts rows and k only the graphable ones: if row 1 cannot be drawn, row 2 gets k = 1,
        // clears the picture and is black, while its shaft line is still the one at index n - 1 =
        // 1.
        ++k;
        w.picture.line(QStringLiteral("LnAnchor"), n - 1).color = multiGraphColour(k);
        if (k == 1) {
            showGraphElements(w, true);
            w.picture.Cls();
            w.drawdepthlines();
        } else {
            w.dosoilwarning = false;
        }
        mnurun_click(w, multiGraphAction(k));
    }
    if (k == 0 && w.Cmdwait)
        w.Cmdwait->hide();
    anchors.moveFirst();
    // The last run placed the marker for the last anchor drawn; the first anchor is the current one.
    if (k > 0)
        w.placeTorqueMarker();
    // The caption names the current anchor's method and mode: it follows the move to the first anchor.
    w.setcaption();
    w.picture.notify();
}

} // namespace dorvik::run
