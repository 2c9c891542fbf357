// The rules of the saved state. Each step of this file follows from them; a new case is settled here
// first, and the code then made to follow.
//
//  1. A backup belongs to one job file: the file its run wrote (device, inode and, as inode numbers are
//     given again, birth time), named by the "job" line of its owner record. The same file reached by
//     another path (its folder renamed, a hard link) is the same job. A file of another identity is
//     another job whatever its bytes (a copy of the job's folder, a copy put in its place): it is offered
//     nothing, and nothing of that backup moves for it.
//  2. A record is written before the move it describes, and never rewritten with less than it knew nor
//     removed while its backup stays. A backup brought to another name has its record there before its
//     old name goes (a rename or a link keeps the file's identity; a copy gets its own record before the
//     original goes). The job line is written before each write of the run into the job, naming the
//     write about to be made. A run that lets its backup go without putting it back (the job closed after
//     another program replaced or changed it, or a put-back that failed) drops only its own holder lines
//     and notes why ("letgo"), keeping the file and job lines. When the program folder takes no new file
//     (full, or a folder that cannot be written whose files can), a record is rewritten in place; when no
//     record can be written, no backup moves.
//  3. The job line names the job as its run was about to leave it: the file's identity and SQLite's change
//     counter after the write (the counter moves by one with every write). The job is as the run left it
//     when it is that file at that counter or the one before (the write was not made: killed between the
//     note and the write). It was changed when it is that file at another counter, or another file at
//     another counter. Whether it changed is not known when it is another file at the same counter: its
//     bytes cannot be compared, as no digest of a job is kept.
//  4. A backup at the job's own name, left by a run that stopped, is offered as "its last saved state"
//     (Yes by default) only while the job is as its run left it, or when it has no record or its record
//     names no job (made before its run noted any: the job at the path is its file). A changed job makes
//     it an older state, a job not known one that may be older: either is moved aside first, and offered
//     with keeping the job as the default. A record whose file line does not describe its backup (the
//     backup replaced or changed since, or the folder's files numbered anew, as a volume mounted again
//     is) tells nothing of it: the backup is not known, offered as one that may be older. A record with
//     no file line names nothing, as no record. A backup let go after its job was replaced or changed is
//     offered as one that may be older, whatever the job is now: the user was told the job file was left
//     as it was. One let go after a failed put-back is offered as in the rest of this rule. The question
//     says only what is known: that the program stopped, or closed the job without putting the state
//     back, and why. A backup marked saved=1 (its job was saved after it) is never offered.
//  5. A kept backup (moved aside) or a backup made under another path of the same file comes back to the
//     job's own name, and is then offered as in 4, only when its record names the job now at the path as
//     its run left it, by the record read when it was chosen. A kept backup with no such record stays kept
//     and is never offered: nothing tells whose state it is; a backup moved aside whose record did not
//     name it keeps no job line.
//  6. A backup whose record names a running instance holds the saved state of a job open there: nothing
//     moves, replaces or offers it. A job is made at a path (New, Save As, Close > Yes under a new name)
//     only with the path's lock taken before the user is asked about a file there. A lock that cannot be
//     read (another user's, made unreadable) proves nothing: the user is asked, as at open, whether to take
//     it over, and No, the default, makes nothing there; one that cannot be taken over makes nothing either.
//  7. The connection knows the file it writes by the descriptor it holds, not by its path (data::Connection):
//     after each commit it checks that the path still names that file, so an own write needs no digest.
//     When another file took the path meanwhile and holds the connection's own bytes, nothing is lost: the
//     connection follows it, as between two events. When its bytes differ, a commit that wrote nothing
//     (its file's change counter unmoved) is a change made outside, refused at the next write as any other;
//     only a commit that wrote went elsewhere: the user is told at once, the window stays on the
//     connection's file (Save As writes all it shows), and neither a later write nor Save nor Close > Yes
//     takes the file at the path for the job. The program's own put-back at Close > No is no other
//     program's: a tool window whose job closed during its wait writes nothing more into it.
//  8. A job file's name leaves room for the lock and SQLite's journal beside it: a longer name is refused
//     where a job is made, and an existing job of such a name opens read-only.

