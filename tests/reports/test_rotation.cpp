// The summaries at the end of a run on a job window, offscreen: the eight rotating slots with their
// captions (fixed clock), printing to PDF, and Summary Preview with the friction-detail report of the
// developer mode.

#include "reporttesting.h"

#include "jobwindow/boundcontrols.h"
#include "jobwindow/jobwindowtesting.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"
#include "printing/printertesting.h"
#include "reports/reportcommands.h"
#include "reports/summaryreport.h"
#include "run/rundriver.h"

#include <QApplication>
#include <QPdfWriter>
#include <QScreen>
#include <QTemporaryDir>

using namespace dorvik;
using namespace dorvik::reports;
using dorvik::reports::testing::pdfPages;

namespace {

class Summaries : public dorvik::testing::JobWindowTest {
protected:
    void SetUp() override
    {
        JobWindowTest::SetUp();
        phases = std::make_unique<run::ScopedRunPhases>(
            run::RunPhases{{}, {}, &reports::summaryPreview, &reports::summaryPrint, {}});
        // A complete job: one sand layer, slot 1 a WJ 1 anchor with three helices, 20 ft.
        dorvik::testing::addWorkedSand(job().soilLayers());
        data::Recordset& anchors = job().anchors();
        anchors.moveFirst();
        anchors.edit();
        anchors.setField("anchorfamily", 0);
        anchors.setField("leadconfiguration", 2);
        anchors.setField("leadconfigurex", 1);
        anchors.setField("extensionlength", 20);
        anchors.update();
        data::Recordset& info = job().jobInfo();
        info.moveFirst();
        info.setAndUpdate("JobName", "Harbour wall");
        window->refreshBoundControls();
    }
    void TearDown() override
    {
        unloadReports();
        setSummaryPrinter(nullptr);
        phases.reset();
        JobWindowTest::TearDown();
    }
    engine::JobContext& job() { return window->job; }
    void run(const char* action) { run::mnurun_click(window.get(), QString::fromLatin1(action)); }

    std::unique_ptr<run::ScopedRunPhases> phases;
};

// The titles of the report windows on the screen.
QStringList shownReportWindows()
{
    QStringList titles;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ReportWindow*>(w) && w->isVisible())
            titles << w->windowTitle();
    return titles;
}

// The counter runs on from wherever an earlier test left it; a summary always takes the slot it names.
int nextSlotAfter(int slot) { return slot % kSummarySlots + 1; }

} // namespace

TEST_F(Summaries, PreviewOpensTheSlotWithItsCaption)
{
    const QDateTime when = services.clock.dateTime;
    int slot = 0;
    for (int s = 1; s <= kSummarySlots; ++s)
        ASSERT_EQ(summaryDesigner(s), nullptr);
    run("GRAPH SHOWSUMMARY");
    for (int s = 1; s <= kSummarySlots; ++s)
        if (summaryDesigner(s))
            slot = s;
    ASSERT_NE(slot, 0);
    ReportDesigner* d = summaryDesigner(slot);
    EXPECT_TRUE(d->window().isVisible());
    EXPECT_EQ(d->window().windowTitle(), summaryCaption(summaryPreviewPrefix(slot), when));
    // Its rows are the summary of this job: the capacity block and the soil block.
    ASSERT_TRUE(d->report().rows());
    EXPECT_GT(d->report().rowCount(), 10);
    EXPECT_EQ(d->report().control("txtjobname")->caption, "Harbour wall");
    EXPECT_GE(d->window().pageCount(), 1);

    // Eight more summaries: the ninth reuses the first one's slot and closes its window.
    QPointer<ReportWindow> first = &d->window();
    int current = slot;
    for (int i = 0; i < kSummarySlots - 1; ++i) {
        run("GRAPH SHOWSUMMARY");
        current = nextSlotAfter(current);
        ASSERT_NE(summaryDesigner(current), nullptr);
    }
    EXPECT_TRUE(first);
    run("GRAPH SHOWSUMMARY");
    EXPECT_FALSE(first);
    ASSERT_NE(summaryDesigner(slot), nullptr);
    EXPECT_TRUE(summaryDesigner(slot)->window().isVisible());
}

