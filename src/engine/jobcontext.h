#pragma once
// The job the engine works on. The engine's procedures act on "the active job window and its current
// anchor"; here that is one explicit argument: the job window's eleven data controls, the public flags
// and look-up lists the engine reads while curves are plotted, and the few pieces of main-window state
// the conversions and ratings look at. The job window owns the real one; tests build one from a fixture.

#include "data/datacontrol.h"

#include <QString>
#include <QStringList>

namespace dorvik::engine {

// The eleven data controls of a job window, named and sourced as the job window binds them.
struct JobControls {
    data::DataControl Anchors{"Anchors"};
    data::DataControl Soillayers{"SoilLayers"};
    data::DataControl JobInfo{"JobInfo"};
    data::DataControl Plates{"Plates"};
    // Ground-profile and failure-surface points come in ascending numeric x: the drawing joins them and
    // the engine walks them in this order. Their stored text key xsort would put negative x after
    // positive x and drops the thousands digit, so it only breaks ties here.
    data::DataControl Profiles{"Profiles", QStringLiteral("CAST(x AS REAL), xsort")};
    data::DataControl Faults{"faults", QStringLiteral("CAST(x AS REAL), xsort")};
    data::DataControl User{"user"};
    data::DataControl Settings{"Settings"};
    data::DataControl AnchorFamily{"AnchorFamily"};
    data::DataControl LeadConfiguration{"LeadConfiguration"};
    data::DataControl Report3{"report3"};

    // Binds the controls in the open routine's order: User and Settings to the settings database;
    // the six job controls to the job file, each refreshed at once; then AnchorFamily, LeadConfiguration
    // and Report3. Throws data::DataError at the first control that cannot be refreshed.
    void bindSettings(const QString& settingsDatabase);
    void bindJob(const QString& jobFile);
    void bindCatalogue(const QString& settingsDatabase);
};

// What the engine reads of the main window. The job window copies these in when it is activated and
// the main window keeps them current while it is.
struct MainWindowState {
    bool displayMetric = false;        // View > Metric check mark (MnuViewMetric)
    bool userLoadInUse = false;        // MnuUserLoad check mark: the user-load window drives the series
    QString userLoadFamilyCaption;     // caption of the user-load window's series label (LblFamily)
};

// Keywords that switch hidden modes by the job name. They are settings, with the old words as defaults.
struct HiddenModeKeys {
    QString diagnosticKeyword = QStringLiteral("ZAPFE");  // job name contains it: show capacity terms
    QString developerJobName = QStringLiteral("QUINTOR"); // job name equals it: developer mode
};

struct JobContext {
    JobControls controls;
    MainWindowState mainWindow;
    HiddenModeKeys keys;

    // Public flags and caches of the job window that the engine reads.
    bool PLOTTINGGRAPH = false; // while true, capacity and overburden read the two lists below
    // While true, overburden is walked from the soil layers even while PLOTTINGGRAPH is set: the list
    // keeps only seven characters of each figure, a tenth of a foot apart (the graph's scale scan).
    bool overburdenFromLayers = false;
    bool istieback = false;     // set by the soil column drawing for tieback and soil-nail jobs
    QStringList LstLeadAR;      // helices of the current catalogue configuration, filled before plotting
    // While true with PLOTTINGGRAPH (the user-load search, which tries configurations of its own), the
    // helices are the list's whatever the anchor stores: its own series, helix count, configuration
    // and length are not asked for.
    bool helicesFromListOnly = false;
    QStringList LstSoilAr;      // effective overburden every 0.1 ft, filled before plotting

    // Open while a caller sweeps many friction walks: the friction-detail rows are then written once
    // when the sweep ends (see engine/friction.h). Null otherwise.
    class Report3Batch* report3Batch = nullptr;
    // The friction method of the anchor whose rows this job last wrote to report3 (which then need not
    // be the current anchor); Null before the first write.
    Value report3Method = Value::null();

    // Short-hands for the recordsets the engine walks.
    data::Recordset& anchors() { return controls.Anchors.recordset(); }
    data::Recordset& soilLayers() { return controls.Soillayers.recordset(); }
    data::Recordset& jobInfo() { return controls.JobInfo.recordset(); }
    data::Recordset& profiles() { return controls.Profiles.recordset(); }
    data::Recordset& faults() { return controls.Faults.recordset(); }
    data::Recordset& anchorFamily() { return controls.AnchorFamily.recordset(); }
    data::Recordset& leadConfiguration() { return controls.LeadConfiguration.recordset(); }
    data::Recordset& report3() { return controls.Report3.recordset(); }

    // The job's `units` field as stored (Null when the row holds Null).
    Value units();
};

} // namespace dorvik::engine
