#include "mainwindow/jobfilelock.h"

#include "data/datacontrol.h"
#include "data/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace dorvik::mainwindow {

namespace {

QByteArray firstLine(const QString& path);

// The instances living in this process: a lock naming this process but no living instance is stale.
// Never destroyed, so that a JobLocks destroyed late at exit still finds it.
QSet<QString>& liveInstances()
{
    static auto* const set = new QSet<QString>;
    return *set;
}

QString userName()
{
    for (const char* var : {"USER", "LOGNAME", "USERNAME"}) {
        const QString v = qEnvironmentVariable(var);
        if (!v.isEmpty())
            return v;
    }
    return QStringLiteral("unknown");
}

LockHolder holderIn(const QMap<QString, QString>& lines)
{
    LockHolder h;
    h.user = lines.value(QStringLiteral("user"));
    h.host = lines.value(QStringLiteral("host"));
    h.pid = lines.value(QStringLiteral("pid")).toLongLong();
    h.instance = lines.value(QStringLiteral("instance"));
    h.started = lines.value(QStringLiteral("started"));
    h.boot = lines.value(QStringLiteral("boot"));
    h.pidNamespace = lines.value(QStringLiteral("pidns"));
    return h;
}

std::optional<LockHolder> readLock(const QString& lockPath)
{
    const std::optional<QMap<QString, QString>> lines = readRecordLines(lockPath);
    if (!lines)
        return std::nullopt;
    return holderIn(*lines);
}

QString holderLines(const QString& instance)
{
    return QStringLiteral("user=%1\nhost=%2\npid=%3\ninstance=%4\nstarted=%5\nboot=%6\npidns=%7\n")
        .arg(userName(), data::hostName())
        .arg(data::processId())
        .arg(instance, processStartTime(data::processId()), bootId(), pidNamespace());
}

// The start time of a process as /proc tells it; nothing when its record cannot be read (the process
// is gone, or /proc hides other users' processes).
std::optional<QString> startTimeOf(qint64 pid)
{
    if (pid <= 0)
        return std::nullopt;
    // The command name (field 2) is in parentheses and may hold blanks: the fields are counted after it.
    const QByteArray stat = firstLine(QStringLiteral("/proc/%1/stat").arg(pid));
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    constexpr int kStartTime = 22 - 3; // field 22, counted from field 3
    if (fields.size() <= kStartTime)
        return std::nullopt;
    return QString::fromLatin1(fields.at(kStartTime));
}

// Writes the lines of a new lock at `path`, made only when no file is there: of two instances taking
// the lock at once, one wins, and a reader never finds it half written (it is written beside and linked
// into place). Readable by every user who can reach the folder: another user's instance must be able to
// tell that the job is held.
bool createLock(const QString& path, const QByteArray& lines)
{
    const QByteArray target = QFile::encodeName(path);
    const QString temporary = data::temporaryCopyPath(path);
    const QByteArray temp = QFile::encodeName(temporary);
    const mode_t mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
    auto writeTo = [&](int fd) {
        const bool written = ::fchmod(fd, mode) == 0 && ::write(fd, lines.constData(), size_t(lines.size())) == lines.size();
        ::close(fd);
        return written;
    };
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
        const bool written = writeTo(fd);
        const bool linked = written && ::link(temp.constData(), target.constData()) == 0;
        const int linkError = errno;
        ::unlink(temp.constData());
        if (linked)
            return true;
        if (!written || linkError == EEXIST)
            return false;
    }
    // A folder without hard links: the lock is made in place, still only when missing.
    const int direct = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    return direct >= 0 && writeTo(direct);
}

// Removes a lock judged stale, unless another instance replaced it a moment ago: it is moved out of
// the way first and put back when it is not the one judged.
bool removeStaleLock(const QString& path, const QString& staleInstance)
{
    const QString aside = data::temporaryCopyPath(path);
    const QByteArray from = QFile::encodeName(path), to = QFile::encodeName(aside);
    if (::rename(from.constData(), to.constData()) != 0)
        return errno == ENOENT; // gone already
    const std::optional<LockHolder> h = readLock(aside);
    const bool judged = h && h->instance == staleInstance;
    if (!judged)
        ::link(to.constData(), from.constData()); // another's fresh lock goes back
    ::unlink(to.constData());
    return judged;
}

bool stale(const LockHolder& h)
{
    return liveness(h) == Liveness::Dead;
}

// Whether anything is at the lock's path (a file, a directory, a link).
bool lockPathTaken(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QByteArray firstLine(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readLine(4096).trimmed();
}

} // namespace

// The value of an owner file's "file" line.
QString identityText(const FileIdentity& id)
{
    return QStringLiteral("%1:%2:%3:%4")
        .arg(quint64(id.device))
        .arg(quint64(id.inode))
        .arg(qint64(id.size))
        .arg(id.modifiedNs);
}

QString processStartTime(qint64 pid)
{
    return startTimeOf(pid).value_or(QString());
}

QString pidNamespace()
{
    char buffer[64] = {};
    const ssize_t n = ::readlink("/proc/self/ns/pid", buffer, sizeof buffer - 1);
    return n > 0 ? QString::fromLatin1(buffer, int(n)) : QString();
}

bool inOtherPidNamespace(const LockHolder& h)
{
    return !h.pidNamespace.isEmpty() && h.host == data::hostName() && (h.boot.isEmpty() || h.boot == bootId())
           && h.pidNamespace != pidNamespace();
}

QString bootId()
{
    return QString::fromLatin1(firstLine(QStringLiteral("/proc/sys/kernel/random/boot_id")));
}

