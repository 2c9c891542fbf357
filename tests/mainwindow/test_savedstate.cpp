// The saved state of a job is never lost: a backup that differs from its job, held by no running
// instance, is offered back at the next open whatever its owner record says; a kill at any file
// operation of Save, Save As, Close and the recovery offer leaves the old or the new saved state
// reachable; a job is known by its real file; a lock that proves nothing is offered for taking over.

#include "jobfiles_support.h"

#include "data/programfolder.h"
#include "mainwindow/jobfilenames.h"
#include "mainwindow/savedstate.h"
#include "platform/testdoubles.h"
#include "support/fixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sqlite3.h>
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

QString jobName(const QString& path)
{
    return fileField(path, "JobInfo", "JobName").toText();
}

class SavedStateTest : public JobFilesFixture {
protected:
    QStringList texts() const { return services.messages.texts(); }

    // A job saved as "SAVED".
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

// --- the owner record proves nothing about a backup left behind -------------------------------------------------------

TEST_F(SavedStateTest, ABackupLeftBehindIsOfferedWhateverItsOwnerRecordHolds)
{
    const QByteArray running = QStringLiteral("user=u\nhost=%1\npid=%2\ninstance=x\n")
                                   .arg(dorvik::data::hostName())
                                   .arg(::getppid())
                                   .toUtf8();
    const struct {
        const char* name;
        std::function<void(const QString& owner, const QString& backup)> spoil;
    } cases[] = {
        {"deleted", [](const QString& o, const QString&) { QFile::remove(o); }},
        {"empty", [](const QString& o, const QString&) { writeBytes(o, ""); }},
        {"cut inside a line", [](const QString& o, const QString&) { writeBytes(o, "user=u\nhost=h"); }},
        {"garbage", [](const QString& o, const QString&) { writeBytes(o, QByteArray(300, '\x01')); }},
        {"20 MB", [](const QString& o, const QString&) { writeBytes(o, QByteArray(20 << 20, 'x')); }},
        {"a directory", [](const QString& o, const QString&) { QDir().mkpath(o); }},
        {"a pid now run by another process", [&](const QString& o, const QString&) { writeBytes(o, running); }},
        {"a running pid with another start time", [](const QString& o, const QString&) {
             QByteArray lines = recordOfRunningInstance(::getppid());
             lines.replace("started=", "started=1");
             writeBytes(o, lines);
         }},
        {"another host", [](const QString& o, const QString&) {
             writeBytes(o, "user=u\nhost=renamed-computer\npid=1\ninstance=x\nstarted=1\nboot=b\n");
         }},
        {"pid 4294967297", [](const QString& o, const QString&) {
             writeBytes(o, "user=u\nhost=" + dorvik::data::hostName().toUtf8() + "\npid=4294967297\ninstance=x\n");
         }},
        {"backup touched", [](const QString&, const QString& b) {
             QFile f(b);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime);
         }},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.shown.clear();
        const QString path = makeCrashedJob(userFile(QStringLiteral("Dorvik-job%1.mdb").arg(++k)));
        const QString backup = backupPath(path);
        // A record as a killed instance leaves it, then spoiled.
        writeBytes(backupOwnerPath(backup), "user=u\nhost=" + dorvik::data::hostName().toUtf8()
                                                + "\npid=2147483000\ninstance=gone\n");
        c.spoil(backupOwnerPath(backup), backup);
        services.messages.script = {Answer::Yes};

        FakeJobFileWindow* w = open(path);

        ASSERT_NE(w, nullptr);
        ASSERT_EQ(texts().size(), 1);
        EXPECT_EQ(texts().at(0), jobfiletext::notClosedProperly(path, backup));
        EXPECT_EQ(jobName(path), "SAVED");
        services.messages.script = {Answer::No};
        EXPECT_TRUE(host.close(files, w));
        QDir(backupOwnerPath(backup)).removeRecursively();
    }
}

TEST_F(SavedStateTest, KeepingTheChangesKeepsTheSavedStateForClosingWithoutSaving)
{
    const QString path = makeCrashedJob(userFile("Dorvik-pier.mdb"));
    services.messages.script = {Answer::No};
    FakeJobFileWindow* w = open(path);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(jobName(path), "EDIT");
    services.messages.script = {Answer::No};
    EXPECT_TRUE(host.close(files, w));
    EXPECT_EQ(jobName(path), "SAVED");
    EXPECT_FALSE(QFileInfo::exists(backupPath(path)));
}

// --- another instance's backup, a lock that proves nothing ---------------------------------------------------------

