// What becomes of a saved state that its run lets go without putting it back, and of one whose record no
// longer names it: the next open keeps the job file as it is by default and says only what is known. A
// commit that wrote nothing is never told as a write that went elsewhere.

#include "jobfiles_support.h"

#include "data/transaction.h"
#include "mainwindow/jobfilelock.h"
#include "mainwindow/jobfilenames.h"
#include "mainwindow/savedstate.h"
#include "platform/testdoubles.h"
#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using dorvik::Value;
using dorvik::platform::Answer;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

const QString kGoBack = "\n\nGo back to the state in that backup? No keeps the job file as it is now. Either way "
                        "closing without saving returns to the job file as it is now.";

QString letGoQuestion(const QString& path, const QString& kept)
{
    return "The job file " + path + " was replaced or changed by another program while it was open, and was then "
           "closed and left as it was, without its last saved state put back. That saved state is kept in " + kept
           + "; it may be older than what the job file now holds." + kGoBack;
}

QString unknownQuestion(const QString& path, const QString& kept)
{
    return "The job file " + path + " has a backup in the program folder that no running instance of the program "
           "holds, but the backup is not the file its owner record describes, so which state it holds, and whether "
           "it is older than the job file, cannot be told. That backup is kept in " + kept + "." + kGoBack;
}

// Rewrites a backup's owner record as a volume mounted again leaves it: the file line names the numbers the
// backup had before.
void numberFolderAnew(const QString& backup)
{
    QFile f(backupOwnerPath(backup));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("file=")) {
            FileIdentity before = fileIdentity(backup);
            before.device += 1;
            before.inode += 7;
            text += "file=" + identityText(before).toUtf8() + '\n';
        } else if (!line.isEmpty()) {
            text += line + '\n';
        }
    }
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(text), text.size());
}

class SavedStateLetGo : public SavedStateFixture {
protected:
    // A job saved as "orig", opened with nothing asked and its name typed as `name`.
    FakeJobFileWindow* openEdited(const QString& path, const QString& name)
    {
        makeSavedJob(path);
        services.messages.shown.clear();
        services.messages.script.clear();
        FakeJobFileWindow* w = open(path);
        if (w)
            w->c.JobInfo.recordset().setAndUpdate("JobName", Value(name));
        return w;
    }
};

// --- a job let go keeps its record --------------------------------------------------------------------------------------

TEST_F(SavedStateLetGo, AJobClosedAfterAnotherFileReplacedItKeepsThatFileAtTheNextOpen)
{
    enum class Closed { WithNo, SavedElsewhere, WrittenElsewhereThenNo };
    const struct {
        const char* name;
        Closed how;
    } cases[] = {{"File > Close answered No", Closed::WithNo},
                 {"Save answered Yes and saved under a new name", Closed::SavedElsewhere},
                 {"an edit written elsewhere, then Close > No", Closed::WrittenElsewhereThenNo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath("Dorvik-sync.mdb");
        FakeJobFileWindow* w = openEdited(path, "EDIT");
        ASSERT_NE(w, nullptr);
        dorvik::data::Recordset& jobInfo = w->c.JobInfo.recordset();
        // Another program renames another version of the job over its path.
        const QString other = makeSavedJob(folder.filePath("other.tmp"), "OTHER");
        switch (c.how) {
        case Closed::WithNo:
            renameOver(other, path);
            services.messages.script = {Answer::No}; // not saved elsewhere: the job file is left as it is
            EXPECT_TRUE(host.close(files, w));
            break;
        case Closed::SavedElsewhere: {
            renameOver(other, path);
            const QString elsewhere = folder.filePath("Dorvik-elsewhere.mdb");
            services.messages.script = {Answer::Yes};
            services.fileDialogs.script = {elsewhere};
            files.mnuFileSave_Click();
            EXPECT_EQ(jobNameIn(elsewhere), "EDIT");
            closeWithoutSaving(w);
            break;
        }
        case Closed::WrittenElsewhereThenNo: {
            dorvik::data::Transaction edit(dorvik::data::Connection::open(path));
            jobInfo.setAndUpdate("JobName", Value(QStringLiteral("K1")));
            renameOver(other, path);
            EXPECT_THROW(edit.commit(), dorvik::data::WrittenElsewhereError);
            services.messages.script = {Answer::No};
            EXPECT_TRUE(host.close(files, w));
            break;
        }
        }
        ASSERT_EQ(jobNameIn(path), "OTHER");

        // Opened again, every question answered by its default: the file at the path stays.
        services.messages.shown.clear();
        services.messages.script.clear();
        w = open(path);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(texts(), QStringList{letGoQuestion(path, keptPath(path, 1))});
        EXPECT_EQ(jobNameIn(path), "OTHER");
        closeWithoutSaving(w);
        EXPECT_EQ(jobNameIn(path), "OTHER");
        EXPECT_EQ(jobNameIn(keptPath(path, 1)), "orig"); // the saved state it had, kept
    }
}

TEST_F(SavedStateLetGo, ASavedStateThatCouldNotBePutBackIsOfferedAsTheLastSavedStateInTrueWords)
{
    const QString path = makeSavedJob(userFile("Dorvik-pier.mdb"));
    FakeJobFileWindow* w = open(path);
    ASSERT_NE(w, nullptr);
    w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("EDIT")));
    {
        // Close > No, while the job's folder takes no new file: the put-back fails and the backup stays.
        ScopedFileCopyFunction refused([](const QString&, const QString&) {
            return std::make_error_code(std::errc::no_space_on_device);
        });
        closeWithoutSaving(w);
    }
    ASSERT_EQ(jobNameIn(path), "EDIT");

    services.messages.shown.clear();
    services.messages.script.clear();
    w = open(path); // every question answered by its default: the user had asked to go back
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(texts(), QStringList{"The job file " + path + " was closed without saving, but its last saved state "
                                   "could not be put back into it then: it still holds the changes made since it "
                                   "was saved.\n\nGo back to its last saved state? No keeps the changes made since "
                                   "it was saved; closing without saving still returns to the saved state, kept in "
                                   + backupPath(path) + "."});
    EXPECT_EQ(jobNameIn(path), "orig");
}

