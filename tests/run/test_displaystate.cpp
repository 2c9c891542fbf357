// The display state of the table and grids on a job window offscreen: what View > Table and
// View > Profile store after each stored state, which grids they show or hide, the toolbar buttons,
// the point grids by application type, and a settings database that refuses the new state.

#include "run/displaystate.h"

#include "jobwindow/jobwindowtesting.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::run;
using dorvik::testing::JobWindowTest;

namespace {

// Fixture whose helpers go round the window: they write the state and type with plain SQL and read
// the state back through a data control of their own, so a test compares what is really stored,
// not what the window holds in memory.
class DisplayState : public JobWindowTest {
protected:
    // The state is bound as a parameter, so Null can be stored as well as text. There is no WHERE
    // clause: every user row gets the value, so the first row that storedState() reads has it too.
    void storeState(const Value& state)
    {
        execSettings(QStringLiteral("UPDATE user SET displaystate = ?"), {state});
    }
    // Opens the settings database afresh on each call, so a toggle that changed only the window's
    // own User recordset would not pass.
    Value storedState()
    {
        data::DataControl user(QStringLiteral("user"));
        user.setDatabaseName(folder.settingsDatabase());
        user.refresh();
        user.recordset().moveFirst();
        return user.recordset().field(QStringLiteral("displaystate"));
    }
    // The SQL update goes past the window's JobInfo control; the refresh makes the window read the
    // new type before a toggle asks for it.
    void setType(const char* type)
    {
        execJob(QStringLiteral("UPDATE JobInfo SET anchortype = ?"), {QString::fromLatin1(type)});
        window->JobInfo.refresh();
    }
    // Uses isHidden() because isVisible() is false for every child of a window that is not shown,
    // and several tests never show theirs.
    bool shown(QWidget* grid) const { return !grid->isHidden(); }
    bool noteShown(const char* name) { return window->picture.label(QString::fromLatin1(name)).visible; }
    bool pressed(const char* key) const { return link.buttonPressed(QString::fromLatin1(key)); }
    // Looks for the exact recorded call, for example "setButtonPressed:showtable:0" for off. Calls
    // from earlier steps would match too, so clear link.calls before the toggle under test.
    bool calledPressed(const char* key, bool on) const
    {
        return link.calls.contains(QStringLiteral("setButtonPressed:%1:%2").arg(QString::fromLatin1(key)).arg(int(on)));
    }
};

// One stored state and the outcome of each toggle applied to it separately, not one after the
// other. From "TABLE", the table toggle stores "NONE" and hides the result grid, while the profile
// toggle stores "ALL" and shows the soil grids.
struct Transition {
    Value stored;
    const char* afterTable;
    bool tableShown;
    const char* afterProfile;
    bool soilShown;
};

// Each toggle flips its own half of the stored state; anything it does not recognise counts as "ALL".
const Transition kTransitions[] = {
    {Value("ALL"), "SOIL", false, "TABLE", false},
    {Value("TABLE"), "NONE", false, "ALL", true},
    {Value("SOIL"), "ALL", true, "NONE", false},
    {Value("NONE"), "TABLE", true, "SOIL", true},
    {Value::null(), "ALL", true, "ALL", true},
    {Value(""), "ALL", true, "ALL", true},
    {Value("all"), "ALL", true, "ALL", true},       // case-sensitive
    {Value("ALLX"), "SOIL", false, "TABLE", false}, // recognised by its beginning
    {Value("TABLES"), "NONE", false, "ALL", true},
    {Value("TABL"), "ALL", true, "ALL", true},
};

// Null and the empty string are separate rows in the table, so the trace has to print them
// differently.
QString describe(const Value& v) { return v.isNull() ? QStringLiteral("Null") : QStringLiteral("\"%1\"").arg(v.toText()); }

} // namespace

TEST_F(DisplayState, TableToggleStoresTheNextStateAndShowsOnlyTheResultGrid)
{
    for (const Transition& t : kTransitions) {
        SCOPED_TRACE(describe(t.stored).toStdString());
        storeState(t.stored);
        // The grid starts in the opposite of the expected visibility, so a toggle that leaves it
        // alone fails the row.
        window->DbgPlates->setVisible(!t.tableShown);
        window->DbgSoil->show();
        window->draws.clear();
        // Without clearing, a call recorded for an earlier row could satisfy calledPressed() for
        // this one.
        link.calls.clear();

        MnuViewTable_Click(window.get());

        EXPECT_EQ(storedState().toText(), t.afterTable);
        EXPECT_EQ(shown(window->DbgPlates), t.tableShown);
        EXPECT_TRUE(calledPressed("showtable", t.tableShown));
        // The soil half is left alone, and nothing is redrawn.
        EXPECT_TRUE(shown(window->DbgSoil));
        EXPECT_TRUE(link.calls.filter(QStringLiteral("Profile")).isEmpty());
        EXPECT_TRUE(window->draws.isEmpty());
    }
}

