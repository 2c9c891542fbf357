// Two instances never edit one job without a word, and what the job-file commands say is true: a saved
// state that cannot be moved aside is not replaced, a holder that cannot be looked at is asked about, a
// job only touched or copied by a sync tool takes every edit, a job locked by another program is said to
// be in use, long names can be closed and saved as, two first starts share one program folder, and a
// link to a missing file makes nothing.

#include "jobfiles_support.h"

#include "data/datacontrol.h"
#include "data/programfolder.h"
#include "mainwindow/jobfilelock.h"
#include "mainwindow/jobfilenames.h"
#include "mainwindow/savedstate.h"
#include "platform/testdoubles.h"
#include "support/fixtures.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using dorvik::Value;
using dorvik::platform::Answer;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

void writeBytes(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString jobName(const QString& path)
{
    return fileField(path, "JobInfo", "JobName").toText();
}

// Waits, in a helper process, until the test creates the file DORVIK_RACE_GO: every helper then starts
// its step at the same moment.
void waitForGo()
{
    const QString go = qEnvironmentVariable("DORVIK_RACE_GO");
    std::cout << "waiting" << std::endl;
    while (!QFileInfo::exists(go))
        QThread::usleep(200);
}

// Starts `count` helpers, waits until each waits, then lets them all go at once; returns what each said
// after going (up to the word `until`, or its end).
void raceHelpers(std::vector<std::unique_ptr<QProcess>>& helpers, int count, const char* helperTest,
                 std::map<QString, QString> env, const QString& go)
{
    env["DORVIK_RACE_GO"] = go;
    for (int k = 0; k < count; ++k) {
        helpers.push_back(std::make_unique<QProcess>());
        startHelperProcess(*helpers.back(), helperTest, env, "waiting");
    }
    writeBytes(go, "go");
}

QByteArray outputUntil(QProcess& p, const QList<QByteArray>& words)
{
    QByteArray out;
    auto said = [&] {
        for (const QByteArray& w : words)
            if (out.contains(w))
                return true;
        return false;
    };
    while (!said() && p.waitForReadyRead(30000))
        out += p.readAllStandardOutput();
    return out;
}

class SavedStateLocks : public JobFilesFixture {
protected:
    QStringList texts() const { return services.messages.texts(); }

    QString makeSavedJob(const QString& path)
    {
        QFile::copy(program.file("db1.mdb"), path);
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        setFileField(path, "JobInfo", "JobName", Value(QStringLiteral("SAVED")));
        return path;
    }
    // What a kill leaves of a job open for editing: the backup holds "SAVED", the job "EDIT".
    QString makeCrashedJob(const QString& path)
    {
        makeSavedJob(path);
        EXPECT_TRUE(QFile::copy(path, backupPath(path)));
        setFileField(path, "JobInfo", "JobName", Value(QStringLiteral("EDIT")));
        return path;
    }
    FakeJobFileWindow* open(const QString& path)
    {
        files.OpenJob(path);
        return host.active;
    }
};

// --- a saved state in the way of a new job -----------------------------------------------------------------------

TEST_F(SavedStateLocks, ASavedStateThatCannotBeRenamedIsCopiedAsideAndOneThatCannotBeMovedIsNotReplaced)
{
    const struct {
        const char* name;
        bool copyFails;
    } cases[] = {{"no rename nor link, copied", false}, {"no rename, link nor copy", true}};
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.shown.clear();
        // A crashed job on a share that is not mounted now: its folder is empty.
        const QString folder = userFile(QStringLiteral("share%1").arg(++k));
        QDir().mkpath(folder);
        const QString path = makeCrashedJob(folder + "/Dorvik-pier.mdb");
        const QString backup = backupPath(path);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString kept = backup.left(backup.size() - 4) + ".kept-1.bak";

        ScopedBackupMovesRefused refused;
        std::optional<ScopedFileCopyFunction> full;
        if (c.copyFails)
            full.emplace([](const QString&, const QString&) { return std::make_error_code(std::errc::no_space_on_device); });
        FakeJobFileWindow* w = open(path);

        ASSERT_EQ(texts().size(), 1);
        if (!c.copyFails) {
            EXPECT_EQ(texts().at(0), "A saved state of the job file " + path + ", left by a run of the program that did "
                                     "not close it, is kept in " + kept + ": the new job does not replace it.");
            EXPECT_EQ(jobName(kept), "SAVED");
            EXPECT_FALSE(QFileInfo::exists(backup));
            ASSERT_NE(w, nullptr);
            // The new job's Save writes its own backup; the kept one stays.
            w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("NEW")));
            files.mnuFileSave_Click();
            EXPECT_EQ(jobName(backup), "NEW");
            EXPECT_EQ(jobName(kept), "SAVED");
            services.messages.script = {Answer::No};
            host.close(files, w);
        } else {
            EXPECT_EQ(texts().at(0), "A saved state of the job file " + path + ", left by a run of the program that did "
                                     "not close it, is in " + backup + " and could not be moved aside (No space left on "
                                     "device). Nothing was made or saved as " + path + ", so that this saved state is "
                                     "not replaced.");
            EXPECT_TRUE(host.windows.empty());
            EXPECT_FALSE(QFileInfo::exists(path));
            EXPECT_FALSE(QFileInfo::exists(kept));
            EXPECT_EQ(jobName(backup), "SAVED");
        }
    }
}

