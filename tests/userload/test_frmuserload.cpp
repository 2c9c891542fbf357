// The user-load window on a real job window (offscreen): the series and configuration choice, the
// search it runs when activated, applying a result line, the safety-factor and print-box rules, and
// when it closes itself - never for its own message boxes.

#include "jobwindowtesting.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"
#include "userload/frmuserload.h"
#include "userload/userloadreportcommand.h"
#include "reports/reportwindow.h"
#include "printertesting.h"
#include "reporttesting.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using dorvik::Value;
using namespace dorvik::userload;

namespace {

struct TestHost : UserLoadHost {
    dorvik::jobwindow::frmdocument* window = nullptr;
    bool shotgun = false;
    bool visible = true;
    int marksCleared = 0;
    dorvik::jobwindow::frmdocument* activeJobWindow() override { return window; }
    bool shotgunInUse() override { return shotgun; }
    bool mainWindowVisible() override { return visible; }
    void clearUserLoadMark() override { ++marksCleared; }
    bool closesOnActivationOf(QWidget*) override { return true; }
};

// A message box during which the window loses the activation and gets it back, as a real one does.
struct DeactivatingMessages : dorvik::platform::MessageService {
    QWidget* window = nullptr;
    QStringList texts;
    dorvik::platform::Answer show(const QString& text, dorvik::platform::Buttons, dorvik::platform::Icon,
                                  const QString&) override
    {
        texts << text;
        QEvent out(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(window, &out);
        QCoreApplication::processEvents();
        QEvent in(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window, &in);
        QCoreApplication::processEvents();
        return dorvik::platform::Answer::Ok;
    }
};

// The job of userloadfixture.h in a job window: sand from 0 ft, vertical anchor 1 from 0.05 ft, and a
// catalogue of four 12-in configurations, three of them priced for WJ 4.
class UserLoadWindow : public dorvik::testing::JobWindowTest {
protected:
    TestHost host;
    QPointer<FrmUserLoad> form;

    void prepareJob() override
    {
        execJob("INSERT INTO SoilLayers (depth, soiltype, gamma, phi, NQ, c, NC) VALUES (0, 'Sand', '100', '30', '20', '0', '9')");
        execJob("UPDATE Anchors SET datumdepth = 0.05, installangle = 90, extensionlength = 20, anchorfamily = 0, "
                "leadconfiguration = 0, leadconfigurex = 0 WHERE anchornumber = 1");
        execJob("UPDATE Anchors SET extensionlength = 15 WHERE anchornumber = 3");
        execJob("UPDATE JobInfo SET depthshown = 40, watertable = 'None', overburdencorrection = 'None'");
        execSettings("DELETE FROM LeadConfiguration");
        execSettings("UPDATE AnchorFamily SET PriceFoot = 5, PriceUpset = 20 WHERE selection = 'WJ 4'");
        configuration("11", "12\"", 100, {0});
        configuration("21", "12\",12\"", 150, {0, 36});
        configuration("22", "other", 0, {0, 36});
        configuration("31", "12\"-12\"-12\"", 200, {0, 36, 72});
    }
    void configuration(const char* key, const char* caption, double price, std::initializer_list<double> fromEnd)
    {
        execSettings("INSERT INTO LeadConfiguration (Selection, menulevel, PriceHelixWJ4) VALUES (?, ?, ?)",
                     {Value(caption), Value(key), Value(price)});
        int n = 0;
        for (double e : fromEnd)
            execSettings("INSERT INTO LeadConfiguration (menulevel, platenumber, platewidth, platefromend) VALUES (?, ?, 12, ?)",
                         {Value(key), Value(++n), Value(e)});
    }
    void SetUp() override
    {
        JobWindowTest::SetUp();
        window->job.mainWindow.userLoadInUse = true;
        host.window = window.get();
        form = new FrmUserLoad(host);
    }
    void TearDown() override { delete form.data(); }

