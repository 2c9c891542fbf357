#include "mainwindow/savedstate.h"

#include "data/programfolder.h"
#include "mainwindow/jobfilenames.h"
#include "mainwindow/jobfiles.h"
#include "platform/services.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvik::mainwindow {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

platform::MessageService& messages()
{
    return *platform::services().messages;
}

bool hasOtherLinks(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && st.st_nlink > 1;
}

// Writes `from` into the file `to` itself, keeping its inode: the hard links of a job all see the saved
// state put back. The backup stays until this is done, so a kill half-way is offered back at the next open.
bool copyIntoFile(const QString& from, const QString& to)
{
    QFile in(from), out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::ReadWrite))
        return false;
    fileOperationStep();
    if (!out.resize(0))
        return false;
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        if (block.isEmpty() || out.write(block) != block.size())
            return false;
    }
    return out.flush() && ::fsync(out.handle()) == 0;
}

// Puts a saved state into the job's file: through a copy renamed over it, or in place for a file with
// other hard links.
bool copyBack(const QString& backup, const QString& job, std::error_code* why = nullptr)
{
    if (hasOtherLinks(job) && !isWriteProtected(job))
        return copyIntoFile(backup, job);
    return copyFileReplacing(backup, job, why);
}

bool& backupMovesRefused()
{
    static bool refused = false;
    return refused;
}

enum class Move { Done, NameTaken, Failed };

// Moves the file `from` to the free name `to` beside it, replacing nothing: by rename, else by a hard
// link and the removal of the old name, else by a copy and that removal. Failed (`why` tells) when the
// file is still at `from` and nothing is at `to` that was not there before.
Move moveToFreeName(const QString& from, const QString& to, std::error_code& why)
{
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
    auto error = [] { return std::error_code(errno, std::generic_category()); };
    fileOperationStep();
    if (!backupMovesRefused()) {
        if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
            return Move::Done;
        if (errno == EEXIST)
            return Move::NameTaken;
        why = error();
        // A file system that cannot rename without replacing: a link replaces nothing either.
        if (::link(f.constData(), t.constData()) == 0) {
            fileOperationStep();
            if (::unlink(f.constData()) == 0)
                return Move::Done;
            why = error();
            ::unlink(t.constData()); // both names would hold it: the old one would still be taken for it
            return Move::Failed;
        }
        if (errno == EEXIST)
            return Move::NameTaken;
        why = error();
    } else {
        why = std::make_error_code(std::errc::operation_not_permitted);
    }
    if (QFileInfo::exists(to))
        return Move::NameTaken;
    std::error_code copied;
    if (!copyFileReplacing(from, to, &copied)) {
        why = copied;
        return Move::Failed;
    }
    fileOperationStep();
    if (::unlink(f.constData()) == 0)
        return Move::Done;
    why = error();
    QFile::remove(to);
    return Move::Failed;
}

} // namespace

ScopedBackupMovesRefused::ScopedBackupMovesRefused()
{
    backupMovesRefused() = true;
}

ScopedBackupMovesRefused::~ScopedBackupMovesRefused()
{
    backupMovesRefused() = false;
}

void fileOperationStep()
{
    static const long long killAt = qEnvironmentVariableIntValue("DORVIK_KILL_AT_FILE_OP");
    static long long done = 0;
    if (killAt > 0 && ++done == killAt)
        ::kill(::getpid(), SIGKILL);
}

QString realJobPath(const QString& path)
{
    const QFileInfo info(path);
    const QString real = info.exists() ? info.canonicalFilePath() : QString();
    return real.isEmpty() ? path : real;
}

bool sameBytes(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd())
        if (fa.read(1 << 20) != fb.read(1 << 20))
            return false;
    return true;
}

SavedStates::Backup SavedStates::state(const QString& job) const
{
    const auto it = backups_.find(absoluteJobPath(job));
    if (it == backups_.end())
        return Backup::None;
    if (!it->second)
        return Backup::Failed;
    return fileIdentity(backupPath(job)) == *it->second ? Backup::Ours : Backup::Changed;
}

