// The application-type switch in the real main window: a fixture job of one type is switched to
// another from the Applications menu or the toolbar, and the stored type, the anchor rows, the datum
// fields, the point grids, the buttons, the menu items, the stale mark and the soil-nail wall dialog are
// checked against the rules of the switch. The toolbar shows exactly one pressed type button: the
// active job's type, or with no job open the type the next New makes.
#include "realmainwindow.h"

#include "data/programfolder.h"
#include "jobwindow/frmdocument.h"
#include "mainwindow/applicationtype.h"
#include "mainwindow/jobfilelock.h"
#include "mainwindow/shared.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

enum class Way { Menu, Toolbar };

// Whether the anchors are reset (one vertical anchor, the other slots freed), by way in and by
// whether the job was a soil-nail wall before and whether a soil-nail wall is chosen.
struct ResetRule {
    Way way;
    bool beforeSoilNail;
    bool chosenSoilNail;
    bool reset;
};
constexpr ResetRule kResetTable[] = {
    {Way::Menu, true, true, true},        {Way::Menu, true, false, true},
    {Way::Menu, false, true, false},      {Way::Menu, false, false, false},
    {Way::Toolbar, true, false, true},    {Way::Toolbar, true, true, false},
    {Way::Toolbar, false, true, true},    {Way::Toolbar, false, false, false},
};

bool resets(Way way, const QString& from, const QString& to)
{
    for (const ResetRule& r : kResetTable)
        if (r.way == way && r.beforeSoilNail == (from == "soilnail") && r.chosenSoilNail == (to == "soilnail"))
            return r.reset;
    ADD_FAILURE() << "no rule";
    return false;
}

// What the switch sets, by new type.
struct TypeState {
    const char* type;
    const char* menuItem;
    const char* titleWord;
    bool friction;      // button "friction"
    bool family;        // button "Anchor Family"
    bool shotgun;       // button "shotgun"
    bool menus;         // MnuAnchorFamily, MnuShotgun
    bool horizontal;    // TxtDatumX, LblDatumX shown
    const char* datumCaption;
    bool bearingOnly;   // `calculate` 0 in all eight rows
};
constexpr TypeState kStates[] = {
    {"compression", "mnucompression", "Helical Pile", true, true, true, true, false, "Datum Depth:", false},
    {"tension", "mnuTension", "Helical Anchor", true, true, true, true, false, "Datum Depth:", false},
    {"tieback", "mnuTieback", "Tieback", false, true, true, true, true, "Datum Depth\\Horz:", true},
    {"soilnail", "mnuSoilnail", "Kestrane", false, false, false, false, true, "Datum Depth\\Horz:", true},
};

const TypeState& stateOf(const QString& type)
{
    for (const TypeState& s : kStates)
        if (type == s.type)
            return s;
    throw std::logic_error("unknown type");
}

struct AnchorRow {
    double length, angle, datum, calculate;
};

// Every slot in use, each with its own values.
AnchorRow fixtureRow(int row)
{
    // Lengths in whole 5 ft (5 m): the drawing of a soil-nail wall cuts lengths to whole helix spacings.
    return {20.0 + 5 * row, 45.0, 2.0 + row, 2.0};
}

struct SwitchCase {
    const char* from;
    const char* to;
    Way way;
    bool metric;
};

std::string caseName(const ::testing::TestParamInfo<SwitchCase>& info)
{
    const SwitchCase& c = info.param;
    return std::string(c.from) + "To" + c.to + (c.way == Way::Menu ? "ByMenu" : "ByToolbar")
           + (c.metric ? "Metric" : "");
}

std::vector<SwitchCase> allSwitches()
{
    std::vector<SwitchCase> out;
    for (const TypeState& from : kStates)
        for (const TypeState& to : kStates)
            for (Way way : {Way::Menu, Way::Toolbar})
                if (QString(from.type) != to.type || QString(to.type) == "soilnail")
                    out.push_back({from.type, to.type, way, false});
    // The reset of a metric job leaves a 3 m anchor.
    out.push_back({"soilnail", "tension", Way::Menu, true});
    out.push_back({"tension", "soilnail", Way::Toolbar, true});
    return out;
}

