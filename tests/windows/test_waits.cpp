// Every command that waits while the program goes on answering the user (the shared pause of the
// user-load report, the shotgun graph and the developer's Summary Preview; the printer dialogs), with
// a window it goes on with closed during the wait as a user closes it: the tool window or the job
// window alone, or the whole program answering No to saving. The program goes on and the command stops
// quietly: nothing is shown, printed or told after the close, and a tool window goes with its job. The
// busy cursor is up for every pause. A job's tool windows close with it in the other states too.

#include "mainwindow/jobs/realmainwindow.h"
#include "printing/printertesting.h"

#include "data/datacontrol.h"
#include "engine/module1.h"
#include "jobwindow/frmdocument.h"
#include "mainwindow/jobfilenames.h"
#include "printing/printcommands.h"
#include "reports/reportcommands.h"
#include "reports/reportwindow.h"
#include "run/runcommands.h"
#include "shotgun/frmshotgun.h"
#include "shotgun/shotguncommands.h"
#include "support/readable.h"
#include "userload/frmuserload.h"
#include "userload/userloadreportcommand.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

// A clock whose first handling of events runs `during` (what the user does in the pause) and, with
// `deleteClosed`, deletes what that closed, as the program's event loop does inside a pause; a window
// closed in the wait's last handling of events (behind a message box, say) is still there, closed,
// when the wait ends. It counts the waits begun and ended, and whether events were handled outside one.
class ClosingClock : public platform::ClockService {
public:
    std::function<void()> during;
    bool deleteClosed = true;
    float now = 0;
    int begun = 0;
    int ended = 0;
    int handledOutsideAWait = 0;
    float secondsSinceMidnight() override { return now += 0.5f; }
    void processEvents() override
    {
        if (begun == ended)
            ++handledOutsideAWait;
        if (!during)
            return;
        const std::function<void()> now = std::move(during);
        during = nullptr;
        now();
        if (deleteClosed)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void waitBegins() override { ++begun; }
    void waitEnds() override { ++ended; }
};

// A printer whose dialog runs `during` before it is answered.
class ClosingPrinter : public printing::testing::PdfPrinter {
public:
    std::function<void()> during;
    bool deleteClosed = true;
    bool showPrinterDialog(const QString& title, const platform::PrintedPage& printed) override
    {
        if (during) {
            const std::function<void()> now = std::move(during);
            during = nullptr;
            now();
            if (deleteClosed)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return PdfPrinter::showPrinterDialog(title, printed);
    }
};

enum class Command { UserLoadPreview, UserLoadPrint, ShotgunGraph, DeveloperSummaryPreview, SummaryPrint, PrintGraph, PrintForm };
enum class Wait { Pause, PrinterDialog };
enum class Closed { ToolWindow, JobWindow, Program };

struct WaitCase {
    const char* name;
    Command command;
    Wait wait;
    Closed closed;
    bool deletedInTheWait = true; // else closed only, deleted after the command
};

// The program with the commands that wait, and a job with results to use them on.
class ProgramWithToolWindows : public RealMainWindow {
protected:
    void installMoreCommands() override
    {
        run::installRunCommands();
        userload::installUserLoadCommands();
        userload::installUserLoadReportCommands();
        shotgun::installShotgunCommands();
        reports::installReportsCommands();
        printing::installPrintingCommands();
    }
    void uninstallMoreCommands() override
    {
        userload::unloadUserLoadReport();
        userload::setUserLoadReportCommand(nullptr);
        printing::uninstallPrintingCommands();
        reports::uninstallReportsCommands();
        shotgun::uninstallShotgunCommands();
        userload::uninstallUserLoadCommands();
        run::uninstallRunCommands();
    }
    void TearDown() override
    {
        platform::services().clock = &services.clock;
        RealMainWindow::TearDown();
    }

    // The sand job with anchor 1 of 20 ft and its results.
    jobwindow::frmdocument* jobWithResults()
    {
        jobwindow::frmdocument* job = newSandJob();
        if (!job)
            return nullptr;
        job->TXTEL->setText(QStringLiteral("20"));
        job->TXTEL_LostFocus();
        commandRegistry().run(cmd::Run, QStringLiteral("ALL"));
        settle();
        return job;
    }

    template <class W>
    static W* shown()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<W*>(w); t && t->isVisible())
                return t;
        return nullptr;
    }

