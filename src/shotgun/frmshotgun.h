#pragma once
// FrmShotgun, the tool window of the shotgun analysis: one shared instance, modeless, opened by
// Applications > "&Shotgun". Every activation runs the analysis (shotgun/shotgunanalysis.h) on the
// current anchor of the active job window and shows the trials of report4 in its grid; Calculate runs it
// again. A double-click on a trial row applies its length and angle to the anchor the analysis was made
// for. Graph copies the anchor the window shows (analysing the job's current anchor first when another
// became current since) with the six trial angles into the job table `shotgun` and hands the page to
// the graph printing ("FilePrintGraph" with "SHOTGUN"). The window opens over the main window, wholly on
// its screen. It closes itself when another window of the program becomes active, except while its
// report is shown (the report marker): it then stays in sight above the main window. Messages and
// dialogs of its own work (the graph's soft-soil caution, the printer dialog) do not close it, and it
// has the focus again when the work is done. It closes with the window of the job it works on, whatever
// its state. However it goes, Applications > Shotgun loses its check.

#include "data/datacontrol.h"
#include "data/eventguard.h"
#include "platform/qt/twipsplacement.h"
#include "shotgun/shotgunanalysis.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <map>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dorvik::jobwindow {
class ClosesWithJob;
class DataGrid;
class frmdocument;
} // namespace dorvik::jobwindow

namespace dorvik::shotgun {

// What the window needs of the main window. The program's host reads the one main window; tests give
// their own.
struct ShotgunHost {
    std::function<jobwindow::frmdocument*()> activeJob; // the active job window, null with none
    std::function<bool()> shotgunChecked;                // Applications > Shotgun carries its mark
    std::function<void()> uncheckShotgun;
    std::function<bool()> mainVisible;
    std::function<bool(const QString& printWord)> printGraph; // false when no graph printing is installed
    static ShotgunHost program();
};

// The shotgun report's Preview and Print (another part of the program installs them). The window sets
// its report marker before it calls one.
struct ShotgunReportHooks {
    std::function<void(class FrmShotgun&)> preview;
    std::function<void(class FrmShotgun&)> print;
};
ShotgunReportHooks& shotgunReportHooks();

class FrmShotgun : public QWidget {
    Q_OBJECT
public:
    explicit FrmShotgun(ShotgunHost host, QWidget* parent = nullptr);
    ~FrmShotgun() override;

    // The one shared instance: made when asked for, gone after the window unloads.
    static FrmShotgun* instance();
    static FrmShotgun* sharedInstance(); // makes it when there is none
    // Applications > Shotgun: shows the shared window (the activation runs the analysis).
    static void showShared();
    // The installation angle of the current row of the shared window's `Shotgun` control, for a run
    // whose action holds "SHOTGUN"; Null when the window holds no bound table.
    static Value currentShotgunAngle();

    // --- controls ----------------------------------------------------------------------------------------
    std::array<QLabel*, 6> Label{};         // Label2 .. Label7
    jobwindow::DataGrid* DBGrid3 = nullptr; // report4
    QLabel* LblLengthRange = nullptr;
    QLineEdit* TxtLengthRangeFrom = nullptr;
    QLineEdit* TxtLengthRangeTo = nullptr;
    QLabel* lblLI = nullptr;
    QLineEdit* txtLI = nullptr;
    QLabel* lblAngle1 = nullptr;
    std::array<QLineEdit*, kAngleBoxes> txtAngle{};
    QLabel* LblSelectAnchor = nullptr;
    QLabel* LblMetric = nullptr;
    std::array<QLabel*, 8> LblAnchor{};
    QPushButton* CmdRun = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* CmdPreview = nullptr;
    QPushButton* CmdGraph = nullptr;
    QPushButton* CmdHelp = nullptr;
    QPushButton* cmdrunning = nullptr;
    QLabel* Lbldisclaimer = nullptr;
    data::DataControl Shotgun{QStringLiteral("shotgun")};
    data::DataControl Report4{QStringLiteral("report4")};

    // --- handlers ------------------------------------------------------------------------------------------
    void Form_Activate();
    void Form_Deactivate();
    void Form_Unload();
    void CmdRun_Click() { analyse(); }
    void CmdGraph_Click();
    void CmdPreview_Click();
    void CmdPrint_Click();
    void CmdHelp_Click();
    void LblAnchor_Click(int Index);
    // Applies the trial shown in grid row `row` to the analysed anchor; false for a row without a trial.
    bool applyTrial(int row);

    // The report marker (the window's colour "plus 1000" of the old program, held as a flag).
    bool reportMarker() const { return reportMarker_; }
    void setReportMarker(bool on) { reportMarker_ = on; }
    // The job window and anchor slot the last analysis was made for.
    jobwindow::frmdocument* analysedJob() const;
    // That job window while it is open, else the active one.
    jobwindow::frmdocument* analysedOrActiveJob() const;
    const std::vector<std::optional<Trial>>& trials() const { return trials_; }

    // Places of the controls in twips.
    QRectF twips(const QWidget* control) const { return placement_.twips(control); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // A box left: what the sweep cannot use is refused, the box showing its last good text.
    void checkBox(QLineEdit* box);
    std::map<QLineEdit*, QString> lastGood_;
    // The scope of the handlers: the job window analysed, else the active one.
    data::GuardScope guardScope() const;
    void analyse();
    // The analysis or the graph is done: the "Calculating" notice goes, and the window closes
    // (`keepOpen` false) or takes back the focus that the work's own messages and dialogs took.
    void endBusy(bool keepOpen);
    bool runAnalysis(jobwindow::frmdocument& doc);
    // The last analysis was made for this job's current anchor.
    bool showsCurrentAnchor(jobwindow::frmdocument& doc) const;
    void showHeader(const ShotgunHeader& header, bool inputArea);
    void inputsChanged();
    void capRangeEnd();
    ShotgunInputs readInputs() const;
    void writeInputs(const ShotgunInputs& inputs);
    double depthShown() const;
    void unload();
    void tell(const QString& text, const QString& title = QString());
    bool belongsHere(QWidget* window) const;
    void walkFrom(QWidget* box);

    ShotgunHost host_;
    platform::TwipsPlacement placement_;
    bool reportMarker_ = false;
    bool busy_ = false;      // the analysis or the graph works; its own message boxes do not close us
    bool ownWindowTookFocus_ = false; // a message or dialog took the focus while busy
    bool unloaded_ = false;
    // The focus went to a dialog or message box, to the help, or to another program: going there does
    // not close the window, and coming back is no activation that runs the analysis again.
    bool awayToOwn_ = false;
    bool helpShown_ = false;
    QPointer<jobwindow::frmdocument> job_;
    jobwindow::ClosesWithJob* closesWithJob_ = nullptr; // the window goes with the job it works on
    std::optional<data::Bookmark> anchor_; // the analysed anchor's record
    std::vector<std::optional<Trial>> trials_;
};

} // namespace dorvik::shotgun
