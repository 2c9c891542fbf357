// The main window's menu tree and toolbar as the user meets them: captions, shortcuts, starting check
// marks, visibility, keys and tips.
#include "mainwindow_support.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

// Checks the main window's menus, toolbar, job-window link and status panel as a user or a job
// window meets them. Item and MenuCase spell out the expected menu tree, which the menu test walks
// by position beside the live menus; the toolbar test does the same with a table of its own. The
// remaining tests trigger buttons or call the link, then read the result back from the window or
// from the fixture's command log. Each test builds a fresh MainWindowFixture, because several of
// them change marks, visibility and enabled states that the tables expect in their starting form.
struct Item {
    const char* name;    // "-" separator, "" item with an empty caption and no name
    // Holds the raw text with its "&" mnemonic markers, since QAction::text() returns them too.
    const char* caption;
    // Written as QKeySequence::toString() gives it, for instance "Ctrl+N"; "" means the item has
    // no shortcut.
    const char* shortcut;
    // QAction reports false for an item that cannot be checked, so false here does not tell a
    // clear mark from no mark at all.
    bool checked;
    // Doubles as the expected enabled state, so the table cannot describe an item that is shown
    // but greyed out.
    bool visible;
};

// One top-level menu. The order of items is the order on screen, and separators and empty items
// take a place like the others.
struct MenuCase {
    const char* caption;
    std::vector<Item> items;
};

// Names are compared with their case, so "mnufileopen" and "mnuFileNew" must stay spelled as here.
// The items mnufileopen1 to mnufileopen4 start without a caption but have names, which lets the
// window find them and fill them in later. Just two rows start hidden: the separator above E&xit
// and MNUVIEWOPTIONS.
const std::vector<MenuCase> kMenus = {
    {"&File",
     {{"mnuFileNew", "&New", "Ctrl+N", false, true},
      {"mnufileopen", "&Open...", "Ctrl+O", false, true},
      {"mnuFileClose", "&Close", "", false, true},
      {"-", "", "", false, true},
      {"mnuFileSave", "&Save", "", false, true},
      {"mnuFileSaveAs", "Save &As...", "", false, true},
      {"mnuFileDelete", "Delete ...", "", false, true},
      {"-", "", "", false, true},
      {"mnuCustomize", "Customize", "", false, true},
      {"mnuFilePageSetup", "Page Set&up...", "", false, true},
      {"mnuFilePrint", "&Print Tables", "", false, true},
      {"mnuFilePrintForm", "Print Screen", "", false, true},
      {"mnuFilePrintGraph", "Print &Graph", "", false, true},
      {"mnuFilePrintMultiGraph", "Print Multi-Graph", "", false, true},
      {"mnufilePreview", "Summary Pre&view", "", false, true},
      {"-", "", "", false, true},
      {"mnufileopen1", "", "", false, true},
      {"mnufileopen2", "", "", false, true},
      {"mnufileopen3", "", "", false, true},
      {"mnufileopen4", "", "", false, true},
      {"", "", "", false, true},
      {"-", "", "", false, false},
      {"mnuFileExit", "E&xit", "", false, true}}},
    {"&View",
     {{"mnuZoom", "&Zoom", "", false, true},
      {"MnuShowProfile", "&Profile", "", false, true},
      {"MnuViewTable", "&Table", "", false, true},
      {"MnuViewGraph", "&Graph", "", true, true},
      {"MnuViewGraphall", "Multi-Graph", "", false, true},
      {"mnuviewOutputGrid", "Output Grid &Lines", "", false, true},
      {"mnuviewgridlines", "Soil Grid Lines", "", false, true},
      {"MnuViewMetric", "&Metric", "", false, true},
      {"", "", "", false, true},
      {"mnuViewToolbar", "Toolbar", "", true, true},
      {"mnuViewStatusBar", "Status Bar", "", true, true},
      {"-", "", "", false, true},
      {"mnuViewRefresh", "&Refresh", "", false, true}}},
    {"&Applications",
     {{"mnuFileProperties", "&Info", "", false, true},
      {"MnuAnchorFamily", "&Product Series", "", false, true},
      {"mnucompression", "&Compression", "", false, true},
      {"mnuTension", "&Tension", "", false, true},
      {"mnuTieback", "&Tieback", "", false, true},
      {"mnuSoilnail", "&Kestrane", "", false, true},
      {"", "", "", false, true},
      {"MnuRun2", "&Calculate", "", false, true},
      {"MnuShotgun", "&Shotgun", "", false, true},
      {"MnuUserLoad", "&User Load", "", false, true}}},
    {"&Window",
     {{"mnuWindowCascade", "&Cascade", "", false, true},
      {"mnuWindowTileHorizontal", "Tile &Horizontal", "", false, true},
      {"mnuWindowTileVertical", "Tile &Vertical", "", false, true}}},
    {"&Help",
     {{"mnuHelpContents", "&Contents", "", false, true},
      {"mnuHelpSearchForHelpOn", "&Search For Help On...", "", false, true},
      {"-", "", "", false, true},
      {"mnuviewwebbrowser(1)", "http://www.quorlex.example", "", false, true},
      {"mnuviewwebbrowser(2)", "http://www.dorvik.example", "", false, true},
      {"MNUVIEWOPTIONS", "PLATE OPTIONS", "", false, false},
      {"mnuHelpAbout", "&About ", "", false, true}}},
};

} // namespace