    // The user-load window with the results of a 40-kip search of WJ 5 and its first print box ticked.
    userload::FrmUserLoad* userLoadReady()
    {
        main->menuItem(QStringLiteral("MnuUserLoad"))->trigger();
        settle();
        auto* w = shown<userload::FrmUserLoad>();
        if (!w)
            return nullptr;
        w->TxtUserLoad->setText(QStringLiteral("40"));
        w->TxtUserLoad_LostFocus();
        for (int i = 0; i < 14; ++i)
            if (!w->ChkFamily[size_t(i)]->isHidden() && w->ChkFamily[size_t(i)]->text() == QLatin1String("WJ 5"))
                w->ChkFamily_Click(i);
        w->CmdRun_Click();
        settle();
        w->ChkPrint[0]->setChecked(true);
        return w->CmdPreview->isEnabled() ? w : nullptr;
    }

    shotgun::FrmShotgun* shotgunReady()
    {
        main->menuItem(QStringLiteral("MnuShotgun"))->trigger();
        settle();
        shotgun::FrmShotgun* s = shotgun::FrmShotgun::instance();
        if (!s)
            return nullptr;
        s->Form_Activate();
        settle();
        return s;
    }

    // The developer's job name and an anchor whose friction counts: Summary Preview pauses, then shows
    // the friction-detail report.
    void developerMode(jobwindow::frmdocument& job)
    {
        data::Recordset& anchors = job.Anchors.recordset();
        anchors.moveFirst();
        anchors.edit();
        anchors.setField("method", "1");
        anchors.setField("calculate", "2");
        anchors.setField("frictionmaterial", "CONCRETE");
        anchors.setField("discdistance1", 3);
        anchors.setField("discwidth1", 8);
        anchors.update();
        job.refreshBoundControls();
        job.TxtJobname->setText(QStringLiteral("QUINTOR"));
    }

    static int shownReportWindows()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::ReportWindow*>(w) && w->isVisible())
                ++n;
        return n;
    }
};

class ClosedDuringAWait : public ProgramWithToolWindows, public ::testing::WithParamInterface<WaitCase> {};

} // namespace

