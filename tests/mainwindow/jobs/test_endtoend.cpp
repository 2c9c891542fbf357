// The whole program as a new user meets it, offscreen: the main window opens the untitled job, New
// makes a named job where the user chose, the job window's activation sets it up, the user types a
// soil layer and an anchor length, presses "CALCULATE NOW" and sees the result table; Add Anchor adds a
// second anchor; the job is saved on closing and reopened from the recent-file list.
#include "realmainwindow.h"

#include "graphic/pictureitems.h"
#include "jobwindow/frmdocument.h"
#include "mainwindow/jobfilenames.h"
#include "mainwindow/jobfilesetup.h"
#include "mainwindow/jobwindowfactory.h"
#include "platform/testdoubles.h"
#include "run/runcommands.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

enum SoilColumn { Depth = 0, SoilType = 1, N = 2, Phi = 4 };

class EndToEnd : public RealMainWindow {
protected:
    void installMoreCommands() override { run::installRunCommands(); }
    void uninstallMoreCommands() override { run::uninstallRunCommands(); }
    static bool activated(jobwindow::frmdocument* w) { return graphic::hasRuntimeLabels(w->picture); }
    static bool stale(jobwindow::frmdocument* w) { return w->DbgPlates->textColor() == QColor(255, 0, 0); }
    static int anchorsInUse(const QString& path)
    {
        data::DataControl c(QStringLiteral("Anchors"));
        c.setDatabaseName(path);
        c.refresh();
        int n = 0;
        data::Recordset& rs = c.recordset();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs.field(QStringLiteral("extensionlength")).leadingNumber() > 0)
                ++n;
        return n;
    }
    static void type(jobwindow::frmdocument* w, int row, int column, const QString& text)
    {
        w->DbgSoil->typeInto(row, column, text);
    }
};

