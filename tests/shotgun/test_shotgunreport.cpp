// The shotgun report: Print after an analysis puts report4's rows under a header describing the job and
// the anchor on the printer's device (a PDF read back with pdftotext); the header's words and optional
// columns follow the job and the anchor; Preview replaces the report it showed before.

#include "jobwindow/jobwindowtesting.h"
#include "raiseorder.h"
#include "platform/qt/qtprinter.h"
#include "reports/reportwindow.h"
#include "reporttesting.h"
#include "shotgun/frmshotgun.h"
#include "shotgun/shotgunreport.h"

#include <QApplication>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPointer>
#include <gtest/gtest.h>

using namespace dorvik;
using dorvik::shotgun::FrmShotgun;
using dorvik::shotgun::ShotgunHost;

namespace {

// The printer service as a PDF file.
class PdfPrinter : public platform::PrinterService {
public:
    // The writer is held by pointer so that finish() can destroy it while the printer itself lives
    // on.
    explicit PdfPrinter(const QString& path) : writer_(std::make_unique<QPdfWriter>(path)) {}
    bool showPrinterDialog(const QString&, const platform::PrintedPage&) override { return true; }
    bool showPageSetup(const QString&) override { return true; }
    QPagedPaintDevice* device() override { return writer_.get(); }
    // Counts the requests for a device: one print asks once, and a print that finds no rows must
    // leave the count at 0.
    QPagedPaintDevice* deviceWithoutDialog(const platform::PrintedPage&) override
    {
        ++asked;
        return writer_.get();
    }
    QString outputFile() const override { return QString(); }
    // Destroying the QPdfWriter ends the document and completes the file, so this has to come
    // before the PDF is read back. Afterwards device() and deviceWithoutDialog() return null, so
    // nothing more can be printed through this object.
    void finish() { writer_.reset(); }
    int asked = 0;

private:
    std::unique_ptr<QPdfWriter> writer_;
};

class ShotgunReport : public dorvik::testing::JobWindowTest {
protected:
    // The job behind the figures expected below: a vertical 10 ft anchor with its head at 2 ft in
    // a single sand layer. ShotgunReportHeader runs this first and then overwrites some of the
    // values.
    void prepareJob() override
    {
        execJob("UPDATE JobInfo SET depthshown = 75, watertable = 'None', jobnumber = 'J-17', noloadzone = '3', "
                "overburdencorrection = '12'");
        // calculate '0' makes this a bearing-only anchor. The disc, material and method are filled
        // in all the same, so a test can bring up the friction lines by changing calculate alone.
        execJob("UPDATE Anchors SET extensionlength = 10, installangle = 90, datumdepth = 2, anchorfamily = 2, "
                "leadconfiguration = 2, leadconfigurex = 0, calculate = '0', discwidth1 = 6, discdistance1 = 4, "
                "FRICTIONMATERIAL = 'STEEL', method = '1' WHERE anchornumber = 1");
        execJob("INSERT INTO SoilLayers (depth, soiltype, gamma, phi, NQ, c, NC) "
                "VALUES (0, 'Sand', '100', '30', '20', '0', '9')");
    }

    void SetUp() override
    {
        JobWindowTest::SetUp();
        // The hooks live outside the fixture and keep their value from one test to the next, hence
        // the reset in TearDown. The order in the braces is preview, then print.
        shotgun::shotgunReportHooks() = {&shotgun::previewShotgunReport, &shotgun::printShotgunReport};
    }
    // The order matters: the report goes first, then the hooks, then the shotgun window. The
    // host's activeJob reads the base fixture's job window, so the shotgun window must be gone
    // before the base tears that down.
    void TearDown() override
    {
        shotgun::unloadShotgunReport();
        shotgun::shotgunReportHooks() = {};
        shotgunWindow.reset();
        JobWindowTest::TearDown();
    }

    // No button is pressed: building the window and activating it is enough to fill report4. The
    // enabled Print button is the sign that it worked. A failed ASSERT here leaves this helper but
    // not the calling test, which then runs on.
    void analyse()
    {
        ShotgunHost host;
        // The job window is looked up at each call, not captured once, so the lambda depends on
        // the fixture outliving the host.
        host.activeJob = [this] { return window.get(); };
        host.shotgunChecked = [] { return true; };
        host.uncheckShotgun = [] {};
        host.mainVisible = [] { return true; };
        shotgunWindow = std::make_unique<FrmShotgun>(host);
        shotgunWindow->Form_Activate();
        ASSERT_TRUE(shotgunWindow->CmdPrint->isEnabled());
    }

