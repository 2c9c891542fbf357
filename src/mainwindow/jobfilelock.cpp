#include "mainwindow/jobfilelock.h"

#include "data/datacontrol.h"
#include "data/programfolder.h"

#include <QFile>
#include <QFileInfo>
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

std::optional<LockHolder> readLock(const QString& lockPath)
{
    QFile f(lockPath);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    LockHolder h;
    for (const QByteArray& raw : f.read(4096).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq), value = line.mid(eq + 1);
        if (key == QStringLiteral("user"))
            h.user = value;
        else if (key == QStringLiteral("host"))
            h.host = value;
        else if (key == QStringLiteral("pid"))
            h.pid = value.toLongLong();
        else if (key == QStringLiteral("instance"))
            h.instance = value;
    }
    return h;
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
        const QString text = QStringLiteral("user=%1\nhost=%2\npid=%3\ninstance=%4\n")
                                 .arg(userName(), data::hostName())
                                 .arg(data::processId())
                                 .arg(instance_);
        f.write(text.toUtf8());
        return true;
    }
    return false;
}

void JobLocks::release(const QString& jobPath)
{
    const QString path = lockFilePath(jobPath);
    const std::optional<LockHolder> h = readLock(path);
    if (h && h->instance == instance_)
        QFile::remove(path);
}

} // namespace dorvik::mainwindow
