// The save/close protocol under faults: files changed by another program while a job is open, two
// instances of the program on one job (two JobFiles with their own or a shared program folder, and one
// real second process), a full program folder, and copies left by an interrupted Save As. Every
// scenario ends with the files byte-identical to what they held, or with the user told what happened.

#include "jobfiles_support.h"

#include "data/programfolder.h"
#include "mainwindow/jobfilenames.h"
#include "mainwindow/savedstate.h"
#include "platform/testdoubles.h"
#include "support/fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>

using dorvik::Value;
using dorvik::platform::Answer;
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

void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Puts another file at `path` the way a program saving through a temporary file does: a rename over it.
void replaceByRename(const QString& path, const QByteArray& content)
{
    const QString temporary = path + ".other";
    writeText(temporary, content);
    ASSERT_EQ(std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()), 0);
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

class JobFileFaults : public ::testing::Test {
protected:
    dorvik::testing::TempProgramFolder program;
    dorvik::platform::ScopedTestServices services;
    QTemporaryDir user;
    QTemporaryDir secondHome;
    Instance a{program.path()};
    Instance b{program.path()};

    QString userFile(const QString& name) const { return QDir::cleanPath(user.filePath(name)); }
    QStringList texts() const { return services.messages.texts(); }

    // A job with one saved soil layer.
    QString makeSavedJob(const QString& name = QStringLiteral("Dorvik-pier.mdb"))
    {
        const QString path = userFile(name);
        QFile::copy(program.file("db1.mdb"), path);
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        addSoilLayerToFile(path, 0);
        return path;
    }
    // Another job, told apart by its name.
    QByteArray otherJobBytes()
    {
        const QString other = userFile("made-elsewhere.mdb");
        QFile::copy(program.file("db1.mdb"), other);
        QFile::setPermissions(other, QFile::permissions(other) | QFileDevice::WriteOwner);
        setFileField(other, "JobInfo", "JobName", Value(QStringLiteral("someone else's job")));
        const QByteArray out = bytes(other);
        QFile::remove(other);
        return out;
    }
    // A job opened and edited (two layers, one saved), then replaced by another job as programs that save
    // through a temporary file do.
    struct Replaced {
        QString path;
        FakeJobFileWindow* window = nullptr;
        QByteArray other;
        QByteArray saved;
    };
    // In place: copied over the file itself, as `cp` does, keeping its inode.
    Replaced openEditedThenReplaced(bool inPlace = false)
    {
        Replaced r;
        r.other = otherJobBytes();
        r.path = makeSavedJob();
        r.window = open(a, r.path);
        addSoilLayer(r.window->c.Soillayers, 10);
        r.saved = bytes(backupPath(r.path));
        const FileIdentity before = fileIdentity(r.path);
        if (inPlace)
            writeText(r.path, r.other);
        else
            replaceByRename(r.path, r.other);
        EXPECT_EQ(fileIdentity(r.path).sameFile(before), inPlace);
        return r;
    }
    // Gives instance b a program folder of its own.
    void separateProgramFolders()
    {
        b.home = secondHome.path();
        As as(b);
        dorvik::data::ensureProgramFolder();
    }
    FakeJobFileWindow* open(Instance& i, const QString& path)
    {
        As as(i);
        i.files.OpenJob(path);
        return i.host.active;
    }
    bool close(Instance& i, FakeJobFileWindow* w)
    {
        As as(i);
        return i.host.close(i.files, w);
    }
};

// --- 1. the job file deleted or overwritten while open, then Close ------------------------------------------------