class ApplicationTypeSwitch : public RealMainWindow {
protected:
    QStringList wallDialogs; // the job file each soil-nail wall dialog was opened on

    void installMoreCommands() override
    {
        commandRegistry().set(cmd::ShowSoilNail, [this] { wallDialogs << shared().jobdatabasename; });
    }
    void uninstallMoreCommands() override { commandRegistry().remove(cmd::ShowSoilNail); }

    // A job of the type with all eight anchor slots in use, opened and activated in the main window.
    jobwindow::frmdocument* openJob(const QString& name, const QString& type, bool metric = false)
    {
        const QString path = program.makeJob(name);
        setFileField(path, "JobInfo", "anchortype", Value(type));
        setFileField(path, "JobInfo", "units", Value(metric ? "Metric" : "English"));
        data::DataControl c(QStringLiteral("Anchors"));
        c.setDatabaseName(path);
        c.refresh();
        data::Recordset& rs = c.recordset();
        int row = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row) {
            const AnchorRow a = fixtureRow(row);
            rs.edit();
            rs.setField("extensionlength", Value(a.length));
            rs.setField("installangle", Value(a.angle));
            rs.setField("datumdepth", Value(a.datum));
            rs.setField("calculate", Value(a.calculate));
            rs.update();
        }
        services.fileDialogs.script = {path};
        main->mnufileopen_Click();
        settle();
        return activeDocument();
    }

    static std::vector<AnchorRow> anchorsIn(const QString& path)
    {
        data::DataControl c(QStringLiteral("Anchors"));
        c.setDatabaseName(path);
        c.refresh();
        std::vector<AnchorRow> out;
        data::Recordset& rs = c.recordset();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out.push_back({rs.field("extensionlength").leadingNumber(), rs.field("installangle").leadingNumber(),
                           rs.field("datumdepth").leadingNumber(), rs.field("calculate").leadingNumber()});
        return out;
    }

    QStringList pressedTypes() const
    {
        QStringList out;
        for (const QString& k : applicationTypeKeys())
            if (main->buttonPressed(k))
                out << k;
        return out;
    }

    bool enabled(const QString& key) const { return main->toolbarButton(key)->isEnabled(); }
    static bool stale(jobwindow::frmdocument* w) { return w->DbgPlates->textColor() == QColor(255, 0, 0); }
};

class EachSwitch : public ApplicationTypeSwitch, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(EachSwitch, ChangesTheStoredValuesCaptionsAndButtonsOfTheNewType)
{
    const SwitchCase& c = GetParam();
    const TypeState& to = stateOf(c.to);
    jobwindow::frmdocument* job = openJob("switched", c.from, c.metric);
    ASSERT_NE(job, nullptr);
    const QString path = job->Tag;
    ASSERT_EQ(pressedTypes(), QStringList{c.from});
    // The soil grid and the point grids are shown; the results are up to date; the third anchor is current.
    job->DbgSoil->show();
    job->DbgProfiles->show();
    job->DBGfaults->show();
    job->pleaserun(false);
    job->Anchors.recordset().setAbsolutePosition(2);

    if (c.way == Way::Menu)
        main->menuItem(to.menuItem)->trigger();
    else
        main->toolbarButton(c.to)->trigger(); // a click: the button toggles, then the switch runs
    settle();

    EXPECT_EQ(fileField(path, "JobInfo", "anchortype").toText(), c.to);

    // The anchor rows.
    const bool reset = resets(c.way, c.from, c.to);
    const std::vector<AnchorRow> rows = anchorsIn(path);
    ASSERT_EQ(rows.size(), 8u);
    for (int r = 0; r < 8; ++r) {
        SCOPED_TRACE(r);
        const AnchorRow before = fixtureRow(r);
        const AnchorRow& now = rows[r];
        if (reset && r == 0) {
            EXPECT_EQ(now.length, c.metric ? 3 : 10);
            EXPECT_EQ(now.angle, 90);
            EXPECT_EQ(now.datum, 0);
        } else {
            EXPECT_EQ(now.length, reset ? 0 : before.length);
            EXPECT_EQ(now.angle, before.angle);
            EXPECT_EQ(now.datum, before.datum);
        }
        EXPECT_EQ(now.calculate, to.bearingOnly ? 0 : before.calculate);
    }
    // Rows written through the window leave it on the first anchor.
    if (reset || to.bearingOnly) {
        EXPECT_EQ(job->Anchors.recordset().absolutePosition(), 0);
    }

