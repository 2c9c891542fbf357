#pragma once
// The Kestrane wall layout dialog FrmSoilNail ("Kestrane Options"): a new modeless window each time the
// application-type switch makes the active job a soil-nail job. It shows a SoilNailModel on that job;
// "&Ok" lays the wall out, losing the focus closes it, and closing redraws the job window's anchors.

#include "configure/soilnailmodel.h"
#include "jobwindow/frmdocument.h"
#include "platform/qt/twipsplacement.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dorvik::configure {

class FrmSoilNail : public QWidget {
    Q_OBJECT
public:
    explicit FrmSoilNail(jobwindow::frmdocument* job, QWidget* parent = nullptr);
    ~FrmSoilNail() override;

    SoilNailModel& model() { return *model_; }
    void Form_Activate();
    void cmdSave_Click();
    void CmdHelp_Click();
    void showModel();

    std::vector<QRadioButton*> OptFamily, OptPlateDiameter, OptPlateSpacing;
    std::array<QLineEdit*, 5> boxes{}; // TxtWallHeight, TxtSpacing, TxtDistance, TxtLength, TxtInstallAngle
    QPushButton* cmdSave = nullptr;
    QPushButton* CmdHelp = nullptr;
    QLabel* LblMetric = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void handle(const std::function<void()>& work);
    void place(QWidget* control, double left, double top, double width, double height);

    QPointer<jobwindow::frmdocument> job_;
    std::unique_ptr<SoilNailModel> model_;
    platform::TwipsPlacement placement_;
    int ownDialogs_ = 0;
    bool closed_ = false;
};

// FrmSoilNail.Show: a new dialog on the active job window, modeless (null with no job window).
FrmSoilNail* showSoilNail();

} // namespace dorvik::configure