TEST_F(DisplayState, ProfileToggleStoresTheNextStateAndShowsOrHidesTheSoilGrids)
{
    // With "tieback" both point grids come with the soil grid, so all three can be checked against
    // the one soilShown flag.
    setType("tieback");
    for (const Transition& t : kTransitions) {
        SCOPED_TRACE(describe(t.stored).toStdString());
        storeState(t.stored);
        // The casts give the braced list a single element type.
        for (QWidget* grid : {static_cast<QWidget*>(window->DbgSoil), static_cast<QWidget*>(window->DbgProfiles),
                              static_cast<QWidget*>(window->DBGfaults)})
            grid->setVisible(!t.soilShown);
        window->picture.label(QStringLiteral("Lbldbgsoil")).visible = !t.soilShown;
        // Starts visible in every row because it is expected to be hidden whichever way the toggle
        // goes.
        window->picture.label(QStringLiteral("lBLDBGMIXED")).visible = true;
        window->DbgPlates->show();
        window->draws.clear();
        link.calls.clear();

        mnuShowProfile_click(window.get());

        EXPECT_EQ(storedState().toText(), t.afterProfile);
        EXPECT_EQ(shown(window->DbgSoil), t.soilShown);
        EXPECT_EQ(shown(window->DbgProfiles), t.soilShown);
        EXPECT_EQ(shown(window->DBGfaults), t.soilShown);
        EXPECT_EQ(noteShown("Lbldbgsoil"), t.soilShown);
        EXPECT_FALSE(noteShown("lBLDBGMIXED"));
        EXPECT_EQ(pressed("Profile"), t.soilShown);
        // What the grids covered is drawn again when they go; the result grid is left alone.
        EXPECT_EQ(window->draws, t.soilShown ? QStringList() : QStringList({"drawsoils", "drawprofile", "drawFaults"}));
        EXPECT_TRUE(shown(window->DbgPlates));
        EXPECT_TRUE(link.calls.filter(QStringLiteral("showtable")).isEmpty());
    }
}

// The second toggle starts from what the first one stored: "ALL" becomes "SOIL" with the result
// grid hidden, then "ALL" again with it shown.
TEST_F(DisplayState, TwoTableTogglesComeBackToWhereTheyStarted)
{
    storeState(Value("ALL"));
    MnuViewTable_Click(window.get());
    EXPECT_TRUE(window->DbgPlates->isHidden());
    MnuViewTable_Click(window.get());
    EXPECT_EQ(storedState().toText(), "ALL");
    EXPECT_FALSE(window->DbgPlates->isHidden());
    EXPECT_TRUE(pressed("showtable"));
}