TEST_F(SavedStateLocks, SaveAsOntoANameWhoseSavedStateCannotBeMovedWritesNothingThere)
{
    // A job of that name crashed, and its file was since deleted: Save As onto that name.
    const QString target = makeCrashedJob(userFile("Dorvik-target.mdb"));
    const QString backup = backupPath(target);
    QFile::remove(target);
    const QString path = makeSavedJob(userFile("Dorvik-pier.mdb"));
    FakeJobFileWindow* w = open(path);
    ASSERT_NE(w, nullptr);
    w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("EDIT")));

    ScopedBackupMovesRefused refused;
    ScopedFileCopyFunction full([](const QString&, const QString&) { return std::make_error_code(std::errc::no_space_on_device); });
    services.fileDialogs.script = {target};
    files.mnuFileSaveAs_Click();

    ASSERT_EQ(texts().size(), 1);
    EXPECT_EQ(texts().at(0), "A saved state of the job file " + target + ", left by a run of the program that did "
                             "not close it, is in " + backup + " and could not be moved aside (No space left on "
                             "device). Nothing was made or saved as " + target + ", so that this saved state is "
                             "not replaced.");
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(jobName(backup), "SAVED");
    EXPECT_EQ(w->tag(), path);
}

// --- two instances opening one job at the same moment -------------------------------------------------------------

// Run as a child of the test below: opens DORVIK_RACE_JOB when told to go (Yes to the read-only offer), says
// whether it edits it, and holds it until its input ends.
TEST(SavedStateLockRaceHelper, OpensWhenTold)
{
    const QString job = qEnvironmentVariable("DORVIK_RACE_JOB");
    if (job.isEmpty())
        GTEST_SKIP() << "runs only as the helper process of the race test";
    dorvik::platform::ScopedTestServices services;
    FakeJobFileHost host;
    JobFiles files(host);
    waitForGo();
    services.messages.script = {Answer::Yes};
    files.OpenJob(job);
    ASSERT_NE(host.active, nullptr);
    std::cout << (files.isReadOnly(*host.active) ? "read-only" : "editing") << std::endl;
    sayAndWaitForInputEnd("held");
    services.messages.script = {Answer::No};
    host.close(files, host.active);
}