TEST_P(ClosedDuringAWait, TheCommandStopsQuietlyAndTheProgramGoesOn)
{
    const WaitCase& c = GetParam();
    jobwindow::frmdocument* job = jobWithResults();
    ASSERT_NE(job, nullptr);
    ClosingPrinter printer;
    ClosingClock clock;
    platform::services().clock = &clock;
    clock.deleteClosed = printer.deleteClosed = c.deletedInTheWait;

    QPointer<QWidget> tool;
    std::function<void()> press;
    switch (c.command) {
    case Command::UserLoadPreview:
    case Command::UserLoadPrint: {
        userload::FrmUserLoad* w = userLoadReady();
        ASSERT_NE(w, nullptr);
        tool = w;
        QPushButton* button = c.command == Command::UserLoadPreview ? w->CmdPreview : w->CmdPrint;
        press = [button] { button->click(); };
        break;
    }
    case Command::ShotgunGraph: {
        shotgun::FrmShotgun* s = shotgunReady();
        ASSERT_NE(s, nullptr);
        tool = s;
        press = [s] { s->CmdGraph_Click(); };
        break;
    }
    case Command::DeveloperSummaryPreview:
        developerMode(*job);
        press = [] { commandRegistry().run(cmd::FilePreview); };
        break;
    case Command::SummaryPrint:
        press = [] { commandRegistry().run(cmd::FilePrint); };
        break;
    case Command::PrintGraph:
        press = [] { commandRegistry().run(cmd::FilePrintGraph); };
        break;
    case Command::PrintForm:
        press = [] { commandRegistry().run(cmd::FilePrintForm); };
        break;
    }

    const bool ofATool = !tool.isNull();
    QPointer<QWidget> jobWindow(job);
    QPointer<QWidget> jobSubWindow(job->parentWidget());
    int toldBefore = -1;
    int reportWindowsBefore = -1; // shown when the close is over (the summary preview stays open)
    const std::function<void()> close = [&] {
        // Saving is answered No, whatever is asked.
        services.messages.script = {platform::Answer::No, platform::Answer::No, platform::Answer::No};
        switch (c.closed) {
        case Closed::ToolWindow: tool->close(); break;
        case Closed::JobWindow: jobSubWindow->close(); break;
        case Closed::Program: main->close(); break;
        }
        toldBefore = int(services.messages.shown.size());
        reportWindowsBefore = shownReportWindows();
    };
    if (c.wait == Wait::Pause)
        clock.during = close;
    else
        printer.during = close;

    press();
    settle();

    ASSERT_GE(toldBefore, 0) << "the command did not wait; told: " << services.messages.texts().join(" | ").toStdString()
                              << " printer: " << printer.asked.join(" | ").toStdString();
    EXPECT_TRUE(c.closed == Closed::ToolWindow ? tool.isNull() : jobWindow.isNull()) << "nothing was closed";
    if (c.closed == Closed::JobWindow && ofATool) {
        EXPECT_TRUE(tool.isNull()) << "the tool window outlived its job";
    }
    EXPECT_EQ(services.messages.texts().mid(toldBefore), QStringList()) << "told after the close";
    EXPECT_EQ(shownReportWindows(), reportWindowsBefore) << "a report shown after the close";
    EXPECT_EQ(userload::userLoadReport(), nullptr);
    EXPECT_EQ(reports::frictionReport(), nullptr);
    printer.finish();
    EXPECT_FALSE(QFileInfo(printer.pdfPath()).size() > 0) << "printed after the close";
    // Every pause showed the busy cursor for its length, and only then.
    EXPECT_EQ(clock.begun, clock.ended);
    EXPECT_EQ(clock.handledOutsideAWait, 0);
    if (c.wait == Wait::Pause) {
        EXPECT_GE(clock.begun, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWait, ClosedDuringAWait,
    ::testing::Values(
        WaitCase{"user-load Preview, its window closed", Command::UserLoadPreview, Wait::Pause, Closed::ToolWindow},
        WaitCase{"user-load Preview, the program closed", Command::UserLoadPreview, Wait::Pause, Closed::Program},
        WaitCase{"user-load Preview, its job closed", Command::UserLoadPreview, Wait::Pause, Closed::JobWindow},
        WaitCase{"user-load Print, its window closed", Command::UserLoadPrint, Wait::Pause, Closed::ToolWindow},
        WaitCase{"user-load Print, the program closed", Command::UserLoadPrint, Wait::Pause, Closed::Program},
        WaitCase{"shotgun Graph, its window closed", Command::ShotgunGraph, Wait::Pause, Closed::ToolWindow},
        WaitCase{"shotgun Graph, the program closed", Command::ShotgunGraph, Wait::Pause, Closed::Program},
        WaitCase{"shotgun Graph, its job closed", Command::ShotgunGraph, Wait::Pause, Closed::JobWindow},
        WaitCase{"shotgun Graph printer dialog, its job closed", Command::ShotgunGraph, Wait::PrinterDialog,
                 Closed::JobWindow},
        WaitCase{"shotgun Graph printer dialog, its window closed", Command::ShotgunGraph, Wait::PrinterDialog,
                 Closed::ToolWindow},
        WaitCase{"developer Summary Preview, its job closed", Command::DeveloperSummaryPreview, Wait::Pause,
                 Closed::JobWindow},
        WaitCase{"developer Summary Preview, the program closed", Command::DeveloperSummaryPreview, Wait::Pause,
                 Closed::Program},
        WaitCase{"summary Print dialog, its job closed", Command::SummaryPrint, Wait::PrinterDialog, Closed::JobWindow},
        WaitCase{"Print Graph dialog, its job closed", Command::PrintGraph, Wait::PrinterDialog, Closed::JobWindow},
        WaitCase{"Print Form dialog, its job closed", Command::PrintForm, Wait::PrinterDialog, Closed::JobWindow},
        // Closed in the wait's last handling of events: deleted only after the command.
        WaitCase{"user-load Preview, its window closed last", Command::UserLoadPreview, Wait::Pause, Closed::ToolWindow, false},
        WaitCase{"user-load Preview, its job closed last", Command::UserLoadPreview, Wait::Pause, Closed::JobWindow, false},
        WaitCase{"user-load Print, the program closed last", Command::UserLoadPrint, Wait::Pause, Closed::Program, false},
        WaitCase{"shotgun Graph, its window closed last", Command::ShotgunGraph, Wait::Pause, Closed::ToolWindow, false},
        WaitCase{"shotgun Graph, its job closed last", Command::ShotgunGraph, Wait::Pause, Closed::JobWindow, false},
        WaitCase{"shotgun Graph printer dialog, its window closed last", Command::ShotgunGraph, Wait::PrinterDialog,
                 Closed::ToolWindow, false},
        WaitCase{"developer Summary Preview, its job closed last", Command::DeveloperSummaryPreview, Wait::Pause,
                 Closed::JobWindow, false},
        WaitCase{"summary Print dialog, its job closed last", Command::SummaryPrint, Wait::PrinterDialog,
                 Closed::JobWindow, false},
        WaitCase{"Print Graph dialog, its job closed last", Command::PrintGraph, Wait::PrinterDialog, Closed::JobWindow,
                 false},
        WaitCase{"Print Form dialog, its job closed last", Command::PrintForm, Wait::PrinterDialog, Closed::JobWindow,
                 false}),
    dorvik::testing::namedBy([](const WaitCase& c) { return dorvik::testing::caseName(c.name); }));

// A second press of Preview during the first press's wait makes the report anew; the first press then
// stops where it is: one preview, the second press's, and nothing told.
TEST_F(ClosedDuringAWait, APressDuringTheWaitReplacesTheReportAndTheFirstStops)
{
    ASSERT_NE(jobWithResults(), nullptr);
    ClosingClock clock;
    platform::services().clock = &clock;
    userload::FrmUserLoad* w = userLoadReady();
    ASSERT_NE(w, nullptr);
    reports::ReportDesigner* second = nullptr;
    clock.during = [&] {
        w->CmdPreview->click();
        second = userload::userLoadReport();
    };
    w->CmdPreview->click();
    settle();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(userload::userLoadReport(), second);
    EXPECT_TRUE(second->window().isVisible());
    EXPECT_EQ(shownReportWindows(), 1);
    EXPECT_EQ(services.messages.texts(), QStringList());
    EXPECT_EQ(clock.begun, clock.ended);
}

// A job's user-load and shotgun windows close when the job's window closes (File > Close, No), whatever
// they show: with the menu check gone, nothing told but the save question, and no activation later that
// speaks of another job. Closing another job leaves them open.
enum class Tool { UserLoad, Shotgun };

struct ToolCase {
    const char* name;
    Tool tool;
    bool reportShown;
    bool anotherJobClosed = false;
};

class ToolWindowOfAJob : public ProgramWithToolWindows, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ToolWindowOfAJob, ClosesWithItsJobOnly)
{
    const ToolCase& c = GetParam();
    jobwindow::frmdocument* job = jobWithResults();
    ASSERT_NE(job, nullptr);
    QPointer<QMdiSubWindow> other;
    if (c.anotherJobClosed) {
        services.fileDialogs.script = {dir.filePath(QStringLiteral("Other"))};
        main->menuItem(QStringLiteral("mnuFileNew"))->trigger();
        settle();
        other = main->subWindowOf(activeDocument());
        ASSERT_TRUE(other && other != main->subWindowOf(job));
        main->mdiArea()->setActiveSubWindow(main->subWindowOf(job));
        settle();
        ASSERT_EQ(activeDocument(), job);
    }
    QPointer<QWidget> tool;
    const QString menuItem = c.tool == Tool::UserLoad ? QStringLiteral("MnuUserLoad") : QStringLiteral("MnuShotgun");
    if (c.tool == Tool::UserLoad) {
        userload::FrmUserLoad* w = userLoadReady();
        ASSERT_NE(w, nullptr);
        tool = w;
        if (c.reportShown)
            w->CmdPreview->click();
    } else {
        shotgun::FrmShotgun* s = shotgunReady();
        ASSERT_NE(s, nullptr);
        tool = s;
        if (c.reportShown)
            s->CmdPreview_Click();
    }
    settle();
    ASSERT_TRUE(tool && tool->isVisible());
    ASSERT_EQ(shownReportWindows(), c.reportShown ? 1 : 0);
    const int toldBefore = int(services.messages.shown.size());

    services.messages.script = {platform::Answer::No};
    if (c.anotherJobClosed)
        other->close();
    else
        main->mnuFileClose_Click();
    settle();

    const QStringList told = services.messages.texts().mid(toldBefore);
    ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
    EXPECT_TRUE(told.front().startsWith("Do you wish to save ")) << told.front().toStdString();
    if (c.anotherJobClosed) {
        EXPECT_TRUE(tool && tool->isVisible()) << "closed with another job";
        EXPECT_TRUE(main->isChecked(menuItem));
        return;
    }
    EXPECT_TRUE(tool.isNull()) << "the tool window outlived its job";
    EXPECT_FALSE(main->isChecked(menuItem));
    // Nothing is left to speak of another job when the main window is used again.
    main->activateWindow();
    settle();
    EXPECT_EQ(services.messages.texts().mid(toldBefore + 1), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    EveryState, ToolWindowOfAJob,
    ::testing::Values(ToolCase{"user-load window with its results", Tool::UserLoad, false},
                      ToolCase{"user-load window behind its report", Tool::UserLoad, true},
                      ToolCase{"shotgun window with its trials", Tool::Shotgun, false},
                      ToolCase{"shotgun window behind its report", Tool::Shotgun, true},
                      ToolCase{"user-load window behind its report, another job closed", Tool::UserLoad, true, true},
                      ToolCase{"shotgun window with its trials, another job closed", Tool::Shotgun, false, true}),
    dorvik::testing::namedBy([](const ToolCase& c) { return dorvik::testing::caseName(c.name); }));

// A saved job, changed since (its comment typed), closed with No during a wait of one of its tool
// windows: the saved state is put back over the job file while the tool window's handler waits. The
// handler then ends quietly: nothing of it goes into the job, no window gone is read again, and no
// message speaks of another program having replaced the file. The window is deleted inside the wait.
namespace {

enum class Press {
    UserLoadPreview,
    UserLoadPrint,
    UserLoadPreviewWithoutPrintBox, // "Please select at least one print check box"
    UserLoadSixthPrintBox,          // "Maximum of 5 columns may be printed at one time."
    UserLoadRefusedLoad,            // the load box left with a text that is no load
    ShotgunGraph,
    ShotgunTooManyTrials,           // Calculate with a range of more lengths than are tried
    ShotgunRefusedBox,              // a length box left with a text that is no length
};
enum class ToolWait { Pause, PrinterDialog, MessageBox };

struct PutBackCase {
    const char* name;
    Press press;
    ToolWait wait;
    Closed closed;
};

class SavedJobClosedDuringAToolWait : public ProgramWithToolWindows, public ::testing::WithParamInterface<PutBackCase> {
protected:
    // The job with results saved, then a comment typed into it.
    jobwindow::frmdocument* savedJobChangedSince()
    {
        jobwindow::frmdocument* job = jobWithResults();
        if (!job)
            return nullptr;
        main->menuItem(QStringLiteral("mnuFileSave"))->trigger();
        settle();
        job->txtcomments->setText(QStringLiteral("north abutment"));
        Q_EMIT job->txtcomments->lostFocus();
        settle();
        return job;
    }
    static void leave(QWidget* box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
};

} // namespace

TEST_P(SavedJobClosedDuringAToolWait, TheSavedStateStaysAndNothingIsTold)
{
    const PutBackCase& c = GetParam();
    jobwindow::frmdocument* job = savedJobChangedSince();
    ASSERT_NE(job, nullptr);
    const QString path = job->Tag;
    QFile backup(backupPath(path));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    const QByteArray savedState = backup.readAll();
    backup.close();
    ASSERT_FALSE(savedState.isEmpty());
    ASSERT_EQ(fileField(path, "JobInfo", "Comment").toText(), QStringLiteral("north abutment"));
    ClosingPrinter printer;
    ClosingClock clock;
    platform::services().clock = &clock;

    std::function<void()> press;
    switch (c.press) {
    case Press::UserLoadPreview:
    case Press::UserLoadPrint:
    case Press::UserLoadPreviewWithoutPrintBox:
    case Press::UserLoadSixthPrintBox:
    case Press::UserLoadRefusedLoad: {
        userload::FrmUserLoad* w = userLoadReady();
        ASSERT_NE(w, nullptr);
        if (c.press == Press::UserLoadPreviewWithoutPrintBox)
            w->ChkPrint[0]->setChecked(false);
        if (c.press == Press::UserLoadSixthPrintBox)
            for (int k = 1; k < 5; ++k)
                w->ChkPrint[size_t(k)]->setChecked(true);
        ASSERT_TRUE(services.messages.texts().isEmpty()) << services.messages.texts().join(" | ").toStdString();
        if (c.press == Press::UserLoadRefusedLoad) {
            press = [w] {
                w->TxtUserLoad->setText(QStringLiteral("forty"));
                leave(w->TxtUserLoad);
            };
        } else if (c.press == Press::UserLoadSixthPrintBox) {
            press = [w] { w->ChkPrint[5]->setChecked(true); };
        } else {
            QPushButton* button = c.press == Press::UserLoadPrint ? w->CmdPrint : w->CmdPreview;
            press = [button] { button->click(); };
        }
        break;
    }
    case Press::ShotgunGraph:
    case Press::ShotgunTooManyTrials:
    case Press::ShotgunRefusedBox: {
        shotgun::FrmShotgun* s = shotgunReady();
        ASSERT_NE(s, nullptr);
        if (c.press == Press::ShotgunGraph) {
            press = [s] { s->CmdGraph->click(); };
        } else if (c.press == Press::ShotgunTooManyTrials) {
            s->TxtLengthRangeFrom->setText(QStringLiteral("1"));
            s->TxtLengthRangeTo->setText(QStringLiteral("20"));
            s->txtLI->setText(QStringLiteral("0.001"));
            press = [s] { s->CmdRun->click(); };
        } else {
            press = [s] {
                s->TxtLengthRangeFrom->setText(QStringLiteral("far"));
                s->TxtLengthRangeFrom->setModified(true);
                leave(s->TxtLengthRangeFrom);
            };
        }
        break;
    }
    }

    QPointer<QWidget> jobWindow(job);
    QPointer<QWidget> jobSubWindow(job->parentWidget());
    int toldBefore = -1;
    const std::function<void()> close = [&] {
        services.messages.script = {platform::Answer::No, platform::Answer::No, platform::Answer::No};
        if (c.closed == Closed::JobWindow)
            jobSubWindow->close();
        else
            main->close();
        toldBefore = int(services.messages.shown.size());
    };
    switch (c.wait) {
    case ToolWait::Pause: clock.during = close; break;
    case ToolWait::PrinterDialog: printer.during = close; break;
    case ToolWait::MessageBox:
        services.messages.duringNextShow = [&] {
            close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        break;
    }

    press();
    settle();

    ASSERT_GE(toldBefore, 0) << "the command did not wait; told: " << services.messages.texts().join(" | ").toStdString();
    EXPECT_TRUE(jobWindow.isNull()) << "the job window was not closed";
    EXPECT_EQ(services.messages.texts().mid(toldBefore), QStringList()) << "told after the close";
    QFile jobFile(path);
    ASSERT_TRUE(jobFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(jobFile.readAll() == savedState) << "the job file is not its saved state";
    EXPECT_FALSE(QFileInfo::exists(backupPath(path)));
    printer.finish();
    EXPECT_EQ(clock.begun, clock.ended);
}

INSTANTIATE_TEST_SUITE_P(
    EveryToolWait, SavedJobClosedDuringAToolWait,
    ::testing::Values(
        PutBackCase{"user-load Preview pause, its job closed", Press::UserLoadPreview, ToolWait::Pause, Closed::JobWindow},
        PutBackCase{"user-load Preview pause, the program closed", Press::UserLoadPreview, ToolWait::Pause, Closed::Program},
        PutBackCase{"user-load Print pause, its job closed", Press::UserLoadPrint, ToolWait::Pause, Closed::JobWindow},
        PutBackCase{"user-load Print pause, the program closed", Press::UserLoadPrint, ToolWait::Pause, Closed::Program},
        PutBackCase{"user-load Preview without a print box, its job closed", Press::UserLoadPreviewWithoutPrintBox,
                    ToolWait::MessageBox, Closed::JobWindow},
        PutBackCase{"user-load sixth print box, its job closed", Press::UserLoadSixthPrintBox, ToolWait::MessageBox,
                    Closed::JobWindow},
        PutBackCase{"user-load refused load, its job closed", Press::UserLoadRefusedLoad, ToolWait::MessageBox,
                    Closed::JobWindow},
        PutBackCase{"user-load refused load, the program closed", Press::UserLoadRefusedLoad, ToolWait::MessageBox,
                    Closed::Program},
        PutBackCase{"shotgun Graph pause, its job closed", Press::ShotgunGraph, ToolWait::Pause, Closed::JobWindow},
        PutBackCase{"shotgun Graph pause, the program closed", Press::ShotgunGraph, ToolWait::Pause, Closed::Program},
        PutBackCase{"shotgun Graph printer dialog, its job closed", Press::ShotgunGraph, ToolWait::PrinterDialog,
                    Closed::JobWindow},
        PutBackCase{"shotgun too many trials, its job closed", Press::ShotgunTooManyTrials, ToolWait::MessageBox,
                    Closed::JobWindow},
        PutBackCase{"shotgun too many trials, the program closed", Press::ShotgunTooManyTrials, ToolWait::MessageBox,
                    Closed::Program},
        PutBackCase{"shotgun refused length, its job closed", Press::ShotgunRefusedBox, ToolWait::MessageBox,
                    Closed::JobWindow}),
    dorvik::testing::namedBy([](const PutBackCase& c) { return dorvik::testing::caseName(c.name); }));