    // The job window.
    EXPECT_EQ(job->TxtDatumX->isHidden(), !to.horizontal);
    EXPECT_EQ(job->picture.label("LblDatumX").visible, to.horizontal);
    EXPECT_EQ(job->picture.label("LblDatumDepth").caption, to.datumCaption);
    const bool pointGrids = QString(c.to) == "tieback";
    EXPECT_EQ(job->DbgProfiles->isHidden(), !pointGrids);
    EXPECT_EQ(job->DBGfaults->isHidden(), !pointGrids);
    EXPECT_TRUE(job->Caption().contains(to.titleWord)) << job->Caption().toStdString();
    EXPECT_EQ(job->Caption().endsWith(" - Bearing"), to.bearingOnly) << job->Caption().toStdString();
    EXPECT_TRUE(stale(job));

    // The main window.
    EXPECT_EQ(pressedTypes(), QStringList{c.to});
    EXPECT_EQ(enabled("friction"), to.friction);
    EXPECT_EQ(enabled("Anchor Family"), to.family);
    EXPECT_EQ(enabled("shotgun"), to.shotgun);
    EXPECT_EQ(main->menuItem("MnuAnchorFamily")->isEnabled(), to.menus);
    EXPECT_EQ(main->menuItem("MnuShotgun")->isEnabled(), to.menus);
    EXPECT_EQ(wallDialogs, QString(c.to) == "soilnail" ? QStringList{path} : QStringList());
    EXPECT_TRUE(services.messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, EachSwitch, ::testing::ValuesIn(allSwitches()), caseName);

TEST_F(ApplicationTypeSwitch, ATiebackHidesThePointGridsWhileTheSoilGridIsHidden)
{
    jobwindow::frmdocument* job = openJob("hidden", "tension");
    ASSERT_NE(job, nullptr);
    job->DbgSoil->hide();
    job->DbgProfiles->show();
    job->DBGfaults->show();
    main->menuItem("mnuTieback")->trigger();
    EXPECT_TRUE(job->DbgProfiles->isHidden());
    EXPECT_TRUE(job->DBGfaults->isHidden());
}

TEST_F(ApplicationTypeSwitch, TheToolbarFollowsTheActiveJobAndWithoutJobTheNextNew)
{
    jobwindow::frmdocument* tieback = openJob("first", "tieback");
    jobwindow::frmdocument* pile = openJob("second", "compression");
    ASSERT_NE(tieback, nullptr);
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pressedTypes(), QStringList{"compression"});

    // Activation of the other job and back, before and after a switch of the second.
    auto activate = [this](jobwindow::frmdocument* w) {
        main->mdiArea()->setActiveSubWindow(main->subWindowOf(w));
        settle();
        return pressedTypes();
    };
    EXPECT_EQ(activate(tieback), QStringList{"tieback"});
    EXPECT_EQ(activate(pile), QStringList{"compression"});
    main->toolbarButton("tension")->trigger();
    EXPECT_EQ(pressedTypes(), QStringList{"tension"});
    EXPECT_EQ(activate(tieback), QStringList{"tieback"});
    EXPECT_EQ(activate(pile), QStringList{"tension"});

    // With no job open a type button asks for a job to open; cancelled, nothing is written and the
    // button stays the only pressed one. (The jobs are saved in place on closing.)
    services.fileDialogs.script = {pile->Tag, tieback->Tag};
    main->mnuFileClose_Click();
    main->mnuFileClose_Click();
    ASSERT_EQ(windows(), 0) << services.messages.texts().join("; ").toStdString();
    services.fileDialogs.asked.clear();
    main->toolbarButton("compression")->trigger();
    settle();
    EXPECT_EQ(services.fileDialogs.asked.size(), 1u);
    EXPECT_EQ(windows(), 0);
    EXPECT_EQ(pressedTypes(), QStringList{"compression"});
    EXPECT_EQ(fileField(program.file("Dorvik-first.mdb"), "JobInfo", "anchortype").toText(), "tieback");
    EXPECT_EQ(fileField(program.file("Dorvik-second.mdb"), "JobInfo", "anchortype").toText(), "tension");

