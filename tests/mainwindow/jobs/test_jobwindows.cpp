// The real job window inside the main window: made by OpenNewJobWindow, linked to the main window and
// found as the active job window.
#include "../mainwindow_support.h"
#include "jobwindow/frmdocument.h"
#include "mainwindow/jobwindowfactory.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

TEST(RealJobWindows, OpenNewJobWindowMakesALinkedFrmdocumentThatBecomesActive)
{
    app();
    QTemporaryDir dir;
    PlacementStore::setFileOverride(dir.filePath("p.ini"));
    {
        frmMain main;
        installJobWindows();
        main.show();
        JobWindowPort* port = main.OpenNewJobWindow();
        ASSERT_NE(port, nullptr);
        auto* doc = activeDocument();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(port->widget(), doc);
        EXPECT_EQ(doc->Tag, "Dorvik-01");
        EXPECT_EQ(&doc->mainWindow(), static_cast<jobwindow::MainWindowLink*>(&main));
        EXPECT_EQ(main.mdiArea()->subWindowList().size(), 1);
        // An unbound job window has no JobInfo row: its fields read Null.
        EXPECT_TRUE(port->jobInfoField("units").isNull());
        main.OpenNewJobWindow();
        EXPECT_NE(activeDocument(), doc);
        EXPECT_EQ(main.jobWindows().size(), 2u);
    }
    frmMain::setJobWindowFactory({});
    PlacementStore::setFileOverride(QString());
}
