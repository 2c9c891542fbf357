// A backup is the saved state only of the job file as its run left it. A job changed after a run stopped
// (saved by another instance, replaced by a newer copy, saved through another link) gets its backup offered
// as the older state it is, with keeping the job as the default; a job cut while its saved state was put
// back is offered that state; a read-only program folder refuses no job and never has an old backup
// offered over work saved since; a saved state kept aside or left under another path of the same file is
// offered again when the job is reached that way.

#include "jobfiles_support.h"

#include "data/programfolder.h"
#include "mainwindow/jobfilenames.h"
#include "mainwindow/savedstate.h"
#include "platform/testdoubles.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

using dorvik::Value;
using dorvik::platform::Answer;
using dorvik::platform::Buttons;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

QByteArray bytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

QString jobName(const QString& path)
{
    return fileField(path, "JobInfo", "JobName").toText();
}

// One instance of the program: its job-file commands over stand-in windows, and its program folder.
struct Instance {
    explicit Instance(QString h) : home(std::move(h)) {}
    QString home;
    FakeJobFileHost host;
    JobFiles files{host};
};

// Points DORVIK_HOME at one instance's program folder for as long as it lives.
class As {
public:
    explicit As(const Instance& i) : saved_(qgetenv("DORVIK_HOME")) { qputenv("DORVIK_HOME", i.home.toUtf8()); }
    ~As() { qputenv("DORVIK_HOME", saved_); }

private:
    QByteArray saved_;
};

class StaleSavedState : public SavedStateFixture {
protected:
    using SavedStateFixture::open;
    FakeJobFileWindow* open(Instance& i, const QString& path)
    {
        As as(i);
        i.files.OpenJob(path);
        return i.host.active;
    }
};

// --- 1. a backup older than its job is offered as such ------------------------------------------------------------

TEST_F(StaleSavedState, ABackupOlderThanItsJobIsOfferedAsSuchKeepingTheJobByDefault)
{
    QTemporaryDir secondHome;
    const struct {
        const char* name;
        // After the crash: newer work gets into the job file another way.
        std::function<void(const QString& path)> newerWork;
    } cases[] = {
        {"saved by an instance with its own program folder",
         [&](const QString& path) {
             Instance b(secondHome.path());
             {
                 As as(b);
                 dorvik::data::ensureProgramFolder();
             }
             FakeJobFileWindow* w = open(b, path); // the dead lock is taken over
             As as(b);
             saveAndClose(b.files, b.host, w, "NEWER");
         }},
        {"a newer copy put in place",
         [this](const QString& path) {
             const QString copy = makeSavedJob(userFile("newer-copy.mdb"), "NEWER");
             ASSERT_EQ(std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()), 0);
         }},
        {"saved through a second hard-link name",
         [this](const QString&) {
             const QString link = userFile("Dorvik-pier-link.mdb");
             FakeJobFileWindow* w = open(link);
             saveAndClose(files, host, w, "NEWER");
             QFile::remove(link);
         }},
    };
    int k = 0;
    for (const auto& c : cases) {
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            SCOPED_TRACE(std::string(c.name) + (answer == Answer::Yes ? ", back to the older state" : ", kept"));
            const QString folder = userFile(QStringLiteral("job%1").arg(++k));
            QDir().mkpath(folder);
            const QString path = folder + "/Dorvik-pier.mdb";
            makeSavedJob(path);
            const QString link = userFile("Dorvik-pier-link.mdb");
            ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
            crashedJob(path);
            if (std::string(c.name) != "saved through a second hard-link name")
                QFile::remove(link);
            c.newerWork(path);
            ASSERT_EQ(jobName(path), "NEWER");
            services.messages.shown.clear();

            if (answer == Answer::Yes)
                services.messages.script = {Answer::Yes};
            FakeJobFileWindow* w = open(path);

            ASSERT_NE(w, nullptr);
            const QString kept = keptPath(path, 1);
            ASSERT_EQ(texts().size(), 1);
            EXPECT_EQ(texts().at(0).toStdString(), olderStateQuestion(path, kept).toStdString());
            EXPECT_EQ(services.messages.shown.at(0).buttons, Buttons::YesNoDefaultNo);
            EXPECT_EQ(jobName(kept), "orig");
            EXPECT_EQ(jobName(path), answer == Answer::Yes ? "orig" : "NEWER");
            // Closing without saving returns to the newer work, and the older state stays kept.
            closeWithoutSaving(w);
            EXPECT_EQ(jobName(path), "NEWER");
            EXPECT_EQ(jobName(kept), "orig");
            EXPECT_FALSE(QFileInfo::exists(backupPath(path)));

            // Told once: the next open asks nothing.
            services.messages.shown.clear();
            FakeJobFileWindow* again = open(path);
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(texts(), QStringList());
            closeWithoutSaving(again);
            EXPECT_EQ(jobName(path), "NEWER");
        }
    }
}

