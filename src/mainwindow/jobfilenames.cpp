#include "mainwindow/jobfilenames.h"

#include "data/programfolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <filesystem>
#include <system_error>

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
} // namespace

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

QString untitledJobPath()
{
    return data::programFolder() + QStringLiteral("/Dorvik-UNTITLED.mdb");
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
    return data::programFolder() + QLatin1Char('/') + fileNamePart(absolute) + QLatin1Char('.')
           + QString::fromLatin1(hash.left(8)) + QStringLiteral(".bak");
}

bool isWriteProtected(const QString& path)
{
    // The permission bits, not access(): the program may run with rights that ignore them, and a
    // write-protected job file is still one the user asked not to be overwritten.
    return !(QFile::permissions(path) & QFileDevice::WriteOwner);
}

bool copyFileReplacing(const QString& from, const QString& to)
{
    if (!QFileInfo(from).isFile())
        return false;
    const QFileInfo target(to);
    if (target.exists() && (!target.isFile() || isWriteProtected(to)))
        return false;
    if (!target.absoluteDir().exists())
        return false;
    const QString temporary = to + QStringLiteral(".part-")
                              + QUuid::createUuid().toString(QUuid::Id128).left(12);
    std::error_code ec;
    std::filesystem::copy_file(fsPath(from), fsPath(temporary), std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) {
        QFile::setPermissions(temporary, QFile::permissions(temporary) | QFileDevice::ReadOwner
                                             | QFileDevice::WriteOwner);
        std::filesystem::rename(fsPath(temporary), fsPath(to), ec);
    }
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(fsPath(temporary), ignored);
        return false;
    }
    return true;
}

bool deleteFileForced(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return false;
    std::error_code ec;
    return std::filesystem::remove(fsPath(path), ec) && !ec;
}

} // namespace dorvik::mainwindow
