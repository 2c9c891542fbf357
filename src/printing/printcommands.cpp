#include "printing/printcommands.h"

#include "engine/module1.h"
#include "engine/testsoil.h"
#include "graphic/drawing.h"
#include "jobwindow/frmdocument.h"
#include "jobwindow/printedpage.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/jobwindowfactory.h"
#include "platform/qt/stillopen.h"
#include "platform/services.h"
#include "printing/graphpage.h"
#include "run/curves.h"
#include "run/rundriver.h"
#include "shotgun/frmshotgun.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace dorvik::printing {

using jobwindow::frmdocument;

namespace {

constexpr int kMostCurveSets = 8;

void tell(const QString& text)
{
    if (platform::MessageService* messages = platform::services().messages)
        messages->show(text, platform::Buttons::Ok, platform::Icon::Warning, QString());
}

bool colourPrinting(frmdocument& w)
{
    if (!w.User.isOpen() || !w.User.recordset().hasCurrent())
        return false;
    const Value v = w.User.recordset().field(QStringLiteral("printmultigraphcolor"));
    return !v.isNull() && (v.toText() == QLatin1String("True") || v.toText() == QLatin1String("-1")
                           || v.leadingNumber() != 0);
}

// The calculation of the current anchor, or of the current shotgun trial (the run takes its angle).
void calculate(frmdocument& w, bool shotgun = false)
{
    run::mnurun_click(w, shotgun ? QStringLiteral("TABLE SHOTGUN") : QStringLiteral("TABLE"));
    run::mnurun_click(w, shotgun ? QStringLiteral("GRAPH SHOTGUN") : QStringLiteral("GRAPH"));
}

// The shotgun window's trial rows, when the window is there with its table open.
data::Recordset* shotgunTrials()
{
    shotgun::FrmShotgun* window = shotgun::FrmShotgun::instance();
    if (!window || !window->Shotgun.isOpen())
        return nullptr;
    return &window->Shotgun.recordset();
}

// Moves on to the next trial that has an angle (a blank trial has 0); false when none is left.
bool nextTrial(data::Recordset& trials)
{
    for (trials.moveNext(); !trials.eof(); trials.moveNext())
        if (trials.field(QStringLiteral("installangle")).leadingNumber() > 0)
            return true;
    return false;
}

// One check, told once, for a whole print command: each of its runs would tell the same failure, and
// the page would show curves that are not this soil's.
bool soilAllowsGraphs(frmdocument& w)
{
    return engine::TESTSOIL(w.job, QStringLiteral("DOTELL")) != QLatin1String("FAIL");
}

} // namespace

QString graphPageTitle(const QString& ACTION)
{
    if (ACTION == QLatin1String("ONE"))
        return QStringLiteral("Quorlex-v2.0 Summary Graphs");
    if (ACTION == QLatin1String("SHOTGUN"))
        return QStringLiteral("Quorlex-v2.0 Shotgun Graphs");
    return QStringLiteral("Quorlex-v2.0 Multiple Summary Graphs");
}

QString printFailedMessage()
{
    return QStringLiteral("The page could not be printed. Please check the printer and try again.");
}

std::optional<GraphPageOptions> prepareGraphPage(frmdocument& w, const QString& ACTION)
{
    const bool shotgun = ACTION == QLatin1String("SHOTGUN");
    GraphPageOptions o;
    if (shotgun) {
        // Without the shotgun window's trials there is nothing to draw.
        o.shotgunTrials = shotgunTrials();
        if (!o.shotgunTrials || o.shotgunTrials->recordCount() == 0)
            return std::nullopt;
        o.shotgunTrials->moveFirst();
    }
    o.colour = colourPrinting(w);
    o.outputGridLines = w.mainWindow().mnuviewOutputGrid();
    o.multiGraph = w.mainWindow().MnuViewGraphall();
    o.getconfigword = [&w](const Value& a, const Value& b) { return w.getconfigword(a, b); };
    w.job.mainWindow.displayMetric = w.mainWindow().MnuViewMetric();

    // The page shows the anchor its header names: its curves are computed now, not taken from an
    // earlier run that may have been of another anchor or of other data. A shotgun trial's run leaves
    // the job's results, fresh or stale, as they are.
    if (ACTION == QLatin1String("ONE") || shotgun) {
        if (!shotgun)
            w.pleaserun(false);
        calculate(w, shotgun);
    }
    o.maxac = w.maxac;
    return o;
}

