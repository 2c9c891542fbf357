#include "platform/qt/screenplacement.h"

#include <QScreen>
#include <QWidget>

namespace dorvik::platform {

QRect frameOverWithin(const QSize& frame, const QRect& over, const QRect& room)
{
    QRect placed(QPoint(), frame.boundedTo(room.size()));
    placed.moveCenter(over.center());
    if (placed.right() > room.right())
        placed.moveRight(room.right());
    if (placed.bottom() > room.bottom())
        placed.moveBottom(room.bottom());
    if (placed.left() < room.left())
        placed.moveLeft(room.left());
    if (placed.top() < room.top())
        placed.moveTop(room.top());
    return placed;
}

void placeOver(QWidget& window, const QWidget* over)
{
    const QWidget* anchor = over && over->window()->isVisible() ? over->window() : nullptr;
    QScreen* screen = anchor ? anchor->screen() : window.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // The window manager frames this window as it frames the one it opens over (nothing without one).
    const QMargins frame = anchor ? QMargins(anchor->geometry().left() - anchor->frameGeometry().left(),
                                             anchor->geometry().top() - anchor->frameGeometry().top(),
                                             anchor->frameGeometry().right() - anchor->geometry().right(),
                                             anchor->frameGeometry().bottom() - anchor->geometry().bottom())
                                  : QMargins();
    const QRect placed = frameOverWithin(window.size().grownBy(frame), anchor ? anchor->frameGeometry() : room, room);
    window.resize(placed.size().shrunkBy(frame));
    // A window's position is that of its frame.
    window.move(placed.topLeft());
}

} // namespace dorvik::platform