// --- 3. a job cut while its saved state was put back ---------------------------------------------------------------

TEST_F(StaleSavedState, AJobThatNoLongerOpensIsOfferedItsSavedStateFromItsBackup)
{
    const struct {
        const char* name;
        qint64 keep;      // bytes of the job left
        bool ownerRecord; // left by a killed run (a full disk is told and the record let go)
        Answer answer;
    } cases[] = {
        {"killed while put back in place, put back", 3000, true, Answer::Yes},
        {"killed while put back in place, left", 3000, true, Answer::No},
        {"a full disk at the first write, put back", 0, false, Answer::Yes},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.shown.clear();
        const QString path = makeSavedJob(userFile(QStringLiteral("Dorvik-cut%1.mdb").arg(++k)), "SAVED");
        const QString other = userFile(QStringLiteral("Dorvik-cut%1-link.mdb").arg(k));
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
        const QString backup = backupPath(path);
        ASSERT_TRUE(QFile::copy(path, backup));
        if (c.ownerRecord) {
            QFile record(backupOwnerPath(backup));
            ASSERT_TRUE(record.open(QIODevice::WriteOnly));
            record.write("user=u\nhost=" + dorvik::data::hostName().toUtf8() + "\npid=2147483000\ninstance=gone\n");
        }
        ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), c.keep), 0);
        const QByteArray cut = bytes(path);
        services.messages.script = {c.answer};

        FakeJobFileWindow* w = open(path);

        ASSERT_EQ(texts().size(), 1);
        EXPECT_EQ(texts().at(0).toStdString(),
                  ("The job file " + path + " is damaged or is not a job file of this program. Its last saved state "
                   "is kept in " + backup + ".\n\nPut that saved state back into the job file and open it? No opens "
                   "nothing and leaves both files as they are.").toStdString());
        if (c.answer == Answer::No) {
            EXPECT_EQ(w, nullptr);
            EXPECT_EQ(bytes(path), cut);
            EXPECT_EQ(jobName(backup), "SAVED");
            continue;
        }
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(jobName(path), "SAVED");
        EXPECT_EQ(jobName(other), "SAVED"); // put back in place: the other link sees it too
        closeWithoutSaving(w);
        EXPECT_EQ(jobName(path), "SAVED");
        EXPECT_FALSE(QFileInfo::exists(backup));
    }
}

// --- 4. a read-only program folder -----------------------------------------------------------------------------

TEST_F(StaleSavedState, AJobOpensWhenTheRecentFileListCannotBeWritten)
{
    const QString path = makeSavedJob(userFile("Dorvik-pier.mdb"));
    ScopedReadOnlyProgramFolder readOnly;
    // The settings database cannot take a write (as on a disk remounted read-only): another holds its write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(program.settingsDatabase()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    FakeJobFileWindow* w = open(path);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(texts(), QStringList{"No backup could be made of the job file " + path + " in the program folder "
                                   + program.path() + " (Read-only file system): changes cannot be undone by closing "
                                   "without saving."});
    EXPECT_EQ(w->c.JobInfo.recordset().field("JobName").toText(), "orig");
    services.messages.script = {Answer::No};
    EXPECT_TRUE(host.close(files, w));
}

