// Where the program opens the shotgun window: over the main window, and wholly within the available
// area of the screen, wherever the main window stands on it.

#include "mainwindow/jobs/realmainwindow.h"
#include "support/readable.h"

#include "run/runcommands.h"
#include "shotgun/frmshotgun.h"
#include "shotgun/shotguncommands.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

// The main window's place as fractions of the screen's available area: left, top, width, height.
struct MainPlace {
    const char* name;
    double left, top, width, height;
};

class ShotgunPlacement : public RealMainWindow, public ::testing::WithParamInterface<MainPlace> {
protected:
    void installMoreCommands() override
    {
        run::installRunCommands();
        shotgun::installShotgunCommands();
    }
    void uninstallMoreCommands() override
    {
        shotgun::uninstallShotgunCommands();
        run::uninstallRunCommands();
    }
};

} // namespace

TEST_P(ShotgunPlacement, OpensOverTheMainWindowWhollyOnTheScreen)
{
    const MainPlace& p = GetParam();
    ASSERT_NE(newSandJob(), nullptr);
    const QRect room = main->screen()->availableGeometry();
    main->setGeometry(room.left() + int(p.left * room.width()), room.top() + int(p.top * room.height()),
                      int(p.width * room.width()), int(p.height * room.height()));
    settle();
    main->menuItem(QStringLiteral("MnuShotgun"))->trigger();
    settle();
    shotgun::FrmShotgun* w = shotgun::FrmShotgun::instance();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    const QRect placed = w->frameGeometry();
    EXPECT_TRUE(room.contains(placed)) << placed.x() << ',' << placed.y() << ' ' << placed.width() << 'x'
                                       << placed.height();
    // Over the main window: centred on it as far as the screen allows.
    const QRect over = main->frameGeometry();
    const int x = std::clamp(over.center().x() - placed.width() / 2, room.left(), room.right() + 1 - placed.width());
    const int y = std::clamp(over.center().y() - placed.height() / 2, room.top(), room.bottom() + 1 - placed.height());
    EXPECT_NEAR(placed.x(), x, 1);
    EXPECT_NEAR(placed.y(), y, 1);
    w->close();
    settle();
}

INSTANTIATE_TEST_SUITE_P(MainWindowPlaces, ShotgunPlacement,
                         ::testing::Values(MainPlace{"LowerHalf", 0, 0.5, 1, 0.5},
                                           MainPlace{"LowerRightCorner", 0.6, 0.6, 0.4, 0.4},
                                           MainPlace{"Middle", 0.1, 0.1, 0.8, 0.8}),
                         dorvik::testing::namedBy([](const MainPlace& p) { return p.name; }));
