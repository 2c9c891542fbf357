#pragma once
// Where the program places a window it opens: centred over the window the user works in, and wholly
// within the available area of that window's screen (what panels and docks leave free), frame included.

#include <QMargins>
#include <QRect>

class QWidget;

namespace dorvik::platform {

// `r` moved as little as needed (and cut down where it is larger) to lie within `room`.
QRect movedWithin(QRect r, const QRect& room);

// The frame rectangle `frame` big, centred on `over`, moved as little as needed (and cut down where it
// is larger) to lie within `room`.
QRect frameOverWithin(const QSize& frame, const QRect& over, const QRect& room);

// Places `window` centred over `over`'s window and wholly within the available area of that window's
// screen, its frame counted as the window manager frames `over`'s window; the window keeps its size
// unless the screen is smaller. Without `over` (or with it hidden) the window is centred on its own
// screen.
void placeOver(QWidget& window, const QWidget* over);

} // namespace dorvik::platform