TEST_F(StaleSavedState, ABackupThatCouldNotBeRemovedAfterASaveIsNeverOfferedAsTheSavedState)
{
    const QString path = crashedJob(userFile("Dorvik-pier.mdb"));
    const QString backup = backupPath(path);
    {
        ScopedReadOnlyProgramFolder readOnly;
        services.messages.script = {Answer::No}; // keep the changes
        FakeJobFileWindow* w = open(path);
        ASSERT_NE(w, nullptr);
        saveAndClose(files, host, w, "SAVED WORK");
        EXPECT_EQ(jobName(path), "SAVED WORK");
        EXPECT_EQ(jobName(backup), "orig"); // could not be removed
        EXPECT_EQ(texts(), (QStringList{notClosedQuestion(path, backup), "Do you wish to save " + path + "?",
                                        "The job file " + path + " was saved, but its backup " + backup
                                            + " could not be removed from the program folder. That backup holds the "
                                              "job as it was before this save: if a later open offers it as the "
                                              "job's last saved state, answer No."}));
    }
    // The disk writable again, or not: the old backup is no saved state of the job.
    services.messages.shown.clear();
    FakeJobFileWindow* w = open(path);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(texts(), QStringList{olderStateQuestion(path, keptPath(path, 1))});
    EXPECT_EQ(jobName(path), "SAVED WORK");
    closeWithoutSaving(w);
    EXPECT_EQ(jobName(path), "SAVED WORK");
}

TEST_F(StaleSavedState, ABackupMarkedAsOlderThanItsSavedJobIsReplacedWithoutAQuestion)
{
    // What Close > Yes leaves when only the backup itself could not be removed: its record, naming no
    // instance, says the job was saved after it.
    const QString path = makeSavedJob(userFile("Dorvik-pier.mdb"), "SAVED WORK");
    const QString backup = backupPath(path);
    makeSavedJob(backup, "older");
    const FileIdentity id = fileIdentity(backup);
    QFile record(backupOwnerPath(backup));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.write(QStringLiteral("file=%1:%2:%3:%4\nsaved=1\n")
                     .arg(quint64(id.device))
                     .arg(quint64(id.inode))
                     .arg(qint64(id.size))
                     .arg(id.modifiedNs)
                     .toUtf8());
    record.close();

    FakeJobFileWindow* w = open(path);

    ASSERT_NE(w, nullptr);
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(jobName(path), "SAVED WORK");
    EXPECT_EQ(jobName(backup), "SAVED WORK"); // the job as opened is its saved state
    closeWithoutSaving(w);
    EXPECT_EQ(jobName(path), "SAVED WORK");
}

// --- 13. a saved state reached another way ----------------------------------------------------------------------

// Run as a child of the tests below: File > New over the job DORVIK_NEW_HELPER_JOB (its overwrite answered
// Yes); DORVIK_KILL_AT_FILE_OP kills it at that file operation. With DORVIK_NEW_HELPER_NO_LINKS set, the
// program folder's files can be neither renamed nor linked (they are copied).
TEST(SavedStateNewHelper, MakesANewJobOverAnother)
{
    const QString job = qEnvironmentVariable("DORVIK_NEW_HELPER_JOB");
    if (job.isEmpty())
        GTEST_SKIP() << "runs only as the helper process of the File > New kill test";
    std::optional<ScopedBackupMovesRefused> noLinks;
    if (qEnvironmentVariableIsSet("DORVIK_NEW_HELPER_NO_LINKS"))
        noLinks.emplace();
    dorvik::platform::ScopedTestServices services;
    FakeJobFileHost host;
    JobFiles files(host);
    services.fileDialogs.script = {job};
    files.mnuFileNew_Click();
    ASSERT_NE(host.active, nullptr);
    std::cout << "done" << std::endl;
}

TEST_F(StaleSavedState, ASavedStateKeptAsideOrLeftUnderAnotherPathIsOfferedWhenTheJobIsReachedAgain)
{
    const struct {
        const char* name;
        // Gets the crashed job at `folder` reached again; the path it is reached by.
        std::function<QString(const QString& folder)> reach;
    } cases[] = {
        {"its folder missing at an open, back later",
         [this](const QString& folder) {
             const QString path = folder + "/Dorvik-pier.mdb";
             EXPECT_TRUE(QDir().rename(folder, folder + ".away"));
             QDir().mkpath(folder); // the share not mounted: an empty folder of that name
             FakeJobFileWindow* fresh = open(path);
             EXPECT_NE(fresh, nullptr);
             EXPECT_EQ(texts(), QStringList{"A saved state of the job file " + path + ", left by a run of the "
                                              "program that did not close it, is kept in " + keptPath(path, 1)
                                              + ": the new job does not replace it."});
             closeWithoutSaving(fresh);
             // The new job made there is another job: its saved state is not offered to it.
             services.messages.shown.clear();
             FakeJobFileWindow* again = open(path);
             EXPECT_NE(again, nullptr);
             EXPECT_EQ(texts(), QStringList());
             closeWithoutSaving(again);
             QDir(folder).removeRecursively();
             EXPECT_TRUE(QDir().rename(folder + ".away", folder));
             return path;
         }},
        {"its folder renamed while it was open",
         [](const QString& folder) {
             EXPECT_TRUE(QDir().rename(folder, folder + "-renamed"));
             return folder + "-renamed/Dorvik-pier.mdb";
         }},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = userFile(QStringLiteral("share%1").arg(++k));
        QDir().mkpath(folder);
        crashedJob(folder + "/Dorvik-pier.mdb");
        services.messages.shown.clear();
        const QString path = c.reach(folder);
        services.messages.shown.clear();
        services.messages.script = {Answer::Yes};

        FakeJobFileWindow* w = open(path);

        ASSERT_NE(w, nullptr);
        EXPECT_EQ(texts(), QStringList{notClosedQuestion(path, backupPath(path))});
        EXPECT_EQ(jobName(path), "orig");
        closeWithoutSaving(w);
        EXPECT_EQ(jobName(path), "orig");
        EXPECT_EQ(QDir(program.path()).entryList({"Dorvik-pier.mdb.*"}, QDir::Files), QStringList());
    }
}

