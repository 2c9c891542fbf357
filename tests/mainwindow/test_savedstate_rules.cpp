// The rules of the saved state where two of them meet: a write lands in the job at its path or the user is
// told at once; a backup belongs to one file, not to its bytes; a kept backup comes back only to the job its
// record names, and its record is in place before it moves; a record never knows less than before; a job
// is made at a path only under that path's lock; a name too long for its lock and journal is refused; and
// an open says only what is known of the job since its run stopped.

#include "jobfiles_support.h"

#include "data/programfolder.h"
#include "data/transaction.h"
#include "mainwindow/jobfilenames.h"
#include "mainwindow/savedstate.h"
#include "platform/testdoubles.h"
#include "support/fixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <sqlite3.h>
#include <unistd.h>

using dorvik::Value;
using dorvik::platform::Answer;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

QString jobName(const QString& path)
{
    return fileField(path, "JobInfo", "JobName").toText();
}

QString notKnownQuestion(const QString& path, const QString& kept)
{
    return "The job file " + path + " was not closed properly: the program stopped while it was open. The job file "
           "cannot be confirmed to be the file that run wrote, nor whether it holds what that run left, so its backup "
           "may hold an older state than the job file now does. That backup is kept in "
           + kept + ".\n\nGo back to the state in that backup? No keeps the job file as it is now. Either way closing "
           "without saving returns to the job file as it is now.";
}

// The "key=value" lines of a backup's owner record.
std::map<QString, QString> recordLines(const QString& backup)
{
    std::map<QString, QString> lines;
    QFile f(backupOwnerPath(backup));
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const int eq = raw.indexOf('=');
        if (eq > 0)
            lines[QString::fromUtf8(raw.left(eq))] = QString::fromUtf8(raw.mid(eq + 1));
    }
    return lines;
}

// Adds `bytes` of ballast to a job file, as a large job has.
void padJob(const QString& path, int bytes)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    const QByteArray sql = "CREATE TABLE ballast(x); INSERT INTO ballast VALUES(zeroblob(" + QByteArray::number(bytes) + "));";
    ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Another instance of the program in this process, with the same program folder.
struct OtherInstance {
    FakeJobFileHost host;
    JobFiles files{host};
};

class SavedStateRules : public SavedStateFixture {};

// --- a write lands in the job at its path, or the user is told -------------------------------------------------------

TEST_F(SavedStateRules, ACopyRenamedOverTheJobWhileAnEditIsWrittenIsToldAndNeverTakenForTheSavedJob)
{
    const QString path = makeSavedJob(userFile("Dorvik-sync.mdb"));
    FakeJobFileWindow* w = open(path);
    ASSERT_NE(w, nullptr);
    dorvik::data::Recordset& jobInfo = w->c.JobInfo.recordset();
    jobInfo.setAndUpdate("JobName", Value(QStringLiteral("K0")));
    const QString copy = userFile("sync.tmp");
    copyKeepingTime(path, copy);

    // The sync tool renames its copy over the job while the next edit is being written.
    {
        dorvik::data::Transaction edit(dorvik::data::Connection::open(path));
        jobInfo.setAndUpdate("JobName", Value(QStringLiteral("K1")));
        renameOver(copy, path);
        try {
            edit.commit();
            ADD_FAILURE() << "the edit that went elsewhere was not told";
        } catch (const dorvik::data::WrittenElsewhereError& e) {
            EXPECT_EQ(e.message().toStdString(),
                      ("The job file " + path + " was replaced by another program while a change was being written: "
                       "the change went into the file this window has open, which is no longer at that path, and "
                       "nothing more is written there. Save the job under a new name (File > Save As) to keep "
                       "everything this window shows.").toStdString());
        }
    }
    EXPECT_EQ(jobInfo.field("JobName").toText(), "K1"); // the window shows what its file holds
    EXPECT_EQ(jobName(path), "K0");

    // Save copies nothing over the backup and says why.
    services.messages.script = {Answer::No};
    files.mnuFileSave_Click();
    EXPECT_EQ(texts(), QStringList{"The job file " + path + " was replaced by another file while it was open here. Its "
                                   "last saved state is kept in " + backupPath(path) + ".\n\nNothing was copied over "
                                   "it or its backup. Save the job as it stands in this window under a new name?"});
    EXPECT_EQ(jobName(backupPath(path)), "orig"); // the saved state the window opened with

    // Close > Yes saves the window's job under a new name, never the file at the path in its place.
    const QString to = userFile("Dorvik-kept.mdb");
    services.messages.script = {Answer::Yes};
    services.fileDialogs.script = {to};
    EXPECT_TRUE(host.close(files, w));
    EXPECT_EQ(jobName(to), "K1");
    EXPECT_EQ(jobName(path), "K0");
}