// Compares position by position, so an item added, dropped or moved in the window needs the same
// change in kMenus.
TEST(MenuTree, CaptionsShortcutsAndStartingStatesAreExact)
{
    MainWindowFixture f;
    const auto menus = f.main->menus();
    // An ASSERT, not an EXPECT: with fewer menus than expected the loop would index past the end
    // of the list.
    ASSERT_EQ(menus.size(), qsizetype(kMenus.size()));
    for (size_t m = 0; m < kMenus.size(); ++m) {
        SCOPED_TRACE(kMenus[m].caption);
        EXPECT_EQ(menus[qsizetype(m)]->title(), QString::fromUtf8(kMenus[m].caption));
        const auto actions = menus[qsizetype(m)]->actions();
        // Stops for the same reason as the check on the number of menus, and the trace set above
        // names the menu at fault.
        ASSERT_EQ(actions.size(), qsizetype(kMenus[m].items.size()));
        for (size_t i = 0; i < kMenus[m].items.size(); ++i) {
            const Item& want = kMenus[m].items[i];
            const QAction* a = actions[qsizetype(i)];
            SCOPED_TRACE(i);
            // Wrapping in QString compares the text; two const char pointers compared with ==
            // would compare addresses.
            if (QString(want.name) == "-") {
                // For a separator the caption, shortcut and mark columns are ignored; its
                // visibility is still checked after the branch.
                EXPECT_TRUE(a->isSeparator());
            } else {
                EXPECT_FALSE(a->isSeparator());
                EXPECT_EQ(a->objectName(), QString(want.name));
                EXPECT_EQ(a->text(), QString::fromUtf8(want.caption));
                EXPECT_EQ(a->shortcut().toString(), QString(want.shortcut));
                EXPECT_EQ(a->isChecked(), want.checked);
                EXPECT_EQ(a->isEnabled(), want.visible); // a hidden item cannot be chosen
                // The File, View and Applications menus each hold an unnamed item, so an empty
                // name identifies nothing and is not looked up.
                if (*want.name) {
                    EXPECT_EQ(f.main->menuItem(want.name), a);
                }
            }
            EXPECT_EQ(a->isVisible(), want.visible);
        }
    }
    EXPECT_EQ(f.main->menuItem("nosuchitem"), nullptr);
}