// A preview's pages are taller than many screens: the window scrolls them and lies within the screen's
// available area, whatever that screen's size.
TEST_F(Summaries, PreviewFitsTheScreenItOpensOn)
{
    run("GRAPH SHOWSUMMARY");
    ReportDesigner* d = nullptr;
    for (int s = 1; s <= kSummarySlots; ++s)
        if (summaryDesigner(s) && summaryDesigner(s)->window().isVisible())
            d = summaryDesigner(s);
    ASSERT_NE(d, nullptr);
    ReportWindow& w = d->window();
    ASSERT_NE(w.screen(), nullptr);
    const QRect room = w.screen()->availableGeometry();
    EXPECT_TRUE(room.contains(w.frameGeometry()));
    d->show(); // shown again on its report, it stays within the screen
    EXPECT_TRUE(room.contains(w.frameGeometry()));

    // The pages want 760 x 741 pixels of client area, and the frame takes 16 more across and 48 down.
    struct Case {
        QRect room;
        QSize client;
    };
    const QSize frame(16, 48);
    for (const Case& c : {Case{QRect(0, 0, 1920, 1040), QSize(760, 741)}, Case{QRect(0, 32, 1366, 736), QSize(760, 688)},
                          Case{QRect(100, 0, 800, 560), QSize(760, 512)}, Case{QRect(0, 0, 640, 480), QSize(624, 432)}}) {
        const QRect placed = previewFrameGeometry(QSize(760, 741), frame, c.room);
        EXPECT_TRUE(c.room.contains(placed)) << c.room.width() << " x " << c.room.height();
        EXPECT_EQ(placed.size() - frame, c.client) << c.room.width() << " x " << c.room.height();
        EXPECT_EQ(placed.center().x(), c.room.center().x());
    }
}

TEST_F(Summaries, TableOnlyRunMakesNoSummary)
{
    run("TABLE SHOWSUMMARY");
    for (int s = 1; s <= kSummarySlots; ++s)
        EXPECT_EQ(summaryDesigner(s), nullptr);
}

// Print Tables' run prints the next slot's summary: the PDF holds the header on every page and the rows.
TEST_F(Summaries, PrintWritesTheSummaryToPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("summary.pdf");
    setSummaryPrinter([&](const QString& title) -> std::unique_ptr<QPagedPaintDevice> {
        auto writer = std::make_unique<QPdfWriter>(pdf);
        writer->setTitle(title);
        return writer;
    });
    // Enough soil layers to run the summary over two pages.
    for (int top = 2; top <= 60; top += 2) {
        data::Recordset& soil = job().soilLayers();
        soil.addNew();
        soil.setField("depth", top);
        soil.setField("soiltype", top % 4 ? "Clay" : "Sand");
        soil.setField("c", "500");
        soil.setField("phi", "30");
        soil.setField("gamma", "110");
        soil.update();
    }
    data::Recordset& info = job().jobInfo();
    info.moveFirst();
    info.edit();
    info.setField("depthshown", 75);
    info.setField("jobnumber", "J-17");
    info.update();

    run("GRAPH PRINTSUMMARY");

    const QStringList pages = pdfPages(pdf);
    ASSERT_GE(pages.size(), 2);
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains("Quorlex-v2.0 SUMMARY REPORT REPORT")) << "page " << i + 1;
        EXPECT_TRUE(pages[i].contains("Harbour wall")) << "page " << i + 1;
        EXPECT_TRUE(pages[i].contains("J-17")) << "page " << i + 1;
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1").arg(i + 1))) << "page " << i + 1;
    }
    const QString all = pages.join("\n");
    for (const char* text : {"Capacity Summary", "Number:1", "Product: WJ 1", "Soil Profile", "Cohesion", "60.0"})
        EXPECT_TRUE(all.contains(text)) << text;
}

struct DeveloperCase {
    const char* name;
    const char* jobName;
    Value method;
    Value calculate;
    bool opens;
};

class DeveloperPreview : public Summaries, public ::testing::WithParamInterface<DeveloperCase> {};

