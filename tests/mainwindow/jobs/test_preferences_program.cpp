// The user's preferences in the whole program: a background colour and a hidden toolbar button stored
// in the settings database reach the job window at its activation and hold after the program starts
// again.
#include "realmainwindow.h"

#include "data/userpreferences.h"
#include "jobwindow/frmdocument.h"
#include "mainwindow/jobwindowfactory.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

class PreferencesInTheProgram : public RealMainWindow {
protected:
    bool zoomShown() { return main->toolbarButton("Zoom")->isVisible(); }
};

} // namespace

TEST_F(PreferencesInTheProgram, StoredPreferencesHoldForTheJobWindowAndAfterARestart)
{
    jobwindow::frmdocument* w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(zoomShown());
    {
        data::UserPreferences prefs(program.settingsDatabase());
        prefs.setFormBackColor(0x3020A0); // red 0xA0, green 0x20, blue 0x30
        prefs.setToolbarButtons({{"Zoom", false}});
    }
    w = restart();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0xA0, 0x20, 0x30));
    EXPECT_FALSE(zoomShown());
    EXPECT_TRUE(main->toolbarButton("Print")->isVisible());
}
