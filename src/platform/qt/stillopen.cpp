#include "platform/qt/stillopen.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace dorvik::platform {

namespace {
// Closed: hidden by a close (or hide) after it was shown; a window never shown is hidden too, but
// never explicitly.
bool closed(const QWidget* w)
{
    return w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}
} // namespace

bool stillOpen(const QWidget* window)
{
    if (!window)
        return false;
    // A job window lives in a child window of the main window, which hides the job window while it is
    // minimized: the child window tells whether the job was closed.
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        if (const auto* child = qobject_cast<const QMdiSubWindow*>(w))
            return !closed(child);
        if (w->isWindow())
            break;
    }
    return !closed(window);
}

} // namespace dorvik::platform