    // The header the report shows for the job as it stands.
    reports::Report labelled()
    {
        // No analysis and no rows are needed for the header. The labels are set from the job at
        // this moment, so a test must change the job or the display units before calling. The
        // report is moved out because the pointer that owns it ends with this function.
        auto report = shotgun::makeShotgunReport();
        shotgun::setShotgunLabels(*report, *window);
        return std::move(*report);
    }
    // The control is dereferenced unchecked, so the name must be one that the report really has.
    static bool shown(reports::Report& r, const char* name) { return r.control(QString::fromLatin1(name))->visible; }
    static QString caption(reports::Report& r, const char* name) { return r.control(QString::fromLatin1(name))->caption; }

    // Stays null in the tests that look at the header alone, since they never call analyse().
    std::unique_ptr<FrmShotgun> shotgunWindow;
};

} // namespace

TEST_F(ShotgunReport, PrintPutsTheTrialsUnderTheJobHeaderOnThePrinter)
{
    analyse();
    const QString pdf = folder.path() + QStringLiteral("/shotgun.pdf");
    PdfPrinter printer(pdf);
    // The service keeps a plain pointer to a local object. It is set back to null before the test
    // ends, so that nothing can reach a printer that is gone.
    platform::services().printer = &printer;
    shotgunWindow->CmdPrint_Click();
    printer.finish();
    platform::services().printer = nullptr;
    EXPECT_TRUE(shotgunWindow->reportMarker());
    EXPECT_EQ(printer.asked, 1);

    const QStringList pages = reports::testing::pdfPages(pdf);
    ASSERT_FALSE(pages.isEmpty());
    QStringList lines;
    // Runs of spaces between the printed columns collapse to one, so that hasLine can compare
    // whole lines exactly.
    for (const QString& page : pages)
        for (const QString& line : page.split(QLatin1Char('\n')))
            lines << line.simplified();
    auto hasLine = [&](const QString& text) { return lines.contains(text); };
    EXPECT_TRUE(hasLine("Quorlex-v2.0 SHOTGUN SUMMARY REPORT"));
    EXPECT_TRUE(hasLine("Job Number: J-17 " + window->document().job.controls.JobInfo.databaseName()));
    EXPECT_TRUE(hasLine("Datum Depth: 2.0' Helix Configuration: 6\"-8\"-10\""));
    EXPECT_TRUE(hasLine("Application: Tension Helix Thk: 3/8\" Helix Grade: 50"));
    EXPECT_TRUE(hasLine("Page 1"));
    EXPECT_TRUE(hasLine("Page 2"));
    // A bearing-only anchor: no friction block, no friction or combined columns.
    EXPECT_FALSE(lines.join('\n').contains("Friction"));
    EXPECT_FALSE(lines.join('\n').contains("Combined"));

    // Every row of report4, in the order written, as the grid showed it: columns a to d.
    QStringList expected;
    // The rowid order is the order of writing. Blank cells are left out, because a separator row
    // fills one cell and an angle row two; joined by single spaces, the rest has the same form as
    // a simplified line of the PDF.
    for (const std::vector<Value>& row : data::Connection::open(folder.settingsDatabase())
                                             ->query("SELECT cola, colb, colc, cold FROM report4 ORDER BY rowid")) {
        QStringList cells;
        for (const Value& v : row)
            if (!v.isBlank())
                cells << v.toText().trimmed();
        expected << cells.join(' ').simplified();
    }
    // Four default angles (75, 80, 85, 90), each with a separator, an angle row and nine lengths
    // from 2 to 26 ft in steps of 3. The check also stops two empty lists from comparing as equal
    // further down.
    ASSERT_EQ(expected.size(), 4 * 11);
    QStringList printed;
    // Rows are told from header and footer by how they start: a digit for a trial, dashes for a
    // separator, "Installation" for an angle. A header line starting with a digit would be taken
    // for a row and break the comparison.
    for (const QString& line : lines)
        if (!line.isEmpty() && (line.front().isDigit() || line.startsWith("---") || line.startsWith("Installation")))
            printed << line;
    EXPECT_EQ(printed.join('\n'), expected.join('\n'));
    // Length 26 ft from a head at 2 ft puts the tip at 28 ft. The two capacities are equal because
    // 25.4 kips lies below the helix strength, so the cap does not act.
    EXPECT_TRUE(expected.contains("26.0 28.0 25.4 25.4")); // the vertical anchor's last trial
}