TEST_F(JobFileFaults, AJobFileGoneWhileOpenKeepsItsBackupOnClose)
{
    enum class Fault { Deleted, TextInPlace, TextByRename };
    const struct {
        const char* name;
        Fault fault;
        const char* told;
    } cases[] = {
        {"deleted", Fault::Deleted, "was deleted by another program"},
        {"text written into it", Fault::TextInPlace, "it is no longer a job file"},
        {"text renamed over it", Fault::TextByRename, "it is no longer a job file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.shown.clear();
        const QString path = makeSavedJob();
        FakeJobFileWindow* w = open(a, path);
        addSoilLayer(w->c.Soillayers, 10);
        a.files.mnuFileSave_Click(); // the saved work: two layers, in the backup
        const QString backup = backupPath(path);
        const QByteArray saved = bytes(backup);
        if (c.fault == Fault::Deleted)
            QFile::remove(path);
        else if (c.fault == Fault::TextInPlace)
            writeText(path, "notes\n");
        else
            replaceByRename(path, "notes\n");
        const QByteArray left = bytes(path);
        services.messages.script = {Answer::No}; // close without saving elsewhere

        EXPECT_TRUE(close(a, w));

        EXPECT_EQ(bytes(backup), saved); // the saved work is still there
        EXPECT_EQ(fileRows(backup, "SoilLayers"), 2);
        EXPECT_EQ(bytes(path), left);    // the other program's doing is left alone
        ASSERT_EQ(texts().size(), 1);
        EXPECT_TRUE(texts().at(0).contains(c.told));
        EXPECT_TRUE(texts().at(0).contains("Its last saved state is kept in " + backup));
        EXPECT_FALSE(QFileInfo::exists(lockFilePath(path)));
        QFile::remove(path);
        QFile::remove(backup);
    }
}

TEST_F(JobFileFaults, ADeletedJobIsSavedFromTheOpenWindowUnderANewName)
{
    const QString path = makeSavedJob();
    FakeJobFileWindow* w = open(a, path);
    addSoilLayer(w->c.Soillayers, 10); // not saved
    const QByteArray saved = bytes(backupPath(path));
    QFile::remove(path);
    services.messages.script = {Answer::Yes, Answer::Ok};
    services.fileDialogs.script = {userFile("rescued")};

    EXPECT_TRUE(close(a, w));

    const QString rescued = userFile("Dorvik-rescued.mdb");
    EXPECT_EQ(fileRows(rescued, "SoilLayers"), 2); // the open job, with its unsaved edit
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(bytes(backupPath(path)), saved);
    EXPECT_FALSE(QFileInfo::exists(backupPath(rescued))); // closed as saved
    ASSERT_EQ(texts().size(), 2);
    EXPECT_TRUE(texts().at(1).contains("was saved as " + rescued));
}

// --- 2. a job overwritten by a text file while open, then Save --------------------------------------------------

TEST_F(JobFileFaults, SaveOverATextFileKeepsTheBackupAndTheWindow)
{
    const QString path = makeSavedJob();
    FakeJobFileWindow* w = open(a, path);
    addSoilLayer(w->c.Soillayers, 10);
    const QByteArray saved = bytes(backupPath(path));
    writeText(path, "notes\n");
    services.messages.script = {Answer::No};

    a.files.mnuFileSave_Click();

    EXPECT_EQ(bytes(backupPath(path)), saved);
    EXPECT_EQ(bytes(path), QByteArray("notes\n"));
    EXPECT_EQ(w->c.Soillayers.databaseName(), path); // still bound, not left unbound
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().at(0).startsWith("The job file " + path + " was overwritten by another program"));
    EXPECT_TRUE(texts().at(0).contains("Save the job as it stands in this window under a new name?"));

    // Yes: the overwritten file holds no job any more, and the user is told that it could not be saved.
    services.messages.shown.clear();
    services.messages.script = {Answer::Yes, Answer::Ok};
    services.fileDialogs.script = {userFile("rescued")};
    a.files.mnuFileSave_Click();
    EXPECT_EQ(bytes(backupPath(path)), saved);
    ASSERT_EQ(texts().size(), 2);
    EXPECT_TRUE(texts().at(1).startsWith("The job could not be saved as " + userFile("Dorvik-rescued.mdb")));
    EXPECT_EQ(w->tag(), path);
}

// --- 3. a job replaced by another job while open ----------------------------------------------------------------

TEST_F(JobFileFaults, AJobReplacedByAnotherIsNeitherSavedOverNorPutBack)
{
    const Replaced r = openEditedThenReplaced();

    // Save: nothing copied, the user is told.
    services.messages.script = {Answer::No};
    a.files.mnuFileSave_Click();
    EXPECT_EQ(bytes(backupPath(r.path)), r.saved);
    EXPECT_EQ(bytes(r.path), r.other);
    EXPECT_TRUE(texts().at(0).contains("was replaced by another file"));

    // Save As: the new file holds the job of this window, not the other one.
    services.messages.shown.clear();
    services.fileDialogs.script = {userFile("mine")};
    a.files.mnuFileSaveAs_Click();
    const QString mine = userFile("Dorvik-mine.mdb");
    EXPECT_EQ(fileRows(mine, "SoilLayers"), 2);
    EXPECT_NE(fileField(mine, "JobInfo", "JobName").toText(), "someone else's job");
    EXPECT_EQ(bytes(r.path), r.other); // not put back from the old backup
    EXPECT_EQ(bytes(backupPath(r.path)), r.saved);
    EXPECT_EQ(r.window->tag(), mine);
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().at(0).contains("was saved as " + mine));
}

