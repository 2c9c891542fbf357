#pragma once
// The print commands of the File menu on the active job window: Print Graph (the current anchor's
// graph page), Print Multi-Graph (every anchor on one scale), Print Screen (the job window as it is
// shown) and Page Setup. Pages go to the printer service's device (a printer, or a PDF file where the
// machine has none). A cancelled printer dialog ends a command quietly; a page that cannot be printed
// is told.

#include "printing/graphpage.h"

#include <QString>
#include <optional>

namespace dorvik::jobwindow {
class frmdocument;
}

namespace dorvik::printing {

// The graph page: "ONE" the current anchor, "ALL" every complete anchor from the current one on (the
// multi-graph has made the first complete anchor current and set the common scale). The curves of
// every anchor printed are computed for it just before, so the page never shows another anchor's.
// "SHOTGUN" the current anchor at each trial angle of the shotgun window's `shotgun` rows (blank trials
// passed over), one legend row per trial; afterwards the job's results are again those of its anchors as
// stored, marked for a new run. A soil profile that fails its check is told once and nothing is
// printed. Also registered as the text command cmd::PrintGraph.
void FilePrintGraph(jobwindow::frmdocument* window, const QString& ACTION);
// The two halves of a graph page, on either side of the printer dialog: the calculation of its first set
// with the page's options (nothing when a shotgun page has no trials), then the page itself, each later
// set calculated just before it is drawn.
std::optional<GraphPageOptions> prepareGraphPage(jobwindow::frmdocument& window, const QString& ACTION);
void drawGraphPage(PrintPage& page, jobwindow::frmdocument& window, const QString& ACTION, GraphPageOptions& o);
void mnuFilePrintGraph_Click(jobwindow::frmdocument* window);
void mnuFilePrintMultiGraph_Click(jobwindow::frmdocument* window);
void mnuFilePrintForm_Click(jobwindow::frmdocument* window);
void mnuFilePageSetup_Click();

// The titles of the graph pages.
QString graphPageTitle(const QString& ACTION);
// The message of a page that could not be printed.
QString printFailedMessage();

// Registers the print commands in the main window's command registry.
void installPrintingCommands();
void uninstallPrintingCommands();

} // namespace dorvik::printing
