#pragma once
// The job-file commands of the main window: opening a job (`OpenJob`, with its start-up mode that
// makes the untitled scratch job), New, Save, Save As, the closing of a job window with its save
// question and the close protocol through JobInfo `programnote`, Delete, and the recent-file list.
//
// Edits go straight into a job file through the job window's data controls; the saved state of a named
// job is its backup in the program folder (jobfilenames.h). While a job file is copied, the window's
// six job controls are unbound (empty database name), so the file is closed and no control can write
// anywhere, least of all into the template.
//
// Nothing is trusted that another program or instance may have changed: before a copy over a job file
// or its backup, the job path must still hold the file the window opened (jobfilelock.h) and be a job;
// otherwise the user is told and may save the job from the window's open connection under a new name.
// The backup, its owner record and the order of every copy belong to SavedStates (savedstate.h), which
// states the invariant they keep. A job open for editing in another instance (its lock file, or the
// owner record of its backup) opens read-only, or not at all.
//
// The commands work on two small interfaces: JobFileWindow (the main window's port to one job window,
// mainwindow/jobwindowport.h) and JobFileHost (what they need of the main window). jobfilecommands.h
// adapts the real windows to them; tests drive the commands with stand-ins on temporary folders and
// scripted dialogs.

#include "core/value.h"
#include "engine/jobcontext.h"
#include "mainwindow/jobfilelock.h"
#include "mainwindow/jobwindowport.h"
#include "mainwindow/savedstate.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

namespace dorvik::mainwindow {

// What the job-file commands use of a job window: the main window's one port to it.
using JobFileWindow = JobWindowPort;

// What the job-file commands use of the main window.
class JobFileHost {
public:
    virtual ~JobFileHost() = default;

    // The active job window; null with none open.
    virtual JobFileWindow* activeJobWindow() = 0;
    // Every open job window.
    virtual std::vector<JobFileWindow*> jobWindows() = 0;
    // Makes, shows and activates a new job window (`OpenNewJobWindow`); null when none can be made.
    virtual JobFileWindow* openNewJobWindow() = 0;
    // Closes a window that was made but could not be bound to its job; no question is asked.
    virtual void discardJobWindow(JobFileWindow& window) = 0;

    // True from the main window's load until the first `OpenJob`.
    virtual bool isjustopened() const = 0;
    virtual void setIsjustopened(bool on) = 0;

    // The toolbar's application-type check buttons "compression", "tension", "tieback", "soilnail".
    virtual bool buttonPressed(const QString& key) const = 0;
    virtual void setButtonPressed(const QString& key, bool pressed) = 0;

    // Captions of the recent-file items mnufileopen1..mnufileopen4 (k = 1..4).
    virtual void setRecentFileCaption(int k, const QString& caption) = 0;

