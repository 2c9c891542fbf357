#include "mainwindow/jobfilenames.h"

#include "data/programfolder.h"
#include "mainwindow/jobfilelock.h"
#include "mainwindow/savedstate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <system_error>
#include <unistd.h>

namespace dorvik::mainwindow {

namespace {
const QString kPrefix = QStringLiteral("Dorvik-");

bool hasPrefix(const QString& name)
{
    return name.left(7).toUpper() == QStringLiteral("DORVIK-");
}

bool holdsMdb(const QString& text)
{
    return text.toUpper().contains(QStringLiteral(".MDB"));
}

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

std::error_code copyBytes(const QString& from, const QString& to)
{
    std::error_code ec;
    std::filesystem::copy_file(fsPath(from), fsPath(to), std::filesystem::copy_options::overwrite_existing, ec);
    return ec;
}

// Writes a file's bytes to the disk; the error the disk reported, if any.
std::error_code syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::error_code(errno, std::generic_category());
    const std::error_code ec = ::fsync(fd) == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
    ::close(fd);
    return ec;
}

// Writes a folder's entries to the disk, so that a file renamed into it is found there after a power
// cut. Some file systems cannot sync a folder: that is no failure of the copy.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

FileCopyFunction& fileCopyFunction()
{
    static FileCopyFunction f = copyBytes;
    return f;
}
} // namespace

ScopedFileCopyFunction::ScopedFileCopyFunction(FileCopyFunction copy) : saved_(fileCopyFunction())
{
    fileCopyFunction() = std::move(copy);
}

ScopedFileCopyFunction::~ScopedFileCopyFunction()
{
    fileCopyFunction() = std::move(saved_);
}

QString jobFileFilter()
{
    return QStringLiteral("Jobs  Dorvik-*.mdb (dorvik-*.mdb)");
}

QString newJobFileFilter()
{
    return QStringLiteral("Dorvik-*.mdb (dorvik-*.mdb)");
}

QString fileNamePart(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString folderPart(const QString& path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString completeJobPath(const QString& path)
{
    QString name = fileNamePart(path);
    if (!holdsMdb(name))
        name += QStringLiteral(".mdb");
    if (!hasPrefix(name))
        name = kPrefix + name;
    return folderPart(path) + name;
}

QString completeChosenJobPath(const QString& path)
{
    QString completed = path;
    const QString name = fileNamePart(path);
    if (!hasPrefix(name))
        completed = folderPart(path) + kPrefix + name;
    if (!holdsMdb(completed))
        completed += QStringLiteral(".mdb");
    return completed;
}

QString voiceNotePath(const QString& jobPath)
{
    const QString trimmed = jobPath.trimmed();
    return trimmed.left(qMax(0, trimmed.size() - 4)) + QStringLiteral(".wav");
}

namespace {
std::map<QString, QString>& chosenScratchJobs() // by program folder
{
    static std::map<QString, QString> chosen;
    return chosen;
}

QString ownScratchJob(const QString& folder)
{
    return folder + QStringLiteral("/Dorvik-UNTITLED-%1.mdb").arg(data::processId());
}
} // namespace

QString untitledJobPath()
{
    std::map<QString, QString>& chosen = chosenScratchJobs();
    const QString folder = data::programFolder();
    auto it = chosen.find(folder);
    if (it == chosen.end()) {
        QString path = folder + QStringLiteral("/Dorvik-UNTITLED.mdb");
        if (lockedByAnotherProcess(path))
            path = ownScratchJob(folder);
        it = chosen.emplace(folder, path).first;
    }
    return it->second;
}

QString useOwnScratchJob()
{
    const QString folder = data::programFolder();
    return chosenScratchJobs()[folder] = ownScratchJob(folder);
}

void removeStaleScratchJobs()
{
    static const QRegularExpression scratch(QStringLiteral("^Dorvik-UNTITLED-([0-9]+)\\.mdb$"));
    const QDir dir(data::programFolder());
    for (const QString& name : dir.entryList({QStringLiteral("Dorvik-UNTITLED-*.mdb")}, QDir::Files)) {
        const QRegularExpressionMatch m = scratch.match(name);
        const QString job = dir.filePath(name);
        // Only a scratch job that its own process locked and left behind when it stopped: a file a user
        // saved under such a name carries no lock of that process.
        const std::optional<LockHolder> h = lockHolder(job);
        if (!m.hasMatch() || !h || h->pid != m.captured(1).toLongLong() || h->host != data::hostName()
            || liveness(*h) != Liveness::Dead)
            continue;
        QFile::remove(job);
        QFile::remove(voiceNotePath(job));
        QFile::remove(lockFilePath(job));
    }
}

void removeOwnScratchJob()
{
    const QString own = untitledJobPath();
    if (own != ownScratchJob(data::programFolder()) || QFileInfo::exists(lockFilePath(own)))
        return; // the shared one is made afresh at the next start; a locked one is still open
    QFile::remove(own);
    QFile::remove(voiceNotePath(own));
}

bool isScratchJob(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    return samePath(path, untitledJobPath());
}

QString absoluteJobPath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool samePath(const QString& a, const QString& b)
{
    return absoluteJobPath(a) == absoluteJobPath(b);
}

QString backupPath(const QString& jobPath)
{
    const QString absolute = absoluteJobPath(jobPath);
    const QByteArray hash = QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha1).toHex();
    // The name part is cut so that the backup's name, and that of its temporary copy, stay within the
    // 255 bytes a file name may take: a job with a long name can still be saved.
    QString name = fileNamePart(absolute);
    while (QFile::encodeName(name).size() > 160)
        name.chop(1);
    return data::programFolder() + QLatin1Char('/') + name + QLatin1Char('.')
           + QString::fromLatin1(hash.left(8)) + QStringLiteral(".bak");
}

bool isWriteProtected(const QString& path)
{
    // The permission bits, not access(): the program may run with rights that ignore them, and a
    // write-protected job file is still one the user asked not to be overwritten.
    return !(QFile::permissions(path) & QFileDevice::WriteOwner);
}

bool copyFileReplacing(const QString& from, const QString& to, std::error_code* why)
{
    auto failed = [why](std::errc cause) {
        if (why)
            *why = std::make_error_code(cause);
        return false;
    };
    if (!QFileInfo(from).isFile())
        return failed(std::errc::no_such_file_or_directory);
    const QFileInfo target(to);
    if (target.exists() && (!target.isFile() || isWriteProtected(to)))
        return failed(std::errc::permission_denied);
    if (!target.absoluteDir().exists())
        return failed(std::errc::no_such_file_or_directory);
    const QString temporary = data::temporaryCopyPath(to);
    fileOperationStep();
    std::error_code ec = fileCopyFunction()(from, temporary);
    if (!ec) {
        QFile::setPermissions(temporary, QFile::permissions(temporary) | QFileDevice::ReadOwner
                                             | QFileDevice::WriteOwner);
        // The copy's bytes reach the disk before its name replaces the old file: after a power cut the
        // name holds the old file or the whole new one, never an empty one.
        ec = syncFile(temporary);
    }
    if (!ec) {
        fileOperationStep();
        std::filesystem::rename(fsPath(temporary), fsPath(to), ec);
        if (!ec)
            syncFolder(target.absolutePath());
    }
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(fsPath(temporary), ignored);
        if (why)
            *why = ec;
        return false;
    }
    return true;
}

bool deleteFileForced(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return false;
    fileOperationStep();
    std::error_code ec;
    return std::filesystem::remove(fsPath(path), ec) && !ec;
}

} // namespace dorvik::mainwindow