TEST_F(DisplayState, PointGridsComeWithTheSoilGridByExactApplicationType)
{
    struct Case {
        const char* type;
        bool profiles;
        bool faults;
    };
    const Case cases[] = {{"tension", false, false},  {"compression", false, false}, {"soilnail", true, false},
                          {"tieback", true, true},    {"Tieback", false, false},     {"TIEBACK", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        setType(c.type);
        // The previous case left "SOIL" stored, from which the toggle would hide the soil grid;
        // "NONE" makes each case a switch to shown.
        storeState(Value("NONE"));
        // A case such as "tieback" leaves both point grids shown, so they are hidden again before
        // the next type is judged.
        window->DbgProfiles->hide();
        window->DBGfaults->hide();
        mnuShowProfile_click(window.get());
        EXPECT_FALSE(window->DbgSoil->isHidden());
        EXPECT_EQ(!window->DbgProfiles->isHidden(), c.profiles);
        EXPECT_EQ(!window->DBGfaults->isHidden(), c.faults);
    }
}

TEST_F(DisplayState, ShownSoilGridTakesTheInputFocus)
{
    window->show();
    window->TxtJobname->setFocus();
    storeState(Value("NONE"));
    mnuShowProfile_click(window.get());
    // Asks the window for its own focus child, which does not depend on the window being the
    // active one.
    EXPECT_EQ(window->focusWidget(), window->DbgSoil);
}

TEST_F(DisplayState, AToggleReadsTheStateAnotherWindowStored)
{
    // This window read the user row when it opened; the other window's toggle is what counts.
    storeState(Value("SOIL"));
    // storeState() did not refresh window->User, so the new value has to be read from the database
    // during the toggle.
    MnuViewTable_Click(window.get());
    EXPECT_EQ(storedState().toText(), "ALL");
}

// Both toggles must return before touching the row. If both ran, "SOIL" would become "ALL" and
// then "TABLE"; the profile toggle alone would leave "NONE".
TEST_F(DisplayState, WithoutAJobWindowNothingChanges)
{
    storeState(Value("SOIL"));
    MnuViewTable_Click(nullptr);
    mnuShowProfile_click(nullptr);
    EXPECT_EQ(storedState().toText(), "SOIL");
}

TEST_F(DisplayState, RefusedStateIsReportedAndTheGridsStayAsTheyAre)
{
    storeState(Value("ALL"));
    // A settings database this window may only read.
    window->User.setReadOnly(true);
    window->User.refresh();
    // Both grids are shown, as "ALL" says, so either toggle would visibly hide one if it went on
    // after the refused write.
    window->DbgPlates->show();
    window->DbgSoil->show();
    link.calls.clear();

    MnuViewTable_Click(window.get());
    mnuShowProfile_click(window.get());

    EXPECT_EQ(storedState().toText(), "ALL");
    EXPECT_FALSE(window->DbgPlates->isHidden());
    EXPECT_FALSE(window->DbgSoil->isHidden());
    EXPECT_TRUE(link.calls.filter(QStringLiteral("setButtonPressed")).isEmpty());
    // One message for each toggle. The assertion stops the test before at(0) could index an empty
    // list.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages().at(0).startsWith("The display of the table and grids could not be stored"))
        << messages().at(0).toStdString();
    // The refused write must not leave the recordset in the middle of an edit.
    EXPECT_FALSE(window->User.recordset().editing());
}

TEST_F(DisplayState, HidingTheFocusedSoilGridHandsTheFocusOnAndOpensNoTypeList)
{
    window->show();
    QApplication::processEvents();
    storeState(Value("NONE"));
    mnuShowProfile_click(window.get());
    QApplication::processEvents();
    // The application's focus widget exists only in an active window, hence the show and the event
    // processing above. Without this focus the hiding below would not exercise the hand-over.
    ASSERT_EQ(QApplication::focusWidget(), window->DbgSoil);
    const int column = window->DbgSoil->currentColumn();

    mnuShowProfile_click(window.get());
    QApplication::processEvents();

    // Losing the focus must neither move the current cell nor open the list of soil types.
    EXPECT_EQ(window->DbgSoil->currentColumn(), column);
    EXPECT_TRUE(window->LstSoils->isHidden());
    EXPECT_NE(QApplication::focusWidget(), window->DbgSoil);
}

// Turning the soil grids off takes the focus from the soil grid. It must not land on an anchor button,
// whose focus selects its anchor: the anchor the window shows (its graph, status line and boxes) stays
// the current one, in every type of job and whichever grid had the focus.
TEST_F(DisplayState, HidingTheSoilGridsKeepsTheCurrentAnchor)
{
    for (const char* type : {"tieback", "tension", "soilnail"}) {
        SCOPED_TRACE(type);
        setType(type);
        data::Recordset& anchors = window->job.anchors();
        anchors.moveFirst();
        anchors.setAbsolutePosition(1);
        anchors.setAndUpdate("extensionlength", 12);
        window->drawing = true;
        window->drawanchors(false);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        window->CmdTA[1]->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        // Focusing the button selects its anchor. This confirms the starting position, so a later
        // change can only come from the grids or toggles.
        ASSERT_EQ(anchors.absolutePosition(), 1);
        const QString status = window->picture.label("Lblstatus").caption;

        // From "TABLE" the profile toggle stores "ALL", and the next one goes back to "TABLE",
        // which is what each pass checks after switching off.
        storeState(Value("TABLE"));
        mnuShowProfile_click(window.get());
        QApplication::processEvents();
        for (QWidget* grid : {static_cast<QWidget*>(window->DbgSoil), static_cast<QWidget*>(window->DbgProfiles),
                              static_cast<QWidget*>(window->DBGfaults)}) {
            // Which point grids are shown depends on the type: "tension" leaves only the soil grid
            // to try, "soilnail" adds DbgProfiles, "tieback" adds DBGfaults as well.
            if (grid->isHidden())
                continue;
            grid->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            ASSERT_EQ(anchors.absolutePosition(), 1);
            mnuShowProfile_click(window.get()); // off
            QApplication::processEvents();
            EXPECT_EQ(anchors.absolutePosition(), 1) << grid->objectName().toStdString();
            EXPECT_EQ(window->picture.label("Lblstatus").caption, status);
            EXPECT_EQ(storedState().toText(), "TABLE");
            // The grids must be back before the next one in the list can take the focus; left off,
            // the remaining grids would be skipped as hidden.
            mnuShowProfile_click(window.get()); // on again
            QApplication::processEvents();
        }
        mnuShowProfile_click(window.get()); // off
    }
}
