/*
 * Works out a window's place on frame rectangles: placeOver adds the frame margins to the window's
 * size, frameOverWithin centres the result, movedWithin cuts and shifts it into the free area, and
 * the margins come off again before the resize.
 */
#include "platform/qt/screenplacement.h"

#include <QScreen>
#include <QWidget>

namespace dorvik::platform {

QRect movedWithin(QRect r, const QRect& room)
{
    // Cut first: once the size fits, the left and top corrections below cannot push the right or
    // bottom edge out again.
    r.setSize(r.size().boundedTo(room.size()));
    // In a room running from 0 to 1919, a rectangle 300 wide at 1800 ends at 2099 and is moved
    // back to 1620.
    if (r.right() > room.right())
        r.moveRight(room.right());
    if (r.bottom() > room.bottom())
        r.moveBottom(room.bottom());
    if (r.left() < room.left())
        r.moveLeft(room.left());
    if (r.top() < room.top())
        r.moveTop(room.top());
    return r;
}

QRect frameOverWithin(const QSize& frame, const QRect& over, const QRect& room)
{
    QRect placed(QPoint(), frame);
    placed.moveCenter(over.center());
    return movedWithin(placed, room);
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
