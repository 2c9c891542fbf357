/*
 * Ties a job window to the printer service, which is looked up on each call and may be absent: the
 * device is then null and the status text stays unchanged.
 */
#include "jobwindow/printedpage.h"

#include "jobwindow/frmdocument.h"

#include <QDir>

namespace dorvik::jobwindow {

platform::PrintedPage printedPage(frmdocument& w, const QString& page)
{
    // The window's Tag is what marks the page as this job's.
    return platform::PrintedPage{w.Tag, page};
}

QPagedPaintDevice* deviceWithoutDialog(frmdocument& w, const QString& page)
{
    platform::PrinterService* printer = platform::services().printer;
    return printer ? printer->deviceWithoutDialog(printedPage(w, page)) : nullptr;
}

void tellWherePrinted(frmdocument& w)
{
    platform::PrinterService* printer = platform::services().printer;
    const QString file = printer ? printer->outputFile() : QString();
    if (!file.isEmpty())
        w.mainWindow().setStatusText(QStringLiteral("Printed to %1").arg(QDir::toNativeSeparators(file)));
}

} // namespace dorvik::jobwindow