TEST_F(JobFileFaults, ClosingAReplacedJobLeavesTheOtherFile)
{
    const struct {
        const char* name;
        std::vector<Answer> answers;
        std::optional<QString> newName;
        bool inPlace;
    } cases[] = {
        {"No: closed without saving", {Answer::No}, std::nullopt, false},
        {"Yes: saved under a new name", {Answer::Yes, Answer::Ok}, QString("mine"), false},
        {"in place, No", {Answer::No}, std::nullopt, true},
        {"in place, Yes", {Answer::Yes, Answer::Ok}, QString("mine2"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.shown.clear();
        const Replaced r = openEditedThenReplaced(c.inPlace);
        services.messages.script.assign(c.answers.begin(), c.answers.end());
        if (c.newName)
            services.fileDialogs.script = {userFile(*c.newName)};

        EXPECT_TRUE(close(a, r.window));

        EXPECT_EQ(bytes(r.path), r.other);
        EXPECT_EQ(bytes(backupPath(r.path)), r.saved);
        EXPECT_TRUE(texts().at(0).contains("was replaced by another file"));
        if (c.newName) {
            const QString mine = userFile("Dorvik-" + *c.newName + ".mdb");
            EXPECT_EQ(fileRows(mine, "SoilLayers"), 2);
            EXPECT_NE(fileField(mine, "JobInfo", "JobName").toText(), "someone else's job");
        }
        QFile::remove(r.path);
        QFile::remove(backupPath(r.path));
    }
}

TEST_F(JobFileFaults, AJobOverwrittenInPlaceTakesNoEditAndIsSavedFromTheWindow)
{
    const Replaced r = openEditedThenReplaced(true);

    // The next edit is refused, not written into the other job.
    try {
        addSoilLayer(r.window->c.Soillayers, 20);
        ADD_FAILURE() << "an edit went into a file another program had written";
    } catch (const dorvik::data::DataError& e) {
        EXPECT_EQ(e.message(), dorvik::data::changedOutsideText(r.path));
    }
    EXPECT_EQ(bytes(r.path), r.other);
    // Reread after the refusal, the window still shows its own job, not the other one.
    r.window->c.JobInfo.recordset().requery();
    r.window->c.Soillayers.recordset().requery();
    EXPECT_NE(r.window->c.JobInfo.recordset().field("JobName").toText(), "someone else's job");
    EXPECT_EQ(r.window->c.Soillayers.recordset().recordCount(), 2);

    // Save: told, nothing copied over the backup.
    services.messages.script = {Answer::No};
    a.files.mnuFileSave_Click();
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().at(0).contains("was replaced by another file"));
    EXPECT_EQ(bytes(backupPath(r.path)), r.saved);
    EXPECT_EQ(bytes(r.path), r.other);

    // Save As: the new file holds this window's job (its unsaved layer too), not the other one.
    services.messages.shown.clear();
    services.fileDialogs.script = {userFile("mine")};
    a.files.mnuFileSaveAs_Click();
    const QString mine = userFile("Dorvik-mine.mdb");
    EXPECT_EQ(fileRows(mine, "SoilLayers"), 2);
    EXPECT_EQ(fileRows(mine, "JobInfo"), 1);
    EXPECT_NE(fileField(mine, "JobInfo", "JobName").toText(), "someone else's job");
    EXPECT_EQ(bytes(r.path), r.other);
    EXPECT_EQ(bytes(backupPath(r.path)), r.saved);
    EXPECT_EQ(r.window->tag(), mine);
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().at(0).contains("was saved as " + mine));

    // The window now edits its new file as usual.
    addSoilLayer(r.window->c.Soillayers, 30);
    EXPECT_EQ(fileRows(mine, "SoilLayers"), 3);
}

TEST_F(JobFileFaults, AJobMovedAwayWhileOpenIsToldWhereItWentOnClose)
{
    const QString path = makeSavedJob();
    FakeJobFileWindow* w = open(a, path);
    addSoilLayer(w->c.Soillayers, 10); // not saved
    const QByteArray saved = bytes(backupPath(path));
    QDir().mkpath(userFile("elsewhere"));
    const QString moved = userFile("elsewhere/Dorvik-pier.mdb");
    ASSERT_TRUE(QFile::rename(path, moved));
    services.messages.script = {Answer::No};

    EXPECT_TRUE(close(a, w));

    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().at(0).startsWith(jobfiletext::jobFileMoved(path, moved))) << texts().at(0).toStdString();
    EXPECT_TRUE(texts().at(0).contains("Its last saved state is kept in " + backupPath(path)));
    EXPECT_EQ(fileRows(moved, "SoilLayers"), 2); // as the message says
    EXPECT_EQ(bytes(backupPath(path)), saved);
}

TEST_F(JobFileFaults, AJobFileThatCannotBeWrittenOpensReadOnly)
{
    const QString path = makeSavedJob();
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray original = bytes(path);
    services.messages.script = {Answer::Yes};

    FakeJobFileWindow* w = open(a, path);

    ASSERT_NE(w, nullptr);
    ASSERT_EQ(texts().size(), 1);
    EXPECT_EQ(texts().at(0), jobfiletext::writeProtected(path));
    EXPECT_TRUE(a.files.isReadOnly(*w));
    EXPECT_THROW(addSoilLayer(w->c.Soillayers, 10), dorvik::data::DataError);
    EXPECT_FALSE(QFileInfo::exists(backupPath(path)));
    EXPECT_FALSE(QFileInfo::exists(lockFilePath(path)));
    services.messages.shown.clear();
    EXPECT_TRUE(close(a, w));
    EXPECT_TRUE(texts().isEmpty()); // nothing to save or put back
    EXPECT_EQ(bytes(path), original);

    // No opens nothing.
    services.messages.script = {Answer::No};
    open(a, path);
    EXPECT_TRUE(a.host.windows.empty());
}