TEST(Toolbar, TwentyKeyedButtonsAndFourSeparatorsInOrder)
{
    // A null key marks a separator, and the other columns of that row are then ignored.
    struct Entry {
        const char* key;
        const char* caption;
        const char* tip;
        // True for the four "Convert to" buttons only, which stay down when pressed.
        bool check;
        const char* flag;
    };
    // Counting from 1, the separators stand at 4, 5, 10 and 11, "shotgun" is 16 and "filenew" is
    // 17; the job window test below relies on that split. Tips are compared exactly, including the
    // trailing space in "Input soil profile ".
    const std::vector<Entry> want = {
        {"File Properties", "Info", "File Properties", false, "showinfoicon"},
        {"Print", "Calc/Print", "Calculate / Print", false, "showprinticon"},
        {"Zoom", "Zoom", "Zoom", false, "showzoomicon"},
        {nullptr, nullptr, nullptr, false, nullptr},
        {nullptr, nullptr, nullptr, false, nullptr},
        {"compression", "Compress", "Convert to compression pile", true, "showcompressicon"},
        {"tension", "Tension", "Convert to Tension Anchor", true, "showtensionicon"},
        {"tieback", "Tieback", "Convert to Tieback", true, "showtiebackicon"},
        {"soilnail", "Kestrane", "Convert to Kestrane", true, "showsoilnailicon"},
        {nullptr, nullptr, nullptr, false, nullptr},
        {nullptr, nullptr, nullptr, false, nullptr},
        {"Anchor Family", "Series", "Choose product series", false, "showfamilyicon"},
        {"Profile", "Profile", "Input soil profile ", false, "showprofileicon"},
        {"Execute", "Calculate", "Calculate", false, "showrunicon"},
        {"showtable", "Table", "Show Graph / Chart", false, "showtableicon"},
        {"shotgun", "Shotgun", "provide depth / capacity charts", false, "showshotgunicon"},
        {"filenew", "New File", "Creates a new file", false, "showfilenewicon"},
        {"fileopen", "Open File", "Opens existing file", false, "showopenicon"},
        {"filesave", "Save File", "Saves current file", false, "showsaveicon"},
        {"filesaveas", "Save As", "Saves current file under different file name", false, "showsaveasicon"},
        {"preview", "Calc/View", "Calculate / print preview", false, "showpreviewicon"},
        {"friction", "Friction", "select product series and friction properties", false, "showfrictionicon"},
        {"userload", "Userload", "displays available configurations for an input load", false, "showuserloadicon"},
        {"customize", "Customize", "customize user options", false, "showcustomicon"},
    };
    MainWindowFixture f;
    const auto& entries = f.main->toolbarEntries();
    // Both sizes are asserted because the loop uses one index for three lists.
    ASSERT_EQ(entries.size(), want.size());
    const auto actions = f.main->tbToolBar()->actions();
    ASSERT_EQ(actions.size(), qsizetype(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // The entry index is one-based: the first row, i = 0, must carry index 1.
        EXPECT_EQ(entries[i].index, int(i + 1));
        // Compares pointers, so the entry list and the visible toolbar must share the same actions
        // in the same order.
        EXPECT_EQ(entries[i].action, actions[qsizetype(i)]);
        if (!want[i].key) {
            EXPECT_TRUE(entries[i].isSeparator());
            EXPECT_TRUE(actions[qsizetype(i)]->isSeparator());
            continue;
        }
        EXPECT_EQ(entries[i].key, QString(want[i].key));
        EXPECT_EQ(actions[qsizetype(i)]->text(), QString(want[i].caption));
        EXPECT_EQ(actions[qsizetype(i)]->toolTip(), QString(want[i].tip));
        EXPECT_EQ(entries[i].check, want[i].check);
        EXPECT_EQ(entries[i].userFlag, QString(want[i].flag));
        EXPECT_FALSE(actions[qsizetype(i)]->icon().isNull());
        EXPECT_TRUE(actions[qsizetype(i)]->isVisible());
        EXPECT_TRUE(actions[qsizetype(i)]->isEnabled());
        // Holds for the check buttons as well: none starts pressed.
        EXPECT_FALSE(actions[qsizetype(i)]->isChecked());
        EXPECT_EQ(f.main->toolbarButton(want[i].key), actions[qsizetype(i)]);
    }
    EXPECT_EQ(f.main->toolbarButton("zoom"), nullptr); // keys are compared exactly
}

TEST(Toolbar, CheckButtonTogglesBeforeItsCommandAndPushButtonDoesNot)
{
    MainWindowFixture f;
    bool pressedWhenRun = false;
    // The state is read inside the handler because after trigger() the button is checked whichever
    // came first, the toggle or the command. The handler captures locals by reference, so it may
    // run only while this test does.
    commandRegistry().setText(cmd::SetAnchorType, [&](const QString&) {
        pressedWhenRun = f.main->toolbarButton("tieback")->isChecked();
    });
    f.main->toolbarButton("tieback")->trigger();
    EXPECT_TRUE(pressedWhenRun);
    EXPECT_TRUE(f.main->toolbarButton("tieback")->isChecked());

    f.openJob();
    f.main->toolbarButton("Profile")->trigger();
    // Profile has check false in the toolbar table, so triggering it runs the command and leaves
    // no pressed state.
    EXPECT_FALSE(f.main->toolbarButton("Profile")->isChecked());
    EXPECT_TRUE(f.log.contains(cmd::ShowProfile));
}

TEST(Toolbar, OpeningAJobWindowEnablesTheFirstSixteenEntries)
{
    MainWindowFixture f;
    // All entries are switched off first; otherwise those enabled from the start would hide
    // whether opening the window did anything.
    for (const auto& e : f.main->toolbarEntries())
        e.action->setEnabled(false);
    JobWindowPort* job = f.main->OpenNewJobWindow();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->tag(), "Dorvik-01");
    EXPECT_EQ(f.main->activeJob(), job);
    // The split falls between "shotgun" at 16, enabled, and "filenew" at 17, which must stay as
    // the loop above left it. Separators 4, 5, 10 and 11 count among the sixteen.
    for (const auto& e : f.main->toolbarEntries())
        EXPECT_EQ(e.action->isEnabled(), e.index <= 16) << e.index;
}

