// The real configuration dialog offscreen, opened from the main window's menu on a new job: configured
// by clicks and typing, saved, and the job calculated; and closed by losing the focus.
#include "mainwindow/jobs/realmainwindow.h"

#include "configure/configurecommands.h"
#include "configure/frmconfigure.h"
#include "configure/frmoptions.h"
#include "configure/frmsoilnail.h"
#include "jobwindow/frmdocument.h"
#include "mainwindow/jobwindowfactory.h"
#include "run/runcommands.h"
#include "captions.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;
using dorvik::configure::FrmConfigure;

namespace {

class ConfigureDialog : public RealMainWindow {
protected:
    void installMoreCommands() override
    {
        run::installRunCommands();
        configure::installConfigureCommands();
    }
    void uninstallMoreCommands() override
    {
        configure::uninstallConfigureCommands();
        run::uninstallRunCommands();
    }

    FrmConfigure* openFromMenu()
    {
        main->menuItem("MnuAnchorFamily")->trigger();
        settle();
        return configure::openConfigure();
    }

    static void click(QRadioButton* b)
    {
        ASSERT_TRUE(b->isVisible());
        ASSERT_TRUE(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        emit box->editingFinished();
    }
    QString jobFile() { return activeDocument()->Tag; }
};

TEST_F(ConfigureDialog, AnAnchorOfANewJobIsConfiguredThroughTheDialogAndCalculated)
{
    jobwindow::frmdocument* job = newSandJob();
    ASSERT_NE(job, nullptr);
    FrmConfigure* dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Anchor #  1");

    click(dialog->OptFamily[2]); // WJ 5
    click(dialog->OptPlates[2]); // three helices
    ASSERT_TRUE(dialog->OptConfig[1]->isVisible());
    click(dialog->OptConfig[1]);
    click(dialog->OptCalculate[2]); // bearing and friction
    EXPECT_TRUE(dialog->OptGrouted[0]->isChecked()); // grout
    EXPECT_TRUE(dialog->TxtDiscFromEnd[0]->isVisible());
    click(dialog->OptMethod[2]); // US Navy
    type(dialog->TxtDiscFromEnd[0], "8");
    QTest::mouseClick(dialog->cmdSave, Qt::LeftButton);
    settle();
    EXPECT_EQ(configure::openConfigure(), nullptr);
    EXPECT_TRUE(services.messages.texts().isEmpty()) << services.messages.texts().join("; ").toStdString();

    const QString file = jobFile();
    using dorvik::testing::storedField;
    EXPECT_EQ(storedField(file, "Anchors", "anchorfamily").leadingNumber(), 2);
    EXPECT_EQ(storedField(file, "Anchors", "leadconfiguration").leadingNumber(), 2);
    EXPECT_EQ(storedField(file, "Anchors", "leadconfigurex").leadingNumber(), 1);
    EXPECT_EQ(storedField(file, "Anchors", "calculate").toText(), "2");
    EXPECT_EQ(storedField(file, "Anchors", "method").toText(), "2");
    EXPECT_EQ(storedField(file, "Anchors", "FRICTIONMATERIAL").toText(), "CONCRETE");
    EXPECT_EQ(storedField(file, "Anchors", "discwidth1").leadingNumber(), 5);
    EXPECT_EQ(storedField(file, "Anchors", "discdistance1").leadingNumber(), 8);
    EXPECT_TRUE(job->lblrun->isVisible()); // the results are stale

    main->menuItem("MnuRun2")->trigger();
    settle();
    EXPECT_TRUE(services.messages.texts().isEmpty()) << services.messages.texts().join("; ").toStdString();
    data::DataControl plates(QStringLiteral("Plates"));
    plates.setDatabaseName(file);
    plates.refresh();
    data::Recordset& rows = plates.recordset();
    bool numbered = false;
    double friction = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString label = rows.field("anchornumber").toText();
        numbered = numbered || label == "Number:1";
        if (label == "Total Ult.Friction(Qf)")
            friction = rows.field("qh").leadingNumber();
    }
    EXPECT_TRUE(numbered);
    EXPECT_GT(friction, 0);
}

TEST_F(ConfigureDialog, LosingTheFocusSavesAndCloses)
{
    ASSERT_NE(newSandJob(), nullptr);
    FrmConfigure* dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);
    click(dialog->OptPlates[1]);
    dialog->Form_Deactivate();
    settle();
    EXPECT_EQ(configure::openConfigure(), nullptr);
    EXPECT_TRUE(services.messages.texts().isEmpty());
    EXPECT_EQ(dorvik::testing::storedField(jobFile(), "Anchors", "leadconfiguration").leadingNumber(), 1);
}

