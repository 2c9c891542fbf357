#include "mainwindow/jobfilecommands.h"

#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace dorvik::mainwindow {

namespace {

// The job-file commands own the program's locks and backups, so they are owned by the application
// object and go, in this order (the commands, then the host they work on), when its event loop ends:
// before main returns, never among the static objects destroyed after it.
struct Installed;
// A plain pointer: nothing is destroyed at exit that the destruction of another static could use.
Installed* theInstalled = nullptr;

struct Installed : QObject {
    std::unique_ptr<MainWindowJobFileHost> host;
    std::unique_ptr<JobFiles> files;
    ~Installed() override
    {
        if (theInstalled == this)
            theInstalled = nullptr;
        files.reset();
        host.reset();
    }
};

// Runs the job-file closing when an MDI child with a job window is asked to close; a cancelled
// closing keeps the child open (and, during the main window's shutdown, stops the shutdown).
class ClosingFilter : public QObject {
public:
    explicit ClosingFilter(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        auto* sub = qobject_cast<QMdiSubWindow*>(watched);
        MainWindowJobFileHost* host = jobFileHost();
        JobFiles* files = jobFiles();
        if (!sub || !host || !files)
            return false;
        if (busy_) {
            // Already asking about this window (a second close while its question is open).
            event->ignore();
            return true;
        }
        JobFileWindow* w = host->windowOf(sub->widget());
        if (!w)
            return false;
        busy_ = true;
        bool mayClose = true;
        try {
            mayClose = files->closeJobWindow(*w);
        } catch (const std::exception&) {
            mayClose = true;
        }
        busy_ = false;
        if (!mayClose) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    bool busy_ = false;
};

} // namespace

// --- host over frmMain ------------------------------------------------------------------------------------

JobFileWindow* MainWindowJobFileHost::windowOf(QWidget* jobWidget)
{
    if (!jobWidget || !resolver_)
        return nullptr;
    const auto it = windows_.find(jobWidget);
    if (it != windows_.end())
        return it->second.get();
    std::unique_ptr<JobFileWindow> w = resolver_(jobWidget);
    if (!w)
        return nullptr;
    JobFileWindow* raw = w.get();
    windows_[jobWidget] = std::move(w);
    QObject::connect(jobWidget, &QObject::destroyed, &guard_, [this, jobWidget] { windows_.erase(jobWidget); });
    return raw;
}

void MainWindowJobFileHost::watchClosing(QWidget* subWindow)
{
    static const char* const kWatched = "jobFileClosingWatched";
    if (!subWindow || subWindow->property(kWatched).toBool())
        return;
    subWindow->setProperty(kWatched, true);
    subWindow->installEventFilter(new ClosingFilter(subWindow));
}

JobFileWindow* MainWindowJobFileHost::activeJobWindow()
{
    frmMain* m = frmMain::instance();
    return m ? windowOf(m->ActiveForm()) : nullptr;
}

std::vector<JobFileWindow*> MainWindowJobFileHost::jobWindows()
{
    std::vector<JobFileWindow*> out;
    frmMain* m = frmMain::instance();
    if (!m)
        return out;
    for (QMdiSubWindow* sub : m->mdiArea()->subWindowList())
        if (JobFileWindow* w = windowOf(sub->widget()))
            out.push_back(w);
    return out;
}

JobFileWindow* MainWindowJobFileHost::openNewJobWindow()
{
    frmMain* m = frmMain::instance();
    if (!m)
        return nullptr;
    JobWindowPort* port = m->OpenNewJobWindow();
    if (!port || !port->widget())
        return nullptr;
    QMdiSubWindow* sub = m->subWindowOf(port->widget());
    watchClosing(sub);
    return windowOf(port->widget());
}

void MainWindowJobFileHost::discardJobWindow(JobFileWindow& window)
{
    frmMain* m = frmMain::instance();
    if (!m)
        return;
    for (auto& [widget, w] : windows_) {
        if (w.get() != &window)
            continue;
        // The window's settings controls are unbound by now, so its closing asks nothing.
        if (QMdiSubWindow* sub = m->subWindowOf(widget))
            sub->close();
        return;
    }
}

bool MainWindowJobFileHost::isjustopened() const
{
    frmMain* m = frmMain::instance();
    return m && m->isjustopened;
}

void MainWindowJobFileHost::setIsjustopened(bool on)
{
    if (frmMain* m = frmMain::instance())
        m->isjustopened = on;
}

bool MainWindowJobFileHost::buttonPressed(const QString& key) const
{
    frmMain* m = frmMain::instance();
    return m && m->buttonPressed(key);
}

void MainWindowJobFileHost::setButtonPressed(const QString& key, bool pressed)
{
    if (frmMain* m = frmMain::instance())
        m->setButtonPressed(key, pressed);
}

void MainWindowJobFileHost::setRecentFileCaption(int k, const QString& caption)
{
    if (frmMain* m = frmMain::instance())
        m->setRecentFileCaption(k, caption);
}

void MainWindowJobFileHost::mnuSoilnail_Click()
{
    frmMain* m = frmMain::instance();
    if (!m)
        return;
    if (QAction* a = m->menuItem(QStringLiteral("mnuSoilnail")))
        a->trigger();
}

// --- registration -------------------------------------------------------------------------------------------

void installJobFileCommands(JobFileWindowResolver resolver)
{
    delete theInstalled;
    theInstalled = new Installed;
    Installed& i = *theInstalled;
    if (QCoreApplication* app = QCoreApplication::instance()) {
        i.setParent(app);
        QObject::connect(app, &QCoreApplication::aboutToQuit, &i, [] { uninstallJobFileCommands(); });
    }
    i.host = std::make_unique<MainWindowJobFileHost>(std::move(resolver));
    i.files = std::make_unique<JobFiles>(*i.host);
    JobFiles* files = i.files.get();
    CommandRegistry& r = commandRegistry();
    r.setText(cmd::OpenJob, [files](const QString& target) { files->OpenJob(target); });
    r.set(cmd::FileNew, [files] { files->mnuFileNew_Click(); });
    r.set(cmd::FileSave, [files] { files->mnuFileSave_Click(); });
    r.set(cmd::FileSaveAs, [files] { files->mnuFileSaveAs_Click(); });
    r.set(cmd::FileDelete, [files] { files->mnuFileDelete_Click(); });
}

void uninstallJobFileCommands()
{
    CommandRegistry& r = commandRegistry();
    for (const QString& name : {cmd::OpenJob, cmd::FileNew, cmd::FileSave, cmd::FileSaveAs, cmd::FileDelete})
        r.remove(name);
    delete theInstalled;
    theInstalled = nullptr;
}

JobFiles* jobFiles()
{
    return theInstalled ? theInstalled->files.get() : nullptr;
}

MainWindowJobFileHost* jobFileHost()
{
    return theInstalled ? theInstalled->host.get() : nullptr;
}

} // namespace dorvik::mainwindow