TEST(MainWindowLinkTest, JobWindowSetsMarksButtonsAndStatus)
{
    MainWindowFixture f;
    // Calls go through the interface a job window holds, while most results are read from the main
    // window, so both must act on the same actions.
    dorvik::jobwindow::MainWindowLink& link = *f.main;
    link.setMnuViewMetric(true);
    EXPECT_TRUE(f.main->menuItem("MnuViewMetric")->isChecked());
    EXPECT_TRUE(link.MnuViewMetric());
    link.setMnuViewGraphall(true);
    EXPECT_TRUE(f.main->isChecked("MnuViewGraphall"));
    // This item starts hidden in kMenus, so being visible afterwards can only come from this call.
    link.showMNUVIEWOPTIONS();
    EXPECT_TRUE(f.main->menuItem("MNUVIEWOPTIONS")->isVisible());
    EXPECT_TRUE(link.MNUVIEWOPTIONSVisible());
    link.setMenuEnabled("MnuShotgun", false);
    EXPECT_FALSE(f.main->menuItem("MnuShotgun")->isEnabled());
    // The number selects the item by its name: 2 fills mnufileopen2, whose caption was empty, with
    // the path unchanged.
    link.setRecentFileCaption(2, "/jobs/Dorvik-a.mdb");
    EXPECT_EQ(f.main->menuItem("mnufileopen2")->text(), "/jobs/Dorvik-a.mdb");
    link.setButtonVisible("userload", false);
    EXPECT_FALSE(f.main->toolbarButton("userload")->isVisible());
    // showtable is not a check button in the toolbar table, yet a pressed state set through the
    // link must be readable again.
    link.setButtonPressed("showtable", true);
    EXPECT_TRUE(link.buttonPressed("showtable"));
    link.setButtonEnabled("friction", false);
    EXPECT_FALSE(f.main->toolbarButton("friction")->isEnabled());
    link.setStatusText("Anchor #  1    Product Series:");
    EXPECT_EQ(f.main->statusPanel1(), "Anchor #  1    Product Series:");
    link.mnurun_click("TABLE");
    link.mnuShowProfile_click();
    link.mnuFileSaveAs_Click();
    // Equality of the whole list also shows that none of the setters above logged a command, and
    // that the argument follows its command after a colon.
    EXPECT_EQ(f.log, QStringList({"mnurun_click:TABLE", cmd::ShowProfile, cmd::FileSaveAs}));
}

TEST(StatusBar, FirstPanelStartsWithStatus)
{
    MainWindowFixture f;
    EXPECT_EQ(f.main->statusPanel1(), "Status");
}