Liveness liveness(const LockHolder& h)
{
    if (h.host.isEmpty() || h.pid <= 0 || h.pid > std::numeric_limits<pid_t>::max() || h.instance.isEmpty())
        return Liveness::Unknown; // cut, empty or garbage: proves nothing
    if (h.host != data::hostName())
        return Liveness::Unknown; // another computer's process cannot be looked at
    if (!h.boot.isEmpty() && h.boot != bootId())
        return Liveness::Dead; // made before the machine last started
    if (inOtherPidNamespace(h))
        return Liveness::Unknown; // its process ids are not ours to look up (a sandboxed instance)
    if (h.pid == data::processId())
        return liveInstances().contains(h.instance) ? Liveness::Alive : Liveness::Dead;
    if (!data::processRunning(h.pid))
        return Liveness::Dead;
    if (h.started.isEmpty() || h.boot.isEmpty())
        return Liveness::Unknown; // a running process of that id, but nothing tells it is the holder
    const std::optional<QString> started = startTimeOf(h.pid);
    if (!started)
        return Liveness::Unknown; // running, but its start cannot be read (another user's, /proc hidden)
    return *started == h.started ? Liveness::Alive : Liveness::Dead;
}

FileIdentity fileIdentity(const QString& path)
{
    struct statx st {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &st) != 0
        || !S_ISREG(st.stx_mode))
        return {};
    FileIdentity id;
    id.device = makedev(st.stx_dev_major, st.stx_dev_minor);
    id.inode = st.stx_ino;
    id.size = off_t(st.stx_size);
    id.modifiedNs = qint64(st.stx_mtime.tv_sec) * 1000000000 + st.stx_mtime.tv_nsec;
    if (st.stx_mask & STATX_BTIME)
        id.bornNs = qint64(st.stx_btime.tv_sec) * 1000000000 + st.stx_btime.tv_nsec;
    return id;
}

QString pathOfOpenFile(const FileIdentity& file)
{
    if (!file.valid())
        return QString();
    const QString open = data::openDescriptorPath(qint64(file.device), qint64(file.inode));
    const QString where = open.isEmpty() ? QString() : QFileInfo(open).symLinkTarget();
    if (where.isEmpty() || where.endsWith(QStringLiteral(" (deleted)")) || !fileIdentity(where).sameFile(file))
        return QString();
    return where;
}

bool looksLikeJobFile(const QString& path)
{
    try {
        auto c = data::Connection::open(path, true);
        return !c->tableName(QStringLiteral("JobInfo")).isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

QString lockFilePath(const QString& jobPath)
{
    const QFileInfo info(jobPath);
    return info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + QLatin1Char('#');
}

JobLocks::JobLocks() : instance_(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    liveInstances().insert(instance_);
}

JobLocks::~JobLocks()
{
    liveInstances().remove(instance_);
}

std::optional<LockHolder> JobLocks::heldElsewhere(const QString& jobPath) const
{
    const std::optional<LockHolder> h = readLock(lockFilePath(jobPath));
    if (!h || h->instance == instance_ || stale(*h))
        return std::nullopt;
    return h;
}

bool JobLocks::take(const QString& jobPath, bool takeOver)
{
    const QString path = lockFilePath(jobPath);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (const std::optional<LockHolder> h = readLock(path)) {
            if (h->instance == instance_)
                return true;
            const Liveness l = liveness(*h);
            if (l == Liveness::Alive || (l == Liveness::Unknown && !takeOver))
                return false;
            if (!removeStaleLock(path, h->instance))
                continue;
        } else if (lockPathTaken(path)) {
            if (!takeOver)
                return false; // it cannot be read: it proves nothing either way
            // The user chose to take it over.
            if (!QFile::remove(path))
                QDir().rmdir(path);
        }
        if (createLock(path, holderLines(instance_).toUtf8()))
            return true;
    }
    return false;
}

bool lockCannotBeRead(const QString& jobPath)
{
    const QString path = lockFilePath(jobPath);
    return lockPathTaken(path) && !readLock(path);
}

std::optional<LockHolder> lockHolder(const QString& jobPath)
{
    return readLock(lockFilePath(jobPath));
}

bool lockedByAnotherProcess(const QString& jobPath)
{
    const std::optional<LockHolder> h = readLock(lockFilePath(jobPath));
    return h && !stale(*h) && !(h->host == data::hostName() && h->pid == data::processId());
}

QString backupOwnerPath(const QString& backup)
{
    return backup + QStringLiteral(".owner");
}

std::optional<QMap<QString, QString>> readRecordLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QMap<QString, QString> lines;
    for (const QByteArray& raw : f.read(4096).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            lines.insert(line.left(eq), line.mid(eq + 1));
    }
    return lines;
}

bool isHolderKey(const QString& key)
{
    static const QStringList keys{QStringLiteral("user"),    QStringLiteral("host"),    QStringLiteral("pid"),
                                  QStringLiteral("instance"), QStringLiteral("started"), QStringLiteral("boot"),
                                  QStringLiteral("pidns")};
    return keys.contains(key);
}

QString JobLocks::ownerLines() const
{
    return holderLines(instance_);
}

std::optional<LockHolder> JobLocks::backupHeldByLiveInstance(const QString& backup) const
{
    const std::optional<QMap<QString, QString>> lines = readRecordLines(backupOwnerPath(backup));
    if (!lines)
        return std::nullopt;
    const LockHolder maker = holderIn(*lines);
    // A maker in another pid namespace (a sandboxed instance) cannot be told dead: it may be editing.
    if (maker.instance == instance_ || (liveness(maker) != Liveness::Alive && !inOtherPidNamespace(maker)))
        return std::nullopt;
    return maker;
}

void JobLocks::release(const QString& jobPath)
{
    const QString path = lockFilePath(jobPath);
    const std::optional<LockHolder> h = readLock(path);
    if (h && h->instance == instance_)
        QFile::remove(path);
}

} // namespace dorvik::mainwindow
