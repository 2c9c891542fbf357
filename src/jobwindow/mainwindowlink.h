#pragma once
// What a job window needs of the main window: the shared menu marks, toolbar buttons and status bar
// that follow the active job, and the main-window commands the job window starts. The main window
// implements this interface; a job window without a main window (tests, a window shown on its own)
// uses the default one, which keeps the marks and does nothing else.

#include <QHash>
#include <QString>
#include <QStringList>

namespace dorvik::jobwindow {

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    // View > "&Metric" (MnuViewMetric): the display-unit switch.
    virtual bool MnuViewMetric() const { return metric_; }
    virtual void setMnuViewMetric(bool checked) { metric_ = checked; }
    // View > "&Graph" (MnuViewGraph): the curves are drawn beside the soil column; checked at start.
    virtual bool MnuViewGraph() const { return graph_; }
    virtual void setMnuViewGraph(bool checked) { graph_ = checked; }
    // View > "Multi-Graph" (MnuViewGraphall): all anchors on one scale.
    virtual bool MnuViewGraphall() const { return graphAll_; }
    virtual void setMnuViewGraphall(bool checked) { graphAll_ = checked; }
    // View > "Soil Grid Lines" (mnuviewgridlines) and "Output Grid &Lines" (mnuviewOutputGrid).
    virtual bool mnuviewgridlines() const { return false; }
    virtual bool mnuviewOutputGrid() const { return false; }
    // Applications > "&User Load" (MnuUserLoad) check mark.
    virtual bool MnuUserLoad() const { return false; }
    // Help > "PLATE OPTIONS" (MNUVIEWOPTIONS): made visible by the developer job name, never hidden.
    virtual void showMNUVIEWOPTIONS() { optionsShown_ = true; }
    virtual bool MNUVIEWOPTIONSVisible() const { return optionsShown_; }
    // "&Shotgun" (MnuShotgun) and "&Product Series" (MnuAnchorFamily).
    virtual void setMenuEnabled(const QString& menuName, bool enabled) { menuEnabled_[menuName] = enabled; }
    // File menu recent-file items mnufileopen1..4 (k = 1..4).
    virtual void setRecentFileCaption(int k, const QString& caption) { Q_UNUSED(k); Q_UNUSED(caption); }

    // Toolbar tbToolBar, buttons by key ("tension", "Profile", "showtable", "Execute", ...).
    virtual void setButtonVisible(const QString& key, bool visible) { Q_UNUSED(key); Q_UNUSED(visible); }
    virtual void setButtonPressed(const QString& key, bool pressed) { pressed_[key] = pressed; }
    virtual bool buttonPressed(const QString& key) const { return pressed_.value(key, false); }
    virtual void setButtonEnabled(const QString& key, bool enabled) { Q_UNUSED(key); Q_UNUSED(enabled); }

    // Status bar sbStatusBar, first panel.
    virtual void setStatusText(const QString& text) { Q_UNUSED(text); }

    // Main-window commands the job window starts.
    virtual void mnurun_click(const QString& action) { Q_UNUSED(action); }   // the calculation run
    virtual void mnuShowProfile_click() {}                                   // display-state step
    virtual void mnuFileSaveAs_Click() {}                                    // Save As
    // The soil-layer editor, a new one on the job file `jobdatabasename` (it reads the layer to edit
    // from the active job window).
    virtual void showSoilEditor(const QString& jobdatabasename) { Q_UNUSED(jobdatabasename); }

    // The link used by windows that were given none.
    static MainWindowLink& none();

private:
    bool metric_ = false;
    bool graph_ = true;
    bool graphAll_ = false;
    bool optionsShown_ = false;
    QHash<QString, bool> menuEnabled_;
    QHash<QString, bool> pressed_;
};

// Records every call in order ("mnurun_click:ALL", "setMnuViewGraphall:0", ...) for tests, and keeps
// the marks like the default link.
class RecordingMainWindowLink : public MainWindowLink {
public:
    QStringList calls;
    QString statusText;
    bool gridLines = false;
    bool outputGridLines = false;
    bool userLoad = false;

    void setMnuViewMetric(bool c) override { calls << QStringLiteral("setMnuViewMetric:%1").arg(int(c)); MainWindowLink::setMnuViewMetric(c); }
    void setMnuViewGraph(bool c) override { calls << QStringLiteral("setMnuViewGraph:%1").arg(int(c)); MainWindowLink::setMnuViewGraph(c); }
    void setMnuViewGraphall(bool c) override { calls << QStringLiteral("setMnuViewGraphall:%1").arg(int(c)); MainWindowLink::setMnuViewGraphall(c); }
    bool mnuviewgridlines() const override { return gridLines; }
    bool mnuviewOutputGrid() const override { return outputGridLines; }
    bool MnuUserLoad() const override { return userLoad; }
    void showMNUVIEWOPTIONS() override { calls << QStringLiteral("showMNUVIEWOPTIONS"); MainWindowLink::showMNUVIEWOPTIONS(); }
    void setMenuEnabled(const QString& m, bool e) override { calls << QStringLiteral("setMenuEnabled:%1:%2").arg(m).arg(int(e)); MainWindowLink::setMenuEnabled(m, e); }
    void setRecentFileCaption(int k, const QString& c) override { calls << QStringLiteral("setRecentFileCaption:%1:%2").arg(k).arg(c); }
    void setButtonVisible(const QString& k, bool v) override { calls << QStringLiteral("setButtonVisible:%1:%2").arg(k).arg(int(v)); }
    void setButtonPressed(const QString& k, bool p) override { calls << QStringLiteral("setButtonPressed:%1:%2").arg(k).arg(int(p)); MainWindowLink::setButtonPressed(k, p); }
    void setButtonEnabled(const QString& k, bool e) override { calls << QStringLiteral("setButtonEnabled:%1:%2").arg(k).arg(int(e)); }
    void setStatusText(const QString& t) override { statusText = t; calls << QStringLiteral("setStatusText:") + t; }
    void mnurun_click(const QString& a) override { calls << QStringLiteral("mnurun_click:") + a; }
    void mnuShowProfile_click() override { calls << QStringLiteral("mnuShowProfile_click"); }
    void mnuFileSaveAs_Click() override { calls << QStringLiteral("mnuFileSaveAs_Click"); }
    void showSoilEditor(const QString& f) override { calls << QStringLiteral("showSoilEditor:") + f; }
};

} // namespace dorvik::jobwindow