// A series code no option has, as an older or damaged file may store: the dialog says so and shows
// the default series, and writes it only when the user saves.
TEST_F(ConfigureDialog, AnUnknownStoredSeriesIsToldAndReplacedOnlyBySave)
{
    jobwindow::frmdocument* job = newSandJob();
    ASSERT_NE(job, nullptr);
    job->Anchors.recordset().setAndUpdate(QStringLiteral("anchorfamily"), Value(99));
    services.messages.shown.clear();
    FrmConfigure* dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(services.messages.texts(), QStringList{"The product series stored for this anchor (99) is unknown. "
                                                     "WJ 1 is shown instead; it is stored when you save."});
    EXPECT_TRUE(dialog->OptFamily[0]->isChecked());
    EXPECT_EQ(dorvik::testing::storedField(jobFile(), "Anchors", "anchorfamily").leadingNumber(), 99);
    dialog->cmdSave->click();
    settle();
    EXPECT_EQ(configure::openConfigure(), nullptr);
    EXPECT_EQ(dorvik::testing::storedField(jobFile(), "Anchors", "anchorfamily").leadingNumber(), 0);
}

// One Save with a megabyte number in a helix box: one message of a line.
TEST_F(ConfigureDialog, ASaveWithAMegabyteNumberShowsOneShortMessage)
{
    jobwindow::frmdocument* job = newSandJob();
    ASSERT_NE(job, nullptr);
    job->Settings.recordset().setAndUpdate(QStringLiteral("userconfig"), Value(true));
    FrmConfigure* dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);
    click(dialog->OptPlates[6]);
    QLineEdit* second = dialog->TxtPlateWidth[1];
    ASSERT_TRUE(second->isVisible());
    type(dialog->TxtPlateWidth[0], "8");
    const QString megabyte(1 << 20, QLatin1Char('9'));
    second->setFocus();
    second->setText(megabyte);
    emit second->textEdited(megabyte);
    services.messages.shown.clear();
    dialog->cmdSave->click();
    settle();
    ASSERT_EQ(services.messages.texts().size(), 1) << services.messages.texts().join("|").left(300).toStdString();
    EXPECT_LT(services.messages.texts().front().size(), 120);
}

TEST_F(ConfigureDialog, ActivatingTheMainWindowIsALossOfFocus)
{
    ASSERT_NE(newSandJob(), nullptr);
    FrmConfigure* dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);
    dialog->activateWindow();
    settle();
    main->activateWindow();
    settle();
    EXPECT_EQ(configure::openConfigure(), nullptr);
}

