#include "platform/qt/paintnow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace dorvik::platform {

void paintPendingNow(QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return;
    // The window's own update request, answered now: it paints the parts marked as changed.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(widget->window(), &request);
}

} // namespace dorvik::platform
