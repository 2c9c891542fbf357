#pragma once
// The reports in the program: the eight rotating summary designers that a calculation run previews or
// prints at its end (the run's summary phases), the friction-detail report of the developer mode, and
// the main window's Summary Preview and Print Tables commands.
//
// A run that asks for a summary takes the designer of the slot `usesummaryreport` names (1 to 8, kept in
// the main window), unloads it (closing the window of that slot's earlier summary), labels it, rebuilds
// its rows from the run's job, captions it with the slot's prefix and the clock's date and time, and
// previews it in a modeless window or prints it on the summary printer; then the slot moves on by one,
// from 8 back to 1, whether or not the steps succeeded. So the last eight summaries stay open side by
// side, each showing the job it was made for.

#include "reports/reportwindow.h"

#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;

namespace dorvik::document {
class JobDocument;
}
namespace dorvik::jobwindow {
class frmdocument;
}
namespace dorvik::run {
struct RunState;
}

namespace dorvik::reports {

inline constexpr int kSummarySlots = 8;

// The designer of a slot (1 to 8) while it is loaded, else null.
ReportDesigner* summaryDesigner(int slot);
// Unloads every summary designer and the friction-detail report (the program's end, tests).
void unloadReports();

// The run's summary phases.
void summaryPreview(document::JobDocument& doc, run::RunState& state);
void summaryPrint(document::JobDocument& doc, run::RunState& state);

// Where a printed summary goes: a paged device made for a report titled `title` (by default the system's
// default printer). A null device skips the printing step.
using PrintDevice = std::function<std::unique_ptr<QPagedPaintDevice>(const QString& title)>;
void setSummaryPrinter(PrintDevice device);

// The friction-detail report `BowlesSteel` of the developer mode while it is loaded, else null.
ReportDesigner* frictionReport();
// Summary Preview (`mnufilePreview_Click`) on a job window: the summary runs and, in the developer mode,
// the friction-detail report. Nothing without a job window.
void mnufilePreview_Click(jobwindow::frmdocument* active);

// Print Tables (`mnuFilePrint_Click`): the printer dialog, then the summary runs, whose summary is
// printed on the printer chosen there. A cancelled dialog ends it quietly, nothing recalculated; a
// summary that could not be printed is told (summaryNotPrintedMessage, or the printer's own failure).
void mnuFilePrint_Click(jobwindow::frmdocument* active);
QString summaryNotPrintedMessage();

// Registers Summary Preview and Print Tables and installs the summary phases in the run.
void installReportsCommands();
void uninstallReportsCommands();

} // namespace dorvik::reports
