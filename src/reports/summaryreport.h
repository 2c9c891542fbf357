#pragma once
// The summary report designers on the report layer: the page layout of the eight rotating summaries
// (`SummaryReport`, `SummaryReport2` to `SummaryReport8`) and of the older anchor table (`AnchorTable`),
// their header labels (`setlabels`) and the window captions of the summary rotation. No widgets here.
//
// The header is filled from the report's own job document, never from whichever job window is active:
// a summary shows the job it was made for. The job's six bound boxes are committed by the run before a
// summary is made, so the stored JobInfo values are the ones the job window shows.

#include "reports/report.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <memory>

namespace dorvik::document {
class JobDocument;
}

namespace dorvik::reports {

// The data member the summary designers ask for.
inline const QString kSummaryMember = QStringLiteral("plates");

// The layouts, with the design captions of their labels and the no-load-zone and critical-depth controls
// hidden.
std::unique_ptr<Report> makeSummaryReport();
std::unique_ptr<Report> makeAnchorTable();

// Fills the page-header labels of a summary from its job: job name, number and boring number, the date
// and time of the clock service, the application type, the water table and the job file, and shows the
// no-load zone (when the current anchor has friction) and the critical depth when they are above 0. It
// never hides a control. Values the job lacks show as empty texts; every label is filled.
void setlabels(Report& summary, document::JobDocument& doc);
// The anchor table's reduced header: no units, no no-load zone or critical depth, the water table as
// stored.
void setAnchorTableLabels(Report& anchorTable, document::JobDocument& doc);

// The rotation's window captions of slot 1 to 8: the slot's prefix, the date, two blanks, the time.
QString summaryPreviewPrefix(int slot);
QString summaryPrintPrefix(int slot);
QString summaryCaption(const QString& prefix, const QDateTime& when);

// The date and time line of the header: short date, three blanks, time, in the user's formats.
QString headerDateTime(const QDateTime& when);

// The logo picture the report layouts carry.
QImage reportLogo();

} // namespace dorvik::reports