// --- a backup belongs to one file ----------------------------------------------------------------------------------------

TEST_F(SavedStateRules, ACopyOfACrashedJobsFolderIsAnotherJobAndTakesNothingOfTheOriginalsSavedState)
{
    const QString folder = userFile("jobs");
    QDir().mkpath(folder);
    const QString original = crashedJob(folder + "/Dorvik-pier.mdb");
    ASSERT_EQ(QProcess::execute("cp", {"-a", folder, folder + "-copy"}), 0);
    const QString copy = folder + "-copy/Dorvik-pier.mdb";
    services.messages.shown.clear();

    FakeJobFileWindow* w = open(copy);

    ASSERT_NE(w, nullptr);
    EXPECT_EQ(texts(), QStringList()); // it was never open: nothing to offer
    EXPECT_EQ(jobName(backupPath(original)), "orig");
    EXPECT_EQ(jobName(copy), "UNSAVED");
    saveAndClose(w, "COPY SAVED");

    // The original is still offered its own saved state.
    services.messages.shown.clear();
    services.messages.script = {Answer::Yes};
    w = open(original);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(texts(), QStringList{notClosedQuestion(original, backupPath(original))});
    EXPECT_EQ(jobName(original), "orig");
    closeWithoutSaving(w);
    EXPECT_EQ(jobName(original), "orig");
    EXPECT_EQ(jobName(copy), "COPY SAVED");
}

TEST_F(SavedStateRules, AJobGivenTheInodeOfARemovedCrashedJobIsAnotherJob)
{
    const QString path = crashedJob(userFile("Dorvik-pier.mdb"));
    const FileIdentity crashed = fileIdentity(path);
    const qint64 counter = dorvik::data::fileChangeCounter(path);
    // Another job at the crashed job's change counter, made where the crashed job's inode number is free.
    const QString other = makeSavedJob(userFile("other.mdb"), "OTHER");
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(24));
        const char bytes[4] = {char(counter >> 24), char(counter >> 16), char(counter >> 8), char(counter)};
        ASSERT_EQ(f.write(bytes, 4), 4);
    }
    ASSERT_TRUE(QFile::remove(path));
    QString reused;
    for (int k = 0; k < 50 && reused.isEmpty(); ++k) {
        const QString candidate = userFile(QStringLiteral("candidate%1.mdb").arg(k));
        ASSERT_TRUE(QFile::copy(other, candidate));
        if (fileIdentity(candidate).inode == crashed.inode)
            reused = candidate;
    }
    if (reused.isEmpty())
        GTEST_SKIP() << "the file system gave the removed job's inode number to no new file";
    renameOver(reused, path);
    ASSERT_EQ(dorvik::data::fileChangeCounter(path), counter);
    services.messages.shown.clear();

    FakeJobFileWindow* w = open(path); // every question answered by its default

    ASSERT_NE(w, nullptr);
    EXPECT_EQ(texts(), QStringList{notKnownQuestion(path, keptPath(path, 1))});
    EXPECT_EQ(jobName(path), "OTHER");
    closeWithoutSaving(w);
    EXPECT_EQ(jobName(path), "OTHER");
    EXPECT_EQ(jobName(keptPath(path, 1)), "orig");
}

