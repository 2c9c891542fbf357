#include "mainwindow/jobfiles.h"

#include "data/programfolder.h"
#include "data/schema.h"
#include "data/transaction.h"
#include "data/userpreferences.h"
#include "mainwindow/jobfilenames.h"
#include "platform/services.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <sqlite3.h>
#include <unistd.h>

namespace dorvik::mainwindow {

using platform::Answer;
using platform::Buttons;
using platform::FileDialogRequest;
using platform::Icon;

// --- texts ---------------------------------------------------------------------------------------

namespace jobfiletext {
QString doYouWishToSave(const QString& tag)
{
    return QStringLiteral("Do you wish to save ") + tag + QStringLiteral("?");
}
QString pleaseClose(const QString& file)
{
    return QStringLiteral("Please close ") + file + QStringLiteral(" before deletion.");
}
QString areYouSure(const QString& file)
{
    return QStringLiteral("Are you sure you want to delete ") + file.trimmed() + QStringLiteral("?");
}
QString notAJobFile(const QString& path, const QString& detail)
{
    return QStringLiteral("The file %1 is not a job file of this program, or it is damaged, and was not "
                          "opened.\n\n%2")
        .arg(path, detail);
}
QString restoreFailed(const QString& jobPath, const QString& backup)
{
    return QStringLiteral("File protection error\n\nThe saved state of %1 could not be put back. It is "
                          "kept in %2.")
        .arg(jobPath, backup);
}
QString closeFirst(const QString& path)
{
    return QStringLiteral("Please close %1 first: it is open in a job window.").arg(path);
}
QString jobFileDeleted(const QString& path)
{
    return QStringLiteral("The job file %1 was deleted by another program while it was open here.").arg(path);
}
QString jobFileNotAJob(const QString& path)
{
    return QStringLiteral("The job file %1 was overwritten by another program while it was open here: it is "
                          "no longer a job file.")
        .arg(path);
}
QString jobFileReplaced(const QString& path)
{
    return QStringLiteral("The job file %1 was replaced by another file while it was open here.").arg(path);
}
QString jobFileMoved(const QString& path, const QString& to)
{
    return QStringLiteral("The job file %1 was moved to %2 by another program while it was open here. The file "
                          "there keeps the changes made in this window since the job was last saved.")
        .arg(path, to);
}
QString savedStateKept(const QString& backup)
{
    return QStringLiteral("Its last saved state is kept in %1.").arg(backup);
}
QString offerSaveElsewhere()
{
    return QStringLiteral("Nothing was copied over it or its backup. Save the job as it stands in this window "
                          "under a new name?");
}
QString offerSaveElsewhereBeforeClosing(const QString& path)
{
    return QStringLiteral("Save the job as it stands in this window under a new name before closing? (No "
                          "closes it without saving and leaves %1 as it is now.)")
        .arg(path);
}
QString savedElsewhere(const QString& path, const QString& to)
{
    return QStringLiteral("The job as it stood in this window was saved as %2. %1 was left as it is now.")
        .arg(path, to);
}
QString notSavedElsewhere(const QString& to, const QString& detail)
{
    return QStringLiteral("The job could not be saved as %1.\n\n%2").arg(to, detail);
}
QString noBackup(const QString& path, const QString& folder, const QString& cause)
{
    return QStringLiteral("No backup could be made of the job file %1 in the program folder %2 (%3): changes "
                          "cannot be undone by closing without saving.")
        .arg(path, folder, cause);
}
QString notPutBackNoBackup(const QString& path)
{
    return QStringLiteral("The job file %1 was not put back to its saved state: no backup of it could be made "
                          "when it was opened. It keeps every change made in this window.")
        .arg(path);
}
QString notPutBackBackupChanged(const QString& path, const QString& backup)
{
    return QStringLiteral("The job file %1 was not put back to its saved state: its backup %2 was changed or "
                          "removed by another program or instance after this window made it. The job file "
                          "keeps every change made in this window; the backup was left as it is.")
        .arg(path, backup);
}
namespace {
QString systemError(const std::error_code& why)
{
    return QString::fromLocal8Bit(why.message());
}
} // namespace
QString copyFailed(const QString& target, const std::error_code& why)
{
    const bool full = why == std::errc::no_space_on_device || why.value() == EDQUOT;
    if (why == std::errc::read_only_file_system)
        return FileProtection + QStringLiteral("\n\n%1 could not be written: its disk is read-only.").arg(target);
    if (why == std::errc::filename_too_long)
        return FileProtection + QStringLiteral("\n\n%1 could not be written: its name is too long for its disk.")
                                    .arg(target);
    if (!full && !why)
        return FileProtection;
    if (!full)
        return FileProtection + QStringLiteral("\n\n%1 could not be written: %2.").arg(target, systemError(why));
    const QString folder = data::programFolder();
    if (QFileInfo(target).absolutePath() == QFileInfo(folder).absoluteFilePath())
        return FileProtection + QStringLiteral("\n\nThe program folder %1 is full: %2 could not be written.")
                                    .arg(folder, target);
    return FileProtection + QStringLiteral("\n\nThe disk that holds %1 is full: it could not be written.").arg(target);
}
QString nothingSaved(bool savedStateKept)
{
    return savedStateKept ? QStringLiteral("Nothing was saved: the job file and its last saved state are as they were.")
                          : QStringLiteral("Nothing was saved: the job file is as it was.");
}
QString jobNotMade(const QString& path, const QString& from, const std::error_code& why, bool replacing)
{
    return FileProtection
           + QStringLiteral("\n\nThe new job %1 could not be made from the template %2: %3. Nothing was made")
                 .arg(path, from, systemError(why))
           + (replacing ? QStringLiteral(": the job file that was there and its saved state are as they were.")
                        : QStringLiteral("."));
}
QString voiceNoteNotMade(const QString& path, const QString& from, const std::error_code& why)
{
    return FileProtection
           + QStringLiteral("\n\nThe voice note %1 could not be made from the template %2: %3. The job file %4 "
                            "holds the template, without the new job's values, and was not opened.")
                 .arg(voiceNotePath(path), from, systemError(why), path);
}
namespace {
QString holderText(const LockHolder& h)
{
    return QStringLiteral("by %1 on %2, process %3").arg(h.user, h.host).arg(h.pid);
}
QString readOnlyOffer()
{
    return QStringLiteral("Open it read-only? Changes cannot be stored in a read-only job; Save As can save it under "
                          "a new name. No does not open it.");
}
} // namespace
QString openElsewhere(const QString& path, const LockHolder& holder)
{
    return QStringLiteral("The job file %1 is open for editing in another instance of the program (%2). It may "
                          "hold changes not yet saved in that instance.\n\n")
               .arg(path, holderText(holder))
           + readOnlyOffer();
}
QString writeProtected(const QString& path)
{
    return QStringLiteral("The job file %1 cannot be written: it is write-protected.\n\n").arg(path) + readOnlyOffer();
}
QString notClosedProperly(const QString& path, const QString& backup)
{
    return QStringLiteral("The job file %1 was not closed properly: the program stopped while it was open.\n\n"
                          "Go back to its last saved state? No keeps the changes made since it was saved; "
                          "closing without saving still returns to the saved state, kept in %2.")
        .arg(path, backup);
}
QString olderSavedState(const QString& path, const QString& kept)
{
    return QStringLiteral("The job file %1 was not closed properly: the program stopped while it was open. The job "
                          "file was changed after that, so its backup holds an older state than the job file now "
                          "does. That backup is kept in %2.\n\n"
                          "Go back to that older state? No keeps the job file as it is now. Either way closing "
                          "without saving returns to the job file as it is now.")
        .arg(path, kept);
}
namespace {
// The question of a backup that may hold an older state than its job.
QString goBackToKeptState()
{
    return QStringLiteral("\n\nGo back to the state in that backup? No keeps the job file as it is now. Either way "
                          "closing without saving returns to the job file as it is now.");
}
} // namespace
QString maybeOlderSavedState(const QString& path, const QString& kept)
{
    return QStringLiteral("The job file %1 was not closed properly: the program stopped while it was open. The job "
                          "file cannot be confirmed to be the file that run wrote, nor whether it holds what that "
                          "run left, so its backup may hold an older state than the job file now does. That backup "
                          "is kept in %2.")
               .arg(path, kept)
           + goBackToKeptState();
}
QString unknownSavedState(const QString& path, const QString& kept)
{
    return QStringLiteral("The job file %1 has a backup in the program folder that no running instance of the "
                          "program holds, but the backup is not the file its owner record describes, so which state "
                          "it holds, and whether it is older than the job file, cannot be told. That backup is kept "
                          "in %2.")
               .arg(path, kept)
           + goBackToKeptState();
}
QString letGoAfterReplaced(const QString& path, const QString& kept)
{
    return QStringLiteral("The job file %1 was replaced or changed by another program while it was open, and was "
                          "then closed and left as it was, without its last saved state put back. That saved state "
                          "is kept in %2; it may be older than what the job file now holds.")
               .arg(path, kept)
           + goBackToKeptState();
}
QString notPutBackAtClose(const QString& path, const QString& backup)
{
    return QStringLiteral("The job file %1 was closed without saving, but its last saved state could not be put "
                          "back into it then: it still holds the changes made since it was saved.\n\n"
                          "Go back to its last saved state? No keeps the changes made since it was saved; "
                          "closing without saving still returns to the saved state, kept in %2.")
        .arg(path, backup);
}
QString notPutBackOlderState(const QString& path, const QString& kept)
{
    return QStringLiteral("The job file %1 was closed without saving, but its last saved state could not be put "
                          "back into it then. The job file was changed or replaced after that, so that saved state "
                          "may be older than what the job file now holds. It is kept in %2.")
               .arg(path, kept)
           + goBackToKeptState();
}
QString nameTooLong(const QString& path)
{
    return QStringLiteral("The name of the job file %1 is too long: a job file's name may take at most %2 "
                          "characters (fewer with letters outside the English alphabet), so that the lock and the "
                          "journal the program keeps beside a job fit. Nothing was made or saved under that name; "
                          "choose a shorter one.")
        .arg(path)
        .arg(data::longestJobFileName());
}
QString longNameOpensReadOnly(const QString& path)
{
    return QStringLiteral("The name of the job file %1 is too long for the lock and the journal the program keeps "
                          "beside a job it edits (at most %2 characters, fewer with letters outside the English "
                          "alphabet): it is opened read-only. Save As can save it under a shorter name.")
        .arg(path)
        .arg(data::longestJobFileName());
}
QString damagedWithSavedState(const QString& path, const QString& backup)
{
    return QStringLiteral("The job file %1 is damaged or is not a job file of this program. Its last saved state "
                          "is kept in %2.\n\n"
                          "Put that saved state back into the job file and open it? No opens nothing and leaves both "
                          "files as they are.")
        .arg(path, backup);
}
QString backupNotRemoved(const QString& path, const QString& backup)
{
    return QStringLiteral("The job file %1 was saved, but its backup %2 could not be removed from the program "
                          "folder. That backup holds the job as it was before this save: if a later open offers it as "
                          "the job's last saved state, answer No.")
        .arg(path, backup);
}
QString savedStateMovedAside(const QString& path, const QString& kept)
{
    return QStringLiteral("A saved state of the job file %1, left by a run of the program that did not close it, "
                          "is kept in %2: the new job does not replace it.")
        .arg(path, kept);
}
QString savedStateNotMovedAside(const QString& path, const QString& backup, const QString& cause)
{
    return QStringLiteral("A saved state of the job file %1, left by a run of the program that did not close it, "
                          "is in %2 and could not be moved aside (%3). Nothing was made or saved as %1, so that "
                          "this saved state is not replaced.")
        .arg(path, backup, cause);
}
QString linkTargetMissing(const QString& path, const QString& target)
{
    return QStringLiteral("The job file %1 is a link to %2, which is missing (on a disk or share that is not "
                          "connected?). Nothing was opened or made.")
        .arg(path, target);
}
QString jobInUseOnSave(const QString& path)
{
    return data::describeDatabaseFailure(path, SQLITE_BUSY)
           + QStringLiteral("\n\nNothing was saved: save it again when the other program has let the file go.");
}
QString jobInUse(const QString& path)
{
    return data::describeDatabaseFailure(path, SQLITE_BUSY)
           + QStringLiteral("\n\nNothing was saved or put back, and the window stays open: close it again when the "
                            "other program has let the file go.");
}
namespace {
QString lockQuestion(const QString& path, const QString& lock, const LockHolder& holder)
{
    const QString who = holder.host.isEmpty() ? QStringLiteral("it cannot be read")
                                              : QStringLiteral("it names %1").arg(holderText(holder));
    return QStringLiteral("The job file %1 has a lock, %2, but no running instance of the program can be "
                          "confirmed to hold it (%3). It may be left by a program that stopped.\n\nTake the job "
                          "over for editing? Only do so when it is not open in another instance.")
        .arg(path, lock, who);
}
} // namespace
QString lockNotConfirmed(const QString& path, const QString& lock, const LockHolder& holder)
{
    return lockQuestion(path, lock, holder) + QStringLiteral(" No opens it read-only.");
}
QString lockNotConfirmedWhereMade(const QString& path, const QString& lock)
{
    return lockQuestion(path, lock, LockHolder{}) + QStringLiteral(" No makes and saves nothing under that name.");
}
QString lockNotTakenOver(const QString& path, const QString& lock)
{
    return QStringLiteral("The lock %2 of the job file %1 could not be taken over: nothing was made or saved under "
                          "that name.")
        .arg(path, lock);
}
QString settingsUnusable(const QString& path, const QString& detail)
{
    return QStringLiteral("The settings database %1 cannot be used, so no job can be opened.\n\n%2\n\nClose "
                          "the program and delete that file: the program makes a new one from its shipped copy "
                          "at the next start.")
        .arg(path, detail);
}
QString closeElsewhereFirst(const QString& path, const LockHolder& holder)
{
    return QStringLiteral("The job file %1 is open for editing in another instance of the program (%2): close "
                          "it there first.")
        .arg(path, holderText(holder));
}
QString readOnlySave(const QString& path)
{
    return QStringLiteral("The job file %1 is open read-only in this window and cannot be saved under its own "
                          "name. Save it under a new name?")
        .arg(path);
}
} // namespace jobfiletext

namespace {

platform::MessageService& messages()
{
    return *platform::services().messages;
}

platform::FileDialogService& fileDialogs()
{
    return *platform::services().fileDialogs;
}

void bindAndRefresh(data::DataControl& control, const QString& path)
{
    control.setDatabaseName(path);
    control.refresh();
}

// The open routine's binding of the settings controls: User and Settings first, refreshed in turn.
void bindSettingsControls(engine::JobControls& c, const QString& settings)
{
    bindAndRefresh(c.User, settings);
    bindAndRefresh(c.Settings, settings);
}

// The catalogue and report controls, after the job controls: AnchorFamily and LeadConfiguration are
// named, then Settings, LeadConfiguration and AnchorFamily refreshed, then Report3.
void bindCatalogueControls(engine::JobControls& c, const QString& settings)
{
    c.Settings.setDatabaseName(settings);
    c.AnchorFamily.setDatabaseName(settings);
    c.LeadConfiguration.setDatabaseName(settings);
    c.Settings.refresh();
    c.LeadConfiguration.refresh();
    c.AnchorFamily.refresh();
    bindAndRefresh(c.Report3, settings);
}

data::Recordset& firstRow(data::DataControl& control)
{
    data::Recordset& rs = control.recordset();
    rs.moveFirst();
    if (!rs.hasCurrent())
        throw data::DataError(QStringLiteral("The table \"%1\" holds no row.").arg(control.recordSource()));
    return rs;
}

Value fieldOf(data::DataControl& control, const QString& name)
{
    if (!control.isOpen())
        return Value::null();
    data::Recordset& rs = control.recordset();
    if (!rs.hasCurrent())
        rs.moveFirst();
    if (!rs.hasCurrent() || !rs.hasField(name))
        return Value::null();
    return rs.field(name);
}

// The user's new-worksheet preference: an empty value, or no settings bound, counts as on.
bool showNewWorksheet(data::DataControl& user)
{
    return !user.isOpen() || data::UserPreferences(user).showNewWorksheet();
}

bool userIsMetric(const Value& userUnits)
{
    return userUnits.toText().toUpper().startsWith(QStringLiteral("METRIC"));
}

bool holdsWork(engine::JobControls& c)
{
    for (data::DataControl* control : {&c.Soillayers, &c.Faults, &c.Profiles})
        if (control->isOpen() && control->recordset().recordCount() > 0)
            return true;
    return false;
}

// Binds the six job controls to `path` again after a copy and shows their records; false when the
// file cannot be bound.
bool rebind(JobFileWindow& w, const QString& path)
{
    try {
        bindJobControls(w.controls(), path);
        w.refreshBoundControls();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The job is drawn again. A drawing failure is told and leaves the job as it is: the file work around
// it (an open, a save, a copy) is done and goes on.
void redraw(JobFileWindow& w, bool withStatus)
{
    try {
        w.drawsoils();
        w.drawanchors(false);
        if (withStatus)
            w.drawanchors(true);
        w.drawwatertable();
    } catch (const std::exception& e) {
        messages().show(QStringLiteral("The picture of the job could not be drawn: %1").arg(QString::fromUtf8(e.what())),
                        Buttons::Ok, Icon::Warning);
    }
}

// Whether this user may not write the job file. The owner's write bit decides, as for every copy over a
// job file (so a program running with rights that ignore it still honours it), then the system's answer.
bool cannotBeWritten(const QString& path)
{
    return isWriteProtected(path) || ::access(QFile::encodeName(path).constData(), W_OK) != 0;
}

bool sameFileAnyCase(const QString& a, const QString& b)
{
    return absoluteJobPath(a.trimmed()).toUpper() == absoluteJobPath(b.trimmed()).toUpper();
}

// Runs its function when the scope ends, whichever way.
class AtExit {
public:
    explicit AtExit(std::function<void()> run) : run_(std::move(run)) {}
    ~AtExit() { run_(); }
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;

private:
    std::function<void()> run_;
};

} // namespace

// --- the six job controls ----------------------------------------------------------------------------

std::vector<data::DataControl*> jobDataControls(engine::JobControls& c)
{
    return {&c.Anchors, &c.Soillayers, &c.JobInfo, &c.Plates, &c.Profiles, &c.Faults};
}

void unbindJobControls(engine::JobControls& c)
{
    for (data::DataControl* control : jobDataControls(c))
        control->setDatabaseName(QString());
}

namespace {
void guardJobFile(engine::JobControls& c)
{
    if (c.JobInfo.isOpen())
        c.JobInfo.recordset().connection().guardAgainstOutsideChanges();
}
} // namespace

void bindJobControls(engine::JobControls& c, const QString& path)
{
    for (data::DataControl* control : jobDataControls(c)) {
        control->setDatabaseName(QString()); // a fresh connection, also when the path is the same
        bindAndRefresh(*control, path);
    }
    guardJobFile(c);
}

void writeControlsJobTo(engine::JobControls& c, const QString& base, const QString& to)
{
    const QString temporary = data::temporaryCopyPath(to);
    std::error_code why;
    if (!copyFileReplacing(base, temporary, &why))
        throw data::DataError(QStringLiteral("The file %1 cannot be written: %2")
                                  .arg(to, QString::fromStdString(why.message())));
    try {
        {
            auto conn = data::Connection::open(temporary);
            data::Transaction t(conn);
            for (data::DataControl* control : jobDataControls(c)) {
                const data::Recordset& rs = control->recordset();
                const QString table = data::quoted(rs.table());
                QStringList columns{QStringLiteral("rowid")}, marks{QStringLiteral("?")};
                for (const data::FieldInfo& f : rs.fields()) {
                    columns << data::quoted(f.name);
                    marks << QStringLiteral("?");
                }
                std::vector<std::vector<Value>> rows;
                for (int r = 0; r < rs.recordCount(); ++r) {
                    std::vector<Value> row{Value(std::int64_t(rs.bookmarkAt(r)))};
                    for (int f = 0; f < rs.fieldCount(); ++f)
                        row.push_back(rs.valueAt(r, f));
                    rows.push_back(std::move(row));
                }
                conn->exec(QStringLiteral("DELETE FROM ") + table);
                conn->execEach(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                               rows);
            }
            t.commit();
        }
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(to).constData()) != 0)
            throw data::DataError(QStringLiteral("The file %1 cannot be written.").arg(to));
    } catch (...) {
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
        throw;
    }
}

QString programNote(engine::JobControls& c)
{
    try {
        const Value v = fieldOf(c.JobInfo, QStringLiteral("programnote"));
        return v.isNull() ? QString() : v.toText();
    } catch (const std::exception&) {
        return QString();
    }
}

bool setProgramNote(engine::JobControls& c, const QString& note)
{
    try {
        if (!c.JobInfo.isOpen())
            return false;
        firstRow(c.JobInfo).setAndUpdate(QStringLiteral("programnote"), Value(note));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

JobFiles::~JobFiles()
{
    try {
        removeOwnScratchJob();
    } catch (const std::exception&) {
        // the program folder is gone: nothing to remove
    }
}

// --- recent files -------------------------------------------------------------------------------------

QStringList JobFiles::recentFilesAfter(QStringList list, const QString& path)
{
    while (list.size() < 4)
        list << QString();
    list = list.mid(0, 4);
    const int at = list.indexOf(path);
    if (at == 0)
        return list;
    if (at > 0)
        list.removeAt(at);
    else
        list.removeLast();
    list.prepend(path);
    return list;
}

QStringList JobFiles::recentFiles(data::DataControl& settings)
{
    QStringList list;
    for (int k = 1; k <= 4; ++k) {
        const Value v = fieldOf(settings, QStringLiteral("lastopenedfile%1").arg(k));
        list << (v.isNull() ? QString() : v.toText());
    }
    return list;
}

void JobFiles::recordRecentFile(data::DataControl& settings, const QString& path, bool skipScratch)
{
    if (!settings.isOpen())
        return;
    const QStringList list = recentFiles(settings);
    if (list.at(0) != path && !(skipScratch && isScratchJob(path))) {
        const QStringList after = recentFilesAfter(list, path);
        data::Recordset& rs = firstRow(settings);
        rs.edit();
        for (int k = 1; k <= 4; ++k) {
            const QString& entry = after.at(k - 1);
            rs.setField(QStringLiteral("lastopenedfile%1").arg(k), entry.isEmpty() ? Value::null() : Value(entry));
        }
        // A list that cannot be written (the program folder's disk read-only, the settings database busy)
        // costs only the list: the job is opened, made or saved all the same.
        try {
            rs.update();
        } catch (const data::DataError&) {
            if (rs.editing())
                rs.cancelUpdate();
        }
    }
    captionRecentFiles(settings);
}

void JobFiles::captionRecentFiles(data::DataControl& settings)
{
    const QStringList list = recentFiles(settings);
    for (int k = 1; k <= 4; ++k)
        if (!list.at(k - 1).isEmpty())
            host_.setRecentFileCaption(k, list.at(k - 1));
}

// --- making and checking job files ----------------------------------------------------------------------

bool JobFiles::keepSavedStateAside(const QString& path)
{
    // The saved state of a job open in a running instance (whose lock was removed, say) is that instance's.
    if (const std::optional<LockHolder> holder = locks_.backupHeldByLiveInstance(backupPath(path))) {
        messages().show(jobfiletext::closeElsewhereFirst(path, *holder), Buttons::Ok, Icon::Warning);
        return false;
    }
    std::error_code why;
    const QString kept = saved_.keepAside(path, &why);
    if (kept.isEmpty() || isScratchJob(path))
        return true;
    if (kept == backupPath(path)) {
        messages().show(jobfiletext::savedStateNotMovedAside(path, kept, QString::fromStdString(why.message())),
                        Buttons::Ok, Icon::Warning);
        return false;
    }
    messages().show(jobfiletext::savedStateMovedAside(path, kept), Buttons::Ok, Icon::Information);
    return true;
}

bool JobFiles::refuseBrokenLink(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink() || info.exists())
        return false;
    messages().show(jobfiletext::linkTargetMissing(path, info.symLinkTarget()), Buttons::Ok, Icon::Warning);
    return true;
}

std::optional<QString> JobFiles::makeFromTemplate(const QString& path)
{
    // A new job has no saved state yet: a backup left by an earlier file of this path must neither be
    // put back over it nor be lost (its folder may only be missing for now).
    if (!keepSavedStateAside(path))
        return std::nullopt;
    const bool replacing = QFileInfo::exists(path) && !isScratchJob(path); // the scratch job keeps no saved state
    std::error_code why;
    if (!copyFileReplacing(data::jobTemplatePath(), path, &why)) {
        messages().show(jobfiletext::jobNotMade(path, data::jobTemplatePath(), why, replacing));
        return std::nullopt;
    }
    if (!copyFileReplacing(data::voiceNoteTemplatePath(), voiceNotePath(path), &why)) {
        messages().show(jobfiletext::voiceNoteNotMade(path, data::voiceNoteTemplatePath(), why));
        return std::nullopt;
    }
    return path;
}

bool JobFiles::settingsUsable(engine::JobControls& probe, const QString& settings)
{
    // Every job is shown with the settings row: without it the settings database is at fault, not the job.
    try {
        bindSettingsControls(probe, settings);
        firstRow(probe.Settings);
        return true;
    } catch (const std::exception& e) {
        messages().show(jobfiletext::settingsUnusable(settings, QString::fromUtf8(e.what())), Buttons::Ok,
                        Icon::Warning);
    }
    return false;
}

bool JobFiles::validateJob(const QString& path, bool readOnly)
{
    // The same bindings the window will make, on controls of our own: a file that is not a job (or
    // lacks a table or its fixed rows) is refused before any window is made.
    engine::JobControls probe;
    const QString settings = data::settingsDatabasePath();
    if (!settingsUsable(probe, settings))
        return false;
    try {
        data::Connection::open(path, readOnly)->requirePlainTables();
        if (!readOnly) // an older job takes today's tables and fields; a read-only one is only read
            data::bringForward(path, data::ShippedDatabase::Job);
        for (data::DataControl* control : jobDataControls(probe))
            control->setReadOnly(readOnly);
        bindJobControls(probe, path);
        bindCatalogueControls(probe, settings);
        firstRow(probe.JobInfo);
        firstRow(probe.Anchors);
        return true;
    } catch (const data::NewerVersionError& e) {
        messages().show(e.message(), Buttons::Ok, Icon::Warning);
    } catch (const data::DataError& e) {
        // Locked by another program is no fault of the file: that cause alone is told.
        messages().show(data::lockedByAnotherProgram(path) ? data::describeDatabaseFailure(path, SQLITE_BUSY)
                                                           : jobfiletext::notAJobFile(path, e.message()),
                        Buttons::Ok, Icon::Warning);
    } catch (const std::exception& e) {
        messages().show(jobfiletext::notAJobFile(path, QString::fromStdString(e.what())), Buttons::Ok,
                        Icon::Warning);
    }
    return false;
}

bool JobFiles::openInWindow(const QString& path) const
{
    for (JobFileWindow* w : host_.jobWindows())
        if (w && samePath(w->tag(), path))
            return true;
    return false;
}

// --- what the job path and the backup hold ------------------------------------------------------------------

bool JobFiles::isReadOnly(const JobFileWindow& window) const
{
    const auto it = opened_.find(&window);
    return it != opened_.end() && it->second.readOnly;
}

void JobFiles::remember(JobFileWindow& window, const QString& path, bool readOnly)
{
    opened_[&window] = Opened{fileIdentity(path), readOnly};
}

bool JobFiles::editedHere(const QString& path) const
{
    for (JobFileWindow* w : host_.jobWindows())
        if (w && samePath(w->tag(), path) && !isReadOnly(*w))
            return true;
    return false;
}

bool JobFiles::otherWindowOn(const JobFileWindow& window, const QString& path) const
{
    for (JobFileWindow* other : host_.jobWindows())
        if (other && other != &window && samePath(other->tag(), path) && !isReadOnly(*other))
            return true;
    return false;
}

void JobFiles::forget(JobFileWindow& window, const QString& path)
{
    const bool readOnly = isReadOnly(window);
    opened_.erase(&window);
    if (!readOnly && !otherWindowOn(window, path))
        locks_.release(path);
}

JobFiles::JobPath JobFiles::checkJobPath(JobFileWindow& window)
{
    const auto it = opened_.find(&window);
    if (it == opened_.end() || !it->second.file.valid())
        return JobPath::Same; // nothing known to compare with
    const QString path = window.tag();
    const FileIdentity now = fileIdentity(path);
    if (!now.valid())
        return JobPath::Deleted;
    // Locked by another program: the file cannot be read now, which says nothing against it.
    if (data::lockedByAnotherProgram(path))
        return JobPath::InUse;
    if (!looksLikeJobFile(path))
        return JobPath::NotAJob;
    engine::JobControls& c = window.controls();
    if (!now.sameFile(it->second.file)) {
        // The same bytes written as a new file (a sync tool's copy renamed over it) are still this job:
        // the window's connection then follows that file.
        if (it->second.readOnly || !c.JobInfo.isOpen() || c.JobInfo.recordset().connection().changedOutside())
            return JobPath::Replaced;
        it->second.file = now;
    }
    if (c.JobInfo.isOpen() && c.JobInfo.recordset().connection().changedOutside())
        return JobPath::ChangedInPlace;
    return JobPath::Same;
}

QString JobFiles::jobPathText(JobPath what, const QString& path) const
{
    QString text;
    switch (what) {
    case JobPath::Same: break;
    case JobPath::Deleted: {
        // A file moved away is still open under our connection: where it went can be told.
        QString movedTo;
        for (const auto& [window, opened] : opened_)
            if (samePath(window->tag(), path) && movedTo.isEmpty())
                movedTo = pathOfOpenFile(opened.file);
        text = movedTo.isEmpty() ? jobfiletext::jobFileDeleted(path) : jobfiletext::jobFileMoved(path, movedTo);
        break;
    }
    case JobPath::NotAJob: text = jobfiletext::jobFileNotAJob(path); break;
    case JobPath::Replaced:
    case JobPath::ChangedInPlace: text = jobfiletext::jobFileReplaced(path); break;
    case JobPath::InUse: text = data::describeDatabaseFailure(path, SQLITE_BUSY); break;
    }
    if (saved_.state(path) == Backup::Ours)
        text += QLatin1Char(' ') + jobfiletext::savedStateKept(backupPath(path));
    return text;
}

bool JobFiles::claimTarget(const QString& path)
{
    if (!data::jobFileNameFits(path)) {
        messages().show(jobfiletext::nameTooLong(path), Buttons::Ok, Icon::Warning);
        return false;
    }
    if (!locks_.take(path)) {
        if (const std::optional<LockHolder> holder = locks_.heldElsewhere(path)) {
            messages().show(jobfiletext::closeElsewhereFirst(path, *holder), Buttons::Ok, Icon::Warning);
            return false;
        }
        // A lock that cannot be read (another user's) may hold the job open: asked as at open, No by default.
        if (lockCannotBeRead(path)) {
            if (messages().show(jobfiletext::lockNotConfirmedWhereMade(path, lockFilePath(path)),
                                Buttons::YesNoDefaultNo, Icon::Question)
                != Answer::Yes)
                return false;
            if (!locks_.take(path, true)) {
                messages().show(jobfiletext::lockNotTakenOver(path, lockFilePath(path)), Buttons::Ok, Icon::Warning);
                return false;
            }
        } // else the folder cannot take a lock: the job is made without one, as one can be edited
    }
    if (!QFileInfo::exists(path))
        return true;
    if (!openInWindow(path) && messages().show(jobfiletext::AlreadyExists, Buttons::YesNo) == Answer::Yes)
        return true;
    if (openInWindow(path))
        messages().show(jobfiletext::closeFirst(path));
    letGoOfTarget(path); // kept when a window of ours edits the job
    return false;
}

void JobFiles::letGoOfTarget(const QString& path)
{
    if (!editedHere(path))
        locks_.release(path);
}

bool JobFiles::saveOpenJobTo(JobFileWindow& w, const QString& to, JobPath what)
{
    const QString from = w.tag();
    const QString whatHappened = what != JobPath::Same ? jobPathText(what, from) : QString();
    engine::JobControls& c = w.controls();
    // A saved state of an earlier file of that name goes out of the way before anything is written there.
    if (!keepSavedStateAside(to))
        return false;
    try {
        // Every job control of the window reads the same file: the JobInfo control's connection
        // still holds the job, also when its path now holds something else. Written over in place,
        // the file holds another job: only the window's rows are this job, over its saved state.
        if (what == JobPath::ChangedInPlace)
            writeControlsJobTo(c, saved_.state(from) == Backup::Ours ? backupPath(from) : data::jobTemplatePath(), to);
        else
            c.JobInfo.recordset().connection().writeCopyTo(to);
    } catch (const std::exception& e) {
        QString detail = QString::fromStdString(e.what());
        if (what != JobPath::Same)
            detail = whatHappened + QLatin1Char(' ') + detail;
        messages().show(jobfiletext::notSavedElsewhere(to, detail), Buttons::Ok, Icon::Warning);
        return false;
    }
    const QString voiceNote = voiceNotePath(from);
    if (QFileInfo::exists(voiceNote))
        copyFileReplacing(voiceNote, voiceNotePath(to));
    forget(w, from);
    if (!otherWindowOn(w, from))
        saved_.release(from, SavedStates::LetGo::Replaced);
    locks_.take(to);
    for (data::DataControl* control : jobDataControls(c))
        control->setReadOnly(false);
    saved_.open(to);
    try {
        recordRecentFile(c.Settings, to, true);
        bindJobControls(c, to);
    } catch (const std::exception& e) {
        messages().show(jobfiletext::notSavedElsewhere(to, QString::fromStdString(e.what())), Buttons::Ok,
                        Icon::Warning);
    }
    remember(w, to, false);
    w.setTag(to);
    w.setCaption(to);
    w.refreshBoundControls();
    redraw(w, true);
    if (what != JobPath::Same)
        messages().show(whatHappened + QStringLiteral("\n\n") + jobfiletext::savedElsewhere(from, to),
                        Buttons::Ok, Icon::Information);
    return true;
}

// --- new-job values -----------------------------------------------------------------------------------

QString JobFiles::chooseAnchorType()
{
    static const QStringList keys{QStringLiteral("tension"), QStringLiteral("compression"),
                                  QStringLiteral("tieback"), QStringLiteral("soilnail")};
    bool any = false;
    for (const QString& k : keys)
        any = any || host_.buttonPressed(k);
    if (!any)
        host_.setButtonPressed(QStringLiteral("tension"), true);
    QString type = QStringLiteral("tension");
    for (const QString& k : keys)
        if (host_.buttonPressed(k))
            type = k;
    return type;
}

void JobFiles::writeFirstAnchor(engine::JobControls& c, bool metric)
{
    data::Recordset& rs = firstRow(c.Anchors);
    rs.edit();
    rs.setField(QStringLiteral("extensionlength"), Value(metric ? 3 : 10));
    rs.setField(QStringLiteral("installangle"), Value(90));
    rs.update();
}

void JobFiles::writeJobType(engine::JobControls& c)
{
    const QString type = chooseAnchorType();
    data::Recordset& rs = firstRow(c.JobInfo);
    rs.edit();
    rs.setField(QStringLiteral("anchortype"), Value(type));
    rs.setField(QStringLiteral("watertable"), Value(QStringLiteral("None")));
    rs.update();
    c.JobInfo.refresh();
}

void JobFiles::writeJobExtents(engine::JobControls& c, bool metric, const Value& userUnits)
{
    data::Recordset& rs = firstRow(c.JobInfo);
    rs.edit();
    rs.setField(QStringLiteral("depthshown"), Value(metric ? 30 : 75));
    rs.setField(QStringLiteral("horizontalshown"), Value(6396));
    rs.setField(QStringLiteral("units"), userUnits);
    rs.update();
    c.JobInfo.refresh();
}

// --- Open -------------------------------------------------------------------------------------------------

void JobFiles::abandonHalfBoundWindow(JobFileWindow& w, const QString& path, const std::exception& error)
{
    engine::JobControls& c = w.controls();
    for (data::DataControl* control : {&c.User, &c.Settings, &c.AnchorFamily, &c.LeadConfiguration, &c.Report3})
        control->setDatabaseName(QString());
    unbindJobControls(c);
    forget(w, path);
    host_.discardJobWindow(w);
    messages().show(jobfiletext::notAJobFile(path, QString::fromStdString(error.what())), Buttons::Ok,
                    Icon::Warning);
}

void JobFiles::OpenJob(const QString& target)
{
    const bool startup = host_.isjustopened() && !host_.activeJobWindow();
    QString path;
    if (startup) {
        host_.setIsjustopened(false);
        removeStaleScratchJobs();
        path = untitledJobPath();
        // The scratch job's name is taken with its lock, made only when missing: of two instances
        // starting at once, the second makes its own.
        if (!locks_.take(path))
            path = useOwnScratchJob();
    } else if (target == QStringLiteral("open")) {
        FileDialogRequest request;
        request.title = QStringLiteral("Select File from list");
        request.filter = jobFileFilter();
        request.mayNotExist = true; // a name not made yet opens as a new job from the template
        const std::optional<QString> chosen = fileDialogs().openFile(request);
        if (!chosen || chosen->trimmed().isEmpty())
            return;
        path = chosen->trimmed();
    } else {
        path = target;
    }
    if (path.isEmpty())
        return;
    // A job is known by its file: opened through a link, the lock, the backup and the recent-file entry
    // follow the file the link names.
    path = realJobPath(completeJobPath(path));
    // A link whose file is missing (on a share not mounted) is neither replaced by a new job nor opened.
    if (!startup && refuseBrokenLink(path))
        return;

    // A job open for editing in another instance, or one this user may not write, is opened
    // read-only, when the user agrees.
    const bool scratch = isScratchJob(path);
    bool readOnly = false;
    if (!scratch && !data::jobFileNameFits(path)) {
        // No lock or journal can be made beside it: it can be read, not edited.
        if (!QFileInfo::exists(path)) {
            messages().show(jobfiletext::nameTooLong(path), Buttons::Ok, Icon::Warning);
            return;
        }
        messages().show(jobfiletext::longNameOpensReadOnly(path), Buttons::Ok, Icon::Information);
        readOnly = true;
    }
    if (!scratch && !readOnly) {
        // Copies left in the job's folder by a Save As that was killed go first.
        data::removeStaleTemporaryCopies(QFileInfo(path).absolutePath());
        std::optional<LockHolder> holder = locks_.heldElsewhere(path);
        // Something at the lock's path that cannot be read (another user's lock, a directory) proves nothing.
        if (!holder && !openInWindow(path) && lockCannotBeRead(path))
            holder = LockHolder{};
        // The backup of a job held by another running instance: its saved state, whatever the lock says.
        if ((!holder || liveness(*holder) != Liveness::Alive) && !openInWindow(path))
            if (std::optional<LockHolder> owner = locks_.backupHeldByLiveInstance(backupPath(path)))
                holder = owner;
        if (holder && liveness(*holder) != Liveness::Alive) {
            // Its holder cannot be confirmed to run (a cut lock, another computer's): the user decides.
            const Answer a = messages().show(jobfiletext::lockNotConfirmed(path, lockFilePath(path), *holder),
                                             Buttons::YesNoCancel, Icon::Question);
            if (a != Answer::Yes && a != Answer::No)
                return;
            if (a == Answer::Yes && locks_.take(path, true))
                holder.reset();
            else if (!QFileInfo::exists(path))
                return;
            else
                readOnly = true;
        }
        if (readOnly) {
            // chosen above
        } else if (holder) {
            if (!QFileInfo::exists(path)) {
                messages().show(jobfiletext::closeElsewhereFirst(path, *holder), Buttons::Ok, Icon::Warning);
                return;
            }
            if (messages().show(jobfiletext::openElsewhere(path, *holder), Buttons::YesNo, Icon::Question)
                != Answer::Yes)
                return;
            readOnly = true;
        } else if (QFileInfo::exists(path) && ::access(QFile::encodeName(path).constData(), R_OK) != 0) {
            // Not even readable (mode 000, another user's): neither write-protected nor missing.
            messages().show(data::describeDatabaseFailure(path, SQLITE_PERM), Buttons::Ok, Icon::Warning);
            return;
        } else if (QFileInfo::exists(path) && cannotBeWritten(path)) {
            if (messages().show(jobfiletext::writeProtected(path), Buttons::YesNo, Icon::Question) != Answer::Yes)
                return;
            readOnly = true;
        }
    }

    // The lock is taken before anything is made or looked at: of two instances opening the job at the
    // same moment, one edits it and the other opens it read-only, with the notice.
    bool lockedHere = false;
    if (!scratch && !readOnly) {
        const bool heldHere = editedHere(path);
        if (locks_.take(path)) {
            lockedHere = !heldHere;
        } else if (const std::optional<LockHolder> holder = locks_.heldElsewhere(path)) {
            if (!QFileInfo::exists(path)) {
                messages().show(jobfiletext::closeElsewhereFirst(path, *holder), Buttons::Ok, Icon::Warning);
                return;
            }
            if (messages().show(jobfiletext::openElsewhere(path, *holder), Buttons::YesNo, Icon::Question)
                != Answer::Yes)
                return;
            readOnly = true;
        } // else the folder cannot be written: the job is edited without a lock, as one can be
    }
    auto giveUp = [&] {
        if (lockedHere && !editedHere(path))
            locks_.release(path);
    };

    // Only the start makes the scratch job afresh; any other file is made only when it is missing.
    bool fresh = false;
    if ((startup && scratch) || !QFileInfo::exists(path)) {
        if (!makeFromTemplate(path)) {
            giveUp();
            return;
        }
        fresh = true;
    }
    // A job cut while its saved state was put back in place: the saved state is offered before the check.
    if (!fresh && !scratch && !readOnly && !openInWindow(path) && !saved_.recoverDamaged(path)) {
        giveUp();
        return;
    }
    if (!validateJob(path, readOnly)) {
        giveUp();
        return;
    }
    if (!readOnly) // the scratch job too: another process then makes its own
        locks_.take(path);
    // The saved state of a named job: taken when it is opened, unless another window already has it
    // open with edits of its own (its backup then stays the state as that window opened it), or a run
    // that stopped while the job was open left it (the user chooses). A job open read-only is not ours
    // to put back: it gets no backup, and the one there belongs to another.
    if (!fresh && !scratch && !readOnly && !openInWindow(path))
        saved_.open(path);

    JobFileWindow* w = host_.openNewJobWindow();
    if (!w) {
        giveUp();
        return;
    }
    w->setCaption(kWorkPageCaption + path);
    w->setTag(path);
    engine::JobControls& c = w->controls();
    for (data::DataControl* control : jobDataControls(c))
        control->setReadOnly(readOnly);
    remember(*w, path, readOnly);
    const QString settings = data::settingsDatabasePath();
    try {
        bindSettingsControls(c, settings);
        recordRecentFile(c.Settings, path, true);
        if (startup && isScratchJob(path) && !showNewWorksheet(c.User)) {
            // The untitled window stays unbound and closes itself when first activated.
            c.Settings.setDatabaseName(QString());
            return;
        }
        bindJobControls(c, path);
        if (fresh) {
            const Value userUnits = fieldOf(c.User, QStringLiteral("units"));
            const bool metric = userIsMetric(userUnits);
            writeFirstAnchor(c, metric);
            writeJobType(c);
            writeJobExtents(c, metric, userUnits);
        }
        bindCatalogueControls(c, settings);
    } catch (const std::exception& e) {
        abandonHalfBoundWindow(*w, path, e);
        return;
    }
    const Value units = fieldOf(c.JobInfo, QStringLiteral("units"));
    if (!units.isNull() && units.toText().left(6) == QStringLiteral("Metric"))
        w->setFactor(w->factor() * 3.2f);
    w->refreshBoundControls();
    redraw(*w, true);
    if (fresh && host_.buttonPressed(QStringLiteral("soilnail")))
        host_.mnuSoilnail_Click();
}

// --- New ----------------------------------------------------------------------------------------------------

void JobFiles::mnuFileNew_Click()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Open New File");
    request.filter = newJobFileFilter();
    const std::optional<QString> chosen = fileDialogs().saveFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = completeChosenJobPath(*chosen);
    if (refuseBrokenLink(path) || !claimTarget(path))
        return;
    const AtExit letGo([&] { letGoOfTarget(path); });
    if (!makeFromTemplate(path))
        return;
    if (!validateJob(path, false))
        return;
    locks_.take(path);

    JobFileWindow* w = host_.openNewJobWindow();
    if (!w)
        return;
    remember(*w, path, false);
    engine::JobControls& c = w->controls();
    const QString settings = data::settingsDatabasePath();
    try {
        bindAndRefresh(c.User, settings);
        const Value userUnits = fieldOf(c.User, QStringLiteral("units"));
        const bool metric = userIsMetric(userUnits);
        w->setCaption(kWorkPageCaption + path);
        w->setTag(path);
        bindAndRefresh(c.Anchors, path);
        writeFirstAnchor(c, metric);
        bindAndRefresh(c.Soillayers, path);
        bindAndRefresh(c.JobInfo, path);
        writeJobType(c);
        bindAndRefresh(c.Plates, path);
        writeJobExtents(c, metric, userUnits);
        bindAndRefresh(c.Profiles, path);
        bindAndRefresh(c.Faults, path);
        guardJobFile(c);
        bindCatalogueControls(c, settings);
        recordRecentFile(c.Settings, path, false);
    } catch (const std::exception& e) {
        abandonHalfBoundWindow(*w, path, e);
        return;
    }
    w->refreshBoundControls();
    redraw(*w, false);
}

// --- Save ---------------------------------------------------------------------------------------------------

void JobFiles::mnuFileSave_Click()
{
    JobFileWindow* w = host_.activeJobWindow();
    if (!w)
        return;
    w->tellUnfinishedEntries();
    const QString path = w->tag();
    if (isScratchJob(path)) {
        saveAs(w);
        return;
    }
    if (isReadOnly(*w)) {
        if (messages().show(jobfiletext::readOnlySave(path), Buttons::YesNo, Icon::Warning) == Answer::Yes)
            saveAs(w);
        return;
    }
    // The job path must still hold the file this window opened before it is copied over the backup.
    const JobPath what = checkJobPath(*w);
    if (what == JobPath::InUse) {
        messages().show(jobfiletext::jobInUseOnSave(path), Buttons::Ok, Icon::Warning);
        return;
    }
    if (what != JobPath::Same) {
        if (messages().show(jobPathText(what, path) + QStringLiteral("\n\n") + jobfiletext::offerSaveElsewhere(),
                            Buttons::YesNo, Icon::Warning)
            == Answer::Yes)
            saveAs(w);
        return;
    }
    unbindJobControls(w->controls());
    std::error_code why;
    const bool saved = saved_.save(path, why);
    rebind(*w, path);
    redraw(*w, true);
    if (!saved)
        messages().show(jobfiletext::copyFailed(backupPath(path), why) + QLatin1Char(' ')
                        + jobfiletext::nothingSaved(saved_.state(path) == Backup::Ours));
}

void JobFiles::mnuFileSaveAs_Click()
{
    JobFileWindow* w = host_.activeJobWindow();
    if (w)
        w->tellUnfinishedEntries();
    saveAs(w);
}

void JobFiles::saveAs(JobFileWindow* w)
{
    if (!w)
        return;
    const QString from = w->tag();
    const QString fromBackup = backupPath(from);

    FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = jobFileFilter();
    const std::optional<QString> chosen = fileDialogs().saveFile(request);
    if (!chosen) {
        closeProtocolAnswer(*w);
        return;
    }
    if (chosen->isEmpty())
        return;
    const QString to = completeChosenJobPath(*chosen);
    if (to == from || samePath(to, from)) {
        messages().show(jobfiletext::SameAsCurrent);
        return;
    }
    if (!claimTarget(to))
        return;
    const AtExit letGo([&] { letGoOfTarget(to); });
    // Copies left by an interrupted Save As into that folder go first.
    data::removeStaleTemporaryCopies(QFileInfo(to).absolutePath());

    // A job path that no longer holds the window's job, or a job open read-only (another instance
    // writes that file): the job is written from what the window's connection holds, and the old
    // path and its backup are left as they are.
    const JobPath what = checkJobPath(*w);
    if (what == JobPath::InUse) {
        messages().show(jobfiletext::jobInUseOnSave(from), Buttons::Ok, Icon::Warning);
        return;
    }
    if (what != JobPath::Same || isReadOnly(*w)) {
        if (saveOpenJobTo(*w, to, what))
            closeProtocolAnswer(*w);
        return;
    }

    engine::JobControls& c = w->controls();
    auto fail = [&](const QString& target, const std::error_code& why) {
        rebind(*w, from);
        messages().show(jobfiletext::copyFailed(target, why));
    };
    // A saved state of an earlier file of that name goes out of the way before anything is written there.
    if (!keepSavedStateAside(to))
        return;
    unbindJobControls(c);
    std::error_code why;
    if (!copyFileReplacing(from, to, &why)) {
        fail(to, why);
        return;
    }
    if (!copyFileReplacing(from, backupPath(to), &why)) {
        fail(backupPath(to), why);
        return;
    }
    const QString voiceNote = voiceNotePath(from);
    if (QFileInfo::exists(voiceNote) && !copyFileReplacing(voiceNote, voiceNotePath(to), &why)) {
        fail(voiceNotePath(to), why);
        return;
    }
    // The old job returns to its saved state; the edits live on in the new file. Only a backup this
    // run made of that file is put back; without one the old file keeps the edits, and the user hears so.
    QString notPutBack;
    if (!isScratchJob(from) && !otherWindowOn(*w, from)) {
        switch (saved_.putBack(from, &why)) {
        case SavedStates::PutBack::Failed: fail(from, why); return;
        case SavedStates::PutBack::NoBackup: notPutBack = jobfiletext::notPutBackNoBackup(from); break;
        case SavedStates::PutBack::BackupChanged:
            notPutBack = jobfiletext::notPutBackBackupChanged(from, fromBackup);
            break;
        case SavedStates::PutBack::Done: // the old job is closed as saved
        case SavedStates::PutBack::NothingToPutBack: break; // a new job never saved keeps its state
        }
    }
    try {
        recordRecentFile(c.Settings, to, true);
        bindJobControls(c, to);
    } catch (const std::exception&) {
        fail(to, std::error_code());
        return;
    }
    forget(*w, from);
    if (!otherWindowOn(*w, from))
        saved_.release(from, SavedStates::LetGo::NotPutBack);
    locks_.take(to);
    saved_.adopt(to);
    remember(*w, to, false);
    w->setTag(to);
    w->setCaption(to);
    w->refreshBoundControls();
    redraw(*w, true);
    if (!notPutBack.isEmpty())
        messages().show(notPutBack, Buttons::Ok, Icon::Warning);
    closeProtocolAnswer(*w);
}

void JobFiles::closeProtocolAnswer(JobFileWindow& w)
{
    engine::JobControls& c = w.controls();
    if (!c.JobInfo.isOpen())
        return;
    if (programNote(c) != jobfiletext::ExitRequested)
        return;
    if (closing_ != &w) {
        // A request left in a file by an earlier close (copied into a backup, say): nobody is waiting
        // for the answer, so no question is asked.
        setProgramNote(c, QStringLiteral(" "));
        return;
    }
    const Answer a = messages().show(jobfiletext::ReturnToWorkpage, Buttons::YesNo);
    setProgramNote(c, a == Answer::Yes ? jobfiletext::Stay : QStringLiteral(" "));
}

// --- closing a job window --------------------------------------------------------------------------------

bool JobFiles::closeJobWindow(JobFileWindow& w)
{
    w.tellUnfinishedEntries();
    const QString tag = w.tag();
    const bool closes = closeDecision(w);
    if (closes) {
        forget(w, w.tag());
        // The job's voice note stops playing or recording with its window.
        if (platform::SoundService* sound = platform::services().sound) {
            sound->close(voiceNotePath(tag));
            if (w.tag() != tag)
                sound->close(voiceNotePath(w.tag()));
        }
    }
    return closes;
}

bool JobFiles::closeDecision(JobFileWindow& w)
{
    engine::JobControls& c = w.controls();
    if (c.Settings.databaseName().isEmpty())
        return true; // never bound: nothing to save

    const QString tag = w.tag();
    if (isScratchJob(tag)) {
        if (!holdsWork(c))
            return true;
        setProgramNote(c, jobfiletext::ExitRequested);
        closing_ = &w;
        saveAs(&w);
        closing_ = nullptr;
        const QString note = programNote(c);
        if ((note + QStringLiteral("       ")).left(4) == jobfiletext::Stay) {
            setProgramNote(c, QStringLiteral(" "));
            return false;
        }
        if (note == jobfiletext::ExitRequested) {
            // Save As neither saved the job nor heard the user's choice (declined name, refused
            // overwrite, failed copy): the work is only given up when the user says so.
            const bool discard = messages().show(jobfiletext::DiscardUnsaved, Buttons::YesNo, Icon::Warning)
                                 == Answer::Yes;
            setProgramNote(c, QStringLiteral(" "));
            return discard;
        }
        return true;
    }

    if (isReadOnly(w))
        return true; // nothing of ours to save or to put back

    // The job path must still hold the file this window opened before anything is copied over it.
    const JobPath what = checkJobPath(w);
    if (what == JobPath::InUse) {
        messages().show(jobfiletext::jobInUse(tag), Buttons::Ok, Icon::Warning);
        return false;
    }
    if (what != JobPath::Same) {
        const Answer a = messages().show(jobPathText(what, tag) + QStringLiteral("\n\n")
                                             + jobfiletext::offerSaveElsewhereBeforeClosing(tag),
                                         Buttons::YesNoCancel, Icon::Warning);
        if (a == Answer::No) {
            if (!otherWindowOn(w, tag))
                saved_.release(tag, SavedStates::LetGo::Replaced); // the backup stays where it is, as the message said
            return true;
        }
        if (a != Answer::Yes)
            return false;
        saveAs(&w);
        if (samePath(w.tag(), tag))
            return false; // not saved elsewhere: the window stays with the job
        // Saved under the new name and closing: the new file stands as saved.
        saved_.discard(w.tag());
        return true;
    }

    const Answer answer = messages().show(jobfiletext::doYouWishToSave(tag), Buttons::YesNoCancel);
    if (answer != Answer::Yes && answer != Answer::No)
        return false;
    if (answer == Answer::Yes) {
        FileDialogRequest request;
        request.title = QStringLiteral("Save As");
        request.fileName = tag;
        request.filter = jobFileFilter();
        const std::optional<QString> chosen = fileDialogs().saveFile(request);
        if (!chosen || chosen->isEmpty())
            return false;
        const QString to = completeChosenJobPath(*chosen);
        if (to == tag || samePath(to, tag)) {
            // Saved in place: the job file stands as it is and its backup goes (only one this run made,
            // and not while another window of ours still edits the file).
            if (!otherWindowOn(w, tag))
                saved_.discard(tag);
            return true;
        }
        if (!claimTarget(to))
            return false;
        const AtExit letGo([&] { letGoOfTarget(to); });
        if (!keepSavedStateAside(to))
            return false;
        unbindJobControls(c);
        const QString voiceNote = voiceNotePath(tag);
        std::error_code why;
        const bool copied = copyFileReplacing(tag, to, &why);
        if (!copied || (QFileInfo::exists(voiceNote) && !copyFileReplacing(voiceNote, voiceNotePath(to), &why))) {
            // The edits are still only in the job file: it must not be put back from its backup.
            rebind(w, tag);
            messages().show(jobfiletext::copyFailed(copied ? voiceNotePath(to) : to, why));
            return false;
        }
        // Saved under the new name: the old file returns to its saved state, as below.
    }

    unbindJobControls(c);
    const QString backup = backupPath(tag);
    if (otherWindowOn(w, tag))
        return true; // the other window still edits the file; its own closing decides, with the backup
    // Only a backup this run made of this very file is put back; anything else is told, never restored.
    switch (saved_.putBack(tag)) {
    case SavedStates::PutBack::Done:
    case SavedStates::PutBack::NothingToPutBack: break; // a new job keeps its edits: no saved state
    case SavedStates::PutBack::NoBackup:
        messages().show(jobfiletext::notPutBackNoBackup(tag), Buttons::Ok, Icon::Warning);
        break;
    case SavedStates::PutBack::BackupChanged:
        messages().show(jobfiletext::notPutBackBackupChanged(tag, backup), Buttons::Ok, Icon::Warning);
        break;
    case SavedStates::PutBack::Failed:
        // The backup stays, offered back at the next open.
        saved_.release(tag, SavedStates::LetGo::NotPutBack);
        messages().show(jobfiletext::restoreFailed(tag, backup), Buttons::Ok, Icon::Warning);
        break;
    }
    return true;
}

// --- Delete ---------------------------------------------------------------------------------------------------

void JobFiles::mnuFileDelete_Click()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Delete");
    request.filter = jobFileFilter();
    const std::optional<QStringList> chosen = fileDialogs().openFiles(request);
    if (!chosen)
        return;
    QStringList files;
    for (const QString& f : *chosen)
        if (!f.isEmpty())
            files << f;
    if (files.isEmpty())
        return;

