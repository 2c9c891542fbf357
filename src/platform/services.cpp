/*
 * Keeps the service table and the event depth as function-local statics, so that callers share one
 * of each, and picks the current time and an unused PDF name.
 */
#include "platform/services.h"

#include <QDir>
#include <QFileInfo>

namespace dorvik::platform {

int& EventProcessingScope::depth()
{
    static int d = 0;
    return d;
}

Services& services()
{
    static Services s;
    return s;
}

QDateTime currentDateTime()
{
    ClockService* clock = services().clock;
    return clock ? clock->currentDateTime() : QDateTime::currentDateTime();
}

QString newPrintFile(const PrintedPage& printed, const QString& documents)
{
    const QFileInfo job(printed.jobFile);
    QDir folder(documents);
    if (documents.isEmpty() || !folder.exists())
        folder = job.isAbsolute() ? job.absoluteDir() : QDir::home();
    const QString name = QStringList{job.completeBaseName(), printed.page}.join(QLatin1Char(' ')).trimmed();
    QString path = folder.filePath(name + QStringLiteral(".pdf"));
    // Only looks for a free name and creates nothing, so two calls before the file is written give
    // the same path.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 %2.pdf").arg(name).arg(n));
    return path;
}

} // namespace dorvik::platform