// --- a kept backup's record is there before it moves ---------------------------------------------------------------------

TEST_F(SavedStateRules, AKillWhileASavedStateIsMovedAsideNeverBringsItBackOverNewerWork)
{
    const struct {
        const char* name;
        bool noLinks; // the program folder can neither rename nor link: the backup is copied aside
    } cases[] = {{"renamed aside", false}, {"copied aside", true}};
    for (const auto& c : cases) {
        bool finished = false;
        for (int n = 1; n <= 30 && !finished; ++n) {
            SCOPED_TRACE(QStringLiteral("%1, killed at file operation %2").arg(c.name).arg(n).toStdString());
            QTemporaryDir folder;
            const QString path = crashedJob(folder.filePath("Dorvik-pier.mdb"));
            std::map<QString, QString> env{{"DORVIK_NEW_HELPER_JOB", path}, {"DORVIK_KILL_AT_FILE_OP", QString::number(n)}};
            if (c.noLinks)
                env["DORVIK_NEW_HELPER_NO_LINKS"] = "1";
            QProcess child;
            startHelperProcess(child, "SavedStateNewHelper.MakesANewJobOverAnother", env, nullptr);
            ASSERT_TRUE(child.waitForFinished(60000));
            finished = child.exitStatus() == QProcess::NormalExit;

            // The user makes the new job again (every question answered by its default), types N1 and saves it.
            services.messages.shown.clear();
            services.messages.script.clear();
            services.fileDialogs.script = {path};
            files.mnuFileNew_Click();
            ASSERT_NE(host.active, nullptr);
            saveAndClose(host.active, "N1");

            // Opened again, every question answered by its default: the saved work stays.
            services.messages.shown.clear();
            services.messages.script.clear();
            FakeJobFileWindow* w = open(path);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(jobName(path), "N1") << texts().join("\n---\n").toStdString();
            closeWithoutSaving(w);
            EXPECT_EQ(jobName(path), "N1");
            for (const QString& name : QDir(program.path()).entryList({"Dorvik-pier.mdb.*"}, QDir::Files))
                QFile::remove(program.file(name));
        }
        EXPECT_TRUE(finished);
    }
}

// --- a record never knows less than before ---------------------------------------------------------------------------

TEST_F(SavedStateRules, AProgramFolderThatTakesNoNewFilesNeverHasTheOldBackupOfferedAsTheSavedState)
{
    const QString path = crashedJob(userFile("Dorvik-pier.mdb"));
    const QString backup = backupPath(path);
    {
        ScopedProgramFolderTakesNoNewFiles noNewFiles; // mode 555, its files writable
        services.messages.shown.clear();
        services.messages.script = {Answer::No}; // keep the changes
        FakeJobFileWindow* w = open(path);
        ASSERT_NE(w, nullptr);
        saveAndClose(w, "SAVED WORK");
        EXPECT_EQ(jobName(path), "SAVED WORK");
        EXPECT_EQ(jobName(backup), "orig"); // could not be removed: marked so in its record
        EXPECT_EQ(texts(), (QStringList{notClosedQuestion(path, backup), "Do you wish to save " + path + "?"}));
    }
    // Opened again, every question answered by its default.
    services.messages.shown.clear();
    services.messages.script.clear();
    FakeJobFileWindow* w = open(path);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(jobName(path), "SAVED WORK");
    closeWithoutSaving(w);
    EXPECT_EQ(jobName(path), "SAVED WORK");
}

// --- two instances, one job ---------------------------------------------------------------------------------------------

