// The job window's activation and its Add Anchor command, on a real job window offscreen with a
// recording main window.
#include "graphicfixture.h"

#include "data/userpreferences.h"
#include "jobwindow/activation.h"
#include "jobwindow/addanchor.h"
#include "jobwindow/frmdocument.h"
#include "jobwindow/mainwindowlink.h"
#include "jobwindow/redraw.h"
#include "platform/testdoubles.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::jobwindow;

namespace {

// Holds a real job file, a settings database and one job window that reports to a recording link
// instead of a main window. Tests usually edit the files first, then call open() and
// Form_Activate, and check the window, the recorded calls or the stored rows. The window is
// declared last and so destroyed first, while the link it points to and the folder holding its
// databases still exist.
class JobWindowFixture : public ::testing::Test {
protected:
    // The application has to exist before any widget is created, so it comes ahead of every window
    // a test opens.
    void SetUp() override
    {
        graphictest::ensureApplication();
        jobPath = folder.makeJob(QStringLiteral("activated"));
    }
    // Binds the window but does not activate it, so tests can act on the state in between. A
    // second call replaces the window: the new one is constructed before the old one is destroyed.
    void open()
    {
        window = std::make_unique<frmdocument>(&link);
        window->bindJob(jobPath, folder.settingsDatabase());
    }
    // Writes to the job file directly, behind the window's back. Use it before open(), or requery
    // the recordset afterwards, for the window to see the change.
    void execJob(const QString& sql, const std::vector<Value>& params = {})
    {
        dorvik::testing::execOnFile(jobPath, sql, params);
    }
    void execSettings(const QString& sql, const std::vector<Value>& params = {})
    {
        dorvik::testing::execOnFile(folder.settingsDatabase(), sql, params);
    }
    // Reads the file rather than the window's recordset, so it shows what was really saved. Slots
    // count from 1 and rows from 0, so slot 2 is row 1.
    Value storedAnchor(int slot, const char* field)
    {
        return dorvik::testing::storedField(jobPath, QStringLiteral("Anchors"), QString::fromLatin1(field), slot - 1);
    }
    // Compares the whole recorded text, arguments included: "setMnuViewMetric:0" does not match
    // "setMnuViewMetric:1".
    bool called(const QString& call) const { return link.calls.contains(call); }
    int labelCount() const { return window->picture.labelNames().size(); }

    dorvik::testing::TempProgramFolder folder;
    platform::ScopedTestServices services;
    RecordingMainWindowLink link;
    QString jobPath;
    std::unique_ptr<frmdocument> window;
};

} // namespace

TEST_F(JobWindowFixture, FirstActivationCompletesTheSetUp)
{
    open();
    ASSERT_TRUE(Form_Activate(*window));
    EXPECT_TRUE(graphic::hasRuntimeLabels(window->picture));
    EXPECT_EQ(window->picture.labelNames().filter(QStringLiteral("depthfrom")).size(), 120);
    // depthshown 75 at 80 twips per foot: 9360 twips, raised to 10000.
    EXPECT_DOUBLE_EQ(window->Height(), 10000);
    EXPECT_FLOAT_EQ(window->maxac, 250);
    // The left edge at 420 twips plus the 6396 twips of a new job: 420 + 6396 = 6816.
    EXPECT_FLOAT_EQ(window->Graphicright, 6816); // the rulers set it from the job's width
    EXPECT_EQ(window->picture.label(QStringLiteral("LblMetric")).caption, "US units");
    EXPECT_TRUE(called(QStringLiteral("setMnuViewMetric:0")));
    EXPECT_TRUE(called(QStringLiteral("setButtonPressed:tension:1")));
    EXPECT_TRUE(called(QStringLiteral("setButtonVisible:File Properties:1")));
    EXPECT_FALSE(link.calls.filter(QStringLiteral("setButtonVisible:Profile")).size());
    // The rulers are numbered and the results are stale.
    EXPECT_TRUE(window->picture.label(QStringLiteral("depthhorizontal5")).visible);
    EXPECT_EQ(window->DbgPlates->textColor(), QColor(255, 0, 0));
    // The current anchor was drawn with its status text.
    EXPECT_TRUE(window->picture.line(QStringLiteral("LnAnchor"), 0).visible);
    EXPECT_TRUE(link.statusText.startsWith(QStringLiteral("Anchor # 1")));
    // "ALL": the result grid shown, and the profile command stepped the state.
    EXPECT_FALSE(window->DbgPlates->isHidden());
    EXPECT_TRUE(called(QStringLiteral("mnuShowProfile_click")));
}