    // New makes a job of that type.
    services.fileDialogs.script = {dir.filePath("Site 4")};
    main->menuItem("mnuFileNew")->trigger();
    settle();
    ASSERT_EQ(windows(), 1);
    EXPECT_EQ(fileField(activeDocument()->Tag, "JobInfo", "anchortype").toText(), "compression");
    EXPECT_EQ(pressedTypes(), QStringList{"compression"});
}

// With no job open, the Kestrane button and a new file name: the open routine makes the job from the
// template and switches it to a soil-nail wall, whose dialog opens on it.
TEST_F(ApplicationTypeSwitch, AJobMadeByTheOpenRoutineWhileKestraneIsPressedBecomesAWall)
{
    const QString path = dir.filePath("Dorvik-wall.mdb");
    services.fileDialogs.script = {path};
    main->toolbarButton("soilnail")->trigger();
    settle();
    ASSERT_EQ(windows(), 1);
    jobwindow::frmdocument* job = activeDocument();
    EXPECT_EQ(job->Tag, path);
    EXPECT_EQ(fileField(path, "JobInfo", "anchortype").toText(), "soilnail");
    const std::vector<AnchorRow> rows = anchorsIn(path);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].length, 10);
    EXPECT_EQ(rows[0].angle, 90);
    for (const AnchorRow& r : rows)
        EXPECT_EQ(r.calculate, 0);
    EXPECT_EQ(wallDialogs, QStringList{path});
    EXPECT_EQ(pressedTypes(), QStringList{"soilnail"});
    EXPECT_FALSE(main->menuItem("MnuShotgun")->isEnabled());
}

// A job open read-only (another instance holds it) cannot take the switch: it is told once, and the
// toolbar and the menus keep showing the job's stored type.
TEST_F(ApplicationTypeSwitch, AJobOpenReadOnlyKeepsItsTypeAndTheButtonsShowIt)
{
    const QString path = program.makeJob("held");
    setFileField(path, "JobInfo", "anchortype", Value("tension"));
    {
        QFile lock(lockFilePath(path));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(recordOfRunningInstance(::getppid()));
    }
    services.messages.script = {platform::Answer::Yes}; // open read-only
    services.fileDialogs.script = {path};
    main->mnufileopen_Click();
    settle();
    ASSERT_NE(activeDocument(), nullptr);
    services.messages.shown.clear();

    main->toolbarButton("soilnail")->trigger();
    settle();

    EXPECT_EQ(services.messages.texts(),
              QStringList{"The job file " + path + " is open read-only in this window: the change was not stored."});
    EXPECT_EQ(fileField(path, "JobInfo", "anchortype").toText(), "tension");
    EXPECT_EQ(pressedTypes(), QStringList{"tension"});
    EXPECT_TRUE(enabled("friction"));
    EXPECT_TRUE(enabled("shotgun"));
    EXPECT_TRUE(main->menuItem("MnuShotgun")->isEnabled());
    EXPECT_TRUE(wallDialogs.isEmpty());
}

// The untitled start-up window left without a job: the buttons change, nothing else happens.
TEST_F(ApplicationTypeSwitch, AWindowWithoutAJobFileOnlyChangesTheButtons)
{
    ASSERT_NE(main->OpenNewJobWindow(), nullptr);
    jobwindow::frmdocument* job = activeDocument();
    ASSERT_NE(job, nullptr);
    main->menuItem("mnuSoilnail")->trigger();
    EXPECT_EQ(pressedTypes(), QStringList{"soilnail"});
    EXPECT_FALSE(enabled("friction"));
    EXPECT_TRUE(job->TxtDatumX->isHidden());
    EXPECT_TRUE(wallDialogs.isEmpty());
    EXPECT_TRUE(services.fileDialogs.asked.empty());
    EXPECT_TRUE(services.messages.shown.empty());
}

} // namespace