    // The Applications menu's soil-nail command: switches the active job to a soil-nail wall.
    virtual void mnuSoilnail_Click() = 0;
};

// Texts the commands show.
namespace jobfiletext {
inline const QString SameAsCurrent = QStringLiteral("Invalid Filename (same as current file)");
inline const QString AlreadyExists = QStringLiteral("File already exists. Overwrite?");
inline const QString FileProtection = QStringLiteral("File protection error");
inline const QString ReturnToWorkpage = QStringLiteral("Return to Workpage?");
inline const QString ExitRequested = QStringLiteral("EXIT REQUESTED");
inline const QString Stay = QStringLiteral("STAY");
inline const QString DeleteTitle = QStringLiteral("Delete File");
inline const QString DeleteCanceledTitle = QStringLiteral("Delete File Canceled");
// An untitled job that holds work, whose Save As was declined or failed while it was being closed.
inline const QString DiscardUnsaved =
    QStringLiteral("This job has not been saved. Close it anyway and discard its work?");
QString doYouWishToSave(const QString& tag);
QString pleaseClose(const QString& file);
QString areYouSure(const QString& file);
QString notAJobFile(const QString& path, const QString& detail);
QString restoreFailed(const QString& jobPath, const QString& backup);
QString closeFirst(const QString& path);
// What became of the job path while the job was open.
QString jobFileDeleted(const QString& path);
QString jobFileNotAJob(const QString& path);
QString jobFileReplaced(const QString& path);
QString jobFileMoved(const QString& path, const QString& to);
// What is kept and where, and the offer to save the open job under a new name.
QString savedStateKept(const QString& backup);
QString offerSaveElsewhere();
QString offerSaveElsewhereBeforeClosing(const QString& path);
QString savedElsewhere(const QString& path, const QString& to);
QString notSavedElsewhere(const QString& to, const QString& detail);
// The backup at open.
QString noBackup(const QString& path, const QString& folder, const QString& cause);
QString notPutBackNoBackup(const QString& path);
QString notPutBackBackupChanged(const QString& path, const QString& backup);
// A failed copy and its cause (a full disk named as such).
QString copyFailed(const QString& target, const std::error_code& why);
// What a failed Save kept: the job file, and the last saved state when this window has one.
QString nothingSaved(bool savedStateKept);
// A new job whose template could not be copied to its name, over a file there or not; or whose voice
// note could not, after the job file was.
QString jobNotMade(const QString& path, const QString& from, const std::error_code& why, bool replacing);
QString voiceNoteNotMade(const QString& path, const QString& from, const std::error_code& why);
// A job open for editing in another instance.
QString openElsewhere(const QString& path, const LockHolder& holder);
QString closeElsewhereFirst(const QString& path, const LockHolder& holder);
// A job file this user may not write.
QString writeProtected(const QString& path);
// A job whose last run stopped while it was open, its saved state still in the backup.
QString notClosedProperly(const QString& path, const QString& backup);
// The same, when the job file was changed after that run last wrote it: its backup is an older state.
QString olderSavedState(const QString& path, const QString& kept);
// The same, when the job file cannot be confirmed to be the one that run wrote, and its bytes cannot be compared.
QString maybeOlderSavedState(const QString& path, const QString& kept);
// A backup that is not the file its owner record describes: nothing is known of it.
QString unknownSavedState(const QString& path, const QString& kept);
// A job closed after another program replaced or changed it: its saved state was left in the backup.
QString letGoAfterReplaced(const QString& path, const QString& kept);
// A job closed without saving whose saved state could not be put back; as the run left it.
QString notPutBackAtClose(const QString& path, const QString& backup);
// The same, when the job file was changed or replaced after that.
QString notPutBackOlderState(const QString& path, const QString& kept);
// A name chosen for a new job that leaves no room for the lock and journal beside it.
QString nameTooLong(const QString& path);
// An existing job of such a name: opened read-only.
QString longNameOpensReadOnly(const QString& path);
// A job file that does not open as a job, whose backup does.
QString damagedWithSavedState(const QString& path, const QString& backup);
// A job saved in place whose old backup could not be removed (nor marked as old).
QString backupNotRemoved(const QString& path, const QString& backup);
// A saved state moved aside for a new job made at its path.
QString savedStateMovedAside(const QString& path, const QString& kept);
// A saved state that could not be moved out of the way of a new job: nothing was made or saved there.
QString savedStateNotMovedAside(const QString& path, const QString& backup, const QString& cause);
// A job path that is a symbolic link whose target is missing (a share not mounted): nothing is made.
QString linkTargetMissing(const QString& path, const QString& target);
// A job file locked by another program (an exclusive database lock) when it is closed, or saved.
QString jobInUse(const QString& path);
QString jobInUseOnSave(const QString& path);
// A lock whose holder cannot be confirmed to run (cut, unreadable, another computer's).
QString lockNotConfirmed(const QString& path, const QString& lock, const LockHolder& holder);
// The same for a lock that cannot be read, where a job is about to be made or saved under its name.
QString lockNotConfirmedWhereMade(const QString& path, const QString& lock);
QString lockNotTakenOver(const QString& path, const QString& lock);
// A settings database that cannot serve any job.
QString settingsUnusable(const QString& path, const QString& detail);
QString readOnlySave(const QString& path);
} // namespace jobfiletext

class JobFiles {
public:
    explicit JobFiles(JobFileHost& host) : host_(host) {}
    ~JobFiles();
    JobFiles(const JobFiles&) = delete;
    JobFiles& operator=(const JobFiles&) = delete;

    // The open routine. `target` "open" asks for a file; any other text is the path of the job. In
    // start-up mode (isjustopened and no job window open) it makes the untitled scratch job afresh.
    void OpenJob(const QString& target);
    // File > New: asks for a name, makes the job from the template and shows it with the new-job values.
    void mnuFileNew_Click();
    // File > Save on the active job window.
    void mnuFileSave_Click();
    // File > Save As on the active job window.
    void mnuFileSaveAs_Click();
    // Save As of the given window; the close protocol hands the closing window here.
    void saveAs(JobFileWindow* window);
    // The closing of a job window: asks, saves or restores as the user chooses. True when the window
    // may close, false when the close is cancelled.
    bool closeJobWindow(JobFileWindow& window);
    // File > Delete ...
    void mnuFileDelete_Click();

