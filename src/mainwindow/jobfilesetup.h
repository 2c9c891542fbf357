#pragma once
// The job-file commands for the real job window. Header only: the main-window library does not link
// the job window, the program (and a test that links both) includes this where it wires them up:
//
//     dorvik::mainwindow::installJobWindows();
//     dorvik::mainwindow::installJobFiles();

#include "jobwindow/frmdocument.h"
#include "mainwindow/jobfilecommands.h"
#include "mainwindow/jobwindowfactory.h"

namespace dorvik::mainwindow {

// A job window as the job-file commands see it: the main window's one port to it.
inline std::unique_ptr<JobFileWindow> frmdocumentJobFile(QWidget* jobWidget)
{
    auto* w = qobject_cast<jobwindow::frmdocument*>(jobWidget);
    if (!w)
        return nullptr;
    return makeJobWindowPort(w);
}

inline void installJobFiles()
{
    installJobFileCommands(&frmdocumentJobFile);
}

} // namespace dorvik::mainwindow
