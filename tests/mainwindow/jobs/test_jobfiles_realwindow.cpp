// The job-file commands with the real job window: the start of the program as a new user sees it,
// New, and closing, with the files checked afterwards.
#include "realmainwindow.h"
#include "data/programfolder.h"

#include "jobwindow/frmdocument.h"
#include "mainwindow/jobfilenames.h"
#include "mainwindow/jobfilesetup.h"
#include "mainwindow/jobwindowfactory.h"
#include "platform/testdoubles.h"
#include "support/fixtures.h"

#include <QDir>
#include <unistd.h>
#include <QPushButton>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;
using platform::Answer;

namespace {

class RealJobFiles : public RealMainWindow {};

TEST_F(RealJobFiles, AStartAsANewUserThenNewAndClose)
{
    main->isjustopened = true;
    main->mnufileopen_Click();
    ASSERT_EQ(windows(), 1);
    jobwindow::frmdocument* untitled = activeDocument();
    ASSERT_NE(untitled, nullptr);
    EXPECT_EQ(untitled->Tag, untitledJobPath());
    EXPECT_EQ(untitled->JobInfo.databaseName(), untitledJobPath());
    EXPECT_TRUE(untitled->Caption().startsWith("Quorlex Work Page -- "));

    services.fileDialogs.script = {dir.filePath("Site 4")};
    main->menuItem("mnuFileNew")->trigger();
    ASSERT_EQ(windows(), 2);
    const QString site = QDir::cleanPath(dir.filePath("Dorvik-Site 4.mdb"));
    jobwindow::frmdocument* job = activeDocument();
    EXPECT_EQ(job->Tag, site);
    EXPECT_EQ(fileField(site, "JobInfo", "depthshown").leadingNumber(), 75);
    EXPECT_EQ(main->menuItem("mnufileopen1")->text(), site);

    // The new job is closed without saving (it has no saved state yet: it stays as made), the
    // untitled job without work closes without a question.
    services.messages.script = {Answer::No};
    EXPECT_TRUE(main->close());
    EXPECT_EQ(services.messages.texts(), QStringList({"Do you wish to save " + site + "?"}));
    EXPECT_TRUE(QFileInfo::exists(site));
    EXPECT_EQ(windows(), 0);
}

TEST_F(RealJobFiles, StartWithoutNewWorksheetLeavesAnUnboundWindowThatClosesWithoutQuestion)
{
    setFileField(program.settingsDatabase(), "user", "ShowNewWorksheet", Value(false));
    main->isjustopened = true;
    main->mnufileopen_Click();
    // The window's own activation closes it; whoever closes it, its closing asks nothing.
    if (windows() == 1) {
        jobwindow::frmdocument* w = activeDocument();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->Settings.databaseName().isEmpty());
        EXPECT_TRUE(w->JobInfo.databaseName().isEmpty());
        main->mnuFileClose_Click();
    }
    EXPECT_EQ(windows(), 0);
    EXPECT_TRUE(services.messages.shown.empty());
}

// A tieback job saved by an earlier version has no horizontal datum: it opens brought forward, and the
// datum box then has a field to store into.
TEST_F(RealJobFiles, AnEarlierJobWithoutTheHorizontalDatumOpensAndStoresOne)
{
    const QString path = QDir::cleanPath(dir.filePath("Dorvik-earlier.mdb"));
    ASSERT_TRUE(QFile::copy(program.file("db1.mdb"), path));
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    setFileField(path, "JobInfo", "anchortype", Value("tieback"));
    {
        auto conn = data::Connection::open(path);
        conn->exec("PRAGMA application_id = 0");
        conn->exec("PRAGMA user_version = 0");
        conn->exec("ALTER TABLE Anchors DROP COLUMN datumx");
    }
    services.fileDialogs.script = {path};
    main->mnufileopen_Click();
    ASSERT_EQ(windows(), 1);
    jobwindow::frmdocument* job = activeDocument();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->Tag, path);
    EXPECT_TRUE(services.messages.shown.empty());
    job->TxtDatumX->setText("4");
    job->TxtDatumX_lostfocus();
    EXPECT_EQ(fileField(path, "Anchors", "datumx").leadingNumber(), 4);
    EXPECT_TRUE(services.messages.shown.empty());
}

TEST_F(RealJobFiles, AJobOpenInAnotherInstanceOpensReadOnlyAndItsWindowRefusesEditsInWords)
{
    const QString path = program.makeJob("pier");
    // Another instance holds the job: a process that runs on this computer (the one that started us).
    {
        QFile lock(lockFilePath(path));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(recordOfRunningInstance(::getppid()));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    services.messages.script = {Answer::Yes}; // open read-only
    services.fileDialogs.script = {path};
    main->mnufileopen_Click();
    ASSERT_EQ(windows(), 1);
    jobwindow::frmdocument* job = activeDocument();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->Tag, path);
    services.messages.shown.clear();

    job->ImbAnchorBox->click();

    ASSERT_FALSE(services.messages.shown.empty());
    EXPECT_EQ(services.messages.texts().at(0),
              "The job file " + path + " is open read-only in this window: the change was not stored.");
    // Closed without a question: nothing of this window's to save or to put back.
    services.messages.shown.clear();
    main->mnuFileClose_Click();
    EXPECT_EQ(windows(), 0);
    EXPECT_TRUE(services.messages.shown.empty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_TRUE(QFileInfo::exists(lockFilePath(path))); // the other instance's lock stays
}


} // namespace

TEST_F(RealJobFiles, AJobOpenedWhileAnotherIsMaximizedFillsTheAreaAndRestoresToItsOwnSize)
{
    main->resize(1500, 950);
    jobwindow::frmdocument* first = start();
    ASSERT_NE(first, nullptr);
    QMdiSubWindow* firstFrame = main->subWindowOf(first);
    ASSERT_NE(firstFrame, nullptr);
    const QSize ownSize = firstFrame->size();
    firstFrame->showMaximized();
    settle();

    services.fileDialogs.script = {dir.filePath("Site 5")};
    main->menuItem("mnuFileNew")->trigger();
    ASSERT_EQ(windows(), 2);
    jobwindow::frmdocument* job = activeDocument();
    ASSERT_NE(job, first);
    QMdiSubWindow* frame = main->subWindowOf(job);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
    // The job window and its picture cover the whole frame, and the frame the whole area.
    EXPECT_EQ(frame->size(), main->mdiArea()->viewport()->size());
    EXPECT_EQ(job->geometry(), frame->contentsRect());
    EXPECT_EQ(job->surface->size(), job->size());
    EXPECT_TRUE(job->autoFillBackground());

    frame->showNormal();
    settle();
    EXPECT_EQ(frame->size(), ownSize);
    EXPECT_EQ(job->size(), frame->contentsRect().size());
}