#include "mainwindow/savedstate.h"

#include "data/datacontrol.h"
#include "data/guardedwrite.h"
#include "data/programfolder.h"
#include "mainwindow/jobfilenames.h"
#include "mainwindow/jobfiles.h"
#include "platform/services.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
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

// What the program folder refuses, for the tests: nothing, every write (a disk remounted read-only), or
// new names (a full disk, or a folder without write permission whose files have it).
enum class FolderFault { None, ReadOnlyDisk, NoNewFiles };

FolderFault& programFolderFault()
{
    static FolderFault fault = FolderFault::None;
    return fault;
}

std::error_code folderFaultError()
{
    return std::make_error_code(programFolderFault() == FolderFault::ReadOnlyDisk ? std::errc::read_only_file_system
                                                                                   : std::errc::permission_denied);
}

// Whether a file of the program folder may be made, renamed or removed.
bool folderTakesNames()
{
    return programFolderFault() == FolderFault::None;
}

enum class Move { Done, NameTaken, Failed };

// Moves the file `from` to the free name `to` beside it, replacing nothing: by rename, else by a hard
// link and the removal of the old name, else by a copy and that removal. A copy is another file:
// `copied` is called before the old name goes (false: the copy is undone). Failed (`why` tells) when the
// file is still at `from` and nothing is at `to` that was not there before.
Move moveToFreeName(const QString& from, const QString& to, std::error_code& why, const std::function<bool()>& copied)
{
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
    auto error = [] { return std::error_code(errno, std::generic_category()); };
    fileOperationStep();
    if (!folderTakesNames()) {
        why = folderFaultError();
        return Move::Failed;
    }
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
    std::error_code failed;
    if (!copyFileReplacing(from, to, &failed)) {
        why = failed;
        return Move::Failed;
    }
    fileOperationStep();
    if (copied() && ::unlink(f.constData()) == 0)
        return Move::Done;
    why = error();
    QFile::remove(to);
    return Move::Failed;
}