TEST_F(JobFileFaults, AnEmptySettingsTableIsBlamedOnTheSettingsDatabase)
{
    const QString path = makeSavedJob();
    const QString settings = program.settingsDatabase();
    dorvik::testing::execOnFile(settings, "DELETE FROM Settings");

    open(a, path);

    EXPECT_TRUE(a.host.windows.empty());
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().at(0).startsWith("The settings database " + settings + " cannot be used"))
        << texts().at(0).toStdString();
    EXPECT_TRUE(texts().at(0).contains("delete that file"));
    EXPECT_FALSE(texts().at(0).contains(path));
}

TEST_F(JobFileFaults, SaveAsThenCloseLeavesNoBackupBehind)
{
    const QString path = makeSavedJob();
    FakeJobFileWindow* wa = open(a, path);
    services.messages.script = {Answer::Yes};
    FakeJobFileWindow* wb = open(b, path); // read-only, told of a's unsaved changes
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().at(0).contains("It may hold changes not yet saved in that instance."));
    addSoilLayer(wa->c.Soillayers, 10);
    services.fileDialogs.script = {userFile("new")};
    {
        As as(a);
        a.host.active = wa;
        a.files.mnuFileSaveAs_Click();
    }
    services.messages.script = {Answer::No, Answer::No};
    EXPECT_TRUE(close(a, wa));
    EXPECT_TRUE(close(b, wb));

    EXPECT_EQ(fileRows(path, "SoilLayers"), 1);
    EXPECT_EQ(fileRows(userFile("Dorvik-new.mdb"), "SoilLayers"), 2); // saved as, with the edit
    EXPECT_EQ(QDir(program.path()).entryList({"*.bak", "*.owner"}, QDir::Files), QStringList());
}

// --- 4. two instances, each with its own program folder ------------------------------------------------------------

TEST_F(JobFileFaults, ASecondInstanceOpensAJobOpenElsewhereReadOnlyAndPutsNothingBack)
{
    separateProgramFolders();
    const QString path = makeSavedJob();
    FakeJobFileWindow* wa = open(a, path);
    services.messages.script = {Answer::Yes}; // open read-only
    FakeJobFileWindow* wb = open(b, path);
    ASSERT_NE(wb, nullptr);
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().at(0).startsWith("The job file " + path + " is open for editing in another instance"));
    EXPECT_TRUE(b.files.isReadOnly(*wb));
    {
        As as(b);
        EXPECT_FALSE(QFileInfo::exists(backupPath(path))); // b made no backup of a's job
    }

    // A edits, saves and closes Yes; b, without edits, closes.
    addSoilLayer(wa->c.Soillayers, 10);
    {
        As as(a);
        a.host.active = wa;
        a.files.mnuFileSave_Click();
    }
    services.messages.script = {Answer::Yes};
    services.fileDialogs.script = {path};
    EXPECT_TRUE(close(a, wa));
    const QByteArray afterA = bytes(path);
    EXPECT_EQ(fileRows(path, "SoilLayers"), 2);
    services.messages.shown.clear();
    EXPECT_TRUE(close(b, wb));
    EXPECT_TRUE(texts().isEmpty()); // nothing of b's to save or put back
    EXPECT_EQ(bytes(path), afterA);
    EXPECT_FALSE(QFileInfo::exists(lockFilePath(path)));

    // Once a has closed it, the job opens for editing without a question.
    services.messages.shown.clear();
    FakeJobFileWindow* again = open(b, path);
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_FALSE(b.files.isReadOnly(*again));
}

TEST_F(JobFileFaults, NoAtTheReadOnlyQuestionOpensNothing)
{
    const QString path = makeSavedJob();
    open(a, path);
    const QByteArray backup = bytes(backupPath(path));
    services.messages.script = {Answer::No};
    open(b, path);
    EXPECT_TRUE(b.host.windows.empty());
    EXPECT_EQ(bytes(backupPath(path)), backup);
}

// --- 5. two instances sharing the program folder: edits of the read-only one ------------------------------------------

TEST_F(JobFileFaults, AReadOnlyJobRefusesEditsInWordsAndSaveAsTakesOnlyItsOwnEdits)
{
    const QString path = makeSavedJob();
    FakeJobFileWindow* wa = open(a, path);
    services.messages.script = {Answer::Yes};
    FakeJobFileWindow* wb = open(b, path);

    try {
        addSoilLayer(wb->c.Soillayers, 20);
        ADD_FAILURE() << "a read-only job took an edit";
    } catch (const dorvik::data::DataError& e) {
        EXPECT_EQ(e.message(), "The job file " + path + " is open read-only in this window: the change was not stored.");
    }
    addSoilLayer(wa->c.Soillayers, 10);
    services.fileDialogs.script = {userFile("new")};
    {
        As as(a);
        a.host.active = wa;
        a.files.mnuFileSaveAs_Click();
    }
    EXPECT_EQ(fileRows(userFile("Dorvik-new.mdb"), "SoilLayers"), 2);
    EXPECT_EQ(fileRows(path, "SoilLayers"), 1); // back to its saved state

    // Save in b: read-only, offered Save As; declined, nothing is written.
    services.messages.shown.clear();
    services.messages.script = {Answer::No};
    {
        As as(b);
        b.host.active = wb;
        b.files.mnuFileSave_Click();
    }
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().at(0).contains("is open read-only in this window and cannot be saved under its own name"));
}