// --- a record that does not name its backup tells nothing of it ---------------------------------------------------------

TEST_F(SavedStateLetGo, ABackupWhoseRecordNamesAnotherFileNeverTakesTheJobsPlaceByDefault)
{
    for (const bool remounted : {false, true}) {
        SCOPED_TRACE(remounted ? "the program folder's volume mounted again" : "the program folder as it was");
        QTemporaryDir folder;
        const QString path = crashedJob(folder.filePath("Dorvik-pier.mdb"));
        // Another instance, with a program folder of its own, saved the job meanwhile.
        setFileField(path, "JobInfo", "JobName", Value(QStringLiteral("SAVED")));
        if (remounted)
            numberFolderAnew(backupPath(path));
        services.messages.shown.clear();
        services.messages.script.clear();

        FakeJobFileWindow* w = open(path); // every question answered by its default

        ASSERT_NE(w, nullptr);
        EXPECT_EQ(texts(), QStringList{remounted ? unknownQuestion(path, keptPath(path, 1))
                                                 : olderStateQuestion(path, keptPath(path, 1))});
        EXPECT_EQ(jobNameIn(path), "SAVED");
        closeWithoutSaving(w);
        EXPECT_EQ(jobNameIn(path), "SAVED");
        EXPECT_EQ(jobNameIn(keptPath(path, 1)), "orig");
    }
}

// --- a kept backup comes back by the record it was chosen by ------------------------------------------------------------

TEST_F(SavedStateLetGo, AKeptBackupWhoseRecordIsRemovedWhileItIsChosenStillComesBackByTheRecordRead)
{
    const QString path = crashedJob(userFile("Dorvik-pier.mdb"));
    const QString kept = keptPath(path, 1);
    renameOver(backupOwnerPath(backupPath(path)), backupOwnerPath(kept));
    renameOver(backupPath(path), kept);
    services.messages.shown.clear();

    JobLocks locks;
    SavedStates saved(locks);
    int steps = 0;
    // Another instance removes the kept backup's record just after this one chose it.
    ScopedFileOperationHook another([&] {
        if (++steps == 1)
            QFile::remove(backupOwnerPath(kept));
    });
    saved.open(path); // every question answered by its default

    EXPECT_EQ(texts(), QStringList{notClosedQuestion(path, backupPath(path))});
    EXPECT_EQ(jobNameIn(path), "orig");
    EXPECT_FALSE(QFileInfo::exists(kept));
}

// --- a commit that wrote nothing is not a write gone elsewhere ----------------------------------------------------------

TEST_F(SavedStateLetGo, ACommitThatWroteNothingIsNeverToldAsAWriteThatWentElsewhere)
{
    const struct {
        const char* name;
        bool sameBytes; // the file renamed over the job is a copy of it as it is
    } cases[] = {{"a copy of the job itself", true}, {"another version of the job", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath("Dorvik-sync.mdb");
        FakeJobFileWindow* w = openEdited(path, "K0");
        ASSERT_NE(w, nullptr);
        dorvik::data::Recordset& jobInfo = w->c.JobInfo.recordset();
        const QString copy = folder.filePath("sync.tmp");
        if (c.sameBytes)
            copyKeepingTime(path, copy);
        else
            makeSavedJob(copy, "OTHER");

        // A handler runs (a message box open from the job window) while the sync tool renames its copy.
        {
            dorvik::data::Transaction handler(dorvik::data::Connection::open(path));
            renameOver(copy, path);
            EXPECT_NO_THROW(handler.commit());
        }
        if (c.sameBytes) {
            // The job at the path is the job: it is followed, saved and written as ever.
            files.mnuFileSave_Click();
            EXPECT_EQ(texts(), QStringList());
            EXPECT_EQ(jobNameIn(backupPath(path)), "K0");
            w->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("K2"))); // bound anew by Save
            EXPECT_EQ(jobNameIn(path), "K2");
            closeWithoutSaving(w);
            EXPECT_EQ(jobNameIn(path), "K0");
        } else {
            // Another program changed the job: the next write is refused as for any change made outside.
            try {
                jobInfo.setAndUpdate("JobName", Value(QStringLiteral("K2")));
                ADD_FAILURE() << "wrote into a job another program had replaced";
            } catch (const dorvik::data::WrittenElsewhereError&) {
                ADD_FAILURE() << "a refused write told as one gone elsewhere";
            } catch (const dorvik::data::DataError& e) {
                EXPECT_EQ(e.message(), dorvik::data::changedOutsideText(path));
            }
            EXPECT_EQ(jobNameIn(path), "OTHER");
            services.messages.script = {Answer::No};
            EXPECT_TRUE(host.close(files, w));
            EXPECT_EQ(jobNameIn(path), "OTHER");
        }
    }
}

} // namespace
