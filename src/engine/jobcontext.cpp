/*
 * Points the job window's data controls at their database files and refreshes them, then reads the
 * units from the JobInfo recordset.
 */
#include "engine/jobcontext.h"

namespace dorvik::engine {

static void bindAndRefresh(data::DataControl& control, const QString& path)
{
    control.setDatabaseName(path);
    control.refresh();
}

void JobControls::bindSettings(const QString& settingsDatabase)
{
    bindAndRefresh(User, settingsDatabase);
    bindAndRefresh(Settings, settingsDatabase);
}

void JobControls::bindJob(const QString& jobFile)
{
    for (data::DataControl* c : {&Anchors, &Soillayers, &JobInfo, &Plates, &Profiles, &Faults})
        bindAndRefresh(*c, jobFile);
}

void JobControls::bindCatalogue(const QString& settingsDatabase)
{
    AnchorFamily.setDatabaseName(settingsDatabase);
    LeadConfiguration.setDatabaseName(settingsDatabase);
    // Settings keeps the database name from bindSettings, so that call must come first.
    Settings.refresh();
    LeadConfiguration.refresh();
    AnchorFamily.refresh();
    bindAndRefresh(Report3, settingsDatabase);
}

Value JobContext::units()
{
    data::Recordset& rs = jobInfo();
    // Moves the shared JobInfo cursor only when no row is current; an empty table still has none
    // afterwards and gives Null.
    if (!rs.hasCurrent())
        rs.moveFirst();
    if (!rs.hasCurrent())
        return Value::null();
    return rs.field("units");
}

} // namespace dorvik::engine
