// Job-file naming, the open routine with its start-up mode, the recent-file list and New, on temporary
// folders with scripted dialogs; every test looks at what the files hold afterwards.

#include "jobfiles_support.h"

#include "data/programfolder.h"
#include "data/schema.h"
#include "mainwindow/jobfilenames.h"
#include "platform/testdoubles.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using dorvik::Value;
using dorvik::platform::Answer;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

class JobFilesOpenTest : public JobFilesFixture {
protected:
    QString makeUserJob(const QString& name) const
    {
        const QString path = userFile(name);
        EXPECT_TRUE(QFile::copy(program.file("db1.mdb"), path));
        // Copying a file copies its permissions too, so a read-only template would give a job that
        // the tests could not edit.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        return path;
    }
    void setUser(const QString& field, const Value& v) { setFileField(program.settingsDatabase(), "user", field, v); }
    QStringList recent() const
    {
        QStringList out;
        // The list is four separate fields, lastopenedfile1 to lastopenedfile4, newest first. A
        // null field is returned as an empty text, so the result has four entries even when
        // nothing was opened.
        for (int k = 1; k <= 4; ++k) {
            const Value v = fileField(program.settingsDatabase(), "Settings", QStringLiteral("lastopenedfile%1").arg(k));
            out << (v.isNull() ? QString() : v.toText());
        }
        return out;
    }
    QStringList backups() const { return QDir(program.path()).entryList({"*.bak"}, QDir::Files); }
};

// --- naming ---------------------------------------------------------------------------------------------