TEST_F(SavedStateLocks, OfTwoInstancesOpeningAJobAtOnceOneEditsIt)
{
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(round);
        const QString path = makeSavedJob(userFile(QStringLiteral("Dorvik-race%1.mdb").arg(round)));
        std::vector<std::unique_ptr<QProcess>> helpers;
        raceHelpers(helpers, 2, "SavedStateLockRaceHelper.OpensWhenTold", {{"DORVIK_RACE_JOB", path}},
                    userFile(QStringLiteral("go%1").arg(round)));
        int editing = 0;
        for (auto& h : helpers) {
            const QByteArray said = outputUntil(*h, {"editing", "read-only"});
            editing += said.contains("editing");
            EXPECT_TRUE(said.contains("editing") || said.contains("read-only")) << said.toStdString();
        }
        EXPECT_EQ(editing, 1);
        for (auto& h : helpers) {
            h->closeWriteChannel();
            EXPECT_TRUE(h->waitForFinished(30000));
        }
    }
}

// --- a holder that cannot be looked at ----------------------------------------------------------------------------

TEST_F(SavedStateLocks, AHolderWhoseLifeCannotBeToldIsAskedAbout)
{
    // A running process of this computer's id, recorded with another start time: in this pid namespace that
    // is a dead holder, in another one it is any process at all.
    QByteArray otherNamespace = recordOfRunningInstance(::getppid());
    otherNamespace.replace("started=", "started=1");
    otherNamespace += "pidns=pid:[1]\n";
    const struct {
        const char* name;
        std::function<void(const QString& job)> hold;
    } cases[] = {
        {"a lock of another pid namespace", [&](const QString& job) { writeBytes(lockFilePath(job), otherNamespace); }},
        {"a lock that is a directory", [](const QString& job) { QDir().mkpath(lockFilePath(job)); }},
        {"a backup made in another pid namespace, its lock gone", [&](const QString& job) {
             ASSERT_TRUE(QFile::copy(job, backupPath(job)));
             setFileField(job, "JobInfo", "JobName", Value(QStringLiteral("EDIT")));
             writeBytes(backupOwnerPath(backupPath(job)), otherNamespace);
         }},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.shown.clear();
        const QString path = makeSavedJob(userFile(QStringLiteral("Dorvik-held%1.mdb").arg(++k)));
        c.hold(path);
        const QByteArray before = bytesOf(path);
        services.messages.script = {Answer::No}; // not taken over: read-only

        FakeJobFileWindow* w = open(path);

        ASSERT_NE(w, nullptr);
        ASSERT_GE(texts().size(), 1);
        EXPECT_TRUE(texts().at(0).startsWith("The job file " + path + " has a lock, " + lockFilePath(path)
                                             + ", but no running instance of the program can be confirmed to hold it"))
            << texts().at(0).toStdString();
        EXPECT_EQ(texts().size(), 1) << texts().join("\n---\n").toStdString();
        EXPECT_TRUE(files.isReadOnly(*w));
        host.close(files, w);
        EXPECT_EQ(bytesOf(path), before); // nothing put over the job the other instance edits
    }
}

