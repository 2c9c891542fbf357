// Controls placed in twips: what was placed reads back exactly, pixels round halves away from zero,
// and no placed control shrinks to nothing.

#include "platform/qt/twipsplacement.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

using namespace dorvik;

namespace {
void needApplication()
{
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}
} // namespace

TEST(TwipsPlacement, TableOfControlsReadsBackExactly)
{
    needApplication();
    QWidget window;
    auto* a = new QWidget(&window);
    auto* b = new QWidget(&window);
    platform::TwipsPlacement placement;
    // 1207 twips is 80.47 pixels: the pixel geometry is rounded, the twips are kept.
    placement.placeAll({{a, {1207, 100, 2650, 315}}, {b, {22.5, 7, 7, 0}}});
    EXPECT_EQ(placement.twips(a), QRectF(1207, 100, 2650, 315));
    EXPECT_EQ(a->geometry(), QRect(80, 7, 177, 21));
    // 22.5 twips = 1.5 pixels rounds up to 2; 7 twips rounds down to 0 but a size keeps one pixel.
    EXPECT_EQ(b->geometry(), QRect(2, 0, 1, 1));
    placement.setLeft(a, 300);
    placement.setTop(a, 450);
    placement.setWidth(a, 1500);
    EXPECT_EQ(placement.twips(a), QRectF(300, 450, 1500, 315));
    EXPECT_EQ(a->geometry(), QRect(20, 30, 100, 21));
}

TEST(TwipsPlacement, ControlNeverPlacedGivesItsPixelsInTwips)
{
    needApplication();
    QWidget window;
    auto* c = new QWidget(&window);
    c->setGeometry(3, 4, 10, 20);
    platform::TwipsPlacement placement;
    EXPECT_EQ(placement.twips(c), QRectF(45, 60, 150, 300));
}
