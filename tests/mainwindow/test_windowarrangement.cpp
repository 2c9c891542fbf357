// Where job windows go: new ones inside the visible client area, cascaded ones at a usable size; the
// status bar after the last job window closes; the main window going while closed job windows still
// wait for deletion.
#include "mainwindow_support.h"
#include "mainwindow/placement.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

QRect clientArea(frmMain& main)
{
    return main.mdiArea()->viewport()->rect();
}

} // namespace

TEST(CascadeRects, SameUsableSizeSteppedByATitleBarInsideTheArea)
{
    const QRect area(0, 0, 800, 600);
    const QList<QRect> three = cascadeRects(3, area, 20);
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three[0], QRect(0, 0, 760, 560));
    EXPECT_EQ(three[1], QRect(20, 20, 760, 560));
    EXPECT_EQ(three[2], QRect(40, 40, 760, 560));
    // Many windows never shrink below half the area; they start again at the top left.
    const QList<QRect> many = cascadeRects(30, area, 20);
    for (const QRect& r : many) {
        EXPECT_EQ(r.size(), QSize(400, 300));
        EXPECT_TRUE(area.contains(r)) << r.x() << "," << r.y();
    }
    EXPECT_EQ(many[15].topLeft(), QPoint(300, 300));
    EXPECT_EQ(many[16].topLeft(), QPoint(0, 0));
    EXPECT_TRUE(cascadeRects(0, area, 20).isEmpty());
}

TEST(WindowCascade, JobWindowsKeepAUsableSizeInsideTheClientArea)
{
    MainWindowFixture f;
    f.main->resize(900, 700);
    f.main->show();
    for (int i = 0; i < 3; ++i)
        f.openJob();
    f.main->menuItem("mnuWindowCascade")->trigger();
    const QRect area = clientArea(*f.main);
    QList<QPoint> corners;
    for (QMdiSubWindow* sub : f.main->mdiArea()->subWindowList()) {
        EXPECT_GE(sub->width(), area.width() / 2);
        EXPECT_GE(sub->height(), area.height() / 2);
        EXPECT_TRUE(area.contains(sub->geometry()));
        EXPECT_FALSE(corners.contains(sub->pos()));
        corners << sub->pos();
    }
}

TEST(NewJobWindow, IsPlacedInsideTheVisibleClientArea)
{
    MainWindowFixture f;
    f.main->resize(900, 700);
    f.main->show();
    const QRect area = clientArea(*f.main);
    for (int i = 0; i < 5; ++i) {
        f.openJob();
        QMdiSubWindow* sub = f.main->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(area.contains(sub->geometry()))
            << "window " << i << " at " << sub->x() << "," << sub->y() << " " << sub->width() << "x" << sub->height();
    }
}

TEST(NewJobWindow, AJobWindowLargerThanTheClientAreaIsFittedIntoIt)
{
    MainWindowFixture f;
    f.main->resize(700, 500);
    f.main->show();
    // A job window that sized itself larger than the area.
    frmMain::setJobWindowFactory([&f]() -> std::unique_ptr<JobWindowPort> {
        auto job = std::make_unique<FakeJob>(&f.log);
        job->widget()->resize(3000, 2000);
        f.jobs.push_back(job.get());
        return job;
    });
    f.openJob();
    EXPECT_TRUE(clientArea(*f.main).contains(f.main->activeSubWindow()->geometry()));
}

TEST(StatusBar, IsClearedWhenTheLastJobWindowCloses)
{
    MainWindowFixture f;
    f.main->show();
    f.openJob();
    f.openJob();
    f.main->setStatusText("Anchor 1: 20 ft at 45 degrees");
    f.main->menuItem("mnuFileClose")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(f.main->statusPanel1(), "Anchor 1: 20 ft at 45 degrees"); // one job is still open
    f.main->menuItem("mnuFileClose")->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.main->statusPanel1(), QString());
}

// Exit closes every job window; their deletion is left to the event loop, which the program no
// longer runs. The main window then goes first, and the job windows' deletion must not call back into
// it (under the sanitizers a call on the half-destroyed window fails this test).
TEST(Exit, TheMainWindowGoesBeforeTheJobWindowsItClosed)
{
    MainWindowFixture f;
    f.main->show();
    f.openJob();
    f.openJob();
    f.main->menuItem("mnuFileExit")->trigger();
    EXPECT_TRUE(f.main->mdiArea()->subWindowList().isEmpty());
    f.main.reset();
    SUCCEED();
}