TEST_F(SavedStateLocks, ALockThatCannotBeReadIsAskedAboutBeforeAJobIsMadeUnderItsName)
{
    // Another user's instance edits the job, its lock unreadable here. A directory stands in for that lock: these
    // tests may run as a user who reads every file.
    const QString source = makeSavedJob(userFile("Dorvik-source.mdb"));
    const struct {
        const char* where;
        QStringList before;                                     // what is asked before the lock
        std::function<FakeJobFileWindow*(const QString&)> make; // the window that ends on the job, if any
    } makers[] = {
        {"New", {},
         [&](const QString& target) {
             services.fileDialogs.script = {target};
             files.mnuFileNew_Click();
             return host.active;
         }},
        {"Save As", {},
         [&](const QString& target) {
             FakeJobFileWindow* w = open(source);
             EXPECT_NE(w, nullptr);
             w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("EDIT")));
             services.fileDialogs.script = {target};
             files.mnuFileSaveAs_Click();
             return w;
         }},
        {"Close > Yes under its name", {"Do you wish to save " + source + "?"},
         [&](const QString& target) {
             FakeJobFileWindow* w = open(source);
             EXPECT_NE(w, nullptr);
             w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("EDIT")));
             services.messages.script.push_front(Answer::Yes);
             services.fileDialogs.script = {target};
             const bool closed = host.close(files, w);
             EXPECT_EQ(closed, services.messages.shown.size() == 3); // closed only when saved there
             return closed ? nullptr : w;
         }},
    };
    int k = 0;
    for (const auto& m : makers) {
        for (const bool takeOver : {false, true}) {
            SCOPED_TRACE(std::string(m.where) + (takeOver ? ", taken over" : ", by the default answer"));
            services.messages.shown.clear();
            const QString target = makeSavedJob(userFile(QStringLiteral("Dorvik-held%1.mdb").arg(++k)));
            const QString lock = lockFilePath(target);
            ASSERT_TRUE(QDir().mkpath(lock));
            const QByteArray before = bytesOf(target);
            services.messages.script.clear();
            if (takeOver)
                services.messages.script = {Answer::Yes, Answer::Yes}; // take it over; replace the job

            FakeJobFileWindow* w = m.make(target);

            QStringList asked = m.before;
            asked << "The job file " + target + " has a lock, " + lock + ", but no running instance of the program can "
                     "be confirmed to hold it (it cannot be read). It may be left by a program that stopped.\n\nTake "
                     "the job over for editing? Only do so when it is not open in another instance. No makes and saves "
                     "nothing under that name.";
            if (takeOver)
                asked << "File already exists. Overwrite?";
            EXPECT_EQ(texts(), asked);
            ASSERT_GE(services.messages.shown.size(), size_t(m.before.size() + 1));
            EXPECT_EQ(services.messages.shown.at(m.before.size()).buttons, dorvik::platform::Buttons::YesNoDefaultNo);
            if (!takeOver) {
                EXPECT_EQ(bytesOf(target), before);
                EXPECT_TRUE(QFileInfo(lock).isDir());
                for (JobFileWindow* any : host.jobWindows())
                    EXPECT_NE(any->tag(), target);
            } else {
                EXPECT_NE(bytesOf(target), before);
                const std::optional<LockHolder> holder = lockHolder(target);
                if (w && w->tag() == target) {
                    ASSERT_TRUE(holder.has_value());
                    EXPECT_EQ(holder->pid, qint64(::getpid())); // edited under this instance's lock
                }
                if (QString(m.where) != "New") {
                    EXPECT_EQ(jobName(target), "EDIT");
                }
            }
            for (JobFileWindow* any : host.jobWindows())
                EXPECT_TRUE(any->tag() == target || any->tag() == source);
            while (!host.windows.empty()) {
                services.messages.script = {Answer::No};
                host.close(files, host.windows.back().get());
            }
            EXPECT_EQ(jobName(source), "SAVED");
        }
    }

    // A lock that cannot be taken over (a folder that cannot be removed): nothing is made either.
    services.messages.shown.clear();
    const QString target = makeSavedJob(userFile("Dorvik-kept.mdb"));
    const QString lock = lockFilePath(target);
    ASSERT_TRUE(QDir().mkpath(lock + "/inside"));
    const QByteArray before = bytesOf(target);
    services.messages.script = {Answer::Yes};
    services.fileDialogs.script = {target};
    files.mnuFileNew_Click();
    ASSERT_EQ(texts().size(), 2);
    EXPECT_EQ(texts().at(1), "The lock " + lock + " of the job file " + target + " could not be taken over: nothing was "
                             "made or saved under that name.");
    EXPECT_TRUE(host.windows.empty());
    EXPECT_EQ(bytesOf(target), before);
}

TEST_F(SavedStateLocks, ALockIsReadableByEveryUserWhateverTheUmask)
{
    const QString path = makeSavedJob(userFile("Dorvik-pier.mdb"));
    const mode_t was = ::umask(077);
    FakeJobFileWindow* w = open(path);
    ::umask(was);
    ASSERT_NE(w, nullptr);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(lockFilePath(path)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    const std::optional<LockHolder> h = lockHolder(path);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->pidNamespace, pidNamespace());
    EXPECT_FALSE(h->pidNamespace.isEmpty());
    services.messages.script = {Answer::No};
    host.close(files, w);
}

