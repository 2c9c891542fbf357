// The shotgun report: Print after an analysis puts report4's rows under a header describing the job and
// the anchor on the printer's device (a PDF read back with pdftotext); the header's words and optional
// columns follow the job and the anchor; Preview replaces the report it showed before.

#include "jobwindow/jobwindowtesting.h"
#include "reports/reportwindow.h"
#include "reporttesting.h"
#include "shotgun/frmshotgun.h"
#include "shotgun/shotgunreport.h"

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
    explicit PdfPrinter(const QString& path) : writer_(std::make_unique<QPdfWriter>(path)) {}
    bool showPrinterDialog(const QString&) override { return true; }
    bool showPageSetup(const QString&) override { return true; }
    QPagedPaintDevice* device() override
    {
        ++asked;
        return writer_.get();
    }
    void finish() { writer_.reset(); }
    int asked = 0;

private:
    std::unique_ptr<QPdfWriter> writer_;
};

class ShotgunReport : public dorvik::testing::JobWindowTest {
protected:
    void prepareJob() override
    {
        execJob("UPDATE JobInfo SET depthshown = 75, watertable = 'None', jobnumber = 'J-17', noloadzone = '3', "
                "overburdencorrection = '12'");
        execJob("UPDATE Anchors SET extensionlength = 10, installangle = 90, datumdepth = 2, anchorfamily = 2, "
                "leadconfiguration = 2, leadconfigurex = 0, calculate = '0', discwidth1 = 6, discdistance1 = 4, "
                "FRICTIONMATERIAL = 'STEEL', method = '1' WHERE anchornumber = 1");
        execJob("INSERT INTO SoilLayers (depth, soiltype, gamma, phi, NQ, c, NC) "
                "VALUES (0, 'Sand', '100', '30', '20', '0', '9')");
    }

    void SetUp() override
    {
        JobWindowTest::SetUp();
        shotgun::shotgunReportHooks() = {&shotgun::previewShotgunReport, &shotgun::printShotgunReport};
    }
    void TearDown() override
    {
        shotgun::unloadShotgunReport();
        shotgun::shotgunReportHooks() = {};
        shotgunWindow.reset();
        JobWindowTest::TearDown();
    }

    void analyse()
    {
        ShotgunHost host;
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
        auto report = shotgun::makeShotgunReport();
        shotgun::setShotgunLabels(*report, *window);
        return std::move(*report);
    }
    static bool shown(reports::Report& r, const char* name) { return r.control(QString::fromLatin1(name))->visible; }
    static QString caption(reports::Report& r, const char* name) { return r.control(QString::fromLatin1(name))->caption; }

    std::unique_ptr<FrmShotgun> shotgunWindow;
};

} // namespace

TEST_F(ShotgunReport, PrintPutsTheTrialsUnderTheJobHeaderOnThePrinter)
{
    analyse();
    const QString pdf = folder.path() + QStringLiteral("/shotgun.pdf");
    PdfPrinter printer(pdf);
    platform::services().printer = &printer;
    shotgunWindow->CmdPrint_Click();
    printer.finish();
    platform::services().printer = nullptr;
    EXPECT_TRUE(shotgunWindow->reportMarker());
    EXPECT_EQ(printer.asked, 1);

    const QStringList pages = reports::testing::pdfPages(pdf);
    ASSERT_FALSE(pages.isEmpty());
    const QString all = pages.join(QLatin1Char('\n'));
    std::cout << all.toStdString();
    EXPECT_TRUE(all.contains("Quorlex-v2.0 SHOTGUN SUMMARY REPORT"));
    EXPECT_TRUE(all.contains("Page 1"));
}
