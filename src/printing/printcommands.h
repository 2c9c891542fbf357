#pragma once
// The print commands of the File menu on the active job window: Print Graph (the current anchor's
// graph page), Print Multi-Graph (every anchor on one scale), Print Screen (the job window as it is
// shown) and Page Setup. Pages go to the printer service's device (a printer, or a PDF file where the
// machine has none). A cancelled printer dialog ends a command quietly; a page that cannot be printed
// is told.

#include <QString>

namespace dorvik::jobwindow {
class frmdocument;
}

namespace dorvik::printing {

// The graph page: "ONE" the current anchor, "ALL" every complete anchor from the current one on (the
// multi-graph has made the first complete anchor current and set the common scale). The curves of
// every anchor printed are computed for it just before, so the page never shows another anchor's.
// "SHOTGUN" the current anchor at each trial angle of the shotgun window's `shotgun` rows (blank trials
// passed over), one legend row per trial. Also registered as the text command cmd::PrintGraph.
void FilePrintGraph(jobwindow::frmdocument* window, const QString& ACTION);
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
