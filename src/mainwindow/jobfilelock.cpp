#include "mainwindow/jobfilelock.h"

#include "data/datacontrol.h"
#include "data/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QUuid>

#include <sys/stat.h>

namespace dorvik::mainwindow {

namespace {

// The instances living in this process: a lock naming this process but no living instance is stale.
QSet<QString>& liveInstances()
{
    static QSet<QString> set;
    return set;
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
    return QStringLiteral("user=%1\nhost=%2\npid=%3\ninstance=%4\n")
        .arg(userName(), data::hostName())
        .arg(data::processId())
        .arg(instance);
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
    if (h.host != data::hostName())
        return false; // another computer's process cannot be looked at: the lock stands
    if (!data::processRunning(h.pid))
        return true;
    return h.pid == data::processId() && !liveInstances().contains(h.instance);
}

} // namespace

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

bool JobLocks::take(const QString& jobPath)
{
    const QString path = lockFilePath(jobPath);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (const std::optional<LockHolder> h = readLock(path)) {
            if (h->instance == instance_)
                return true;
            if (!stale(*h))
                return false;
            QFile::remove(path);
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

std::optional<LockHolder> JobLocks::backupLeftByDeadProcess(const QString& backup) const
{
    const std::optional<QMap<QString, QString>> lines = readLines(backupOwnerPath(backup));
    if (!lines)
        return std::nullopt;
    const LockHolder maker = holderIn(*lines);
    const FileIdentity now = fileIdentity(backup);
    if (!now.valid() || maker.instance == instance_ || !stale(maker)
        || lines->value(QStringLiteral("file")) != identityText(now))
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
