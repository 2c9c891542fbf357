#pragma once
// Wires the real job window into the main window: job windows made by OpenNewJobWindow are
// `frmdocument`s linked to the one main window.

#include "mainwindow/jobwindowport.h"

#include <memory>

namespace dorvik::jobwindow {
class frmdocument;
}

namespace dorvik::mainwindow {

// The port of one job window.
std::unique_ptr<JobWindowPort> makeJobWindowPort(jobwindow::frmdocument* window);

// Sets the main window's job-window factory to make `frmdocument`s.
void installJobWindows();

// The active job window as a `frmdocument` (null with none open, or before the main window exists).
jobwindow::frmdocument* activeDocument();

} // namespace dorvik::mainwindow
