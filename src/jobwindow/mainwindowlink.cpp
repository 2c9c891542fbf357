/*
 * Hands out one default link, so its callers share marks.
 */
#include "jobwindow/mainwindowlink.h"

namespace dorvik::jobwindow {

MainWindowLink& MainWindowLink::none()
{
    static MainWindowLink link;
    return link;
}

} // namespace dorvik::jobwindow