TEST_F(JobWindowFixture, DeepJobGetsItsHeightAndALaterActivationOnlyResetsTheSharedState)
{
    execJob(QStringLiteral("UPDATE JobInfo SET depthshown = ?"), {150.0});
    open();
    Form_Activate(*window);
    // 12000 + 3360 = 15360 twips. This is above the 10000 minimum, so the computed height is kept
    // as it is.
    EXPECT_DOUBLE_EQ(window->Height(), 80 * 150 + 1560 + 1800);

    const int labels = labelCount();
    // A height that no calculation here gives. If the second activation ran the first-time set-up
    // again, it would be overwritten.
    window->setHeight(12345);
    // Drops the calls of the first activation, which include mnuShowProfile_click; otherwise the
    // check that it is not called again could not hold.
    link.calls.clear();
    auto& info = window->JobInfo.recordset();
    info.moveFirst();
    // Changed through the window's own recordset, so the next activation finds the new units
    // without reopening the job.
    info.setAndUpdate(QStringLiteral("units"), QStringLiteral("Metric"));
    Form_Activate(*window);
    EXPECT_DOUBLE_EQ(window->Height(), 12345);
    EXPECT_EQ(labelCount(), labels);
    EXPECT_FALSE(called(QStringLiteral("mnuShowProfile_click")));
    EXPECT_EQ(window->picture.label(QStringLiteral("LblMetric")).caption, "Metric");
    EXPECT_TRUE(called(QStringLiteral("setMnuViewMetric:1")));
}

TEST_F(JobWindowFixture, SoilNailJobShowsTheDatumXAndDisablesWhatAWallCannotUse)
{
    execJob(QStringLiteral("UPDATE JobInfo SET anchortype = ?"), {QStringLiteral("soilnail")});
    open();
    Form_Activate(*window);
    EXPECT_FALSE(window->istieback);
    // The ground line moves down by 30 ft at 80 twips per foot to leave room above it: 1560 + 2400
    // = 3960.
    EXPECT_FLOAT_EQ(window->Graphiczero, 1560 + 80 * 30);
    EXPECT_FALSE(window->TxtDatumX->isHidden());
    EXPECT_EQ(window->picture.label(QStringLiteral("LblDatumDepth")).caption, "Datum Depth/Horz:");
    for (const char* key : {"Anchor Family", "friction", "shotgun"})
        EXPECT_TRUE(called(QStringLiteral("setButtonEnabled:%1:0").arg(QString::fromLatin1(key)))) << key;
    EXPECT_TRUE(called(QStringLiteral("setMenuEnabled:MnuShotgun:0")));
}

TEST_F(JobWindowFixture, DeveloperNameInSmallLettersShowsThePlateOptions)
{
    execJob(QStringLiteral("UPDATE JobInfo SET JobName = ?"), {QStringLiteral("quintor")});
    open();
    Form_Activate(*window);
    EXPECT_TRUE(called(QStringLiteral("showMNUVIEWOPTIONS")));
}

TEST_F(JobWindowFixture, SoilDisplayStateHidesTheResultGridAndShowsTheSoilGrids)
{
    // Has to be stored before open(), because the first activation picks the display from it.
    execSettings(QStringLiteral("UPDATE user SET displaystate = ?"), {QStringLiteral("SOIL")});
    open();
    Form_Activate(*window);
    EXPECT_TRUE(window->DbgPlates->isHidden());
    EXPECT_TRUE(called(QStringLiteral("setButtonPressed:showtable:0")));
    EXPECT_TRUE(called(QStringLiteral("mnuShowProfile_click")));
    // The profile command steps "NONE" back to "SOIL"; the recording main window does not, and the
    // activation puts the stored state back itself: starting never changes it.
    auto& user = window->User.recordset();
    user.moveFirst();
    EXPECT_EQ(user.field(QStringLiteral("displaystate")).toText(), "SOIL");
    // Reads the settings file as well, since the recordset checked above could hold a value that
    // was never written back.
    EXPECT_EQ(dorvik::testing::storedField(folder.settingsDatabase(), QStringLiteral("user"),
                                           QStringLiteral("displaystate"))
                  .toText(),
              "SOIL");
}

