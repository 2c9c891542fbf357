#include "userload/userloadreportcommand.h"

#include "core/value.h"
#include "jobwindow/printedpage.h"
#include "platform/services.h"
#include "platform/qt/stillopen.h"
#include "reports/reportwindow.h"
#include "userload/frmuserload.h"
#include "userload/userloadreport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <memory>

namespace dorvik::userload {

namespace {

// Shared with the press that is building it: its data source waits, and a press made meanwhile
// replaces it here while the waiting press still lays its pages out.
std::shared_ptr<reports::ReportDesigner>& current()
{
    static std::shared_ptr<reports::ReportDesigner> designer;
    return designer;
}

} // namespace

reports::ReportDesigner* userLoadReport()
{
    return current().get();
}

void unloadUserLoadReport()
{
    current().reset();
}

void printUserLoadReport(FrmUserLoad& w, bool print)
{
    if (!w.anyPrintBoxChecked()) {
        w.message(QStringLiteral("Please select at least one print check box"));
        return;
    }
    jobwindow::frmdocument* job = w.searchedJobWindow();
    if (!job)
        return;
    const QPointer<FrmUserLoad> userLoad(&w);
    const QPointer<jobwindow::frmdocument> searched(job);
    // The columns come from the search the grid shows, by the configurations the user sees checked.
    const std::vector<PrintedColumn> columns = printedColumns(w.lastSearch(), w.printedCodes());
    const double load = leadingNumber(w.TxtUserLoad->text());
    fillReport2a(job->job, columns, leadingNumber(w.TxtPrintFrom->text()), leadingNumber(w.TxtPrintTo->text()));
    w.report2a.refresh();

    UserLoadHeader header;
    header.series = w.LblFamily->text();
    header.load = load;
    header.safetyFactor = leadingNumber(w.TxtSafetyFactor->text());
    Value* configs[] = {&job->reportuserconfig1, &job->reportuserconfig2, &job->reportuserconfig3,
                        &job->reportuserconfig4, &job->reportuserconfig5};
    for (int t = 0; t < kPrintedColumns; ++t) {
        const QString heading = t < int(columns.size()) ? columns[size_t(t)].heading : QString();
        *configs[t] = Value(heading);
        header.headings << heading;
    }
    job->reportuserload = float(header.load);
    job->mysafetyfactor = float(header.safetyFactor);

    w.setReportMarker(true);
    current().reset();
    engine::JobContext& context = job->job;
    const std::shared_ptr<reports::ReportDesigner> made = std::make_shared<reports::ReportDesigner>(
        makeUserLoadReport(), std::make_unique<reports::report2adatasource>(job->document()),
        QStringLiteral("REPORT2A"),
        [&context, header](reports::Report& r, document::JobDocument&) { setUserLoadLabels(r, context, header); });
    current() = made;
    reports::ReportDesigner& designer = *made;
    designer.setlabels(job->document());
    // The data source waits before it reads the rows, and the program answers the user meanwhile: this
    // window, its job or the whole program may be closed by the end, or another press may have made
    // the report anew. Then this press ends here, quietly; a report left half made is let go.
    designer.refresh();
    if (!platform::stillOpen(userLoad) || !userLoad->isOpen() || !platform::stillOpen(searched) || current() != made) {
        if (current() == made)
            current().reset();
        return;
    }
    if (!print) {
        designer.show(&w);
        return;
    }
    if (QPagedPaintDevice* device = jobwindow::deviceWithoutDialog(*job, QStringLiteral("user-load report"))) {
        designer.print(*device);
        jobwindow::tellWherePrinted(*job);
    }
}

void installUserLoadReportCommands()
{
    setUserLoadReportCommand([](FrmUserLoad& w, bool print) { printUserLoadReport(w, print); });
}

} // namespace dorvik::userload
