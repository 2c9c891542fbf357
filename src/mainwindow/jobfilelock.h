#pragma once
// What the job-file commands check before they copy over a job file or its backup: the identity of a
// file (which file a path holds now), whether a file is a job at all, and the lock file that tells
// every instance of the program that a job is open for editing in one of them.
//
// The lock lies beside the job, as office programs do it: ".~lock.<job file name>#", a few lines
// naming the user, the computer, the process and the instance that holds the job. It is removed when
// the job's last window in that instance closes; one left by a process that no longer runs on this
// computer is stale and is taken over. A process is known by its id, its start time and the boot of the
// machine, so an id given again to another process (ids wrap, a reboot) does not keep a dead holder
// alive. A lock that cannot be read, or names another computer, proves nothing: the user is asked. So
// does one whose holder runs but cannot be looked at: in another pid namespace (a sandboxed instance,
// told by the namespace the lock records), or with a start time /proc does not show (another user's
// process under a /proc that hides them). A lock is readable by every user, so that another user's
// instance can tell the job is held.

#include <QMap>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace dorvik::mainwindow {

// Which file a path holds: device and inode, with size and modification time to tell a file that was
// written in place. An inode number is given again to a file made after its file was removed: the birth
// time, where the file system keeps one, tells the two apart.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    qint64 modifiedNs = -1;
    qint64 bornNs = 0; // 0: not known

    bool valid() const { return size >= 0; }
    // The same file (written in place or not).
    bool sameFile(const FileIdentity& o) const
    {
        return valid() && o.valid() && device == o.device && inode == o.inode
               && (bornNs == 0 || o.bornNs == 0 || bornNs == o.bornNs);
    }
    // The same file, unchanged since.
    bool operator==(const FileIdentity& o) const
    {
        return sameFile(o) && size == o.size && modifiedNs == o.modifiedNs;
    }
};

// The identity of the file at `path`; invalid when there is none.
FileIdentity fileIdentity(const QString& path);
// How a file is written into an owner record's "file" line: device, inode, size and modification time.
QString identityText(const FileIdentity& id);

// Where a file this process holds open is now (moved by another program), found by its identity among
// the open files of the process; empty when it is not open or was deleted.
QString pathOfOpenFile(const FileIdentity& file);

// Whether `path` is an SQLite file with the job record table (read without writing anything).
bool looksLikeJobFile(const QString& path);

struct LockHolder {
    QString user;
    QString host;
    qint64 pid = 0;
    QString instance;
    QString started; // the process's start time since boot (/proc/<pid>/stat field 22)
    QString boot;    // the boot id of the machine
    QString pidNamespace; // the pid namespace of the process ("pid:[<inode>]"), empty in older locks
};

// Whether the instance a lock or owner record names still runs: Alive and Dead only when this computer
// can tell; Unknown for another computer's record, or one cut or unreadable.
enum class Liveness { Alive, Dead, Unknown };
Liveness liveness(const LockHolder& holder);
// The start time of a process of this computer, as recorded; empty when it does not run.
QString processStartTime(qint64 pid);
QString bootId();
// This process's pid namespace, as recorded; a sandboxed instance has its own.
QString pidNamespace();
// Whether a record of this computer and boot names a process of another pid namespace, whose process
// ids cannot be looked up here: it is then never judged dead.
bool inOtherPidNamespace(const LockHolder& holder);

QString lockFilePath(const QString& jobPath);
// Who the job's lock names; nothing when there is no lock file or it cannot be read.
std::optional<LockHolder> lockHolder(const QString& jobPath);
// Whether something is at the job's lock path that cannot be read as a lock (another user's lock made
// unreadable, a directory): it proves nothing, and nobody may edit the job without being asked.
bool lockCannotBeRead(const QString& jobPath);
// Whether the job's lock names another process that runs (on this computer or, unknowable, another).
bool lockedByAnotherProcess(const QString& jobPath);

// Who made a job's backup in the program folder, and which file the backup was then: a few lines in
// "<backup>.owner" beside it. A backup whose maker no longer runs, unchanged since, holds the saved
// state of a job that was not closed properly (the program was killed or crashed).
QString backupOwnerPath(const QString& backup);
// The "key=value" lines of a lock or owner record (its first 4 KiB); nothing when it cannot be read.
std::optional<QMap<QString, QString>> readRecordLines(const QString& path);
// Whether a line of a lock or owner record names its holder (user, host, process, instance, start, boot,
// pid namespace): an owner record let go keeps every other line.
bool isHolderKey(const QString& key);

// The locks of one instance of the program (one per JobFiles).
class JobLocks {
public:
    JobLocks();
    ~JobLocks();
    JobLocks(const JobLocks&) = delete;
    JobLocks& operator=(const JobLocks&) = delete;

    // Who else holds the job: nothing when it is free, stale or held by this instance.
    std::optional<LockHolder> heldElsewhere(const QString& jobPath) const;
    // Takes the lock (a stale one is taken over; with `takeOver`, one whose holder is not known to run).
    // False when another holds it or it cannot be written (a folder without write permission: the job is
    // then opened without a lock).
    bool take(const QString& jobPath, bool takeOver = false);
    // Removes the lock when this instance holds it.
    void release(const QString& jobPath);

    // The lines of an owner record that name this instance as the maker of a backup.
    QString ownerLines() const;
    // The maker of `backup` when it is another instance known to run: the backup is then the saved state
    // of a job open there. Nothing when the record is this instance's, names a dead or unknown maker, or
    // cannot be read.
    std::optional<LockHolder> backupHeldByLiveInstance(const QString& backup) const;

    const QString& instance() const { return instance_; }

private:
    QString instance_;
};

} // namespace dorvik::mainwindow