TEST_F(SavedStateTest, ABackupHeldByARunningInstanceKeepsTheJobFromBeingEditedElsewhere)
{
    const QString path = makeSavedJob(userFile("Dorvik-pier.mdb"));
    FakeJobFileWindow* mine = open(path);
    ASSERT_NE(mine, nullptr);
    setFileField(path, "JobInfo", "JobName", Value(QStringLiteral("EDIT")));
    QFile::remove(lockFilePath(path)); // deleted behind this instance's back

    // A second instance sharing the program folder.
    FakeJobFileHost otherHost;
    JobFiles other(otherHost);
    services.messages.script = {Answer::Yes};
    other.OpenJob(path);
    ASSERT_NE(otherHost.active, nullptr);
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().at(0).contains("is open for editing in another instance of the program")) << texts().at(0).toStdString();
    EXPECT_TRUE(other.isReadOnly(*otherHost.active));
    EXPECT_EQ(jobName(backupPath(path)), "SAVED");
    otherHost.close(other, otherHost.active);

    // The first instance's Close > No still finds its saved state.
    services.messages.script = {Answer::No};
    EXPECT_TRUE(host.close(files, mine));
    EXPECT_EQ(jobName(path), "SAVED");
}

TEST_F(SavedStateTest, ALockThatCannotBeReadIsOfferedForTakingOver)
{
    const struct {
        const char* name;
        QByteArray lock;
        Answer answer;
        bool readOnly;
    } cases[] = {
        {"empty, taken over", "", Answer::Yes, false},
        {"cut, opened read-only", "user=u\nhost=", Answer::No, true},
        {"another computer's, taken over", "user=u\nhost=elsewhere\npid=12\ninstance=i\n", Answer::Yes, false},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.shown.clear();
        const QString path = makeSavedJob(userFile(QStringLiteral("Dorvik-lock%1.mdb").arg(++k)));
        writeBytes(lockFilePath(path), c.lock);
        services.messages.script = {c.answer};

        FakeJobFileWindow* w = open(path);

        ASSERT_NE(w, nullptr);
        ASSERT_GE(texts().size(), 1);
        EXPECT_TRUE(texts().at(0).startsWith("The job file " + path + " has a lock")) << texts().at(0).toStdString();
        EXPECT_EQ(files.isReadOnly(*w), c.readOnly);
        services.messages.script = {Answer::No};
        host.close(files, w);
        if (!c.readOnly) {
            EXPECT_FALSE(QFileInfo::exists(lockFilePath(path)));
        }
    }
}

// --- a crashed job whose folder is missing for now ----------------------------------------------------------------

TEST_F(SavedStateTest, ANewJobMadeWhereACrashedJobWasKeepsItsSavedState)
{
    const QString folder = userFile("share");
    QDir().mkpath(folder);
    const QString path = makeCrashedJob(folder + "/Dorvik-pier.mdb");
    const QString backup = backupPath(path);
    // The share is not mounted: an empty folder of that name.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);

    FakeJobFileWindow* w = open(path);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(texts().size(), 1);
    const QString kept = backup.left(backup.size() - 4) + ".kept-1.bak";
    EXPECT_EQ(texts().at(0), jobfiletext::savedStateMovedAside(path, kept));
    EXPECT_EQ(jobName(kept), "SAVED");
    services.messages.script = {Answer::No};
    host.close(files, w);
    EXPECT_EQ(jobName(kept), "SAVED");
}

// --- a job opened through a link ---------------------------------------------------------------------------------

TEST_F(SavedStateTest, AJobOpenedThroughALinkKeepsTheLinkAndIsKnownByItsFile)
{
    const QString real = makeSavedJob(userFile("Dorvik-real.mdb"));
    const QString link = userFile("Dorvik-link.mdb");
    ASSERT_TRUE(QFile::link(real, link));
    const QString hard = userFile("Dorvik-hard.mdb");
    ASSERT_EQ(::link(QFile::encodeName(real).constData(), QFile::encodeName(hard).constData()), 0);

    FakeJobFileWindow* w = open(link);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tag(), real);
    EXPECT_TRUE(QFileInfo::exists(lockFilePath(real)));
    EXPECT_FALSE(QFileInfo::exists(lockFilePath(link)));
    w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("EDIT")));
    services.messages.script = {Answer::No};
    EXPECT_TRUE(host.close(files, w));

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(jobName(link), "SAVED");
    EXPECT_EQ(jobName(hard), "SAVED"); // the other hard link sees the saved state too
}

// --- a time moved alone ------------------------------------------------------------------------------------------