TEST_F(JobWindowFixture, WindowWithoutSettingsClosesItself)
{
    // Built by hand because open() would bind a job and its settings. The window is shown first,
    // so that finding it invisible afterwards proves it was closed.
    window = std::make_unique<frmdocument>(&link);
    window->show();
    window->User.setDatabaseName(folder.settingsDatabase());
    window->User.refresh();
    window->Settings.setDatabaseName(QString());
    EXPECT_FALSE(Form_Activate(*window));
    EXPECT_FALSE(window->isVisible());
}

// --- Add Anchor ------------------------------------------------------------------------------------

TEST_F(JobWindowFixture, AddAnchorCopiesTheLastAnchorInUseIntoTheFirstFreeSlot)
{
    // Gives slot 5 values that differ from slot 1's, so the copy reveals which of the two anchors
    // served as template. Slots 2 to 4 stay free between them.
    execJob(QStringLiteral("UPDATE Anchors SET extensionlength = ?, installangle = ?, datumdepth = ?, anchorfamily = ?,"
                           " leadconfiguration = ?, leadconfigurex = ?, cpwidth1 = ?, discwidth1 = ?, method = ?,"
                           " calculate = ?, datumx = ? WHERE anchornumber = 5"),
            {25.0, 45.0, 4.0, 2, 2, 0, 8.0, 6.0, QStringLiteral("2"), QStringLiteral("2"), 7.0});
    open();
    Form_Activate(*window);
    ImbAnchorBox_Click(*window);
    // Anchors 1 and 5 are in use: slot 2 gets anchor 5's values, its own number and datum x.
    EXPECT_DOUBLE_EQ(storedAnchor(2, "extensionlength").leadingNumber(), 25);
    EXPECT_DOUBLE_EQ(storedAnchor(2, "installangle").leadingNumber(), 45);
    EXPECT_DOUBLE_EQ(storedAnchor(2, "datumdepth").leadingNumber(), 4);
    EXPECT_DOUBLE_EQ(storedAnchor(2, "anchorfamily").leadingNumber(), 2);
    EXPECT_DOUBLE_EQ(storedAnchor(2, "cpwidth1").leadingNumber(), 8);
    EXPECT_EQ(storedAnchor(2, "method").toText(), "2");
    EXPECT_DOUBLE_EQ(storedAnchor(2, "anchornumber").leadingNumber(), 2);
    // Slot 5 has a datum x of 7, so 0 here shows that this field is left out of the copy.
    EXPECT_DOUBLE_EQ(storedAnchor(2, "datumx").leadingNumber(), 0);
    // Row 1 is slot 2: the new anchor becomes the current one.
    EXPECT_EQ(window->Anchors.recordset().absolutePosition(), 1);
    // Drawn in its slot, with its status text, and the results are stale.
    EXPECT_TRUE(window->picture.line(QStringLiteral("LnAnchor"), 1).visible);
    // Screen controls are indexed from 0 like the rows, so index 1 belongs to slot 2.
    EXPECT_FALSE(window->CmdTA[1]->isHidden());
    EXPECT_TRUE(link.statusText.startsWith(QStringLiteral("Anchor # 2")));
    EXPECT_EQ(window->DbgPlates->textColor(), QColor(255, 0, 0));
    EXPECT_FALSE(window->picture.image(QStringLiteral("ImgAnchorMove")).visible);
}