TEST(JobFileNaming, CompletionOfTypedNames)
{
    struct Case {
        const char* typed;
        const char* open;   // the open routine's completion
        const char* chosen; // New, Save As and closing
    };
    // The prefix test ignores case, so "dorvik-site" gets no second prefix, and an extension in
    // capitals is kept. "Dorvik-a.mdb.old" stays whole because .mdb already occurs in its name.
    // The two completions part at "/old.mdb/jobs/pier": the open routine adds .mdb to the file
    // name, while the other leaves it off when .mdb stands in a folder name.
    const Case cases[] = {
        {"/jobs/Site 4", "/jobs/Dorvik-Site 4.mdb", "/jobs/Dorvik-Site 4.mdb"},
        {"/jobs/Dorvik-Site 4", "/jobs/Dorvik-Site 4.mdb", "/jobs/Dorvik-Site 4.mdb"},
        {"/jobs/dorvik-site", "/jobs/dorvik-site.mdb", "/jobs/dorvik-site.mdb"},
        {"/jobs/Site.MDB", "/jobs/Dorvik-Site.MDB", "/jobs/Dorvik-Site.MDB"},
        {"/jobs/Dorvik-a.mdb.old", "/jobs/Dorvik-a.mdb.old", "/jobs/Dorvik-a.mdb.old"},
        {"/old.mdb/jobs/pier", "/old.mdb/jobs/Dorvik-pier.mdb", "/old.mdb/jobs/Dorvik-pier"},
        {"pier", "Dorvik-pier.mdb", "Dorvik-pier.mdb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(completeJobPath(c.typed), QString(c.open)) << c.typed;
        EXPECT_EQ(completeChosenJobPath(c.typed), QString(c.chosen)) << c.typed;
    }
    EXPECT_EQ(voiceNotePath("/jobs/Dorvik-Site 4.mdb"), QString("/jobs/Dorvik-Site 4.wav"));
    // Outer spaces are trimmed, but the space inside "Site 4" above stays part of the name.
    EXPECT_EQ(voiceNotePath(" /jobs/Dorvik-x.mdb "), QString("/jobs/Dorvik-x.wav"));
}

TEST(JobFileNaming, BackupIsInTheProgramFolderAndUniquePerJobPath)
{
    dorvik::testing::TempProgramFolder program;
    const QString a = backupPath("/one/Dorvik-pier.mdb");
    const QString b = backupPath("/two/Dorvik-pier.mdb");
    // Jobs of the same name in different folders need separate backups, or opening one would
    // overwrite the saved state of the other.
    EXPECT_NE(a, b);
    EXPECT_EQ(a, backupPath("/one/../one/./Dorvik-pier.mdb")); // the same file, the same backup
    EXPECT_EQ(QFileInfo(a).path(), dorvik::data::programFolder());
    // The job's file name leads, so a person can recognise the backup; what follows it must tell
    // the paths apart.
    EXPECT_TRUE(QFileInfo(a).fileName().startsWith("Dorvik-pier.mdb."));
    EXPECT_TRUE(a.endsWith(".bak"));
}

TEST(JobFileNaming, OnlyTheProgramFoldersOwnScratchJobIsUntitled)
{
    dorvik::testing::TempProgramFolder program;
    EXPECT_EQ(untitledJobPath(), program.path() + "/Dorvik-UNTITLED.mdb");
    EXPECT_TRUE(isScratchJob(program.path() + "/Dorvik-UNTITLED.mdb"));
    // Two near misses: the right name in another folder, and the right folder with a longer name.
    // The whole path has to match, since the scratch job is remade at start-up and a user's file
    // must not be.
    EXPECT_FALSE(isScratchJob("/home/me/Dorvik-UNTITLED.mdb"));
    EXPECT_FALSE(isScratchJob(program.path() + "/Dorvik-UNTITLED site.mdb"));
}

TEST(RecentFiles, OrderAndDuplicates)
{
    struct Case {
        QStringList before;
        QString opened;
        QStringList after;
    };
    // The opened path goes first, its earlier entry is taken out, the others keep their order and
    // the list is cut to four. Opening "e" therefore pushes "d" off the end, while opening "d"
    // loses nothing. Blank slots are closed up: a, blank, c, blank with "c" opened gives c, a and
    // two blanks.
    const Case cases[] = {
        {{"a", "b", "c", "d"}, "b", {"b", "a", "c", "d"}},
        {{"a", "b", "c", "d"}, "d", {"d", "a", "b", "c"}},
        {{"a", "b", "c", "d"}, "e", {"e", "a", "b", "c"}},
        {{"a", "b", "c", "d"}, "a", {"a", "b", "c", "d"}},
        {{"", "", "", ""}, "a", {"a", "", "", ""}},
        {{"a", "", "c", ""}, "c", {"c", "a", "", ""}},
        {{"a", "b", "c", "d"}, "A", {"A", "a", "b", "c"}}, // exact texts: letter case counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(JobFiles::recentFilesAfter(c.before, c.opened), c.after) << c.opened.toStdString();
}

// --- start-up ---------------------------------------------------------------------------------------------

TEST_F(JobFilesOpenTest, StartUpRemakesTheScratchJobWithTheNewJobValues)
{
    // The previous run's scratch job held work; the start makes it afresh all the same.
    const QString scratch = program.file("Dorvik-UNTITLED.mdb");
    QFile::copy(program.file("db1.mdb"), scratch);
    addSoilLayerToFile(scratch, 0);
    // This flag turns OpenJob("open") from asking for a file into starting on the scratch job. The
    // routine clears it, so it holds for one call.
    host.justOpened = true;

    files.OpenJob("open");

    EXPECT_TRUE(services.fileDialogs.asked.empty());
    EXPECT_FALSE(host.justOpened);
    ASSERT_EQ(host.windows.size(), 1u);
    FakeJobFileWindow& w = *host.active;
    EXPECT_EQ(w.tag(), scratch);
    EXPECT_EQ(w.caption(), "Quorlex Work Page -- " + scratch);
    EXPECT_EQ(w.c.JobInfo.databaseName(), scratch);
    // A window is bound to two databases: job data comes from the job file, and this report reads
    // the settings database.
    EXPECT_EQ(w.c.Report3.databaseName(), program.settingsDatabase());
    EXPECT_EQ(fileRows(scratch, "SoilLayers"), 0);
    // The same values that New writes for English units: 75, tension and 10.
    EXPECT_EQ(fileField(scratch, "JobInfo", "depthshown").leadingNumber(), 75);
    EXPECT_EQ(fileField(scratch, "JobInfo", "anchortype").toText(), "tension");
    EXPECT_EQ(fileField(scratch, "Anchors", "extensionlength").leadingNumber(), 10);
    EXPECT_TRUE(QFileInfo::exists(program.file("Dorvik-UNTITLED.wav")));
    // The scratch job is neither listed as recent nor backed up.
    EXPECT_EQ(recent(), QStringList({"", "", "", ""}));
    EXPECT_TRUE(backups().isEmpty());
    // The anchors are drawn twice at start-up, first with False and then with True; New draws them
    // once, with False.
    EXPECT_EQ(w.log.filter("draw"), QStringList({"drawsoils", "drawanchors:False", "drawanchors:True", "drawwatertable"}));
}

TEST_F(JobFilesOpenTest, StartUpWithoutNewWorksheetLeavesTheWindowUnbound)
{
    setUser("ShowNewWorksheet", Value(false));
    host.justOpened = true;

    files.OpenJob("open");

    ASSERT_EQ(host.windows.size(), 1u);
    FakeJobFileWindow& w = *host.active;
    EXPECT_EQ(w.tag(), program.file("Dorvik-UNTITLED.mdb"));
    // The window knows its path through the tag, but its job controls have no database. Only the
    // user's settings are bound, so code working on such a window cannot count on job records.
    EXPECT_TRUE(w.c.Settings.databaseName().isEmpty());
    EXPECT_TRUE(w.c.JobInfo.databaseName().isEmpty());
    EXPECT_TRUE(w.c.AnchorFamily.databaseName().isEmpty());
    EXPECT_EQ(w.c.User.databaseName(), program.settingsDatabase());
    // Closing it asks nothing.
    EXPECT_TRUE(host.close(files, &w));
    EXPECT_TRUE(services.messages.shown.empty());
}

// --- open --------------------------------------------------------------------------------------------------

TEST_F(JobFilesOpenTest, OpeningANamedJobMakesItsBackupAndHeadsTheRecentList)
{
    const QString path = makeUserJob("Dorvik-pier.mdb");
    addSoilLayerToFile(path, 0);
    setFileField(path, "JobInfo", "depthshown", Value(40));
    // The name completes to Dorvik-pier.mdb, which exists, so this takes the path of an existing
    // job rather than a fresh one.
    services.fileDialogs.script.push_back(userFile("pier")); // typed without prefix and extension

    files.OpenJob("open");

    ASSERT_EQ(services.fileDialogs.asked.size(), 1u);
    EXPECT_EQ(services.fileDialogs.asked[0].title, "Select File from list");
    ASSERT_EQ(host.windows.size(), 1u);
    FakeJobFileWindow& w = *host.active;
    EXPECT_EQ(w.tag(), path);
    EXPECT_EQ(w.caption(), "Quorlex Work Page -- " + path);
    // The layer was added before opening, so the backup must be a copy of the job as found and not
    // of the template.
    EXPECT_EQ(fileRows(backupPath(path), "SoilLayers"), 1);
    EXPECT_EQ(fileField(path, "JobInfo", "depthshown").leadingNumber(), 40); // no new-job values
    EXPECT_EQ(recent().at(0), path);
    // The menu captions count from 1, while the list returned by recent() counts from 0.
    EXPECT_EQ(host.captions[1], path);
    EXPECT_FLOAT_EQ(w.factor(), 80);
}

// A picture that cannot be drawn is told; the job is open all the same and its file work done.
TEST_F(JobFilesOpenTest, APictureThatCannotBeDrawnIsToldAndTheJobStaysOpen)
{
    const QString path = makeUserJob("Dorvik-pier.mdb");
    // The host gives this text as the reason, and it has to appear at the end of the message.
    host.drawingFails = QStringLiteral("no soil picture");
    files.OpenJob(path);
    ASSERT_EQ(host.windows.size(), 1u);
    EXPECT_EQ(host.active->tag(), path);
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.texts().at(0), "The picture of the job could not be drawn: no soil picture");
    EXPECT_EQ(recent().at(0), path);
    EXPECT_TRUE(QFileInfo::exists(backupPath(path)));
}

TEST_F(JobFilesOpenTest, DrawingScaleFollowsTheJobsUnits)
{
    // The scale looks for "Metric" at the start with its exact case: "Metric system" gives 256,
    // "metric" gives 80. The new-job values are less strict, as New treats "METRIC" as metric.
    const struct {
        const char* units;
        float factor;
    } cases[] = {{"Metric", 256}, {"metric", 80}, {"English", 80}, {"Metric system", 256}};
    int n = 0;
    for (const auto& c : cases) {
        // Each case needs a file name of its own because QFile::copy does not overwrite an
        // existing file.
        const QString path = makeUserJob(QStringLiteral("Dorvik-u%1.mdb").arg(n++));
        setFileField(path, "JobInfo", "units", Value(c.units));
        files.OpenJob(path);
        EXPECT_FLOAT_EQ(host.active->factor(), c.factor) << c.units;
    }
}

TEST_F(JobFilesOpenTest, RecentItemsOpenInTurnAndNoPathTwice)
{
    const QString a = makeUserJob("Dorvik-a.mdb"), b = makeUserJob("Dorvik-b.mdb");
    const QString c = makeUserJob("Dorvik-c.mdb"), d = makeUserJob("Dorvik-d.mdb");
    for (const QString& p : {a, b, c, d})
        files.OpenJob(p);
    // The last opened comes first. Opening b again moves it from third place to the front, and the
    // new path e then pushes a off the end.
    EXPECT_EQ(recent(), QStringList({d, c, b, a}));
    files.OpenJob(b);
    EXPECT_EQ(recent(), QStringList({b, d, c, a}));
    const QString e = userFile("e"); // a new path: made from the template
    // OpenJob completes a path handed to it directly in the same way as one typed in the dialog.
    files.OpenJob(e);
    EXPECT_EQ(recent(), QStringList({userFile("Dorvik-e.mdb"), b, d, c}));
    EXPECT_EQ(host.captions[4], c);
    // Four first openings, b again and then e make six windows.
    EXPECT_EQ(host.windows.size(), 6u); // no window is reused
}

TEST_F(JobFilesOpenTest, OpenTakesTheNameOfAFileNotMadeYet)
{
    services.fileDialogs.script = {userFile("fresh site")};
    files.OpenJob("open");
    ASSERT_EQ(services.fileDialogs.asked.size(), 1u);
    // Without this flag the dialog could turn down the name of a file that is not there yet.
    EXPECT_TRUE(services.fileDialogs.asked[0].mayNotExist);
    ASSERT_EQ(host.windows.size(), 1u);
    const QString made = userFile("Dorvik-fresh site.mdb");
    EXPECT_EQ(host.active->tag(), made);
    EXPECT_EQ(fileField(made, "JobInfo", "watertable").toText(), "None"); // made from the template
}

TEST_F(JobFilesOpenTest, AMissingPathBecomesAFreshJobWithoutBackup)
{
    const QString path = userFile("Dorvik-gone.mdb");
    QFile::copy(program.file("db1.mdb"), backupPath(path)); // left from an earlier job of this path
    // The extra layer marks the old backup, so that its content can be told from that of a fresh
    // job.
    addSoilLayerToFile(backupPath(path), 5);

    files.OpenJob(path);

    ASSERT_EQ(host.windows.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(userFile("Dorvik-gone.wav")));
    EXPECT_EQ(fileField(path, "JobInfo", "watertable").toText(), "None");
    // The old backup must not come back over the new job when it is closed unsaved.
    EXPECT_FALSE(QFileInfo::exists(backupPath(path)));
    services.messages.script = {Answer::No};
    // No means closing without saving. Had the marked backup been copied back, its layer would
    // show up in the row count.
    EXPECT_TRUE(host.close(files, host.active));
    EXPECT_EQ(fileRows(path, "SoilLayers"), 0);
}

TEST_F(JobFilesOpenTest, AUsersFileNamedUntitledOpensLikeAnyOther)
{
    // It shares the scratch job's file name but lies in the user's folder, so it is kept, backed
    // up and listed.
    const QString path = makeUserJob("Dorvik-UNTITLED.mdb");
    addSoilLayerToFile(path, 0);

    files.OpenJob(path);

    ASSERT_EQ(host.windows.size(), 1u);
    EXPECT_EQ(fileRows(path, "SoilLayers"), 1); // not remade
    EXPECT_EQ(fileRows(backupPath(path), "SoilLayers"), 1);
    EXPECT_EQ(recent().at(0), path);
}

TEST_F(JobFilesOpenTest, SoilNailButtonSwitchesAFreshJobOnly)
{
    // The pressed button applies while a job is being made. The first call makes the file and runs
    // the switch; the second finds the same file in place and leaves the count at 1, so a saved
    // job keeps its own anchor type.
    host.pressed["soilnail"] = true;
    files.OpenJob(userFile("wall"));
    EXPECT_EQ(host.soilnailRuns, 1);
    EXPECT_EQ(fileField(userFile("Dorvik-wall.mdb"), "JobInfo", "anchortype").toText(), "soilnail");
    files.OpenJob(userFile("wall"));
    EXPECT_EQ(host.soilnailRuns, 1);
}

TEST_F(JobFilesOpenTest, ACancelledOrEmptyDialogEndsQuietly)
{
    // A cancelled dialog gives no value and a blank entry gives spaces; both must end before a
    // path is completed, or a file named by the bare prefix could come about.
    services.fileDialogs.script = {std::nullopt, QString("  ")};
    files.OpenJob("open");
    files.OpenJob("open");
    EXPECT_TRUE(host.windows.empty());
    EXPECT_TRUE(services.messages.shown.empty());
    EXPECT_EQ(recent(), QStringList({"", "", "", ""}));
}

TEST_F(JobFilesOpenTest, AFileThatIsNotAJobIsRefusedWithAMessageAndNoWindow)
{
    const QString garbage = userFile("Dorvik-notes.mdb");
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("these are notes, not a job");
    }
    // The first file is no database at all; this one is a sound database that lacks a single
    // table, so being able to open it is not enough to pass as a job.
    const QString noFaults = makeUserJob("Dorvik-nofaults.mdb");
    {
        auto conn = dorvik::data::Connection::open(noFaults);
        conn->exec("DROP TABLE Faults");
    }
    for (const QString& path : {garbage, noFaults}) {
        // The messages are cleared for each path so that the count of one belongs to this path
        // alone.
        services.messages.shown.clear();
        // The bytes are read after the test's own changes and before opening. The lambda closes
        // its file on return, so no handle is left on it while OpenJob runs.
        const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        files.OpenJob(path);
        EXPECT_TRUE(host.windows.empty()) << path.toStdString();
        ASSERT_EQ(services.messages.shown.size(), 1u);
        EXPECT_TRUE(services.messages.texts().at(0).contains("is not a job file"));
        // The check has to come before the backup is made, or a refused file would leave one
        // behind.
        EXPECT_FALSE(QFileInfo::exists(backupPath(path)));
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), before);
    }
    EXPECT_EQ(recent(), QStringList({"", "", "", ""}));
}

