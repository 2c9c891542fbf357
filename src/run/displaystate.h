#pragma once
// The display state of a job window's table and grids: whether the result grid `DbgPlates` and the
// group of soil grids (`DbgSoil` with its note, and the point grids `DbgProfiles` and `DBGfaults`) are
// shown. It is one preference of the user, the `displaystate` of the settings database's user row,
// shared by every job window: View > "&Table" toggles the result grid, View > "&Profile" the soil
// grids, and each job window applies the stored state on its first activation.
//
// States: "ALL" (both shown), "TABLE" (result grid only), "SOIL" (soil grids only), "NONE". The
// toggles go from the stored value, not from what the window shows, and recognise it by its beginning
// (case-sensitive); anything else counts as "ALL".

#include "core/value.h"

#include <QString>

namespace dorvik::jobwindow {
class frmdocument;
}

namespace dorvik::run {

// The state each toggle stores after the given stored value.
QString stateAfterTable(const Value& stored);
QString stateAfterProfile(const Value& stored);
// Whether a state shows the result grid, and the soil grids.
bool showsTable(const QString& state);
bool showsSoil(const QString& state);

// View > "&Table" (toolbar "showtable") on the given job window: the next state is stored, the result
// grid shown or hidden and the button pressed to match. Nothing without a window. When the state cannot
// be stored the user is told and the grids stay as they are.
void MnuViewTable_Click(jobwindow::frmdocument* window);
// View > "&Profile" (toolbar "Profile"), and the activation's display-state step: likewise for the soil
// grids; the point grids come with them for tieback ("tieback": both) and soil-nail ("soilnail": the
// ground profile) jobs. Hiding them redraws the soil column, ground profile and failure surface that
// they covered.
void mnuShowProfile_click(jobwindow::frmdocument* window);

} // namespace dorvik::run
