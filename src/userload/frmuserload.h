#pragma once
// FrmUserLoad, the tool window of the user-load search: the design load and safety factor, the product
// series offered and the configurations of the chosen one, the anchor choice, the result list
// LstTrialCap and the grid DBGrid1 over report2. It works on the main window's active job window and
// runs the search (userload/search.h) whenever it is activated and on "&Calculate". It closes itself
// when the activation goes to another window of the program, but not to its own message boxes and
// dialogs, and not while its report is shown (the report marker); and it closes with the window of the
// job it works on, whatever its state.

#include "data/datacontrol.h"
#include "jobwindow/closeswithjob.h"
#include "jobwindow/frmdocument.h"
#include "platform/qt/twipsplacement.h"
#include "platform/services.h"
#include "userload/search.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;


namespace dorvik::userload {

// What the window needs of the program around it.
class UserLoadHost {
public:
    virtual ~UserLoadHost() = default;
    virtual jobwindow::frmdocument* activeJobWindow() = 0; // the main window's ActiveForm
    virtual bool shotgunInUse() = 0;                       // MnuShotgun's check mark
    virtual bool mainWindowVisible() = 0;
    virtual void clearUserLoadMark() = 0;                  // MnuUserLoad's check mark cleared
    // Whether the window closes when `active` takes the activation: the main window with its job
    // windows does; the help viewer or a report preview the window opened does not.
    virtual bool closesOnActivationOf(QWidget* active) = 0;
};

class FrmUserLoad : public QWidget {
    Q_OBJECT
public:
    explicit FrmUserLoad(UserLoadHost& host, QWidget* parent = nullptr);
    ~FrmUserLoad() override;

    // --- controls, by their names ------------------------------------------------------------------
    QLabel* LblUserLoad = nullptr;
    QLineEdit* TxtUserLoad = nullptr;
    QLabel* LblUnits = nullptr;
    QLabel* LblMetric = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* TxtSafetyFactor = nullptr;
    std::array<QRadioButton*, 14> ChkFamily{};
    QLabel* LblSelectFamily = nullptr;
    QLabel* LblFamily = nullptr;
    QLabel* LblCalculate = nullptr;
    QLabel* LblSelectConfigurations = nullptr;
    QLabel* LblPrint = nullptr;
    QLabel* LblBearingOnly = nullptr;
    std::array<QCheckBox*, 23> ChkConfig{};
    std::array<QCheckBox*, 23> ChkPrint{};
    QPushButton* CmdSelectConfig = nullptr;
    QPushButton* CmdClearConfig = nullptr;
    QLabel* LblSelectAnchor = nullptr;
    std::array<QLabel*, 8> LblAnchor{};
    QPushButton* CmdRun = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* CmdPreview = nullptr;
    QPushButton* CmdHelp = nullptr;
    QPushButton* cmdrunning = nullptr;
    QListWidget* LstTrialCap = nullptr;
    QLabel* DBGrid1Caption = nullptr;
    jobwindow::DataGrid* DBGrid1 = nullptr;
    QLabel* LblPrintFrom = nullptr;
    QLineEdit* TxtPrintFrom = nullptr;
    QLabel* LblPrintTo = nullptr;
    QLineEdit* TxtPrintTo = nullptr;
    QLabel* Lbldisclaimer = nullptr;
    data::DataControl Report2{QStringLiteral("report2")};
    data::DataControl report2a{QStringLiteral("report2a")};
    QString helpKey;

    // --- handlers ----------------------------------------------------------------------------------
    void Form_Activate(); // the search
    void CmdRun_Click();
    void Form_Deactivate();
    void TxtUserLoad_LostFocus();
    void TxtSafetyFactor_LostFocus();
    void listProductSeries();
    void listConfigurations(const QString& series);
    void ChkFamily_Click(int Index);
    void LblSelectFamily_Click();
    void ChkConfig_Click(int Index);
    void ChkPrint_Click(int Index);
    void CmdSelectConfig_Click();
    void CmdClearConfig_Click();
    void LblAnchor_Click(int Index);
    void CmdHelp_Click();
    void LstTrialCap_DblClick();

    // The report marker: set while the user-load report is previewed or printed, so that the window
    // stays open behind it and its next activation restores the results shown instead of searching.
    bool reportMarker() const { return reportMarker_; }
    void setReportMarker(bool on) { reportMarker_ = on; }
    // False once the window has closed (its deletion may still be pending).
    bool isOpen() const { return !unloaded_; }
    // Runs when Preview or Print is pressed (the user-load report is installed here).
    std::function<void(FrmUserLoad&, bool print)> reportCommand;

    const UserLoadSearch& lastSearch() const { return search_; }
    // The job window the results shown belong to.
    jobwindow::frmdocument* searchedJobWindow() const { return searched_.data(); }
    // The codes of the configuration boxes checked in the listing of the chosen series.
    QStringList checkedCodes() const;
    // The codes of the configurations whose two boxes are both checked in that listing, box order.
    QStringList printedCodes() const;
    // Whether any print box is checked, hidden ones included.
    bool anyPrintBoxChecked() const;
    QString caption() const { return windowTitle(); }
    // A message box of this window (the window does not close behind it).
    platform::Answer message(const QString& text, const QString& title = QString());

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void Form_Unload();
    // Runs a handler under the program's error policy, on the active job window.
    data::GuardScope guardScope();
    void guarded(const std::function<void()>& handler);
    void deactivationSettled();
    // Shows the grid's columns before `firstFree`, blanks the headings of the unused capacity columns
    // and sets `captions` with them.
    void showGridColumns(int firstFree, std::vector<std::pair<int, QString>> captions);
    // An anchor holding a series or configuration no catalogue has is told once (run/resulttable.h).
    void tellUnknownProductChoice(engine::JobContext& ctx);
    // A box being left: a refused text is told once and the box takes its last good text back.
    void keepOrRefuse(QLineEdit* box, const QString& refusal, QString& lastGood);

    UserLoadHost& host_;
    platform::TwipsPlacement placement_;
    UserLoadSearch search_;
    QPointer<jobwindow::frmdocument> searched_;
    // The window goes with the job it works on.
    jobwindow::ClosesWithJob* closesWithJob_ = nullptr;
    QStringList listedCodes_;   // codes of the boxes the last listing filled, box order
    QStringList listedFor_;     // the required capacity and the series of the last listing
    QString toldUnknownChoice_;
    QString lastGoodLoad_;      // the last texts of the load and factor boxes that were taken
    QString lastGoodFactor_ = QStringLiteral("2");
    bool reportMarker_ = false;
    bool unloaded_ = false;
    int ownDialogs_ = 0;        // message boxes and dialogs of this window now open
    bool heldByOwnDialog_ = false;
    bool leftByClick_ = false;  // the safety-factor box was left by a mouse press not yet let go
};

// The one shared window (null while it is closed), and the command that shows it.
FrmUserLoad* userLoadWindow();
void installUserLoadCommands();
void uninstallUserLoadCommands();
// Shows the shared window for `host` (made when none is open). For the command and for tests.
FrmUserLoad* showUserLoadWindow(UserLoadHost& host, QWidget* parent);
// The command every new window runs behind Preview and Print (the user-load report installs it).
void setUserLoadReportCommand(std::function<void(FrmUserLoad&, bool print)> command);

} // namespace dorvik::userload