// Writes `text` as the file `path` through a temporary file renamed over it: a kill leaves the old or the new
// one. Where the program folder takes no new file, an existing file is rewritten in place, so that a record
// never keeps less than it knew.
bool writeWhole(const QString& path, const QByteArray& text)
{
    if (programFolderFault() == FolderFault::ReadOnlyDisk)
        return false;
    // Plain calls: a record is written before every write of a job.
    const auto writeAll = [&](int fd) { return fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == text.size(); };
    if (folderTakesNames()) {
        const QByteArray temporary = QFile::encodeName(data::temporaryCopyPath(path));
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        const bool written = writeAll(fd);
        if (fd >= 0)
            ::close(fd);
        if (written && std::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0)
            return true;
        if (fd >= 0)
            ::unlink(temporary.constData());
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    const bool written = writeAll(fd) && ::ftruncate(fd, text.size()) == 0;
    if (fd >= 0)
        ::close(fd);
    return written;
}

// --- what an owner record tells of its backup and its job -----------------------------------------------------

using Record = QMap<QString, QString>;

// An owner record as read beside its backup: its lines, and whether it was written of the backup as it is now.
struct RecordRead {
    std::optional<Record> lines; // nothing: no record, or it cannot be read
    bool ofBackup = false;
    // The record describes another file than the backup now is (its numbers, size or time): it tells
    // nothing of the backup. One with no file line at all names nothing, as no record.
    bool ofAnotherFile() const { return lines && lines->contains(QStringLiteral("file")) && !ofBackup; }
    std::optional<Record> ofThisBackup() const { return ofBackup ? lines : std::nullopt; }
};

RecordRead readRecord(const QString& backup)
{
    const FileIdentity id = fileIdentity(backup);
    if (!id.valid())
        return {};
    std::optional<Record> lines = readRecordLines(backupOwnerPath(backup));
    const bool ofBackup = lines && lines->value(QStringLiteral("file")) == identityText(id);
    return {std::move(lines), ofBackup};
}

// The owner record of `backup` when it was made of the backup as it is now; nothing when it is missing,
// cannot be read or tells of another file (a record proves nothing of a backup changed since).
std::optional<Record> recordOf(const QString& backup)
{
    return readRecord(backup).ofThisBackup();
}

// Why a record's run let its backup go ("letgo"): empty when it did not.
const QString kLetGo = QStringLiteral("letgo");
const QString kLetGoReplaced = QStringLiteral("replaced");
const QString kLetGoNotPutBack = QStringLiteral("notputback");

// The lines of a record, "file" last.
QByteArray recordText(const Record& lines, const FileIdentity& file)
{
    QByteArray text;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        if (it.key() != QStringLiteral("file"))
            text += (it.key() + QLatin1Char('=') + it.value() + QLatin1Char('\n')).toUtf8();
    return text + (QStringLiteral("file=") + identityText(file) + QLatin1Char('\n')).toUtf8();
}

// The backup's job was saved after the backup was made (it could not be removed then).
bool savedSince(const std::optional<Record>& record)
{
    return record && record->value(QStringLiteral("saved")) == QStringLiteral("1");
}

// A job file as a record names it: which file, and SQLite's change counter.
struct JobState {
    FileIdentity file;
    qint64 counter = -1;
};

// The job file as it is now; with `writing`, as the write about to be made will leave it.
JobState jobState(const QString& path, bool writing = false)
{
    JobState s;
    s.file = fileIdentity(path);
    s.counter = data::fileChangeCounter(path);
    if (writing && s.counter >= 0)
        s.counter = (s.counter + 1) & 0xffffffff;
    return s;
}

QString stateLine(const JobState& s)
{
    // The sixth field once held a digest of the job's bytes; it is kept empty ("-") so that records of
    // either kind read alike. The file's birth time comes last (0: not known).
    return identityText(s.file) + QStringLiteral(":%1:-:%2").arg(s.counter).arg(s.file.bornNs);
}

// The "job" line of a record: the job as the backup's run was last about to leave it.
std::optional<JobState> recordedJob(const std::optional<Record>& record)
{
    if (!record)
        return std::nullopt;
    const QStringList parts = record->value(QStringLiteral("job")).split(QLatin1Char(':'));
    if (parts.size() != 6 && parts.size() != 7)
        return std::nullopt;
    bool ok[6] = {true, true, true, true, true, true};
    JobState s;
    s.file.device = dev_t(parts.at(0).toULongLong(&ok[0]));
    s.file.inode = ino_t(parts.at(1).toULongLong(&ok[1]));
    s.file.size = off_t(parts.at(2).toLongLong(&ok[2]));
    s.file.modifiedNs = parts.at(3).toLongLong(&ok[3]);
    s.counter = parts.at(4).toLongLong(&ok[4]);
    if (parts.size() == 7) // older records name no birth time
        s.file.bornNs = parts.at(6).toLongLong(&ok[5]);
    for (bool b : ok)
        if (!b)
            return std::nullopt;
    if (!s.file.valid())
        return std::nullopt;
    return s;
}

// What the job at a path is to the run a record tells of.
enum class JobSince { AsLeft, Changed, NotKnown };

JobSince jobSince(const QString& job, const JobState& left)
{
    const FileIdentity now = fileIdentity(job);
    const qint64 counter = data::fileChangeCounter(job);
    if (!now.valid() || counter < 0)
        return JobSince::NotKnown;
    if (now.sameFile(left.file))
        return counter == left.counter || counter == ((left.counter - 1) & 0xffffffff) ? JobSince::AsLeft
                                                                                         : JobSince::Changed;
    return counter == left.counter ? JobSince::NotKnown : JobSince::Changed;
}

// Whether a job file opens as a job: a database whose pages all read, with the job record table.
bool soundJob(const QString& path)
{
    try {
        auto c = data::Connection::open(path, true);
        const auto rows = c->query(QStringLiteral("PRAGMA quick_check"));
        return rows.size() == 1 && rows.front().size() == 1 && rows.front().front().toText() == QStringLiteral("ok")
               && !c->tableName(QStringLiteral("JobInfo")).isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

// The instances of this process, each told of every write into a job file it has open.
std::set<const SavedStates*>& liveSavedStates()
{
    static auto* const set = new std::set<const SavedStates*>;
    return *set;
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

namespace {
FileCopyFunction copyRefusedByProgramFolder(std::errc refusal)
{
    return [refusal](const QString& from, const QString& to) {
        if (QFileInfo(to).absolutePath() == QFileInfo(data::programFolder()).absoluteFilePath())
            return std::make_error_code(refusal);
        std::error_code ec;
        std::filesystem::copy_file(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        return ec;
    };
}
} // namespace

ScopedReadOnlyProgramFolder::ScopedReadOnlyProgramFolder()
    : copies_(copyRefusedByProgramFolder(std::errc::read_only_file_system))
{
    programFolderFault() = FolderFault::ReadOnlyDisk;
}

ScopedReadOnlyProgramFolder::~ScopedReadOnlyProgramFolder()
{
    programFolderFault() = FolderFault::None;
}

ScopedProgramFolderTakesNoNewFiles::ScopedProgramFolderTakesNoNewFiles()
    : copies_(copyRefusedByProgramFolder(std::errc::permission_denied))
{
    programFolderFault() = FolderFault::NoNewFiles;
}

ScopedProgramFolderTakesNoNewFiles::~ScopedProgramFolderTakesNoNewFiles()
{
    programFolderFault() = FolderFault::None;
}

namespace {
std::function<void()>& fileOperationHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

void fileOperationStep()
{
    static const long long killAt = qEnvironmentVariableIntValue("DORVIK_KILL_AT_FILE_OP");
    static long long done = 0;
    if (killAt > 0 && ++done == killAt)
        ::kill(::getpid(), SIGKILL);
    if (const std::function<void()>& hook = fileOperationHook())
        hook();
}

ScopedFileOperationHook::ScopedFileOperationHook(std::function<void()> step)
{
    fileOperationHook() = std::move(step);
}

ScopedFileOperationHook::~ScopedFileOperationHook()
{
    fileOperationHook() = {};
}

QString realJobPath(const QString& path)
{
    const QFileInfo info(path);
    const QString real = info.exists() ? info.canonicalFilePath() : QString();
    return real.isEmpty() ? path : real;
}

SavedStates::SavedStates(JobLocks& locks) : locks_(locks)
{
    liveSavedStates().insert(this);
    data::setBeforeGuardedWrite([](const QString& path) {
        for (const SavedStates* saved : liveSavedStates())
            saved->jobAboutToBeWritten(path);
    });
}

SavedStates::~SavedStates()
{
    liveSavedStates().erase(this);
    if (liveSavedStates().empty())
        data::setBeforeGuardedWrite({});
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
    const FileIdentity id = fileIdentity(backup);
    backups_[absoluteJobPath(job)] = id;
    if (!id.valid())
        return;
    fileOperationStep();
    // One write names this instance, the backup and the job as it is now: the record never holds less
    // than it knew, whatever the folder takes.
    Record lines;
    lines.insert(QStringLiteral("job"), stateLine(jobState(job)));
    writeWhole(backupOwnerPath(backup), locks_.ownerLines().toUtf8() + recordText(lines, id));
}

void SavedStates::jobAboutToBeWritten(const QString& job) const
{
    if (state(job) == Backup::Ours) {
        fileOperationStep();
        setRecordLine(backupPath(job), QStringLiteral("job"), stateLine(jobState(job, true)));
        fileOperationStep(); // noted, not yet written
    }
}

bool SavedStates::setRecordLine(const QString& backup, const QString& key, const QString& value) const
{
    // Only a record this instance wrote: another's is evidence of its own run.
    const QString owner = backupOwnerPath(backup);
    QFile f(owner);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = f.read(4096).split('\n');
    f.close();
    const QByteArray prefix = key.toUtf8() + '=';
    QByteArray text;
    bool ours = false;
    for (const QByteArray& line : lines) {
        if (line.trimmed().isEmpty() || line.startsWith(prefix))
            continue;
        ours = ours || line.trimmed() == "instance=" + locks_.instance().toUtf8();
        text += line + '\n';
    }
    return ours && writeWhole(owner, text + prefix + value.toUtf8() + '\n');
}

void SavedStates::open(const QString& job)
{
    const QString backup = backupPath(job);
    if (!QFileInfo(backup).isFile())
        restoreKept(job);
    const RecordRead read = readRecord(backup);
    const std::optional<Record> record = read.ofThisBackup();
    if (QFileInfo(backup).isFile() && !savedSince(record)) {
        // A backup that holds what the job holds offers nothing: it simply stays the saved state.
        if (!data::sameBytes(job, backup)) {
            const QString letGo = record ? record->value(kLetGo) : QString();
            if (read.ofAnotherFile()) {
                openOlderBackup(job, [&](const QString& kept) { return jobfiletext::unknownSavedState(job, kept); });
                return;
            }
            // The user was told the job file was left as it was: its state is not taken back by default.
            if (letGo == kLetGoReplaced) {
                openOlderBackup(job, [&](const QString& kept) { return jobfiletext::letGoAfterReplaced(job, kept); });
                return;
            }
            const std::optional<JobState> left = recordedJob(record);
            const JobSince since = left ? jobSince(job, *left) : JobSince::AsLeft;
            if (since != JobSince::AsLeft) {
                openOlderBackup(job, [&](const QString& kept) {
                    if (!letGo.isEmpty())
                        return jobfiletext::notPutBackOlderState(job, kept);
                    return since == JobSince::Changed ? jobfiletext::olderSavedState(job, kept)
                                                      : jobfiletext::maybeOlderSavedState(job, kept);
                });
                return;
            }
            // Left behind by a run that stopped with the job open, or that could not put it back: it is the
            // saved state, and the user is asked.
            const QString question = letGo.isEmpty() ? jobfiletext::notClosedProperly(job, backup)
                                                     : jobfiletext::notPutBackAtClose(job, backup);
            if (messages().show(question, Buttons::YesNo, Icon::Question) == Answer::Yes && !copyBack(backup, job))
                messages().show(jobfiletext::restoreFailed(job, backup), Buttons::Ok, Icon::Warning);
        }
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

void SavedStates::openOlderBackup(const QString& job, const std::function<QString(const QString& kept)>& question)
{
    const QString backup = backupPath(job);
    // Out of the way first, whatever the answer: the job as it is becomes this run's saved state.
    const QString kept = keepAside(job);
    if (kept.isEmpty() || kept == backup || QFileInfo::exists(backup)) {
        // It could not be moved: no backup of the job can be made without writing over it.
        backups_[absoluteJobPath(job)] = std::nullopt;
        messages().show(jobfiletext::noBackup(job, data::programFolder(),
                                              QStringLiteral("its older backup %1 could not be moved aside").arg(backup)),
                        Buttons::Ok, Icon::Warning);
        return;
    }
    std::error_code why;
    if (!save(job, why)) {
        // Going back without a backup of the newer job would lose it: the job stays as it is.
        backups_[absoluteJobPath(job)] = std::nullopt;
        messages().show(jobfiletext::noBackup(job, data::programFolder(),
                                              QString::fromStdString(why.message())
                                                  + QStringLiteral("; its older backup is kept in %1").arg(kept)),
                        Buttons::Ok, Icon::Warning);
        return;
    }
    if (messages().show(question(kept), Buttons::YesNoDefaultNo, Icon::Question) != Answer::Yes)
        return;
    if (copyBack(kept, job))
        adopt(job); // the backup is the newer state now: the record must not call it older
    else
        messages().show(jobfiletext::restoreFailed(job, kept), Buttons::Ok, Icon::Warning);
}

void SavedStates::restoreKept(const QString& job)
{
    const QString backup = backupPath(job);
    const QFileInfo info(backup);
    const QString name = info.fileName();             // <job file name>.<8 hex digits>.bak
    const QString jobName = name.left(name.size() - 13); // less ".<8 hex digits>.bak"
    static const QRegularExpression form(QStringLiteral("^\\.[0-9a-f]{8}(\\.kept-[0-9]+)?\\.bak$"));
    QString newest;
    Record newestRecord; // read when it was chosen: another instance may remove it meanwhile
    QDateTime newestTime;
    const QFileInfoList all = QDir(info.absolutePath()).entryInfoList({QStringLiteral("*.bak")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : all) {
        const QString candidate = f.fileName();
        if (candidate == name || !candidate.startsWith(jobName) || !form.match(candidate.mid(jobName.size())).hasMatch())
            continue;
        const QString path = f.absoluteFilePath();
        const std::optional<Record> record = recordOf(path);
        if (savedSince(record) || locks_.backupHeldByLiveInstance(path))
            continue;
        // Only the job its record names, as its run left it: a copy of that job is another job.
        const std::optional<JobState> left = recordedJob(record);
        if (!left || jobSince(job, *left) != JobSince::AsLeft || data::sameBytes(job, path))
            continue;
        if (newest.isEmpty() || f.lastModified() >= newestTime) {
            newest = path;
            newestRecord = *record;
            newestTime = f.lastModified();
        }
    }
    if (newest.isEmpty())
        return;
    // Its record first: a rename keeps the backup's identity, so the record is true at the new name as
    // soon as the backup is there.
    fileOperationStep();
    if (!folderTakesNames() || !writeWhole(backupOwnerPath(backup), recordText(newestRecord, fileIdentity(newest))))
        return;
    fileOperationStep();
    if (::renameat2(AT_FDCWD, QFile::encodeName(newest).constData(), AT_FDCWD, QFile::encodeName(backup).constData(),
                    RENAME_NOREPLACE)
        != 0) {
        QFile::remove(backupOwnerPath(backup));
        return;
    }
    fileOperationStep();
    QFile::remove(backupOwnerPath(newest));
}

bool SavedStates::recoverDamaged(const QString& job)
{
    const QString backup = backupPath(job);
    if (!QFileInfo(backup).isFile() || savedSince(recordOf(backup)) || data::sameBytes(job, backup) || soundJob(job)
        || !soundJob(backup))
        return true;
    if (messages().show(jobfiletext::damagedWithSavedState(job, backup), Buttons::YesNo, Icon::Warning) != Answer::Yes)
        return false;
    if (copyBack(backup, job))
        return true;
    messages().show(jobfiletext::restoreFailed(job, backup), Buttons::Ok, Icon::Warning);
    return false;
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
    case Backup::Failed: backups_.erase(absoluteJobPath(job)); return PutBack::NoBackup;
    case Backup::Changed: backups_.erase(absoluteJobPath(job)); return PutBack::BackupChanged;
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
    if (state(job) == Backup::Ours && !remove(job))
        markSavedSince(job);
    backups_.erase(absoluteJobPath(job));
}

void SavedStates::markSavedSince(const QString& job)
{
    // The record names no instance, so the backup is held by no one, and tells that it is not the saved state.
    const QString backup = backupPath(job);
    const FileIdentity id = fileIdentity(backup);
    if (id.valid() && writeWhole(backupOwnerPath(backup), recordText({{QStringLiteral("saved"), QStringLiteral("1")}}, id)))
        return;
    messages().show(jobfiletext::backupNotRemoved(job, backup), Buttons::Ok, Icon::Warning);
}

void SavedStates::release(const QString& job, LetGo why)
{
    // The record stays with its backup: only this instance's holder lines go (they would make another
    // instance think it held the backup), and why it was let go is noted for the next open's question.
    const QString backup = backupPath(job);
    if (state(job) == Backup::Ours) {
        if (std::optional<Record> lines = recordOf(backup)) {
            lines->removeIf([](Record::iterator it) { return isHolderKey(it.key()); });
            lines->insert(kLetGo, why == LetGo::Replaced ? kLetGoReplaced : kLetGoNotPutBack);
            fileOperationStep();
            writeWhole(backupOwnerPath(backup), recordText(*lines, fileIdentity(backup)));
        }
    }
    backups_.erase(absoluteJobPath(job));
}

bool SavedStates::remove(const QString& job)
{
    const QString backup = backupPath(job);
    backups_.erase(absoluteJobPath(job));
    // A backup that stays keeps its record: what it knew is marked, not lost (markSavedSince).
    if (QFileInfo::exists(backup) && !(folderTakesNames() && deleteFileForced(backup)))
        return false;
    fileOperationStep();
    QFile::remove(backupOwnerPath(backup));
    return true;
}

QString SavedStates::keepAside(const QString& job, std::error_code* why)
{
    const QString backup = backupPath(job);
    const bool ours = state(job) == Backup::Ours; // this run's own: no one else's saved state
    backups_.erase(absoluteJobPath(job));
    if (ours || !QFileInfo::exists(backup))
        return QString();
    if (locks_.backupHeldByLiveInstance(backup)) {
        // The saved state of a job open in a running instance: it stays where that instance looks for it.
        if (why)
            *why = std::make_error_code(std::errc::device_or_resource_busy);
        return backup;
    }
    // The kept backup's record: what the backup's own record knew, and the job it was made of (without a
    // note of its run, the file at the path now, which the new job replaces).
    // A record of another file says nothing of the backup: the kept one then names no job either.
    const RecordRead read = readRecord(backup);
    Record lines = read.ofThisBackup().value_or(Record());
    if (!read.ofAnotherFile() && !recordedJob(lines) && QFileInfo(job).isFile())
        lines.insert(QStringLiteral("job"), stateLine(jobState(job)));
    const QString stem = backup.left(backup.size() - 4); // less ".bak"
    for (int n = 1;; ++n) {
        const QString kept = stem + QStringLiteral(".kept-%1.bak").arg(n);
        if (QFileInfo::exists(kept) || QFileInfo::exists(backupOwnerPath(kept)))
            continue;
        // The record before the move (a rename or a link keeps the backup's identity); a copy gets one
        // of its own before the backup's old name goes.
        fileOperationStep();
        std::error_code cause = folderFaultError();
        Move moved = Move::Failed;
        if (writeWhole(backupOwnerPath(kept), recordText(lines, fileIdentity(backup))))
            moved = moveToFreeName(backup, kept, cause, [&] {
                return writeWhole(backupOwnerPath(kept), recordText(lines, fileIdentity(kept)));
            });
        switch (moved) {
        case Move::NameTaken: QFile::remove(backupOwnerPath(kept)); continue; // made a moment ago by another
        case Move::Failed:
            // Left where it is: the caller must not make the new job over it (its Save would write
            // that backup, its next open offer it as the new job's saved state).
            QFile::remove(backupOwnerPath(kept));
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