void drawGraphPage(PrintPage& page, frmdocument& w, const QString& ACTION, GraphPageOptions& o)
{
    const bool shotgun = ACTION == QLatin1String("SHOTGUN");
    page.setDrawWidth(o.colour ? 3 : 1);
    pageheadergraph(page, w.document(), ACTION == QLatin1String("ONE") ? QStringLiteral("STANDARD") : QStringLiteral("MULTIPLE"),
                    o);
    page.setFontSize(12);
    page.setFontBold(true);
    page.CurrentY = 700;
    page.CurrentX = 3840;
    page.print(graphPageTitle(ACTION), true);
    if (o.shotgunTrials)
        o.shotgunTrials->moveFirst();
    page.newLine();
    const double stripBottom = drawGraphFrame(page, w.document(), o);

    page.setDrawWidth(o.colour ? 4 : 1);
    data::Recordset& anchors = w.job.anchors();
    bool skip = false;
    for (int n = 1; n <= kMostCurveSets; ++n) {
        page.setDrawStyle(curveStyle(n, o.colour));
        if (!skip)
            drawCurveSet(page, w.document(), o, n, stripBottom);
        skip = false;
        if (shotgun) {
            if (!o.shotgunTrials || !nextTrial(*o.shotgunTrials))
                break;
        } else {
            if (ACTION.left(3) != QLatin1String("ALL"))
                break;
            anchors.moveNext();
            if (anchors.eof())
                break;
        }
        skip = !run::isGraphableRow(w.job);
        if (!skip)
            calculate(w, shotgun);
    }
    drawPageFoot(page, QImage(w.picture.image(QStringLiteral("ImgDorvik")).file));
}

void FilePrintGraph(frmdocument* window, const QString& ACTION)
{
    if (!window)
        return;
    frmdocument& w = *window;
    if (!soilAllowsGraphs(w))
        return;
    // The trials' runs list each trial's curves and scale for the page, in the lists and the scale the
    // window's own graph is drawn from. Whatever becomes of the page, the window has its own back: the
    // job's table, drawing and stale mark are never touched by a trial. The window may be gone by then
    // (closed while the printer dialog was open): nothing is given back to it.
    struct JobsOwnCurves {
        QPointer<frmdocument> w;
        float maxac = w->maxac;
        QStringList cap = w->document().LstGraphCap, trunk = w->document().LstGraphTrunk,
                    torq = w->document().LstGraphTorq;
        bool shotgun = false;
        ~JobsOwnCurves()
        {
            if (!shotgun || !w)
                return;
            w->maxac = maxac;
            w->document().LstGraphCap = cap;
            w->document().LstGraphTrunk = trunk;
            w->document().LstGraphTorq = torq;
        }
    } jobsOwnCurves{&w};
    jobsOwnCurves.shotgun = ACTION == QLatin1String("SHOTGUN");
    std::optional<GraphPageOptions> o = prepareGraphPage(w, ACTION);
    if (!o)
        return;
    platform::PrinterService* printer = platform::services().printer;
    const bool shotgunPage = ACTION == QLatin1String("SHOTGUN");
    const QString pageName = shotgunPage ? QStringLiteral("shotgun graph")
                             : ACTION == QLatin1String("ONE") ? QStringLiteral("graph")
                                                              : QStringLiteral("multiple graph");
    // The job window, and the shotgun window whose trials the page draws, may be closed by the time the
    // printer dialog is answered: then nothing is printed.
    const QPointer<frmdocument> open(&w);
    const QPointer<shotgun::FrmShotgun> trialsWindow(o->shotgunTrials ? shotgun::FrmShotgun::instance() : nullptr);
    if (!printer || !printer->showPrinterDialog(QStringLiteral("Print"), jobwindow::printedPage(w, pageName)))
        return;
    if (!platform::stillOpen(open)
        || (o->shotgunTrials && (!platform::stillOpen(trialsWindow) || shotgunTrials() != o->shotgunTrials)))
        return;
    QPagedPaintDevice* device = printer->device();
    QPainter painter;
    if (!device || !painter.begin(device)) {
        tell(printFailedMessage());
        return;
    }
    {
        PrintPage page(&painter, device);
        drawGraphPage(page, w, ACTION, *o);
    }
    if (painter.end())
        jobwindow::tellWherePrinted(w);
    else
        tell(printFailedMessage());
}

void mnuFilePrintGraph_Click(frmdocument* window)
{
    FilePrintGraph(window, QStringLiteral("ONE"));
}

