#pragma once
// The catalogue options dialog frmOptions ("Options") of the developer mode: the settings database's
// lead configurations and product series in two grids, and "Add new Lead Anchor", which appends an
// empty lead configuration row to be filled in the grid. A new window for each use of the menu item;
// it closes when it loses the focus, and the job window then reads the catalogue again.

#include "data/datacontrol.h"
#include "jobwindow/boundcontrols.h"
#include "jobwindow/frmdocument.h"
#include "jobwindow/recordnavigator.h"
#include "platform/qt/twipsplacement.h"

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace dorvik::configure {

// Appends an empty lead configuration row, committed at once. Its Null key matches no configuration,
// so every reader of the catalogue passes over it until its key is filled in.
void appendLeadConfiguration(data::DataControl& leadConfigurations);

class frmOptions : public QWidget {
    Q_OBJECT
public:
    explicit frmOptions(jobwindow::frmdocument* job, QWidget* parent = nullptr);
    ~frmOptions() override;

    void Form_Activate();
    void CmdAddLead_Click();

    data::DataControl LeadConfiguration{QStringLiteral("LeadConfiguration")};
    data::DataControl AnchorFamily{QStringLiteral("AnchorFamily")};
    jobwindow::DataGrid* leadGrid = nullptr;
    jobwindow::DataGrid* familyGrid = nullptr;
    jobwindow::RecordNavigator* leadNavigator = nullptr;   // captioned "LeadConfiguration"
    jobwindow::RecordNavigator* familyNavigator = nullptr; // captioned "AnchorFamily"
    QPushButton* CmdAddLead = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<jobwindow::frmdocument> job_;
    platform::TwipsPlacement placement_;
};

// frmOptions.Show: a new window on the active job window's settings database (null with none).
frmOptions* showCatalogueOptions();

} // namespace dorvik::configure