// Run as a child of the test below: an instance with a program folder of its own (DORVIK_HOME) opens
// DORVIK_OWN_FOLDER_JOB, Yes to a read-only offer, says how it holds the job and keeps it until its input ends.
TEST(OwnFolderInstanceHelper, OpensTheJob)
{
    const QString job = qEnvironmentVariable("DORVIK_OWN_FOLDER_JOB");
    if (job.isEmpty())
        GTEST_SKIP() << "runs only as the helper process of the lock test";
    dorvik::data::ensureProgramFolder();
    dorvik::platform::ScopedTestServices services;
    FakeJobFileHost host;
    JobFiles files(host);
    services.messages.script = {Answer::Yes};
    files.OpenJob(job);
    sayAndWaitForInputEnd(!host.active ? "not opened" : files.isReadOnly(*host.active) ? "read-only" : "editing");
    services.messages.script = {Answer::No};
    if (host.active)
        host.close(files, host.active);
}

TEST_F(SavedStateRules, ANewJobIsMadeOnlyUnderItsPathsLockAndNeverOverAnotherInstancesSavedState)
{
    // Another instance opens the job while this one asks whether to replace it: it gets the job read-only.
    {
        const QString path = makeSavedJob(userFile("Dorvik-race.mdb"));
        OtherInstance b;
        services.fileDialogs.script = {path};
        services.messages.duringNextShow = [&] { b.files.OpenJob(path); };
        services.messages.script = {Answer::Yes /* b: read-only */, Answer::Yes /* replace */};
        files.mnuFileNew_Click();
        ASSERT_NE(host.active, nullptr);
        ASSERT_NE(b.host.active, nullptr);
        EXPECT_TRUE(b.files.isReadOnly(*b.host.active));
        EXPECT_FALSE(files.isReadOnly(*host.active));
        ASSERT_EQ(texts().size(), 2);
        EXPECT_EQ(texts().at(0), "File already exists. Overwrite?");
        EXPECT_TRUE(texts().at(1).startsWith("The job file " + path + " is open for editing in another instance"))
            << texts().at(1).toStdString();
        closeWithoutSaving(host.active);
        b.host.close(b.files, b.host.active);
    }
    // The same, another instance with a program folder of its own: no backup tells it anything, only the lock does.
    {
        const QString path = makeSavedJob(userFile("Dorvik-own-folder.mdb"));
        QTemporaryDir ownFolder;
        QProcess b;
        services.messages.shown.clear();
        services.fileDialogs.script = {path};
        services.messages.duringNextShow = [&] {
            startHelperProcess(b, "OwnFolderInstanceHelper.OpensTheJob",
                               {{"DORVIK_HOME", ownFolder.path()}, {"DORVIK_OWN_FOLDER_JOB", path}}, "read-only");
        };
        services.messages.script = {Answer::Yes /* replace */};
        files.mnuFileNew_Click();
        EXPECT_EQ(texts(), QStringList{"File already exists. Overwrite?"});
        ASSERT_NE(host.active, nullptr);
        EXPECT_FALSE(files.isReadOnly(*host.active));
        closeWithoutSaving(host.active);
        b.closeWriteChannel();
        EXPECT_TRUE(b.waitForFinished(30000));
    }
    // A job open for editing in another instance whose lock was removed: its backup names that instance.
    {
        const QString path = makeSavedJob(userFile("Dorvik-held.mdb"));
        OtherInstance b;
        b.files.OpenJob(path);
        ASSERT_NE(b.host.active, nullptr);
        b.host.active->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("B EDIT")));
        ASSERT_TRUE(QFile::remove(lockFilePath(path)));
        const std::map<QString, QString> holder = recordLines(backupPath(path));
        services.messages.shown.clear();
        services.fileDialogs.script = {path};
        services.messages.script = {Answer::Yes};
        files.mnuFileNew_Click();
        EXPECT_EQ(host.active, nullptr);
        EXPECT_EQ(texts(), (QStringList{"File already exists. Overwrite?",
                                        "The job file " + path + " is open for editing in another instance of the "
                                        "program (by " + holder.at("user") + " on " + holder.at("host") + ", process "
                                        + holder.at("pid") + "): close it there first."}));
        EXPECT_EQ(jobName(path), "B EDIT");
        EXPECT_EQ(jobName(backupPath(path)), "orig");
        EXPECT_EQ(recordLines(backupPath(path)).at("instance"), holder.at("instance"));
        services.messages.script = {Answer::No};
        b.host.close(b.files, b.host.active);
        EXPECT_EQ(jobName(path), "orig");
    }
}

