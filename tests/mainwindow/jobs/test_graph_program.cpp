// The curves in the program as a user sees them, offscreen: a new job with a soil profile and two
// anchors, the result table and the soil grid hidden (View > Table, View > Profile), "CALCULATE NOW" draws the current anchor's three
// curves beside the soil column, and View > Multi-Graph draws both anchors on one scale. Both screens
// are saved beside the test program for a person to look at.
#include "realmainwindow.h"

#include "jobwindow/frmdocument.h"
#include "mainwindow/jobwindowfactory.h"
#include "run/runcommands.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

class GraphInTheProgram : public RealMainWindow {
protected:
    void installMoreCommands() override { run::installRunCommands(); }
    void uninstallMoreCommands() override { run::uninstallRunCommands(); }

    static int segmentsOf(jobwindow::frmdocument* w, const QColor& colour)
    {
        int n = 0;
        for (const auto& s : w->picture.surface())
            n += s.color == colour;
        return n;
    }
    // A screen-sized main window with the job window filling it: the graph's width follows the window's.
    void enlarge()
    {
        main->Timer1_Timer(); // the start-up picture is gone by now
        main->resize(1500, 1000);
        main->mdiArea()->currentSubWindow()->move(0, 0);
        main->mdiArea()->currentSubWindow()->resize(1480, 900);
        settle();
    }
    void shoot(const char* name)
    {
        settle();
        const QString shot = QDir::current().filePath(QString::fromLatin1(name));
        EXPECT_TRUE(main->grab().save(shot)) << shot.toStdString();
    }
};

void layer(data::Recordset& soil, double depth, const char* type, const char* phi, const char* c, const char* gamma)
{
    soil.addNew();
    soil.setField("depth", depth);
    soil.setField("soiltype", type);
    soil.setField("phi", phi);
    soil.setField("c", c);
    soil.setField("gamma", gamma);
    soil.setField("NC", "9");
    soil.update();
}

void catalogueAnchor(data::Recordset& anchors, int slot, int family, int count, int number, double length)
{
    anchors.moveFirst();
    anchors.setAbsolutePosition(slot - 1);
    anchors.edit();
    anchors.setField("anchorfamily", family);
    anchors.setField("leadconfiguration", count);
    anchors.setField("leadconfigurex", number);
    anchors.setField("extensionlength", length);
    anchors.setField("installangle", 90);
    anchors.setField("datumdepth", slot == 1 ? 0 : 4);
    anchors.update();
}

} // namespace

TEST_F(GraphInTheProgram, CalculateNowDrawsTheCurvesAndMultiGraphDrawsEveryAnchor)
{
    services.fileDialogs.script = {dir.filePath("Curves")};
    main->menuItem("mnuFileNew")->trigger();
    ASSERT_EQ(windows(), 1);
    jobwindow::frmdocument* job = activeDocument();
    ASSERT_NE(job, nullptr);

    data::Recordset& soil = job->Soillayers.recordset();
    layer(soil, 0, "Clay", "0", "1200", "115");
    layer(soil, 9, "Sand", "32", "0", "120");
    layer(soil, 24, "Sand", "36", "0", "125");
    soil.requery();
    job->JobInfo.recordset().setAndUpdate("watertable", "14");
    data::Recordset& anchors = job->Anchors.recordset();
    catalogueAnchor(anchors, 1, 2, 2, 0, 30); // "WJ 5", three helices
    catalogueAnchor(anchors, 2, 0, 1, 1, 22); // "WJ 1", two helices
    anchors.moveFirst();
    job->refreshBoundControls();
    job->pleaserun(true);
    enlarge();

    // The result grid lies over the graph and the soil grid over the soil column: the user hides both.
    if (!job->DbgPlates->isHidden())
        main->menuItem("MnuViewTable")->trigger();
    if (!job->DbgSoil->isHidden())
        main->menuItem("MnuShowProfile")->trigger();
    ASSERT_TRUE(job->DbgPlates->isHidden());
    ASSERT_TRUE(job->DbgSoil->isHidden());
    ASSERT_TRUE(job->lblrun->isVisible());
    QTest::mouseClick(job->lblrun, Qt::LeftButton);
    settle();
    EXPECT_TRUE(services.messages.texts().isEmpty()) << services.messages.texts().join("; ").toStdString();
    EXPECT_EQ(job->LstGraphCap.size(), 76);
    EXPECT_EQ(segmentsOf(job, QColor(255, 0, 0)), 76);
    EXPECT_FALSE(job->lblrun->isVisible());
    EXPECT_FALSE(job->PLOTTINGGRAPH);
    shoot("run_curves.png");

    main->menuItem("MnuViewGraphall")->trigger();
    settle();
    EXPECT_TRUE(main->isChecked("MnuViewGraphall"));
    // Anchor 2 starts 4 ft down: 72 points.
    EXPECT_EQ(segmentsOf(job, QColor(255, 0, 0)), 76 + 72);
    EXPECT_EQ(segmentsOf(job, QColor(0, 255, 0)), 2 * 72);
    EXPECT_EQ(job->picture.line("LnAnchor", 1).color, QColor(0, 255, 0));
    shoot("run_multigraph.png");

    // Calculate on the menu draws the current anchor alone again.
    main->MnuRun2_click();
    EXPECT_FALSE(main->isChecked("MnuViewGraphall"));
    EXPECT_EQ(segmentsOf(job, QColor(0, 255, 0)), 0);
}