    auto isOpen = [this](const QString& f) {
        for (JobFileWindow* w : host_.jobWindows()) {
            if (!w)
                continue;
            if (sameFileAnyCase(w->tag(), f))
                return true;
            const QString bound = w->controls().JobInfo.databaseName();
            if (!bound.isEmpty() && sameFileAnyCase(bound, f))
                return true;
        }
        return locks_.heldElsewhere(f).has_value(); // open for editing in another instance
    };

    const bool single = files.size() == 1;
    for (const QString& f : files) {
        // One file is named by its full path; several by their names in the chosen folder.
        const QString shown = single ? f : fileNamePart(f);
        if (isOpen(f)) {
            messages().show(jobfiletext::pleaseClose(shown), Buttons::Ok, Icon::None, jobfiletext::DeleteCanceledTitle);
            return;
        }
        if (messages().show(jobfiletext::areYouSure(shown), Buttons::OkCancel, Icon::None, jobfiletext::DeleteTitle)
            != Answer::Ok)
            return;
        if (!deleteFileForced(f)) {
            messages().show(jobfiletext::FileProtection);
            return;
        }
        if (!single) {
            const QString voiceNote = voiceNotePath(f);
            if (QFileInfo::exists(voiceNote) && !deleteFileForced(voiceNote)) {
                messages().show(jobfiletext::FileProtection);
                return;
            }
        }
    }
}

} // namespace dorvik::mainwindow