// --- names too long for the lock and journal beside a job ----------------------------------------------------------------

TEST_F(SavedStateRules, ANameTooLongForTheLockAndJournalIsRefusedWhereAJobIsMadeAndOpensReadOnly)
{
    const QString saved = makeSavedJob(userFile("Dorvik-short.mdb"));
    for (const int length : {248, 255}) {
        SCOPED_TRACE(length);
        const QString name = "Dorvik-" + QString(length - 11, QLatin1Char('a' + length % 26)) + ".mdb";
        ASSERT_EQ(name.size(), length);
        const QString path = userFile(name);
        const QString refused = "The name of the job file " + path + " is too long: a job file's name may take at most "
                                "247 characters (fewer with letters outside the English alphabet), so that the lock "
                                "and the journal the program keeps beside a job fit. Nothing was made or saved under "
                                "that name; choose a shorter one.";
        const struct {
            const char* where;
            std::function<void()> make;
        } makers[] = {
            {"New",
             [&] {
                 services.fileDialogs.script = {path};
                 files.mnuFileNew_Click();
                 EXPECT_EQ(host.active, nullptr);
             }},
            {"Save As",
             [&] {
                 FakeJobFileWindow* w = open(saved);
                 ASSERT_NE(w, nullptr);
                 services.fileDialogs.script = {path};
                 files.mnuFileSaveAs_Click();
                 EXPECT_EQ(w->tag(), saved);
                 services.messages.script = {Answer::No};
                 host.close(files, w);
             }},
            {"Close > Yes under a new name",
             [&] {
                 FakeJobFileWindow* w = open(saved);
                 ASSERT_NE(w, nullptr);
                 services.messages.script = {Answer::Yes};
                 services.fileDialogs.script = {path};
                 EXPECT_FALSE(host.close(files, w)); // the window stays with its job
                 services.messages.script = {Answer::No};
                 host.close(files, w);
             }},
            {"Open of a name not made yet", [&] { EXPECT_EQ(open(path), nullptr); }},
        };
        for (const auto& m : makers) {
            SCOPED_TRACE(m.where);
            services.messages.shown.clear();
            m.make();
            EXPECT_TRUE(texts().contains(refused)) << texts().join("\n---\n").toStdString();
            EXPECT_FALSE(QFileInfo::exists(path));
        }

        // An existing job of that name opens read-only, and says why.
        ASSERT_TRUE(QFile::copy(saved, path));
        services.messages.shown.clear();
        FakeJobFileWindow* w = open(path);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(texts(), QStringList{"The name of the job file " + path + " is too long for the lock and the journal "
                                       "the program keeps beside a job it edits (at most 247 characters, fewer with "
                                       "letters outside the English alphabet): it is opened read-only. Save As can "
                                       "save it under a shorter name."});
        EXPECT_TRUE(files.isReadOnly(*w));
        EXPECT_EQ(w->c.JobInfo.recordset().field("JobName").toText(), "orig");
        host.close(files, w);
        QFile::remove(path);
    }
}

// --- an open says only what is known -----------------------------------------------------------------------------------