// Without a printer, each Print writes a new file named after the job and the page, and the status bar
// names it: the second print leaves the first one's page as it was.
TEST_F(ShotgunReport, TwoPrintsInARowLeaveTwoFiles)
{
    analyse();
    const dorvik::testing::TempHome home(true);
    platform::QtPrinter printer(platform::QtPrinter::Output::Files);
    platform::services().printer = &printer;
    QStringList files;
    for (int print = 1; print <= 2; ++print) {
        shotgunWindow->CmdPrint_Click();
        // outputFile() names the latest print, so it is collected inside the loop, before the next
        // print replaces it.
        files << printer.outputFile();
        EXPECT_EQ(link.statusText, "Printed to " + files.back());
    }
    platform::services().printer = nullptr;
    // completeBaseName drops the folder and just the last suffix, so a job name with a dot in it
    // stays whole.
    const QString job = QFileInfo(window->Tag).completeBaseName();
    ASSERT_TRUE(job.startsWith("Dorvik-")) << job.toStdString();
    // The first file carries no number; the second gets " 2" before its suffix.
    EXPECT_EQ(files.join('\n'), home.documents() + '/' + job + " shotgun report.pdf\n" + home.documents() + '/' + job
                                     + " shotgun report 2.pdf");
    for (const QString& file : files) {
        const QStringList pages = reports::testing::pdfPages(file);
        ASSERT_FALSE(pages.isEmpty()) << file.toStdString();
        EXPECT_TRUE(pages.front().contains("Quorlex-v2.0 SHOTGUN SUMMARY REPORT")) << file.toStdString();
    }
}

// Print puts every page of the report on the paper the printer dialog left the printer with, the paper
// the shotgun graph is printed on, and leaves the printer with it.
TEST_F(ShotgunReport, PrintUsesThePaperThePrinterHolds)
{
    analyse();
    const dorvik::testing::TempHome home(true);
    platform::QtPrinter printer(platform::QtPrinter::Output::Files);
    platform::services().printer = &printer;
    // The sizes are in points, 72 to the inch: Letter is 8.5 x 11 in, so 612 x 792; A4 is 210 x
    // 297 mm, rounded to 595 x 842.
    for (const auto& [paper, points] : {std::pair{QPageSize::A4, "595x842"}, {QPageSize::Letter, "612x792"}}) {
        // Setting the paper on the device stands in for the choice made in the printer dialog.
        printer.device()->setPageSize(QPageSize(paper));
        shotgunWindow->CmdPrint_Click();
        const QStringList sizes = reports::testing::pdfPageSizes(printer.outputFile());
        ASSERT_FALSE(sizes.isEmpty());
        // The expected list repeats the size once per page, so a single page on other paper fails
        // the test.
        EXPECT_EQ(sizes.join(' '), QStringList(sizes.size(), QString::fromLatin1(points)).join(' '));
        EXPECT_EQ(printer.device()->pageLayout().pageSize().id(), paper) << points;
    }
    platform::services().printer = nullptr;
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ShotgunReport, PrintWithoutItsRowsPrintsNothing)
{
    analyse();
    // The table goes after the analysis, so Print is still enabled and has to cope with the
    // missing rows itself: no device requested and no message shown.
    dorvik::testing::execOnFile(folder.settingsDatabase(), "DROP TABLE report4");
    const QString pdf = folder.path() + QStringLiteral("/none.pdf");
    PdfPrinter printer(pdf);
    platform::services().printer = &printer;
    shotgunWindow->CmdPrint_Click();
    platform::services().printer = nullptr;
    EXPECT_EQ(printer.asked, 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ShotgunReport, PreviewTwiceClosesTheFirstWindowAndOpensAFreshOne)
{
    analyse();
    shotgunWindow->CmdPreview_Click();
    ASSERT_NE(shotgun::shotgunReport(), nullptr);
    // A QPointer turns null when its window is destroyed, so the check after the second preview
    // can accept either a deleted window or a hidden one.
    QPointer<reports::ReportWindow> first = &shotgun::shotgunReport()->window();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->pageCount(), 2);
    shotgunWindow->CmdPreview_Click();
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    EXPECT_TRUE(shotgun::shotgunReport()->window().isVisible());
    EXPECT_TRUE(shotgunWindow->reportMarker());
    EXPECT_TRUE(messages().isEmpty());
}