TEST_F(JobWindowFixture, ThreeAnchorsOfDifferentKindsDrawnAndAFourthAdded)
{
    // The type decides where the ground line lies and where a new anchor is placed, so it is set
    // before the window opens.
    execJob(QStringLiteral("UPDATE JobInfo SET anchortype = ?"), {QStringLiteral("tieback")});
    execJob(QStringLiteral("UPDATE Anchors SET extensionlength = ?, installangle = ?, datumdepth = ?, datumx = ?,"
                           " leadconfiguration = ?, leadconfigurex = ? WHERE anchornumber = 1"),
            {30.0, 15.0, 2.0, 3.0, 2, 0});
    execJob(QStringLiteral("UPDATE Anchors SET extensionlength = ?, installangle = ?, datumdepth = ?, datumx = ?,"
                           " leadconfiguration = ?, cpwidth1 = ?, cpdistance1 = ? WHERE anchornumber = 2"),
            {25.0, 20.0, 6.0, 3.0, 6, 12.0, 6.0});
    execJob(QStringLiteral("UPDATE Anchors SET extensionlength = ?, installangle = ?, datumdepth = ?, datumx = ?,"
                           " leadconfiguration = ?, leadconfigurex = ?, calculate = ?, discwidth1 = ?,"
                           " discdistance1 = ? WHERE anchornumber = 3"),
            {20.0, 25.0, 10.0, 3.0, 0, 0, QStringLiteral("2"), 10.0, 4.0});
    open();
    Form_Activate(*window);
    window->drawsoils();
    window->drawanchors(false);
    // The ground line of a tieback job: 1560 + 2400 = 3960 twips. Depths below are added to it at
    // 80 twips per foot.
    const double gz = 1560 + 30 * 80;
    for (int slot = 0; slot < 3; ++slot) {
        const auto& l = window->picture.line(QStringLiteral("LnAnchor"), slot);
        EXPECT_TRUE(l.visible) << slot;
        // All three anchors have a datum x of 3 ft, so they start at 420 + 240 = 660 twips.
        EXPECT_DOUBLE_EQ(l.x1, 420 + 3 * 80) << slot;
    }
    // Slot 3 has a datum depth of 10 ft, which is 800 twips below the ground line.
    EXPECT_DOUBLE_EQ(window->picture.line(QStringLiteral("LnAnchor"), 2).y1, gz + 800);
    // Slot 2 has a datum depth of 6 ft, and 6 * 80 = 480.
    EXPECT_DOUBLE_EQ(window->twips(window->CmdTA[1]).top(), gz + 480);
    EXPECT_TRUE(window->picture.line(QStringLiteral("LnDisc"), 8).visible);   // slot 2, section 1
    EXPECT_TRUE(window->picture.line(QStringLiteral("LnAP"), 30).visible);    // slot 1's user helix

    ImbAnchorBox_Click(*window);
    // A tieback's new anchor stands 3 ft below the last one.
    EXPECT_DOUBLE_EQ(storedAnchor(4, "extensionlength").leadingNumber(), 20);
    // The last anchor in use is slot 3 at 10 ft, so the new one goes to 10 + 3 = 13 ft.
    EXPECT_DOUBLE_EQ(storedAnchor(4, "datumdepth").leadingNumber(), 13);
    EXPECT_TRUE(window->picture.line(QStringLiteral("LnAnchor"), 3).visible);
    // 3960 + 13 * 80 = 5000 twips, so the drawing uses the new depth and not the template's.
    EXPECT_DOUBLE_EQ(window->picture.line(QStringLiteral("LnAnchor"), 3).y1, gz + 13 * 80);
}

TEST_F(JobWindowFixture, AddAnchorWithEveryOrNoSlotInUse)
{
    execJob(QStringLiteral("UPDATE Anchors SET extensionlength = ?"), {12.0});
    open();
    Form_Activate(*window);
    // Starts on slot 5, so that ending on row 0 below shows the command moved the cursor even
    // though it added nothing.
    window->Anchors.recordset().setAbsolutePosition(4);
    ImbAnchorBox_Click(*window);
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_DOUBLE_EQ(storedAnchor(slot, "extensionlength").leadingNumber(), 12) << slot;
    EXPECT_EQ(window->Anchors.recordset().absolutePosition(), 0);
    EXPECT_EQ(window->DbgPlates->textColor(), QColor(255, 0, 0));

    // No anchor in use: slot 1 gets 10 ft at 90 degrees on the ground line and keeps its other fields.
    execJob(QStringLiteral("UPDATE Anchors SET extensionlength = ?, installangle = ?, datumdepth = ?"), {0.0, 30.0, 5.0});
    execJob(QStringLiteral("UPDATE Anchors SET method = ? WHERE anchornumber = 1"), {QStringLiteral("3")});
    // The updates above went straight to the file; without rereading, the walk would still see
    // eight anchors of 12 ft.
    window->Anchors.recordset().requery();
    // The return value is the zero-based row of the slot filled, so 0 means slot 1.
    EXPECT_EQ(addAnchorRecord(window->job), 0);
    EXPECT_DOUBLE_EQ(storedAnchor(1, "extensionlength").leadingNumber(), 10);
    EXPECT_DOUBLE_EQ(storedAnchor(1, "installangle").leadingNumber(), 90);
    EXPECT_DOUBLE_EQ(storedAnchor(1, "datumdepth").leadingNumber(), 0);
    EXPECT_EQ(storedAnchor(1, "method").toText(), "3");
}