    // Types the load, leaves the box (the series are listed) and picks a series.
    void choose(const QString& load, const QString& series)
    {
        form->TxtUserLoad->setText(load);
        form->TxtUserLoad_LostFocus();
        for (int i = 0; i < 14; ++i)
            if (!form->ChkFamily[size_t(i)]->isHidden() && form->ChkFamily[size_t(i)]->text() == series) {
                form->ChkFamily_Click(i);
                return;
            }
        FAIL() << "series not offered: " << series.toStdString();
    }
    QStringList listed() const
    {
        QStringList lines;
        for (int i = 0; i < form->LstTrialCap->count(); ++i)
            lines << form->LstTrialCap->item(i)->text();
        return lines;
    }
};

} // namespace

TEST_F(UserLoadWindow, SearchListsTheConfigurationsOfTheChosenSeries)
{
    choose("10", "WJ 4");
    EXPECT_EQ(form->LblFamily->text(), "WJ 4");
    EXPECT_TRUE(form->CmdRun->isEnabled());
    EXPECT_EQ(window->job.mainWindow.userLoadFamilyCaption, "WJ 4");
    EXPECT_FALSE(form->ChkConfig[2]->isHidden());
    EXPECT_EQ(form->ChkConfig[2]->toolTip(), "31");
    EXPECT_TRUE(form->ChkConfig[3]->isHidden());

    form->ChkConfig[1]->setChecked(false); // "21" takes no part
    EXPECT_FALSE(form->ChkPrint[1]->isEnabled());
    form->CmdRun_Click();
    const QStringList lines = listed();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "User Load   Tension  WJ 4   Angle:90.0   Datum Depth:0.1'");
    EXPECT_TRUE(lines[2].startsWith("Length: 14ft   Cap:  20.0kips   CF: 230.00  Config: H 1"));
    EXPECT_TRUE(lines[3].endsWith("31"));
    EXPECT_TRUE(form->CmdPreview->isEnabled());
    EXPECT_TRUE(form->cmdrunning->isHidden());
    EXPECT_EQ(form->caption(), QString("Anchor Calculations - User Load").leftJustified(40)); // the progress cut back
    EXPECT_EQ(form->DBGrid1->columnCaption(3), " 312\"-12\"-12\"");
    EXPECT_FALSE(form->DBGrid1->isColumnHidden(3));
    EXPECT_TRUE(form->DBGrid1->isColumnHidden(4));
    EXPECT_EQ(form->DBGrid1->cellText(13, 2), "  20.0");
    EXPECT_FALSE(window->PLOTTINGGRAPH);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(UserLoadWindow, ApplyingALineWritesTheSeriesAndMarksTheResultsStale)
{
    choose("10", "WJ 4");
    form->CmdRun_Click();
    window->pleaserun(false);
    // Choosing anchor 3 after the search: the listed lines still belong to anchor 1.
    form->LblAnchor_Click(2);
    EXPECT_FALSE(form->CmdPreview->isEnabled());
    EXPECT_EQ(window->Anchors.recordset().absolutePosition(), 2);
    window->draws.clear();

    form->LstTrialCap->setCurrentRow(3); // "21" at 9 ft
    form->LstTrialCap_DblClick();
    EXPECT_EQ(stored("Anchors", "leadconfiguration").toText(), "1");
    EXPECT_EQ(stored("Anchors", "leadconfigurex").toText(), "0");
    EXPECT_EQ(stored("Anchors", "extensionlength").toText(), "9");
    EXPECT_EQ(stored("Anchors", "anchorfamily").toText(), "1"); // WJ 4
    EXPECT_EQ(stored("Anchors", "extensionlength", 2).toText(), "15");
    EXPECT_EQ(window->Anchors.recordset().absolutePosition(), 0);
    EXPECT_EQ(window->draws, QStringList{"drawanchors(True)"});
    EXPECT_TRUE(stale());

    // The heading and the empty line change nothing.
    window->draws.clear();
    form->LstTrialCap->setCurrentRow(0);
    form->LstTrialCap_DblClick();
    form->LstTrialCap->setCurrentRow(1);
    form->LstTrialCap_DblClick();
    EXPECT_TRUE(window->draws.isEmpty());
}

TEST_F(UserLoadWindow, OwnMessageBoxKeepsTheWindowOpenAndTheResults)
{
    DeactivatingMessages boxes;
    boxes.window = form;
    dorvik::platform::services().messages = &boxes;
    choose("35", "WJ 4");
    form->CmdClearConfig_Click();
    form->ChkConfig[0]->setChecked(true); // "11" carries 60.1 kips at 40 ft: less than 70
    form->show(); // showing activates it: a first search
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    boxes.texts.clear();
    form->CmdRun_Click();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts, QStringList{"No matches found"}); // once: coming back is no new search
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(host.marksCleared, 0);
    dorvik::platform::services().messages = &services.messages;
}

TEST_F(UserLoadWindow, LosingTheActivationClosesItUnlessItsReportIsShown)
{
    form->show();
    form->setReportMarker(true);
    form->Form_Deactivate();
    EXPECT_TRUE(form->isVisible());
    // The next activation restores the results shown instead of searching.
    form->Form_Activate();
    EXPECT_FALSE(form->reportMarker());
    EXPECT_EQ(form->LstTrialCap->count(), 0);

    window->draws.clear();
    form->Form_Deactivate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(host.marksCleared, 1);
    EXPECT_EQ(window->draws, QStringList{"drawanchors(False)"});
}

// A window deleted without a close (the program's commands taken away) leaves no menu check behind:
// the engine would go on rating every calculation with its series.
TEST_F(UserLoadWindow, ADeletedWindowClearsTheMenuCheck)
{
    form->show();
    delete form.data();
    EXPECT_EQ(host.marksCleared, 1);
}

TEST_F(UserLoadWindow, JobWithoutSoilIsRefused)
{
    execJob("DELETE FROM SoilLayers");
    window->Soillayers.refresh();
    form->show();
    form->Form_Activate();
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text, "Please enter soil profile first");
    EXPECT_EQ(services.messages.shown[0].title, "error");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(host.marksCleared, 1);
}