// The preview opens above the shotgun window and stays above it: when the window, kept open for its
// report, raises itself over the window that took the focus, its report is raised after it.
TEST_F(ShotgunReport, ThePreviewStaysAboveTheShotgunWindow)
{
    analyse();
    shotgunWindow->show();
    QWidget elsewhere(nullptr, Qt::Window); // the main window, say
    elsewhere.show();
    shotgunWindow->CmdPreview_Click();
    // Taken after the preview has opened, since each preview brings a window of its own.
    QWidget* preview = &shotgun::shotgunReport()->window();
    ASSERT_TRUE(preview->isVisible());
    // Watching starts once both windows are open, so the raises of opening them do not count.
    dorvik::testing::RaiseOrder raises;
    raises.watch(shotgunWindow.get());
    raises.watch(preview);
    for (QWidget* active : {preview, &elsewhere}) {
        SCOPED_TRACE(active == preview ? "preview active" : "another window active");
        raises.clear();
        QApplication::setActiveWindow(active);
        // Called by hand, so the result does not hang on the platform delivering a deactivation.
        // Both cases expect the same: the window stays visible and the preview is the last one
        // raised.
        shotgunWindow->Form_Deactivate();
        EXPECT_TRUE(shotgunWindow->isVisible());
        EXPECT_EQ(raises.lastRaised(), preview);
    }
    EXPECT_TRUE(shotgunWindow->reportMarker());
}