TEST_P(DeveloperPreview, FrictionReportAfterTheSummary)
{
    const DeveloperCase& c = GetParam();
    data::Recordset& anchors = job().anchors();
    anchors.moveFirst();
    anchors.edit();
    anchors.setField("method", c.method);
    anchors.setField("calculate", c.calculate);
    anchors.setField("frictionmaterial", "CONCRETE");
    anchors.setField("discdistance1", 3);
    anchors.setField("discwidth1", 8);
    anchors.update();
    window->TxtJobname->setText(c.jobName);

    mnufilePreview_Click(window.get());
    EXPECT_EQ(frictionReport() != nullptr, c.opens);
    if (c.opens) {
        EXPECT_TRUE(frictionReport()->window().isVisible());
        EXPECT_EQ(frictionReport()->report().control("LblMethod")->caption, "Gouvenot Grout/Concrete");
        EXPECT_GE(services.clock.now, 5.0f); // the pause before it
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeveloperPreview,
    ::testing::Values(DeveloperCase{"developer name in small letters", "quintor", Value("1"), Value("2"), true},
                      DeveloperCase{"bearing only", "quintor", Value("1"), Value("0"), false},
                      DeveloperCase{"no method", "QUINTOR", Value::null(), Value("2"), false},
                      DeveloperCase{"other job", "Harbour wall", Value("1"), Value("2"), false}),
    dorvik::testing::namedBy([](const DeveloperCase& c) { return dorvik::testing::caseName(c.name); }));

TEST_F(Summaries, PreviewWithoutJobWindowDoesNothing)
{
    mnufilePreview_Click(nullptr);
    EXPECT_EQ(frictionReport(), nullptr);
}

namespace {
int loadedSlot()
{
    for (int s = 1; s <= kSummarySlots; ++s)
        if (summaryDesigner(s))
            return s;
    return 0;
}
} // namespace

// A run asking for both previews in one slot and prints in the next; a print that fails (here a PDF that
// cannot be written) still moves the rotation on. A print opens no window.
TEST_F(Summaries, PreviewAndPrintTakeTwoSlots)
{
    setSummaryPrinter([](const QString&) -> std::unique_ptr<QPagedPaintDevice> {
        return std::make_unique<QPdfWriter>("/nonexistent-folder/summary.pdf");
    });
    run("GRAPH SHOWSUMMARY");
    const int previewSlot = loadedSlot();
    ASSERT_NE(previewSlot, 0);
    unloadReports();

    run("GRAPH SHOWSUMMARY PRINTSUMMARY");
    const int next = nextSlotAfter(previewSlot);
    ReportDesigner* preview = summaryDesigner(next);
    ReportDesigner* print = summaryDesigner(nextSlotAfter(next));
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(preview->window().windowTitle().startsWith(summaryPreviewPrefix(next)));
    EXPECT_TRUE(print->window().windowTitle().startsWith(summaryPrintPrefix(nextSlotAfter(next))));
    EXPECT_EQ(shownReportWindows(), QStringList{preview->window().windowTitle()});

    unloadReports();
    run("GRAPH SHOWSUMMARY");
    EXPECT_EQ(loadedSlot(), nextSlotAfter(nextSlotAfter(next)));
}

// A job name typed and not yet committed is the one the summary shows, and it is stored.
TEST_F(Summaries, PreviewShowsTheJobNameJustTyped)
{
    window->TxtJobname->setText("Quay 7");
    mnufilePreview_Click(window.get());
    const int slot = loadedSlot();
    ASSERT_NE(slot, 0);
    EXPECT_EQ(summaryDesigner(slot)->report().control("txtjobname")->caption, "Quay 7");
    EXPECT_EQ(stored("JobInfo", "JobName").toText(), "Quay 7");
}

// Print Tables: its printer dialog first, then the summary runs; the summary goes to the printer chosen
// there, the job is fresh afterwards and nothing is told.
TEST_F(Summaries, PrintTablesPrintsTheSummaryOnTheChosenPrinter)
{
    printing::testing::PdfPrinter printer;
    data::Recordset& info = job().jobInfo();
    info.moveFirst();
    info.setAndUpdate("jobnumber", "J-17");
    window->pleaserun(true);

    mnuFilePrint_Click(window.get());
    EXPECT_EQ(printer.asked, QStringList{"print:Page Setup"});
    EXPECT_EQ(printer.pages, QStringList{window->Tag + " summary"});
    EXPECT_EQ(link.statusText, "Printed to " + printer.pdfPath());
    EXPECT_TRUE(window->lblrun->isHidden());
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(shownReportWindows(), QStringList()); // nothing hides the status bar that says where it went
    printer.finish();
    const QString text = pdfPages(printer.pdfPath()).join("\n");
    for (const char* expected :
         {"Quorlex-v2.0 SUMMARY REPORT REPORT", "Harbour wall", "J-17", "Capacity Summary", "Product: WJ 1", "Page 1"})
        EXPECT_TRUE(text.contains(expected)) << expected;
}

// A cancelled dialog ends the command quietly: no recalculation, the stale mark stays, no summary.
TEST_F(Summaries, PrintTablesCancelledRecalculatesNothing)
{
    printing::testing::PdfPrinter printer;
    printer.answers = {false};
    window->pleaserun(true);
    mnuFilePrint_Click(window.get());
    EXPECT_FALSE(window->lblrun->isHidden());
    EXPECT_EQ(loadedSlot(), 0);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_FALSE(QFile::exists(printer.pdfPath()));
}

// A printer that cannot be printed on is told; the command does not pass it over as printed.
TEST_F(Summaries, PrintTablesOnAFailingPrinterSaysSo)
{
    printing::testing::PdfPrinter printer;
    printer.failing = true;
    mnuFilePrint_Click(window.get());
    EXPECT_EQ(messages(), QStringList{summaryNotPrintedMessage()});
}

TEST_F(Summaries, PrintTablesWithoutJobWindowAsksNothing)
{
    printing::testing::PdfPrinter printer;
    mnuFilePrint_Click(nullptr);
    EXPECT_TRUE(printer.asked.isEmpty());
}

// The reports register the two summary commands of the File menu (the graph printing registers its own).
TEST(ReportsCommands, RegisteredUnderTheFileMenusRoutines)
{
    dorvik::testing::ensureApplication();
    mainwindow::CommandRegistry& registry = mainwindow::commandRegistry();
    installReportsCommands();
    EXPECT_TRUE(registry.has(mainwindow::cmd::FilePreview));
    EXPECT_TRUE(registry.has(mainwindow::cmd::FilePrint));
    uninstallReportsCommands();
    EXPECT_FALSE(registry.has(mainwindow::cmd::FilePreview));
    EXPECT_FALSE(registry.has(mainwindow::cmd::FilePrint));
}