void mnuFilePrintMultiGraph_Click(frmdocument* window)
{
    if (!window)
        return;
    frmdocument& w = *window;
    if (!soilAllowsGraphs(w))
        return;
    if (w.Cmdwait) {
        w.Cmdwait->setText(run::waitCaption());
        w.Cmdwait->show();
    }
    w.repaint();
    w.job.mainWindow.displayMetric = w.mainWindow().MnuViewMetric();
    const double topDepth = graphic::pictureTopDepth(graphic::pictureVars(w.document()));
    const double common = run::printCommonCapacityScale(w.job, run::curveDepthLimit(w.job, topDepth));
    // The first complete anchor is the page's first set.
    data::Recordset& anchors = w.job.anchors();
    for (anchors.moveFirst(); !anchors.eof() && !run::isGraphableRow(w.job); anchors.moveNext()) {
    }
    if (anchors.eof()) {
        anchors.moveFirst();
        if (w.Cmdwait)
            w.Cmdwait->hide();
        return;
    }
    calculate(w);
    w.maxac = static_cast<float>(common);
    const QPointer<frmdocument> open(window);
    FilePrintGraph(window, QStringLiteral("ALL"));
    // The job window may be closed while its printer dialog waited.
    if (platform::stillOpen(open))
        anchors.moveFirst();
}

void mnuFilePrintForm_Click(frmdocument* window)
{
    if (!window)
        return;
    frmdocument& w = *window;
    platform::PrinterService* printer = platform::services().printer;
    graphic::PictureLabel& status = w.picture.label(QStringLiteral("Lblstatus"));
    status.visible = true;
    if (w.ImbAnchorBox)
        w.ImbAnchorBox->hide();
    // The status line is printed where the anchor stepping buttons stand on screen: they leave the
    // page as the add button does, and come back as they were.
    std::vector<std::pair<QWidget*, bool>> overStatus;
    for (QWidget* b : {static_cast<QWidget*>(w.CmdFirstanchor), static_cast<QWidget*>(w.CmdAnchorMovePrevious),
                       static_cast<QWidget*>(w.CmdAnchorMoveNext)})
        if (b) {
            overStatus.emplace_back(b, !b->isHidden());
            b->hide();
        }
    w.picture.notify();
    const QPointer<frmdocument> open(&w);
    const bool chosen =
        printer && printer->showPrinterDialog(QStringLiteral("Print"), jobwindow::printedPage(w, QStringLiteral("form")));
    // A job window closed by the time the dialog is answered has nothing left to print or put back.
    if (!platform::stillOpen(open))
        return;
    if (chosen) {
        QPagedPaintDevice* device = printer->device();
        QPainter painter;
        if (!device || !painter.begin(device)) {
            tell(printFailedMessage());
        } else {
            // The window's image, one screen pixel to 15 twips from the corner of the page, or smaller
            // where the window is wider or taller than the page: the whole window is printed.
            const double natural = device->logicalDpiX() / 1440.0 * 15;
            const double scale = std::min({natural, double(device->width()) / std::max(1, w.width()),
                                           double(device->height()) / std::max(1, w.height())});
            painter.scale(scale, scale);
            w.render(&painter);
            if (painter.end())
                jobwindow::tellWherePrinted(w);
            else
                tell(printFailedMessage());
        }
    }
    if (w.ImbAnchorBox)
        w.ImbAnchorBox->show();
    for (const auto& [b, shown] : overStatus)
        b->setVisible(shown);
    status.visible = false;
    w.picture.notify();
}

void mnuFilePageSetup_Click()
{
    if (platform::PrinterService* printer = platform::services().printer)
        printer->showPageSetup(QStringLiteral("Page Setup"));
}

void installPrintingCommands()
{
    mainwindow::CommandRegistry& registry = mainwindow::commandRegistry();
    registry.set(mainwindow::cmd::FilePrintGraph, [] { mnuFilePrintGraph_Click(mainwindow::activeDocument()); });
    registry.set(mainwindow::cmd::FilePrintMultiGraph,
                 [] { mnuFilePrintMultiGraph_Click(mainwindow::activeDocument()); });
    registry.set(mainwindow::cmd::FilePrintForm, [] { mnuFilePrintForm_Click(mainwindow::activeDocument()); });
    registry.set(mainwindow::cmd::FilePageSetup, [] { mnuFilePageSetup_Click(); });
    // The shotgun window's Graph button asks for its page by the print word.
    registry.setText(mainwindow::cmd::PrintGraph,
                     [](const QString& word) { FilePrintGraph(mainwindow::activeDocument(), word); });
}

void uninstallPrintingCommands()
{
    mainwindow::CommandRegistry& registry = mainwindow::commandRegistry();
    for (const QString& name : {mainwindow::cmd::FilePrintGraph, mainwindow::cmd::FilePrintMultiGraph,
                                mainwindow::cmd::FilePrintForm, mainwindow::cmd::FilePageSetup,
                                mainwindow::cmd::PrintGraph})
        registry.remove(name);
}

} // namespace dorvik::printing
