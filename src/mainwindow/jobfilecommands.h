#pragma once
// The job-file commands in the real main window: File > New, Open, the recent files, Save, Save As and
// Delete are registered in the command registry, and every job window the commands open gets its
// closing handled here (the save question, the backup, the close protocol), in the window that is
// closing, not whichever window is active at that moment.
//
// The main window knows its job windows as widgets; a resolver turns such a widget into the
// JobFileWindow the commands work on (jobfilesetup.h gives the one for the real job window).

#include "mainwindow/jobfiles.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace dorvik::mainwindow {

class frmMain;

// Makes the JobFileWindow of a job window's widget; null for a widget that is not a job window.
using JobFileWindowResolver = std::function<std::unique_ptr<JobFileWindow>(QWidget* jobWidget)>;

// JobFileHost over the one main window (frmMain::instance()).
class MainWindowJobFileHost : public JobFileHost {
public:
    explicit MainWindowJobFileHost(JobFileWindowResolver resolver) : resolver_(std::move(resolver)) {}

    JobFileWindow* activeJobWindow() override;
    std::vector<JobFileWindow*> jobWindows() override;
    JobFileWindow* openNewJobWindow() override;
    void discardJobWindow(JobFileWindow& window) override;
    bool isjustopened() const override;
    void setIsjustopened(bool on) override;
    bool buttonPressed(const QString& key) const override;
    void setButtonPressed(const QString& key, bool pressed) override;
    void setRecentFileCaption(int k, const QString& caption) override;
    void mnuSoilnail_Click() override;

    // The JobFileWindow of a job window's widget (made once per widget, dropped with it).
    JobFileWindow* windowOf(QWidget* jobWidget);
    // Has the closing of the job window in this MDI child handled by the job-file commands.
    void watchClosing(QWidget* subWindow);

private:
    JobFileWindowResolver resolver_;
    std::map<QWidget*, std::unique_ptr<JobFileWindow>> windows_;
    QObject guard_; // ends the clean-up connections when the host goes first
};

// Registers File > New, Open (and the recent files), Save, Save As and Delete in the command registry.
// Call once at start, before the main window loads.
void installJobFileCommands(JobFileWindowResolver resolver);
// Removes them again (tests).
void uninstallJobFileCommands();

// The program's job-file commands; null before installJobFileCommands.
JobFiles* jobFiles();
MainWindowJobFileHost* jobFileHost();

} // namespace dorvik::mainwindow
