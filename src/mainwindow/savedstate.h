#pragma once
// The saved state of the jobs one instance of the program has open for editing. For a job path it owns
// the job file's part in the protocol, its backup in the program folder (backupPath), the backup's owner
// record and, with JobLocks, the lock; the job-file commands call it for open, Save, Save As, Close with
// Yes or No and the recovery offer.
//
// The invariant, kept by the order of every step:
//
//     A backup that differs from its job file, and that no running instance of this program holds, is
//     the user's saved state. It is never overwritten or deleted without the user's answer. At every
//     instant of every operation, a kill leaves either the old saved state or the new one reachable,
//     and the next open offers it, and offers it as what it is.
//
// So: a backup is written only through a temporary copy renamed over it (the old one or the new one is
// there); a saved state is put back into the job's own file (links resolved) and only then is the backup
// removed, its owner record last; an open that finds a backup differing from its job, held by no running
// instance, asks before anything replaces it; a backup in the way of a new job is moved aside and told,
// never deleted. "Running" is told by process id, start time and boot (jobfilelock.h). Which job a backup
// belongs to, what its owner record says and when, and how a kept backup may be offered: the rules at the
// top of savedstate.cpp.

#include "mainwindow/jobfilelock.h"
#include "mainwindow/jobfilenames.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <system_error>

namespace dorvik::mainwindow {

// Test-only: with DORVIK_KILL_AT_FILE_OP=N in the environment (read once), the process is killed at the
// N-th file operation of the protocol, before it is done, as a power cut would stop it there.
void fileOperationStep();

// Test-only: while one lives, `step` runs at each file operation of the protocol, before it is done (another
// instance acting in between, say).
class ScopedFileOperationHook {
public:
    explicit ScopedFileOperationHook(std::function<void()> step);
    ~ScopedFileOperationHook();
    ScopedFileOperationHook(const ScopedFileOperationHook&) = delete;
    ScopedFileOperationHook& operator=(const ScopedFileOperationHook&) = delete;
};

// Test-only: while one lives, the protocol's writes into the program folder fail as on a disk remounted
// read-only: copies (through ScopedFileCopyFunction), owner records and the removal of backups.
class ScopedReadOnlyProgramFolder {
public:
    ScopedReadOnlyProgramFolder();
    ~ScopedReadOnlyProgramFolder();
    ScopedReadOnlyProgramFolder(const ScopedReadOnlyProgramFolder&) = delete;
    ScopedReadOnlyProgramFolder& operator=(const ScopedReadOnlyProgramFolder&) = delete;

private:
    ScopedFileCopyFunction copies_;
};

// Test-only: while one lives, the program folder takes no new name, as a full disk or a folder without
// write permission whose files have it (mode 555): copies into it, renames and removals fail, while its
// files can still be written in place.
class ScopedProgramFolderTakesNoNewFiles {
public:
    ScopedProgramFolderTakesNoNewFiles();
    ~ScopedProgramFolderTakesNoNewFiles();
    ScopedProgramFolderTakesNoNewFiles(const ScopedProgramFolderTakesNoNewFiles&) = delete;
    ScopedProgramFolderTakesNoNewFiles& operator=(const ScopedProgramFolderTakesNoNewFiles&) = delete;

private:
    ScopedFileCopyFunction copies_;
};

// The file a job path names: a symbolic link resolved, so that the lock, the backup and the recent-file
// entry follow the file, and a saved state put back replaces the file the link names, not the link. The
// path as given when it names no file yet.
QString realJobPath(const QString& path);

// Test-only: while one lives, a backup moved aside can be neither renamed nor linked to its new name (a
// file system without hard links that cannot rename without replacing, or a backup of another user under
// the kernel's link protection): it is copied, or stays where it is.
class ScopedBackupMovesRefused {
public:
    ScopedBackupMovesRefused();
    ~ScopedBackupMovesRefused();
    ScopedBackupMovesRefused(const ScopedBackupMovesRefused&) = delete;
    ScopedBackupMovesRefused& operator=(const ScopedBackupMovesRefused&) = delete;
};

class SavedStates {
public:
    // What this run knows of the backup of a job path: none made, its copy failed, the one it made
    // (unchanged since), or one changed or removed by someone else since.
    enum class Backup { None, Failed, Ours, Changed };
    // What became of a saved state asked to go back into its job file.
    enum class PutBack { Done, NothingToPutBack, NoBackup, BackupChanged, Failed };