TEST_F(StaleSavedState, ASavedStateKeptForANewJobIsNotOfferedToTheNewJob)
{
    // A backup left without any note of its run (the file there then is the job it belongs to).
    const QString path = makeSavedJob(userFile("Dorvik-pier.mdb"), "SAVED");
    ASSERT_TRUE(QFile::copy(path, backupPath(path)));
    setFileField(path, "JobInfo", "JobName", Value(QStringLiteral("EDIT")));
    services.fileDialogs.script = {path};
    files.mnuFileNew_Click(); // over the job: Yes, and told where its saved state is kept
    ASSERT_NE(host.active, nullptr);
    EXPECT_EQ(texts().size(), 2);
    closeWithoutSaving(host.active);
    services.messages.shown.clear();

    FakeJobFileWindow* w = open(path);

    ASSERT_NE(w, nullptr);
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(jobName(keptPath(path, 1)), "SAVED");
    closeWithoutSaving(w);
    EXPECT_EQ(jobName(keptPath(path, 1)), "SAVED");
}

TEST_F(StaleSavedState, AKillAtEveryFileOperationOfNewOverACrashedJobLeavesItsSavedStateOffered)
{
    bool finished = false;
    bool betweenMoveAndCopy = false;
    for (int n = 1; n <= 30 && !finished; ++n) {
        SCOPED_TRACE(QStringLiteral("killed at file operation %1").arg(n).toStdString());
        QTemporaryDir folder;
        const QString path = crashedJob(folder.filePath("Dorvik-pier.mdb"));
        QProcess child;
        startHelperProcess(child, "SavedStateNewHelper.MakesANewJobOverAnother",
                           {{"DORVIK_NEW_HELPER_JOB", path}, {"DORVIK_KILL_AT_FILE_OP", QString::number(n)}}, nullptr);
        ASSERT_TRUE(child.waitForFinished(60000));
        finished = child.exitStatus() == QProcess::NormalExit;
        const bool crashedJobThere = jobName(path) == "UNSAVED";
        betweenMoveAndCopy = betweenMoveAndCopy || (crashedJobThere && !QFileInfo::exists(backupPath(path)));

        services.messages.shown.clear();
        services.messages.script = {Answer::Yes};
        FakeJobFileWindow* w = open(path);
        ASSERT_NE(w, nullptr);
        if (crashedJobThere) {
            // The crashed job is still there: its saved state is offered, wherever it was left.
            EXPECT_EQ(texts(), QStringList{notClosedQuestion(path, backupPath(path))});
            EXPECT_EQ(jobName(path), "orig");
        } else {
            // The new job is there: the saved state of the old one is kept, and not offered to it.
            EXPECT_EQ(texts(), QStringList());
            EXPECT_EQ(jobName(keptPath(path, 1)), "orig");
        }
        closeWithoutSaving(w);
        for (const QString& name : QDir(program.path()).entryList({"Dorvik-pier.mdb.*"}, QDir::Files))
            QFile::remove(program.file(name));
    }
    EXPECT_TRUE(finished);
    EXPECT_TRUE(betweenMoveAndCopy) << "no kill fell between the move-aside and the template copy";
}

} // namespace