TEST_F(JobWindowFixture, ShortAndNegativeLengthsInTheSlotWalk)
{
    // 0.5 counts as in use and is the template; a negative length is neither template nor free.
    execJob(QStringLiteral("UPDATE Anchors SET extensionlength = ? WHERE anchornumber = 1"), {-4.0});
    execJob(QStringLiteral("UPDATE Anchors SET extensionlength = ?, installangle = ? WHERE anchornumber = 2"), {0.5, 70.0});
    open();
    // Slot 1 at -4 is passed over and slot 2 at 0.5 is in use, which makes slot 3 the first free
    // one: row 2.
    EXPECT_EQ(addAnchorRecord(window->job), 2);
    EXPECT_DOUBLE_EQ(storedAnchor(3, "extensionlength").leadingNumber(), 0.5);
    EXPECT_DOUBLE_EQ(storedAnchor(3, "installangle").leadingNumber(), 70);
}

TEST_F(JobWindowFixture, AddAnchorSoundOnlyWithSoundEffects)
{
    struct Case { Value setting; bool plays; };
    // A null setting counts as off, just like false.
    for (const Case& c : {Case{true, true}, Case{false, false}, Case{Value::null(), false}}) {
        execSettings(QStringLiteral("UPDATE Settings SET soundeffects = ?"), {c.setting});
        // Empties every slot but the first, so each pass adds its anchor to slot 2 whatever the
        // pass before left behind.
        execJob(QStringLiteral("UPDATE Anchors SET extensionlength = ? WHERE anchornumber > 1"), {0.0});
        // The recorder outlives the loop's windows. Without clearing it, the sound of the first
        // pass would fail the two silent ones.
        services.sound.played.clear();
        open();
        ImbAnchorBox_Click(*window);
        if (c.plays)
            EXPECT_EQ(services.sound.played, QStringList{folder.path() + "/newanchor.wav"});
        else
            EXPECT_TRUE(services.sound.played.isEmpty());
    }
}

TEST_F(JobWindowFixture, AWindowWithoutAJobDrawsWithoutFailing)
{
    // No bindJob: the data controls have no database behind them, and drawing must cope with that.
    window = std::make_unique<frmdocument>(&link);
    EXPECT_NO_THROW(fullRedraw(*window));
    EXPECT_NO_THROW(window->drawanchors(true));
    // With no width to add, the right edge falls on the left edge at 420.
    EXPECT_FLOAT_EQ(window->Graphicright, 420); // no width stored: the column has none
}

// --- The anchor boxes and the status text follow the current anchor -------------------------------

class AnchorBoxesFollow : public JobWindowFixture {
protected:
    // Slots 1 to `inUse` hold anchors of 10 + slot ft.
    void anchorsInUse(int inUse)
    {
        // Slot 1 gets 11 ft, slot 2 gets 12 ft and so on up to 18. The lengths all differ, so the
        // text in the length box tells which anchor it shows.
        for (int slot = 1; slot <= inUse; ++slot)
            execJob(QStringLiteral("UPDATE Anchors SET extensionlength = ? WHERE anchornumber = ?"), {10.0 + slot, slot});
        open();
        Form_Activate(*window);
    }
    // The user's choice of an anchor: it becomes current and is drawn with its status text.
    void choose(int slot)
    {
        // Moves the cursor first, because drawanchors and the status text follow the current row.
        window->Anchors.recordset().setAbsolutePosition(slot - 1);
        window->drawanchors(true);
    }
    // Runs the pending events. The boxes and status text may catch up with the current anchor only
    // then, so tests call it before checking them.
    static void settle() { QCoreApplication::processEvents(); }
    double length(int slot) { return storedAnchor(slot, "extensionlength").leadingNumber(); }
    QString status() const { return window->picture.label(QStringLiteral("Lblstatus")).caption; }
};

