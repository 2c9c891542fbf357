#pragma once
// The result table Plates: what a calculation run writes for the job's anchors, as formatted text.
//
// The table is rebuilt by every run. For each complete anchor, in Anchors row order, it gets one block:
// label rows (number, product, helix strength, geometry), the friction method and shaft sections when
// friction counts, a blank row, one or two rows per helix from the head towards the tip, the helix totals
// with the installation torque, the bond stress of a soil nail, the friction and combined totals, and an
// end rule. One closing rule ends the table. The grid, the summary report and its designers read these
// rows by position and in the order written, so order and texts are the format.
//
// Everything here works on the job context alone (no window): the run driver wraps it with the soil
// check, the window's redraw, the commits and the wait button.

#include "core/value.h"
#include "engine/jobcontext.h"
#include "engine/module1.h"

#include <QString>
#include <limits>
#include <optional>
#include <vector>

namespace dorvik::run {

// One Plates row. A null QString leaves its column empty (Null in the table); family and group are never
// written by a run.
struct PlatesRow {
    QString anchornumber; // position 0
    QString platedepth;   // position 1
    QString qh;           // position 2
    QString qt;
    QString insttorque;
    QString trunkedqt;
    QString bcf;
    QString underline;

    bool operator==(const PlatesRow&) const = default;
};

// The job type word: the first seven characters of JobInfo `anchortype`, upper-cased: "COMPRES",
// "TENSION", "TIEBACK" or "SOILNAI" (empty for a Null type).
QString jobTypeWord(engine::JobContext& job);

// A stored value no soil or anchor can have: where it is and what it holds (kNothingStored for a
// Null the anchor cannot do without).
inline constexpr double kNothingStored = std::numeric_limits<double>::quiet_NaN();
struct ImpossibleValue {
    QString field;
    double value = 0;
    Value layerDepth; // the soil layer's top as stored (soil layers only)
};

// The validation of the current Anchors row and what the block of a complete anchor is built from.
struct AnchorRun {
    bool complete = false;  // no test failed
    bool friction = false;  // `calculate` <> 0
    bool bearing = false;   // `calculate` <> 1
    double length = 0;      // anchor length in feet
    QString configKey;      // two-digit MENULEVEL key; "7..." marks a user configuration
    double angle = 90;      // run angle, degrees
    QString frictionMaterial;
    bool metricJob = false;
    bool groutAngleTooFlat = false; // grout friction below 45 degrees (the row is skipped and told)
    // The first field of an otherwise complete anchor whose stored value no anchor can have (not a
    // finite number, or beyond the physical range below); the row is skipped and told.
    std::optional<ImpossibleValue> impossible;
};

// The physical range of what an anchor stores, checked on the fields the table and the engine read:
// lengths, depths and positions in job length units (extensionlength, datumdepth, datumx,
// discdistance1-4) and helix and section sizes in inches or millimetres (cpwidth1-6, cpdistance1-6,
// discwidth1-4) each within 1000 ft either way; the installation angle within 360 degrees either way.
inline constexpr double kLongestAnchorFeet = engine::kLongestAnchorFeet;
inline constexpr double kWidestAngleDegrees = 360;
// The soil layers follow the range the soil editors check (engine/soilrange.h).

// The first soil layer, in recordset order, holding a value no soil can have; the layers' current row
// is kept.
std::optional<ImpossibleValue> impossibleSoilValue(engine::JobContext& job);

// A series no catalogue row has, or a chosen series without its helix count, stored for the current
// anchor (in use: a length of 1 ft or more) by an older or damaged file; not for a soil-nail job.
std::optional<ImpossibleValue> unknownProductChoice(engine::JobContext& job);

// Validates the current Anchors row. `shotgunAngle`, when given, stands for the anchor's own angle (a
// shotgun run). Shows no message; the caller tells groutAngleTooFlat and an impossible value.
AnchorRun validateAnchor(engine::JobContext& job, bool soilNail, const std::optional<Value>& shotgunAngle);

// The rows of one complete anchor (the current Anchors row), in order. Sets *squareShaft when the
// anchor's series is a square shaft ("WJ ..."); never clears it.
std::vector<PlatesRow> anchorBlock(engine::JobContext& job, const AnchorRun& anchor, const QString& jobType,
                                   bool* squareShaft);

// The row that ends the table.
PlatesRow closingRow();

// The weak-soil scan of compression jobs: whether a soil layer is very soft or loose (0.1 < N < 4, or
// 0.1 < c as stored and c below 500 psf, or 0.1 < phi < 28.5). Null fields take no part.
bool hasWeakSoil(engine::JobContext& job);

// Deletes every Plates row (in one transaction).
void emptyPlates(engine::JobContext& job);

// Appends rows to Plates in the order given.
void appendPlatesRows(engine::JobContext& job, const std::vector<PlatesRow>& rows);

// Re-selects an anchor after the run: the row with `bookmark` when it still carries `anchorNumber`,
// else the first row carrying `anchorNumber`, else the row at `position` when there is one, else the
// first row. A repeated or missing number never leaves Anchors without a current row.
void reselectAnchor(engine::JobContext& job, const Value& anchorNumber, std::optional<std::int64_t> bookmark,
                    int position);

struct TableOptions {
    // In a shotgun run: reads the installation angle of the shotgun window's current row.
    std::optional<Value> shotgunAngle;
    // A shotgun trial's table: validated, told and computed as the job's, its rows written nowhere
    // (Plates holds the job's own results).
    bool rowsGoNowhere = false;
};

struct TableResult {
    bool squareShaft = false; // an anchor written belongs to a square-shaft series
    int anchorsWritten = 0;
};

// The table phase: empties Plates, saves the current anchor, walks every Anchors row (validating it,
// showing the 45-degree message for a flat grout friction anchor and the message of an impossible
// value, appending the block of a complete one), appends the closing row and re-selects the saved
// anchor. A soil layer holding a value no soil can have is told once and leaves every anchor out.
// Emptying and rows are written in one transaction: an error (of the data layer or of a stored value)
// rolls them back, leaves Plates empty and passes to the caller, with the saved anchor re-selected all
// the same. With rowsGoNowhere Plates is neither emptied nor written, an error included.
TableResult buildResultTable(engine::JobContext& job, const TableOptions& options = {});

// The name of a friction method code (Anchors `method`, trimmed, read as a number): "Alpha",
// "Gouvenot", "US Navy", "User Defined"; a single blank for anything else.
QString methodName(const Value& method);

// The message of a grout friction anchor at a flat angle.
QString groutAngleMessage();
// The message of an anchor left out for a stored value no anchor can have.
QString impossibleValueMessage(const Value& anchorNumber, const QString& field, double value);
// The message of a run that computes no anchor for a soil value no soil can have.
QString impossibleSoilMessage(const ImpossibleValue& soil);

} // namespace dorvik::run