// --- 6. a second open does not replace the backup of the first ----------------------------------------------------------

TEST_F(JobFileFaults, ADeclinedEditIsPutBackAlthoughAnotherInstanceOpenedTheJob)
{
    const QString path = makeSavedJob();
    const QByteArray original = bytes(path);
    FakeJobFileWindow* wa = open(a, path);
    addSoilLayer(wa->c.Soillayers, 10); // not saved
    services.messages.script = {Answer::Yes};
    FakeJobFileWindow* wb = open(b, path); // read-only: the shared backup is not touched
    services.messages.script = {Answer::No};

    EXPECT_TRUE(close(a, wa));

    EXPECT_EQ(bytes(path), original);
    EXPECT_TRUE(close(b, wb));
    EXPECT_EQ(bytes(path), original);
}

TEST_F(JobFileFaults, ABackupChangedByAnotherIsNotPutBackAndTheUserIsTold)
{
    const QString path = makeSavedJob();
    FakeJobFileWindow* w = open(a, path);
    addSoilLayer(w->c.Soillayers, 10);
    // An older program copies the job over the shared backup behind this window's back.
    ASSERT_TRUE(copyFileReplacing(path, backupPath(path)));
    const QByteArray theirs = bytes(backupPath(path));
    const QByteArray edited = bytes(path);
    services.messages.script = {Answer::No};

    EXPECT_TRUE(close(a, w));

    EXPECT_EQ(bytes(path), edited);
    EXPECT_EQ(bytes(backupPath(path)), theirs);
    ASSERT_EQ(texts().size(), 2);
    EXPECT_EQ(texts().at(1), jobfiletext::notPutBackBackupChanged(path, backupPath(path)));
}

// --- 7. a full program folder ------------------------------------------------------------------------------------------

std::error_code fullProgramFolder(const QString& from, const QString& to)
{
    if (QFileInfo(to).absolutePath() == QFileInfo(dorvik::data::programFolder()).absoluteFilePath())
        return std::make_error_code(std::errc::no_space_on_device);
    std::error_code ec;
    std::filesystem::copy_file(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), ec);
    return ec;
}

TEST_F(JobFileFaults, AFullProgramFolderIsToldAndNothingIsPutBackWithoutABackup)
{
    const QString path = makeSavedJob();
    const QByteArray original = bytes(path);
    // (A backup left by a run that was killed is the user's saved state: it is offered at open, see
    // test_savedstate.cpp.)
    ScopedFileCopyFunction full(fullProgramFolder);

    FakeJobFileWindow* w = open(a, path);
    ASSERT_EQ(texts().size(), 1);
    EXPECT_EQ(texts().at(0), "No backup could be made of the job file " + path + " in the program folder "
                                 + program.path() + " (the folder is full): changes cannot be undone by closing "
                                 "without saving.");

    // Save cannot write the backup either: the full program folder is named.
    a.files.mnuFileSave_Click();
    ASSERT_EQ(texts().size(), 2);
    EXPECT_EQ(texts().at(1), "File protection error\n\nThe program folder " + program.path() + " is full: "
                                 + backupPath(path) + " could not be written. Nothing was saved: the job file is as "
                                 "it was.");

    // Closed No without an edit: the file is not put back to the older state.
    services.messages.script = {Answer::No};
    EXPECT_TRUE(close(a, w));
    EXPECT_EQ(bytes(path), original);
    EXPECT_FALSE(QFileInfo::exists(backupPath(path)));
    EXPECT_EQ(texts().last(), jobfiletext::notPutBackNoBackup(path));
}

