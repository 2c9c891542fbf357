/*
 * Builds the main window and carries each menu choice and toolbar click to the code that does the
 * work. Clicks run a routine of frmMain or a command looked up by name in the command registry,
 * inside a guard that takes its scope from the active job. ports_ links each MDI child to the
 * JobWindowPort through which the routines reach the job, and drops the link when the child is
 * destroyed. MDIForm_Load places the window and opens the first job. closeEvent closes the jobs
 * one by one, stores the placement and then closes the other windows.
 */
#include "mainwindow/frmmain.h"

#include "data/programfolder.h"
#include "engine/module1.h"
#include "graphic/redraworder.h"
#include "mainwindow/placement.h"
#include "mainwindow/shared.h"
#include "mainwindow/toolbaricons.h"
#include "mainwindow/viewrules.h"
#include "platform/services.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <exception>

namespace dorvik::mainwindow {

namespace {
// The QPointer turns null by itself when the window is destroyed. The destructor clears it earlier
// still, before the base classes are taken down.
QPointer<frmMain>& theInstance()
{
    static QPointer<frmMain> p;
    return p;
}

// Until a factory is set this holds an empty function, and OpenNewJobWindow then returns null.
frmMain::JobWindowFactory& factoryStore()
{
    static frmMain::JobWindowFactory f;
    return f;
}

const QString kTitle = QStringLiteral("Quorlex");
} // namespace

// The registry comes into being at its first use, so a subsystem can register from a static
// initialiser, whatever the order in which the program's files are initialised.
CommandRegistry& commandRegistry()
{
    static CommandRegistry registry;
    return registry;
}

// Null before a main window is constructed and again after its destructor has run, so callers have
// to test the result.
frmMain* frmMain::instance()
{
    return theInstance().data();
}

void frmMain::setJobWindowFactory(JobWindowFactory factory)
{
    factoryStore() = std::move(factory);
}

const frmMain::JobWindowFactory& frmMain::jobWindowFactory()
{
    return factoryStore();
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    // Set first, so that code called during the rest of the construction already finds the window.
    // A second main window would take the place over.
    theInstance() = this;

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    // The literal on the right holds blue, green and red from its high byte to its low one: 49 is
    // blue, B6 green and DA red. QColor takes them in the opposite order.
    mdi_->setBackground(QColor(0xDA, 0xB6, 0x49)); // &H0049B6DA&
    // A job window larger than the client area is scrolled into view, not cut off.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    // The job window keeps being the active one while a modeless dialog has the focus: the current
    // child, not the active one, is what the commands take.
    // Also while the window goes: no job is asked for its scope before a port is found.
    data::connectGuarded(mdi_, &QMdiArea::subWindowActivated, this, data::partsGuarded({}), [this](QMdiSubWindow* w) {
        if (!w && mdi_->subWindowList().isEmpty())
            setStatusPanel1(QString()); // the last job window closed
        // A null window means only that the area lost its active child. Coming back to the same
        // job must not run its activation again, so the last one is remembered.
        if (!w || w == lastActivated_)
            return;
        lastActivated_ = w;
        const auto it = ports_.find(w);
        // A child without a port is passed over, which is why OpenNewJobWindow enters the port
        // before it shows the child.
        if (it != ports_.end() && it->second)
            guarded([port = it->second.get()] { port->activated(); });
    });

    // The start-up picture covers the client area until the timer hides it.
    splash_ = new QLabel(mdi_);
    splash_->setObjectName(QStringLiteral("IMGSPLASHLOGO"));
    splash_->setScaledContents(true);
    splash_->setPixmap(startupPicture(QSize(760, 800)));
    splash_->setGeometry(mdi_->rect());
    splash_->raise();
    // The filter resizes splash_ along with the area, so it is installed only after the label
    // exists.
    mdi_->installEventFilter(this);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(3000);
    // It fires once. The countdown is started in MDIForm_Load, not here.
    timer_->setSingleShot(true);
    data::connectGuarded(timer_, &QTimer::timeout, this, jobGuard(false), [this] { Timer1_Timer(); });

    buildMenus();
    buildToolbar();

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    statusPanel1_ = new QLabel(QStringLiteral("Status"), bar);
    statusPanel1_->setObjectName(QStringLiteral("Panel1"));
    bar->addWidget(statusPanel1_, 1);
    setStatusBar(bar);
}

frmMain::~frmMain()
{
    // The MDI area deletes its children after this object is half gone: stop listening to them first,
    // and let the ports go before their widgets. Closed job windows waiting for deletion are no longer
    // in the area's list but are still its children (Exit closes every job window, then the program
    // ends before they are deleted).
    disconnect(mdi_, nullptr, this, nullptr);
    for (QMdiSubWindow* sub : mdi_->findChildren<QMdiSubWindow*>())
        disconnect(sub, nullptr, this, nullptr);
    // Erasing the entries destroys the ports while the job widgets still exist. With the signals
    // cut above, forgetSubWindow no longer runs for these children.
    ports_.clear();
    // A newer main window may have taken the place over, and its entry must stay.
    if (theInstance() == this)
        theInstance() = nullptr;
}

// --- menus ---------------------------------------------------------------------------------------

QAction* frmMain::addItem(QMenu* menu, const QString& name, const QString& caption,
                          std::function<void()> routine, bool checkable)
{
    auto* a = menu->addAction(caption);
    a->setObjectName(name);
    if (checkable)
        a->setCheckable(true);
    // Names have to be unique: a second item with the same name would replace the first in every
    // lookup. An item with an empty name cannot be looked up.
    if (!name.isEmpty())
        items_[name] = a;
    if (routine) {
        // Everything in the File menu works on job files as a whole (new, open, save, print, exit).
        const bool fileCommand = menu->objectName() == QLatin1String("mnuFile");
        data::connectGuarded(a, &QAction::triggered, this, jobGuard(fileCommand),
                             [a, routine = std::move(routine)](bool checked) {
                                 // A check mark changes only where the routine says so: undo the
                                 // automatic toggle first.
                                 if (a->isCheckable())
                                     a->setChecked(!checked);
                                 // The routine sees the mark as it was before the click. One such
                                 // as mnuviewgridlines_Click flips it itself, and with Qt's own
                                 // toggle left in place the mark would end where it began.
                                 // setChecked does not emit triggered, so undoing the toggle
                                 // starts no second run.
                                 routine();
                             });
    }
    return a;
}

void frmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    auto emptyItem = [](QMenu* m) { m->addAction(QString()); };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    // The name has to be set before the first addItem, which recognises the file commands by the
    // name of their menu.
    file->setObjectName(QStringLiteral("mnuFile"));
    addItem(file, "mnuFileNew", "&New", [this] { runCommand(cmd::FileNew); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    addItem(file, "mnufileopen", "&Open...", [this] { mnufileopen_Click(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    addItem(file, "mnuFileClose", "&Close", [this] { mnuFileClose_Click(); });
    file->addSeparator();
    addItem(file, "mnuFileSave", "&Save", [this] { runCommand(cmd::FileSave); });
    addItem(file, "mnuFileSaveAs", "Save &As...", [this] { runCommand(cmd::FileSaveAs); });
    addItem(file, "mnuFileDelete", "Delete ...", [this] { runCommand(cmd::FileDelete); });
    file->addSeparator();
    addItem(file, "mnuCustomize", "Customize", [this] { mnuCustomize_Click(); });
    addItem(file, "mnuFilePageSetup", "Page Set&up...", [this] { runCommand(cmd::FilePageSetup); });
    addItem(file, "mnuFilePrint", "&Print Tables", [this] { runCommand(cmd::FilePrint); });
    addItem(file, "mnuFilePrintForm", "Print Screen", [this] { runCommand(cmd::FilePrintForm); });
    addItem(file, "mnuFilePrintGraph", "Print &Graph", [this] { runCommand(cmd::FilePrintGraph); });
    addItem(file, "mnuFilePrintMultiGraph", "Print Multi-Graph",
            [this] { runCommand(cmd::FilePrintMultiGraph); });
    addItem(file, "mnufilePreview", "Summary Pre&view", [this] { runCommand(cmd::FilePreview); });
    file->addSeparator();
    // The four slots start without a caption and do nothing when chosen until setRecentFileCaption
    // fills them. The number is captured by value, so each item keeps its own.
    for (int n = 1; n <= 4; ++n)
        addItem(file, QStringLiteral("mnufileopen%1").arg(n), QString(), [this, n] { mnufileopenRecent_Click(n); });
    emptyItem(file);
    file->addSeparator()->setVisible(false);
    addItem(file, "mnuFileExit", "E&xit", [this] { mnuFileExit_Click(); });

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    addItem(view, "mnuZoom", "&Zoom", [this] { mnuzoom_click(); });
    addItem(view, "MnuShowProfile", "&Profile", [this] { runCommand(cmd::ShowProfile); });
    addItem(view, "MnuViewTable", "&Table", [this] { runCommand(cmd::ViewTable); });
    // Setting the mark in code emits toggled but not triggered, so building the menu does not run
    // the command.
    addItem(view, "MnuViewGraph", "&Graph", [this] { runCommand(cmd::ViewGraph); }, true)->setChecked(true);
    addItem(view, "MnuViewGraphall", "Multi-Graph", [this] { runCommand(cmd::ViewGraphall); }, true);
    addItem(view, "mnuviewOutputGrid", "Output Grid &Lines", [this] { mnuviewOutputGrid_Click(); }, true);
    addItem(view, "mnuviewgridlines", "Soil Grid Lines", [this] { mnuviewgridlines_Click(); }, true);
    addItem(view, "MnuViewMetric", "&Metric", [this] { MnuViewMetric_Click(); }, true);
    emptyItem(view);
    // The mark starts set because the routine derives the toolbar's visibility from it. If it
    // started clear, the first choice would show a toolbar that is already in view.
    addItem(view, "mnuViewToolbar", "Toolbar", [this] { mnuViewToolbar_Click(); }, true)->setChecked(true);
    addItem(view, "mnuViewStatusBar", "Status Bar", [this] { mnuViewStatusBar_Click(); }, true)->setChecked(true);
    view->addSeparator();
    addItem(view, "mnuViewRefresh", "&Refresh", [this] { mnuViewRefresh_Click(); });

    QMenu* apps = bar->addMenu(QStringLiteral("&Applications"));
    apps->setObjectName(QStringLiteral("mnuApplications"));
    addItem(apps, "mnuFileProperties", "&Info", [this] { mnuFileProperties_Click(); });
    addItem(apps, "MnuAnchorFamily", "&Product Series", [this] { MnuAnchorFamily_Click(); });
    // The four type keys here are the same texts as the toolbar keys that tbToolBar_ButtonClick
    // passes on, so both routes end in the same command with the same argument.
    addItem(apps, "mnucompression", "&Compression", [this] { runCommand(cmd::SetAnchorType, "compression"); });
    addItem(apps, "mnuTension", "&Tension", [this] { runCommand(cmd::SetAnchorType, "tension"); });
    addItem(apps, "mnuTieback", "&Tieback", [this] { runCommand(cmd::SetAnchorType, "tieback"); });
    addItem(apps, "mnuSoilnail", "&Kestrane", [this] { runCommand(cmd::SetAnchorType, "soilnail"); });
    emptyItem(apps);
    addItem(apps, "MnuRun2", "&Calculate", [this] { MnuRun2_click(); });
    addItem(apps, "MnuShotgun", "&Shotgun", [this] { MnuShotgun_Click(); }, true);
    addItem(apps, "MnuUserLoad", "&User Load", [this] { MnuUserLoad_Click(); }, true);

    QMenu* window = bar->addMenu(QStringLiteral("&Window"));
    window->setObjectName(QStringLiteral("mnuWindow"));
    addItem(window, "mnuWindowCascade", "&Cascade", [this] { mnuWindowCascade_Click(); });
    addItem(window, "mnuWindowTileHorizontal", "Tile &Horizontal", [this] { mnuWindowTileHorizontal_Click(); });
    addItem(window, "mnuWindowTileVertical", "Tile &Vertical", [this] { mnuWindowTileVertical_Click(); });

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addItem(help, "mnuHelpContents", "&Contents", [this] { mnuHelpContents_Click(); });
    addItem(help, "mnuHelpSearchForHelpOn", "&Search For Help On...", [this] { mnuHelpSearchForHelpOn_Click(); });
    help->addSeparator();
    addItem(help, "mnuviewwebbrowser(1)", webAddress(1), [this] { mnuviewwebbrowser_Click(1); });
    addItem(help, "mnuviewwebbrowser(2)", webAddress(2), [this] { mnuviewwebbrowser_Click(2); });
    // The item stays hidden until showMNUVIEWOPTIONS is called.
    addItem(help, "MNUVIEWOPTIONS", "PLATE OPTIONS", [this] { MNUVIEWOPTIONS_Click(); })->setVisible(false);
    addItem(help, "mnuHelpAbout", "&About ", [this] { mnuHelpAbout_Click(); });

    menus_ = {file, view, apps, window, help};
}

// Returns null for an unknown name. Routines such as mnuViewToolbar_Click use the result without a
// test, so renaming an item in buildMenus means changing them too.
QAction* frmMain::menuItem(const QString& name) const
{
    const auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

QStringList frmMain::menuItemNames() const
{
    QStringList names;
    for (const auto& [name, action] : items_)
        names << name;
    return names;
}

bool frmMain::isChecked(const QString& name) const
{
    const QAction* a = menuItem(name);
    return a && a->isChecked();
}

// Change the User Load mark through this method, not on the action itself, or the open jobs keep
// the old value. A job opened later gets the mark from OpenNewJobWindow.
void frmMain::setChecked(const QString& name, bool on)
{
    if (QAction* a = menuItem(name))
        a->setChecked(on);
    // The ratings read the User Load mark from the job they rate, in every open job.
    if (name == QLatin1String("MnuUserLoad"))
        for (JobWindowPort* job : jobWindows())
            job->setUserLoadInUse(on);
}

// --- toolbar -------------------------------------------------------------------------------------

void frmMain::buildToolbar()
{
    toolbar_ = addToolBar(QStringLiteral("tbToolBar"));
    toolbar_->setObjectName(QStringLiteral("tbToolBar"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(24, 24));
    toolbar_->installEventFilter(this);

    struct Row {
        const char* caption;
        const char* key;
        const char* tip;
        bool check;
        const char* flag;
    };
    // A row without a key becomes a separator and still takes up a position.
    static const Row rows[] = {
        {"Info", "File Properties", "File Properties", false, "showinfoicon"},
        {"Calc/Print", "Print", "Calculate / Print", false, "showprinticon"},
        {"Zoom", "Zoom", "Zoom", false, "showzoomicon"},
        {nullptr, nullptr, nullptr, false, nullptr},
        {nullptr, nullptr, nullptr, false, nullptr},
        {"Compress", "compression", "Convert to compression pile", true, "showcompressicon"},
        {"Tension", "tension", "Convert to Tension Anchor", true, "showtensionicon"},
        {"Tieback", "tieback", "Convert to Tieback", true, "showtiebackicon"},
        {"Kestrane", "soilnail", "Convert to Kestrane", true, "showsoilnailicon"},
        {nullptr, nullptr, nullptr, false, nullptr},
        {nullptr, nullptr, nullptr, false, nullptr},
        {"Series", "Anchor Family", "Choose product series", false, "showfamilyicon"},
        {"Profile", "Profile", "Input soil profile ", false, "showprofileicon"},
        {"Calculate", "Execute", "Calculate", false, "showrunicon"},
        {"Table", "showtable", "Show Graph / Chart", false, "showtableicon"},
        {"Shotgun", "shotgun", "provide depth / capacity charts", false, "showshotgunicon"},
        {"New File", "filenew", "Creates a new file", false, "showfilenewicon"},
        {"Open File", "fileopen", "Opens existing file", false, "showopenicon"},
        {"Save File", "filesave", "Saves current file", false, "showsaveicon"},
        {"Save As", "filesaveas", "Saves current file under different file name", false, "showsaveasicon"},
        {"Calc/View", "preview", "Calculate / print preview", false, "showpreviewicon"},
        {"Friction", "friction", "select product series and friction properties", false, "showfrictionicon"},
        {"Userload", "userload", "displays available configurations for an input load", false, "showuserloadicon"},
        {"Customize", "customize", "customize user options", false, "showcustomicon"},
    };
    int index = 0;
    for (const Row& r : rows) {
        ToolbarEntry e;
        // Positions count from 1 and include the separators. That puts "shotgun" at 16 and
        // "filenew" at 17, and OpenNewJobWindow relies on it with its limit of 16. Inserting or
        // moving a row shifts that limit.
        e.index = ++index;
        if (!r.key) {
            e.action = toolbar_->addSeparator();
        } else {
            e.key = QString::fromLatin1(r.key);
            e.caption = QString::fromLatin1(r.caption);
            e.tip = QString::fromLatin1(r.tip);
            e.check = r.check;
            e.userFlag = QString::fromLatin1(r.flag);
            e.action = toolbar_->addAction(toolbarIcon(e.key), e.caption);
            e.action->setObjectName(e.key);
            e.action->setData(e.key);
            e.action->setToolTip(e.tip);
            // Every button can show a pressed state set by code ("Profile" and "showtable" show the
            // grids); only a check button toggles it itself, before the click is handled.
            e.action->setCheckable(true);
            // These buttons do the work of File menu items, so their clicks get the same
            // file-command guard as those items.
            static const QStringList fileKeys{"fileopen", "filenew", "filesave", "filesaveas", "Print", "preview"};
            data::connectGuarded(e.action, &QAction::triggered, this, jobGuard(fileKeys.contains(e.key)),
                                 [this, a = e.action, check = e.check, key = e.key](bool on) {
                                     // Qt has already toggled the button when this runs. For a
                                     // plain button the old state is put back, so only code
                                     // changes its pressed look.
                                     if (!check)
                                         a->setChecked(!on);
                                     tbToolBar_ButtonClick(key);
                                 });
        }
        toolbarEntries_.push_back(e);
    }
}

// Separators are skipped, and an unknown key gives null, which the setters below take as nothing
// to do.
QAction* frmMain::toolbarButton(const QString& key) const
{
    for (const ToolbarEntry& e : toolbarEntries_)
        if (!e.isSeparator() && e.key == key)
            return e.action;
    return nullptr;
}

QStatusBar* frmMain::sbStatusBar() const
{
    return statusBar();
}

void frmMain::setStatusPanel1(const QString& text)
{
    statusPanel1_->setText(text);
}

QString frmMain::statusPanel1() const
{
    return statusPanel1_->text();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == toolbar_ && event->type() == QEvent::MouseButtonDblClick) {
        // An event filter is not reached through a guarded connection, so the call brings its own
        // guard.
        guarded([this] { tbToolBar_DblClick(); });
        return true;
    }
    if (watched == mdi_ && event->type() == QEvent::Resize)
        splash_->setGeometry(mdi_->rect());
    // The resize is passed on rather than consumed, because the MDI area still has to handle it.
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::showMNUVIEWOPTIONS()
{
    menuItem(QStringLiteral("MNUVIEWOPTIONS"))->setVisible(true);
}

bool frmMain::MNUVIEWOPTIONSVisible() const
{
    return menuItem(QStringLiteral("MNUVIEWOPTIONS"))->isVisible();
}

// The lookup covers items made by addItem only. The name of a whole menu, such as "mnuFile", finds
// nothing and changes nothing.
void frmMain::setMenuEnabled(const QString& menuName, bool enabled)
{
    if (QAction* a = menuItem(menuName))
        a->setEnabled(enabled);
}

// k runs from 1 to 4, and any other number is ignored. The caption is also the path that
// mnufileopenRecent_Click opens, so it has to be the complete path and not a shortened one.
void frmMain::setRecentFileCaption(int k, const QString& caption)
{
    if (QAction* a = menuItem(QStringLiteral("mnufileopen%1").arg(k)))
        a->setText(caption);
}

void frmMain::setButtonVisible(const QString& key, bool visible)
{
    if (QAction* a = toolbarButton(key))
        a->setVisible(visible);
}

// This changes the look only: setChecked emits no triggered signal, so a type button can be
// pressed from code without running the type switch again.
void frmMain::setButtonPressed(const QString& key, bool pressed)
{
    if (QAction* a = toolbarButton(key))
        a->setChecked(pressed);
}

bool frmMain::buttonPressed(const QString& key) const
{
    const QAction* a = toolbarButton(key);
    return a && a->isChecked();
}

void frmMain::setButtonEnabled(const QString& key, bool enabled)
{
    if (QAction* a = toolbarButton(key))
        a->setEnabled(enabled);
}

// --- job windows ---------------------------------------------------------------------------------

QMdiSubWindow* frmMain::activeSubWindow() const
{
    return mdi_->currentSubWindow();
}

// Null when no job window is current or the current child has no port. The port belongs to ports_
// and goes when its child is destroyed, so do not keep the pointer beyond that.
JobWindowPort* frmMain::activeJob() const
{
    QMdiSubWindow* w = mdi_->currentSubWindow();
    if (!w)
        return nullptr;
    const auto it = ports_.find(w);
    return it == ports_.end() ? nullptr : it->second.get();
}

QWidget* frmMain::ActiveForm() const
{
    QMdiSubWindow* w = mdi_->currentSubWindow();
    return w ? w->widget() : nullptr;
}

// Children without a port are left out, so the result can be shorter than the area's own list.
std::vector<JobWindowPort*> frmMain::jobWindows() const
{
    std::vector<JobWindowPort*> out;
    for (QMdiSubWindow* w : mdi_->subWindowList()) {
        const auto it = ports_.find(w);
        if (it != ports_.end())
            out.push_back(it->second.get());
    }
    return out;
}

JobWindowPort* frmMain::portOf(const QWidget* jobWidget) const
{
    for (const auto& [w, port] : ports_)
        if (port && port->widget() == jobWidget)
            return port.get();
    return nullptr;
}

QMdiSubWindow* frmMain::subWindowOf(const QWidget* jobWidget) const
{
    for (QMdiSubWindow* w : mdi_->subWindowList())
        if (w->widget() == jobWidget)
            return w;
    return nullptr;
}

// The argument comes from the destroyed signal, when the object is no longer a complete
// QMdiSubWindow. It serves only as a key and must not be used as a window.
void frmMain::forgetSubWindow(QObject* subWindow)
{
    ports_.erase(subWindow);
    // The status bar describes the active job's current anchor: with no job left it says nothing.
    if (ports_.empty())
        setStatusPanel1(QString());
}

JobWindowPort* frmMain::OpenNewJobWindow()
{
    // The buttons up to "shotgun" are enabled before the factory is tried, so this happens even
    // when no job window results.
    for (const ToolbarEntry& e : toolbarEntries_)
        if (e.index <= 16)
            e.action->setEnabled(true);
    if (!jobWindowFactory())
        return nullptr;
    std::unique_ptr<JobWindowPort> port = jobWindowFactory()();
    // Returning here also destroys a port that came without a widget, as the unique_ptr still owns
    // it.
    if (!port || !port->widget())
        return nullptr;
    // In a client area of 1200 by 800, a job window that has not sized itself is given 900 by 600.
    QWidget* w = port->widget();
    // A job window that sized itself keeps its size; otherwise it takes most of the client area.
    const QSize wanted = w->testAttribute(Qt::WA_Resized) ? w->size() : mdi_->viewport()->size() * 3 / 4;
    // While the active child is maximized the area maximizes a new one as well: it is given its own
    // size first and maximized after, so that Restore gives that size back.
    const QMdiSubWindow* active = mdi_->currentSubWindow();
    // Read before the new child is added and shown, since showing it makes it the current one.
    const bool maximized = active && active->isMaximized();
    QMdiSubWindow* sub = mdi_->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    JobWindowPort* raw = port.get();
    // The port is entered before the child is shown. Showing activates the child, and the
    // activation handler remembers it even when it finds no port, so a later entry would miss its
    // first activation.
    ports_[sub] = std::move(port);
    data::connectGuarded(sub, &QObject::destroyed, this, data::partsGuarded({}), [this](QObject* o) { forgetSubWindow(o); });
    sub->show();
    if (sub->isMaximized())
        sub->showNormal();
    // The wanted size is that of the job widget, so the frame is added to it. If the child is 8
    // wider and 30 higher than its widget, 900 by 600 becomes 908 by 630.
    if (!wanted.isEmpty())
        sub->resize(wanted + (sub->size() - w->size()));
    // A child is placed with its top-left corner in view, where the job's name, its input boxes and
    // the soil column are. Before the main window is shown its client area has no size to place a
    // child in (the start-up job is opened then): that child goes to the top-left corner.
    if (!mdi_->isVisible())
        sub->move(0, 0);
    else
        sub->setGeometry(keepOnScreen(sub->geometry(), {mdi_->viewport()->rect()}));
    mdi_->setActiveSubWindow(sub);
    if (maximized && !sub->isMaximized())
        sub->showMaximized();
    // The new child was stacked above the start-up picture, which has to cover the area until its
    // timer ends.
    splash_->raise();
    raw->setTag(QStringLiteral("Dorvik-01"));
    // setChecked reaches only the jobs open at that moment, so a new one is given the present User
    // Load mark here.
    raw->setUserLoadInUse(MnuUserLoad());
    // The pointer is only lent to the caller, as ports_ keeps the ownership.
    return raw;
}

// Asks every top-level window except the ones named CURRENTFORM to close. Popups and tool tips are
// passed over. A window may refuse in its own close event, and the result is not looked at here.
void frmMain::DieAloneandNameless(const QString& CURRENTFORM)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w->objectName() == CURRENTFORM)
            continue;
        if (w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            w->close();
    }
}

// --- load, timer, closing ------------------------------------------------------------------------

void frmMain::MDIForm_Load()
{
    // The countdown starts before the first job is opened, but the timeout is delivered only once
    // an event loop runs, be it the program's own or that of a dialog.
    timer_->start();
    const Placement p = PlacementStore::read();
    QList<QRect> screens;
    for (QScreen* s : QGuiApplication::screens())
        screens << s->availableGeometry();
    // The screens may have changed since the placement was stored, so it is checked against the
    // ones present now. availableGeometry leaves out space taken by task bars.
    setGeometry(keepOnScreen(placementToPixels(p), screens));
    shared().programpath = data::programFolder();
    setWindowTitle(QStringLiteral("DORVIK Civil Construction --  Quorlex v2.0  ") + shared().programpath);
    isjustopened = true;
    usesummaryreport = 1;
    // The two values above are set before this call, so the open routine already finds them.
    mnufileopen_Click();
}

void frmMain::Timer1_Timer()
{
    // OpenNewJobWindow goes on raising the picture for later jobs. That is harmless, as raising a
    // hidden widget does not show it.
    splash_->hide();
    timer_->stop();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Every job window closes in turn first, each as the active one so that its closing questions
    // concern itself; one that stays open stops the exit there.
    const auto subs = mdi_->subWindowList();
    for (QMdiSubWindow* sub : subs) {
        // Activating a child runs its job's activation code. Should the child be destroyed by
        // that, the QPointer is null and the loop goes on to the next one.
        QPointer<QMdiSubWindow> guard(sub);
        mdi_->setActiveSubWindow(sub);
        if (guard && !sub->close()) {
            // The jobs closed before this one stay closed. Only the exit itself is called off, and
            // no placement is written.
            event->ignore();
            return;
        }
    }
    // A minimised window has no useful placement to store, so the one written earlier is kept.
    if (!isMinimized())
        PlacementStore::write(pixelsToPlacement(geometry()));
    event->accept();
    // Dialogs and other windows still open would keep the program running. This window is left out
    // by its name, because it is already closing.
    DieAloneandNameless(objectName());
}

// --- dispatcher ----------------------------------------------------------------------------------

data::WindowGuard frmMain::jobGuard(bool jobFileCommand)
{
    // The returned guard looks up the active job each time a routine runs. A guard made while the
    // menus are built therefore follows whichever job is current at the click.
    return [this, jobFileCommand](const std::function<void()>& routine) { guarded(routine, jobFileCommand); };
}

bool frmMain::guarded(const std::function<void()>& routine, bool jobFileCommand)
{
    // With no job open the routine runs under this default scope.
    data::GuardScope scope;
    if (JobWindowPort* job = activeJob()) {
        scope = job->guardScope();
        // File commands deal with the job's file as a whole, so they run without the job's
        // connection in their scope.
        if (jobFileCommand)
            scope.connection.reset();
    }
    return data::guardEvent(routine, scope);
}

void frmMain::runCommand(const QString& name)
{
    // The result is dropped: a name that no subsystem has registered simply does nothing.
    commandRegistry().run(name);
}

void frmMain::runCommand(const QString& name, const QString& argument)
{
    commandRegistry().run(name, argument);
}

void frmMain::tbToolBar_ButtonClick(const QString& key)
{
    // The type keys, opening, a new file and customizing are handled before the test for an active
    // job, so they go through with no job open.
    if (key == "compression" || key == "tension" || key == "tieback" || key == "soilnail") {
        runCommand(cmd::SetAnchorType, key);
        return;
    }
    if (key == "fileopen") {
        mnufileopen_Click();
        return;
    }
    if (key == "filenew") {
        runCommand(cmd::FileNew);
        return;
    }
    if (key == "customize") {
        mnuCustomize_Click();
        return;
    }
    // Everything below works on the current job. A key that matches no branch is ignored.
    if (!activeJob())
        return;
    if (key == "Zoom")
        mnuzoom_click();
    else if (key == "Print")
        runCommand(cmd::FilePrint);
    else if (key == "showtable")
        runCommand(cmd::ViewTable);
    else if (key == "Profile")
        runCommand(cmd::ShowProfile);
    else if (key == "File Properties")
        mnuFileProperties_Click();
    else if (key == "Anchor Family")
        MnuAnchorFamily_Click();
    else if (key == "Execute")
        MnuRun2_click();
    else if (key == "shotgun")
        MnuShotgun_Click();
    else if (key == "preview")
        runCommand(cmd::FilePreview);
    else if (key == "filesaveas")
        runCommand(cmd::FileSaveAs);
    else if (key == "userload")
        MnuUserLoad_Click();
    else if (key == "filesave")
        runCommand(cmd::FileSave);
    else if (key == "friction")
        friction_Click();
}

void frmMain::tbToolBar_DblClick()
{
    // Unlike mnuCustomize_Click, which shows the same window, the double click needs an open job.
    if (activeJob())
        runCommand(cmd::ShowUserOptions);
}

// --- File ----------------------------------------------------------------------------------------

void frmMain::mnufileopen_Click()
{
    runCommand(cmd::OpenJob, QStringLiteral("open"));
}

void frmMain::mnufileopenRecent_Click(int n)
{
    const QAction* a = menuItem(QStringLiteral("mnufileopen%1").arg(n));
    // An empty caption marks a slot that holds no file.
    if (!a || a->text().isEmpty())
        return;
    runCommand(cmd::OpenJob, a->text());
}

void frmMain::mnuFileClose_Click()
{
    // The job window can still refuse to close. Once closed it deletes itself, and forgetSubWindow
    // then drops its port.
    if (QMdiSubWindow* sub = activeSubWindow())
        sub->close();
}

void frmMain::mnuFileExit_Click()
{
    // The closing questions, the stored placement and the other windows are all dealt with in
    // closeEvent.
    close();
}

void frmMain::mnuCustomize_Click()
{
    runCommand(cmd::ShowUserOptions);
}

// --- View ----------------------------------------------------------------------------------------

void frmMain::fullRedraw(JobWindowPort& job)
{
    // The order of the redraw steps is laid down in fullRedrawInOrder, and only the clearing step
    // is supplied from here.
    graphic::fullRedrawInOrder(job, [&] { job.clearPicture(); });
}

void frmMain::mnuzoom_click()
{
    JobWindowPort* job = activeJob();
    if (!job)
        return;
    const bool metric = isMetricJob(job->jobInfoField(QStringLiteral("units")));
    const float f = zoomFactor(job->factor(), metric);
    // The new factor is stored before the redraw at the end, so the picture is drawn with the same
    // factor from which the window height is worked out.
    job->setFactor(f);
    const double h = zoomHeight(f, engine::depthShownWithinLimits(job->jobInfoField(QStringLiteral("depthshown")), metric),
                                job->graphicTop());
    if (QMdiSubWindow* sub = subWindowOf(job->widget())) {
        // A maximised or minimised window cannot take a height: bring it back to normal size first.
        if (sub->isMaximized() || sub->isMinimized())
            sub->showNormal();
        // Only the height follows the zoom; the width stays as the user left it.
        sub->resize(sub->width(), twipsToPixels(h));
    }
    fullRedraw(*job);
}

void frmMain::mnuViewRefresh_Click()
{
    if (JobWindowPort* job = activeJob())
        fullRedraw(*job);
}

void frmMain::MnuViewMetric_Click()
{
    JobWindowPort* job = activeJob();
    if (!job)
        return;
    QAction* mark = menuItem(QStringLiteral("MnuViewMetric"));
    mark->setChecked(!mark->isChecked());
    job->setLblMetric(isMetricJob(job->jobInfoField(QStringLiteral("units"))) ? QStringLiteral("Metric")
                                                                            : QStringLiteral("US units"));
    fullRedraw(*job);
    job->pleaserun(true);
}

void frmMain::mnuviewOutputGrid_Click()
{
    QAction* mark = menuItem(QStringLiteral("mnuviewOutputGrid"));
    mark->setChecked(!mark->isChecked());
    // The mark flips even with no job open, and only the drawing needs one. It changes before
    // DrawGridlines is called, so the new state is already in place.
    if (JobWindowPort* job = activeJob())
        job->DrawGridlines();
}

void frmMain::mnuviewgridlines_Click()
{
    QAction* mark = menuItem(QStringLiteral("mnuviewgridlines"));
    mark->setChecked(!mark->isChecked());
    if (JobWindowPort* job = activeJob())
        job->DrawGridlines();
}

void frmMain::mnuViewToolbar_Click()
{
    QAction* mark = menuItem(QStringLiteral("mnuViewToolbar"));
    mark->setChecked(!mark->isChecked());
    // The visibility is taken from the mark rather than toggled on its own, so the two cannot
    // drift apart.
    toolbar_->setVisible(mark->isChecked());
}

void frmMain::mnuViewStatusBar_Click()
{
    QAction* mark = menuItem(QStringLiteral("mnuViewStatusBar"));
    mark->setChecked(!mark->isChecked());
    statusBar()->setVisible(mark->isChecked());
}

// --- Applications --------------------------------------------------------------------------------

void frmMain::mnuFileProperties_Click()
{
    JobWindowPort* job = activeJob();
    if (!job)
        return;
    // The dialog command takes no argument, so the job's tag is left in the shared state before it
    // runs.
    shared().jobdatabasename = job->tag();
    // JobInfo is committed first, so the dialog does not open while entries are still pending.
    job->commitJobInfo();
    runCommand(cmd::ShowProperties);
}

void frmMain::showSoilEditor(const QString& jobdatabasename)
{
    shared().jobdatabasename = jobdatabasename;
    runCommand(cmd::ShowSoilEdit);
}

void frmMain::MnuAnchorFamily_Click()
{
    JobWindowPort* job = activeJob();
    if (!job)
        return;
    // This is called as soon as the dialog is asked for, whatever the user then picks in it.
    job->pleaserun(true);
    runCommand(cmd::ShowConfigure);
}

void frmMain::MnuRun2_click()
{
    setChecked(QStringLiteral("MnuViewGraphall"), false);
    runCommand(cmd::Run, QStringLiteral("ALL"));
}

void frmMain::MnuShotgun_Click()
{
    if (!activeJob())
        return;
    setChecked(QStringLiteral("MnuShotgun"), true);
    // The Shotgun and User Load marks exclude each other. Going through setChecked also tells
    // every open job that User Load is off.
    setChecked(QStringLiteral("MnuUserLoad"), false);
    runCommand(cmd::ShowShotgun);
}

void frmMain::MnuUserLoad_Click()
{
    if (!activeJob())
        return;
    setChecked(QStringLiteral("MnuShotgun"), false);
    setChecked(QStringLiteral("MnuUserLoad"), true);
    runCommand(cmd::ShowUserLoad);
}

void frmMain::friction_Click()
{
    JobWindowPort* job = activeJob();
    if (!job)
        return;
    // The field is written before the series dialog opens, and MnuAnchorFamily_Click then does the
    // rest for the same active job.
    job->setAnchorField(QStringLiteral("calculate"), Value(2));
    MnuAnchorFamily_Click();
}

// --- Window --------------------------------------------------------------------------------------

namespace {
// Hidden and minimised children keep their place. Maximised ones are included, so callers have to
// restore them before setting a geometry.
QList<QMdiSubWindow*> arrangeable(QMdiArea* mdi)
{
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* w : mdi->subWindowList())
        if (w->isVisible() && !w->isMinimized())
            out << w;
    return out;
}
} // namespace

void frmMain::mnuWindowCascade_Click()
{
    // The MDI area's own cascade sizes each window to its size hint, which for a job window is a bare
    // title bar: the job windows keep a usable size instead.
    const auto list = arrangeable(mdi_);
    if (list.isEmpty())
        return;
    const int step = list.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, list.first());
    // One rectangle is asked for per window, each set off by the title bar height so that the
    // titles below stay readable. If the style reports no height, 24 pixels are used.
    const QList<QRect> places = cascadeRects(int(list.size()), mdi_->viewport()->rect(), step > 0 ? step : 24);
    for (int i = 0; i < list.size(); ++i) {
        if (list[i]->isMaximized())
            list[i]->showNormal();
        list[i]->setGeometry(places[i]);
        // Raising in list order leaves each window above the one before it, so the stack matches
        // the cascade.
        list[i]->raise();
    }
}

namespace {
// Tiles the arrangeable job windows in one row (side by side) or one column (one above the other),
// each the full size of the client area the other way.
void tile(QMdiArea* mdi, Qt::Orientation along)
{
    const auto list = arrangeable(mdi);
    if (list.isEmpty())
        return;
    const QRect area = mdi->viewport()->rect();
    // The early return above ensures that n is at least 1, so the divisions below are defined.
    const int n = int(list.size());
    int offset = 0;
    for (QMdiSubWindow* w : list) {
        if (w->isMaximized())
            w->showNormal();
        if (along == Qt::Horizontal) {
            // The integer division drops the remainder. Three windows in a width of 1000 get 333
            // each at offsets 0, 333 and 666, and one pixel column on the right stays free.
            w->setGeometry(offset, 0, area.width() / n, area.height());
            offset += area.width() / n;
        } else {
            w->setGeometry(0, offset, area.width(), area.height() / n);
            offset += area.height() / n;
        }
    }
}
} // namespace

void frmMain::mnuWindowTileHorizontal_Click()
{
    // One above the other, each the full width of the client area.
    tile(mdi_, Qt::Vertical);
}

void frmMain::mnuWindowTileVertical_Click()
{
    // Side by side, each the full height of the client area.
    tile(mdi_, Qt::Horizontal);
}

// --- Help ----------------------------------------------------------------------------------------

void frmMain::mnuHelpContents_Click()
{
    auto& s = platform::services();
    // The start-up window fills in helpFile at its hand-over. Without that path or without a help
    // service the user gets the message, and without a message service nothing happens.
    if (shared().helpFile.isEmpty() || !s.help) {
        if (s.messages)
            s.messages->show(QStringLiteral("Unable to display Help Contents. There is no Help associated with this project."),
                             platform::Buttons::Ok, platform::Icon::Information, windowTitle());
        return;
    }
    s.help->showContents(shared().helpFile);
}

void frmMain::mnuHelpSearchForHelpOn_Click()
{
    auto& s = platform::services();
    if (shared().helpFile.isEmpty() || !s.help) {
        if (s.messages)
            s.messages->show(QStringLiteral("Unable to display Help Contents. There is no Help associated with this project."),
                             platform::Buttons::Ok, platform::Icon::Information, windowTitle());
        return;
    }
    // The search is started with no word filled in.
    s.help->search(shared().helpFile, QString());
}

QString frmMain::webAddress(int index)
{
    // Index 1 gives the first address and every other value the second. The Help menu shows the
    // same texts as captions, so what the user reads is the address that is opened.
    return index == 1 ? QStringLiteral("http://www.quorlex.example") : QStringLiteral("http://www.dorvik.example");
}

void frmMain::mnuviewwebbrowser_Click(int index)
{
    runCommand(cmd::ShowBrowser, webAddress(index == 1 ? 1 : 2));
}

void frmMain::MNUVIEWOPTIONS_Click()
{
    // The command is skipped with no job open, even when the item has been made visible.
    if (!activeJob())
        return;
    runCommand(cmd::ShowCatalogueOptions);
}

QString frmMain::aboutText()
{
    return QStringLiteral("Version 2.5.1 Developed by Dorvik Engineering Software");
}

void frmMain::mnuHelpAbout_Click()
{
    // The message service may be absent, and the choice then has no effect.
    if (auto* m = platform::services().messages)
        m->show(aboutText(), platform::Buttons::Ok);
}

} // namespace dorvik::mainwindow