TEST_F(EndToEnd, NewJobCalculatedAnchorAddedAndReopenedFromTheRecentList)
{
    // --- The start: the untitled job, set up by its activation. ---
    main->isjustopened = true;
    main->mnufileopen_Click();
    ASSERT_EQ(windows(), 1);
    jobwindow::frmdocument* untitled = activeDocument();
    ASSERT_NE(untitled, nullptr);
    EXPECT_EQ(untitled->Tag, untitledJobPath());
    EXPECT_TRUE(activated(untitled));
    EXPECT_TRUE(untitled->Caption().endsWith("Helical Anchor -   - Bearing")) << untitled->Caption().toStdString();

    // --- New: "Site 4" becomes "Dorvik-Site 4.mdb" in the chosen folder. ---
    main->setMnuViewMetric(true); // the new job's activation puts the display units back to the job's
    services.fileDialogs.script = {dir.filePath("Site 4")};
    main->menuItem("mnuFileNew")->trigger();
    ASSERT_EQ(windows(), 2);
    const QString site = QDir::cleanPath(dir.filePath("Dorvik-Site 4.mdb"));
    jobwindow::frmdocument* job = activeDocument();
    ASSERT_NE(job, untitled);
    EXPECT_EQ(job->Tag, site);
    EXPECT_TRUE(QFileInfo::exists(site));
    EXPECT_EQ(main->menuItem("mnufileopen1")->text(), site);
    EXPECT_TRUE(activated(job));
    EXPECT_TRUE(job->Caption().startsWith("Quorlex Work Page -- " + site));
    EXPECT_TRUE(job->Caption().contains("Helical Anchor"));
    EXPECT_FALSE(main->MnuViewMetric());
    EXPECT_EQ(job->picture.label("LblMetric").caption, "US units");
    EXPECT_TRUE(job->picture.label("LblGraph1").visible); // the graph is shown at start
    EXPECT_EQ(job->twips(job->DbgPlates).left(), job->Graphicright); // the grid lies over the graph
    EXPECT_TRUE(main->buttonPressed("tension"));
    EXPECT_EQ(fileField(site, "JobInfo", "depthshown").leadingNumber(), 75);

    // --- The anchor's product (chosen in its dialog) and the soil, typed into the grid. ---
    data::Recordset& anchors = job->Anchors.recordset();
    anchors.moveFirst();
    anchors.setAndUpdate("anchorfamily", Value(0));
    anchors.setAndUpdate("leadconfiguration", Value(2));
    anchors.setAndUpdate("leadconfigurex", Value(1));
    job->refreshBoundControls();
    EXPECT_FALSE(job->DbgSoil->isHidden()); // the stored display "ALL" shows the soil grid
    const int fresh = job->DbgSoil->rowCount() - 1;
    type(job, fresh, Depth, "0");
    type(job, fresh, SoilType, "Sand"); // the layer comes in with its type
    settle();
    ASSERT_EQ(job->Soillayers.recordset().recordCount(), 1);
    type(job, 0, Phi, "30");
    EXPECT_EQ(fileField(site, "SoilLayers", "soiltype").toText(), "Sand");
    EXPECT_TRUE(stale(job));
    ASSERT_TRUE(job->lblrun->isVisible());
    job->TXTEL->setText("20"); // typed, not yet committed: the run commits it first

    // --- "CALCULATE NOW". ---
    QTest::mouseClick(job->lblrun, Qt::LeftButton);
    settle();
    EXPECT_TRUE(services.messages.texts().isEmpty()) << services.messages.texts().join("; ").toStdString();
    EXPECT_EQ(fileField(site, "Anchors", "extensionlength").leadingNumber(), 20);
    const int rows = fileRows(site, "Plates");
    EXPECT_GT(rows, 1);
    ASSERT_EQ(job->DbgPlates->rowCount(), rows);
    EXPECT_EQ(job->DbgPlates->cellText(0, 0), "Number:1");
    EXPECT_EQ(job->DbgPlates->textColor(), QColor(0, 0, 0));
    EXPECT_FALSE(job->lblrun->isVisible());
    EXPECT_TRUE(job->Cmdwait->isHidden());
    EXPECT_FALSE(job->PLOTTINGGRAPH);
    // The calculated job as the user sees it, saved beside the test program for a person to look at.
    main->Timer1_Timer(); // the start-up picture is gone by now
    main->resize(1400, 900);
    main->mdiArea()->currentSubWindow()->move(0, 0);
    settle();
    const QString shot = QDir::current().filePath(QStringLiteral("endtoend_calculated_job.png"));
    EXPECT_TRUE(main->grab().save(shot)) << shot.toStdString();

    // --- Add Anchor: a copy of the anchor in the next slot, drawn, results stale again. ---
    QTest::mouseClick(job->ImbAnchorBox, Qt::LeftButton);
    settle();
    EXPECT_EQ(anchorsInUse(site), 2);
    EXPECT_EQ(job->Anchors.recordset().absolutePosition(), 1);
    EXPECT_EQ(job->TXTEL->text(), "20"); // the boxes show the new anchor
    EXPECT_FALSE(job->CmdTA[1]->isHidden());
    EXPECT_TRUE(stale(job));
    EXPECT_TRUE(job->lblrun->isVisible());

    // --- Close with saving, then Open from the recent list. ---
    services.messages.script = {platform::Answer::Yes};
    services.fileDialogs.script = {site}; // saved under its own name
    main->mnuFileClose_Click();
    ASSERT_EQ(windows(), 1);
    EXPECT_EQ(services.messages.texts(), QStringList({"Do you wish to save " + site + "?"}));
    EXPECT_EQ(activeDocument(), untitled);

    main->menuItem("mnufileopen1")->trigger();
    ASSERT_EQ(windows(), 2);
    jobwindow::frmdocument* reopened = activeDocument();
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened, untitled);
    EXPECT_EQ(reopened->Tag, site);
    EXPECT_TRUE(activated(reopened));
    EXPECT_GE(reopened->Anchors.recordset().recordCount(), 2);
    EXPECT_EQ(anchorsInUse(site), 2);
    EXPECT_EQ(reopened->Soillayers.recordset().recordCount(), 1);
    EXPECT_EQ(reopened->DbgPlates->rowCount(), rows);
    EXPECT_TRUE(stale(reopened)); // a reopened job's results are not current until it is calculated
    EXPECT_EQ(main->menuItem("mnufileopen1")->text(), site);
    EXPECT_EQ(services.messages.texts().size(), 1);
}

TEST_F(EndToEnd, SwitchingBetweenJobsOfDifferentUnitsFollowsEachJob)
{
    main->isjustopened = true;
    main->mnufileopen_Click();
    ASSERT_EQ(windows(), 1);
    jobwindow::frmdocument* english = activeDocument();

    setFileField(program.settingsDatabase(), "user", "units", Value(QStringLiteral("Metric")));
    services.fileDialogs.script = {dir.filePath("Metric site")};
    main->menuItem("mnuFileNew")->trigger();
    ASSERT_EQ(windows(), 2);
    jobwindow::frmdocument* metric = activeDocument();
    EXPECT_TRUE(main->MnuViewMetric());
    EXPECT_EQ(metric->picture.label("LblMetric").caption, "Metric");

    main->mdiArea()->setActiveSubWindow(main->subWindowOf(english));
    settle();
    EXPECT_FALSE(main->MnuViewMetric());
    EXPECT_EQ(english->picture.label("LblMetric").caption, "US units");
    main->mdiArea()->setActiveSubWindow(main->subWindowOf(metric));
    settle();
    EXPECT_TRUE(main->MnuViewMetric());
    EXPECT_TRUE(services.messages.texts().isEmpty());
}

TEST_F(EndToEnd, StartWithoutNewWorksheetClosesTheEmptyWindowItself)
{
    setFileField(program.settingsDatabase(), "user", "ShowNewWorksheet", Value(false));
    main->isjustopened = true;
    main->mnufileopen_Click();
    EXPECT_EQ(windows(), 0);
    EXPECT_TRUE(services.messages.shown.empty());
}