// A job saved by an earlier version (no version mark, no horizontal datum, no shotgun table) opens
// with today's tables and fields and its own values; a job saved by a newer version is refused.
TEST_F(JobFilesOpenTest, AnEarlierJobOpensBroughtForwardAndANewerOneIsRefused)
{
    const QString earlier = makeUserJob("Dorvik-earlier.mdb");
    // An unusual value, to show that bringing the job forward keeps what the user had entered.
    setFileField(earlier, "Anchors", "datumdepth", Value(7.5));
    {
        auto conn = dorvik::data::Connection::open(earlier);
        conn->exec("PRAGMA application_id = 0");
        conn->exec("PRAGMA user_version = 0");
        conn->exec("ALTER TABLE Anchors DROP COLUMN datumx");
        conn->exec("DROP TABLE shotgun");
    }
    files.OpenJob(earlier);
    ASSERT_EQ(host.windows.size(), 1u);
    EXPECT_TRUE(services.messages.shown.empty());
    EXPECT_TRUE(host.active->c.Anchors.recordset().hasField("datumx"));
    // The added field stays null: nothing is made up for a value the earlier job never had.
    EXPECT_TRUE(fileField(earlier, "Anchors", "datumx").isNull());
    EXPECT_EQ(fileField(earlier, "Anchors", "datumdepth").arithmetic(), 7.5);
    // The table comes back with its six rows, not just as an empty table.
    EXPECT_EQ(fileRows(earlier, "shotgun"), 6);
    // The saved state is the job brought forward: closing without saving keeps the added fields.
    EXPECT_EQ(fileRows(backupPath(earlier), "shotgun"), 6);

    const QString newer = makeUserJob("Dorvik-newer.mdb");
    // One above the current schema version, so the test still holds when that version is raised.
    dorvik::data::Connection::open(newer)->exec(
        QStringLiteral("PRAGMA user_version = %1").arg(dorvik::data::schemaVersion(dorvik::data::ShippedDatabase::Job) + 1));
    const QByteArray before = [&] { QFile f(newer); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    services.messages.shown.clear();
    files.OpenJob(newer);
    // The one window is that of the earlier job, still open; the refused file adds none.
    EXPECT_EQ(host.windows.size(), 1u);
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_TRUE(services.messages.texts().at(0).contains("newer version"));
    EXPECT_FALSE(services.messages.texts().at(0).contains("damaged")); // the one real cause
    EXPECT_FALSE(QFileInfo::exists(backupPath(newer)));
    QFile f(newer);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
}

// A job file holds plain tables: one whose tables carry triggers (here: editing the job name would
// wipe every anchor and soil layer) or whose job tables are views is refused as not a job, untouched.
TEST_F(JobFilesOpenTest, AFileWithTriggersOrViewsIsRefusedUntouched)
{
    // The view case keeps the real rows under another name, so reading JobInfo still works and
    // gives the usual fields. Only the kind of the object gives it away, which is why the message
    // must name it.
    struct Case {
        const char* name;
        QStringList sql;
        const char* named;
    } cases[] = {
        {"Dorvik-trigger.mdb",
         QStringList{"CREATE TRIGGER wipe AFTER UPDATE OF JobName ON JobInfo BEGIN DELETE FROM Anchors; "
                     "DELETE FROM SoilLayers; END;"},
         "the trigger \"wipe\""},
        {"Dorvik-view.mdb",
         QStringList{"ALTER TABLE JobInfo RENAME TO JobInfoRows", "CREATE VIEW JobInfo AS SELECT * FROM JobInfoRows"},
         "the view \"JobInfo\""},
    };
    for (const Case& c : cases) {
        const QString path = makeUserJob(c.name);
        {
            auto conn = dorvik::data::Connection::open(path);
            // The order matters: the table has to give up the name JobInfo before a view can take
            // it.
            for (const QString& statement : c.sql)
                conn->exec(statement);
        }
        services.messages.shown.clear();
        const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        files.OpenJob(path);
        EXPECT_TRUE(host.windows.empty()) << c.name;
        ASSERT_EQ(services.messages.shown.size(), 1u) << c.name;
        const QString text = services.messages.texts().at(0);
        EXPECT_TRUE(text.contains("is not a job file")) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.named))) << text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(backupPath(path)));
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), before) << c.name;
    }
    EXPECT_EQ(recent(), QStringList({"", "", "", ""}));
}

