// "User Options": the toolbar toggles stored and applied when the dialog closes, the choices stored
// at once (graph colour, default units), the form colour stored as its number and given to the active
// job window, and the job window's colour for a preference never set.
#include "inputdialogs/useroptions.h"

#include "jobwindow/activation.h"
#include "jobwindow/backcolor.h"
#include "jobwindow/jobwindowtesting.h"
#include "support/readable.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::inputdialogs;
using dorvik::testing::caseName;
using dorvik::testing::namedBy;

namespace {

// Drives the options dialog beside a live job window and checks what reaches the settings file,
// the main window link and the window itself. A test opens the dialog with openDialog(), works its
// widgets and ends with closeDialog(), since the toolbar flags and the button calls come with
// closing. Stored fields are read back from the file through user(), so a choice that stays only
// in the widgets fails the test.
class UserOptions : public dorvik::testing::JobWindowTest {
protected:
    // With withJob false the callback hands the dialog a null window, while the fixture's window
    // still exists and can be checked for having been left alone. The callback asks for the window
    // when it is called, not when the dialog is built.
    frmUser* openDialog(bool withJob = true)
    {
        // Opening the job in SetUp may already have recorded calls and draws; emptying both leaves
        // only what the dialog causes.
        link.calls.clear();
        window->draws.clear();
        auto* d = new frmUser(link, [this, withJob] { return withJob ? window.get() : nullptr; });
        d->open();
        return d;
    }
    void closeDialog(frmUser* d)
    {
        d->cmdOK->click();
        // Deferred deletion normally waits for an event loop, so it is delivered here by hand. The
        // pointer d must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Value user(const char* field) { return dorvik::testing::storedField(folder.settingsDatabase(), "user", field); }
    QStringList buttonCalls() const { return link.calls.filter("setButtonVisible:"); }
};

TEST_F(UserOptions, HideAllIconsAndClosingStoresEveryFlagFalseAndHidesEveryButton)
{
    frmUser* d = openDialog();
    d->CmdHideAll->click();
    closeDialog(d);
    QStringList expected;
    for (const ToolbarToggle& t : kToolbarToggles) {
        // The type is checked apart from the value, so a flag stored as something other than a
        // Boolean fails even if it reads as false.
        EXPECT_TRUE(user(t.flag).isBool()) << t.flag;
        EXPECT_FALSE(user(t.flag).boolValue()) << t.flag;
        expected << QStringLiteral("setButtonVisible:%1:0").arg(t.key);
    }
    // The lists are compared whole: closing has to make one call per toggle, in the order of
    // kToolbarToggles.
    EXPECT_EQ(buttonCalls(), expected);
    EXPECT_TRUE(expected.contains("setButtonVisible:customize:0"));
    EXPECT_EQ(window->draws, QStringList{"drawdepthlines"});
}

TEST_F(UserOptions, ATogglePressedTwiceIsBackAndShowAllThenOneToggleHidesThatOne)
{
    frmUser* d = openDialog();
    d->toggles[3]->click();
    EXPECT_FALSE(d->shown(3));
    d->toggles[3]->click();
    EXPECT_TRUE(d->shown(3));
    d->CmdHideAll->click();
    d->CmdShowAll->click();
    d->toggles[5]->click();
    closeDialog(d);
    // The position in toggles is also the position in kToolbarToggles, so only the flag at index 5
    // may be false.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(user(kToolbarToggles[size_t(i)].flag).boolValue(), i != 5) << kToolbarToggles[size_t(i)].flag;
}

TEST_F(UserOptions, AFlagStoredAsNullShowsHiddenAndIsStoredFalse)
{
    execSettings("UPDATE user SET showzoomicon = NULL");
    frmUser* d = openDialog();
    // Index 2 is the toggle whose flag is showzoomicon. Closing then replaces the Null with a real
    // False, though nobody pressed the toggle.
    EXPECT_FALSE(d->shown(2));
    closeDialog(d);
    EXPECT_TRUE(user("showzoomicon").isBool());
    EXPECT_FALSE(user("showzoomicon").boolValue());
    EXPECT_TRUE(buttonCalls().contains("setButtonVisible:Zoom:0"));
}

TEST_F(UserOptions, AChosenColourIsStoredAsItsNumberAndColoursTheActiveJobWindow)
{
    frmUser* d = openDialog();
    // Stands in for the colour dialog, so nothing waits for a user. A filled optional is a chosen
    // colour, an empty one a cancelled dialog.
    d->chooseColour = [](const QColor&) { return std::optional<QColor>(QColor(10, 20, 30)); };
    d->CmdSetFormColor->click();
    // Red is the lowest byte, then green, then blue: 10 + 5120 + 1966080 = 1971210. The checks
    // below run before the dialog closes, because the colour is stored at the click.
    const long long n = 10 + 20 * 256 + 30 * 65536;
    EXPECT_EQ(user("FormBackColor").leadingNumber(), n);
    EXPECT_EQ(d->BackColor(), n);
    EXPECT_EQ(window->BackColor(), n);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(10, 20, 30));
    closeDialog(d);
}

TEST_F(UserOptions, CancellingTheColourDialogChangesNothing)
{
    frmUser* d = openDialog();
    const long long before = window->BackColor();
    d->chooseColour = [](const QColor&) { return std::optional<QColor>(); };
    d->CmdSetFormColor->click();
    // The settings start with the default colour's number, so finding it again shows that the
    // cancelled choice was not written.
    EXPECT_EQ(user("FormBackColor").leadingNumber(), jobwindow::kDefaultBackColor);
    EXPECT_EQ(window->BackColor(), before);
    closeDialog(d);
}

TEST_F(UserOptions, WithoutAJobWindowTheColourIsStoredAndClosingSetsTheToolbar)
{
    frmUser* d = openDialog(false);
    d->chooseColour = [](const QColor&) { return std::optional<QColor>(QColor(1, 2, 3)); };
    d->CmdSetFormColor->click();
    closeDialog(d);
    EXPECT_EQ(user("FormBackColor").leadingNumber(), 1 + 2 * 256 + 3 * 65536);
    // The toolbar calls go to the link and need no job window; only the redraw does, so the
    // existing window records none.
    EXPECT_EQ(buttonCalls().size(), 20);
    EXPECT_TRUE(window->draws.isEmpty());
}

TEST_F(UserOptions, TheGraphAndUnitOptionsAreStoredAtOnce)
{
    frmUser* d = openDialog();
    d->OptGraphColor[1]->click();
    EXPECT_FALSE(user("printmultigraphcolor").boolValue());
    // Index 0 is Metric and index 1 is English. Choosing either has to clear the other.
    d->OptDefaultUnits[0]->click();
    EXPECT_EQ(user("units").toText(), "Metric");
    EXPECT_FALSE(d->OptDefaultUnits[1]->isChecked());
    d->OptDefaultUnits[1]->click();
    EXPECT_EQ(user("units").toText(), "English");
    EXPECT_FALSE(d->OptDefaultUnits[0]->isChecked());
    // Pressing the selected option again keeps it selected.
    d->OptDefaultUnits[1]->click();
    EXPECT_TRUE(d->OptDefaultUnits[1]->isChecked());
    closeDialog(d);
}

TEST_F(UserOptions, TheUserNameAndTheStartUpChoiceAreStoredWhenItCloses)
{
    frmUser* d = openDialog();
    d->Text1->setText("R. Amsel");
    d->ChkNewWorksheet->setChecked(false);
    closeDialog(d);
    EXPECT_EQ(user("username").toText(), "R. Amsel");
    EXPECT_FALSE(user("ShowNewWorksheet").boolValue());
}

struct UnitsCase {
    const char* stored; // nullptr: Null
    const char* after;
    bool metric;
};

class OpeningUnits : public UserOptions, public ::testing::WithParamInterface<UnitsCase> {};

TEST_P(OpeningUnits, OpeningAndClosingStoresMetricOrEnglish)
{
    const UnitsCase& c = GetParam();
    // The graph colour is set to Null in each case, so the same opening also shows what the dialog
    // makes of an unset Boolean.
    execSettings("UPDATE user SET units = ?, printmultigraphcolor = NULL",
                 {c.stored ? Value(c.stored) : Value::null()});
    frmUser* d = openDialog();
    EXPECT_EQ(d->OptDefaultUnits[0]->isChecked(), c.metric);
    EXPECT_EQ(d->OptDefaultUnits[1]->isChecked(), !c.metric);
    // Checked before closing as well: opening alone already writes the normalised unit, for
    // example METRIC becomes Metric and Null becomes English.
    EXPECT_EQ(user("units").toText(), c.after);
    EXPECT_TRUE(d->OptGraphColor[1]->isChecked());
    EXPECT_TRUE(user("printmultigraphcolor").isBool());
    closeDialog(d);
    EXPECT_EQ(user("units").toText(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpeningUnits,
                         ::testing::Values(UnitsCase{"Metric", "Metric", true}, UnitsCase{"English", "English", false},
                                           UnitsCase{"METRIC", "Metric", true}, UnitsCase{"metric", "Metric", true},
                                           UnitsCase{nullptr, "English", false}, UnitsCase{"", "English", false}),
                         namedBy([](const UnitsCase& c) { return caseName(c.stored ? c.stored : "Null", "stored"); }));

TEST_F(UserOptions, HelpShowsTheUserOptionsTopic)
{
    frmUser* d = openDialog();
    d->CmdHelp->click();
    ASSERT_EQ(services.help.calls.size(), 1);
    EXPECT_TRUE(services.help.calls[0].endsWith("anchor.hlp:User Options"));
    closeDialog(d);
}

// The job window's own colour, at its activation.
TEST_F(UserOptions, AJobWindowTakesTheStoredColourAsItsNumberAndTheDefaultForNull)
{
    execSettings("UPDATE user SET FormBackColor = ?", {Value(std::int64_t(255))});
    // The SQL went straight to the file, so the window's own recordset has to be read again before
    // the activation can see the new number.
    window->User.refresh();
    jobwindow::Form_Activate(*window);
    EXPECT_EQ(window->BackColor(), 255);
    // 255 fills only the lowest byte, which is red.
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(255, 0, 0));

    execSettings("UPDATE user SET FormBackColor = NULL");
    window->User.refresh();
    jobwindow::Form_Activate(*window);
    EXPECT_EQ(window->BackColor(), jobwindow::kDefaultBackColor);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(224, 224, 224));
}

} // namespace

namespace {

TEST_F(UserOptions, EscapeClosesTheDialogAndStoresTheToolbarChoice)
{
    frmUser* d = openDialog();
    // A QPointer turns null when its object is destroyed, so the check below tells a deleted
    // dialog from one that is merely hidden.
    QPointer<frmUser> alive(d);
    d->CmdHideAll->click();
    QTest::keyClick(d, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(user("showinfoicon").boolValue());
    EXPECT_EQ(buttonCalls().size(), 20);
}

} // namespace
