#pragma once
// The anchor configuration dialog FrmConfigure: the modeless window that shows a ConfigureModel on the
// active job window's current anchor. Every click and typed value goes to the model's handlers, which
// keep it until a save writes it; the window then shows the model again. Losing the focus saves as the
// Save button does; a save whose check fails keeps the dialog open on its message. Esc, the window's
// close button and Alt+F4 leave without saving, after a question when something was changed. Controls
// are placed in twips.

#include "configure/configuremodel.h"
#include "jobwindow/frmdocument.h"
#include "platform/qt/twipsplacement.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dorvik::configure {

class FrmConfigure : public QWidget {
    Q_OBJECT
public:
    explicit FrmConfigure(jobwindow::frmdocument* job, QWidget* parent = nullptr);
    ~FrmConfigure() override;

    ConfigureModel& model() { return *model_; }
    jobwindow::frmdocument* job() const { return job_; }

    // The restore on opening. False when the dialog closed itself at once (no visible main window, a
    // soil-nail job, no anchor).
    bool Form_Activate(bool mainWindowVisible);
    // Losing the focus: saves as Save does and closes, unless the save's check failed.
    void Form_Deactivate();
    void cmdSave_Click();
    void CmdHelp_Click();
    // Esc: leaves without saving, after asking when something was changed. False when the user chose
    // to stay.
    bool leaveWithoutSaving();

    // Shows the model's state in the controls.
    void showModel();

    // Controls, by the model's option arrays.
    std::vector<QRadioButton*> OptFamily, OptPlates, OptConfig, OptThickness, OptGrade, OptGrouted, OptMethod,
        OptCalculate;
    std::array<std::vector<QRadioButton*>, 4> OptDiameterDisc;
    std::array<QLineEdit*, 6> TxtPlateWidth{};
    std::array<QLineEdit*, 6> TxtPlateFromEnd{};
    std::array<QLineEdit*, 4> TxtDiscFromEnd{};
    std::array<QLineEdit*, 4> TxtSteelDia1{};
    std::array<QLineEdit*, 4> TxtSteelEnd1{};
    QLineEdit* TxtLoadZone = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* CmdHelp = nullptr;
    QGroupBox* frmCalculate = nullptr;
    QLabel* Lblmsg1 = nullptr;
    QLabel* LblMessage2 = nullptr;
    QLabel* LblSteel = nullptr;
    QLabel* LblMethod = nullptr;
    QLabel* Lblavailable = nullptr;

    QRectF twips(const QWidget* control) const { return placement_.twips(control); }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    std::vector<QRadioButton*> makeOptions(QWidget* parent, OptionGroup& group);
    void showOptions(const std::vector<QRadioButton*>& buttons, const OptionGroup& group);
    // Runs a handler of the model under the job window's guard, then shows the model.
    void handle(const std::function<void()>& work);
    data::WindowGuard ownGuard();
    void showMessage(const QString& text);
    void commitBox(ConfigureModel::Box box, int index, QLineEdit* edit);
    void place(QWidget* control, double left, double top, double width, double height);

    QPointer<jobwindow::frmdocument> job_;
    std::unique_ptr<ConfigureModel> model_;
    platform::TwipsPlacement placement_;
    std::vector<QWidget*> frictionWidgets_, groutWidgets_, steelWidgets_, userRowWidgets_;
    bool changed();
    // Whether the dialog may close without saving: nothing changed, or the user agreed to discard it.
    bool mayLeave();
    int ownDialogs_ = 0;   // the dialog's own message boxes and help: not a loss of focus
    int messagesShown_ = 0; // so that one Save shows one message at most
    bool closing_ = false; // closing by code (after a save, or at once on opening)
    int edits_ = 0;        // handlers run: a failed check told since none ran is not told again
    std::optional<int> failureTold_;
    friend FrmConfigure* showConfigure();
};

// The one dialog, while it is open.
FrmConfigure* openConfigure();
// FrmConfigure.Show: a fresh dialog on the active job window's current anchor, modeless (null when
// there is no job window or the dialog closed itself at once).
FrmConfigure* showConfigure();

} // namespace dorvik::configure