TEST_F(JobFilesOpenTest, OpeningAJobAlreadyOpenKeepsItsBackup)
{
    const QString path = makeUserJob("Dorvik-twice.mdb");
    files.OpenJob(path);
    addSoilLayer(host.active->c.Soillayers, 0); // an edit, not saved
    // The file now holds the unsaved layer. Copying it to the backup again would make the edit
    // part of the saved state, and closing without saving could no longer undo it. The backup
    // therefore stays at 0 layers.
    files.OpenJob(path);
    EXPECT_EQ(host.windows.size(), 2u);
    EXPECT_EQ(fileRows(backupPath(path), "SoilLayers"), 0);
}

// --- New -----------------------------------------------------------------------------------------------------

TEST_F(JobFilesOpenTest, NewWritesTheUsersDefaults)
{
    // Depth shown and extension length depend on the units, 75 and 10 for English, 30 and 3 for
    // metric in any case of letters. The anchor type follows the pressed button and is tension
    // when none is pressed.
    const struct {
        const char* units;
        const char* pressed; // toolbar type button pressed before New ("" = none)
        double depthshown;
        double firstAnchor;
        const char* anchortype;
    } cases[] = {
        {"English", "", 75, 10, "tension"},
        {"Metric", "compression", 30, 3, "compression"},
        {"METRIC", "tieback", 30, 3, "tieback"},
    };
    int n = 0;
    for (const auto& c : cases) {
        setUser("units", Value(c.units));
        // New leaves the button of the job's type pressed, so without this the compression of the
        // second case would still be down in the third.
        host.pressed.clear();
        if (*c.pressed)
            host.pressed[c.pressed] = true;
        const QString typed = userFile(QStringLiteral("Site %1").arg(n++));
        services.fileDialogs.script.push_back(typed);

        files.mnuFileNew_Click();

        const QString path = completeChosenJobPath(typed);
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(voiceNotePath(path)));
        EXPECT_EQ(fileField(path, "JobInfo", "depthshown").leadingNumber(), c.depthshown);
        // This width and the install angle of 90 are the same for both unit systems.
        EXPECT_EQ(fileField(path, "JobInfo", "horizontalshown").leadingNumber(), 6396);
        EXPECT_EQ(fileField(path, "JobInfo", "units").toText(), QString(c.units));
        EXPECT_EQ(fileField(path, "JobInfo", "anchortype").toText(), QString(c.anchortype));
        EXPECT_EQ(fileField(path, "JobInfo", "watertable").toText(), "None");
        EXPECT_EQ(fileField(path, "Anchors", "extensionlength").leadingNumber(), c.firstAnchor);
        EXPECT_EQ(fileField(path, "Anchors", "installangle").leadingNumber(), 90);
        EXPECT_TRUE(host.buttonPressed(c.anchortype));
        FakeJobFileWindow& w = *host.active;
        EXPECT_EQ(w.tag(), path);
        EXPECT_EQ(w.caption(), "Quorlex Work Page -- " + path);
        EXPECT_FLOAT_EQ(w.factor(), 80); // New keeps the drawing scale also for a metric job
        EXPECT_EQ(w.log.filter("draw"), QStringList({"drawsoils", "drawanchors:False", "drawwatertable"}));
        EXPECT_EQ(recent().at(0), path);
        // New differs here from opening an existing job, which does make a backup.
        EXPECT_FALSE(QFileInfo::exists(backupPath(path)));
    }
    EXPECT_EQ(services.fileDialogs.asked.at(0).title, "Open New File");
    // The loop works out its paths with the function under test, so this line ties the result to a
    // literal name.
    EXPECT_EQ(userFile("Dorvik-Site 0.mdb"), completeChosenJobPath(userFile("Site 0")));
}

