#pragma once
// Preview and Print of the user-load window: report2a filled from the grid the engineer saw, the job
// window's report variables handed over, the window's report marker set, and one `UserLoadReport` at a
// time previewed in its window or printed on the printer service's device.

namespace dorvik::reports {
class ReportDesigner;
}

namespace dorvik::userload {

class FrmUserLoad;

// `printUserLoadReport` of the window: previews, or with `print` prints, the user-load report.
void printUserLoadReport(FrmUserLoad& window, bool print);
// The report object of the last press while it is loaded, else null.
reports::ReportDesigner* userLoadReport();
void unloadUserLoadReport();

// Puts printUserLoadReport behind the Preview and Print buttons of every user-load window.
void installUserLoadReportCommands();

} // namespace dorvik::userload
