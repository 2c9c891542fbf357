#pragma once
// Shared pieces of the job-window tests: one offscreen application for the whole program, a job
// window whose drawing procedures only record that they ran, and a fixture that opens a fresh job
// from the template in such a window.

#include "data/datacontrol.h"
#include "jobwindow/frmdocument.h"
#include "jobwindow/mainwindowlink.h"
#include "platform/testdoubles.h"
#include "support/application.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace dorvik::testing {

class RecordingWindow : public jobwindow::frmdocument {
public:
    using frmdocument::frmdocument;
    QStringList draws;
    // True: the drawing procedures draw as well as record (for handlers that work on what was drawn).
    bool drawing = false;
    void drawanchors(bool anchorupdate) override
    {
        draws << QStringLiteral("drawanchors(%1)").arg(anchorupdate ? "True" : "False");
        if (drawing)
            frmdocument::drawanchors(anchorupdate);
    }
    void DrawGridlines() override { draws << "DrawGridlines"; if (drawing) frmdocument::DrawGridlines(); }
    void drawdepthlines() override { draws << "drawdepthlines"; if (drawing) frmdocument::drawdepthlines(); }
    void drawFaults() override { draws << "drawFaults"; if (drawing) frmdocument::drawFaults(); }
    void drawprofile() override { draws << "drawprofile"; if (drawing) frmdocument::drawprofile(); }
    void drawsoils() override { draws << "drawsoils"; if (drawing) frmdocument::drawsoils(); }
    void drawwatertable() override { draws << "drawwatertable"; if (drawing) frmdocument::drawwatertable(); }
};

class JobWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        jobPath = folder.makeJob();
        prepareJob();
        open();
    }
    // Changes to the job file before the window opens it.
    virtual void prepareJob() {}
    void open()
    {
        window = std::make_unique<RecordingWindow>(&link);
        window->bindJob(jobPath, folder.settingsDatabase());
    }
    // Runs SQL on the job file directly (bound parameters).
    void execJob(const QString& sql, const std::vector<Value>& params = {})
    {
        execOnFile(jobPath, sql, params);
    }
    void execSettings(const QString& sql, const std::vector<Value>& params = {})
    {
        execOnFile(folder.settingsDatabase(), sql, params);
    }
    // A field read back from the file, not from the window's recordsets.
    Value stored(const QString& table, const QString& field, int position = 0)
    {
        return storedField(jobPath, table, field, position);
    }
    // The window on screen with its soil grid, active, as the user works in it.
    void showActive()
    {
        window->show();
        window->DbgSoil->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
    }
    bool stale() const { return window->DbgPlates->textColor() == QColor(255, 0, 0); }
    bool runButtonShown() const { return !window->lblrun->isHidden(); }
    QStringList messages() const { return services.messages.texts(); }

    TempProgramFolder folder;
    platform::ScopedTestServices services;
    jobwindow::RecordingMainWindowLink link;
    QString jobPath;
    std::unique_ptr<RecordingWindow> window;
};

// The worked sand of the run's table tests as a soil-layer row from the surface: phi 30, unit weight
// 110 pcf, NQ 38.7 (so the bearing factor is not computed).
inline void addWorkedSand(data::Recordset& soil)
{
    soil.addNew();
    soil.setField("depth", 0);
    soil.setField("soiltype", "Sand");
    soil.setField("phi", "30");
    soil.setField("gamma", "110");
    soil.setField("NQ", "38.7");
    soil.update();
}

} // namespace dorvik::testing