TEST_F(UserLoadWindow, SafetyFactorAndPrintBoxRules)
{
    form->TxtSafetyFactor->setText("0.5");
    form->TxtSafetyFactor_LostFocus();
    EXPECT_EQ(form->TxtSafetyFactor->text(), "1");
    form->TxtSafetyFactor->setText("");
    form->TxtSafetyFactor_LostFocus();
    EXPECT_EQ(form->TxtSafetyFactor->text(), "2");

    for (int k = 0; k < 6; ++k)
        form->ChkPrint[size_t(k)]->setChecked(true);
    EXPECT_FALSE(form->ChkPrint[5]->isChecked());
    EXPECT_EQ(messages(), QStringList{"Maximum of 5 columns may be printed at one time."});
    form->CmdClearConfig_Click();
    EXPECT_FALSE(form->ChkPrint[0]->isChecked());
    EXPECT_FALSE(form->ChkPrint[0]->isEnabled());
    form->CmdSelectConfig_Click();
    EXPECT_TRUE(form->ChkPrint[0]->isEnabled());
    EXPECT_FALSE(form->ChkPrint[0]->isChecked());
}

TEST_F(UserLoadWindow, EnterWalksTheBoxesThenCalculate)
{
    form->show();
    form->activateWindow();
    QCoreApplication::processEvents();
    form->TxtUserLoad->setFocus();
    QTest::keyClick(form->TxtUserLoad, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->TxtSafetyFactor);
    form->TxtPrintTo->setFocus();
    form->CmdRun->setEnabled(true);
    QTest::keyClick(form->TxtPrintTo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->CmdRun);
}

TEST_F(UserLoadWindow, ShotgunInUseComputesNothing)
{
    choose("10", "WJ 4");
    host.shotgun = true;
    form->CmdRun_Click();
    EXPECT_EQ(form->LstTrialCap->count(), 0);
    EXPECT_TRUE(form->DBGrid1->isColumnHidden(2));
    EXPECT_FALSE(form->DBGrid1->isColumnHidden(1));
}

TEST(UserLoadCommand, RegisteredUnderItsName)
{
    installUserLoadCommands();
    EXPECT_TRUE(dorvik::mainwindow::commandRegistry().has(dorvik::mainwindow::cmd::ShowUserLoad));
    uninstallUserLoadCommands();
    EXPECT_FALSE(dorvik::mainwindow::commandRegistry().has(dorvik::mainwindow::cmd::ShowUserLoad));
}

// --- Preview and Print of the user-load report ------------------------------------------------------------

TEST_F(UserLoadWindow, PreviewWithoutAPrintBoxChangesNothing)
{
    form->reportCommand = printUserLoadReport;
    choose("10", "WJ 4");
    form->CmdRun_Click();
    form->CmdPreview->click();
    EXPECT_EQ(messages(), QStringList{"Please select at least one print check box"});
    EXPECT_FALSE(form->reportMarker());
    EXPECT_EQ(userLoadReport(), nullptr);
}

TEST_F(UserLoadWindow, PreviewAndPrintShowTheGridTheUserSaw)
{
    setUserLoadReportCommand(printUserLoadReport);
    delete form.data();
    form = new FrmUserLoad(host); // made after the command was installed
    setUserLoadReportCommand(nullptr);
    choose("10", "WJ 4");
    form->CmdRun_Click();
    form->ChkPrint[0]->setChecked(true); // "11"
    form->ChkPrint[2]->setChecked(true); // "31"
    form->TxtPrintFrom->setText("9");
    form->TxtPrintTo->setText("10");
    form->CmdPreview->click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(form->reportMarker());
    EXPECT_EQ(window->reportuserconfig1.toText(), "12\"");
    EXPECT_EQ(window->reportuserconfig2.toText(), "12\"-12\"-12\"");
    EXPECT_EQ(window->reportuserconfig3.toText(), "");
    EXPECT_FLOAT_EQ(window->reportuserload, 10);
    EXPECT_FLOAT_EQ(window->mysafetyfactor, 2);
    ASSERT_NE(userLoadReport(), nullptr);
    EXPECT_EQ(userLoadReport()->report().rowCount(), 2);
    EXPECT_EQ(userLoadReport()->report().fieldText(0, "anchorlength"), " 9");
    EXPECT_EQ(userLoadReport()->report().fieldText(1, "capacity01"), "  13.9"); // "11" at 10 ft: 1540 x 9 = 13860 lb
    EXPECT_TRUE(userLoadReport()->window().isVisible());

    dorvik::printing::testing::PdfPrinter printer;
    form->CmdPrint->click();
    printer.finish();
    const QStringList pages = dorvik::reports::testing::pdfPages(printer.pdfPath());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("USER DEFINED LOAD SUMMARY REPORT"));
    EXPECT_TRUE(pages[0].contains("13.9"));
    unloadUserLoadReport();
}