namespace {

// How the header follows the job and the anchor.
struct HeaderCase {
    const char* name;
    const char* anchortype;
    const char* units;
    // "0" is bearing only, "1" friction only, "2" both.
    const char* calculate;
    // A width of "0" hides the friction block even where calculate asks for it.
    const char* discwidth1;
    const char* plate; // plategrade = platethickness
    // The display switch, separate from the job's units: it turns the capacity captions to kN,
    // while plate thickness, grade and configuration follow the job's units.
    bool displayMetric;
    // Which blocks are expected to show; the combined column needs both.
    bool friction, helix;
    const char* anchorNumberLabel, *thickness, *grade, *colc, *colh;
    const char* configuration; // the catalogue caption of the job's units, whole
};

// Tension and tieback jobs speak of anchors and tension, compression and soil nail jobs of piles
// and compression. Plate "0" is 3/8 in of grade 50, or 9mm and 345 in a metric job; plate "1" is
// 1/2 in of grade 80, or 12mm and 552.
const HeaderCase kHeaderCases[] = {
    {"bearing only", "tension", "English", "0", "6", "0", false, false, true, "Anchor Number:", "3/8\"", "50",
     "Total Ultimate Helix Capacity Qbt(kips)", "Total Ultimate Combined Tension Capacity Qt(kips)", "6\"-8\"-10\""},
    {"friction only", "compression", "English", "1", "6", "0", false, true, false, "Pile Number:", "3/8\"", "50",
     "Total Ultimate Helix Capacity Qbc(kips)", "Total Ultimate Combined Compression Capacity Qc(kips)",
     "6\"-8\"-10\""},
    {"both", "tieback", "English", "2", "6", "1", false, true, true, "Anchor Number:", "1/2\"", "80",
     "Total Ultimate Helix Capacity Qbt(kips)", "Total Ultimate Combined Tension Capacity Qt(kips)", "6\"-8\"-10\""},
    {"friction without a disc", "soil nail", "English", "2", "0", "0", false, false, true, "Pile Number:", "3/8\"",
     "50", "Total Ultimate Helix Capacity Qbc(kips)", "Total Ultimate Combined Compression Capacity Qc(kips)",
     "6\"-8\"-10\""},
    {"metric job", "tension", "Metric", "0", "6", "0", false, false, true, "Anchor Number:", "9mm", "345",
     "Total Ultimate Helix Capacity Qbt(kips)", "Total Ultimate Combined Tension Capacity Qt(kips)",
     "152-203-254 mm"},
    {"metric job with thick plates", "tension", "Metric", "0", "6", "1", false, false, true, "Anchor Number:", "12mm",
     "552", "Total Ultimate Helix Capacity Qbt(kips)", "Total Ultimate Combined Tension Capacity Qt(kips)",
     "152-203-254 mm"},
    {"metric display", "tension", "English", "0", "6", "0", true, false, true, "Anchor Number:", "3/8\"", "50",
     "Total Ultimate Helix Capacity Qbt(kN)", "Total Ultimate Combined Tension Capacity Qt(kN)", "6\"-8\"-10\""},
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second Test base
// beside the one ShotgunReport already has.
class ShotgunReportHeader : public ShotgunReport, public ::testing::WithParamInterface<HeaderCase> {
protected:
    void prepareJob() override
    {
        // The base goes first: run afterwards, it would set calculate back to '0' and discwidth1
        // to 6 in every case.
        ShotgunReport::prepareJob();
        const HeaderCase& c = GetParam();
        execJob("UPDATE JobInfo SET anchortype = ?, units = ?", {Value(c.anchortype), Value(c.units)});
        execJob("UPDATE Anchors SET calculate = ?, discwidth1 = ?, plategrade = ?, platethickness = ? "
                "WHERE anchornumber = 1",
                {Value(c.calculate), Value(c.discwidth1), Value(c.plate), Value(c.plate)});
    }
};

} // namespace

TEST_P(ShotgunReportHeader, FollowsTheJobAndTheAnchor)
{
    const HeaderCase& c = GetParam();
    // Set before labelled(), which writes the unit into the captions as it builds them.
    link.setMnuViewMetric(c.displayMetric);
    reports::Report r = labelled();
    for (const char* name : {"txtMethod", "txtfpdiameter", "lblfptype", "lblcole", "lblcolg", "txtcole", "txtcolg"})
        EXPECT_EQ(shown(r, name), c.friction) << name;
    for (const char* name : {"LblHelixus", "txtHelixUS", "lblcolc", "lblcold", "txtcolc", "txtcold"})
        EXPECT_EQ(shown(r, name), c.helix) << name;
    EXPECT_EQ(shown(r, "lblcolh"), c.friction && c.helix);
    EXPECT_EQ(shown(r, "txtcolh"), c.friction && c.helix);
    EXPECT_TRUE(shown(r, "txtcola"));
    EXPECT_EQ(caption(r, "lblanchornumber"), c.anchorNumberLabel);
    EXPECT_EQ(caption(r, "txthelixthickness"), c.thickness);
    EXPECT_EQ(caption(r, "txthelixgrade"), c.grade);
    EXPECT_EQ(caption(r, "txthelixconfig"), c.configuration);
    // Captions are compared even where the column is hidden, so they must be filled in whatever
    // the mode.
    EXPECT_EQ(caption(r, "lblcolc"), c.colc);
    EXPECT_EQ(caption(r, "lblcolh"), c.colh);
    EXPECT_EQ(caption(r, "txtMethod"), "Friction Analysis Method: Gouvenot");
    EXPECT_EQ(caption(r, "txtFPtype"), "Steel");
}

INSTANTIATE_TEST_SUITE_P(Cases, ShotgunReportHeader, ::testing::ValuesIn(kHeaderCases),
                         dorvik::testing::namedBy([](const HeaderCase& c) { return dorvik::testing::caseName(c.name); }));

TEST_F(ShotgunReport, TheFrictionLinesOfAnEnglishJob)
{
    // With no method stored, the caption keeps its prefix followed by two blanks.
    execJob("UPDATE Anchors SET method = NULL, calculate = '2' WHERE anchornumber = 1");
    // The UPDATE bypasses the open window, so its Anchors records are read again before the labels
    // are made.
    window->Anchors.refresh();
    reports::Report r = labelled();
    EXPECT_EQ(caption(r, "txtMethod"), "Friction Analysis Method:  ");
    // Depths get one decimal and a foot mark, so the stored '3' reads 3.0'; the pile diameter
    // below stays a whole number of inches.
    EXPECT_EQ(caption(r, "txtfpnoloadzone"), "3.0'");
    EXPECT_EQ(caption(r, "txtFpCriticalDepth"), "12.0'");
    EXPECT_EQ(caption(r, "txtfpdiameter"), "6\"");
    EXPECT_EQ(caption(r, "txtdatumdepth"), "2.0'");
    EXPECT_EQ(caption(r, "lblcola"), "Overall Anchor Length (ft)");
    EXPECT_EQ(caption(r, "lblcolb"), "Anchor Vertical Depth (ft)");
}
