#pragma once
// The program's one main window: a multiple-document window with the menu bar, the toolbar
// `tbToolBar`, the status bar `sbStatusBar` and one MDI child per open job. Every command of the
// menus and the toolbar acts on the active job window, which is the MDI area's current child, also
// while a modeless dialog has the focus.
//
// Commands of subsystems built elsewhere are called through the command registry (commandregistry.h);
// the job windows are made by a factory that the job-window integration sets.

#include "jobwindow/mainwindowlink.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/jobwindowport.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;

namespace dorvik::mainwindow {

// The commands every subsystem registers into; one for the program.
CommandRegistry& commandRegistry();

// One entry of the toolbar, in toolbar order (separators count as entries).
struct ToolbarEntry {
    int index = 0;        // 1-based
    QString key;          // empty for a separator
    QString caption;
    QString tip;
    bool check = false;   // a check button stays pressed
    QString userFlag;     // the `user` field that shows the button
    QAction* action = nullptr;
    bool isSeparator() const { return key.isEmpty(); }
};

class frmMain : public QMainWindow, public jobwindow::MainWindowLink {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The one main window of the program (null before the start-up hands over and after it closes).
    static frmMain* instance();

    // Making job windows: the factory makes the job window's widget and its port. Until a factory is
    // set, OpenNewJobWindow makes nothing.
    using JobWindowFactory = std::function<std::unique_ptr<JobWindowPort>()>;
    static void setJobWindowFactory(JobWindowFactory factory);
    static const JobWindowFactory& jobWindowFactory();

    // --- the active job window -----------------------------------------------------------------
    // The MDI area's current child and its port; null with no job window open.
    QMdiSubWindow* activeSubWindow() const;
    JobWindowPort* activeJob() const;
    QWidget* ActiveForm() const;
    std::vector<JobWindowPort*> jobWindows() const;
    JobWindowPort* portOf(const QWidget* jobWidget) const;
    QMdiSubWindow* subWindowOf(const QWidget* jobWidget) const;
    QMdiArea* mdiArea() const { return mdi_; }

    // --- menus, toolbar, status bar --------------------------------------------------------------
    // A menu item by its control name ("mnuFileNew", "MnuViewMetric", "mnufileopen1",
    // "mnuviewwebbrowser(1)"); null for an unknown name. Separators and the empty items have no name.
    QAction* menuItem(const QString& name) const;
    QStringList menuItemNames() const;
    // The top menus in order ("&File", "&View", "&Applications", "&Window", "&Help").
    QList<QMenu*> menus() const { return menus_; }
    bool isChecked(const QString& menuItemName) const;
    void setChecked(const QString& menuItemName, bool on);

    QToolBar* tbToolBar() const { return toolbar_; }
    const std::vector<ToolbarEntry>& toolbarEntries() const { return toolbarEntries_; }
    // A toolbar button by its key, compared exactly; null for an unknown key.
    QAction* toolbarButton(const QString& key) const;

    QStatusBar* sbStatusBar() const;
    // Panel 1 of the status bar: the current anchor's description.
    void setStatusPanel1(const QString& text);
    QString statusPanel1() const;

    // The display-unit switch: View > Metric's check mark.
    bool metricDisplay() const { return isChecked(QStringLiteral("MnuViewMetric")); }

    QLabel* IMGSPLASHLOGO() const { return splash_; }
    QTimer* Timer1() const { return timer_; }

    // Public variables.
    bool isjustopened = false;
    int usesummaryreport = 1;

    // --- routines --------------------------------------------------------------------------------
    void MDIForm_Load();
    void Timer1_Timer();
    JobWindowPort* OpenNewJobWindow();
    void DieAloneandNameless(const QString& CURRENTFORM);

    void tbToolBar_ButtonClick(const QString& key);
    void tbToolBar_DblClick();

