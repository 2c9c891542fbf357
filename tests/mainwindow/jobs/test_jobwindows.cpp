// The real job window inside the main window: made by OpenNewJobWindow, linked to the main window and
// found as the active job window.
#include "../mainwindow_support.h"
#include "jobwindow/frmdocument.h"
#include "mainwindow/jobwindowfactory.h"
#include "support/fixtures.h"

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

// The one port to a real job window serves the main window's commands and its job-file commands; once
// the window is closed, every member does nothing and answers empty (before, some of them crashed).
TEST(RealJobWindows, PortOfAClosedWindowDoesNothingAndAnswersEmpty)
{
    app();
    auto* window = new jobwindow::frmdocument;
    std::unique_ptr<JobWindowPort> port = makeJobWindowPort(window);
    port->setTag(QStringLiteral("Dorvik-job.mdb"));
    port->setCaption(QStringLiteral("Job"));
    port->setFactor(256);
    EXPECT_EQ(window->Tag, "Dorvik-job.mdb");
    EXPECT_EQ(window->Caption(), "Job");
    EXPECT_EQ(window->factor, 256);
    EXPECT_EQ(&port->controls(), &window->job.controls);

    delete window;
    EXPECT_EQ(port->widget(), nullptr);
    EXPECT_EQ(port->tag(), QString());
    EXPECT_EQ(port->caption(), QString());
    EXPECT_EQ(port->factor(), 0.0f);
    EXPECT_EQ(port->graphicTop(), 0.0f);
    EXPECT_TRUE(port->jobInfoField(QStringLiteral("units")).isNull());
    EXPECT_TRUE(port->controls().Anchors.databaseName().isEmpty());
    port->setTag(QStringLiteral("x"));
    port->setCaption(QStringLiteral("x"));
    port->setFactor(1);
    port->commitJobInfo();
    port->setAnchorField(QStringLiteral("ExtensionLength"), Value(1));
    port->setLblMetric(QStringLiteral("Metric"));
    port->clearPicture();
    port->drawsoils();
    port->drawdepthlines();
    port->DrawGridlines();
    port->drawanchors(false);
    port->drawprofile();
    port->drawFaults();
    port->drawwatertable();
    port->pleaserun(true);
    port->refreshBoundControls();
    port->CmdTA_GotFocus(1);
    port->activated();
}

// The soil-nail wall dialog selects the second anchor through the port when it closes.
TEST(RealJobWindows, PortSelectsAnAnchorAsItsHeadButtonDoes)
{
    app();
    dorvik::testing::TempProgramFolder program;
    jobwindow::frmdocument window;
    window.bindJob(program.makeJob(), program.settingsDatabase());
    std::unique_ptr<JobWindowPort> port = makeJobWindowPort(&window);
    port->CmdTA_GotFocus(1);
    EXPECT_EQ(window.Anchors.recordset().absolutePosition(), 1);
}