TEST_F(EndToEnd, AnActivationThatCannotReadItsSettingsIsToldAndTheProgramGoesOn)
{
    {
        QFile db2(program.settingsDatabase());
        ASSERT_TRUE(db2.open(QIODevice::WriteOnly | QIODevice::Truncate));
        db2.write("this is not a settings database");
    }
    main->OpenNewJobWindow(); // a window without bindings: its activation binds the settings database
    ASSERT_EQ(windows(), 1);
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_TRUE(services.messages.texts().at(0).startsWith("The job could not be read: "))
        << services.messages.texts().at(0).toStdString();
    EXPECT_EQ(services.messages.shown[0].icon, platform::Icon::Warning);
}

} // namespace

// The anchor boxes follow the current anchor; a typed length reaches the anchor it was typed for.
class AnchorBoxesAfterARefresh : public EndToEnd {
protected:
    static Value anchorField(const QString& path, int slot, const char* field)
    {
        data::DataControl c(QStringLiteral("Anchors"));
        c.setDatabaseName(path);
        c.refresh();
        c.recordset().setAbsolutePosition(slot - 1);
        return c.recordset().field(QString::fromLatin1(field));
    }
    // A new job with one sand layer and a complete first anchor of 10 ft.
    jobwindow::frmdocument* newJob()
    {
        jobwindow::frmdocument* job = newJobAtStart(QStringLiteral("Site 6"));
        if (!job)
            return nullptr;
        data::Recordset& anchors = job->Anchors.recordset();
        anchors.moveFirst();
        anchors.setAndUpdate("anchorfamily", Value(0));
        anchors.setAndUpdate("leadconfiguration", Value(2));
        anchors.setAndUpdate("leadconfigurex", Value(1));
        type(job, job->DbgSoil->rowCount() - 1, Depth, "0");
        settle();
        type(job, 0, SoilType, "Sand");
        type(job, 0, Phi, "30");
        settle();
        return job;
    }
    void typeLength(jobwindow::frmdocument* job, const QString& text)
    {
        job->TXTEL->setFocus();
        job->TXTEL->selectAll();
        QTest::keyClicks(job->TXTEL, text);
    }
};

TEST_F(AnchorBoxesAfterARefresh, ATypedLengthReachesItsOwnAnchorOnly)
{
    jobwindow::frmdocument* job = newJob();
    ASSERT_NE(job, nullptr);
    const QString site = job->Tag;
    ASSERT_EQ(anchorField(site, 1, "extensionlength").leadingNumber(), 10);

    // Anchor 2 added; 20 typed as its length and left in the box; View > Refresh; Calculate.
    QTest::mouseClick(job->ImbAnchorBox, Qt::LeftButton);
    settle();
    ASSERT_EQ(job->Anchors.recordset().absolutePosition(), 1);
    typeLength(job, "20");
    main->menuItem("mnuViewRefresh")->trigger();
    settle();
    main->menuItem("MnuRun2")->trigger();
    settle();
    EXPECT_EQ(anchorField(site, 1, "extensionlength").leadingNumber(), 10);
    EXPECT_EQ(anchorField(site, 2, "extensionlength").leadingNumber(), 20);
    // The run found the anchor it was committed to again: boxes and status show it.
    EXPECT_EQ(job->Anchors.recordset().absolutePosition(), 1);
    EXPECT_EQ(job->TXTEL->text(), "20");
    EXPECT_TRUE(main->statusPanel1().startsWith("Anchor # 2")) << main->statusPanel1().toStdString();

    // Anchor 3 added, 30 typed and committed by leaving the box; then Refresh and Calculate: the
    // boxes show anchor 1 as the picture does, and committing them again changes nothing.
    QTest::mouseClick(job->ImbAnchorBox, Qt::LeftButton);
    settle();
    typeLength(job, "30");
    job->txtcomments->setFocus();
    EXPECT_EQ(anchorField(site, 3, "extensionlength").leadingNumber(), 30);
    main->menuItem("mnuViewRefresh")->trigger();
    settle();
    EXPECT_EQ(job->Anchors.recordset().absolutePosition(), 0);
    EXPECT_EQ(job->TXTEL->text(), "10");
    EXPECT_TRUE(main->statusPanel1().startsWith("Anchor # 1")) << main->statusPanel1().toStdString();
    main->menuItem("MnuRun2")->trigger();
    settle();
    EXPECT_EQ(anchorField(site, 1, "extensionlength").leadingNumber(), 10);
    EXPECT_EQ(anchorField(site, 2, "extensionlength").leadingNumber(), 20);
    EXPECT_EQ(anchorField(site, 3, "extensionlength").leadingNumber(), 30);
    EXPECT_TRUE(services.messages.texts().isEmpty()) << services.messages.texts().join("; ").toStdString();
}
