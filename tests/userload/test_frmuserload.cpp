// The user-load window on a real job window (offscreen): the series and configuration choice, the
// search it runs when activated, applying a result line, the safety-factor and print-box rules, and
// when it closes itself - never for its own message boxes.

#include "jobwindowtesting.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"
#include "userload/frmuserload.h"
#include "userload/series.h"
#include "userload/userloadreportcommand.h"
#include "reports/reportwindow.h"
#include "printertesting.h"
#include "raiseorder.h"
#include "reporttesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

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
    EXPECT_TRUE(lines[2].startsWith("Length: 14ft   Cap:  20.0kips   CF: 230.00  Config: 1 x 12\""));
    EXPECT_TRUE(lines[3].endsWith("31"));
    EXPECT_TRUE(form->CmdPreview->isEnabled());
    EXPECT_TRUE(form->cmdrunning->isHidden());
    EXPECT_EQ(form->caption(), QString("Anchor Calculations - User Load").leftJustified(40)); // the progress cut back
    EXPECT_EQ(form->DBGrid1->columnCaption(3), "3 x 12\"-12\"-12\"");
    EXPECT_FALSE(form->DBGrid1->isColumnHidden(3));
    EXPECT_TRUE(form->DBGrid1->isColumnHidden(4));
    EXPECT_EQ(form->DBGrid1->cellText(13, 2), "  20.0");
    EXPECT_FALSE(window->PLOTTINGGRAPH);
    EXPECT_TRUE(messages().isEmpty());
}

// Two shown controls of the window whose places overlap by more than a rounding pixel.
static QStringList overlapping(QWidget& form)
{
    auto name = [](QWidget* w) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return QStringLiteral("button \"%1\"").arg(b->text());
        if (auto* l = qobject_cast<QLabel*>(w))
            return QStringLiteral("label \"%1\"").arg(l->text());
        return QString::fromLatin1(w->metaObject()->className());
    };
    std::vector<QWidget*> shown;
    for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && !w->isWindow())
            shown.push_back(w);
    QStringList found;
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const QRect both = shown[i]->geometry().intersected(shown[j]->geometry());
            if (both.width() > 2 && both.height() > 2)
                found << name(shown[i]) + " over " + name(shown[j]);
        }
    return found;
}

// Whatever the order of clicks, the series options or the listed configurations stand in one column,
// each readable and each box there to be ticked; the grid's headings are the configurations'.
TEST_F(UserLoadWindow, EveryListedBoxCanBeReadAndTickedWhateverTheOrderOfClicks)
{
    auto shownBoxes = [this] {
        int n = 0;
        for (int k = 0; k < 23; ++k)
            n += !form->ChkConfig[size_t(k)]->isHidden() && !form->ChkPrint[size_t(k)]->isHidden() ? 1 : 0;
        return n;
    };
    auto shownOptions = [this] {
        int n = 0;
        for (QRadioButton* option : form->ChkFamily)
            n += option->isHidden() ? 0 : 1;
        return n;
    };
    form->TxtUserLoad->setText("10");
    form->TxtUserLoad_LostFocus();
    EXPECT_EQ(shownOptions(), 12); // a tension load of 20000 lb: every series
    EXPECT_EQ(overlapping(*form), QStringList());

    choose("10", "WJ 4");
    EXPECT_EQ(shownBoxes(), 3);
    // Leaving the load box or the factor box unchanged, as a click on a print box or on Calculate
    // does, keeps the boxes where the click lands.
    form->TxtUserLoad_LostFocus();
    form->TxtSafetyFactor_LostFocus();
    EXPECT_EQ(shownBoxes(), 3);
    form->ChkPrint[0]->click();
    form->ChkPrint[2]->click();
    EXPECT_EQ(form->printedCodes(), (QStringList{"11", "31"}));
    EXPECT_EQ(overlapping(*form), QStringList());
    form->CmdRun_Click();
    EXPECT_EQ(shownBoxes(), 3);
    for (int i = 0; i < 52; ++i) {
        if (!form->DBGrid1->isColumnHidden(i)) {
            EXPECT_FALSE(form->DBGrid1->columnCaption(i).startsWith("capacity")) << i;
        }
    }
    EXPECT_EQ(form->DBGrid1->columnCaption(2), "1 x 12\"");

    // A new load lists the series anew; the series heading brings the configurations back in place of
    // the options.
    form->TxtUserLoad->setText("12");
    form->TxtUserLoad_LostFocus();
    EXPECT_EQ(shownBoxes(), 0);
    EXPECT_EQ(shownOptions(), 12);
    form->LblSelectFamily_Click();
    EXPECT_EQ(shownBoxes(), 3);
    EXPECT_EQ(shownOptions(), 0);
    EXPECT_EQ(overlapping(*form), QStringList());
    EXPECT_TRUE(form->ChkPrint[0]->isChecked()); // ticks persist across listings
}