TEST_F(JobFileFaults, AFailedNewOrSaveSaysWhatFailedWhyAndThatNothingWasLost)
{
    const QString job = program.file("db1.mdb"), note = program.file("db1.wav");
    auto fullDisk = [](const QString& suffix) {
        return [suffix](const QString& from, const QString& to) {
            if (to.contains(suffix))
                return std::make_error_code(std::errc::no_space_on_device);
            std::error_code ec;
            std::filesystem::copy_file(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), ec);
            return ec;
        };
    };
    const struct {
        const char* name;
        bool existing;    // a saved job at the new job's name, replaced when asked
        QString fullFor;  // the copies that fail: into the user's folder, or of the voice note only
        QString told;     // %1: the path
    } news[] = {
        {"New over a job, disk full", true, user.path(),
         "File protection error\n\nThe new job %1 could not be made from the template " + job + ": No space left on "
         "device. Nothing was made: the job file that was there and its saved state are as they were."},
        {"New of a new name, disk full", false, user.path(),
         "File protection error\n\nThe new job %1 could not be made from the template " + job + ": No space left on "
         "device. Nothing was made."},
        {"New, disk full after the job file", false, ".wav",
         "File protection error\n\nThe voice note %2 could not be made from the template " + note + ": No space left on "
         "device. The job file %1 holds the template, without the new job's values, and was not opened."},
    };
    int k = 0;
    for (const auto& c : news) {
        SCOPED_TRACE(c.name);
        services.messages.shown.clear();
        const QString path = userFile(QStringLiteral("Dorvik-new%1.mdb").arg(++k));
        if (c.existing)
            makeSavedJob(QFileInfo(path).fileName());
        const QByteArray before = bytes(path);
        ScopedFileCopyFunction full(fullDisk(c.fullFor));
        services.fileDialogs.script = {path};
        services.messages.script = {Answer::Yes}; // replace the job there
        {
            As as(a);
            a.files.mnuFileNew_Click();
        }
        EXPECT_EQ(texts().last(), QString(c.told).replace("%1", path).replace("%2", voiceNotePath(path)));
        EXPECT_TRUE(a.host.windows.empty());
        if (c.fullFor == user.path()) {
            EXPECT_EQ(bytes(path), before);
        }
        EXPECT_FALSE(QFileInfo::exists(lockFilePath(path)));
    }

    // Save into a program folder that takes no new file (mode 555): the edits stay in the job file, and Close >
    // No still finds its last saved state.
    services.messages.shown.clear();
    const QString path = makeSavedJob();
    FakeJobFileWindow* w = open(a, path);
    ASSERT_NE(w, nullptr);
    const QByteArray saved = bytes(backupPath(path));
    addSoilLayer(w->c.Soillayers, 10);
    {
        ScopedProgramFolderTakesNoNewFiles noNewFiles;
        As as(a);
        a.files.mnuFileSave_Click();
    }
    EXPECT_EQ(texts(), QStringList{"File protection error\n\n" + backupPath(path) + " could not be written: Permission "
                                   "denied. Nothing was saved: the job file and its last saved state are as they were."});
    EXPECT_EQ(bytes(backupPath(path)), saved);
    EXPECT_EQ(fileRows(path, "SoilLayers"), 2);
    services.messages.script = {Answer::No};
    EXPECT_TRUE(close(a, w));
    EXPECT_EQ(fileRows(path, "SoilLayers"), 1);
}

TEST_F(JobFileFaults, AFullProgramFolderInTheDatabaseLayerIsNamed)
{
    const QString settings = program.settingsDatabase();
    auto conn = dorvik::data::Connection::open(settings);
    conn->exec("PRAGMA max_page_count = 1");
    try {
        conn->exec("CREATE TABLE filler (x TEXT)");
        for (int i = 0; i < 100; ++i)
            conn->exec("INSERT INTO filler VALUES (?)", {Value(QString(4000, 'x'))});
        ADD_FAILURE() << "the settings database took every row";
    } catch (const dorvik::data::DataError& e) {
        EXPECT_EQ(e.message(), "The program folder " + program.path() + " is full: the settings database "
                                   + settings + " cannot be written.");
    }
}

// --- temporary copies of an interrupted Save As -----------------------------------------------------------------------

TEST_F(JobFileFaults, CopiesLeftByADeadProcessAreRemovedAtStartAndOnSaveAs)
{
    // A process id beyond any the system gives out: no process runs under it.
    const qint64 dead = 2147483000;
    ASSERT_FALSE(dorvik::data::processRunning(dead));
    const QString ours = dorvik::data::temporaryCopyPath("x");
    const QString host = ours.section("-", -4, -4);
    auto leftover = [&](const QString& folder, qint64 pid) {
        const QString p = dorvik::data::temporaryCopyPath(folder + "/Dorvik-big.mdb", pid);
        writeText(p, "half a copy");
        return p;
    };
    for (const QString& folder : {program.path(), user.path()}) {
        SCOPED_TRACE(folder.toStdString());
        const QString stale = leftover(folder, dead);
        const QString staleJournal = leftover(folder, dead) + "-journal";
        writeText(staleJournal, "x");
        const QString running = leftover(folder, QCoreApplication::applicationPid());
        const QString otherHost = folder + "/Dorvik-big.mdb.part-00000000-" + QString::number(dead) + "-0badf00d";
        const QString notOurs = folder + "/notes.part-1";
        // Files the user named like a copy of a dead process, without the check that ends our names.
        const QString namedLikeOurs = QStringLiteral("%1/Dorvik-big.mdb.part-%2-%3-0badf00d").arg(folder, host).arg(dead);
        const QString wrongCheck = namedLikeOurs + "-12345678";
        for (const QString& p : {otherHost, notOurs, namedLikeOurs, wrongCheck})
            writeText(p, "x");

        if (folder == program.path()) {
            dorvik::data::ensureProgramFolder(); // the next start
        } else {
            FakeJobFileWindow* w = open(a, makeSavedJob());
            services.fileDialogs.script = {userFile("copy")};
            As as(a);
            a.host.active = w;
            a.files.mnuFileSaveAs_Click();
        }

        EXPECT_FALSE(QFileInfo::exists(stale));
        EXPECT_FALSE(QFileInfo::exists(staleJournal));
        EXPECT_TRUE(QFileInfo::exists(running));
        for (const QString& p : {otherHost, notOurs, namedLikeOurs, wrongCheck})
            EXPECT_TRUE(QFileInfo::exists(p)) << p.toStdString();
    }
}

