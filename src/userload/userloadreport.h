#pragma once
// The user-load report: the rows of report2 the engineer chose (up to five configurations, a range of
// trial lengths) copied into the settings table report2a, and the report designer `UserLoadReport` that
// prints them under a page header describing the job, the anchor and the design load.
//
// The printed columns are taken by configuration code from the search's own columns, so a box the
// current listing hides can neither shift nor fill them; each heading is the configuration's whole label.

#include "reports/report.h"
#include "userload/search.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace dorvik::userload {

inline constexpr int kPrintedColumns = 5;

// One printed column: where its capacities stand in report2, and its heading.
struct PrintedColumn {
    int position = 0;   // the bearing capacity's report2 position (the truncated one is 25 further)
    QString heading;
};

// The columns of the configurations `printed` (codes in box order) that the search computed; at most
// five, the rest passed over.
std::vector<PrintedColumn> printedColumns(const UserLoadSearch& search, const QStringList& printed);

// Empties report2a and copies into it the report2 rows of the trial lengths `from` to `to` (report2
// holds one row per whole length from 1): length, tip depth and, for printed column t, the bearing
// capacity at position 1 + t and the truncated one at 7 + t. One transaction. data::DataError when the
// settings database cannot be read or written.
void fillReport2a(engine::JobContext& job, const std::vector<PrintedColumn>& columns, double from, double to);

// The layout of `UserLoadReport`, with its design captions.
std::unique_ptr<reports::Report> makeUserLoadReport();

// What the header shows besides the job: the window's series and the values handed over at the press.
struct UserLoadHeader {
    QString series;
    double load = 0;            // job force units
    double safetyFactor = 0;
    QStringList headings;       // printed columns 1..5 (missing ones empty)
};

// Fills the page header from the job's current anchor and `h`. Stops, leaving the rest as laid out,
// at a datum depth or installation angle that is not a number.
void setUserLoadLabels(reports::Report& report, engine::JobContext& job, const UserLoadHeader& h);

} // namespace dorvik::userload