// --- a job only touched, or copied as it is ------------------------------------------------------------------------

TEST_F(SavedStateLocks, AJobTouchedOrCopiedAsItIsTakesEveryEditAtAnySize)
{
    const struct {
        const char* name;
        int padding; // bytes added to the job file
        bool copied; // written as a new file (`cp -p job tmp && mv tmp job`), else touched
    } cases[] = {
        {"5 MB, touched", 5 << 20, false},
        {"small, copied as a new file", 0, true},
        {"5 MB, copied as a new file", 5 << 20, true},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.shown.clear();
        const QString path = makeSavedJob(userFile(QStringLiteral("Dorvik-sync%1.mdb").arg(++k)));
        if (c.padding) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
            const QByteArray sql = "CREATE TABLE padding(x); INSERT INTO padding VALUES(zeroblob("
                                   + QByteArray::number(c.padding) + "));";
            ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        FakeJobFileWindow* w = open(path);
        ASSERT_NE(w, nullptr);
        w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("EDIT 1")));
        if (c.copied) {
            const QString tmp = userFile("sync.tmp");
            ASSERT_TRUE(QFile::copy(path, tmp));
            QFile t(tmp);
            ASSERT_TRUE(t.open(QIODevice::ReadWrite));
            ASSERT_TRUE(t.setFileTime(QFileInfo(path).lastModified(), QFileDevice::FileModificationTime));
            t.close();
            ASSERT_EQ(::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()), 0);
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
        }
        EXPECT_NO_THROW(w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("EDIT 2"))));
        EXPECT_EQ(jobName(path), "EDIT 2"); // the edit is in the file at the job's path
        files.mnuFileSave_Click();
        EXPECT_EQ(jobName(backupPath(path)), "EDIT 2");
        w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("EDIT 3")));
        services.messages.script = {Answer::No};
        EXPECT_TRUE(host.close(files, w));
        EXPECT_EQ(jobName(path), "EDIT 2");
        EXPECT_EQ(texts(), QStringList{"Do you wish to save " + path + "?"});

        // Closed properly: the next open asks nothing.
        services.messages.shown.clear();
        w = open(path);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(texts(), QStringList());
        services.messages.script = {Answer::No};
        host.close(files, w);
    }
}

// --- long names -----------------------------------------------------------------------------------------------------

TEST_F(SavedStateLocks, EveryNameAJobCanBeSavedUnderCanBeClosedAndSavedAs)
{
    // 247 is the longest: SQLite's journal beside the job adds "-journal".
    for (const int length : {222, 235, 247}) {
        SCOPED_TRACE(length);
        services.messages.shown.clear();
        const QString name = "Dorvik-" + QString(length - 11, QLatin1Char('a' + length % 26)) + ".mdb";
        ASSERT_EQ(name.size(), length);
        const QString path = makeSavedJob(userFile(name));
        FakeJobFileWindow* w = open(path);
        ASSERT_NE(w, nullptr);
        w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("EDIT")));
        services.messages.script = {Answer::No};
        EXPECT_TRUE(host.close(files, w));
        EXPECT_EQ(texts(), QStringList{"Do you wish to save " + path + "?"});
        EXPECT_EQ(jobName(path), "SAVED");

        // Save As onto another name of that length.
        services.messages.shown.clear();
        w = open(path);
        ASSERT_NE(w, nullptr);
        w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("EDIT")));
        const QString to = userFile("Dorvik-" + QString(length - 11, QLatin1Char('z')) + ".mdb");
        services.fileDialogs.script = {to};
        files.mnuFileSaveAs_Click();
        EXPECT_EQ(texts(), QStringList());
        EXPECT_EQ(w->tag(), to);
        EXPECT_EQ(jobName(to), "EDIT");
        EXPECT_EQ(jobName(path), "SAVED");
        services.messages.script = {Answer::No};
        host.close(files, w);
        QFile::remove(to);
        QFile::remove(voiceNotePath(to));
    }
}