// --- a second real process holds the lock ---------------------------------------------------------------------------

// Run as a child of the tests below: opens the job named by DORVIK_LOCK_HELPER_JOB (the scratch job of
// the start for "untitled"), says "locked" and holds it until its standard input ends, then closes it.
TEST(JobFileLockHelper, HoldsAJobUntilItsInputEnds)
{
    const QString job = qEnvironmentVariable("DORVIK_LOCK_HELPER_JOB");
    if (job.isEmpty())
        GTEST_SKIP() << "runs only as the helper process of the lock test";
    // The program folder is the one the test named in DORVIK_HOME: two instances sharing it.
    dorvik::platform::ScopedTestServices services;
    FakeJobFileHost host;
    JobFiles files(host);
    if (job == "untitled") { // the start, with its scratch job
        host.justOpened = true;
        files.OpenJob("open");
    } else {
        files.OpenJob(job);
    }
    ASSERT_NE(host.active, nullptr);
    sayAndWaitForInputEnd("locked");
    services.messages.script = {Answer::No};
    host.close(files, host.active);
}

// Starts the lock helper on `job` and waits until it holds it.
void startLockHelper(QProcess& p, const QString& job)
{
    startHelperProcess(p, "JobFileLockHelper.HoldsAJobUntilItsInputEnds", {{"DORVIK_LOCK_HELPER_JOB", job}}, "locked");
}

TEST_F(JobFileFaults, EachProcessHasItsOwnScratchJob)
{
    QProcess other;
    startLockHelper(other, "untitled");
    const QString theirs = program.file("Dorvik-UNTITLED.mdb");
    ASSERT_TRUE(QFileInfo::exists(lockFilePath(theirs)));
    const QByteArray theirBytes = bytes(theirs);

    a.host.justOpened = true;
    FakeJobFileWindow* w = open(a, "open");

    ASSERT_NE(w, nullptr);
    const QString mine = program.file(QStringLiteral("Dorvik-UNTITLED-%1.mdb").arg(QCoreApplication::applicationPid()));
    EXPECT_EQ(w->tag(), mine);
    EXPECT_TRUE(isScratchJob(mine));
    addSoilLayer(w->c.Soillayers, 5);
    EXPECT_EQ(bytes(theirs), theirBytes); // the other process's scratch job is left alone
    EXPECT_EQ(fileRows(mine, "SoilLayers"), 1);

    other.closeWriteChannel();
    EXPECT_TRUE(other.waitForFinished(30000));

    // A scratch job left locked by a process that no longer runs goes at the next start; a user's job
    // saved under such a name, with no lock of that process, stays.
    const QString left = program.file("Dorvik-UNTITLED-2147483000.mdb");
    QFile::copy(theirs, left);
    writeText(lockFilePath(left), "user=u\nhost=" + dorvik::data::hostName().toUtf8()
                                      + "\npid=2147483000\ninstance=gone\n");
    const QString usersJob = program.file("Dorvik-UNTITLED-2147483001.mdb");
    QFile::copy(theirs, usersJob);
    services.messages.script = {Answer::No};
    close(a, w);
    Instance next{program.path()};
    next.host.justOpened = true;
    open(next, "open");
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_FALSE(QFileInfo::exists(lockFilePath(left)));
    EXPECT_TRUE(QFileInfo::exists(usersJob));
}

TEST_F(JobFileFaults, TwoInstancesStartingAtOnceNeverShareTheScratchJob)
{
    // This instance chose the shared scratch job, then another took its lock first.
    const QString shared = program.file("Dorvik-UNTITLED.mdb");
    ASSERT_EQ(untitledJobPath(), shared);
    QProcess other;
    startLockHelper(other, "untitled");
    ASSERT_TRUE(QFileInfo::exists(lockFilePath(shared)));

    a.host.justOpened = true;
    FakeJobFileWindow* w = open(a, "open");

    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tag(), program.file(QStringLiteral("Dorvik-UNTITLED-%1.mdb").arg(QCoreApplication::applicationPid())));
    addSoilLayer(w->c.Soillayers, 5); // an edit of its own, not refused as changed by another program
    other.closeWriteChannel();
    EXPECT_TRUE(other.waitForFinished(30000));
}

TEST_F(JobFileFaults, AJobOpenInAnotherProcessIsKnownAndItsStaleLockIsTakenOver)
{
    const QString path = makeSavedJob();
    auto startHelper = [&](QProcess& p) { startLockHelper(p, path); };

    // While the other process holds the job, it is offered read-only; No opens nothing.
    QProcess helper;
    startHelper(helper);
    services.messages.script = {Answer::No};
    open(a, path);
    EXPECT_TRUE(a.host.windows.empty());
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().at(0).contains(QStringLiteral("process %1").arg(helper.processId())));

    // Closed there: the lock is gone and the job opens for editing.
    helper.closeWriteChannel();
    EXPECT_TRUE(helper.waitForFinished(30000));
    EXPECT_FALSE(QFileInfo::exists(lockFilePath(path)));

    // Killed there: its lock is stale and is taken over without a question.
    QProcess killed;
    startHelper(killed);
    ::kill(pid_t(killed.processId()), SIGKILL);
    EXPECT_TRUE(killed.waitForFinished(30000));
    EXPECT_TRUE(QFileInfo::exists(lockFilePath(path)));
    services.messages.shown.clear();
    FakeJobFileWindow* w = open(a, path);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_FALSE(a.files.isReadOnly(*w));
}

