// Errors raised by the main window's commands on a real job: a menu command (and the command it runs
// through the registry) and a toolbar command show the error once, let nothing escape, and leave the
// job file and the window as they were.
#include "realmainwindow.h"

#include "jobwindow/frmdocument.h"
#include "mainwindow/jobfilenames.h"

#include <QAction>
#include <sqlite3.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

// Each test triggers a command through the window's own button or menu item and compares stored
// values from before and after it. Two tests cause the failure by holding the job file locked
// through a second SQLite connection, the third by throwing after a finished update. The file is
// read before lock() and after unlock(), since an exclusive lock can refuse readers too.
class CommandErrors : public RealMainWindow {
protected:
    jobwindow::frmdocument* job = nullptr;

    void SetUp() override
    {
        RealMainWindow::SetUp();
        main->isjustopened = true;
        main->mnufileopen_Click();
        ASSERT_EQ(windows(), 1);
        job = activeDocument();
        ASSERT_NE(job, nullptr);
        // With a zero timeout SQLite reports a busy file on this connection at once instead of
        // retrying, so a locked write fails without a wait.
        sqlite3_busy_timeout(job->JobInfo.recordset().connection().handle(), 0);
        // Messages from opening the job would otherwise count in the tests' exact message checks.
        services.messages.shown.clear();
    }
    void TearDown() override
    {
        // The registered lambdas capture this fixture, so the command must go before the fixture
        // does.
        commandRegistry().remove(cmd::ShowProperties);
        RealMainWindow::TearDown();
    }
    // Another program locks the job file until unlock().
    void lock()
    {
        sqlite3_open(untitledJobPath().toUtf8().constData(), &other_);
        // EXCLUSIVE takes the lock right here; a plain BEGIN would lock nothing until its first
        // read or write.
        ASSERT_EQ(sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void unlock()
    {
        sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
        other_ = nullptr;
    }
    QString jobName() { return fileField(untitledJobPath(), "JobInfo", "JobName").toText(); }

private:
    sqlite3* other_ = nullptr;
};

TEST_F(CommandErrors, ToolbarCommandOnALockedFileIsShownNotSwallowed)
{
    const Value calculate = fileField(untitledJobPath(), "Anchors", "calculate");
    lock();
    EXPECT_NO_THROW(main->toolbarButton("friction")->trigger());
    unlock();
    ASSERT_EQ(services.messages.texts().size(), 1);
    EXPECT_TRUE(services.messages.texts().at(0).contains("in use by another program"));
    EXPECT_TRUE(fileField(untitledJobPath(), "Anchors", "calculate").sameAs(calculate));
}

TEST_F(CommandErrors, MenuCommandOnALockedFileIsShownOnceAndTheProgramGoesOn)
{
    // A later subsystem's Info window stores what it is given.
    commandRegistry().set(cmd::ShowProperties, [this] {
        data::Recordset& info = job->JobInfo.recordset();
        info.edit();
        info.setField("JobName", Value("Pier 9"));
        info.update();
    });
    const QString before = jobName();
    lock();
    EXPECT_NO_THROW(main->menuItem("mnuFileProperties")->trigger());
    unlock();
    ASSERT_EQ(services.messages.texts().size(), 1);
    EXPECT_TRUE(services.messages.texts().at(0).contains("in use by another program"));
    EXPECT_EQ(jobName(), before);
    // The open recordset is checked apart from the file, as it could still hold the refused "Pier
    // 9".
    EXPECT_EQ(job->JobInfo.recordset().field("JobName").toText(), before);

    // The same command now succeeds, which shows the failed edit did not block later ones.
    main->menuItem("mnuFileProperties")->trigger();
    EXPECT_EQ(jobName(), "Pier 9");
}

TEST_F(CommandErrors, AMenuCommandThatFailsHalfWayTakesBackWhatItWrote)
{
    commandRegistry().set(cmd::ShowProperties, [this] {
        data::Recordset& info = job->JobInfo.recordset();
        info.edit();
        info.setField("JobName", Value("Pier 9"));
        info.update();
        // By now update() has returned, so a finished write has to be undone, not just a pending
        // edit.
        throw ValueError(QStringLiteral("\"x\" is not a number."));
    });
    const QString before = jobName();
    EXPECT_NO_THROW(main->menuItem("mnuFileProperties")->trigger());
    EXPECT_EQ(services.messages.texts(), QStringList{"\"x\" is not a number."});
    EXPECT_EQ(jobName(), before);
    EXPECT_EQ(job->JobInfo.recordset().field("JobName").toText(), before);
    EXPECT_EQ(job->TxtJobname->text(), before);
}

} // namespace
