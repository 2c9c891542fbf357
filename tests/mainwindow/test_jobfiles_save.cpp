// Save, Save As, the closing of job windows with the close protocol, and Delete: scripted scenarios on
// temporary folders, each checking what the files hold afterwards.

#include "jobfiles_support.h"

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

// A file dialog that can return several files, as the Delete dialog does.
class MultiFileDialogs : public dorvik::platform::ScriptedFileDialogs {
public:
    // One entry for each openFiles call, taken from the front; nullopt stands for a cancelled
    // dialog.
    std::deque<std::optional<QStringList>> lists;
    std::optional<QStringList> openFiles(const dorvik::platform::FileDialogRequest& r) override
    {
        // Recorded before the answer is looked up, so cancelled dialogs are listed in asked as
        // well.
        asked.push_back(r);
        // A script that has run out behaves like a cancelled dialog.
        if (lists.empty())
            return std::nullopt;
        auto a = lists.front();
        lists.pop_front();
        return a;
    }
};

class JobFilesSaveTest : public JobFilesFixture {
protected:
    // The untitled job lives in the program folder, so emptying the user folder between table
    // cases does not remove it.
    QString scratch() const { return program.file("Dorvik-UNTITLED.mdb"); }

    // A named job with one saved soil layer, opened (so it has its backup), then edited: a second layer.
    FakeJobFileWindow* openEditedJob(const QString& name = QStringLiteral("Dorvik-pier.mdb"))
    {
        const QString path = userFile(name);
        QFile::copy(program.file("db1.mdb"), path);
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        // The order sets up the row counts the tests rely on. This layer is in the file before
        // OpenJob makes the backup, and the one below is added after it, so the job file holds 2
        // layers and the backup 1. A count of 1 in the job file later means it was restored, 2
        // that the edits are still there.
        addSoilLayerToFile(path, 0);
        files.OpenJob(path);
        // Opening makes the new window the active one, which is how the tests get hold of it.
        FakeJobFileWindow* w = host.active;
        addSoilLayer(w->c.Soillayers, 10);
        return w;
    }
    // The untitled job of the start, with `layers` soil layers of work.
    FakeJobFileWindow* startUntitled(int layers)
    {
        // With this flag set, OpenJob("open") brings up the untitled job without a file dialog.
        host.justOpened = true;
        files.OpenJob("open");
        FakeJobFileWindow* w = host.active;
        // The layers are added at 0, 5, 10 and so on; with layers = 0 the job stays without work,
        // which the close protocol treats differently.
        for (int i = 0; i < layers; ++i)
            addSoilLayer(w->c.Soillayers, 5.0 * i);
        return w;
    }
};

// --- Save -------------------------------------------------------------------------------------------------

TEST_F(JobFilesSaveTest, SaveMakesTheBackupEqualToTheJobFile)
{
    FakeJobFileWindow* w = openEditedJob();
    const QString path = w->tag();
    host.active = w;

    // Edits reach the job file as they are made, before any save. Saving therefore shows in the
    // backup, which goes from 1 layer to 2, while the job file already had both.
    files.mnuFileSave_Click();

    EXPECT_EQ(fileRows(path, "SoilLayers"), 2);
    EXPECT_EQ(fileRows(backupPath(path), "SoilLayers"), 2);
    EXPECT_EQ(w->c.JobInfo.databaseName(), path);
    EXPECT_TRUE(w->c.Faults.isOpen());
    EXPECT_TRUE(services.messages.shown.empty());
    // Closed without saving afterwards: the saved state is the one with both layers.
    services.messages.script = {Answer::No};
    // The restore on No now copies back a backup with 2 layers, so the count below stays at 2;
    // without the save it would drop to 1.
    EXPECT_TRUE(host.close(files, w));
    EXPECT_EQ(fileRows(path, "SoilLayers"), 2);
    EXPECT_FALSE(QFileInfo::exists(backupPath(path)));
}

TEST_F(JobFilesSaveTest, SaveOfTheUntitledJobRunsSaveAs)
{
    FakeJobFileWindow* w = startUntitled(1);
    // The dialog returns a bare name. The save adds the "Dorvik-" prefix and the .mdb extension,
    // so "first" becomes "Dorvik-first.mdb".
    services.fileDialogs.script = {userFile("first")};
    files.mnuFileSave_Click();
    // An ASSERT, because the next line indexes the first request.
    ASSERT_EQ(services.fileDialogs.asked.size(), 1u);
    EXPECT_EQ(services.fileDialogs.asked[0].title, "Save As");
    EXPECT_EQ(w->tag(), userFile("Dorvik-first.mdb"));
    EXPECT_EQ(fileRows(userFile("Dorvik-first.mdb"), "SoilLayers"), 1);
}