TEST_F(ConfigureDialog, AFailedCheckOnLosingTheFocusKeepsTheDialogOpenOnItsMessage)
{
    ASSERT_NE(newSandJob(), nullptr);
    FrmConfigure* dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);
    dialog->model().OptConfig.deselect();
    dialog->Form_Deactivate();
    settle();
    EXPECT_EQ(configure::openConfigure(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    const QString told = "Please select a valid configuration.\n\nCorrect it and save again, or press Esc to leave "
                         "without saving.";
    EXPECT_EQ(services.messages.texts(), QStringList({told}));
    // Further clicks outside without a change bring the dialog back without telling it again; the Save
    // button tells it again.
    dialog->Form_Deactivate();
    dialog->Form_Deactivate();
    settle();
    EXPECT_EQ(services.messages.texts().size(), 1);
    QTest::mouseClick(dialog->cmdSave, Qt::LeftButton);
    EXPECT_EQ(services.messages.texts(), QStringList({told, told}));
}

struct LeaveCase {
    const char* name;
    bool escape;                // Esc, else the window's close (the close button, Alt+F4)
    bool changed;               // a choice made before leaving
    platform::Answer answer;    // to the question, when asked
    bool closed;
};

class LeavingTheDialog : public ConfigureDialog, public ::testing::WithParamInterface<LeaveCase> {};

// Esc, the close button and Alt+F4 leave without saving: with a change after a question (Yes leaves
// the anchor as stored, No stays in the dialog), without one at once.
TEST_P(LeavingTheDialog, WritesNothing)
{
    const LeaveCase& c = GetParam();
    ASSERT_NE(newSandJob(), nullptr);
    const Value before = dorvik::testing::storedField(jobFile(), "Anchors", "anchorfamily");
    FrmConfigure* dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);
    if (c.changed)
        click(dialog->OptFamily[3]); // WJ 6
    services.messages.script = {c.answer};
    if (c.escape)
        QTest::keyClick(dialog->OptFamily[0], Qt::Key_Escape);
    else
        dialog->close();
    settle();
    EXPECT_EQ(services.messages.texts(),
              c.changed ? QStringList({"Discard the changes made in this dialog?"}) : QStringList());
    EXPECT_EQ(configure::openConfigure() == nullptr, c.closed);
    const Value after = dorvik::testing::storedField(jobFile(), "Anchors", "anchorfamily");
    EXPECT_TRUE(after.isNull() ? before.isNull() : valuesEqual(after, before));
    if (!c.closed) {
        // Still there, the choice in place: Save writes it.
        EXPECT_TRUE(dialog->OptFamily[3]->isChecked());
        click(dialog->OptCalculate[0]);
        QTest::mouseClick(dialog->cmdSave, Qt::LeftButton);
        settle();
        EXPECT_EQ(configure::openConfigure(), nullptr);
        EXPECT_EQ(dorvik::testing::storedField(jobFile(), "Anchors", "anchorfamily").leadingNumber(), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingTheDialog,
    ::testing::Values(LeaveCase{"EscapeYes", true, true, platform::Answer::Yes, true},
                      LeaveCase{"EscapeNo", true, true, platform::Answer::No, false},
                      LeaveCase{"EscapeUnchanged", true, false, platform::Answer::No, true},
                      LeaveCase{"CloseYes", false, true, platform::Answer::Yes, true},
                      LeaveCase{"CloseNo", false, true, platform::Answer::No, false}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(ConfigureDialog, TheFrictionButtonOpensOnBothAndTheDialogTakesItBack)
{
    ASSERT_NE(newSandJob(), nullptr);
    main->tbToolBar_ButtonClick("friction");
    settle();
    FrmConfigure* dialog = configure::openConfigure();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->OptCalculate[2]->isChecked());
    EXPECT_TRUE(dialog->OptGrouted[0]->isVisible());
    click(dialog->OptCalculate[0]);
    EXPECT_FALSE(dialog->OptGrouted[0]->isVisible());
    EXPECT_EQ(dorvik::testing::storedField(jobFile(), "Anchors", "calculate").toText(), "2");
    QTest::mouseClick(dialog->cmdSave, Qt::LeftButton);
    settle();
    EXPECT_EQ(dorvik::testing::storedField(jobFile(), "Anchors", "calculate").toText(), "0");
}

TEST_F(ConfigureDialog, HelpOpensTheAnchorsKeyAndKeepsTheDialogOpen)
{
    ASSERT_NE(newSandJob(), nullptr);
    FrmConfigure* dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->CmdHelp, Qt::LeftButton);
    settle();
    ASSERT_EQ(services.help.calls.size(), 1);
    EXPECT_TRUE(services.help.calls[0].startsWith("key:"));
    EXPECT_TRUE(services.help.calls[0].endsWith("anchor.hlp:Anchors")) << services.help.calls[0].toStdString();
    EXPECT_EQ(configure::openConfigure(), dialog);
}

} // namespace

namespace {

configure::FrmSoilNail* soilNailDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<configure::FrmSoilNail*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

TEST_F(ConfigureDialog, TheKestraneSwitchOpensTheWallDialogWhichLaysTheWallOut)
{
    jobwindow::frmdocument* job = newSandJob();
    ASSERT_NE(job, nullptr);
    main->tbToolBar_ButtonClick("soilnail");
    settle();
    configure::FrmSoilNail* dialog = soilNailDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Kestrane Options");
    const char* typed[] = {"20", "5", "2", "10", "15"};
    for (size_t b = 0; b < 5; ++b)
        type(dialog->boxes[b], typed[b]);
    QTest::mouseClick(dialog->cmdSave, Qt::LeftButton);
    settle();
    EXPECT_EQ(soilNailDialog(), nullptr);
    const QString file = jobFile();
    for (int slot = 0; slot < 8; ++slot) {
        const double length = dorvik::testing::storedField(file, "Anchors", "extensionlength", slot).leadingNumber();
        EXPECT_EQ(length, slot < 4 ? 10 : 0) << "slot " << slot + 1;
        if (slot < 4) {
            EXPECT_EQ(dorvik::testing::storedField(file, "Anchors", "datumdepth", slot).leadingNumber(), 2 + 5 * slot);
        }
    }
    // Configuring an anchor is the wall dialog's business in a soil-nail job.
    EXPECT_EQ(openFromMenu(), nullptr);
}

} // namespace

namespace {

configure::frmOptions* optionsWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<configure::frmOptions*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

TEST_F(ConfigureDialog, TheCatalogueWindowShowsBothTablesAndAppendsEmptyLeadRows)
{
    ASSERT_NE(newSandJob(), nullptr);
    commandRegistry().run(cmd::ShowCatalogueOptions);
    settle();
    configure::frmOptions* options = optionsWindow();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowTitle(), "Options");
    ASSERT_EQ(options->leadGrid->columnCount(), 20);
    EXPECT_EQ(options->leadGrid->columnCaption(0), "Selection");
    EXPECT_EQ(options->leadGrid->columnCaption(14), "PriceHelixZQ21");
    EXPECT_EQ(options->leadGrid->columnCaption(19), "SelectionMetric");
    EXPECT_EQ(options->familyGrid->columnCount(), 3);
    EXPECT_EQ(options->familyGrid->rowCount(), 14);
    EXPECT_EQ(options->familyGrid->cellText(9, 0), "ZQ2.1");

    const QString settings = program.settingsDatabase();
    const int rows = dorvik::testing::fileRows(settings, "LeadConfiguration");
    const int shown = options->leadGrid->rowCount();
    QTest::mouseClick(options->CmdAddLead, Qt::LeftButton);
    QTest::mouseClick(options->CmdAddLead, Qt::LeftButton);
    settle();
    EXPECT_EQ(dorvik::testing::fileRows(settings, "LeadConfiguration"), rows + 2);
    EXPECT_EQ(options->leadGrid->rowCount(), shown + 2);

    // The empty rows are no configuration: the anchor dialog offers what it offered before.
    options->close();
    settle();
    FrmConfigure* dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->model().OptConfig.isSelected(0));
    EXPECT_EQ(dialog->model().OptConfig[0].caption, "6\"");
    EXPECT_TRUE(services.messages.texts().isEmpty());
}