    // The recent-file list after opening `path`: [a, b, c, d] + b gives [b, a, c, d]; + e gives
    // [e, a, b, c]. Always four entries; empty texts are empty slots.
    static QStringList recentFilesAfter(QStringList list, const QString& path);
    // The four entries of the Settings row (empty text for Null).
    static QStringList recentFiles(data::DataControl& settings);
    // Records `path` in the Settings row (skipping the scratch job when `skipScratch`) and captions the
    // recent-file items from it.
    void recordRecentFile(data::DataControl& settings, const QString& path, bool skipScratch);

    // Whether the window shows its job read-only (open for editing in another instance).
    bool isReadOnly(const JobFileWindow& window) const;

private:
    // What the job path holds now, compared with the file the window opened.
    // ChangedInPlace: another program wrote into the file itself (the same inode), so the open
    // connection no longer holds this window's job; only the window's rows do.
    // InUse: another program holds the file locked; it is still this window's job.
    enum class JobPath { Same, Deleted, NotAJob, Replaced, ChangedInPlace, InUse };
    using Backup = SavedStates::Backup;
    struct Opened {
        FileIdentity file;
        bool readOnly = false;
    };

    JobFileHost& host_;
    JobFileWindow* closing_ = nullptr; // the window whose close asked Save As for an answer
    JobLocks locks_;
    SavedStates saved_{locks_};
    std::map<const JobFileWindow*, Opened> opened_;

    bool closeDecision(JobFileWindow& window);
    void remember(JobFileWindow& window, const QString& path, bool readOnly);
    // The window is gone or moves to another file: its lock goes when no other window of ours needs it.
    void forget(JobFileWindow& window, const QString& path);
    bool otherWindowOn(const JobFileWindow& window, const QString& path) const;
    // Whether a window of this instance edits the job at `path` (and so holds its lock).
    bool editedHere(const QString& path) const;
    JobPath checkJobPath(JobFileWindow& window);
    QString jobPathText(JobPath what, const QString& path) const;
    // Writes the job as the window's connection holds it to `to` and moves the window there.
    bool saveOpenJobTo(JobFileWindow& window, const QString& to, JobPath what);
    // Before a job is made or written at a name the user chose (New, Save As, Close > Yes under a new
    // name): the name must leave room for the files kept beside a job, and the path's lock is taken
    // before the user is asked about a file there, so that no other instance opens it meanwhile. False
    // (told) when nothing may be made there. The caller lets go of the target when it is done
    // (letGoOfTarget): the lock stays only when a window of ours then edits the job.
    bool claimTarget(const QString& path);
    void letGoOfTarget(const QString& path);

    std::optional<QString> makeFromTemplate(const QString& path);
    // A backup of an earlier file of `path` is moved out of the way of a new job there, and told. False
    // (told) when it cannot be moved: no new job may be made or saved at `path`.
    bool keepSavedStateAside(const QString& path);
    // Whether `path` is a symbolic link whose target is missing; told.
    bool refuseBrokenLink(const QString& path);
    bool validateJob(const QString& path, bool readOnly);
    // Binds the probe's settings controls to `settings` and reads the settings row; a failure is told
    // as the settings database's.
    bool settingsUsable(engine::JobControls& probe, const QString& settings);
    bool openInWindow(const QString& path) const;
    QString chooseAnchorType();
    void writeFirstAnchor(engine::JobControls& c, bool metric);
    void writeJobType(engine::JobControls& c);
    void writeJobExtents(engine::JobControls& c, bool metric, const Value& userUnits);
    void captionRecentFiles(data::DataControl& settings);
    void closeProtocolAnswer(JobFileWindow& window);
    // A window whose binding failed half-way: every control unbound, the window dropped, the user told.
    void abandonHalfBoundWindow(JobFileWindow& window, const QString& path, const std::exception& error);
};

// The six job controls in their order: Anchors, Soillayers, JobInfo, Plates, Profiles, Faults.
std::vector<data::DataControl*> jobDataControls(engine::JobControls& c);
// Sets the six job controls' database names to empty: the job file is closed and nothing can be written.
void unbindJobControls(engine::JobControls& c);
// Binds the six job controls to the job file and refreshes each (data::DataError at the first failure).
// A job open for editing is guarded against changes made by another program (data::Connection).
void bindJobControls(engine::JobControls& c, const QString& path);
// Writes the job as the six job controls hold it into a new file `to`: `base` (a job file) copied, its
// six tables' rows replaced by the controls' rows. data::DataError when it cannot be written.
void writeControlsJobTo(engine::JobControls& c, const QString& base, const QString& to);
// JobInfo `programnote` of the window's job ("" when the window has no bound JobInfo or it is Null).
QString programNote(engine::JobControls& c);
// Writes JobInfo `programnote` (move to the row, edit, set, update). False when it cannot be written.
bool setProgramNote(engine::JobControls& c, const QString& note);

} // namespace dorvik::mainwindow