// --- Save As ------------------------------------------------------------------------------------------------

TEST_F(JobFilesSaveTest, SaveAsToANewFolderCarriesTheEditsAndRestoresTheOldFile)
{
    FakeJobFileWindow* w = openEditedJob();
    const QString old = w->tag();
    // Gives the old job a voice note, so the test can see that Save As takes it along under the
    // new name.
    QFile::copy(program.file("db1.wav"), voiceNotePath(old));
    // The target folder has to exist beforehand, since Save As does not create it; a missing
    // folder is the failure case of a later test.
    QDir(user.path()).mkdir("other");
    services.fileDialogs.script = {userFile("other/pier2")};

    files.mnuFileSaveAs_Click();

    const QString now = userFile("other/Dorvik-pier2.mdb");
    EXPECT_EQ(fileRows(now, "SoilLayers"), 2);
    EXPECT_EQ(fileRows(old, "SoilLayers"), 1);              // back to its saved state
    EXPECT_EQ(fileRows(backupPath(now), "SoilLayers"), 2);
    EXPECT_FALSE(QFileInfo::exists(backupPath(old)));        // put back, its work done
    EXPECT_TRUE(QFileInfo::exists(userFile("other/Dorvik-pier2.wav")));
    EXPECT_EQ(w->tag(), now);
    EXPECT_EQ(w->caption(), now);
    // The data controls must have moved to the new file too; otherwise further edits would go on
    // landing in the old one.
    EXPECT_EQ(w->c.Soillayers.databaseName(), now);
    EXPECT_EQ(w->c.Soillayers.recordset().recordCount(), 2);
    EXPECT_EQ(fileField(program.settingsDatabase(), "Settings", "lastopenedfile1").toText(), now);
    EXPECT_TRUE(services.messages.shown.empty());
}

TEST_F(JobFilesSaveTest, SaveAsRefusalsChangeNothing)
{
    FakeJobFileWindow* w = openEditedJob();
    const QString path = w->tag();
    const QString existing = userFile("Dorvik-other.mdb");
    QFile::copy(program.file("db1.mdb"), existing);
    // Two dialog answers for two calls. The first call ends at a notice that is merely
    // acknowledged with Ok, the second at the overwrite question, declined with No.
    services.fileDialogs.script = {path, userFile("other")};
    services.messages.script = {Answer::Ok, Answer::No};

    files.mnuFileSaveAs_Click(); // the job's own path
    files.mnuFileSaveAs_Click(); // an existing file, overwrite declined

    EXPECT_EQ(services.messages.texts(),
              QStringList({"Invalid Filename (same as current file)", "File already exists. Overwrite?"}));
    EXPECT_EQ(w->tag(), path);
    // The target is a plain copy of db1.mdb without soil layers, so any other count would mean it
    // had been overwritten.
    EXPECT_EQ(fileRows(existing, "SoilLayers"), 0);
    EXPECT_EQ(fileRows(path, "SoilLayers"), 2);
}

TEST_F(JobFilesSaveTest, AFailedCopySaysSoAndLeavesTheJobOpenOnItsFile)
{
    FakeJobFileWindow* w = openEditedJob();
    const QString path = w->tag();
    // A folder that does not exist, then an existing target that is write-protected.
    const QString locked = userFile("Dorvik-locked.mdb");
    QFile::copy(program.file("db1.mdb"), locked);
    // Taking away the write permission makes the copy fail after the overwrite was agreed to. On
    // Unix this needs an ordinary user, as permission bits do not stop the superuser.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    services.fileDialogs.script = {userFile("nowhere/pier"), locked};
    // In order: Ok to the first failure, Yes to the overwrite question, Ok to the second failure.
    services.messages.script = {Answer::Ok, Answer::Yes, Answer::Ok};

    files.mnuFileSaveAs_Click();
    files.mnuFileSaveAs_Click();

    EXPECT_EQ(services.messages.texts(),
              QStringList({"File protection error\n\n" + userFile("nowhere/Dorvik-pier.mdb") + " could not be written: No "
                           "such file or directory.",
                           "File already exists. Overwrite?",
                           "File protection error\n\n" + locked + " could not be written: Permission denied."}));
    EXPECT_EQ(w->tag(), path);
    // After a failed copy the data controls must be on the old file again with both layers, so
    // that work can go on.
    EXPECT_EQ(w->c.JobInfo.databaseName(), path);
    EXPECT_EQ(w->c.Soillayers.recordset().recordCount(), 2);
    EXPECT_EQ(fileRows(path, "SoilLayers"), 2); // the edits are where they were
    EXPECT_EQ(fileRows(locked, "SoilLayers"), 0);
    EXPECT_FALSE(QFileInfo::exists(userFile("nowhere")));
}

