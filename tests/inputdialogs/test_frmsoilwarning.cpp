// The soft-soil warning: its window, its two buttons, and its place at the end of a graph run of a
// compression job with a very soft layer and a square-shaft anchor, silenced until the soil profile is
// edited again.

#include "soileditortesting.h"

#include "inputdialogs/frmsoilwarning.h"
#include "inputdialogs/inputdialogcommands.h"
#include "run/rundriver.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace dorvik;
using dorvik::inputdialogs::FrmSoilWarning;
using dorvik::testing::JobWindowTest;

namespace {

TEST_F(JobWindowTest, SoftSoilWarningShowsTheCautionInTheJobWindowsColour)
{
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, QColor(200, 180, 20));
    window->setPalette(pal);
    FrmSoilWarning warning(*window);
    EXPECT_TRUE(warning.isModal());
    EXPECT_TRUE(warning.windowTitle().trimmed().isEmpty());
    EXPECT_EQ(warning.palette().color(QPalette::Window), QColor(200, 180, 20));
    EXPECT_EQ(warning.Label1->text(), "CAUTION");
    EXPECT_EQ(warning.Label2->text(),
              "Some input soil layers have very soft clay and/or very loose sand with calculated or input SPT "
              "(\"N\") values of less than 4.  Columnar buckling of the shaft may control the ultimate "
              "compression capacity using square shaft (Type WJ) material in this soil profile.  It is "
              "recommended to use either a small diameter grout column around the square shaft material or to "
              "use round shaft (Type ZQ) material instead of the square shaft material.");
    EXPECT_EQ(warning.CmdNoReminder->text(), "Don't remind me again unless the Soil Profile changes.");
}

TEST_F(JobWindowTest, SoftSoilWarningOkLeavesItArmedAndNoReminderSilencesIt)
{
    {
        FrmSoilWarning warning(*window);
        warning.CmdOK->click();
        EXPECT_TRUE(window->dosoilwarning);
        EXPECT_EQ(warning.result(), QDialog::Accepted);
    }
    FrmSoilWarning warning(*window);
    warning.CmdNoReminder->click();
    EXPECT_FALSE(window->dosoilwarning);
}

// A compression job whose one layer is very loose sand (N 3) and whose first anchor is a WJ 1 with
// three helices, 20 ft long; the input dialogs installed as the program installs them.
class WarningInTheRun : public dorvik::testing::SoilEditorTest {
protected:
    void prepareJob() override
    {
        execJob("UPDATE JobInfo SET anchortype = 'compression', depthshown = 30");
        execJob("INSERT INTO SoilLayers (depth, soiltype, N, c, phi, gamma, NQ, NC, PICTUREFILE) "
                "VALUES (0, 'Sand', '3', '0', '28.2', '75', '38.7', ' ', 'SL_1')");
        execJob("UPDATE Anchors SET anchorfamily = 0, leadconfiguration = 2, leadconfigurex = 1, "
                "extensionlength = 20 WHERE anchornumber = 1");
    }
    void SetUp() override
    {
        SoilEditorTest::SetUp();
        window->refreshBoundControls();
        inputdialogs::installInputDialogCommands();
        saved = inputdialogs::modalRunner();
        inputdialogs::modalRunner() = [this](QDialog& dialog) {
            auto& warning = dynamic_cast<FrmSoilWarning&>(dialog);
            ++shown;
            (silence ? warning.CmdNoReminder : warning.CmdOK)->click();
        };
    }
    void TearDown() override
    {
        inputdialogs::modalRunner() = saved;
        inputdialogs::uninstallInputDialogCommands();
    }
    void graphRun() { run::mnurun_click(window.get(), "GRAPH"); }

    inputdialogs::ModalRunner saved;
    int shown = 0;
    bool silence = true;
};

TEST_F(WarningInTheRun, IsSilencedUntilALayerIsSavedInTheEditor)
{
    graphRun();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(window->dosoilwarning);
    graphRun();
    EXPECT_EQ(shown, 1);

    // Saving the layer in the editor arms it again.
    QPointer<inputdialogs::frmSoilEdit> editor = showAt(0);
    ASSERT_TRUE(editor);
    editor->cmdsave->click();
    QApplication::processEvents();
    EXPECT_TRUE(messages().isEmpty()) << messages().join("; ").toStdString();
    graphRun();
    EXPECT_EQ(shown, 2);
}

TEST_F(WarningInTheRun, OkShowsItAgainAtTheNextRun)
{
    silence = false;
    graphRun();
    graphRun();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(window->dosoilwarning);
}

} // namespace