void SavedStates::adopt(const QString& job)
{
    const QString backup = backupPath(job);
    backups_[absoluteJobPath(job)] = fileIdentity(backup);
    fileOperationStep();
    locks_.ownBackup(backup);
}

void SavedStates::open(const QString& job)
{
    const QString backup = backupPath(job);
    if (QFileInfo(backup).isFile()) {
        // Left behind by a run that did not close the job (or by one that could not put it back). It
        // is the saved state unless it holds what the job holds: the user is asked, whatever its record says.
        if (!sameBytes(job, backup)
            && messages().show(jobfiletext::notClosedProperly(job, backup), Buttons::YesNo, Icon::Question)
                   == Answer::Yes
            && !copyBack(backup, job))
            messages().show(jobfiletext::restoreFailed(job, backup), Buttons::Ok, Icon::Warning);
        // Either way that backup stays the saved state: Close without saving returns to it.
        adopt(job);
        return;
    }
    std::error_code why;
    if (save(job, why))
        return;
    // An older backup of this path (left by an earlier run) is not the state this run opened.
    backups_[absoluteJobPath(job)] = std::nullopt;
    const bool full = why == std::errc::no_space_on_device || why.value() == EDQUOT;
    messages().show(jobfiletext::noBackup(job, data::programFolder(),
                                          full ? QStringLiteral("the folder is full")
                                               : QString::fromStdString(why.message())),
                    Buttons::Ok, Icon::Warning);
}

bool SavedStates::save(const QString& job, std::error_code& why)
{
    return saveTo(job, job, why);
}

bool SavedStates::saveTo(const QString& from, const QString& job, std::error_code& why)
{
    if (!copyFileReplacing(from, backupPath(job), &why))
        return false;
    adopt(job);
    return true;
}

SavedStates::PutBack SavedStates::putBack(const QString& job, std::error_code* why)
{
    const Backup was = state(job);
    switch (was) {
    case Backup::None: return PutBack::NothingToPutBack; // a new job: it keeps its state
    case Backup::Failed: release(job); return PutBack::NoBackup;
    case Backup::Changed: release(job); return PutBack::BackupChanged;
    case Backup::Ours: break;
    }
    if (!copyBack(backupPath(job), job, why))
        return PutBack::Failed;
    // The job file now holds the saved state: only now may the backup and its record go.
    remove(job);
    return PutBack::Done;
}

void SavedStates::discard(const QString& job)
{
    if (state(job) == Backup::Ours)
        remove(job);
    release(job);
}

void SavedStates::release(const QString& job)
{
    // Once this instance lets it go, its record would only make another instance think it held.
    if (state(job) == Backup::Ours) {
        fileOperationStep();
        QFile::remove(backupOwnerPath(backupPath(job)));
    }
    backups_.erase(absoluteJobPath(job));
}

void SavedStates::remove(const QString& job)
{
    const QString backup = backupPath(job);
    if (QFileInfo::exists(backup))
        deleteFileForced(backup);
    fileOperationStep();
    QFile::remove(backupOwnerPath(backup));
    backups_.erase(absoluteJobPath(job));
}

QString SavedStates::moveAside(const QString& job, std::error_code* why)
{
    const QString backup = backupPath(job);
    const bool ours = state(job) == Backup::Ours; // this run's own: no one else's saved state
    backups_.erase(absoluteJobPath(job));
    if (ours || !QFileInfo::exists(backup))
        return QString();
    const QString stem = backup.left(backup.size() - 4); // less ".bak"
    for (int n = 1;; ++n) {
        const QString kept = stem + QStringLiteral(".kept-%1.bak").arg(n);
        if (QFileInfo::exists(kept))
            continue;
        std::error_code cause;
        switch (moveToFreeName(backup, kept, cause)) {
        case Move::NameTaken: continue; // made a moment ago by another instance
        case Move::Failed:
            // Left where it is: the caller must not make the new job over it (its Save would write
            // that backup, its next open offer it as the new job's saved state).
            if (why)
                *why = cause;
            return backup;
        case Move::Done: break;
        }
        fileOperationStep();
        QFile::remove(backupOwnerPath(backup));
        return kept;
    }
}

} // namespace dorvik::mainwindow
