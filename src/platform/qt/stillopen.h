#pragma once
// What a command goes on with after a wait (the shared pause, a message box, a printer dialog), during
// which the program answered the user: a window used after it may have been closed meanwhile. A closed
// window may wait a while for its deletion, so its pointer alone does not tell.

class QWidget;

namespace dorvik::platform {

// Whether `window` (null when it was deleted) is still open: it has not been closed, nor has the job's
// child window in the main window that holds it. A window not shown yet counts as open; a minimized one
// is open.
bool stillOpen(const QWidget* window);

} // namespace dorvik::platform