TEST_F(JobFilesOpenTest, NewAsksBeforeReplacingAnExistingFile)
{
    const QString path = makeUserJob("Dorvik-kept.mdb");
    addSoilLayerToFile(path, 0);
    // Both calls are answered in advance: the first is declined, the second confirmed. The typed
    // name lacks prefix and extension, so the question can only arise if existence is checked on
    // the completed path.
    services.fileDialogs.script = {userFile("kept"), userFile("kept")};
    services.messages.script = {Answer::No, Answer::Yes};

    files.mnuFileNew_Click(); // declined
    EXPECT_TRUE(host.windows.empty());
    EXPECT_EQ(fileRows(path, "SoilLayers"), 1);

    files.mnuFileNew_Click(); // confirmed
    EXPECT_EQ(services.messages.texts(), QStringList({"File already exists. Overwrite?", "File already exists. Overwrite?"}));
    EXPECT_EQ(host.windows.size(), 1u);
    EXPECT_EQ(fileRows(path, "SoilLayers"), 0);
}

TEST_F(JobFilesOpenTest, NewCancelledOrWithoutTemplateMakesNothing)
{
    // The first dialog is cancelled and the second returns an empty name; neither is worth a
    // message.
    services.fileDialogs.script = {std::nullopt, QString()};
    files.mnuFileNew_Click();
    files.mnuFileNew_Click();
    EXPECT_TRUE(host.windows.empty());
    EXPECT_TRUE(services.messages.shown.empty());

    // New and the opening of a path that does not exist both copy this template, so both have to
    // fail without it and leave no partial file.
    QFile::remove(program.file("db1.mdb"));
    services.fileDialogs.script = {userFile("x")};
    files.mnuFileNew_Click();
    files.OpenJob(userFile("y"));
    EXPECT_TRUE(host.windows.empty());
    EXPECT_FALSE(QFileInfo::exists(userFile("Dorvik-x.mdb")));
    EXPECT_FALSE(QFileInfo::exists(userFile("Dorvik-y.mdb")));
    // The message gives the completed path, the template and the system's own error text, so this
    // expectation also depends on the wording of the platform.
    auto notMade = [&](const QString& name) {
        return "File protection error\n\nThe new job " + userFile(name) + " could not be made from the template "
               + program.file("db1.mdb") + ": No such file or directory. Nothing was made.";
    };
    EXPECT_EQ(services.messages.texts(), QStringList({notMade("Dorvik-x.mdb"), notMade("Dorvik-y.mdb")}));
}

TEST_F(JobFilesOpenTest, NewRecordsEvenAnUntitledName)
{
    // The name completes to that of the scratch job but in the user's folder, so it counts as a
    // real job and is listed.
    services.fileDialogs.script = {userFile("UNTITLED")};
    files.mnuFileNew_Click();
    EXPECT_EQ(recent().at(0), userFile("Dorvik-UNTITLED.mdb"));
}

} // namespace
