#include "mainwindow/jobfilelock.h"

#include "data/datacontrol.h"
#include "data/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QUuid>

#include <limits>
#include <sys/stat.h>

namespace dorvik::mainwindow {

namespace {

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

// The "key=value" lines of a lock or owner file; nothing when it cannot be read.
std::optional<QMap<QString, QString>> readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QMap<QString, QString> lines;
    for (const QByteArray& raw : f.read(4096).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0)
            lines.insert(line.left(eq), line.mid(eq + 1));
    }
    return lines;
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
    return h;
}

std::optional<LockHolder> readLock(const QString& lockPath)
{
    const std::optional<QMap<QString, QString>> lines = readLines(lockPath);
    if (!lines)
        return std::nullopt;
    return holderIn(*lines);
}

QString holderLines(const QString& instance)
{
    return QStringLiteral("user=%1\nhost=%2\npid=%3\ninstance=%4\nstarted=%5\nboot=%6\n")
        .arg(userName(), data::hostName())
        .arg(data::processId())
        .arg(instance, processStartTime(data::processId()), bootId());
}

// The value of an owner file's "file" line.
QString identityText(const FileIdentity& id)
{
    return QStringLiteral("%1:%2:%3:%4")
        .arg(quint64(id.device))
        .arg(quint64(id.inode))
        .arg(qint64(id.size))
        .arg(id.modifiedNs);
}

bool stale(const LockHolder& h)
{
    return liveness(h) == Liveness::Dead;
}

QByteArray firstLine(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readLine(4096).trimmed();
}

} // namespace

QString processStartTime(qint64 pid)
{
    if (pid <= 0)
        return QString();
    // The command name (field 2) is in parentheses and may hold blanks: the fields are counted after it.
    const QByteArray stat = firstLine(QStringLiteral("/proc/%1/stat").arg(pid));
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return QString();
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    constexpr int kStartTime = 22 - 3; // field 22, counted from field 3
    return fields.size() > kStartTime ? QString::fromLatin1(fields.at(kStartTime)) : QString();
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
    if (h.pid == data::processId())
        return liveInstances().contains(h.instance) ? Liveness::Alive : Liveness::Dead;
    if (!data::processRunning(h.pid))
        return Liveness::Dead;
    if (h.started.isEmpty() || h.boot.isEmpty())
        return Liveness::Unknown; // a running process of that id, but nothing tells it is the holder
    return processStartTime(h.pid) == h.started ? Liveness::Alive : Liveness::Dead;
}

FileIdentity fileIdentity(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    FileIdentity id;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    id.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

QString pathOfOpenFile(const FileIdentity& file)
{
    if (!file.valid())
        return QString();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        const QString where = QFileInfo(fds.filePath(fd)).symLinkTarget();
        if (where.isEmpty() || where.endsWith(QStringLiteral(" (deleted)")))
            continue;
        if (fileIdentity(where).sameFile(file))
            return where;
    }
    return QString();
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
            QFile::remove(path);
        } else if (takeOver && QFileInfo::exists(path)) {
            QFile::remove(path); // unreadable: the user chose to take it over
        }
        QFile f(path);
        // Made only when missing: of two instances taking the lock at once, one wins.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
        f.write(holderLines(instance_).toUtf8());
        return true;
    }
    return false;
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

void forgetBackupOwner(const QString& backup)
{
    QFile::remove(backupOwnerPath(backup));
}

void JobLocks::ownBackup(const QString& backup) const
{
    const FileIdentity id = fileIdentity(backup);
    QFile f(backupOwnerPath(backup));
    if (!id.valid() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    f.write((holderLines(instance_) + QStringLiteral("file=") + identityText(id) + QLatin1Char('\n')).toUtf8());
}

std::optional<LockHolder> JobLocks::backupHeldByLiveInstance(const QString& backup) const
{
    const std::optional<QMap<QString, QString>> lines = readLines(backupOwnerPath(backup));
    if (!lines)
        return std::nullopt;
    const LockHolder maker = holderIn(*lines);
    if (maker.instance == instance_ || liveness(maker) != Liveness::Alive)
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
