#pragma once
// The main window with real job windows, the job-file commands and the application-type switch, in a
// fresh program folder with the recording doubles: the fixture of the tests that drive the program as a
// user would.
#include "../jobfiles_support.h"
#include "../mainwindow_support.h"

#include "data/datacontrol.h"
#include "jobwindow/frmdocument.h"
#include "mainwindow/applicationtype.h"
#include "mainwindow/jobfilesetup.h"
#include "mainwindow/jobwindowfactory.h"
#include "platform/testdoubles.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QMdiArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace dorvik::mainwindow::testing {

class RealMainWindow : public ::testing::Test {
protected:
    dorvik::testing::TempProgramFolder program;
    platform::ScopedTestServices services;
    QTemporaryDir dir;
    std::unique_ptr<frmMain> main;

    // Commands of later subsystems that a fixture wires in besides the job files.
    virtual void installMoreCommands() {}
    virtual void uninstallMoreCommands() {}

    void SetUp() override
    {
        app();
        PlacementStore::setFileOverride(dir.filePath("p.ini"));
        main = std::make_unique<frmMain>();
        installJobWindows();
        installJobFiles();
        installApplicationTypeSwitch();
        installMoreCommands();
        main->show();
    }
    void TearDown() override
    {
        main->close();
        main.reset();
        settle();
        uninstallJobFileCommands();
        uninstallApplicationTypeSwitch();
        uninstallMoreCommands();
        frmMain::setJobWindowFactory({});
        PlacementStore::setFileOverride(QString());
    }
    // Lets the event loop run what the last command left for it (activations, closed windows).
    void settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // The program's start: the untitled job in a job window, set up by its first activation.
    jobwindow::frmdocument* start()
    {
        main->isjustopened = true;
        main->mnufileopen_Click();
        settle();
        return activeDocument();
    }
    // At the program's start, a new job `name` made through File > New; its window is active.
    jobwindow::frmdocument* newJobAtStart(const QString& name)
    {
        main->isjustopened = true;
        main->mnufileopen_Click();
        services.fileDialogs.script = {dir.filePath(name)};
        main->menuItem("mnuFileNew")->trigger();
        settle();
        return activeDocument();
    }
    // The same, "Site" with one sand layer, on its first anchor.
    jobwindow::frmdocument* newSandJob()
    {
        jobwindow::frmdocument* job = newJobAtStart(QStringLiteral("Site"));
        if (!job)
            return nullptr;
        data::Recordset& soil = job->Soillayers.recordset();
        soil.addNew();
        for (const auto& [name, value] : {std::pair<const char*, Value>{"depth", 0}, {"soiltype", "Sand"},
                                          {"phi", "30"}, {"gamma", "110"}, {"NQ", "38.7"}, {"N", "10"}})
            soil.setField(name, value);
        soil.update();
        job->Anchors.recordset().moveFirst();
        job->refreshBoundControls();
        return job;
    }
    // The program closed and started again with the same program folder.
    jobwindow::frmdocument* restart()
    {
        main->close();
        main.reset();
        settle();
        main = std::make_unique<frmMain>();
        main->show();
        return start();
    }
    int windows()
    {
        settle();
        return int(main->mdiArea()->subWindowList().size());
    }
};

} // namespace dorvik::mainwindow::testing