// --- a job locked by another program ---------------------------------------------------------------------------------

TEST_F(SavedStateLocks, ClosingAJobLockedByAnotherProgramSaysItIsInUse)
{
    const QString path = makeSavedJob(userFile("Dorvik-pier.mdb"));
    FakeJobFileWindow* w = open(path);
    ASSERT_NE(w, nullptr);
    w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("EDIT")));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    QElapsedTimer timer;
    timer.start();
    services.messages.script = {Answer::No};
    EXPECT_FALSE(host.close(files, w));
    EXPECT_LT(timer.elapsed(), 1500);
    EXPECT_EQ(texts(), QStringList{"The job file " + path + " is in use by another program and cannot be read or "
                                   "written now.\n\nNothing was saved or put back, and the window stays open: close "
                                   "it again when the other program has let the file go."});
    services.messages.shown.clear();
    files.mnuFileSave_Click();
    EXPECT_EQ(texts(), QStringList{"The job file " + path + " is in use by another program and cannot be read or "
                                   "written now.\n\nNothing was saved: save it again when the other program has let "
                                   "the file go."});
    EXPECT_EQ(jobName(backupPath(path)), "SAVED");

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    services.messages.script = {Answer::No};
    EXPECT_TRUE(host.close(files, w));
    EXPECT_EQ(jobName(path), "SAVED");
}

// --- two first starts at once -----------------------------------------------------------------------------------------

// Run as a child of the test below: fills the program folder DORVIK_HOME when told to go.
TEST(ProgramFolderRaceHelper, FillsTheFolderWhenTold)
{
    if (qEnvironmentVariable("DORVIK_RACE_FOLDER").isEmpty())
        GTEST_SKIP() << "runs only as the helper process of the first-start test";
    waitForGo();
    try {
        dorvik::data::ensureProgramFolder();
        std::cout << "started" << std::endl;
    } catch (const std::exception& e) {
        std::cout << "refused: " << e.what() << std::endl;
    }
}

TEST_F(SavedStateLocks, TwoFirstStartsAtOnceBothStart)
{
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir folder;
        std::vector<std::unique_ptr<QProcess>> helpers;
        raceHelpers(helpers, 2, "ProgramFolderRaceHelper.FillsTheFolderWhenTold",
                    {{"DORVIK_HOME", folder.path()}, {"DORVIK_RACE_FOLDER", "1"}}, userFile(QStringLiteral("go%1").arg(round)));
        for (auto& h : helpers) {
            const QByteArray said = outputUntil(*h, {"started", "refused"});
            EXPECT_TRUE(said.contains("started")) << said.toStdString();
            EXPECT_TRUE(h->waitForFinished(30000));
        }
        for (const QString& name : dorvik::data::shippedFileNames())
            EXPECT_TRUE(QFileInfo(folder.filePath(name)).isFile()) << name.toStdString();
    }
}

// --- a link whose file is missing -----------------------------------------------------------------------------------

TEST_F(SavedStateLocks, ALinkToAMissingJobMakesNothing)
{
    const QString target = userFile("share/Dorvik-pier.mdb"); // the share is not mounted
    const QString link = userFile("Dorvik-link.mdb");
    ASSERT_TRUE(QFile::link(target, link));
    const QString told = "The job file " + link + " is a link to " + target + ", which is missing (on a disk or "
                         "share that is not connected?). Nothing was opened or made.";

    files.OpenJob(link);
    EXPECT_EQ(texts(), QStringList{told});
    EXPECT_TRUE(host.windows.empty());

    services.messages.shown.clear();
    services.fileDialogs.script = {link};
    files.mnuFileNew_Click();
    EXPECT_EQ(texts(), QStringList{told});
    EXPECT_TRUE(host.windows.empty());

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(target));
}

} // namespace