TEST_F(AnchorBoxesFollow, AFullRedrawShowsAnchorOneAndATabThereChangesNothing)
{
    anchorsInUse(2);
    choose(2);
    window->refreshBoundBoxes();
    // Makes sure the box really shows slot 2 beforehand; otherwise finding "11" after the redraw
    // would prove nothing.
    ASSERT_EQ(window->TXTEL->text(), "12");
    fullRedraw(*window); // View > Refresh: the first anchor is current afterwards
    settle();
    EXPECT_EQ(window->TXTEL->text(), "11");
    EXPECT_TRUE(status().startsWith(QStringLiteral("Anchor # 1"))) << status().toStdString();
    EXPECT_EQ(link.statusText, status());
    // Leaving a box stores its text in an anchor. If the box still held slot 2's "12" while slot 1
    // was current, length 1 would become 12 here.
    window->TXTEL_LostFocus(); // clicking into the box and pressing Tab
    window->Txtia_lostfocus();
    EXPECT_DOUBLE_EQ(length(1), 11);
    EXPECT_DOUBLE_EQ(length(2), 12);
}

TEST_F(AnchorBoxesFollow, ATextTypedBeforeTheRedrawIsCommittedToItsOwnAnchor)
{
    anchorsInUse(2);
    choose(2);
    window->syncBoundControls(); // at once, without the event loop
    // Stays uncommitted: the redraw comes before the box loses focus, so the text has to survive
    // the move to anchor 1.
    window->TXTEL->setText(QStringLiteral("20"));
    fullRedraw(*window);
    settle();
    EXPECT_EQ(window->TXTEL->text(), "20"); // the typing is not lost to the redraw
    // The angle box was not edited, so it must agree with its field, whichever anchor that belongs
    // to.
    EXPECT_EQ(window->Txtia->text(), window->Txtia->fieldValue().toText());
    window->TXTEL_LostFocus();
    // Slot 1 was current after the redraw, yet the typed 20 must go to slot 2, where the typing
    // began.
    EXPECT_DOUBLE_EQ(length(1), 11);
    EXPECT_DOUBLE_EQ(length(2), 20);
    // The anchor written to is the one shown and drawn now.
    settle();
    EXPECT_EQ(window->Anchors.recordset().absolutePosition(), 1);
    EXPECT_TRUE(status().startsWith(QStringLiteral("Anchor # 2"))) << status().toStdString();
    EXPECT_EQ(window->TXTEL->text(), "20");
}

TEST_F(AnchorBoxesFollow, AddAnchorWithEverySlotInUseShowsTheAnchorItLeavesCurrent)
{
    anchorsInUse(8);
    choose(8);
    settle();
    ASSERT_TRUE(status().startsWith(QStringLiteral("Anchor # 8")));
    // Presses the real button instead of calling the handler, so the connection between the two is
    // covered as well.
    window->ImbAnchorBox->click();
    settle();
    EXPECT_EQ(window->Anchors.recordset().absolutePosition(), 0);
    // No slot was free, so slot 1 becomes current, and its 11 ft must replace slot 8's 18 in the
    // box.
    EXPECT_EQ(window->TXTEL->text(), "11");
    EXPECT_TRUE(status().startsWith(QStringLiteral("Anchor # 1"))) << status().toStdString();
    EXPECT_TRUE(status().endsWith(QStringLiteral("Length: 11"))) << status().toStdString();
    EXPECT_EQ(link.statusText, status());
}

TEST_F(JobWindowFixture, AnActivationAppliesThePreferencesStoredSinceByAnotherWindow)
{
    open();
    Form_Activate(*window);
    // Another job window's preferences: every icon hidden and another background colour.
    frmdocument other(&link);
    // Has its own job but shares the settings database, which is how its preferences can reach the
    // first window.
    other.bindJob(folder.makeJob(QStringLiteral("other")), folder.settingsDatabase());
    data::UserPreferences preferences(other.User);
    std::map<QString, bool> hidden;
    // The map holds whether a button is shown, so false hides it. Filling it from toolbarFlags()
    // covers each button in that list.
    for (const data::ToolbarFlag& flag : data::toolbarFlags())
        hidden[QString::fromLatin1(flag.buttonKey)] = false;
    preferences.setToolbarButtons(hidden);
    preferences.setFormBackColor(0x00FFFF00u);
    // Leaves only the calls of the next activation to be counted.
    link.calls.clear();
    Form_Activate(*window);
    const QStringList shown = link.calls.filter(QStringLiteral("setButtonVisible:"));
    // One call is expected for each of 18 buttons. Checking the count first matters, as the next
    // check would also pass if nothing had been called.
    EXPECT_EQ(shown.size(), 18);
    EXPECT_TRUE(shown.filter(QStringLiteral(":1")).isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
    // The colour was stored through the other window, so finding it here shows that activation
    // rereads the settings.
    EXPECT_EQ(window->BackColor(), 0x00FFFF00);
}
