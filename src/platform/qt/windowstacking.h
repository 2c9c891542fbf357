#pragma once
// A window that a tool window opens (its report preview) stays above that tool: it is marked as the
// tool's (its transient parent, which windowing systems that honour it for ordinary windows keep above
// the tool), and a tool that raises itself raises the windows it opened after it.

class QWidget;

namespace dorvik::platform {

// Marks `opened` as a window of `opener`; either may be shown or not yet.
void keepAbove(QWidget* opened, QWidget* opener);
// Whether `window` was marked as opened by `opener` (or by a window that `opener` opened).
bool isOpenedBy(const QWidget* window, const QWidget* opener);
// Raises `opener`, then every shown window it opened.
void raiseWithOpened(QWidget* opener);

} // namespace dorvik::platform
