#pragma once
// A page a job window prints, as the printer names it, and the main window's word on where it went.

#include "platform/services.h"

namespace dorvik::jobwindow {

class frmdocument;

// The page `page` ("shotgun report") of the window's job.
platform::PrintedPage printedPage(frmdocument& w, const QString& page);

// The device of a print that shows no dialog, for that page; null without a printer. Say where it went
// with tellWherePrinted once the page is printed.
QPagedPaintDevice* deviceWithoutDialog(frmdocument& w, const QString& page);

// After a print: the status bar names the file the page went to (printed on paper, it says nothing).
void tellWherePrinted(frmdocument& w);

} // namespace dorvik::jobwindow