    // File
    void mnufileopen_Click();
    void mnufileopenRecent_Click(int n); // mnufileopen1_Click .. mnufileopen4_Click
    void mnuFileClose_Click();
    void mnuFileExit_Click();
    void mnuCustomize_Click();
    // View
    void mnuzoom_click();
    void mnuViewRefresh_Click();
    void MnuViewMetric_Click();
    void mnuviewOutputGrid_Click();
    void mnuviewgridlines_Click();
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    // Applications
    void mnuFileProperties_Click();
    void MnuAnchorFamily_Click();
    void MnuRun2_click();
    void MnuShotgun_Click();
    void MnuUserLoad_Click();
    void friction_Click();
    // Window
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    // Help
    void mnuHelpContents_Click();
    void mnuHelpSearchForHelpOn_Click();
    void mnuviewwebbrowser_Click(int index);
    void MNUVIEWOPTIONS_Click();
    void mnuHelpAbout_Click();

    // --- what a job window needs of the main window ----------------------------------------------
    bool MnuViewMetric() const override { return isChecked(QStringLiteral("MnuViewMetric")); }
    void setMnuViewMetric(bool checked) override { setChecked(QStringLiteral("MnuViewMetric"), checked); }
    bool MnuViewGraph() const override { return isChecked(QStringLiteral("MnuViewGraph")); }
    void setMnuViewGraph(bool checked) override { setChecked(QStringLiteral("MnuViewGraph"), checked); }
    bool MnuViewGraphall() const override { return isChecked(QStringLiteral("MnuViewGraphall")); }
    void setMnuViewGraphall(bool checked) override { setChecked(QStringLiteral("MnuViewGraphall"), checked); }
    bool mnuviewgridlines() const override { return isChecked(QStringLiteral("mnuviewgridlines")); }
    bool mnuviewOutputGrid() const override { return isChecked(QStringLiteral("mnuviewOutputGrid")); }
    bool MnuUserLoad() const override { return isChecked(QStringLiteral("MnuUserLoad")); }
    void showMNUVIEWOPTIONS() override;
    bool MNUVIEWOPTIONSVisible() const override;
    void setMenuEnabled(const QString& menuName, bool enabled) override;
    void setRecentFileCaption(int k, const QString& caption) override;
    void setButtonVisible(const QString& key, bool visible) override;
    void setButtonPressed(const QString& key, bool pressed) override;
    bool buttonPressed(const QString& key) const override;
    void setButtonEnabled(const QString& key, bool enabled) override;
    void setStatusText(const QString& text) override { setStatusPanel1(text); }
    void mnurun_click(const QString& action) override { runCommand(cmd::Run, action); }
    void mnuShowProfile_click() override { runCommand(cmd::ShowProfile); }
    void mnuFileSaveAs_Click() override { runCommand(cmd::FileSaveAs); }
    void showSoilEditor(const QString& jobdatabasename) override;

    // The two web addresses of the Help menu.
    static QString webAddress(int index);
    // The About text.
    static QString aboutText();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                     std::function<void()> routine, bool checkable = false);
    // Runs a routine from the event loop under the one error policy (data/eventguard.h). Its writes to
    // the active job are one transaction, except for the job-file commands (`jobFileCommand`): they
    // copy the job file, which must then hold every write.
    bool guarded(const std::function<void()>& routine, bool jobFileCommand = false);
    // The guard of the handlers the window connects (a job-file command runs without a transaction).
    data::WindowGuard jobGuard(bool jobFileCommand);
    void fullRedraw(JobWindowPort& job);
    void runCommand(const QString& name);
    void runCommand(const QString& name, const QString& argument);
    void forgetSubWindow(QObject* subWindow);

    QMdiArea* mdi_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QLabel* statusPanel1_ = nullptr;
    QLabel* splash_ = nullptr;
    QTimer* timer_ = nullptr;
    QList<QMenu*> menus_;
    std::map<QString, QAction*> items_;
    std::vector<ToolbarEntry> toolbarEntries_;
    std::map<QObject*, std::unique_ptr<JobWindowPort>> ports_;
    // The child window whose activation ran last: the MDI area reports the same child again when the
    // program itself comes back to the front, which is no activation of a job window.
    QPointer<QMdiSubWindow> lastActivated_;
};

} // namespace dorvik::mainwindow
