#pragma once
// The shotgun analysis without its window: the current anchor of a job swept over up to six
// installation angles and a range of overall lengths, each trial computed by the capacity engine
// (bearing, bearing truncated at the helix strength, shaft friction), and the trial table report4 of
// the settings database that the window's grid and the shotgun report show. Also the description of
// the anchor above the grid (header lines, grid columns, captions) and the copy of the anchor into the
// job table `shotgun` that the printed shotgun graph reads.
//
// Everything works on the job context; the window hands in the texts of its input boxes and shows what
// comes back. Lengths and depths are in job length units, capacities in display units.

#include "engine/jobcontext.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace dorvik::shotgun {

inline constexpr int kAngleBoxes = 6;

// The texts of the window's input boxes, as they stand.
struct ShotgunInputs {
    std::array<QString, kAngleBoxes> angles; // txtAngle(0) .. txtAngle(5), degrees from the horizontal
    QString from;                            // TxtLengthRangeFrom
    QString to;                              // TxtLengthRangeTo
    QString increment;                       // txtLI
};

// --- number forms -----------------------------------------------------------------------------------
// x rounded down to a multiple of 0.1.
double tenthDown(double x);
// Slope factor of an angle: sin(a) / sin(90 degrees), with the engine's pi.
double slopeFactor(double angle);

// --- the job --------------------------------------------------------------------------------------------
// "TENSION" for a tension or tieback job, otherwise "COMPRESSION": the engine's action word.
QString applicationWord(engine::JobContext& job);

// Why the analysis cannot run on a job (the window then closes).
enum class JobCheck { Ok, SoilNail, NoSoilProfile, NoFailureSurface };
JobCheck checkJob(engine::JobContext& job);
// The message of a failed check, empty for Ok and SoilNail (which closes without one).
QString checkMessage(JobCheck check);

// --- the length range -----------------------------------------------------------------------------
// The longest trial length: the length at which the steepest angle whose box holds a number above 0
// reaches the shown depth (job length units), rounded down; 9999 when no box holds such a number.
double maximumTrialLength(double depthShown, const std::array<QString, kAngleBoxes>& angles);
// Lowers the text of `to` to the maximum trial length where its number exceeds it; true when changed.
bool capRangeEnd(double depthShown, ShotgunInputs& inputs);

// The input boxes, as the window checks them when they are left.
enum class InputBox { Angle, From, To, Increment };
// The refusal of a box's text, empty when the box takes it: what the sweep cannot use (not a number, an
// angle outside 1 to 90, a length past the longest anchor). An empty box and the values the analysis
// settles without a word (an increment of 0 or less, a range start below 2, a range end past the
// longest trial) are taken.
QString inputRefusal(InputBox box, const QString& text, bool metric);

// What one sweep computes, settled from the boxes. Writing a default into a box is reported through
// `boxChanged` (the window's change handling runs there, which may cap the range end).
struct SweepPlan {
    double increment = 0;
    double start = 0; // raised to 2 where the box says less
    double end = 0;
    std::vector<int> boxes;      // the angle boxes swept, in box order
    std::vector<double> angles;  // their angles
    // Number of trial lengths per angle.
    int lengthCount() const;
};
// Steps of the analysis that settle the increment, the default angles and the length range: an empty
// box receives its default. `boxChanged` is called after each box written, with the inputs as they
// now stand (the window caps the range end there).
SweepPlan planSweep(engine::JobContext& job, ShotgunInputs& inputs,
                    const std::function<void(ShotgunInputs&)>& boxChanged = {});

// The most trial lengths one angle may have: a finer range would keep the program busy for minutes.
inline constexpr int kMostTrialLengths = 2000;
QString tooManyTrialsMessage();

// --- the sweep --------------------------------------------------------------------------------------
// One trial of the table: its length and angle (the rows of separators and headers have none).
struct Trial {
    double length = 0;
    double angle = 0;
};

// The rows of report4 in the order written, each up to thirteen texts (cola, colb, ...), and beside
// each row the trial it shows.
struct SweepResult {
    std::vector<QStringList> rows;
    std::vector<std::optional<Trial>> trials;
};

// The cells of one trial row (cola to colh) from the figures of the trial: L and the tip depth d in job
// units, the two capacities in pounds, the friction pile's length and depth, the friction in kips.
QStringList trialCells(engine::JobContext& job, double L, double d, double capacity, double truncated,
                       double fl, double frictionDepth, double frictionKips);
// The separator row and the angle header row of one angle.
QStringList separatorRow();
QStringList angleHeaderRow(double angle);

// Sweeps the current anchor: fills the engine's look-up lists for it, deep enough for every trial,
// and computes every trial with PLOTTINGGRAPH set (cleared again on every way out). Changes no job data
// (the friction-detail table ends with the last trial's rows, as after any friction call).
SweepResult sweep(engine::JobContext& job, const SweepPlan& plan);

// Empties report4 and writes the rows in order, in one transaction; rereads the recordset.
void writeReport4(data::Recordset& report4, const SweepResult& result);
void emptyReport4(data::Recordset& report4);

// --- the header and the grid ------------------------------------------------------------------------
// The job window's two caption procedures.
struct CaptionWords {
    std::function<QString(const Value& family)> getfamilyword;
    std::function<QString(const Value& leadconfiguration, const Value& leadconfigurex)> getconfigword;
};

inline constexpr int kGridColumns = 8; // the columns that may be shown: cola .. colh

struct ShotgunHeader {
    std::array<bool, 8> anchorEnabled{}; // LblAnchor(0..7): slot holds an anchor
    int currentAnchor = -1;              // index of the blue label, -1 when none
    QString LblMetric;
    std::optional<QString> LblSelectAnchor; // set for piles only
    std::array<QString, 6> labels;          // Label2 .. Label7
    bool bearing = true;
    bool friction = false;
    std::array<bool, kGridColumns> columnVisible{};
    std::array<QString, kGridColumns> columnCaption;
    QString windowCaption;  // shown when the sweep runs
    QString LblLengthRange;
    QString lblLI;
};

// Reads the job and describes its current anchor; leaves Anchors on the record it was on.
ShotgunHeader describeAnchor(engine::JobContext& job, bool displayMetric, const CaptionWords& words);

// --- the graph table --------------------------------------------------------------------------------
// Copies the current Anchors record into the six rows of the job table `shotgun`, column by position,
// row k taking the leading number of angle box k as its installangle; the recordset is left on its
// first row. A job file whose `shotgun` table has fewer than six rows or fewer columns than Anchors
// cannot hold the trials: data::DataError, and the table is left as it was.
void copyTrialsToShotgun(engine::JobContext& job, data::Recordset& shotgun,
                         const std::array<QString, kAngleBoxes>& angles);

} // namespace dorvik::shotgun