TEST_F(JobFilesSaveTest, ARequestLeftInAFileAsksNothingOnAnOrdinarySaveAs)
{
    FakeJobFileWindow* w = openEditedJob();
    // Puts the closing request into the job's own data, as if an earlier close had left it there.
    // An ordinary Save As must not take it for a real request: it resets the note to a single
    // blank and asks nothing, even though the dialog is cancelled.
    setProgramNote(w->c, "EXIT REQUESTED");
    services.fileDialogs.script = {std::nullopt};
    files.mnuFileSaveAs_Click();
    EXPECT_TRUE(services.messages.shown.empty());
    EXPECT_EQ(programNote(w->c), " ");
}

// --- closing a named job ---------------------------------------------------------------------------------------

TEST_F(JobFilesSaveTest, ClosingANamedJob)
{
    enum class End { Closed, Open };
    // The answers are used up in the order the questions appear: first the save question, then,
    // for a name that exists, the overwrite question.
    const struct {
        const char* name;
        std::vector<Answer> answers;
        std::optional<QString> dialog; // the name chosen in the save dialog (nullopt = cancelled)
        End end;
        // 2 means the edits are still in the job file, 1 that it was put back from the backup.
        // "Yes, new name" gives 1 because the edits went into the new file and the old one
        // returned to its saved state.
        int layersInJob;               // in the job file afterwards
        // The backup goes when the window closes and stays while it is open, since a later No
        // still needs it.
        bool backupLeft;
    } cases[] = {
        {"Yes, same name", {Answer::Yes}, QString("Dorvik-pier.mdb"), End::Closed, 2, false},
        {"No", {Answer::No}, std::nullopt, End::Closed, 1, false},
        {"Cancel", {Answer::Cancel}, std::nullopt, End::Open, 2, true},
        {"Yes, dialog cancelled", {Answer::Yes}, std::nullopt, End::Open, 2, true},
        {"Yes, new name", {Answer::Yes}, QString("abc"), End::Closed, 1, false},
        {"Yes, existing name declined", {Answer::Yes, Answer::No}, QString("Dorvik-there.mdb"), End::Open, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one temporary folder. Emptying it keeps a job or backup of the previous
        // case from being counted in this one; the path is then created again for the fixture.
        QDir(user.path()).removeRecursively();
        QDir().mkpath(user.path());
        QFile::copy(program.file("db1.mdb"), userFile("Dorvik-there.mdb"));
        host.closeAll();
        services.messages.shown.clear();
        services.messages.script.assign(c.answers.begin(), c.answers.end());
        services.fileDialogs.script.clear();
        // No and Cancel do not reach the save dialog, so an answer is queued just for the cases
        // that begin with Yes.
        if (c.answers.front() == Answer::Yes)
            services.fileDialogs.script.push_back(c.dialog ? std::optional<QString>(userFile(*c.dialog)) : std::nullopt);
        FakeJobFileWindow* w = openEditedJob();
        const QString path = w->tag();

        const bool closed = host.close(files, w);

        EXPECT_EQ(closed, c.end == End::Closed);
        // Compares the first message alone, because the declined overwrite adds a second one.
        EXPECT_EQ(services.messages.texts().at(0), "Do you wish to save " + path + "?");
        EXPECT_EQ(services.messages.shown.at(0).buttons, dorvik::platform::Buttons::YesNoCancel);
        EXPECT_EQ(fileRows(path, "SoilLayers"), c.layersInJob);
        EXPECT_EQ(QFileInfo::exists(backupPath(path)), c.backupLeft);
        // No case may write to this file: the one that picks its name declines to overwrite it.
        EXPECT_EQ(fileRows(userFile("Dorvik-there.mdb"), "SoilLayers"), 0);
        // The window is looked at only after a refused close, when it is still open; it must then
        // be working on its own file.
        if (!closed) {
            EXPECT_EQ(w->c.Soillayers.databaseName(), path);
        }
        // The old file is back at 1 layer here, so this check shows that the edits were not lost
        // but moved to the new name.
        if (QString(c.name) == "Yes, new name") {
            EXPECT_EQ(fileRows(userFile("Dorvik-abc.mdb"), "SoilLayers"), 2);
        }
    }
}

TEST_F(JobFilesSaveTest, AFailedCopyToTheNewNameKeepsTheWindowAndTheEdits)
{
    FakeJobFileWindow* w = openEditedJob();
    const QString path = w->tag();
    services.messages.script = {Answer::Yes};
    // The folder does not exist, so the copy fails after the user has said Yes. The close must
    // then be refused, or the edits would go without having been saved.
    services.fileDialogs.script = {userFile("missing/abc")};

    EXPECT_FALSE(host.close(files, w));

    EXPECT_EQ(services.messages.texts().last(), "File protection error\n\n" + userFile("missing/Dorvik-abc.mdb")
                                                    + " could not be written: No such file or directory.");
    EXPECT_EQ(fileRows(path, "SoilLayers"), 2);
    EXPECT_TRUE(QFileInfo::exists(backupPath(path)));
    EXPECT_EQ(w->c.Soillayers.databaseName(), path);
}

TEST_F(JobFilesSaveTest, ARestoreThatFailsKeepsTheBackupAndSaysSo)
{
    FakeJobFileWindow* w = openEditedJob();
    const QString path = w->tag();
    // Done after opening and editing, so that just the restore fails: No makes the close write the
    // backup over a file that is now read-only.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    services.messages.script = {Answer::No};

    // The window closes in spite of the failure. The backup is kept, as it alone still holds the
    // saved state of 1 layer, and the message names it so the user can find it.
    EXPECT_TRUE(host.close(files, w));

    ASSERT_EQ(services.messages.shown.size(), 2u);
    EXPECT_TRUE(services.messages.texts().at(1).startsWith("File protection error"));
    EXPECT_TRUE(services.messages.texts().at(1).contains(backupPath(path)));
    EXPECT_EQ(fileRows(backupPath(path), "SoilLayers"), 1);
}

TEST_F(JobFilesSaveTest, ClosingOneOfTwoWindowsOnOneFileLeavesTheOtherWindowsWork)
{
    FakeJobFileWindow* first = openEditedJob();
    const QString path = first->tag();
    // The file already holds 2 layers at this second opening, but the backup must stay as the
    // first opening made it, with 1. If it were renewed here, the last close would restore 2
    // layers instead of 1.
    files.OpenJob(path);
    FakeJobFileWindow* second = host.active;
    services.messages.script = {Answer::No};
    // No on the first window restores nothing while another window has the file open; the restore
    // waits for the last window to close.
    EXPECT_TRUE(host.close(files, first));
    EXPECT_EQ(fileRows(path, "SoilLayers"), 2); // the second window still shows the edits
    EXPECT_TRUE(QFileInfo::exists(backupPath(path)));
    services.messages.script = {Answer::No};
    EXPECT_TRUE(host.close(files, second));
    EXPECT_EQ(fileRows(path, "SoilLayers"), 1);
}

// --- closing the untitled job: the close protocol --------------------------------------------------------------

TEST_F(JobFilesSaveTest, ClosingTheUntitledJobWithoutWorkAsksNothing)
{
    // With no soil layers there is nothing to lose, so the close goes through without a question
    // or a Save As dialog.
    FakeJobFileWindow* w = startUntitled(0);
    EXPECT_TRUE(host.close(files, w));
    EXPECT_TRUE(services.messages.shown.empty());
    EXPECT_TRUE(services.fileDialogs.asked.empty());
}

TEST_F(JobFilesSaveTest, ClosingTheUntitledJobWithWork)
{
    // An untitled job with work goes straight to the Save As dialog, and the question afterwards
    // depends on how that ended. After a save or a cancelled dialog it is "Return to Workpage?",
    // where Yes keeps the window open. After a declined overwrite or a failed copy it is the
    // discard question, where Yes closes it. The same answer thus has opposite effects in the two
    // groups.
    const struct {
        const char* name;
        std::optional<QString> dialog;      // Save As dialog (nullopt = cancelled)
        std::vector<Answer> answers;
        QStringList questions;
        bool closed;
        bool savedToNewFile;
    } cases[] = {
        {"saved, stay", QString("site"), {Answer::Yes}, {"Return to Workpage?"}, false, true},
        {"saved, leave", QString("site"), {Answer::No}, {"Return to Workpage?"}, true, true},
        {"dialog cancelled, stay", std::nullopt, {Answer::Yes}, {"Return to Workpage?"}, false, false},
        {"dialog cancelled, leave", std::nullopt, {Answer::No}, {"Return to Workpage?"}, true, false},
        {"overwrite declined, keep the work", QString("there"), {Answer::No, Answer::No},
         {"File already exists. Overwrite?", "This job has not been saved. Close it anyway and discard its work?"}, false, false},
        {"overwrite declined, discard", QString("there"), {Answer::No, Answer::Yes},
         {"File already exists. Overwrite?", "This job has not been saved. Close it anyway and discard its work?"}, true, false},
        {"copy failed, keep the work", QString("missing/site"), {Answer::Ok, Answer::No},
         {"File protection error\n\n" + userFile("missing/Dorvik-site.mdb") + " could not be written: No such file or "
          "directory.", "This job has not been saved. Close it anyway and discard its work?"}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(user.path()).removeRecursively();
        QDir().mkpath(user.path());
        QFile::copy(program.file("db1.mdb"), userFile("Dorvik-there.mdb"));
        host.closeAll();
        FakeJobFileWindow* w = startUntitled(1);
        // Cleared after the start, so that the list compared below holds just the messages of this
        // close.
        services.messages.shown.clear();
        services.messages.script.assign(c.answers.begin(), c.answers.end());
        services.fileDialogs.script = {c.dialog ? std::optional<QString>(userFile(*c.dialog)) : std::nullopt};

        const bool closed = host.close(files, w);

        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(services.messages.texts(), c.questions);
        // Each case adds one layer and still finds 1, so the start must begin with a fresh
        // untitled file; left over from the case before, the count would reach 2 in the second
        // case. Closing does not take the layer out, even when the work is discarded.
        EXPECT_EQ(fileRows(scratch(), "SoilLayers"), 1); // the untitled file keeps its work
        EXPECT_EQ(QFileInfo::exists(userFile("Dorvik-site.mdb")), c.savedToNewFile);
        if (c.savedToNewFile) {
            EXPECT_EQ(fileRows(userFile("Dorvik-site.mdb"), "SoilLayers"), 1);
        }
        EXPECT_EQ(fileRows(userFile("Dorvik-there.mdb"), "SoilLayers"), 0);
        if (!closed) {
            // A window that stays open must have its closing request cleared, or the next ordinary
            // Save As would find it.
            EXPECT_EQ(programNote(w->c), " ");
            // In "saved, stay" the window goes on with the new file; in the other cases that stay
            // open it is still the untitled job.
            EXPECT_EQ(w->tag(), c.savedToNewFile ? userFile("Dorvik-site.mdb") : scratch());
        }
    }
}

TEST_F(JobFilesSaveTest, TheClosingWindowIsTheOneSavedNotTheActiveOne)
{
    FakeJobFileWindow* untitled = startUntitled(1);
    FakeJobFileWindow* other = openEditedJob();
    // The test proves something only if another window is active while the untitled one is closed.
    ASSERT_EQ(host.active, other);
    services.fileDialogs.script = {userFile("mine")};
    // Answers "Return to Workpage?", so the window closes after the save.
    services.messages.script = {Answer::No};

    EXPECT_TRUE(host.close(files, untitled));

    // The layer counts tell the jobs apart: 1 is the untitled job, 2 would mean that the active
    // job had been saved under this name.
    EXPECT_EQ(fileRows(userFile("Dorvik-mine.mdb"), "SoilLayers"), 1); // the untitled job's one layer
    EXPECT_EQ(other->tag(), userFile("Dorvik-pier.mdb"));
    EXPECT_EQ(fileRows(other->tag(), "SoilLayers"), 2);
}

// --- Delete -------------------------------------------------------------------------------------------------------

class JobFilesDeleteTest : public JobFilesSaveTest {
protected:
    MultiFileDialogs dialogs;
    // Replaces the file dialog service, so the tests below script dialogs.lists and not
    // services.fileDialogs.
    void SetUp() override { dorvik::platform::services().fileDialogs = &dialogs; }
    QString makeFile(const QString& name, bool withVoiceNote = true)
    {
        const QString path = userFile(name);
        QFile::copy(program.file("db1.mdb"), path);
        if (withVoiceNote)
            QFile::copy(program.file("db1.wav"), voiceNotePath(path));
        return path;
    }
};

TEST_F(JobFilesDeleteTest, ASingleFileIsDeletedAfterConfirmationAndKeepsItsVoiceNote)
{
    const QString path = makeFile("Dorvik-my site.mdb");
    QFile::setPermissions(path, QFileDevice::ReadOwner); // write-protected files are deleted too
    // The same file is picked twice: the first run ends with Cancel and must leave it, the second
    // with Ok deletes it.
    dialogs.lists = {QStringList{path}, QStringList{path}};
    services.messages.script = {Answer::Cancel, Answer::Ok};

    files.mnuFileDelete_Click();
    EXPECT_TRUE(QFileInfo::exists(path));
    files.mnuFileDelete_Click();

    EXPECT_FALSE(QFileInfo::exists(path));
    // A file deleted on its own leaves its voice note behind, while one deleted from a selection
    // of several takes it along, as the next test shows.
    EXPECT_TRUE(QFileInfo::exists(voiceNotePath(path)));
    ASSERT_EQ(services.messages.shown.size(), 2u);
    EXPECT_EQ(services.messages.shown[1].text, "Are you sure you want to delete " + path + "?");
    EXPECT_EQ(services.messages.shown[1].title, "Delete File");
    EXPECT_EQ(services.messages.shown[1].buttons, dorvik::platform::Buttons::OkCancel);
    EXPECT_EQ(dialogs.asked.at(0).title, "Delete");
}

TEST_F(JobFilesDeleteTest, SeveralFilesStopAtTheFirstCancel)
{
    const QString a = makeFile("Dorvik-a b.mdb"), b = makeFile("Dorvik-c.mdb"), c = makeFile("Dorvik-d.mdb");
    dialogs.lists = {QStringList{a, b, c}};
    // Ok deletes the first file, Cancel at the second ends the run. The third is not asked about,
    // so two answers are enough for three files.
    services.messages.script = {Answer::Ok, Answer::Cancel};

    files.mnuFileDelete_Click();

    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_FALSE(QFileInfo::exists(voiceNotePath(a)));
    EXPECT_TRUE(QFileInfo::exists(b) && QFileInfo::exists(voiceNotePath(b)) && QFileInfo::exists(c));
    // With several files selected the questions give the bare file name; for a single file they
    // give the full path.
    EXPECT_EQ(services.messages.texts(),
              QStringList({"Are you sure you want to delete Dorvik-a b.mdb?", "Are you sure you want to delete Dorvik-c.mdb?"}));
}

TEST_F(JobFilesDeleteTest, AnOpenJobIsNotDeleted)
{
    const QString open = makeFile("Dorvik-open.mdb");
    files.OpenJob(open);
    const QString other = makeFile("Dorvik-other.mdb");
    // The first run picks the open job alone, the second puts a deletable file before it to show
    // that files are handled in order.
    dialogs.lists = {QStringList{open}, QStringList{other, open}};

    files.mnuFileDelete_Click();
    files.mnuFileDelete_Click();

    EXPECT_TRUE(QFileInfo::exists(open));
    EXPECT_FALSE(QFileInfo::exists(other)); // handled before the open one
    // The three messages are the notice for the open job, the confirmation for the other file and
    // the notice again, this time with the bare name as two files were selected.
    ASSERT_EQ(services.messages.shown.size(), 3u);
    EXPECT_EQ(services.messages.shown[0].text, "Please close " + open + " before deletion.");
    EXPECT_EQ(services.messages.shown[0].title, "Delete File Canceled");
    EXPECT_EQ(services.messages.shown[2].text, "Please close Dorvik-open.mdb before deletion.");
}

TEST_F(JobFilesDeleteTest, AFailedDeletionSaysSoAndStops)
{
    // This file is named but never created, so its deletion fails after the confirmation.
    const QString gone = userFile("Dorvik-gone.mdb");
    const QString after = makeFile("Dorvik-after.mdb");
    dialogs.lists = {QStringList{gone, after}, std::nullopt};

    files.mnuFileDelete_Click();
    files.mnuFileDelete_Click(); // cancelled: nothing at all

    // Two messages in all: the failure ends the first run before the second file is asked about,
    // and the cancelled dialog of the second run adds none.
    EXPECT_EQ(services.messages.texts(), QStringList({"Are you sure you want to delete Dorvik-gone.mdb?", "File protection error"}));
    EXPECT_TRUE(QFileInfo::exists(after));
}

} // namespace
