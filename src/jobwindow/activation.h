#pragma once
// Activation of a job window: whenever it becomes the main window's active child window. Every
// activation makes the main window's shared parts (toolbar, recent files, display-unit check, the
// hidden developer item) follow this job and the user's preferences, sets the picture's geometry for
// the job's application type and draws the current anchor. The first activation also completes the
// window's set-up: the labels of the rulers and graph axes, the window's height, the grid lines,
// profile, failure surface, rulers and graph frame, the stale mark and the user's display state.

namespace dorvik::jobwindow {

class frmdocument;

// Form_Activate. Returns false when the window closed itself (a window left without settings binding).
bool Form_Activate(frmdocument& window);

} // namespace dorvik::jobwindow
