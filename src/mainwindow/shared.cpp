/*
 * Hands out one process-wide state object, built on first use, and supplies the program folder's
 * help file without replacing one already there.
 */
#include "mainwindow/shared.h"

#include "data/programfolder.h"

namespace dorvik::mainwindow {

SharedState& shared()
{
    static SharedState state;
    return state;
}

QString programHelpFile()
{
    return data::programFolder() + QStringLiteral("/anchor.hlp");
}

} // namespace dorvik::mainwindow

#include <QFile>
#include <QFileInfo>

namespace dorvik::mainwindow {
bool ensureHelpFile()
{
    const QString target = programHelpFile();
    if (QFileInfo::exists(target))
        return true;
    const QString source = data::shippedFolder() + QStringLiteral("/anchor.hlp");
    if (!QFileInfo::exists(source) || !QFile::copy(source, target))
        return false;
    // QFile::copy carries the source's permissions over, so a read-only shipped file would
    // otherwise leave a read-only copy here.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    return true;
}
} // namespace dorvik::mainwindow
