// The print commands are registered under the File menu's routine names and do nothing without a job
// window.

#include "printertesting.h"

#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"
#include "platform/testdoubles.h"
#include "printing/printcommands.h"
#include "support/application.h"

#include <gtest/gtest.h>

using namespace dorvik;

TEST(PrintCommands, RegisteredUnderTheFileMenusRoutines)
{
    dorvik::testing::ensureApplication();
    platform::ScopedTestServices services;
    printing::testing::PdfPrinter printer;
    printing::installPrintingCommands();
    mainwindow::CommandRegistry& registry = mainwindow::commandRegistry();
    for (const QString& name : {mainwindow::cmd::FilePrintGraph, mainwindow::cmd::FilePrintMultiGraph,
                                mainwindow::cmd::FilePrintForm, mainwindow::cmd::FilePageSetup})
        EXPECT_TRUE(registry.has(name)) << name.toStdString();
    EXPECT_TRUE(registry.textCommands().count(mainwindow::cmd::PrintGraph));
    // No main window, no job window: the graph commands ask nothing; Page Setup shows its dialog.
    registry.run(mainwindow::cmd::FilePrintGraph);
    registry.run(mainwindow::cmd::FilePrintMultiGraph);
    registry.run(mainwindow::cmd::FilePageSetup);
    EXPECT_EQ(printer.asked, QStringList{"setup:Page Setup"});
    printing::uninstallPrintingCommands();
    EXPECT_FALSE(registry.has(mainwindow::cmd::FilePrintGraph));
    EXPECT_FALSE(registry.has(mainwindow::cmd::PrintGraph));
}
