#pragma once
// The calculation run: `mnurun_click`(ACTION) on the active job window. One run empties Plates, checks
// the soil profile, redraws the soil column, profile and failure surface, commits the six bound boxes,
// shows the wait button, rebuilds Plates for every complete anchor (run/resulttable.h), re-selects the
// current anchor and shows the grid in black. A table-only run ends there; a graph run goes on with the
// curves of the current anchor, the closing steps (wait button, fresh results, soft-soil warning) and,
// when the action asks for it, the summary report.
//
// Action words (case-sensitive):
//   contains "SHOWSUMMARY" / "PRINTSUMMARY"  preview / print the next summary after the graph phase
//   contains "SHOTGUN"                       a shotgun trial for the printed page: the shotgun window's
//                                            angle stands for each anchor's in the table's validation and
//                                            messages and for the current anchor's in its curves; the
//                                            trial's rows go nowhere, and the result table, the drawing
//                                            and the stale mark stay the job's
//   begins "TABLE"                           table only
//   begins "ALL"                             table only while the graph (LblGraph1) is hidden
//   anything else (as a rule "GRAPH ...")    graph run; "GRAPH ALL <colour>" overlays the curves
//
// The curves, the soft-soil warning dialog, the summary reports and the shotgun window belong to other
// parts of the program; the run reaches them through RunPhases, whose members are empty until those
// parts install themselves.

#include "core/value.h"

#include <QString>
#include <functional>
#include <optional>

namespace dorvik::document {
class JobDocument;
}
namespace dorvik::jobwindow {
class frmdocument;
}

namespace dorvik::run {

// What one run knows by the time it hands over to the graph and summary phases. None of it outlives
// the call.
struct RunState {
    QString ACTION;
    bool showSummary = false;   // "SHOWSUMMARY"
    bool printSummary = false;  // "PRINTSUMMARY"
    bool shotgun = false;       // "SHOTGUN"
    bool tableOnly = false;
    bool tableBuilt = false;    // Plates holds this run's rows
    double graphWidthRatio = 0; // DbgPlates width / 5000, taken at the start of the run
    QString jobType;            // "COMPRES", "TENSION", "TIEBACK", "SOILNAI"
    bool soilNail = false;
    bool weakSoil = false;      // compression job with a very soft or loose layer
    bool squareShaft = false;   // an anchor written belongs to a "WJ" series
    std::optional<Value> shotgunAngle;
    double curveStep = 1;       // job length units between two points of a curve
};

// Whether ACTION asks for a table-only run; `graphShown` is LblGraph1's visibility.
bool isTableOnlyRun(const QString& ACTION, bool graphShown);

// The later phases of a run. Each member may be empty; the run then skips that step.
struct RunPhases {
    // The curves of the current anchor (scale, look-up lists, the three curves), between the table and
    // the closing steps of a graph run.
    std::function<void(jobwindow::frmdocument&, RunState&)> graphPhase;
    // The modal soft-soil warning, shown by the closing steps when due.
    std::function<void(jobwindow::frmdocument&)> softSoilWarning;
    // The summary report of the job document, previewed or printed after the closing steps.
    std::function<void(document::JobDocument&, RunState&)> summaryPreview;
    std::function<void(document::JobDocument&, RunState&)> summaryPrint;
    // The installation angle of the shotgun window's current row (a shotgun run).
    std::function<Value()> shotgunAngle;
};

// The phases the program has installed.
RunPhases& runPhases();

// Installs phases for a scope (tests) and puts the previous ones back.
class ScopedRunPhases {
public:
    explicit ScopedRunPhases(RunPhases phases) : saved_(runPhases()) { runPhases() = std::move(phases); }
    ~ScopedRunPhases() { runPhases() = std::move(saved_); }
    ScopedRunPhases(const ScopedRunPhases&) = delete;
    ScopedRunPhases& operator=(const ScopedRunPhases&) = delete;

private:
    RunPhases saved_;
};

// The run on the active job window; nothing happens without one. A failure of the data layer or of a
// stored value is told in a message box; the wait button is then hidden, PLOTTINGGRAPH is False and
// Plates is left empty. A run the soil check refuses, or one that fails before its table, leaves no
// results: Plates empty, no curves drawn or listed, and the results marked stale.
void mnurun_click(jobwindow::frmdocument* active, const QString& ACTION);
void mnurun_click(jobwindow::frmdocument& window, const QString& ACTION);

// The caption of the wait button while a run computes.
QString waitCaption();

} // namespace dorvik::run