    explicit SavedStates(JobLocks& locks);
    ~SavedStates();
    SavedStates(const SavedStates&) = delete;
    SavedStates& operator=(const SavedStates&) = delete;

    Backup state(const QString& job) const;
    // Open for editing: a backup left behind that differs from the job is offered back (the user chooses
    // the saved state or the changes made since) and stays the saved state either way; otherwise the job
    // as it is becomes the saved state.
    void open(const QString& job);
    // Before a job file that exists is checked at open: when it does not open as a job (cut by a kill or
    // a full disk while its saved state was put back in place) and its backup does, the backup is offered.
    // False when the user keeps the damaged file or it cannot be put back: nothing is opened.
    bool recoverDamaged(const QString& job);
    // Save: the job as it is now becomes the saved state. False when the backup cannot be written
    // (`why` tells; the old saved state stays).
    bool save(const QString& job, std::error_code& why);
    // Save As onto `job`: the job as it is becomes its saved state (`why` tells a failure).
    bool saveTo(const QString& from, const QString& job, std::error_code& why);
    // The backup of `job` as it is now becomes this run's saved state of it.
    void adopt(const QString& job);
    // Close > No, and the old job of a Save As: the saved state goes back into the job file; only then
    // is the backup removed. When it cannot be put back (`why` tells), the backup stays this run's.
    PutBack putBack(const QString& job, std::error_code* why = nullptr);
    // The job file stands as saved (closed with Yes in place, or saved under a new name and closed):
    // its backup goes, when it is this run's.
    void discard(const QString& job);
    // Why a run lets a backup of its own go without putting it back.
    enum class LetGo {
        Replaced,   // another program replaced or changed the job file while it was open (the user was told)
        NotPutBack, // putting it back failed, or the job was closed without a put-back (the user was told)
    };
    // This run no longer holds the job's backup: a backup of ours stays as the saved state (the user was
    // told where), its record kept with the reason, for the next open to offer it as what it is.
    void release(const QString& job, LetGo why);
    // A new job is made at `job` (from the template, or Save As over a file there): a backup of an
    // earlier file of that path is moved aside with its owner record, not lost, so that a later open
    // knows which file and state the kept backup belongs to. Its new path; empty when there was none;
    // backupPath(job) itself when it could not be moved or is held by a running instance (`why` tells):
    // no new job may then be made at `job`, whose backup would replace it.
    QString keepAside(const QString& job, std::error_code* why = nullptr);

private:
    JobLocks& locks_;
    // The backups this run made, by absolute job path: their identity, or nothing when the copy failed.
    std::map<QString, std::optional<FileIdentity>> backups_;

    // False when the backup could not be removed.
    bool remove(const QString& job);
    // The backup may hold an older state than the job: moved aside, then offered with `question` (given
    // the path of the kept backup), keeping the job as the default answer.
    void openOlderBackup(const QString& job, const std::function<QString(const QString& kept)>& question);
    // No backup at the job's own name: a kept one, or one made under another path of the same file, that
    // belongs to the job as it is now, goes back to that name (the newest when there are several).
    void restoreKept(const QString& job);
    // Before each write of this run into a job whose backup is ours: its owner record notes the job file
    // as that write will leave it.
    void jobAboutToBeWritten(const QString& job) const;
    bool setRecordLine(const QString& backup, const QString& key, const QString& value) const;
    // The job was saved but its backup could not be removed: marked so, or the user is told.
    void markSavedSince(const QString& job);
};

} // namespace dorvik::mainwindow