// Each table has its record navigator under its grid, captioned with the table's name and read in full;
// its buttons move the table's current record, never past either end, and the grid shows that row.
TEST_F(ConfigureDialog, TheCatalogueWindowNavigatesEachTable)
{
    ASSERT_NE(newSandJob(), nullptr);
    commandRegistry().run(cmd::ShowCatalogueOptions);
    settle();
    configure::frmOptions* options = optionsWindow();
    ASSERT_NE(options, nullptr);
    struct Table {
        jobwindow::RecordNavigator* navigator;
        jobwindow::DataGrid* grid;
        const char* caption;
    };
    for (const Table& t : {Table{options->leadNavigator, options->leadGrid, "LeadConfiguration"},
                           Table{options->familyNavigator, options->familyGrid, "AnchorFamily"}}) {
        SCOPED_TRACE(t.caption);
        ASSERT_NE(t.navigator, nullptr);
        EXPECT_TRUE(t.navigator->isVisible());
        EXPECT_EQ(t.navigator->caption(), t.caption);
        EXPECT_EQ(dorvik::testing::captionsThatDoNotFit(*t.navigator), QStringList());
        EXPECT_GE(t.navigator->geometry().top(), t.grid->geometry().bottom());
        data::Recordset& rs = t.grid->control()->recordset();
        const int last = rs.recordCount() - 1;
        ASSERT_GT(last, 1);
        struct Step {
            QToolButton* button;
            int position;
        };
        for (const Step& step : {Step{t.navigator->lastButton, last}, Step{t.navigator->nextButton, last},
                                 Step{t.navigator->previousButton, last - 1}, Step{t.navigator->firstButton, 0},
                                 Step{t.navigator->previousButton, 0}, Step{t.navigator->nextButton, 1}}) {
            QTest::mouseClick(step.button, Qt::LeftButton);
            EXPECT_EQ(rs.absolutePosition(), step.position) << step.button->text().toStdString();
            EXPECT_EQ(t.grid->currentRow(), step.position) << step.button->text().toStdString();
        }
    }
    EXPECT_TRUE(services.messages.texts().isEmpty());
}

} // namespace
