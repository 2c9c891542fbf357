#include "run/rundriver.h"

#include "document/jobdocument.h"
#include "engine/module1.h"
#include "engine/testsoil.h"
#include "jobwindow/boundcontrols.h"
#include "jobwindow/frmdocument.h"
#include "platform/qt/paintnow.h"
#include "platform/services.h"
#include "run/resulttable.h"

#include <QPushButton>
#include <exception>

namespace dorvik::run {

using jobwindow::frmdocument;

namespace {

// Whatever ends a run early (an error of the data layer, a value that cannot be computed), it never
// leaves the wait button up or the engine reading the plotting lists.
class RunGuard {
public:
    explicit RunGuard(frmdocument& w) : w_(w) {}
    ~RunGuard()
    {
        if (dismissed_)
            return;
        w_.document().PLOTTINGGRAPH = false;
        if (w_.Cmdwait)
            w_.Cmdwait->hide();
    }
    void dismiss() { dismissed_ = true; }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    frmdocument& w_;
    bool dismissed_ = false;
};

bool graphShown(const document::JobDocument& doc)
{
    const QString name = QStringLiteral("LblGraph1");
    return doc.picture.hasLabels(name) && doc.picture.label(name).visible;
}

void showGrid(frmdocument& w)
{
    if (w.DbgPlates)
        w.DbgPlates->reload();
}

void clearCurveLists(document::JobDocument& doc)
{
    doc.LstGraphCap.clear();
    doc.LstGraphTrunk.clear();
    doc.LstGraphTorq.clear();
}

// A run that could not compute leaves no results, and says so: the grid shows the emptied table, no
// curve of earlier data stays drawn or listed (a printed page would show it as this anchor's), and the
// results read as stale, with CALCULATE NOW offered again where the job allows a run.
void showNoResults(frmdocument& w)
{
    document::JobDocument& doc = w.document();
    showGrid(w);
    clearCurveLists(doc);
    w.picture.Cls();
    w.drawdepthlines();
    w.DrawGridlines();
    w.picture.notify();
    w.pleaserun(true);
}

void tell(const QString& text)
{
    if (platform::MessageService* messages = platform::services().messages)
        messages->show(text, platform::Buttons::Ok, platform::Icon::Critical, QString());
}

// Steps of one run on a job window, in order. The job is read and written through the window's
// document; the window is used for what it shows (redraws, bound boxes, wait button, result grid).
void run(frmdocument& w, RunState& state)
{
    document::JobDocument& doc = w.document();
    engine::JobContext& job = doc.job;
    RunPhases& phases = runPhases();

    state.graphWidthRatio = w.DbgPlates ? w.twips(w.DbgPlates).width() / 5000 : 0;
    state.showSummary = state.ACTION.indexOf(QLatin1String("SHOWSUMMARY")) >= 0;
    state.printSummary = state.ACTION.indexOf(QLatin1String("PRINTSUMMARY")) >= 0;
    state.shotgun = state.ACTION.indexOf(QLatin1String("SHOTGUN")) >= 0;

    // Every run of the job (a shotgun trial's aside) starts from an empty result table. The old rows
    // leave the file together with the new rows' arrival (one write of the job file, in the table
    // phase); nothing reads Plates before then, and a run that stops earlier empties it on its way out.
    RunGuard guard(w);
    if (engine::TESTSOIL(job, QStringLiteral("DOTELL")) == QLatin1String("FAIL")) {
        // The engine has told why. A shotgun trial leaves the job's own results as they are; it only
        // gives the printed page no curves to print as the trial's.
        if (state.shotgun) {
            clearCurveLists(doc);
        } else {
            emptyPlates(job);
            showNoResults(w);
        }
        guard.dismiss();
        return;
    }

    state.jobType = jobTypeWord(job);
    w.drawsoils();
    w.drawprofile();
    w.drawFaults();
    if (state.jobType == QLatin1String("COMPRES"))
        state.weakSoil = hasWeakSoil(job);
    state.squareShaft = false;

    // The six bound boxes, in this order: a value typed but not yet committed counts in this run.
    w.txtoc_lostfocus();
    w.txtwatertable_lostfocus();
    w.txtdatumdepth_lostfocus();
    w.TxtDatumX_lostfocus();
    w.TXTEL_LostFocus();
    w.Txtia_lostfocus();
    job.soilLayers().moveFirst();

    // The run never yields to events: this paint is what puts the button on the screen. Only what has
    // changed is painted; the rest of the window is on the screen already.
    if (w.Cmdwait) {
        w.Cmdwait->setText(waitCaption());
        w.Cmdwait->show();
    }
    if (w.lblrun && !state.shotgun)
        w.lblrun->hide();
    platform::paintPendingNow(&w);

    state.jobType = jobTypeWord(job);
    state.soilNail = state.jobType == QLatin1String("SOILNAI");

    if (state.shotgun && phases.shotgunAngle)
        state.shotgunAngle = phases.shotgunAngle();
    // The result table is the job's: a shotgun trial (the anchor at an angle it does not have) validates,
    // tells and computes its table as the job's run does, for its messages and the square-shaft answer
    // of the soft-soil warning, but its rows go nowhere: the table, its colour and the stale mark stay as
    // the job's own last run left them.
    TableOptions options;
    options.shotgunAngle = state.shotgunAngle;
    options.rowsGoNowhere = state.shotgun;
    TableResult table;
    try {
        table = buildResultTable(job, options);
    } catch (...) {
        if (!state.shotgun)
            showGrid(w); // the table is empty again
        throw;
    }
    state.squareShaft = table.squareShaft;
    if (!state.shotgun) {
        state.tableBuilt = true;
        job.controls.Plates.refresh();
        showGrid(w);

        if (w.DbgPlates)
            w.DbgPlates->setTextColor(QColor(0, 0, 0));
        platform::paintPendingNow(&w);
    }

    state.tableOnly = isTableOnlyRun(state.ACTION, graphShown(doc));
    if (state.tableOnly) {
        if (w.Cmdwait)
            w.Cmdwait->hide();
        guard.dismiss();
        return;
    }

    if (phases.graphPhase)
        phases.graphPhase(w, state);
    doc.PLOTTINGGRAPH = false;

    // Closing steps of a graph run.
    if (w.Cmdwait)
        w.Cmdwait->hide();
    if (!state.shotgun)
        w.pleaserun(false);
    if (!state.squareShaft)
        state.weakSoil = false;
    guard.dismiss();
    if (state.weakSoil && doc.dosoilwarning && phases.softSoilWarning)
        phases.softSoilWarning(w);

    if (state.showSummary && phases.summaryPreview)
        phases.summaryPreview(doc, state);
    if (state.printSummary && phases.summaryPrint)
        phases.summaryPrint(doc, state);
}

} // namespace

QString waitCaption()
{
    return QStringLiteral("Calculating Please Wait ");
}

bool isTableOnlyRun(const QString& ACTION, bool graphShown)
{
    if (ACTION.left(5) == QLatin1String("TABLE"))
        return true;
    return ACTION.left(3) == QLatin1String("ALL") && !graphShown;
}

RunPhases& runPhases()
{
    static RunPhases phases;
    return phases;
}

void mnurun_click(frmdocument* active, const QString& ACTION)
{
    if (!active)
        return;
    mnurun_click(*active, ACTION);
}

void mnurun_click(frmdocument& window, const QString& ACTION)
{
    RunState state;
    state.ACTION = ACTION;
    try {
        // A layer typed without its soil type is not in the job the run reads: the user hears of it.
        window.tellUnfinishedSoilLayer();
        run(window, state);
    } catch (const std::exception& e) {
        // Called from buttons and menus: an error must end here, told, with the window usable. A run
        // that stopped before its table leaves none (the table phase empties Plates itself).
        if (!state.tableBuilt && !state.shotgun) {
            try {
                emptyPlates(window.document().job);
            } catch (const std::exception&) {
            }
            try {
                showNoResults(window);
            } catch (const std::exception&) {
            }
        }
        tell(QStringLiteral("The calculation could not be completed.\n") + QString::fromStdString(e.what()));
    }
}

} // namespace dorvik::run
