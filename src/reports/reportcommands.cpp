#include "reports/reportcommands.h"

#include "data/datacontrol.h"
#include "engine/module1.h"
#include "jobwindow/boundcontrols.h"
#include "jobwindow/frmdocument.h"
#include "jobwindow/printedpage.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/jobwindowfactory.h"
#include "platform/qt/stillopen.h"
#include "platform/services.h"
#include "reports/frictionreport.h"
#include "reports/summaryreport.h"
#include "run/rundriver.h"

#include <QPagedPaintDevice>
#include <QPointer>
#include <QPrinter>
#include <array>

namespace dorvik::reports {

namespace {

std::array<std::unique_ptr<ReportDesigner>, kSummarySlots>& summarySlots()
{
    static std::array<std::unique_ptr<ReportDesigner>, kSummarySlots> designers;
    return designers;
}

std::unique_ptr<ReportDesigner>& frictionSlot()
{
    static std::unique_ptr<ReportDesigner> designer;
    return designer;
}

PrintDevice& summaryPrinter()
{
    static PrintDevice device = [](const QString& title) -> std::unique_ptr<QPagedPaintDevice> {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(title);
        printer->setFullPage(true);
        return printer;
    };
    return device;
}

// While Print Tables runs, the summary goes to the device its printer dialog chose, and the command
// learns whether it was printed (the run's own print step passes over failures).
struct ChosenPrinter {
    QPagedPaintDevice* device = nullptr;
    bool printed = false;
    QString failure;
};
ChosenPrinter*& chosenPrinter()
{
    static ChosenPrinter* chosen = nullptr;
    return chosen;
}

// The rotation counter lives in the main window; without one (tests of the run alone) a counter of
// our own stands in.
int& usesummaryreport()
{
    if (mainwindow::frmMain* main = mainwindow::frmMain::instance())
        return main->usesummaryreport;
    static int counter = 1;
    return counter;
}

void advance(int& slot)
{
    slot += 1;
    if (slot > kSummarySlots)
        slot = 1;
}

// One step of the rotation: a failure skips it and the next step runs, as the rotation has always done.
template <class Step>
void tryStep(Step&& step)
{
    try {
        step();
    } catch (...) {
    }
}

std::unique_ptr<ReportDesigner> newSummaryDesigner(document::JobDocument& doc)
{
    return std::make_unique<ReportDesigner>(makeSummaryReport(), std::make_unique<DorvikDataSource>(doc),
                                            kSummaryMember, &setlabels);
}

// Steps shared by the preview and the print: unload, label, rebuild the rows, caption. Returns the
// designer, or null for a counter outside 1 to 8.
ReportDesigner* prepareSlot(document::JobDocument& doc, int slot, const QString& prefix)
{
    if (slot < 1 || slot > kSummarySlots)
        return nullptr;
    std::unique_ptr<ReportDesigner>& designer = summarySlots()[size_t(slot - 1)];
    designer.reset();
    designer = newSummaryDesigner(doc);
    ReportDesigner* d = designer.get();
    tryStep([&] { d->setlabels(doc); });
    tryStep([&] { d->refresh(); });
    tryStep([&] { d->setCaption(summaryCaption(prefix, platform::currentDateTime())); });
    return d;
}

} // namespace

ReportDesigner* summaryDesigner(int slot)
{
    if (slot < 1 || slot > kSummarySlots)
        return nullptr;
    return summarySlots()[size_t(slot - 1)].get();
}

ReportDesigner* frictionReport()
{
    return frictionSlot().get();
}

void unloadReports()
{
    for (auto& designer : summarySlots())
        designer.reset();
    frictionSlot().reset();
}

void setSummaryPrinter(PrintDevice device)
{
    summaryPrinter() = std::move(device);
}

void summaryPreview(document::JobDocument& doc, run::RunState&)
{
    int& slot = usesummaryreport();
    if (ReportDesigner* d = prepareSlot(doc, slot, summaryPreviewPrefix(slot))) {
        tryStep([&] { d->show(); });
        tryStep([&] { d->setlabels(doc); });
        tryStep([&] {
            ReportWindow& w = d->window();
            w.setEnabled(true);
            w.setWindowState(Qt::WindowNoState);
            w.setVisible(true);
        });
    }
    advance(slot);
}

void summaryPrint(document::JobDocument& doc, run::RunState&)
{
    int& slot = usesummaryreport();
    if (ReportDesigner* d = prepareSlot(doc, slot, summaryPrintPrefix(slot))) {
        if (ChosenPrinter* chosen = chosenPrinter()) {
            try {
                d->print(*chosen->device);
                chosen->printed = true;
            } catch (const ReportError& e) {
                chosen->failure = e.message();
            } catch (...) {
            }
        } else {
            tryStep([&] {
                const std::unique_ptr<QPagedPaintDevice> device =
                    summaryPrinter() ? summaryPrinter()(d->report().title) : nullptr;
                if (device)
                    d->print(*device);
            });
        }
        // A print opens no window: the status bar tells where the page went, and a window over the
        // main window would hide it.
    }
    advance(slot);
}

void mnufilePreview_Click(jobwindow::frmdocument* active)
{
    if (!active)
        return;
    jobwindow::frmdocument& w = *active;
    // The summary's header shows the job name and boring number the job window shows: a text typed into
    // either box and not yet committed (a toolbar button leaves the focus in the box) is committed as
    // leaving the box would.
    for (jobwindow::BoundTextBox* box : {w.TxtJobname, w.txtboringno})
        if (box && box->hasPendingEdit())
            tryStep([&] { emit box->lostFocus(); });
    tryStep([&] { w.pleaserun(false); });
    tryStep([&] { run::mnurun_click(w, QStringLiteral("TABLE")); });
    tryStep([&] { run::mnurun_click(w, QStringLiteral("GRAPH SHOWSUMMARY")); });

    engine::JobContext& job = w.document().job;
    try {
        if (job.controls.Plates.recordset().recordCount() == 0)
            return;
        // The developer mode: the developer's job name, typed in any letter case, and an anchor whose
        // friction counts.
        const QString name = w.TxtJobname ? w.TxtJobname->text().toUpper() : QString();
        if (job.keys.developerJobName.isEmpty() || name != job.keys.developerJobName)
            return;
        data::Recordset& anchors = job.anchors();
        if (!anchors.hasCurrent())
            return;
        const Value method = anchors.field(QStringLiteral("method"));
        const Value calculate = anchors.field(QStringLiteral("calculate"));
        if (method.isNull() || (calculate.isNull() ? 0 : calculate.leadingNumber()) <= 0)
            return;
    } catch (...) {
        return;
    }

    tryStep([&] { run::mnurun_click(w, QStringLiteral("TABLE SHOWSUMMARY")); });
    // The program answers the user during the pause: a job window closed by its end (alone or with the
    // program) ends the command there.
    const QPointer<jobwindow::frmdocument> open(&w);
    tryStep([] { engine::PauseSeconds(5); });
    if (!platform::stillOpen(open))
        return;
    tryStep([&] {
        const Value method = job.anchors().field(QStringLiteral("method"));
        if (method.isNull() || !frictionReportMethod(method.toText()))
            return;
        // One instance, labelled and filled when it is made; a later showing makes it afresh, so it shows
        // the friction calculation just run.
        auto designer = std::make_unique<ReportDesigner>(makeBowlesSteel(), std::make_unique<report3datasource>(w.document()),
                                                         kFrictionMember, &setFrictionLabels);
        designer->setlabels(w.document());
        designer->refresh();
        frictionSlot() = std::move(designer);
        frictionSlot()->show();
    });
}

QString summaryNotPrintedMessage()
{
    return QStringLiteral("The summary report could not be printed. Please check the printer and try again.");
}

void mnuFilePrint_Click(jobwindow::frmdocument* active)
{
    if (!active)
        return;
    platform::PrinterService* printer = platform::services().printer;
    // A cancel ends the command before anything is recalculated: a stale job stays marked stale.
    jobwindow::frmdocument& w = *active;
    const QPointer<jobwindow::frmdocument> open(&w);
    if (!printer || !printer->showPrinterDialog(QStringLiteral("Page Setup"), jobwindow::printedPage(w, QStringLiteral("summary"))))
        return;
    // A job window closed by the time the dialog is answered has nothing left to print.
    if (!platform::stillOpen(open))
        return;
    ChosenPrinter chosen;
    chosen.device = printer->device();
    if (chosen.device) {
        chosenPrinter() = &chosen;
        try {
            w.pleaserun(false);
            run::mnurun_click(w, QStringLiteral("TABLE"));
            run::mnurun_click(w, QStringLiteral("GRAPH PRINTSUMMARY"));
        } catch (...) {
        }
        chosenPrinter() = nullptr;
    }
    if (!platform::stillOpen(open))
        return;
    // A page that did not reach the printer is told, never passed over as printed.
    if (chosen.printed)
        jobwindow::tellWherePrinted(w);
    else
        if (platform::MessageService* messages = platform::services().messages)
            messages->show(chosen.failure.isEmpty() ? summaryNotPrintedMessage() : chosen.failure,
                           platform::Buttons::Ok, platform::Icon::Warning, QString());
}

void installReportsCommands()
{
    run::RunPhases& phases = run::runPhases();
    phases.summaryPreview = &summaryPreview;
    phases.summaryPrint = &summaryPrint;
    mainwindow::commandRegistry().set(mainwindow::cmd::FilePreview,
                                      [] { mnufilePreview_Click(mainwindow::activeDocument()); });
    mainwindow::commandRegistry().set(mainwindow::cmd::FilePrint,
                                      [] { mnuFilePrint_Click(mainwindow::activeDocument()); });
}

void uninstallReportsCommands()
{
    run::RunPhases& phases = run::runPhases();
    phases.summaryPreview = nullptr;
    phases.summaryPrint = nullptr;
    mainwindow::commandRegistry().remove(mainwindow::cmd::FilePreview);
    mainwindow::commandRegistry().remove(mainwindow::cmd::FilePrint);
    unloadReports();
}

} // namespace dorvik::reports
