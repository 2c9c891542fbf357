// The input dialogs in the program: the job window's command opens the soil-layer editor on the active
// job window, at the layer the job window names.

#include "jobs/realmainwindow.h"

#include "inputdialogs/frmsoiledit.h"
#include "inputdialogs/inputdialogcommands.h"
#include "jobwindow/frmdocument.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/jobwindowfactory.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

class InputDialogsInTheProgram : public RealMainWindow {
protected:
    void installMoreCommands() override { inputdialogs::installInputDialogCommands(); }
    void uninstallMoreCommands() override { inputdialogs::uninstallInputDialogCommands(); }
};

TEST_F(InputDialogsInTheProgram, TheEditCommandOpensTheEditorOnTheActiveJobsLayer)
{
    EXPECT_TRUE(commandRegistry().run(cmd::ShowSoilEdit)); // no job window: nothing happens
    jobwindow::frmdocument* w = start();
    ASSERT_NE(w, nullptr);
    addSoilLayer(w->Soillayers, 0);
    addSoilLayer(w->Soillayers, 7.5);

    w->soillayerposition = 1;
    EXPECT_TRUE(commandRegistry().run(cmd::ShowSoilEdit));
    settle();
    auto* editor = w->findChild<inputdialogs::frmSoilEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->TxtDepth->text(), "7.5");
    editor->close();
    settle();
    EXPECT_EQ(w->findChild<inputdialogs::frmSoilEdit*>(), nullptr);
}

} // namespace
