#include "data/programfolder.h"

#include "data/datacontrol.h"
#include "data/schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvik::data {

QStringList shippedFileNames()
{
    QStringList names{"db1.mdb", "db2.mdb", "db1.wav", "newanchor.wav"};
    for (int i = 0; i <= 6; ++i)
        names << QStringLiteral("SL_%1.JPG").arg(i);
    return names;
}

QString shippedFolder()
{
    // Installed: <prefix>/bin/dorvik beside <prefix>/share/dorvik. Developing: the build tree's copy.
    if (QCoreApplication::instance()) {
        const QString installed = QCoreApplication::applicationDirPath() + "/../share/dorvik";
        if (QFileInfo::exists(installed + "/db1.mdb"))
            return QDir(installed).canonicalPath();
    }
#ifdef DORVIK_BUILD_SHARE_DIR
    return QStringLiteral(DORVIK_BUILD_SHARE_DIR);
#else
    return QString();
#endif
}

QString programFolder()
{
    QString folder = qEnvironmentVariable("DORVIK_HOME");
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (folder.isEmpty())
            folder = QDir::homePath() + "/.local/share/dorvik";
    }
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

void ensureProgramFolder()
{
    const QString folder = programFolder();
    if (!QFileInfo(folder).isDir())
        throw DataError(QStringLiteral("The program folder \"%1\" cannot be made.").arg(folder));
    const QString source = shippedFolder();
    for (const QString& name : shippedFileNames()) {
        const QString target = folder + "/" + name;
        if (QFileInfo::exists(target))
            continue;
        const QString from = source + "/" + name;
        // Another instance starting at the same moment may have copied it since the look above: its
        // copy (put in place whole, by rename) serves as well as ours.
        if (!QFile::copy(from, target) && !QFileInfo(target).isFile())
            throw DataError(QStringLiteral("The file \"%1\" cannot be copied into the program folder \"%2\".")
                                .arg(from, folder));
        // Shipped files are installed read-only; the copies are the user's to write.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }
    // Files an earlier version of the program left here take this version's tables and fields now, so
    // that no later read finds one missing.
    bringForward(settingsDatabasePath(), ShippedDatabase::Settings);
    bringForward(jobTemplatePath(), ShippedDatabase::Job);
    removeStaleTemporaryCopies(folder);
}

QString hostName()
{
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("localhost") : name;
}

qint64 processId()
{
    return qint64(::getpid());
}

bool processRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
    // Signal 0 only asks whether the process exists; EPERM means it does, under another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

namespace {
// The check that ends a temporary copy's name: the first 8 hex digits of a digest of this computer's
// name and the rest of the copy's name. A copy made on another computer sharing the folder does not
// pass it here, nor does a file the user happened to name like one.
QString copyNameCheck(const QString& rest)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(("dorvik temporary copy " + hostName() + "/" + rest).toUtf8(),
                                 QCryptographicHash::Sha1)
            .toHex()
            .left(8));
}

// The name part of a temporary copy is cut so that the copy's name, and that of a journal SQLite may
// put beside it ("-journal"), stay within the 255 bytes a file name may take: every name a job can
// be saved under can take a copy.
constexpr int kLongestFileName = 255;
constexpr int kJournalSuffix = 8; // "-journal"
static_assert(longestJobFileName() == kLongestFileName - kJournalSuffix);
} // namespace

bool jobFileNameFits(const QString& path)
{
    return QFile::encodeName(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1)).size() <= longestJobFileName();
}

QString openDescriptorPath(qint64 device, qint64 inode)
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        const QString open = fds.filePath(fd);
        struct stat info {};
        if (::stat(QFile::encodeName(open).constData(), &info) == 0 && qint64(info.st_dev) == device
            && qint64(info.st_ino) == inode)
            return open;
    }
    return QString();
}

bool sameBytes(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd())
        if (fa.read(1 << 20) != fb.read(1 << 20))
            return false;
    return fa.error() == QFileDevice::NoError && fb.error() == QFileDevice::NoError;
}

QString temporaryCopyPath(const QString& target, qint64 pid)
{
    const QString suffix = QStringLiteral(".part-%1-%2")
                               .arg(pid < 0 ? processId() : pid)
                               .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const int slash = target.lastIndexOf(QLatin1Char('/'));
    const QString folder = target.left(slash + 1);
    QString name = target.mid(slash + 1);
    const int room = kLongestFileName - kJournalSuffix - int(QFile::encodeName(suffix).size()) - 9; // "-<check>"
    while (!name.isEmpty() && QFile::encodeName(name).size() > room)
        name.chop(1);
    const QString rest = name + suffix;
    return folder + rest + QLatin1Char('-') + copyNameCheck(rest);
}

int removeStaleTemporaryCopies(const QString& folder)
{
    static const QRegularExpression ours(
        QStringLiteral("^(.*\\.part-([0-9]+)-[0-9a-f]{8})-([0-9a-f]{8})(-journal)?$"));
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.part-*")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = ours.match(name);
        if (!m.hasMatch() || m.captured(3) != copyNameCheck(m.captured(1))
            || processRunning(m.captured(2).toLongLong()))
            continue;
        if (QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

QString settingsDatabasePath()
{
    return programFolder() + "/db2.mdb";
}

QString jobTemplatePath()
{
    return programFolder() + "/db1.mdb";
}

QString voiceNoteTemplatePath()
{
    return programFolder() + "/db1.wav";
}

} // namespace dorvik::data