TEST_F(SavedStateTest, AJobWhoseTimeAloneMovedTakesEveryEdit)
{
    const QString path = makeSavedJob(userFile("Dorvik-pier.mdb"));
    FakeJobFileWindow* w = open(path);
    ASSERT_NE(w, nullptr);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        {
            // `touch`, or a sync tool that copies the time: not a byte changed.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(3600 * k), QFileDevice::FileModificationTime));
        }
        EXPECT_NO_THROW(w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("EDIT %1").arg(k))));
        EXPECT_EQ(jobName(path), QStringLiteral("EDIT %1").arg(k));
    }
    // Another job copied over it in place is still a change.
    const QString theirs = makeSavedJob(userFile("Dorvik-theirs.mdb"));
    setFileField(theirs, "JobInfo", "JobName", Value(QStringLiteral("THEIRS")));
    QFile from(theirs);
    ASSERT_TRUE(from.open(QIODevice::ReadOnly));
    writeBytes(path, from.readAll());
    EXPECT_THROW(w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("MINE"))), dorvik::data::DataError);
    services.messages.script = {Answer::No, Answer::No};
    host.close(files, w);
}

// --- a job written over in place by another program ------------------------------------------------------------

TEST_F(SavedStateTest, AfterAnOutsideChangeNothingIsReadIntoTheWindowAndSaveAsWritesWhatItHeld)
{
    const QString theirs = makeSavedJob(userFile("Dorvik-theirs.mdb"));
    for (const char* name : {"THEIR FIRST NAME", "THEIRS"}) // more writes than this job's: another change counter
        setFileField(theirs, "JobInfo", "JobName", Value(QString::fromUtf8(name)));
    addSoilLayerToFile(theirs, 30);
    const QString path = makeSavedJob(userFile("Dorvik-pier.mdb"));
    FakeJobFileWindow* w = open(path);
    ASSERT_NE(w, nullptr);
    w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("E1")));
    addSoilLayer(w->c.Soillayers, 12);
    {
        // Another program copies the other job over it in place.
        QFile from(theirs);
        ASSERT_TRUE(from.open(QIODevice::ReadOnly));
        writeBytes(path, from.readAll());
    }
    // What a run or a redraw does before it writes: every control reread.
    for (dorvik::data::DataControl* control : jobDataControls(w->c)) {
        EXPECT_NO_THROW(control->refresh());
        EXPECT_NO_THROW(control->recordset().requery());
    }
    EXPECT_EQ(w->c.JobInfo.recordset().field("JobName").toText(), "E1");
    ASSERT_EQ(w->c.Soillayers.recordset().recordCount(), 1);

    const QString copy = userFile("Dorvik-new.mdb");
    services.fileDialogs.script = {copy};
    services.messages.script = {Answer::Ok};
    files.mnuFileSaveAs_Click();

    EXPECT_EQ(jobName(copy), "E1");
    ASSERT_EQ(fileRows(copy, "SoilLayers"), 1);
    EXPECT_EQ(fileField(copy, "SoilLayers", "depth").arithmetic(), 12);
    EXPECT_EQ(jobName(path), "THEIRS"); // the other program's file is left as it is
    services.messages.script = {Answer::No};
    host.close(files, host.active);
}

// --- the real cause, once ------------------------------------------------------------------------------------------

TEST_F(SavedStateTest, AJobLockedByAnotherProgramIsToldAsInUseNotAsDamaged)
{
    const QString path = makeSavedJob(userFile("Dorvik-pier.mdb"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    files.OpenJob(path);

    EXPECT_TRUE(host.windows.empty());
    EXPECT_EQ(texts().join("\n---\n").toStdString(),
              ("The job file " + path + " is in use by another program and cannot be read or written now.").toStdString());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(SavedStateTest, AJobWithAVeryLongNameIsSavedWithItsBackup)
{
    const QString path = makeSavedJob(userFile("Dorvik-" + QString(236, 'x') + ".mdb"));
    ASSERT_EQ(QFileInfo(path).fileName().size(), 247);
    FakeJobFileWindow* w = open(path);
    ASSERT_NE(w, nullptr);
    w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("EDIT")));
    files.mnuFileSave_Click();
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(jobName(backupPath(path)), "EDIT");
    services.messages.script = {Answer::No};
    host.close(files, w);
    EXPECT_EQ(jobName(path), "EDIT");
}

// --- a kill at every file operation -------------------------------------------------------------------------------

// Run as a child of the test below: opens DORVIK_KILL_HELPER_JOB, types "EDIT" as its job name and runs
// DORVIK_KILL_HELPER_OP; DORVIK_KILL_AT_FILE_OP kills it at that file operation.
TEST(SavedStateKillHelper, RunsOneOperation)
{
    const QString op = qEnvironmentVariable("DORVIK_KILL_HELPER_OP");
    if (op.isEmpty())
        GTEST_SKIP() << "runs only as the helper process of the kill test";
    const QString job = qEnvironmentVariable("DORVIK_KILL_HELPER_JOB");
    const QString to = qEnvironmentVariable("DORVIK_KILL_HELPER_TO");
    dorvik::platform::ScopedTestServices services;
    FakeJobFileHost host;
    JobFiles files(host);
    services.messages.script = {op == "recovery-no" ? Answer::No : Answer::Yes};
    files.OpenJob(job);
    ASSERT_NE(host.active, nullptr);
    host.active->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("EDIT")));
    if (op == "save") {
        files.mnuFileSave_Click();
    } else if (op == "save-as") {
        services.fileDialogs.script = {to};
        files.mnuFileSaveAs_Click();
    } else if (op == "close-yes-new-name") {
        services.messages.script = {Answer::Yes};
        services.fileDialogs.script = {to};
        ASSERT_TRUE(host.close(files, host.active));
    } else { // close without saving; the recovery offers close that way too
        services.messages.script = {Answer::No};
        ASSERT_TRUE(host.close(files, host.active));
    }
    std::cout << "done" << std::endl;
}

