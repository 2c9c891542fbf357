#pragma once
// The shotgun report: the trial table report4 of the last analysis, one printed line per row, under a
// page header that describes the job and the analysed anchor. The layout and its header (no widgets)
// and the Preview and Print of the shotgun window, which build a fresh report at every press.
//
// The header is read from the job window the analysis was made for, the rows from report4 as the
// analysis wrote them. Every value is read before a label is changed, so a value that cannot be read
// leaves the whole header as laid out; the report is shown or printed all the same.

#include "reports/report.h"
#include "shotgun/shotgunanalysis.h"

#include <QString>
#include <array>
#include <memory>

namespace dorvik::jobwindow {
class frmdocument;
}
namespace dorvik::reports {
class ReportDesigner;
}

namespace dorvik::shotgun {

class FrmShotgun;

// The data member the shotgun report asks for.
inline const QString kShotgunMember = QStringLiteral("REPORT4");

// The layout `ShotgunReport`, with its design captions and every control shown.
std::unique_ptr<reports::Report> makeShotgunReport();

// The page header's values, all read before any control changes.
struct ShotgunReportHeader {
    QString jobName, jobNumber, boringNumber, waterTable, file, dateTime;
    QString datumDepth;        // "5.0'" / "1.5m", empty when missing
    QString applicationWord;   // "Tension" / "Compression"
    QString memberWord;        // "Anchor" / "Pile"
    QString bearingSymbol, recommendedSymbol, combinedSymbol;
    QString helixStrength;     // "50.0 kips"
    QString productSeries, anchorNumber, helixConfiguration;
    QString helixThickness, helixGrade;
    QString frictionDiameter, frictionMaterial, noLoadDepth, criticalDepth, method;
    QString lengthUnit, forceUnit; // headings, display units: "(ft)" / "(m)", "(kips)" / "(kN)"
    bool helix = true;
    bool friction = false;
};

// Reads the header from a job window and its current anchor; data::DataError (or any failure of the
// job window's caption procedures) passes to the caller.
ShotgunReportHeader readShotgunHeader(jobwindow::frmdocument& jobWindow);
// Shows or hides the optional controls and sets the captions.
void applyShotgunHeader(reports::Report& report, const ShotgunReportHeader& header);
// Both, quietly: a failure while reading leaves the header as laid out.
void setShotgunLabels(reports::Report& report, jobwindow::frmdocument& jobWindow);

// The report of the last Preview or Print while it lives, else null.
reports::ReportDesigner* shotgunReport();
void unloadShotgunReport();

// The shotgun window's Preview and Print. Each releases the report before (closing its preview) and
// builds a new one on the job the analysis was made for. Preview tells why a report cannot be shown;
// Print prints on the printer service's device without a dialog and reports nothing, and prints
// nothing when the rows cannot be read.
void previewShotgunReport(FrmShotgun& window);
void printShotgunReport(FrmShotgun& window);

} // namespace dorvik::shotgun
