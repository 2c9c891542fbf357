#include "mainwindow/savedstate.h"

#include "data/datacontrol.h"
#include "data/guardedwrite.h"
#include "data/programfolder.h"
#include "mainwindow/jobfilenames.h"
#include "mainwindow/jobfiles.h"
#include "platform/services.h"

#include <QCryptographicHash>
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

bool& programFolderReadOnly()
{
    static bool on = false;
    return on;
}

// --- what an owner record tells of its backup and its job -----------------------------------------------------

using Record = QMap<QString, QString>;

// The owner record of `backup` when it was made of the backup as it is now; nothing when it is missing,
// cannot be read or tells of another file (a record proves nothing of a backup changed since).
std::optional<Record> recordOf(const QString& backup)
{
    QFile f(backupOwnerPath(backup));
    const FileIdentity id = fileIdentity(backup);
    if (!id.valid() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Record lines;
    for (const QByteArray& raw : f.read(4096).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            lines.insert(line.left(eq), line.mid(eq + 1));
    }
    if (lines.value(QStringLiteral("file")) != identityText(id))
        return std::nullopt;
    return lines;
}

// The backup's job was saved after the backup was made (it could not be removed then).
bool savedSince(const std::optional<Record>& record)
{
    return record && record->value(QStringLiteral("saved")) == QStringLiteral("1");
}

// What a job file holds, as far as can be told without keeping its bytes: which file, its size and time,
// SQLite's file change counter (moved by every write) and, for a file small enough to read at each write,
// a digest of its bytes (so that the same bytes copied or touched are the same job).
struct JobState {
    FileIdentity file;
    qint64 counter = -1;
    QString digest; // empty: not taken
};

constexpr qint64 kDigestLimit = qint64(4) << 20;

qint64 changeCounter(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = f.read(28);
    if (head.size() < 28)
        return -1;
    qint64 counter = 0;
    for (int i = 24; i < 28; ++i)
        counter = (counter << 8) | uchar(head.at(i));
    return counter;
}

QString digestOf(const QString& path)
{
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

JobState jobState(const QString& path)
{
    JobState s;
    s.file = fileIdentity(path);
    s.counter = changeCounter(path);
    if (s.file.valid() && s.file.size <= kDigestLimit)
        s.digest = digestOf(path);
    return s;
}

QString stateLine(const JobState& s)
{
    return identityText(s.file) + QStringLiteral(":%1:%2").arg(s.counter).arg(s.digest.isEmpty() ? QStringLiteral("-") : s.digest);
}

// The "job" line of a record: the job as the backup's run last wrote it.
std::optional<JobState> recordedJob(const std::optional<Record>& record)
{
    if (!record)
        return std::nullopt;
    const QStringList parts = record->value(QStringLiteral("job")).split(QLatin1Char(':'));
    if (parts.size() != 6)
        return std::nullopt;
    bool ok[5] = {};
    JobState s;
    s.file.device = dev_t(parts.at(0).toULongLong(&ok[0]));
    s.file.inode = ino_t(parts.at(1).toULongLong(&ok[1]));
    s.file.size = off_t(parts.at(2).toLongLong(&ok[2]));
    s.file.modifiedNs = parts.at(3).toLongLong(&ok[3]);
    s.counter = parts.at(4).toLongLong(&ok[4]);
    if (parts.at(5) != QStringLiteral("-"))
        s.digest = parts.at(5);
    for (bool b : ok)
        if (!b)
            return std::nullopt;
    if (!s.file.valid())
        return std::nullopt;
    return s;
}

// Whether the job path still holds the job as a run left it: the same file unchanged, or the same bytes.
// Unsure (another file or time, and no digest to compare) counts as changed: the backup is then offered as
// the older state it may be, and kept, never put back by default over what may be newer work.
bool jobAsLeft(const QString& job, const JobState& left)
{
    const FileIdentity now = fileIdentity(job);
    if (!now.valid() || now.size != left.file.size || changeCounter(job) != left.counter)
        return false;
    if (now == left.file)
        return true;
    return !left.digest.isEmpty() && digestOf(job) == left.digest;
}

// Writes `text` as the file `path` through a temporary file renamed over it: a kill leaves the old or the new one.
bool writeWhole(const QString& path, const QByteArray& text)
{
    if (programFolderReadOnly())
        return false;
    const QString temporary = data::temporaryCopyPath(path);
    QFile f(temporary);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(text) != text.size() || !f.flush()) {
        f.close();
        QFile::remove(temporary);
        return false;
    }
    f.close();
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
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

ScopedReadOnlyProgramFolder::ScopedReadOnlyProgramFolder()
    : copies_([](const QString& from, const QString& to) {
          if (QFileInfo(to).absolutePath() == QFileInfo(data::programFolder()).absoluteFilePath())
              return std::make_error_code(std::errc::read_only_file_system);
          std::error_code ec;
          std::filesystem::copy_file(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(),
                                     std::filesystem::copy_options::overwrite_existing, ec);
          return ec;
      })
{
    programFolderReadOnly() = true;
}

ScopedReadOnlyProgramFolder::~ScopedReadOnlyProgramFolder()
{
    programFolderReadOnly() = false;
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

SavedStates::SavedStates(JobLocks& locks) : locks_(locks)
{
    liveSavedStates().insert(this);
    data::setAfterGuardedWrite([](const QString& path) {
        for (const SavedStates* saved : liveSavedStates())
            saved->jobWritten(path);
    });
}

SavedStates::~SavedStates()
{
    liveSavedStates().erase(this);
    if (liveSavedStates().empty())
        data::setAfterGuardedWrite({});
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
    if (!programFolderReadOnly())
        locks_.ownBackup(backup);
    noteJob(job);
}

void SavedStates::jobWritten(const QString& job) const
{
    if (state(job) == Backup::Ours)
        noteJob(job);
}

void SavedStates::noteJob(const QString& job) const
{
    setRecordLine(backupPath(job), QStringLiteral("job"), stateLine(jobState(job)));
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
    if (QFileInfo(backup).isFile() && !savedSince(recordOf(backup))) {
        if (olderThanJob(job)) {
            openOlderBackup(job);
            return;
        }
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

bool SavedStates::olderThanJob(const QString& job) const
{
    const QString backup = backupPath(job);
    const std::optional<JobState> left = recordedJob(recordOf(backup));
    return left && !jobAsLeft(job, *left) && !sameBytes(job, backup);
}

void SavedStates::openOlderBackup(const QString& job)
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
    if (messages().show(jobfiletext::olderSavedState(job, kept), Buttons::YesNoDefaultNo, Icon::Question)
        != Answer::Yes)
        return;
    if (copyBack(kept, job))
        noteJob(job); // the backup is the newer state now: the record must not call it older
    else
        messages().show(jobfiletext::restoreFailed(job, kept), Buttons::Ok, Icon::Warning);
}

void SavedStates::restoreKept(const QString& job)
{
    const QString backup = backupPath(job);
    const QFileInfo info(backup);
    const QString name = info.fileName();             // <job file name>.<8 hex digits>.bak
    const QString jobName = name.left(name.size() - 13); // less ".<8 hex digits>.bak"
    const QString ownStem = name.left(name.size() - 4);  // less ".bak"
    static const QRegularExpression form(QStringLiteral("^\\.[0-9a-f]{8}(\\.kept-[0-9]+)?\\.bak$"));
    QString newest;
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
        // A kept backup of this path belongs to the job at it unless its record tells of another file or a
        // later change; a backup made under another path only when its record names this very job, unchanged.
        const std::optional<JobState> left = recordedJob(record);
        if (left ? !jobAsLeft(job, *left) : !candidate.startsWith(ownStem + QLatin1Char('.')))
            continue;
        if (sameBytes(job, path))
            continue;
        if (newest.isEmpty() || f.lastModified() >= newestTime) {
            newest = path;
            newestTime = f.lastModified();
        }
    }
    if (newest.isEmpty())
        return;
    fileOperationStep();
    if (std::rename(QFile::encodeName(newest).constData(), QFile::encodeName(backup).constData()) != 0)
        return;
    if (QFileInfo::exists(backupOwnerPath(newest)))
        std::rename(QFile::encodeName(backupOwnerPath(newest)).constData(),
                    QFile::encodeName(backupOwnerPath(backup)).constData());
}

bool SavedStates::recoverDamaged(const QString& job)
{
    const QString backup = backupPath(job);
    if (!QFileInfo(backup).isFile() || savedSince(recordOf(backup)) || sameBytes(job, backup) || soundJob(job)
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
    if (state(job) == Backup::Ours && !remove(job))
        markSavedSince(job);
    release(job);
}

void SavedStates::markSavedSince(const QString& job)
{
    // The record names no instance, so the backup is held by no one, and tells that it is not the saved state.
    const QString backup = backupPath(job);
    const FileIdentity id = fileIdentity(backup);
    if (id.valid()
        && writeWhole(backupOwnerPath(backup),
                      (QStringLiteral("file=") + identityText(id) + QStringLiteral("\nsaved=1\n")).toUtf8()))
        return;
    messages().show(jobfiletext::backupNotRemoved(job, backup), Buttons::Ok, Icon::Warning);
}

void SavedStates::release(const QString& job)
{
    // Once this instance lets it go, its record would only make another instance think it held.
    if (state(job) == Backup::Ours) {
        fileOperationStep();
        if (!programFolderReadOnly())
            QFile::remove(backupOwnerPath(backupPath(job)));
    }
    backups_.erase(absoluteJobPath(job));
}

bool SavedStates::remove(const QString& job)
{
    const QString backup = backupPath(job);
    bool removed = true;
    if (QFileInfo::exists(backup))
        removed = !programFolderReadOnly() && deleteFileForced(backup);
    fileOperationStep();
    if (!programFolderReadOnly())
        QFile::remove(backupOwnerPath(backup));
    backups_.erase(absoluteJobPath(job));
    return removed;
}

QString SavedStates::keepAside(const QString& job, std::error_code* why)
{
    const QString backup = backupPath(job);
    const std::optional<Record> record = recordOf(backup);
    const QString kept = moveAside(job, why);
    if (kept.isEmpty() || kept == backup)
        return kept;
    // The kept backup's record names it as it is now (a copy is another file) and the job it was made of:
    // without a note of the run, the file at the path now, which the new job replaces.
    QByteArray text;
    if (record)
        for (auto it = record->cbegin(); it != record->cend(); ++it)
            if (it.key() != QStringLiteral("file"))
                text += (it.key() + QLatin1Char('=') + it.value() + QLatin1Char('\n')).toUtf8();
    text += (QStringLiteral("file=") + identityText(fileIdentity(kept)) + QLatin1Char('\n')).toUtf8();
    if (!recordedJob(record) && QFileInfo(job).isFile())
        text += (QStringLiteral("job=") + stateLine(jobState(job)) + QLatin1Char('\n')).toUtf8();
    writeWhole(backupOwnerPath(kept), text);
    return kept;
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