TEST_F(SavedStateTest, AKillAtEveryFileOperationLeavesTheOldOrTheNewSavedStateOffered)
{
    const struct {
        const char* op;
        bool crashedBefore;         // the job starts as a run that stopped left it
        std::set<QString> job;      // what the job holds after the next open, answered Yes
        std::set<QString> newFile;  // what the new file holds when it is there
    } cases[] = {
        {"save", false, {"SAVED", "EDIT"}, {}},
        {"save-as", false, {"SAVED"}, {"EDIT"}},
        {"close-no", false, {"SAVED"}, {}},
        {"close-yes-new-name", false, {"SAVED"}, {"EDIT"}},
        {"recovery-yes", true, {"SAVED"}, {}},
        {"recovery-no", true, {"SAVED"}, {}},
    };
    for (const auto& c : cases) {
        bool finished = false;
        for (int n = 1; n <= 40 && !finished; ++n) {
            SCOPED_TRACE(QStringLiteral("%1, killed at file operation %2").arg(c.op).arg(n).toStdString());
            QTemporaryDir folder;
            const QString path = folder.filePath("Dorvik-pier.mdb");
            const QString to = folder.filePath("Dorvik-new.mdb");
            if (c.crashedBefore)
                makeCrashedJob(path);
            else
                makeSavedJob(path);

            QProcess child;
            startHelperProcess(child, "SavedStateKillHelper.RunsOneOperation",
                               {{"DORVIK_KILL_HELPER_OP", c.op},
                                {"DORVIK_KILL_HELPER_JOB", path},
                                {"DORVIK_KILL_HELPER_TO", to},
                                {"DORVIK_KILL_AT_FILE_OP", QString::number(n)}},
                               nullptr);
            ASSERT_TRUE(child.waitForFinished(60000));
            finished = child.exitStatus() == QProcess::NormalExit;
            const QByteArray said = child.readAllStandardOutput();
            if (finished) {
                EXPECT_TRUE(said.contains("done")) << child.readAllStandardError().toStdString();
            }
            if (n == 1) {
                // The hook really kills: the first child dies at its first file operation, before it is done.
                EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
                EXPECT_FALSE(said.contains("done"));
            }

            // The next start: every question answered Yes (back to the saved state, take the lock over).
            for (const auto& [file, held] : {std::pair{path, c.job}, std::pair{to, c.newFile}}) {
                if (held.empty() || !QFileInfo::exists(file))
                    continue;
                services.messages.script.clear();
                FakeJobFileWindow* w = open(file);
                ASSERT_NE(w, nullptr);
                EXPECT_TRUE(held.count(jobName(file))) << file.toStdString() << " holds " << jobName(file).toStdString();
                services.messages.script = {Answer::No};
                host.close(files, w);
                EXPECT_TRUE(held.count(jobName(file))) << file.toStdString() << " holds " << jobName(file).toStdString();
            }
            // Nothing damaged: every job file left is a job, and no half copy stays.
            for (const QString& name : QDir(folder.path()).entryList({"*.mdb"}, QDir::Files))
                EXPECT_TRUE(looksLikeJobFile(folder.filePath(name))) << name.toStdString();
            EXPECT_EQ(QDir(folder.path()).entryList({"*.part-*"}, QDir::Files | QDir::Hidden), QStringList());
        }
        EXPECT_TRUE(finished) << c.op << " did not finish within 40 file operations";
    }
}

} // namespace