// Without a series the search captions no configuration: the grid shows no column under a field name.
TEST_F(UserLoadWindow, GridWithoutASeriesShowsNoFieldNames)
{
    form->CmdRun_Click();
    ASSERT_FALSE(form->DBGrid1->isHidden());
    for (int i = 0; i < 52; ++i) {
        if (!form->DBGrid1->isColumnHidden(i)) {
            EXPECT_FALSE(form->DBGrid1->columnCaption(i).startsWith("capacity")) << i;
        }
    }
}

// report2 is one table for every job. The rows an earlier search left there (here those of a job shown
// to 12 ft with its anchor head 3.5 ft down) are no rows of this job: the grid shows none of them until
// this job's search has written its own, neither before a series is chosen nor while the shotgun
// analysis holds the engine.
TEST_F(UserLoadWindow, GridShowsOnlyTheRowsThisJobsSearchWrote)
{
    execSettings("DELETE FROM report2");
    for (int L = 1; L <= 12; ++L)
        execSettings("INSERT INTO report2 (anchorlength, tipdepth) VALUES (?, ?)",
                     {Value(" " + QString::number(L)), Value(QString::number(3.5 + L))});
    form->CmdRun_Click(); // no series chosen
    ASSERT_FALSE(form->DBGrid1->isHidden());
    EXPECT_EQ(form->DBGrid1->rowCount(), 0);

    choose("10", "WJ 4");
    host.shotgun = true;
    form->CmdRun_Click();
    EXPECT_EQ(form->DBGrid1->rowCount(), 0);

    // This job's rows: trial lengths 1 to 40 ft (the depth shown), tips from the head at 0.05 ft,
    // rounded down to a tenth (14 ft: 14.05 ft, read 14).
    host.shotgun = false;
    form->CmdRun_Click();
    ASSERT_EQ(form->DBGrid1->rowCount(), 40);
    EXPECT_EQ(form->DBGrid1->cellText(13, 0).trimmed(), "14");
    EXPECT_EQ(form->DBGrid1->cellText(13, 1).trimmed(), "14");
    EXPECT_EQ(form->DBGrid1->cellText(39, 0).trimmed(), "40");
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

// The load and factor boxes take a finite number within what a product can reach; anything else is
// told once and the box takes its last good text back. An empty load counts as 0, an empty factor as
// 2, and a factor below 1 becomes 1 without a word.
TEST_F(UserLoadWindow, HostileLoadsAndFactorsAreToldAndTheBoxKeepsItsLastGoodValue)
{
    const QString megabyte(1 << 20, QLatin1Char('9'));
    struct Case {
        bool load; // else the factor
        QString typed;
        const char* left;
        bool told;
    } cases[] = {
        {true, "25", "25", false},       {true, "NaN", "25", true},     {true, "inf", "25", true},
        {true, "-5", "25", true},        {true, "abc", "25", true},     {true, "1e308", "25", true},
        {true, "1,5", "25", true},       {true, "0x10", "25", true},    {true, megabyte, "25", true},
        {true, "10000", "10000", false}, {true, "10001", "10000", true}, {true, "0", "0", false},
        {true, "", "", false},
        {false, "3", "3", false},        {false, "NaN", "3", true},     {false, "inf", "3", true},
        {false, "1e308", "3", true},     {false, "100", "100", false},  {false, "101", "100", true},
        {false, "abc", "100", true},     {false, "-5", "1", false},     {false, "0", "1", false},
        {false, megabyte, "1", true},    {false, "", "2", false},
    };
    for (const Case& c : cases) {
        services.messages.shown.clear();
        QLineEdit* box = c.load ? form->TxtUserLoad : form->TxtSafetyFactor;
        box->setText(c.typed);
        if (c.load)
            form->TxtUserLoad_LostFocus();
        else
            form->TxtSafetyFactor_LostFocus();
        EXPECT_EQ(box->text(), c.left) << c.typed.left(40).toStdString();
        ASSERT_EQ(messages().size(), c.told ? 1 : 0) << c.typed.left(40).toStdString();
        if (c.told) {
            EXPECT_LT(messages()[0].size(), 120) << messages()[0].toStdString();
            EXPECT_TRUE(messages()[0].contains(c.load ? "from 0 to 10000 kips" : "from 1 to 100"))
                << messages()[0].toStdString();
        }
    }
}

TEST_F(UserLoadWindow, TheLoadLimitFollowsTheJobsForceUnit)
{
    execJob("UPDATE JobInfo SET units = 'Metric'");
    window->JobInfo.refresh();
    form->TxtUserLoad->setText("50000");
    form->TxtUserLoad_LostFocus();
    EXPECT_TRUE(messages().isEmpty());
    form->TxtUserLoad->setText("50001");
    form->TxtUserLoad_LostFocus();
    EXPECT_EQ(form->TxtUserLoad->text(), "50000");
    EXPECT_EQ(messages(), QStringList{"\"50001\" is not a design load. Please enter a number from 0 to 50000 kN."});
}

// An anchor holding a series or configuration no catalogue has is told when the window opens on it,
// once, instead of a search on nothing.
TEST_F(UserLoadWindow, AnUnknownStoredSeriesIsToldOnce)
{
    execJob("UPDATE Anchors SET anchorfamily = 99 WHERE anchornumber = 1");
    window->Anchors.refresh();
    window->Anchors.recordset().moveFirst();
    form->show();
    form->Form_Activate();
    form->Form_Activate();
    EXPECT_EQ(messages(), QStringList{"Anchor 1 was left out of the results: its product series is not one the "
                                      "program knows. Please choose it again with Series on the toolbar."});
}

// An anchor whose series no catalogue has is told once the window is built: behind the message the
// print range and the unit captions are already filled in. An anchor left without a configuration (a
// former soil nail) is not told: the search tries its own configurations.
TEST_F(UserLoadWindow, TheAnchorIsToldOnceTheWindowIsBuilt)
{
    struct Seen : dorvik::platform::MessageService {
        FrmUserLoad* form = nullptr;
        QStringList texts;
        QString printTo;
        QString units;
        dorvik::platform::Answer show(const QString& text, dorvik::platform::Buttons, dorvik::platform::Icon,
                                      const QString&) override
        {
            texts << text;
            printTo = form->TxtPrintTo->text();
            units = form->LblUnits->isHidden() ? QString() : form->LblUnits->text();
            return dorvik::platform::Answer::Ok;
        }
    } seen;
    seen.form = form;
    dorvik::platform::services().messages = &seen;
    execJob("UPDATE Anchors SET leadconfiguration = NULL, leadconfigurex = NULL WHERE anchornumber = 1");
    window->Anchors.refresh();
    window->Anchors.recordset().moveFirst();
    form->show();
    form->Form_Activate();
    EXPECT_TRUE(seen.texts.isEmpty());
    execJob("UPDATE Anchors SET anchorfamily = 99 WHERE anchornumber = 1");
    window->Anchors.refresh();
    window->Anchors.recordset().moveFirst();
    form->Form_Activate();
    dorvik::platform::services().messages = &services.messages;
    ASSERT_EQ(seen.texts.size(), 1);
    EXPECT_TRUE(seen.texts[0].contains("product series"));
    EXPECT_EQ(seen.printTo, "40");
    EXPECT_EQ(seen.units, "kips");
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

// A free slot (no length) cannot be chosen and looks so: its number is drawn in the disabled colour, not
// in the black of a slot in use.
TEST_F(UserLoadWindow, FreeAnchorSlotsLookDisabled)
{
    form->CmdRun_Click();
    QLabel* used = form->LblAnchor[2];
    QLabel* free = form->LblAnchor[1];
    ASSERT_TRUE(used->isEnabled());
    ASSERT_FALSE(free->isEnabled());
    const QColor disabled = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    ASSERT_NE(disabled, QColor(0, 0, 0));
    EXPECT_EQ(free->palette().color(QPalette::WindowText), disabled);
    EXPECT_EQ(used->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 0));
}

// Leaving the safety-factor box sends the focus back to the load box, yet the click that left it lands:
// the series option is chosen, the configuration box ticked, whatever the user clicks after the box.
TEST_F(UserLoadWindow, AClickThatLeavesTheSafetyFactorBoxLands)
{
    form->show();
    form->activateWindow();
    QApplication::setActiveWindow(form);
    QCoreApplication::processEvents();
    auto clickAfterTheFactorBox = [this](QAbstractButton* target) {
        form->TxtSafetyFactor->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(form->TxtSafetyFactor->hasFocus());
        const QPoint onTheMark(6, target->height() / 2);
        QTest::mousePress(target, Qt::LeftButton, {}, onTheMark);
        QCoreApplication::processEvents(); // the press's own turn of the event loop ends before the release
        QTest::mouseRelease(target, Qt::LeftButton, {}, onTheMark);
        QCoreApplication::processEvents();
        EXPECT_TRUE(form->TxtUserLoad->hasFocus()); // as the box's handler says
    };
    form->TxtUserLoad->setFocus();
    form->TxtUserLoad->setText("20");
    QTest::keyClick(form->TxtUserLoad, Qt::Key_Tab); // the series are listed
    QRadioButton* wj4 = nullptr;
    for (QRadioButton* option : form->ChkFamily)
        if (!option->isHidden() && option->text() == "WJ 4")
            wj4 = option;
    ASSERT_NE(wj4, nullptr);
    clickAfterTheFactorBox(wj4);
    EXPECT_EQ(form->LblFamily->text(), "WJ 4");
    ASSERT_FALSE(form->ChkConfig[0]->isHidden());
    ASSERT_TRUE(form->ChkConfig[0]->isChecked());
    clickAfterTheFactorBox(form->ChkConfig[0]);
    EXPECT_FALSE(form->ChkConfig[0]->isChecked());
}

// The preview opens above the user-load window and stays above it: when the window, kept open for its
// report, raises itself over the window that took the focus, its report is raised after it.
TEST_F(UserLoadWindow, ThePreviewStaysAboveTheWindow)
{
    form->reportCommand = printUserLoadReport;
    form->show();
    choose("10", "WJ 4");
    form->CmdRun_Click();
    form->ChkPrint[0]->setChecked(true);
    form->CmdPreview->click();
    ASSERT_NE(userLoadReport(), nullptr);
    QWidget* preview = &userLoadReport()->window();
    ASSERT_TRUE(preview->isVisible());
    dorvik::testing::RaiseOrder raises;
    raises.watch(form);
    raises.watch(preview);
    form->Form_Deactivate();
    EXPECT_FALSE(form.isNull());
    EXPECT_EQ(raises.lastRaised(), preview);
    unloadUserLoadReport();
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

// The shipped catalogue in the window, with the US and the metric display: every configuration box
// of every series shows its whole label ("6 x 203-254-305-305-305-305 mm", never "6 x 3-254-..."), the
// caption within its box and the box short of its print box, for every helix count.
class UserLoadCatalogueWindow : public dorvik::testing::JobWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    TestHost host;
    QPointer<FrmUserLoad> form;

    void prepareJob() override
    {
        execJob("INSERT INTO SoilLayers (depth, soiltype, gamma, phi, NQ, c, NC) VALUES (0, 'Sand', '100', '30', '20', '0', '9')");
        execJob("UPDATE Anchors SET datumdepth = 2, installangle = 90, extensionlength = 20, anchorfamily = 0, "
                "leadconfiguration = 0, leadconfigurex = 0 WHERE anchornumber = 1");
    }
    void SetUp() override
    {
        JobWindowTest::SetUp();
        window->job.mainWindow.userLoadInUse = true;
        host.window = window.get();
        form = new FrmUserLoad(host);
        form->show();
    }
    void TearDown() override { delete form.data(); }
};

TEST_P(UserLoadCatalogueWindow, EveryConfigurationBoxShowsItsWholeLabel)
{
    window->job.mainWindow.displayMetric = GetParam();
    form->TxtUserLoad->setText("1");
    form->TxtUserLoad_LostFocus();
    QStringList series;
    for (QRadioButton* option : form->ChkFamily)
        if (!option->isHidden())
            series << option->text();
    ASSERT_FALSE(series.isEmpty());
    std::set<int> helixCounts;
    int longest = 0;
    for (const QString& name : series) {
        form->listConfigurations(name);
        const std::vector<Configuration> configurations = pricedConfigurations(window->job, name);
        for (size_t k = 0; k < configurations.size() && k < form->ChkConfig.size(); ++k) {
            const Configuration& c = configurations[k];
            QCheckBox* box = form->ChkConfig[k];
            ASSERT_FALSE(box->isHidden());
            EXPECT_EQ(box->text(), helixCountCaption(c.helices, c.label)) << name.toStdString();
            EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
            EXPECT_LT(box->geometry().right(), form->ChkPrint[k]->geometry().left()) << box->text().toStdString();
            helixCounts.insert(c.helices);
            longest = std::max(longest, int(c.label.size()));
        }
    }
    EXPECT_EQ(helixCounts, (std::set<int>{1, 2, 3, 4, 5, 6}));
    // The longest labels of the catalogue were among them: 6 x 203-254-305-305-305-305 mm, and
    // 12"-14"-16"-16"-16"-16" in US units.
    EXPECT_EQ(longest, GetParam() ? 26 : 23);
}

INSTANTIATE_TEST_SUITE_P(Displays, UserLoadCatalogueWindow, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Metric" : "Us"; });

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
