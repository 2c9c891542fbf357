#pragma once
// "User Options" (frmUser): which of the main toolbar's 20 buttons are shown, the background colour of
// the job windows and dialogs, colour or plain printing of multi-anchor graphs, the units of new jobs,
// a new worksheet at start-up and the user name, all in the one `user` row of the settings database.
// It loads afresh at every showing; the colour, graph and units choices are stored at once, the
// toolbar choice when it closes, which it does on "&Ok", its close box, or as soon as another window
// of the program becomes active. There is no cancel.

#include "data/datacontrol.h"
#include "platform/qt/twipsplacement.h"

#include <QColor>
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace dorvik::jobwindow {
class frmdocument;
class MainWindowLink;
} // namespace dorvik::jobwindow

namespace dorvik::inputdialogs {

// One toolbar toggle: its control name, caption, place in twips, the `user` flag it shows and stores,
// and the key of the toolbar button the flag governs.
struct ToolbarToggle {
    const char* name;
    const char* caption;
    int left, top;
    const char* flag;
    const char* key;
};
extern const std::array<ToolbarToggle, 20> kToolbarToggles;

class frmUser : public QDialog {
    Q_OBJECT
public:
    // `toolbar` is the main window (its buttons by key); `activeJob` answers the active job window or null.
    frmUser(jobwindow::MainWindowLink& toolbar, std::function<jobwindow::frmdocument*()> activeJob,
            QWidget* parent = nullptr);
    ~frmUser() override;

    // Shows the dialog modeless and runs its activation.
    void open();

    data::DataControl User{QStringLiteral("user")};

    QLineEdit* Text1 = nullptr;
    std::array<QRadioButton*, 2> OptGraphColor{};
    std::array<QRadioButton*, 2> OptDefaultUnits{};
    QCheckBox* ChkNewWorksheet = nullptr;
    QPushButton* CmdSetFormColor = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* CmdHelp = nullptr;
    QPushButton* CmdShowAll = nullptr;
    QPushButton* CmdHideAll = nullptr;
    std::array<QToolButton*, 20> toggles{};

    // The colour dialog: the colour chosen from a starting colour, nothing when the user cancels.
    // The Qt colour dialog unless a test puts its own answer here.
    std::function<std::optional<QColor>(const QColor& start)> chooseColour;

    // Handlers, public for the tests to drive as the user would.
    void Form_Activate();
    void toggleClicked(int index);
    void CmdShowAll_Click();
    void CmdHideAll_Click();
    void CmdSetFormColor_Click();
    void OptGraphColor_Click(int index);
    void OptDefaultUnits_Click(int index);
    void CmdHelp_Click();

    // Whether a toggle shows its button: its colour is exactly the button face.
    bool shown(int index) const;
    // The dialog's background as the stored number.
    long long BackColor() const { return backColor_; }

    // Esc and every other way of leaving close the dialog with its closing steps: there is no cancel.
    void reject() override { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildControls();
    void setToggle(int index, bool shownColour);
    void setBackColor(long long colour);
    void Form_Unload();
    QColor buttonFace() const;
    QColor buttonShadow() const;

    platform::TwipsPlacement placement_;
    jobwindow::MainWindowLink& toolbar_;
    std::function<jobwindow::frmdocument*()> activeJob_;
    std::array<QColor, 20> toggleColours_{};
    long long backColor_ = 0;
    bool activated_ = false;
    bool unloaded_ = false;
    bool selecting_ = false;
};

} // namespace dorvik::inputdialogs
