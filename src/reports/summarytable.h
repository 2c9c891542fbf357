#pragma once
// The summary report table `report1`: text rows laid out like the lines of a printed page, each field a
// column of the page. It is rebuilt from the job at every request of the summary data source, in three
// blocks: the capacity block (a title, four header rows and a copy of the result table Plates), the soil
// block (the soil profile cut into segments, with bond values when the current anchor has friction) and,
// for tieback and soil-nail jobs, the surface block (ground-surface and failure-surface points side by
// side).
//
// The rows are worked out on the job context alone and then written in one transaction. The job's
// recordsets are read in place and none of them is moved, so the job window's grids and current anchor
// stay where they are; Plates is read as the last run stored it.

#include "core/value.h"
#include "engine/jobcontext.h"

#include <QString>
#include <array>
#include <vector>

namespace dorvik::data {
class Recordset;
}

namespace dorvik::reports {

// The twelve columns of `report1` in the table's order. Plates carries the first ten in the same order.
enum Report1Column {
    colAnchornumber = 0,
    colPlatedepth,
    colQh,
    colQt,
    colTrunkedQT,
    colInsttorque,
    colFamily,
    colGroup,
    colBcf,
    colUnderline,
    colN,
    colNq,
};
inline constexpr int kReport1Columns = 12;
inline constexpr int kPlatesColumns = 10;

// One row of `report1`. A cell never given a value is Null; a row with no values is a blank row.
struct Report1Row {
    std::array<Value, kReport1Columns> cells;
    Report1Row() { cells.fill(Value::null()); }
    Value& operator[](int column) { return cells[size_t(column)]; }
    const Value& operator[](int column) const { return cells[size_t(column)]; }
    bool isBlank() const;
};

// The rows of one build, in the order written: capacity block, soil block, surface block.
std::vector<Report1Row> summaryRows(engine::JobContext& job);

// The blocks on their own (the build runs them in this order).
std::vector<Report1Row> capacityBlock(engine::JobContext& job);
std::vector<Report1Row> soilBlock(engine::JobContext& job);
std::vector<Report1Row> surfaceBlock(engine::JobContext& job);

// Empties `report1` through its recordset and writes `rows`, all in one transaction: a failure leaves
// the table as it was and passes to the caller. Afterwards the recordset holds exactly the new rows.
void writeSummaryTable(data::Recordset& report1, const std::vector<Report1Row>& rows);

// The depth of the point of an anchor's shaft that lies `fromTip` (job length units, along the shaft)
// above its tip: the head is `datumDepth` below ground zero and the shaft runs `length` at `angle`
// degrees from the horizontal.
double depthOnShaft(double datumDepth, double length, double fromTip, double angle);

// Number texts of the soil rows. `oneDecimal` follows the user's regional settings (decimal mark, digit
// grouping, negative form); `numberCell` is the number-to-text conversion with the user's decimal mark,
// as a number stored into a text column reads.
QString oneDecimal(double x);
QString numberCell(double x);
// A bond value: whole number, no grouping, right-aligned in seven characters (of a longer text the last
// seven).
QString bondText(double value);

} // namespace dorvik::reports
