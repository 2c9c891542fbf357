// The job-file commands inside the main window: the File menu runs them through the command registry,
// and closing a job window's MDI child (File > Close, the main window's exit) runs the save question
// of that very window.

#include "jobfiles_support.h"
#include "mainwindow_support.h"

#include "mainwindow/jobfilecommands.h"
#include "mainwindow/jobfilenames.h"
#include "platform/testdoubles.h"
#include "support/fixtures.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using dorvik::platform::Answer;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

class JobFilesInMainWindow : public ::testing::Test {
protected:
    dorvik::testing::TempProgramFolder program;
    dorvik::platform::ScopedTestServices services;
    QTemporaryDir user;
    MainWindowFixture fixture;
    // The job-file side of each stand-in job window, by its widget.
    std::map<QWidget*, FakeJobFileWindow*> made;

    void SetUp() override
    {
        installJobFileCommands([this](QWidget* widget) -> std::unique_ptr<JobFileWindow> {
            if (!dynamic_cast<FakeJobWidget*>(widget))
                return nullptr;
            auto w = std::make_unique<FakeJobFileWindow>();
            // Ownership leaves with the returned unique_ptr. The map keeps a bare pointer that is
            // not removed on closing, so use it only while its window is open.
            made[widget] = w.get();
            return w;
        });
    }
    void TearDown() override { uninstallJobFileCommands(); }

    QString makeUserJob(const QString& name)
    {
        const QString path = QDir::cleanPath(user.filePath(name));
        QFile::copy(program.file("db1.mdb"), path);
        // QFile::copy takes over the source's permissions, so a read-only source would give a copy
        // that the next line could not write to.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        addSoilLayerToFile(path, 0);
        return path;
    }
    // Needs a job window in front: for an unknown widget operator[] inserts and returns a null
    // pointer.
    FakeJobFileWindow* active() { return made[fixture.main->ActiveForm()]; }
    int openWindows()
    {
        // Qt deletes deferred objects from the event loop, which does not run here. Without this
        // flush, closed windows could still be counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return fixture.main->mdiArea()->subWindowList().size();
    }
};

TEST_F(JobFilesInMainWindow, TheFileMenuRunsTheJobFileCommands)
{
    const QString path = makeUserJob("Dorvik-pier.mdb");
    services.fileDialogs.script = {path};
    fixture.main->menuItem("mnufileopen")->trigger();
    ASSERT_EQ(openWindows(), 1);
    EXPECT_EQ(active()->tag(), path);
    EXPECT_EQ(fixture.main->menuItem("mnufileopen1")->text(), path);

    addSoilLayer(active()->c.Soillayers, 10);
    fixture.main->menuItem("mnuFileSave")->trigger();
    // One layer from makeUserJob plus the one just added: saving brings the backup up to the
    // edited file.
    EXPECT_EQ(fileRows(backupPath(path), "SoilLayers"), 2);

    // The recent item opens the same job in a second window.
    fixture.main->mnufileopenRecent_Click(1);
    EXPECT_EQ(openWindows(), 2);
}

TEST_F(JobFilesInMainWindow, StartUpOpensTheUntitledJob)
{
    fixture.main->isjustopened = true;
    fixture.main->mnufileopen_Click();
    ASSERT_EQ(openWindows(), 1);
    EXPECT_EQ(active()->tag(), untitledJobPath());
    EXPECT_FALSE(fixture.main->isjustopened);
    EXPECT_TRUE(fixture.main->buttonPressed("tension"));
}

TEST_F(JobFilesInMainWindow, ExitWithTwoOpenJobsAsksForEachAndACancelStopsIt)
{
    const QString a = makeUserJob("Dorvik-a.mdb");
    const QString b = makeUserJob("Dorvik-b.mdb");
    commandRegistry().run(cmd::OpenJob, a);
    addSoilLayer(active()->c.Soillayers, 10);
    commandRegistry().run(cmd::OpenJob, b);
    addSoilLayer(active()->c.Soillayers, 10);

    // The questions come in opening order. No closes the first job and puts its file back from 2
    // layers to 1; Cancel keeps the second window and makes close() return false.
    services.messages.script = {Answer::No, Answer::Cancel};
    EXPECT_FALSE(fixture.main->close());
    EXPECT_EQ(services.messages.texts(),
              QStringList({"Do you wish to save " + a + "?", "Do you wish to save " + b + "?"}));
    // The first window stays closed although the exit as a whole was refused.
    EXPECT_EQ(openWindows(), 1);
    EXPECT_EQ(fileRows(a, "SoilLayers"), 1); // put back to its saved state
    EXPECT_FALSE(QFile::exists(backupPath(a)));
    EXPECT_EQ(fileRows(b, "SoilLayers"), 2);
    EXPECT_TRUE(QFile::exists(backupPath(b)));

    // Just one job is left, so one question is scripted. Yes leads on to the save dialog, which
    // gets the job's own path.
    services.messages.script = {Answer::Yes};
    services.fileDialogs.script = {b}; // saved in place
    EXPECT_TRUE(fixture.main->close());
    EXPECT_EQ(services.fileDialogs.asked.back().fileName, b);
    EXPECT_EQ(fileRows(b, "SoilLayers"), 2);
    EXPECT_FALSE(QFile::exists(backupPath(b)));
}

TEST_F(JobFilesInMainWindow, FileCloseAsksAboutTheActiveJobOnly)
{
    const QString a = makeUserJob("Dorvik-a.mdb");
    commandRegistry().run(cmd::OpenJob, a);
    services.messages.script = {Answer::Cancel};
    fixture.main->mnuFileClose_Click();
    EXPECT_EQ(openWindows(), 1);
    services.messages.script = {Answer::No};
    fixture.main->mnuFileClose_Click();
    EXPECT_EQ(openWindows(), 0);
}

} // namespace
