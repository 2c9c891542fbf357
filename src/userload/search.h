#pragma once
// The user-load search: for the current anchor of a job, which stock helix configurations of the chosen
// product series carry the design load times the safety factor, and at what shortest length. It keeps
// the anchor's datum depth, installation angle and application type and varies only the configuration
// and the length, computing every capacity through the engine (anchorcapacity) with the configuration's
// helices in the engine's helix list. It rewrites the settings table report2 (one row per trial length,
// the capacities of the j-th configuration computed at positions 1 + j and, truncated at the helix
// strength, 26 + j) and returns the result lines the window lists. No widgets.

#include "core/value.h"
#include "data/datacontrol.h"
#include "engine/jobcontext.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace dorvik::userload {

struct SearchRequest {
    QString series;         // the chosen series name ("WJ 4", "ZQ 1.1"), or kNoSeries
    Value load;             // the design load box's text (job force units)
    Value safetyFactor;     // the safety-factor box's text
    QStringList checked;    // codes "nk" of the configurations checked to take part
    bool shotgunInUse = false; // the shotgun analysis holds the look-up lists: nothing is computed
    // Told the code of each configuration before it is computed (the window shows it in its caption).
    std::function<void(const QString& code)> progress;
};

// One configuration that reaches the required capacity.
struct TrialLine {
    QString code;           // "nk"
    int length = 0;         // the shortest trial length, job length units
    double capacity = 0;    // bearing capacity there, pounds
    double cost = 0;        // relative cost figure
    QString text;           // the line as listed
};

// A capacity column of report2 and the grid.
struct SearchColumn {
    int position = 0;       // 2 for the first configuration computed
    QString code;
    QString caption;        // the helix count set apart from the label with commas as blanks
    QString label;          // the label with commas as blanks (the user-load report's heading)
};

enum class SearchEnd {
    ShotgunInUse,       // nothing computed; the capacity columns of report2 blanked
    NoSeries,           // no series chosen: nothing computed, report2 untouched
    UserConfiguration,  // the anchor has a user configuration: stock configurations cannot be compared
    NoLoad,             // report2 holds trial lengths and tip depths only
    Searched,
};

struct UserLoadSearch {
    SearchEnd end = SearchEnd::NoSeries;
    double required = 0;            // pounds
    QString heading;                // the list's first line (empty when the search ended before it)
    std::vector<TrialLine> lines;
    std::vector<SearchColumn> columns;
    QString gridCaption;
    QString series;
    std::optional<data::Bookmark> anchor; // the anchor searched
    int anchorNumber = 0;
    // The list as shown: heading, an empty line, the result lines.
    QStringList listLines() const;
};

// Runs the search on the job's current anchor. The engine's look-up lists are filled for the anchor
// and PLOTTINGGRAPH is cleared again at every end. report2 is written in the settings database the
// job's catalogue is bound to, in one transaction.
UserLoadSearch runUserLoadSearch(engine::JobContext& job, const SearchRequest& request);

// Number of steps of the overburden list for a search: every depth a trial reaches, with the helices'
// imaginary points below the tip: 10 x (shown depth + 5 + datum depth) in feet.
double overburdenSteps(engine::JobContext& job, double datumDepth);
// The shown depth as the search reads it (leading number, never above the largest the project
// dialog stores, never below 0).
double shownDepth(engine::JobContext& job);

// The field names of a settings table in their order (tables written by position); data::DataError
// when the table is missing or has fewer than `atLeast` columns.
QStringList settingsTableFields(data::Connection& conn, const QString& table, int atLeast);
// Deletes every row of the settings table and writes `rows` into its first `columns` fields by
// position, in one transaction, through one statement prepared once.
void rewriteSettingsTable(const std::shared_ptr<data::Connection>& conn, const QString& table, int columns,
                          const std::vector<std::vector<Value>>& rows);

// Texts of the result line and report2.
QString capacityCell(engine::JobContext& job, double pounds); // display units, one decimal, at least 6 wide
QString costText(double cost);                                 // two decimals, at least 7 wide
double costFigure(engine::JobContext& job, double price, double pricePerFoot, double pricePerSection, int length);

// Applies a result line to the anchor the search was made for: its product series, its configuration,
// its length, and the helix grade and thickness the search rated the series with. Returns false (and changes nothing) when that anchor is no longer in the job.
// Leaves the Anchors recordset on the anchor.
bool applyTrialLine(engine::JobContext& job, const UserLoadSearch& search, const TrialLine& line);

} // namespace dorvik::userload