// --- a process killed while a job is open --------------------------------------------------------------------------

// Run as a child of the test below: opens the job named by DORVIK_CRASH_HELPER_JOB, types "UNSAVED" as its
// job name and, with DORVIK_CRASH_HELPER_SAVE_AS set, starts a Save As to that name whose copy never ends.
// With DORVIK_CRASH_HELPER_FOLDER_FULL set, the program folder takes no new file after the job is opened.
// Says "ready" and waits to be killed.
TEST(JobFileCrashHelper, EditsAJobAndWaitsToBeKilled)
{
    const QString job = qEnvironmentVariable("DORVIK_CRASH_HELPER_JOB");
    if (job.isEmpty())
        GTEST_SKIP() << "runs only as the helper process of the crash test";
    dorvik::platform::ScopedTestServices services;
    FakeJobFileHost host;
    JobFiles files(host);
    files.OpenJob(job);
    ASSERT_NE(host.active, nullptr);
    std::optional<ScopedProgramFolderTakesNoNewFiles> full;
    if (qEnvironmentVariableIsSet("DORVIK_CRASH_HELPER_FOLDER_FULL"))
        full.emplace();
    host.active->c.JobInfo.recordset().setAndUpdate("JobName", Value(QStringLiteral("UNSAVED")));
    const QString saveAs = qEnvironmentVariable("DORVIK_CRASH_HELPER_SAVE_AS");
    if (!saveAs.isEmpty()) {
        ScopedFileCopyFunction halfway([&](const QString&, const QString& to) {
            writeText(to, "half a copy");
            sayAndWaitForInputEnd("ready");
            return std::error_code();
        });
        services.fileDialogs.script = {saveAs};
        files.mnuFileSaveAs_Click();
    }
    sayAndWaitForInputEnd("ready");
}

TEST_F(JobFileFaults, AJobLeftOpenByAKilledProcessOffersItsSavedStateBack)
{
    const struct {
        const char* name;
        bool inSaveAs;
        Answer answer; // Yes: back to the saved state; No: keep the changes
    } cases[] = {
        {"killed while editing, back to saved", false, Answer::Yes},
        {"killed while editing, changes kept", false, Answer::No},
        {"killed early in Save As, back to saved", true, Answer::Yes},
        {"killed early in Save As, changes kept", true, Answer::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.shown.clear();
        const QString path = makeSavedJob();
        setFileField(path, "JobInfo", "JobName", Value(QStringLiteral("orig")));
        const QString backup = backupPath(path);

        QProcess child;
        std::map<QString, QString> env{{"DORVIK_CRASH_HELPER_JOB", path}};
        if (c.inSaveAs)
            env["DORVIK_CRASH_HELPER_SAVE_AS"] = userFile("copy");
        startHelperProcess(child, "JobFileCrashHelper.EditsAJobAndWaitsToBeKilled", env, "ready");
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(30000));
        ASSERT_EQ(fileField(path, "JobInfo", "JobName").toText(), "UNSAVED");
        const QStringList parts = QDir(user.path()).entryList({"*.part-*"}, QDir::Files);
        EXPECT_EQ(parts.isEmpty(), !c.inSaveAs);

        services.messages.script = {c.answer};
        FakeJobFileWindow* w = open(a, path);

        ASSERT_NE(w, nullptr);
        ASSERT_EQ(texts().size(), 1);
        EXPECT_EQ(texts().at(0), jobfiletext::notClosedProperly(path, backup));
        EXPECT_EQ(QDir(user.path()).entryList({"*.part-*"}, QDir::Files), QStringList());
        EXPECT_EQ(fileField(path, "JobInfo", "JobName").toText(), c.answer == Answer::Yes ? "orig" : "UNSAVED");
        EXPECT_EQ(w->c.JobInfo.recordset().field("JobName").toText(), c.answer == Answer::Yes ? "orig" : "UNSAVED");

        // Close, No: back to the saved state either way, and the backup has done its work.
        services.messages.script = {Answer::No};
        EXPECT_TRUE(close(a, w));
        EXPECT_EQ(fileField(path, "JobInfo", "JobName").toText(), "orig");
        EXPECT_FALSE(QFileInfo::exists(backup));
        EXPECT_FALSE(QFileInfo::exists(backupOwnerPath(backup)));

        // Opened again after a proper close: no question.
        services.messages.shown.clear();
        FakeJobFileWindow* again = open(a, path);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(texts().isEmpty());
        services.messages.script = {Answer::No};
        EXPECT_TRUE(close(a, again));
        QFile::remove(path);
    }
}

} // namespace
