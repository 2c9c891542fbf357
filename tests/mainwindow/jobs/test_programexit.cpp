// The program ends cleanly by every way out: File > Exit and the main window closed by the window
// manager, with its scratch job open. The ending is run in a child process started as the program
// starts (main window, real job windows, job-file commands), so that the process ends through its
// static destructors as the program does, and its exit code is what the desktop sees.

#include "realmainwindow.h"

#include "data/programfolder.h"
#include "support/application.h"

#include <QAction>
#include <QDir>
#include <QTimer>

using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

// Run as a child of the test below: starts the program's main window with its scratch job, then quits it
// as DORVIK_EXIT_HELPER_WAY says ("exit": File > Exit; "close": the main window closed) and returns.
TEST(ProgramExitHelper, QuitsTheProgram)
{
    const QString way = qEnvironmentVariable("DORVIK_EXIT_HELPER_WAY");
    if (way.isEmpty())
        GTEST_SKIP() << "runs only as the helper process of the exit test";
    dorvik::testing::ensureApplication();
    QApplication::setQuitOnLastWindowClosed(true);
    dorvik::platform::ScopedTestServices services;
    PlacementStore::setFileOverride(dorvik::data::programFolder() + "/placement.ini");
    installJobWindows();
    installJobFiles();
    installApplicationTypeSwitch();
    auto* main = new frmMain();
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->MDIForm_Load();
    main->show();
    QTimer::singleShot(0, main, [main, way] {
        ASSERT_EQ(QDir(dorvik::data::programFolder()).entryList({".~lock.*"}, QDir::Hidden | QDir::Files).size(), 1);
        if (way == "exit")
            main->menuItem("mnuFileExit")->trigger();
        else
            main->close();
    });
    EXPECT_EQ(QApplication::exec(), 0);
    std::cout << "quit" << std::endl;
}

TEST(ProgramExit, EndsWithCodeZeroAndNoLockLeftByEveryWayOut)
{
    for (const char* way : {"exit", "close"}) {
        SCOPED_TRACE(way);
        dorvik::testing::TempProgramFolder program;
        QProcess child;
        startHelperProcess(child, "ProgramExitHelper.QuitsTheProgram", {{"DORVIK_EXIT_HELPER_WAY", way}}, nullptr);
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray out = child.readAllStandardOutput();
        EXPECT_TRUE(out.contains("quit")) << out.toStdString();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAllStandardError().toStdString();
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        EXPECT_EQ(QDir(program.path()).entryList({".~lock.*"}, QDir::Hidden | QDir::Files), QStringList());
    }
}

} // namespace