TEST_F(SavedStateRules, AJobAsItsRunLeftItIsOfferedItsLastSavedStateAndOneThatCannotBeComparedIsNotCalledChanged)
{
    const struct {
        const char* name;
        int padding;                          // a job over 4 MiB, or a small one
        std::map<QString, QString> crash;     // how its run went
        std::function<void(const QString&)> after; // what happened to the job after the crash
        bool known;                           // the job is known to be as its run left it
    } cases[] = {
        {"over 4 MiB, touched", 5 << 20, {},
         [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
         },
         true},
        {"over 4 MiB, written again in place with its own bytes", 5 << 20, {},
         [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             const QByteArray all = f.readAll();
             ASSERT_TRUE(f.seek(0));
             ASSERT_EQ(f.write(all), all.size());
         },
         true},
        {"the program folder full after the job was opened", 0, {{"DORVIK_CRASH_HELPER_FOLDER_FULL", "1"}},
         [](const QString&) {}, true},
        {"over 4 MiB, its own bytes put in place as a new file", 5 << 20, {},
         [this](const QString& path) {
             copyKeepingTime(path, userFile("sync.tmp"));
             renameOver(userFile("sync.tmp"), path);
         },
         false},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = makeSavedJob(userFile(QStringLiteral("Dorvik-known%1.mdb").arg(++k)));
        if (c.padding)
            padJob(path, c.padding);
        crashedJob(path, c.crash);
        c.after(path);
        services.messages.shown.clear();
        services.messages.script = {Answer::No};

        FakeJobFileWindow* w = open(path);

        ASSERT_NE(w, nullptr);
        EXPECT_EQ(texts(), QStringList{c.known ? notClosedQuestion(path, backupPath(path))
                                               : notKnownQuestion(path, keptPath(path, 1))});
        EXPECT_EQ(jobName(path), "UNSAVED");
        closeWithoutSaving(w);
        EXPECT_EQ(jobName(path), c.known ? "orig" : "UNSAVED");
    }
}

TEST_F(SavedStateRules, AKillAroundAnEditNeverMakesTheJobLookChanged)
{
    bool finished = false;
    bool notedNotWritten = false;
    for (int n = 1; n <= 40 && !finished; ++n) {
        SCOPED_TRACE(QStringLiteral("killed at file operation %1").arg(n).toStdString());
        QTemporaryDir folder;
        const QString path = makeSavedJob(folder.filePath("Dorvik-pier.mdb"));
        QProcess child;
        startHelperProcess(child, "JobFileCrashHelper.EditsAJobAndWaitsToBeKilled",
                           {{"DORVIK_CRASH_HELPER_JOB", path}, {"DORVIK_KILL_AT_FILE_OP", QString::number(n)}}, nullptr);
        QByteArray said;
        while (child.state() == QProcess::Running && !said.contains("ready") && child.waitForReadyRead(30000))
            said += child.readAllStandardOutput();
        finished = said.contains("ready");
        if (finished)
            ::kill(pid_t(child.processId()), SIGKILL);
        if (child.state() != QProcess::NotRunning) {
            ASSERT_TRUE(child.waitForFinished(30000));
        }

        // The record names the write about to be made, not made yet.
        const std::map<QString, QString> record = recordLines(backupPath(path));
        if (record.count("job")) {
            const QStringList parts = record.at("job").split(':');
            notedNotWritten = notedNotWritten
                              || (parts.size() >= 6 && parts.at(4).toLongLong() == dorvik::data::fileChangeCounter(path) + 1);
        }
        services.messages.shown.clear();
        services.messages.script = {Answer::Yes};
        FakeJobFileWindow* w = open(path);
        ASSERT_NE(w, nullptr);
        if (!texts().isEmpty()) {
            EXPECT_EQ(texts(), QStringList{notClosedQuestion(path, backupPath(path))});
        }
        EXPECT_EQ(jobName(path), "orig");
        closeWithoutSaving(w);
        EXPECT_EQ(jobName(path), "orig");
        for (const QString& name : QDir(program.path()).entryList({"Dorvik-pier.mdb.*"}, QDir::Files))
            QFile::remove(program.file(name));
    }
    EXPECT_TRUE(finished);
    EXPECT_TRUE(notedNotWritten) << "no kill fell between a record's note and its write";
}

} // namespace
